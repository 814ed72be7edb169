#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "bridge/host.h"
#include "bridge/in_process_host.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "engine/random.h"
#include "engine/sprite_frame_cache.h"
#include "framework/scene_around.h"
#include "player/host_profile.h"
#include "scenes/free_kick_scene.h"

// Notes the effects played, by file.
class PlayedSounds final : public engine::SilentAudioEngine {
public:
    explicit PlayedSounds(std::vector<std::string>& played) : played_(played) {}
    unsigned playEffect(const std::string& file, bool, float, float, float) override {
        played_.push_back(file);
        return 1;
    }

private:
    std::vector<std::string>& played_;
};

// A scene of the module on the demo pack at 640 x 960, started up as the
// player does, with the in-process host giving the player's default answers
// (tests change `profile` before startFreeKick). Generators seeded.
class SceneOnPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        director->setWindowSize({640, 960});
        director->setFixedDeltaTime(1.0f / 60.0f);
        engine::FileUtils::shared().setResourceRoots({engine::findResourcePack()});
        engine::setAudioEngine(std::make_unique<PlayedSounds>(played));
        profile = defaultHostProfile();
        bridge::setCurrentHost(&host);
        std::srand(3);
        engine::seedRandom(3);
    }
    void TearDown() override {
        director->reset();
        bridge::setCurrentHost(nullptr);
        engine::setAudioEngine(nullptr);
        engine::SpriteFrameCache::shared().removeAll();
        engine::AutoreleasePool::shared().drain();
        director->setWindowSize({320, 480});
        director->setFixedDeltaTime(0);
    }

    // The free kick of that level file on screen.
    FreeKickScene* startFreeKick(const std::string& name = "goal") {
        return startOnScreen<FreeKickScene>([&] { return FreeKickScene::createScene(name); });
    }
    // A match scene of type T (a free kick or a scene of the test's own) on
    // the level file `name`, on screen.
    template <class T>
    T* startScene(const std::string& name) {
        return startOnScreen<T>([&] { return buildSceneAround<T>([&](T& layer) { layer.sceneName = name; }); });
    }
    // Starts up as the player does, builds the scene and runs its first frame.
    template <class T, class Build>
    T* startOnScreen(Build build) {
        installProfile(profile, host);
        application.applicationDidFinishLaunching();
        engine::Scene* scene = build();
        auto* layer = dynamic_cast<T*>(scene->getChildren().front());
        director->replaceScene(scene);
        director->runFrame(0);
        return layer;
    }
    engine::Node* runningLayer() const { return director->getRunningScene()->getChildren().front(); }
    void runSeconds(float seconds) {
        for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) director->runFrame(0);
    }
    void tapAt(engine::Vec2 point) {
        director->queueTouch(engine::TouchPhase::Began, 0, point);
        director->runFrame(0);
        director->queueTouch(engine::TouchPhase::Ended, 0, point);
        director->runFrame(0);
    }
    // The calls that report to the host, by name, in order.
    std::vector<std::string> reportsToHost() const {
        std::vector<std::string> names;
        for (const bridge::HostCall& call : host.calls()) {
            if (!call.result && call.method.rfind("get", 0) != 0) names.push_back(call.method);
        }
        return names;
    }
    const bridge::HostCall* firstCall(const std::string& method) const {
        for (const bridge::HostCall& call : host.calls()) {
            if (call.method == method) return &call;
        }
        return nullptr;
    }
    // Whether `file` is one of the sound list's files for the sound `name`.
    bool isFileOfSound(const std::string& file, const std::string& name) const {
        const auto found = application.getSoundList().find(name);
        if (found == application.getSoundList().end()) return false;
        for (const engine::Value& variant : found->second.asValueVector()) {
            if (variant.asString() == file) return true;
        }
        return false;
    }

    engine::Director* director = engine::Director::getInstance();
    bridge::InProcessHost host;
    HostProfile profile;
    AppDelegate application;
    std::vector<std::string> played;
};
