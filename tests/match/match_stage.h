#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bridge/in_process_host.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/value.h"
#include "match/in_game_scene.h"

// The match scene as a derived scene uses it, with the close-up replaced by
// a record of the requests to open it.
class TestMatchScene : public InGameScene {
public:
    void openKickCloseUp(int moveKind) override {
        if (baseOpener) InGameScene::openKickCloseUp(moveKind);
        else closeUpRequests.push_back(moveKind);
    }
    bool kickCloseUpVariesWithWind() const override { return variesWithWind; }
    bool kickMenusAfterReset() const override {
        return menusAfterReset ? *menusAfterReset : InGameScene::kickMenusAfterReset();
    }

    std::vector<int> closeUpRequests;
    bool variesWithWind = false;
    std::optional<bool> menusAfterReset;  // the scene's own answer; unset asks the base
    bool baseOpener = false;  // open through the installed opener, as the match scene does

protected:
    TestMatchScene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
};

// A level of the test level file: the common keys for one level number.
struct TestLevel {
    std::vector<engine::Vec2> teammates{{100, 300}, {220, 320}};
    std::vector<engine::Vec2> opponents{{120, 340}};
    engine::Vec2 ball{160, 150};
    bool haveGoal = true;
    std::string ground = "ground_3.png";
    int wind = 0;
};

// A level file, the field lengths, the host and the log of one test, on a
// window of the given size; the scene runs in the director at 60 frames a second.
class MatchStage {
public:
    explicit MatchStage(engine::Size window = engine::Size(640.0f, 960.0f));
    ~MatchStage();
    MatchStage(const MatchStage&) = delete;
    MatchStage& operator=(const MatchStage&) = delete;

    // The level file "<name>.plist" as a dictionary.
    static engine::ValueMap levelFile(const std::vector<TestLevel>& levels);
    void writeLevelFile(const std::string& name, const engine::ValueMap& root) const;
    void writeLevels(const std::string& name, const std::vector<TestLevel>& levels) const;
    void writePlist(const std::string& file, const engine::ValueMap& root) const;
    void writeText(const std::string& file, const std::string& content) const;

    // Reads the level file, builds the scene and runs its first frame.
    TestMatchScene* start(const std::string& name = "testlevel", bool showKickMenu = true);
    void frames(int count);
    void seconds(float duration) { frames(static_cast<int>(duration * 60.0f + 0.5f)); }
    void touch(engine::TouchPhase phase, engine::Vec2 point);
    // Down, moved in steps to `to`, up, one frame each.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 4);

    // Host calls by name, in order.
    std::vector<bridge::HostCall> callsNamed(const std::string& method) const;
    // The names of every call but the getters, in order.
    std::vector<std::string> reportNames() const;
    std::size_t logLinesContaining(const std::string& text) const;
    const std::vector<std::string>& logLines() const;

    bridge::InProcessHost host;
    engine::Director* director = engine::Director::getInstance();
    engine::RefPtr<TestMatchScene> scene;

private:
    std::filesystem::path root_;
};

// Nodes named `name` in the subtree of `root`, `root` included.
int countNamed(engine::Node* root, const std::string& name);
