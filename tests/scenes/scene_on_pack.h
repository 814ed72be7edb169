#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bridge/host.h"
#include "engine/audio.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "engine/random.h"
#include "engine/sprite_frame_cache.h"
#include "scenes/free_kick_scene.h"
#include "support/scene_harness.h"

// A scene of the module on the demo pack (see SceneHarness) as a test
// fixture; tests change `profile` before they start a scene.
class SceneOnPackTest : public ::testing::Test, public SceneHarness {
protected:
    // start<T>(name) under a name a test's own start() does not hide.
    template <class T>
    T* startScene(const std::string& name) {
        return start<T>(name);
    }
    // The free kick of that level file on screen, built by its own createScene.
    FreeKickScene* startFreeKick(const std::string& name = "goal") {
        return startOnScreen<FreeKickScene>(profile, [&] { return FreeKickScene::createScene(name); });
    }
};
