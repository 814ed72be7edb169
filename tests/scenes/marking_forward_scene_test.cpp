// The marking forward's own rules on a real scene over the demo pack, with
// level files of the tests' own: the steered forward, the kick after the
// first touch, the mark decision, the opponents, and refused level files.
#include "scenes/marking_forward_scene.h"

#include <gtest/gtest.h>

#include "engine/c_random.h"
#include "framework/physics_world.h"
#include "scenes/post_defense_spoil_scene.h"
#include "steered_scene_fixture.h"
#include "support/scene_probe.h"

namespace {

using engine::Vec2;

SteeredLevel kickLevel() {
    SteeredLevel level;
    level.teammates = {"{160,60}"};
    level.dropPositions = std::vector<std::string>{"{160,330}"};
    return level;
}

class MarkingForwardTest : public SteeredSceneTest {
protected:
    MarkingForwardScene* start(const SteeredLevel& level) {
        writeLevel("markingforward", level);
        scene = startScene<MarkingForwardScene>("markingforward");
        return scene;
    }
    FootyPlayer* forward() const { return probe(scene).steered().player; }
    Vec2 forwardAt() const { return forward()->sprite->getPosition(); }

    MarkingForwardScene* scene = nullptr;
};

// Each broken level names the file, the section, the key and the level,
// and hands the screen back without building the forward.
TEST_F(MarkingForwardTest, LevelWithoutWhatTheMarkNeedsIsRefused) {
    SteeredLevel noPlayer = kickLevel();
    noPlayer.player.reset();
    SteeredLevel noDrops = kickLevel();
    noDrops.dropPositions.reset();
    SteeredLevel emptyDrops = kickLevel();
    emptyDrops.dropPositions = std::vector<std::string>{};
    expectEachRefused<MarkingForwardScene>("markingforward", {
        {"no player", noPlayer, "section \"player\", key \"position 1\", level 1"},
        {"no drop positions", noDrops, "section \"drop positions\", key \"positions 1\", level 1"},
        {"empty drop positions", emptyDrops, "section \"drop positions\", key \"positions 1\", level 1: no point"},
    });
}

TEST_F(MarkingForwardTest, ForwardIsTheUsersOwnOutsideThePlayerList) {
    SteeredLevel level = kickLevel();
    level.opponents = {"{40,390}"};
    start(level);
    ASSERT_NE(forward(), nullptr);
    EXPECT_TRUE(forward()->isTeammate);
    EXPECT_TRUE(forward()->canCatchBall);
    EXPECT_EQ(std::count(probe(scene).players().begin(), probe(scene).players().end(), forward()), 0);
    EXPECT_EQ(director->getRunningScene()->findDescendantByName(SteeredPlayer::NodeName), forward()->sprite);
    EXPECT_EQ(forwardAt(), Vec2(320.0f, 500.0f));
    ASSERT_EQ(probe(scene).markedKick().opponents.size(), 1u);
    EXPECT_FALSE(probe(scene).markedKick().opponents[0]->isTeammate);
}

// A host that gives fewer colours than the forward needs, or a speed that
// cannot move him (the one 0 of a host without getTeamSpeed): the missing
// ones take defaults, with a log line, and the forward still runs.
TEST_F(MarkingForwardTest, ShortHostListsDressAndPaceTheForwardWithDefaults) {
    profile.answers["getTeammateColors"] = std::string("20,60,160");
    profile.answers["getTeamSpeed"] = std::string("");
    start(kickLevel());
    EXPECT_EQ(firstCall("getTeamSpeed")->result, bridge::HostValue(std::string(""))) << "one empty piece: a speed of 0";
    ASSERT_NE(forward(), nullptr);
    EXPECT_EQ(forward()->shirtSprite->getColor(), engine::Color3B(20, 60, 160));
    EXPECT_EQ(forward()->shortSprite->getColor(), engine::Color3B::White);
    EXPECT_FLOAT_EQ(forward()->baseSpeed, forward()->gameArea->scaleX * 1.0f);
    EXPECT_GE(logLinesContaining("teammate colours: 1 entries from the host, 3 needed"), 1u);
    EXPECT_EQ(logLinesContaining("team speed 0 from the host cannot move the user's player; it runs at 1"), 1u);
    const Vec2 from = forwardAt();
    pressAndHold(from, from + Vec2(0.0f, 200.0f));
    runSeconds(1.0f);
    EXPECT_GT(forwardAt().y, from.y + 30.0f);
}

// The forward runs to the finger at the team's pace while it is down and
// stands the moment it lifts.
TEST_F(MarkingForwardTest, ForwardFollowsTheFingerAndStopsWhenItLifts) {
    start(kickLevel());
    const Vec2 from = forwardAt();
    pressAndHold(from, from + Vec2(200.0f, 0.0f));
    runSeconds(1.0f);
    const float run = forwardAt().x - from.x;
    // The host's 1.6 for the user's side, on this window's scale: about 100 points a second.
    EXPECT_GT(run, 80.0f);
    EXPECT_LT(run, 110.0f);
    lift(forwardAt());
    const Vec2 stoppedAt = forwardAt();
    runSeconds(0.5f);
    EXPECT_EQ(forward()->state, PlayerState::Stop);
    EXPECT_LT(forwardAt().distance(stoppedAt), 1.0f);
}

TEST_F(MarkingForwardTest, KickComesTwoSecondsAfterTheFirstTouch) {
    SteeredLevel level = kickLevel();
    level.player = "{40,250}";
    start(level);
    runSeconds(4.0f);
    EXPECT_EQ(probe(scene).ball()->flightState, BallFlight::Placed) << "no touch, no kick";
    tapAt(Vec2(80.0f, 500.0f));
    runSeconds(1.9f);
    EXPECT_EQ(probe(scene).ball()->flightState, BallFlight::Placed);
    runSeconds(0.2f);
    EXPECT_EQ(probe(scene).ball()->flightState, BallFlight::InAir);
    EXPECT_TRUE(probe(scene).ballPassed());
}

TEST_F(MarkingForwardTest, OneDropPositionIsAlwaysUsed) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SteeredLevel level = kickLevel();
        level.dropPositions = std::vector<std::string>{"{100,300}"};
        writeLevel("markingforward", level);
        engine::seedCRandom(seed);
        scene = startOnScreen<MarkingForwardScene>([] { return MarkingForwardScene::createScene("markingforward"); });
        EXPECT_EQ(probe(scene).markedKick().dropPoint, Vec2(200.0f, 600.0f)) << "seed " << seed;
        ASSERT_NE(probe(scene).dropSign(), nullptr);
        EXPECT_EQ(probe(scene).dropSign()->getPosition(), probe(scene).markedKick().dropPoint);
    }
}

TEST_F(MarkingForwardTest, OpponentsWaitForTheFirstTouchThenRunAcross) {
    SteeredLevel level = kickLevel();
    level.opponents = {"{40,390}", "{290,200}"};
    start(level);
    const Vec2 left = probe(scene).markedKick().opponents[0]->sprite->getPosition();
    const Vec2 right = probe(scene).markedKick().opponents[1]->sprite->getPosition();
    runSeconds(1.0f);
    EXPECT_EQ(probe(scene).markedKick().opponents[0]->sprite->getPosition(), left);
    pressAndHold(forwardAt(), forwardAt());
    runSeconds(1.5f);
    EXPECT_GT(probe(scene).markedKick().opponents[0]->sprite->getPosition().x, left.x + 50.0f);
    EXPECT_LT(probe(scene).markedKick().opponents[1]->sprite->getPosition().x, right.x - 50.0f);
    EXPECT_EQ(probe(scene).markedKick().opponents[0]->dropTarget, Vec2(640.0f - left.x, left.y)) << "across the middle";
}

// The finger down near the ball's shadow while it is up pushes the close-up
// at once; the scene then decides nothing more.
TEST_F(MarkingForwardTest, ForwardUnderTheBallInTheAirGoesForTheMark) {
    start(kickLevel());
    pressAndHold(forwardAt(), forwardAt());
    while (!probe(scene).spoilCloseUpOpened() && probe(scene).gameState() == InGameScene::Playing)
        director->runFrame(0);
    ASSERT_TRUE(probe(scene).spoilCloseUpOpened());
    EXPECT_GT(GetZPosition(probe(scene).ball()->body), 1.0f);
    director->runFrame(0);
    EXPECT_NE(dynamic_cast<PostDefenseSpoilScene*>(runningLayer()), nullptr);
    scene->handleCollisionWithGroundWithObj(probe(scene).ball());
    EXPECT_EQ(probe(scene).gameState(), InGameScene::Playing) << "the close-up settles the mark";
}

TEST_F(MarkingForwardTest, BallAtTheForwardsFeetIsNoMark) {
    start(kickLevel());
    SetZPosition(probe(scene).ball()->body, 1.0f);
    scene->handleBall(forward());
    EXPECT_FALSE(probe(scene).spoilCloseUpOpened());
    probe(scene).ball()->flightState = BallFlight::InAir;
    scene->handleCollisionWithGroundWithObj(probe(scene).ball());
    EXPECT_EQ(probe(scene).gameState(), InGameScene::Turnover);
}

// Lifting the finger by the landing point leaves the forward waiting there,
// and the ball reaching him in the air still goes to the close-up.
TEST_F(MarkingForwardTest, LiftingByTheLandingPointWaitsForTheBall) {
    start(kickLevel());
    probe(scene).ballDropPosition() = forwardAt() + Vec2(4.0f, 3.0f);
    tapAt(forwardAt());
    EXPECT_EQ(forward()->state, PlayerState::Wait);
    SetZPosition(probe(scene).ball()->body, 30.0f);
    scene->handleBall(forward());
    EXPECT_TRUE(probe(scene).spoilCloseUpOpened());
}

TEST_F(MarkingForwardTest, OpponentAtTheBallAfterTheResultChangesNothing) {
    SteeredLevel level = kickLevel();
    level.opponents = {"{40,390}"};
    start(level);
    probe(scene).setGameSceneState(InGameScene::Finished);
    scene->handleBall(probe(scene).markedKick().opponents[0]);
    EXPECT_EQ(probe(scene).gameState(), InGameScene::Finished);
    probe(scene).setGameSceneState(InGameScene::Playing);
    scene->handleBall(probe(scene).markedKick().opponents[0]);
    EXPECT_EQ(probe(scene).gameState(), InGameScene::Turnover);
    EXPECT_FLOAT_EQ(GetZPosition(probe(scene).ball()->body), 20.0f);
}

}  // namespace
