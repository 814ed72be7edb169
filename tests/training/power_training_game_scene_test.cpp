// The power drill's players on the demo pack's level: catching dealt at
// random, a catch on contact or at the landing point, the re-kicks of those
// who cannot catch, and a held ball that nobody else can touch.
#include "support/scene_probe.h"
#include "training/power_training_game_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "drill_on_pack.h"
#include "engine/c_random.h"
#include "framework/physics_world.h"

namespace {

using Drill = TrainingGameScene;

class PowerDrillTest : public DrillOnPackTest {
protected:
    PowerTrainingGameScene* start() { return startDrill<PowerTrainingGameScene>(); }
};

// Each attempt deals catching anew, to about half the players, and forgets
// the last attempt's catcher.
TEST_F(PowerDrillTest, CatchingIsDealtAnewEveryAttempt) {
    PowerTrainingGameScene* drill = start();
    ASSERT_EQ(probe(drill).players().size(), 5u);
    int catching = 0;
    int dealt = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        probe(drill).catcher() = probe(drill).players().front();
        drill->retry();
        EXPECT_EQ(probe(drill).catcher(), nullptr);
        for (FootyPlayer* player : probe(drill).players()) {
            ++dealt;
            catching += player->canCatchBall ? 1 : 0;
        }
    }
    EXPECT_GT(catching, dealt / 4);
    EXPECT_LT(catching, dealt * 3 / 4);
}

// A catcher the ball runs into holds it; the held ball is his alone: a
// player it touches next neither takes nor kicks it, and it rests out.
TEST_F(PowerDrillTest, ACatcherHoldsTheBallAndLaterContactsChangeNothing) {
    PowerTrainingGameScene* drill = start();
    FootyPlayer* catcher = firstPlayer(drill, false);
    FootyPlayer* teammate = firstPlayer(drill, true);
    catcher->canCatchBall = true;
    teammate->canCatchBall = false;
    probe(drill).ball()->flightState = 2;
    drill->handleCollisionGameObject(probe(drill).ball(), catcher);
    EXPECT_TRUE(probe(drill).ball()->caught);
    EXPECT_EQ(probe(drill).catcher(), catcher);
    EXPECT_EQ(catcher->catchBehavior, FootyPlayer::CaughtOnContact);

    drill->handleCollisionGameObject(teammate, probe(drill).ball());
    EXPECT_EQ(probe(drill).catcher(), catcher);
    EXPECT_EQ(probe(drill).ball()->flightBody, nullptr) << "nobody kicked the held ball";
    EXPECT_FALSE(probe(drill).passedToTeammate());
    EXPECT_NE(teammate->state, "kick");
    EXPECT_EQ(probe(drill).gameState(), InGameScene::Playing);

    runSeconds(3.0f);
    EXPECT_EQ(probe(drill).lastResult(), Drill::DrillFail) << "a held ball rests: a fail";
}

// A teammate who cannot catch re-kicks the ball towards the goal mouth; an
// opponent who cannot catch boots it off the bottom edge: a fail.
TEST_F(PowerDrillTest, ThoseWhoCannotCatchKickItOn) {
    struct Case {
        bool teammate;
        bool towardsGoal;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        PowerTrainingGameScene* drill = start();
        for (FootyPlayer* player : probe(drill).players()) player->canCatchBall = false;
        FootyPlayer* kicker = firstPlayer(drill, c.teammate);
        probe(drill).ball()->flightState = 2;
        const float fromY = probe(drill).ball()->sprite->getPosition().y;
        drill->handleCollisionGameObject(probe(drill).ball(), kicker);
        EXPECT_EQ(kicker->state, "kick");
        ASSERT_NE(probe(drill).ball()->flightBody, nullptr);
        EXPECT_EQ(probe(drill).passedToTeammate(), c.teammate);
        const b2Vec2 velocity = probe(drill).ball()->body->GetLinearVelocity();
        EXPECT_EQ(velocity.y > 0.0f, c.towardsGoal) << (c.teammate ? "teammate" : "opponent");
        if (c.teammate) {
            for (FootyPlayer* player : probe(drill).players())
                EXPECT_EQ(GetZSize(player->body), 0.0f) << "the way is clear";
        } else {
            runUntilOutcome(drill);
            director->runFrame(0);
            EXPECT_EQ(probe(drill).lastResult(), Drill::DrillFail);
            EXPECT_LT(probe(drill).ball()->sprite->getPosition().y, fromY);
        }
    }
}

// The teammate's re-kick comes down between the goal posts (the lob falls
// short of the goal line it is aimed at, as every lob of the ball does).
TEST_F(PowerDrillTest, ATeammatesReKickAimsBetweenTheGoalPosts) {
    for (int seed = 1; seed <= 8; ++seed) {
        engine::seedCRandom(static_cast<unsigned>(seed));
        PowerTrainingGameScene* drill = start();
        for (FootyPlayer* player : probe(drill).players()) player->canCatchBall = false;
        probe(drill).ball()->flightState = 2;
        drill->handleBall(firstPlayer(drill, true));
        ASSERT_NE(probe(drill).ball()->flightBody, nullptr);
        probe(drill).landingMarked() = false;
        probe(drill).ball()->flightState = 3;
        director->runFrame(0);
        const float left = probe(drill).posts()[1]->sprite->getPosition().x;
        const float right = probe(drill).posts()[2]->sprite->getPosition().x;
        EXPECT_GE(probe(drill).ballDropPosition().x, left - 2.0f) << "seed " << seed;
        EXPECT_LE(probe(drill).ballDropPosition().x, right + 2.0f) << "seed " << seed;
    }
}

// At the landing point one waiting catcher, chosen at random, takes the ball
// and the others miss it; with no catcher waiting nobody takes it.
TEST_F(PowerDrillTest, TheLandingPointCatchGoesToOneWaitingCatcher) {
    for (int waiting : {0, 1, 3}) {
        PowerTrainingGameScene* drill = start();
        probe(drill).ball()->flightState = 3;
        probe(drill).ballDropPosition() = probe(drill).ball()->shadow->getPosition();
        for (std::size_t i = 0; i < probe(drill).players().size(); ++i) {
            FootyPlayer* player = probe(drill).players()[i];
            player->canCatchBall = static_cast<int>(i) < waiting;
            player->catchBehavior = FootyPlayer::CatchWaiting;
        }
        drill->identifyCatchingBallPlayers();
        if (waiting == 0) {
            EXPECT_EQ(probe(drill).catcher(), nullptr);
            EXPECT_FALSE(probe(drill).ball()->caught);
            continue;
        }
        ASSERT_NE(probe(drill).catcher(), nullptr);
        EXPECT_TRUE(probe(drill).catcher()->canCatchBall);
        EXPECT_TRUE(probe(drill).ball()->caught);
        int missed = 0;
        for (FootyPlayer* player : probe(drill).players()) {
            if (player == probe(drill).catcher()) {
                EXPECT_EQ(player->catchBehavior, FootyPlayer::MarkInContest);
            } else if (player->canCatchBall) {
                EXPECT_EQ(player->catchBehavior, FootyPlayer::ContestLost);
                ++missed;
            } else {
                EXPECT_EQ(player->catchBehavior, FootyPlayer::CatchWaiting) << "out of the contest";
            }
        }
        EXPECT_EQ(missed, waiting - 1);
    }
}

// Far from the landing point there is no contest yet.
TEST_F(PowerDrillTest, NoCatchWhileTheBallIsFarFromItsLandingPoint) {
    PowerTrainingGameScene* drill = start();
    probe(drill).ball()->flightState = 3;
    probe(drill).ballDropPosition() =
            probe(drill).ball()->shadow->getPosition() + engine::Vec2(0.0f, 3.1f * drill->scaleDiagonal);
    for (FootyPlayer* player : probe(drill).players()) {
        player->canCatchBall = true;
        player->catchBehavior = FootyPlayer::CatchWaiting;
    }
    drill->identifyCatchingBallPlayers();
    EXPECT_EQ(probe(drill).catcher(), nullptr);
}

}  // namespace
