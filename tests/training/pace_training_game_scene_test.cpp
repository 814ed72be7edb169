// The pace drill on real worlds: the passer and the chasers, the catcher of
// an attempt, and the spoil close-up pushed once an attempt over the drill,
// settling only an attempt still open.
#include <gtest/gtest.h>

#include <string>

#include "drill_on_pack.h"
#include "scenes/post_defense_spoil_scene.h"
#include "support/scene_probe.h"
#include "training/pace_training_game_scene.h"

namespace {

class PaceDrillTest : public DrillOnPackTest {
protected:
    PaceTrainingGameScene* start() { return startDrill<PaceTrainingGameScene>(); }
    // The first touch, then frames until the ball has been sent.
    void startPlay(PaceTrainingGameScene* drill) {
        tapAt(probe(drill).steered().position());
        for (int frame = 0; frame < 120 && !probe(drill).passed(); ++frame) director->runFrame(0);
    }
    // Frames until `scene` runs again (at most 15 s).
    void runUntilBackOn(engine::Scene* scene) {
        for (int frame = 0; frame < 900 && director->getRunningScene() != scene; ++frame) director->runFrame(0);
        runSeconds(0.6f);
    }
    PostDefenseSpoilScene* closeUp() const {
        engine::Node* layer = director->getRunningScene()->getChildren().front();
        return dynamic_cast<PostDefenseSpoilScene*>(layer);
    }
};

TEST_F(PaceDrillTest, ThePasserNeverChasesAndTheChaserWhoTakesTheBallFailsTheAttempt) {
    PaceTrainingGameScene* drill = start();
    ASSERT_FALSE(probe(drill).levelFileRefused());
    FootyPlayer* passer = firstPlayer(drill, false);
    ASSERT_NE(passer, nullptr);
    EXPECT_EQ(std::count(probe(drill).chasers().begin(), probe(drill).chasers().end(), passer), 0);
    const engine::Vec2 passerAt = passer->sprite->getPosition();
    runSeconds(2.0f);
    EXPECT_FALSE(probe(drill).passed()) << "nothing is sent before the first touch";
    startPlay(drill);
    ASSERT_TRUE(probe(drill).passed());
    runUntilOutcome(drill, 8.0f);
    EXPECT_EQ(probe(drill).lastResult(), TrainingGameScene::DrillFail);
    ASSERT_NE(probe(drill).catcher(), nullptr);
    EXPECT_NE(probe(drill).catcher(), passer);
    EXPECT_LT(passer->sprite->getPosition().distance(passerAt), 1.0f);

    runSeconds(1.6f);
    EXPECT_EQ(probe(drill).failedAttemptCount(), 1);
    EXPECT_EQ(probe(drill).catcher(), nullptr) << "a retry clears the catcher";
    EXPECT_EQ(probe(drill).chasers().size(), 1u);
}

TEST_F(PaceDrillTest, OneCloseUpAnAttemptHowEverOftenTheRunnerMeetsTheBall) {
    PaceTrainingGameScene* drill = start();
    startPlay(drill);
    engine::Scene* drillScene = director->getRunningScene();
    drill->handleBall(probe(drill).steered().player);
    drill->handleBall(probe(drill).steered().player);
    director->runFrame(0);
    PostDefenseSpoilScene* pushed = closeUp();
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(probe(pushed).previousScene(), drill);
    // Let the ball escape: a miss, the drill retried underneath, one pop.
    runUntilBackOn(drillScene);
    EXPECT_EQ(director->getRunningScene(), drillScene);
    EXPECT_EQ(probe(drill).failedAttemptCount(), 1);
    EXPECT_EQ(probe(drill).lives(), 2);
    EXPECT_FALSE(probe(drill).spoilCloseUpOpened()) << "the next attempt may open its own";
    EXPECT_EQ(callsOf("finishGameSceneWithStatus"), 0);
}

// An outcome the drill reached in the frame the close-up was pushed stands:
// the close-up reports nothing and pops, and the drill's own flow goes on.
TEST_F(PaceDrillTest, TheCloseUpSettlesOnlyAnAttemptStillOpen) {
    PaceTrainingGameScene* drill = start();
    startPlay(drill);
    engine::Scene* drillScene = director->getRunningScene();
    drill->handleBall(probe(drill).steered().player);
    director->runFrame(0);
    PostDefenseSpoilScene* pushed = closeUp();
    ASSERT_NE(pushed, nullptr);
    probe(drill).setGameSceneState(TrainingGameScene::DrillFail);
    // A clean gather in the close-up changes nothing now.
    runSeconds(0.3f);
    ASSERT_TRUE(probe(pushed).ball() && probe(pushed).ball()->sprite);
    tapAt(probe(pushed).ball()->sprite->getParent()->convertToWorldSpace(probe(pushed).ball()->sprite->getPosition()));
    EXPECT_TRUE(probe(pushed).touched());
    runUntilBackOn(drillScene);
    EXPECT_EQ(director->getRunningScene(), drillScene);
    EXPECT_EQ(callsOf("finishGameSceneWithStatus"), 0);
    EXPECT_EQ(probe(drill).lives(), 2) << "one life for the one fail";
    runSeconds(2.0f);
    EXPECT_EQ(probe(drill).failedAttemptCount(), 1) << "then the drill's own retry";
    EXPECT_EQ(probe(drill).gameState(), InGameScene::Playing);
}

// What the close-up's outcome does to the attempt under it: a hit reports
// the fails so far; a miss is retried while attempts are left, and the
// third one ends the drill with no fourth attempt; a tutorial reports no
// status and ends at its first outcome, as the close-up's pause ends.
TEST_F(PaceDrillTest, TheCloseUpsOutcomeEndsOrRetriesTheAttemptAsTheDrillCounts) {
    struct Case {
        const char* name;
        bool tutorial;
        int failsBefore;
        bool hit;
        std::vector<std::string> reports;
        int status;  // of the report, if it has one
        bool retried;
    };
    const std::vector<std::string> reported = {"finishGameSceneWithStatus", "back"};
    const std::vector<std::string> tutorialEnd = {"finishTutorial", "back"};
    const Case cases[] = {
        {"hit", false, 1, true, reported, 1, false},
        {"first miss", false, 0, false, {}, -1, true},
        {"third miss", false, 2, false, reported, 3, false},
        {"tutorial hit", true, 0, true, tutorialEnd, -1, false},
        {"tutorial miss", true, 0, false, tutorialEnd, -1, false},
    };
    for (const Case& c : cases) {
        profile.answers["getIsTutorial"] = c.tutorial;
        PaceTrainingGameScene* drill = start();
        probe(drill).failedAttemptCount() = c.failsBefore;
        startPlay(drill);
        engine::Scene* drillScene = director->getRunningScene();
        drill->handleBall(probe(drill).steered().player);
        director->runFrame(0);
        PostDefenseSpoilScene* pushed = closeUp();
        ASSERT_NE(pushed, nullptr) << c.name;
        host.clearCalls();
        runSeconds(0.3f);
        const engine::Vec2 ballAt = probe(pushed).ball()->sprite->getParent()->convertToWorldSpace(
                probe(pushed).ball()->sprite->getPosition());
        tapAt(ballAt + (c.hit ? engine::Vec2() : engine::Vec2(55.0f, 55.0f)));
        for (int frame = 0; frame < 120 && probe(pushed).status() != PostDefenseSpoilScene::Shown; ++frame)
            director->runFrame(0);
        ASSERT_EQ(probe(pushed).status(), PostDefenseSpoilScene::Shown) << c.name;
        EXPECT_EQ(probe(drill).gameState() == InGameScene::Playing, c.retried)
                << c.name << ": a fresh attempt underneath";
        EXPECT_EQ(probe(drill).failedAttemptCount(), c.failsBefore + (c.hit || c.tutorial ? 0 : 1)) << c.name;

        runSeconds(PostDefenseSpoilScene::ResultPause + 0.1f);
        EXPECT_EQ(reportsToHost(), c.reports) << c.name;
        if (const bridge::HostCall* call = firstCall("finishGameSceneWithStatus")) {
            EXPECT_EQ(call->arguments, std::vector<bridge::HostValue>{c.status}) << c.name;
        }
        EXPECT_EQ(director->getRunningScene() == drillScene, c.retried) << c.name << ": popped back to the drill";
        runSeconds(3.0f);
        EXPECT_EQ(reportsToHost(), c.reports) << c.name << ": nothing more";
    }
}

}  // namespace
