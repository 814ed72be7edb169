#pragma once

// The built demo pack, found from the test program's own location and set as
// the only resource root with the game's search folders.

#include <gtest/gtest.h>

#include <string>

#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "manifest.h"

namespace footy::testing {

class PackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        packRoot() = engine::findResourcePack();
        engine::FileUtils::shared().setResourceRoots({packRoot()});
        engine::FileUtils::shared().setSearchPaths(pack::searchFolders());
    }
    static void TearDownTestSuite() {
        engine::SpriteFrameCache::shared().removeAll();
        engine::TextureCache::shared().removeAll();
        engine::AutoreleasePool::shared().drain();
    }
    void SetUp() override { ASSERT_FALSE(packRoot().empty()) << "no pack next to the test program"; }
    // No frame loop runs here to give up what the tests created.
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }

    static std::string& packRoot() {
        static std::string root;
        return root;
    }
    static std::string path(const std::string& name) { return engine::FileUtils::shared().fullPathForFilename(name); }
};

}  // namespace footy::testing
