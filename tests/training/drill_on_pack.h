#pragma once

#include <string>

#include "scenes/scene_on_pack.h"
#include "support/scene_probe.h"
#include "training/training_game_scene.h"

// A drill of the module on the demo pack, started up as the player starts
// it (SceneHarness); a level file of the test's own (writeLevelFile) goes in
// the harness's resource root, searched before the pack.
class DrillOnPackTest : public SceneOnPackTest {
protected:
    void writeLevelFile(const std::string& name, const std::string& content) const {
        writeResource("GameScenes/" + name + ".plist", content);
    }

    // The drill of that class on screen, built as its entry point builds it.
    template <class Drill>
    Drill* startDrill() {
        return startOnScreen<Drill>(profile, [] { return Drill::createScene(Drill::LevelName); });
    }

    // Draws back from the ball's touch area by `pull` window points over half
    // a second, lets go, and taps the close-up's ball in the middle once it
    // is on screen, as a player's finger would.
    void kickFromBall(TrainingGameScene* drill, engine::Vec2 pull) {
        engine::Node* area = probe(drill).ball()->touchArea;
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
        for (; frames < static_cast<int>(seconds * 60.0f) && probe(drill).gameState() == InGameScene::Playing;
             ++frames) {
            director->runFrame(0);
        }
        return frames;
    }

    // The drill's first teammate (or opponent); null when it has none.
    static FootyPlayer* firstPlayer(const TrainingGameScene* drill, bool teammate) {
        for (FootyPlayer* player : probe(drill).players()) {
            if (player->isTeammate == teammate) return player;
        }
        return nullptr;
    }

    int callsOf(const std::string& method) const {
        int count = 0;
        for (const bridge::HostCall& call : host.calls()) count += call.method == method ? 1 : 0;
        return count;
    }
};
