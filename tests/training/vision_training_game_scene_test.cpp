// The vision drill's players on the demo pack's level: the teammates who
// take any ball that reaches them, the opponents who run for it and, on a
// retried attempt, may intercept it.
#include "support/scene_probe.h"
#include "training/vision_training_game_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "drill_on_pack.h"
#include "framework/physics_world.h"

namespace {

using Drill = TrainingGameScene;

class VisionDrillTest : public DrillOnPackTest {
protected:
    VisionTrainingGameScene* start() { return startDrill<VisionTrainingGameScene>(); }
};

// On the first attempt every teammate catches and no opponent; on retried
// attempts each opponent catches with even chance.
TEST_F(VisionDrillTest, OpponentsCatchOnlyOnRetriedAttempts) {
    VisionTrainingGameScene* drill = start();
    for (FootyPlayer* player : probe(drill).players()) EXPECT_EQ(player->canCatchBall, player->isTeammate);
    int catching = 0;
    int opponents = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        drill->retry();
        EXPECT_EQ(probe(drill).catcher(), nullptr);
        for (FootyPlayer* player : probe(drill).players()) {
            if (player->isTeammate) {
                EXPECT_TRUE(player->canCatchBall);
                continue;
            }
            ++opponents;
            catching += player->canCatchBall ? 1 : 0;
        }
    }
    EXPECT_GT(catching, opponents / 4);
    EXPECT_LT(catching, opponents * 3 / 4);
}

// Who the free ball touches decides the attempt, at once; after that no
// contact changes it.
TEST_F(VisionDrillTest, TheFirstPlayerTheBallReachesDecides) {
    struct Case {
        const char* name;
        bool teammate;
        bool opponentCatches;
        int outcome;  // Playing: the ball is knocked on
    };
    for (const Case c : {Case{"teammate", true, false, Drill::DrillSuccess},
                         Case{"intercepting opponent", false, true, Drill::DrillFail},
                         Case{"opponent who cannot catch", false, false, InGameScene::Playing}}) {
        VisionTrainingGameScene* drill = start();
        FootyPlayer* player = firstPlayer(drill, c.teammate);
        if (!c.teammate) player->canCatchBall = c.opponentCatches;
        probe(drill).ball()->flightState = 2;
        drill->handleCollisionGameObject(player, probe(drill).ball());
        EXPECT_EQ(probe(drill).gameState(), c.outcome) << c.name;
        if (c.outcome == InGameScene::Playing) {
            EXPECT_EQ(player->state, "kick") << c.name;
            EXPECT_FALSE(probe(drill).ball()->caught);
            EXPECT_NE(probe(drill).ball()->flightBody, nullptr);
            continue;
        }
        EXPECT_EQ(probe(drill).catcher(), player) << c.name;
        EXPECT_TRUE(probe(drill).ball()->caught);
        FootyPlayer* other = firstPlayer(drill, !c.teammate);
        other->canCatchBall = true;
        drill->handleCollisionGameObject(probe(drill).ball(), other);
        EXPECT_EQ(probe(drill).catcher(), player) << c.name;
        EXPECT_EQ(probe(drill).gameState(), c.outcome) << c.name;
    }
}

// An opponent who cannot catch knocks the ball towards the bottom edge: it
// leaves the screen and the attempt fails.
TEST_F(VisionDrillTest, AKnockedOnBallLeavesTheScreen) {
    VisionTrainingGameScene* drill = start();
    FootyPlayer* opponent = firstPlayer(drill, false);
    probe(drill).ball()->flightState = 2;
    drill->handleBall(opponent);
    runUntilOutcome(drill);
    director->runFrame(0);
    EXPECT_EQ(probe(drill).lastResult(), Drill::DrillFail);
    EXPECT_LT(probe(drill).ball()->shadow->getPosition().y, 0.0f + 1.0f) << "below the bottom edge";
}

// With several opponents waiting at the landing point the one nearest the
// ball takes it, the others miss; a caught ball is then a fail.
TEST_F(VisionDrillTest, TheNearestWaitingOpponentIntercepts) {
    VisionTrainingGameScene* drill = start();
    probe(drill).ball()->flightState = 3;
    const engine::Vec2 ground = probe(drill).ball()->shadow->getPosition();
    probe(drill).ballDropPosition() = ground;
    std::vector<FootyPlayer*> opponents;
    for (FootyPlayer* player : probe(drill).players()) {
        if (player->isTeammate) continue;
        player->canCatchBall = true;
        player->catchBehavior = FootyPlayer::CatchWaiting;
        opponents.push_back(player);
    }
    ASSERT_GE(opponents.size(), 2u);
    FootyPlayer* nearest = InGameScene::getClosestPlayerToPosition(opponents, ground);
    drill->identifyCatchingBallPlayers();
    EXPECT_EQ(probe(drill).catcher(), nearest);
    for (FootyPlayer* opponent : opponents) {
        EXPECT_EQ(opponent->catchBehavior, opponent == nearest ? FootyPlayer::MarkInContest : FootyPlayer::ContestLost);
    }
    nearest->hasBall = true;
    drill->checkGameStatus();
    EXPECT_EQ(probe(drill).gameState(), Drill::DrillFail);
}

// While the ball is in play the teammates wait where they stand and the
// opponents near its landing point run for it; once it is decided everyone stops.
TEST_F(VisionDrillTest, OpponentsRunForTheBallTeammatesWait) {
    VisionTrainingGameScene* drill = start();
    FootyPlayer* opponent = firstPlayer(drill, false);
    FootyPlayer* teammate = firstPlayer(drill, true);
    const engine::Vec2 opponentStart = opponent->sprite->getPosition();
    const engine::Vec2 teammateStart = teammate->sprite->getPosition();
    probe(drill).ball()->flightState = 3;
    SetZPosition(probe(drill).ball()->body, 500.0f);
    probe(drill).landingMarked() = true;
    probe(drill).ballDropPosition() = opponentStart + engine::Vec2(60.0f, 10.0f);
    runSeconds(0.5f);
    EXPECT_EQ(teammate->state, "wait");
    EXPECT_EQ(teammate->sprite->getPosition(), teammateStart);
    EXPECT_GT(opponent->sprite->getPosition().x, opponentStart.x + 5.0f) << "runs towards the landing point";

    probe(drill).gameState() = Drill::DrillFinished;
    director->runFrame(0);
    const engine::Vec2 stopped = opponent->sprite->getPosition();
    runSeconds(0.3f);
    EXPECT_EQ(opponent->sprite->getPosition(), stopped);
    EXPECT_EQ(opponent->state, "stop");
}

}  // namespace
