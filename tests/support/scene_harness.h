#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "bridge/in_process_host.h"
#include "engine/director.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/value.h"
#include "framework/scene_around.h"
#include "player/host_profile.h"
#include "support/scene_probe.h"

// Any scene of the module started up as the player starts it, in this
// process: the application brought up (search folders, sound list, the
// close-ups), the in-process host answering a host profile, a 640 x 960
// window at 60 frames a second, both random generators seeded, every effect
// played noted by file. Its resources are the demo pack, with a folder of
// the harness's own searched before it: the test's small fixtures (a level
// file of its own) go there. Everything is put back when it goes.
class SceneHarness {
public:
    explicit SceneHarness(unsigned seed = 3);
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    // A file of the harness's own resource root, e.g. "GameScenes/mine.plist".
    void writeResource(const std::string& relative, const std::string& content) const;
    // The level file "GameScenes/<name>.plist" of `root`.
    void writeLevelFile(const std::string& name, const engine::ValueMap& root) const;

    // A scene of type T on the level file `levelFile` (its sceneName), built
    // as every scene builds (buildSceneAround), on screen after its first
    // frame, with the host answering `hostProfile`.
    template <class T>
    T* start(const std::string& levelFile, const HostProfile& hostProfile) {
        return startOnScreen<T>(hostProfile, [&] {
            return buildSceneAround<T>([&](T& layer) { probe(layer).sceneName() = levelFile; });
        });
    }
    // The same, with the harness's own `profile`.
    template <class T>
    T* start(const std::string& levelFile) {
        return start<T>(levelFile, profile);
    }
    // The scene `build` makes, on screen after its first frame.
    template <class T, class Build>
    T* startOnScreen(Build build) {
        return startOnScreen<T>(profile, build);
    }
    template <class T, class Build>
    T* startOnScreen(const HostProfile& hostProfile, Build build) {
        startUp(hostProfile);
        engine::Scene* scene = build();
        if (!scene) return nullptr;
        auto* layer = dynamic_cast<T*>(scene->getChildren().front());
        director->replaceScene(scene);
        director->runFrame(0);
        return layer;
    }

    // The layer of the running scene.
    engine::Node* runningLayer() const;
    void runFrames(int count);
    void runSeconds(float seconds);
    void tapAt(engine::Vec2 point);
    // Down at `from`, moved in `steps` to `to`, up there: one frame each.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 4);

    // The calls that report to the host, by name, in order.
    std::vector<std::string> reportsToHost() const;
    // The first call of `method`; null when there was none.
    const bridge::HostCall* firstCall(const std::string& method) const;
    // Whether `file` is one of the sound list's files for the sound `name`.
    bool isFileOfSound(const std::string& file, const std::string& name) const;

    engine::Director* director = engine::Director::getInstance();
    bridge::InProcessHost host;
    // The host's answers for start<T>(levelFile): the player's defaults until changed.
    HostProfile profile;
    AppDelegate application;
    std::vector<std::string> played;

private:
    void startUp(const HostProfile& hostProfile);

    std::filesystem::path root_;
};
