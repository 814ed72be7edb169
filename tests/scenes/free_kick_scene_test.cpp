// The free kick's own rules on the demo pack's "goal" level: its level name,
// the catching it deals, the passing signs, the contest at the drop point and
// an opponent booting the ball away.
#include "scenes/free_kick_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/physics_world.h"
#include "scene_on_pack.h"
#include "support/scene_probe.h"

namespace {

using engine::Vec2;

using FreeKickTest = SceneOnPackTest;

// The landing cross is drawn whole, inside the window, however near an edge
// the kick comes down; away from the edges it stands on the point.
TEST_F(FreeKickTest, TheLandingCrossIsDrawnWholeInsideTheWindow) {
    FreeKickScene* scene = startFreeKick();
    ASSERT_NE(scene, nullptr);
    for (const Vec2 point : {Vec2(320, 959), Vec2(320, 1200), Vec2(2, 480), Vec2(639, 1), Vec2(320, 480)}) {
        SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
        probe(scene).addSignAtPoint(point, "game_cross.png");
        ASSERT_NE(probe(scene).dropSign(), nullptr);
        const engine::Rect box = probe(scene).dropSign()->getBoundingBox();
        ASSERT_GT(box.size.width, 10.0f) << "the pack's cross";
        EXPECT_GE(box.getMinX(), -0.01f);
        EXPECT_GE(box.getMinY(), -0.01f);
        EXPECT_LE(box.getMaxX(), 640.01f);
        EXPECT_LE(box.getMaxY(), 960.01f);
    }
    EXPECT_EQ(probe(scene).dropSign()->getPosition(), Vec2(320, 480));
}

TEST_F(FreeKickTest, EmptyNameTakesTheLevelOfTheHostsMode) {
    struct Case {
        bool arcade;
        const char* level;
    };
    for (const Case c : {Case{false, "goal"}, Case{true, "arcade"}}) {
        profile.answers["getIsArcade"] = c.arcade;
        FreeKickScene* scene = startFreeKick("");
        EXPECT_EQ(probe(scene).sceneName(), c.level);
        EXPECT_EQ(probe(scene).isArcade(), c.arcade);
    }
}

TEST_F(FreeKickTest, TeammatesNeverCatchInALevelWithGoalsAndCarryASign) {
    FreeKickScene* scene = startFreeKick();
    ASSERT_TRUE(probe(scene).haveGoal());
    std::size_t teammates = 0;
    for (FootyPlayer* player : probe(scene).players()) {
        if (!player->isTeammate) continue;
        ++teammates;
        EXPECT_FALSE(player->canCatchBall);
    }
    EXPECT_EQ(probe(scene).passingBallSigns().size(), teammates);
    EXPECT_GT(teammates, 0u);
}

TEST_F(FreeKickTest, AboutHalfTheOpponentsContestTheBall) {
    FreeKickScene* scene = startFreeKick();
    int contesting = 0;
    int opponents = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        scene->reset();
        for (FootyPlayer* player : probe(scene).players()) {
            if (player->isTeammate) continue;
            ++opponents;
            contesting += player->canCatchBall ? 1 : 0;
        }
    }
    ASSERT_GT(opponents, 0);
    EXPECT_GT(contesting, opponents / 4);
    EXPECT_LT(contesting, opponents * 3 / 4);
}

TEST_F(FreeKickTest, PassingSignsFadeOnceTheBallIsKicked) {
    FreeKickScene* scene = startFreeKick();
    std::vector<engine::RefPtr<engine::Sprite>> signs(probe(scene).passingBallSigns().begin(),
                                                      probe(scene).passingBallSigns().end());
    ASSERT_FALSE(signs.empty());
    runSeconds(0.5f);
    EXPECT_EQ(probe(scene).passingBallSigns().size(), signs.size()) << "the ball still waits";

    probe(scene).ball()->flightState = 2;
    director->runFrame(0);
    EXPECT_TRUE(probe(scene).passingBallSigns().empty());
    runSeconds(0.6f);
    for (const auto& sign : signs) EXPECT_EQ(sign->getParent(), nullptr);
}

// The nearest waiting catcher to the ball's shadow takes the mark; the other
// waiting catchers lose the contest, whether they come before or after him
// among the players; those who may not catch stay out of it.
TEST_F(FreeKickTest, ContestAtTheDropPointGoesToTheNearest) {
    for (const bool nearestFirst : {false, true}) {
        FreeKickScene* scene = startFreeKick();
        ASSERT_GE(probe(scene).players().size(), 3u);
        const Vec2 drop = probe(scene).ball()->shadow->getPosition();
        probe(scene).ball()->flightState = 3;
        probe(scene).ballDropPosition() = drop;
        FootyPlayer* nearest = scene->getClosestPlayerToPosition(probe(scene).players(), drop);
        auto& order = probe(scene).players();
        std::stable_partition(order.begin(), order.end(),
                              [&](FootyPlayer* player) { return (player == nearest) == nearestFirst; });
        FootyPlayer* outOfIt = order[0] == nearest ? order[1] : order[0];
        for (FootyPlayer* player : order) {
            player->catchBehavior = FootyPlayer::CatchWaiting;
            player->canCatchBall = player != outOfIt;
        }
        scene->identifyCatchingBallPlayers();
        EXPECT_EQ(probe(scene).catchingPlayer(), nearest);
        for (FootyPlayer* player : order) {
            const int expected = player == nearest ? 13 : (player == outOfIt ? FootyPlayer::CatchWaiting : 11);
            EXPECT_EQ(player->catchBehavior, expected) << (nearestFirst ? "the nearest first" : "the nearest last");
        }
    }
}

// An opponent who may not catch boots the ball off the bottom of the screen:
// a turnover with no distance measured.
TEST_F(FreeKickTest, OpponentWhoMayNotCatchBootsTheBallAway) {
    FreeKickScene* scene = startFreeKick();
    const auto opponent = std::find_if(probe(scene).players().begin(), probe(scene).players().end(),
                                       [](FootyPlayer* player) { return !player->isTeammate; });
    ASSERT_NE(opponent, probe(scene).players().end());
    (*opponent)->canCatchBall = false;
    host.clearCalls();
    scene->handleBall(*opponent);
    EXPECT_EQ(GetZSize((*opponent)->body), 0.0f);
    ASSERT_NE(probe(scene).ball()->flightBody, nullptr);
    EXPECT_EQ((*opponent)->state, "kick");
    runSeconds(5.0f);
    EXPECT_EQ(probe(scene).gameState(), InGameScene::Finished);
    const bridge::HostCall* distance = firstCall("calculateBallFly");
    const bridge::HostCall* status = firstCall("finishGameSceneWithStatus");
    ASSERT_TRUE(distance && status);
    EXPECT_EQ(distance->arguments, (std::vector<bridge::HostValue>{0.0f}));
    EXPECT_EQ(status->arguments, (std::vector<bridge::HostValue>{18}));
}

}  // namespace
