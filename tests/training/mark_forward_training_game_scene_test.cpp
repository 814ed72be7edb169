// The mark-forward drill on real worlds over the demo pack's shared level
// (or a level file of a test's own): a mark dropped in the spoil close-up
// costs a life and deals the next attempt underneath, and that attempt can
// be marked and reported; one opponent chases the kick; a ball that comes
// down unmarked or reaches an opponent fails the attempt.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "drill_on_pack.h"
#include "framework/physics_world.h"
#include "scenes/steered_scene_fixture.h"
#include "scenes/post_defense_spoil_scene.h"
#include "support/scene_probe.h"
#include "training/mark_forward_training_game_scene.h"

namespace {

class MarkForwardDrillTest : public DrillOnPackTest {
protected:
    MarkForwardTrainingGameScene* start() { return startDrill<MarkForwardTrainingGameScene>(); }

    static engine::Vec2 onScreen(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    PostDefenseSpoilScene* closeUp() const { return dynamic_cast<PostDefenseSpoilScene*>(runningLayer()); }

    // The finger down on the runner and held on the cross; once the kick is
    // up it follows the ball's shadow, so that the runner meets the ball
    // however high it was kicked. Frames until the close-up is on screen or
    // the attempt has ended (at most 10 s).
    void goForTheKick(MarkForwardTrainingGameScene* drill) {
        director->queueTouch(engine::TouchPhase::Began, 0, onScreen(probe(drill).steered().player->sprite));
        director->runFrame(0);
        for (int frame = 0; frame < 600 && !closeUp() && probe(drill).gameState() == InGameScene::Playing; ++frame) {
            const engine::Node* chased =
                probe(drill).passed() ? probe(drill).ball()->shadow.get()
                              : director->getRunningScene()->findDescendantByName(InGameScene::DropSignName);
            if (chased) director->queueTouch(engine::TouchPhase::Moved, 0, onScreen(chased));
            director->runFrame(0);
        }
    }
    // A tap on the close-up's ball, `offset` window points from its middle,
    // once it has flown a little.
    void tapCloseUpBall(engine::Vec2 offset) {
        runSeconds(0.3f);
        PostDefenseSpoilScene* shown = closeUp();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(probe(shown).ball() && probe(shown).ball()->sprite);
        tapAt(onScreen(probe(shown).ball()->sprite) + offset);
    }
    int firstStatusReported() const {
        const bridge::HostCall* call = firstCall("finishGameSceneWithStatus");
        if (!call || call->arguments.empty()) return -1;
        const int* status = std::get_if<int>(&call->arguments.front());
        return status ? *status : -1;
    }
};

TEST_F(MarkForwardDrillTest, AMarkOnTheRetryAfterOneDroppedInTheCloseUpReportsOneFailedAttempt) {
    MarkForwardTrainingGameScene* drill = start();
    ASSERT_NE(drill, nullptr);
    ASSERT_FALSE(probe(drill).levelFileRefused());
    engine::Scene* drillScene = director->getRunningScene();
    const engine::Vec2 runnerStart = probe(drill).steered().position();

    goForTheKick(drill);
    ASSERT_NE(closeUp(), nullptr) << "the runner met the first kick in the air";
    // On the ball, off its sweet spot: dropped.
    tapCloseUpBall(engine::Vec2(55.0f, 55.0f));
    runSeconds(1.0f);
    EXPECT_EQ(probe(closeUp()).status(), PostDefenseSpoilScene::Shown);
    EXPECT_EQ(probe(drill).failedAttemptCount(), 1);
    EXPECT_EQ(probe(drill).lives(), 2);
    EXPECT_EQ(probe(drill).gameState(), InGameScene::Playing) << "the next attempt is dealt underneath";
    EXPECT_EQ(callsOf("finishGameSceneWithStatus"), 0);

    for (int frame = 0; frame < 300 && director->getRunningScene() != drillScene; ++frame) director->runFrame(0);
    ASSERT_EQ(director->getRunningScene(), drillScene) << "the close-up pops itself";
    ASSERT_NE(probe(drill).steered().player, nullptr);
    EXPECT_LT(probe(drill).steered().position().distance(runnerStart), 1.0f) << "a new runner at the start";
    EXPECT_FALSE(probe(drill).steered().started);
    EXPECT_FALSE(probe(drill).passed());
    EXPECT_FALSE(probe(drill).spoilCloseUpOpened());
    EXPECT_NE(drillScene->findDescendantByName(InGameScene::DropSignName), nullptr) << "the cross drawn again";

    goForTheKick(drill);
    ASSERT_NE(closeUp(), nullptr) << "the retry's kick met in the air";
    EXPECT_EQ(probe(closeUp()).previousScene(), drill);
    tapCloseUpBall(engine::Vec2());
    runSeconds(2.5f);
    EXPECT_EQ(probe(drill).gameState(), TrainingGameScene::DrillSuccess);
    EXPECT_EQ(probe(drill).failedAttemptCount(), 1);
    EXPECT_EQ(reportsToHost(), (std::vector<std::string>{"hideLoadingScene", "finishGameSceneWithStatus", "back"}));
    EXPECT_EQ(firstStatusReported(), 1);
}

// One opponent stands by the landing point, two run across far below it:
// once the kick is up the one by the landing chases it, the others stand.
TEST_F(MarkForwardDrillTest, OnlyTheOpponentNearestTheLandingChasesTheKick) {
    SteeredLevel level;
    level.ball = "{160,400}";
    level.opponents = {"{40,100}", "{160,300}", "{280,100}"};
    level.player = "{160,215}";
    level.dropPositions = std::vector<std::string>{"{160,260}"};
    writeLevelFile(MarkForwardTrainingGameScene::LevelName, steeredLevelFile(level));
    MarkForwardTrainingGameScene* drill = start();
    ASSERT_NE(drill, nullptr);
    ASSERT_FALSE(probe(drill).levelFileRefused());
    const std::vector<FootyPlayer*> opponents = probe(drill).markedKick().opponents;
    ASSERT_EQ(opponents.size(), 3u);

    tapAt(onScreen(probe(drill).steered().player->sprite));
    for (int frame = 0; frame < 300 && !probe(drill).markedKick().chaser; ++frame) director->runFrame(0);
    ASSERT_NE(probe(drill).markedKick().chaser, nullptr) << "the kick went and a chaser was chosen";
    EXPECT_EQ(probe(drill).markedKick().chaser, opponents[1]);
    std::vector<engine::Vec2> before;
    for (const FootyPlayer* opponent : opponents) before.push_back(opponent->sprite->getPosition());
    runSeconds(0.5f);
    EXPECT_GT(opponents[1]->sprite->getPosition().distance(before[1]), 5.0f) << "the chaser runs";
    for (std::size_t i : {std::size_t{0}, std::size_t{2}}) {
        EXPECT_LT(opponents[i]->sprite->getPosition().distance(before[i]), 1.0f) << "opponent " << i << " stands";
    }
}

// The ball 1 point up at the runner is no mark, and its coming down then
// fails the attempt; an opponent at the ball takes it, held 20 points up.
TEST_F(MarkForwardDrillTest, ABallNotMarkedInTheAirFailsTheAttempt) {
    MarkForwardTrainingGameScene* drill = start();
    ASSERT_NE(drill, nullptr);
    SetZPosition(probe(drill).ball()->body, 1.0f);
    drill->handleBall(probe(drill).steered().player);
    EXPECT_FALSE(probe(drill).spoilCloseUpOpened());
    EXPECT_EQ(probe(drill).gameState(), InGameScene::Playing);
    probe(drill).ball()->flightState = BallFlight::InAir;
    drill->handleCollisionWithGroundWithObj(probe(drill).ball());
    EXPECT_EQ(probe(drill).gameState(), TrainingGameScene::DrillFail);

    probe(drill).setGameSceneState(InGameScene::Playing);
    ASSERT_FALSE(probe(drill).markedKick().opponents.empty());
    drill->handleBall(probe(drill).markedKick().opponents.front());
    EXPECT_EQ(probe(drill).gameState(), TrainingGameScene::DrillFail);
    EXPECT_FLOAT_EQ(GetZPosition(probe(drill).ball()->body), 20.0f);
}

}  // namespace
