#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/file_utils.h"
#include "scenes/scene_on_pack.h"
#include "training/training_game_scene.h"

// A drill of the module on the demo pack, started up as the player starts
// it; a level file of the test's own (writeLevelFile) goes in a resource
// root searched before the pack.
class DrillOnPackTest : public SceneOnPackTest {
protected:
    void SetUp() override {
        SceneOnPackTest::SetUp();
        root = std::filesystem::temp_directory_path() / ("footy_drill_" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "GameScenes");
        engine::FileUtils::shared().setResourceRoots({root.string(), engine::findResourcePack()});
    }
    void TearDown() override {
        SceneOnPackTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void writeLevelFile(const std::string& name, const std::string& content) const {
        std::ofstream(root / "GameScenes" / (name + ".plist")) << content;
    }

    // The drill of that class on screen, built as its entry point builds it.
    template <class Drill>
    Drill* startDrill() {
        installProfile(profile, host);
        application.applicationDidFinishLaunching();
        engine::Scene* scene = Drill::createScene(Drill::LevelName);
        auto* layer = dynamic_cast<Drill*>(scene->getChildren().front());
        director->replaceScene(scene);
        director->runFrame(0);
        return layer;
    }

    // Draws back from the ball's touch area by `pull` window points over half
    // a second, lets go, and taps the close-up's ball in the middle once it
    // is on screen, as a player's finger would.
    void kickFromBall(TrainingGameScene* drill, engine::Vec2 pull) {
        engine::Node* area = drill->ball->touchArea;
        const engine::Vec2 from = area->getParent()->convertToWorldSpace(area->getPosition());
        director->queueTouch(engine::TouchPhase::Began, 0, from);
        director->runFrame(0);
        for (int step = 1; step <= 30; ++step) {
            director->queueTouch(engine::TouchPhase::Moved, 0, from + pull * (static_cast<float>(step) / 30.0f));
            director->runFrame(0);
        }
        director->queueTouch(engine::TouchPhase::Ended, 0, from + pull);
        director->runFrame(0);
        for (int frame = 0; frame < 60; ++frame) {
            if (engine::Node* ball = director->getRunningScene()->findDescendantByName("closeupBall")) {
                tapAt(ball->getParent()->convertToWorldSpace(ball->getPosition()));
                return;
            }
            director->runFrame(0);
        }
        ADD_FAILURE() << "no close-up came";
    }
    // Runs frames until the attempt has ended (at most `seconds`); the frames run.
    int runUntilOutcome(TrainingGameScene* drill, float seconds = 10.0f) {
        int frames = 0;
        for (; frames < static_cast<int>(seconds * 60.0f) && drill->gameState == InGameScene::Playing; ++frames) {
            director->runFrame(0);
        }
        return frames;
    }

    // The drill's first teammate (or opponent); null when it has none.
    static FootyPlayer* firstPlayer(const TrainingGameScene* drill, bool teammate) {
        for (FootyPlayer* player : drill->players) {
            if (player->isTeammate == teammate) return player;
        }
        return nullptr;
    }

    int callsOf(const std::string& method) const {
        int count = 0;
        for (const bridge::HostCall& call : host.calls()) count += call.method == method ? 1 : 0;
        return count;
    }

    std::filesystem::path root;
};
