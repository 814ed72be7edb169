/*
 * Checks what a single frame does to the match: ball height, drawing order, wind, rolling, and the
 * turnovers for a dead ball or a crossed line. The tests set the physics state by hand, run an
 * exact number of frames and compare the result with the step worked out on paper. Ground movement
 * goes through the physics world in seconds, while height is kept beside it and moves per frame,
 * so the order of the steps inside a frame and the number of frames both matter.
 */
#include <gtest/gtest.h>

#include "match_stage.h"
#include "support/scene_probe.h"

namespace {

// Runs the same frame at a sixtieth and at a twentieth of a second and expects equal heights.
// Scaling gravity or height by the frame's length would break one of the two.
TEST(FrameStep, BallHeightAdvancesByFrameNotBySecond) {
    for (const float dt : {1.0f / 60.0f, 1.0f / 20.0f}) {
        MatchStage stage;
        TestMatchScene* scene = stage.start();
        stage.director->setFixedDeltaTime(dt);
        b2Body* ball = probe(scene).ball()->body;
        // High enough that the ball does not meet the ground in this frame.
        SetZPosition(ball, 50.0f);
        SetZVelocity(ball, 3.0f);
        stage.frames(1);
        // Gravity 0.13 × scaleY (2) per frame, whatever the frame's length.
        EXPECT_FLOAT_EQ(GetZVelocity(ball), 3.0f - 0.26f) << dt;
        // The speed changes first and the height then uses the new speed: 50 + 2.74. Moving before
        // applying gravity would give 53.
        EXPECT_FLOAT_EQ(GetZPosition(ball), 50.0f + 2.74f) << dt;
        const b2Vec2 p = ball->GetPosition();
        // Height is drawn as an upward shift of 0.4 points per unit, about 21.1 points here, while
        // the shadow stays on the ground point.
        EXPECT_NEAR(probe(scene).ball()->sprite->getPosition().y, p.y * 16.0f + GetZPosition(ball) * 0.4f, 1e-3f);
        EXPECT_NEAR(probe(scene).ball()->shadow->getPosition().y, p.y * 16.0f, 1e-3f);
    }
}

TEST(FrameStep, LowerActorsAreDrawnLater) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    stage.frames(2);
    ASSERT_EQ(probe(scene).players().size(), 3u);
    for (FootyPlayer* player : probe(scene).players()) {
        const float y = player->body->GetPosition().y;
        // The cast drops the fraction just as the order does: a player at 600 points gets about
        // 3400, one at 640 about 3360. A higher order is drawn later and so in front.
        EXPECT_EQ(player->sprite->getLocalZOrder(), static_cast<int>(4000.0f - y * 16.0f));
    }
    // Teammate 0 stands at design y 300, teammate 1 at 320: the first is lower on screen.
    EXPECT_GT(probe(scene).players()[0]->sprite->getLocalZOrder(), probe(scene).players()[1]->sprite->getLocalZOrder());
    EXPECT_GT(probe(scene).ball()->sprite->getLocalZOrder(), probe(scene).players()[0]->sprite->getLocalZOrder());
}

TEST(FrameStep, ZMissReportsAreReArmedEveryFrame) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    // Switches the flag off for every body, so a true value afterwards can only have been set by
    // the frame.
    for (b2Body* body = scene->world->GetBodyList(); body; body = body->GetNext()) SetHandleZMiss(body, false);
    stage.frames(1);
    for (b2Body* body = scene->world->GetBodyList(); body; body = body->GetNext()) EXPECT_TRUE(GetHandleZMiss(body));
}

TEST(FrameStep, WindActsOnlyAboveHeightTwoAndIsHalvedWithCurl) {
    struct Case {
        // Starting height of the ball; the wind only acts above 2.
        float z;
        engine::Vec2 snap;
        float share;  // of windForce + snapVector
    };
    // Full force without curl, half of the sum with curl, none near the ground. From height 0 with
    // speed 1, gravity leaves a rise of only 0.74 in the first frame, so the last case stays below
    // 2.
    for (const Case c : {Case{20.0f, {}, 1.0f}, Case{20.0f, {0.3f, 0.1f}, 0.5f}, Case{0.0f, {}, 0.0f}}) {
        MatchStage stage;
        TestLevel level;
        level.wind = 3;
        level.teammates.clear();
        level.opponents.clear();
        stage.writeLevels("testlevel", {level});
        TestMatchScene* scene = stage.start();
        b2Body* ball = probe(scene).ball()->body;
        scene->setSnapVector(c.snap);
        SetZPosition(ball, c.z);
        SetZVelocity(ball, 1.0f);
        const b2Vec2 force = probe(scene).windForce() + probe(scene).snapVector();
        // The force of one frame shows in the next frame's world step.
        stage.frames(2);
        const b2Vec2 v = ball->GetLinearVelocity();
        const float dt = 1.0f / 60.0f;
        // Force over mass times one frame's duration is the speed a single push gives from rest.
        EXPECT_NEAR(v.x, c.share * force.x / ball->GetMass() * dt, 1e-5f) << c.z;
        EXPECT_NEAR(v.y, c.share * force.y / ball->GetMass() * dt, 1e-5f) << c.z;
    }
}

TEST(FrameStep, ARollingLowKickLosesOnePercentAContact) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    b2Body* ball = probe(scene).ball()->body;
    // State 2 is a low kick; the landing of a high one loses far more speed than this.
    probe(scene).ball()->flightState = 2;
    ball->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
    SetZPosition(ball, 0.0f);
    SetZVelocity(ball, 0.0f);
    stage.frames(1);
    EXPECT_NEAR(ball->GetLinearVelocity().x, 0.99f, 1e-5f);
    EXPECT_FLOAT_EQ(GetZPosition(ball), 0.01f);
    // Gravity brings the resting ball to -0.26, which counts as a contact. The ball is lifted to
    // 0.01 and leaves with 0.26 / 2.5 = 0.104 upwards, so a rolling ball keeps touching the
    // ground.
    EXPECT_FLOAT_EQ(GetZVelocity(ball), 0.26f / 2.5f);
}

TEST(FrameStep, ABallAtRestForThreeSecondsIsATurnover) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    stage.host.clearCalls();
    // Marks the ball as kicked, because a placed ball is exempt from the time limit.
    probe(scene).ball()->flightState = 2;
    // 175 frames are about 2.92 seconds and 185 about 3.08, so the limit of three seconds lies
    // between the two checks.
    stage.frames(175);
    EXPECT_EQ(probe(scene).gameState(), InGameScene::Playing);
    stage.frames(10);
    EXPECT_EQ(probe(scene).gameState(), InGameScene::Finished);
    // The status reaches the host only some 0.4 seconds after the result, hence the wait.
    stage.seconds(0.5f);
    ASSERT_EQ(stage.callsNamed("finishGameSceneWithStatus").size(), 1u);
    EXPECT_EQ(std::get<int>(stage.callsNamed("finishGameSceneWithStatus")[0].arguments[0]), 18);
}

TEST(FrameStep, APlacedBallNeverTimesOut) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    // Well past the three seconds that end play for a ball already kicked.
    stage.seconds(5.0f);
    EXPECT_EQ(probe(scene).gameState(), InGameScene::Playing);
}

TEST(FrameStep, CrossingABoundaryLineIsATurnoverOnlyWhilePlaying) {
    for (const bool playing : {true, false}) {
        MatchStage stage;
        TestLevel level;
        level.teammates.clear();
        level.opponents.clear();
        stage.writeLevels("testlevel", {level});
        TestMatchScene* scene = stage.start();
        ASSERT_FALSE(probe(scene).boundaryLines().empty());
        // Any state other than Playing will do; the following frame already handles this result.
        if (!playing) probe(scene).gameState() = InGameScene::Goal;
        stage.frames(1);
        b2Body* ball = probe(scene).ball()->body;
        const b2Body* line = probe(scene).boundaryLines()[0]->body;
        // The ball starts half a unit, or 8 screen points, below the line and moves up at 10 units
        // a second. It gets there in about 3 of the 10 frames.
        ball->SetTransform(line->GetPosition() + b2Vec2(0.0f, -0.5f), 0.0f);
        ball->SetLinearVelocity(b2Vec2(0.0f, 10.0f));
        stage.host.clearCalls();
        stage.frames(10);
        if (playing) {
            EXPECT_EQ(probe(scene).gameState(), InGameScene::Finished);
            // One report, although the ball may touch the line in more than one frame.
            ASSERT_EQ(stage.callsNamed("calculateBallFly").size(), 1u);
            stage.seconds(0.5f);
            EXPECT_EQ(std::get<int>(stage.callsNamed("finishGameSceneWithStatus").at(0).arguments[0]), 18);
        } else {
            EXPECT_TRUE(stage.callsNamed("finishGameSceneWithStatus").empty());
        }
    }
}

TEST(FrameStep, IdlePlayersTurnToTheBallUnlessItIsCaught) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    // Every player stands above the ball: they face down.
    stage.seconds(0.5f);
    for (FootyPlayer* player : probe(scene).players()) EXPECT_EQ(player->direction, "down");
    // 60 units up is 960 screen points, above all the players, so they have to turn round.
    probe(scene).ball()->body->SetTransform(b2Vec2(10.0f, 60.0f), 0.0f);
    stage.seconds(0.5f);
    for (FootyPlayer* player : probe(scene).players()) EXPECT_EQ(player->direction, "up");

    probe(scene).playerCatchBallWithBehavior(12, probe(scene).players()[0]);
    // Below the players again, which would turn them down if the ball were still in play.
    probe(scene).ball()->body->SetTransform(b2Vec2(10.0f, 1.0f), 0.0f);
    stage.seconds(0.5f);
    // Starts at 1 because player 0 is the catcher and has left the idle state.
    for (std::size_t i = 1; i < probe(scene).players().size(); ++i)
        EXPECT_EQ(probe(scene).players()[i]->direction, "up");
}

}  // namespace
