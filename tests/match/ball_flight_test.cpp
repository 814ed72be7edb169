/*
 * Follows a kicked ball from the aim to its landing by driving a match scene with touches and
 * whole frames, and reads the scene's inner state through probe(). The order is the same in most
 * tests: write a level, start the scene, drag from the ball, release, give the touch point, call
 * moveBall(), then run frames. As the tests read flightState, 1 is a placed ball, 2 a low kick, 3
 * a high kick in the air and 4 a ball that has landed. A high kick also has a flight body in
 * secondWorld, which has to go when the flight ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/c_random.h"
#include "match_stage.h"
#include "support/scene_probe.h"

namespace {

using engine::TouchPhase;

// Screen position of the placed ball in the stage's default window. The test that varies the
// window reads the ball's sprite instead.
const engine::Vec2 BallPoint(320.0f, 300.0f);

// An empty field: the ball flies with nothing in its way.
MatchStage& emptyField(MatchStage& stage, int wind = 0) {
    TestLevel level;
    // Cleared explicitly, so that no player can catch or deflect the ball whatever a default
    // TestLevel holds.
    level.teammates.clear();
    level.opponents.clear();
    level.wind = wind;
    level.haveGoal = false;
    // The level has to be written before the scene starts, which is why callers chain start() onto
    // the returned reference. The stage still belongs to the caller.
    stage.writeLevels("testlevel", {level});
    return stage;
}

// Aims from the ball to `finger`, releases, and kicks as the close-up would
// after a tap on the placeholder ball's centre.
void aimAndKick(MatchStage& stage, TestMatchScene& scene, engine::Vec2 finger) {
    stage.touch(TouchPhase::Began, BallPoint);
    stage.touch(TouchPhase::Moved, finger);
    stage.touch(TouchPhase::Ended, finger);
    // The touch point goes in before moveBall() so that the launch finds it. The zero vector is
    // the ball's centre.
    probe(scene).setBallTouchPostion(engine::Vec2());
    probe(scene).moveBall();
}

// Compares three landing points: the one shown while aiming, the one marked after the kick, and
// the one the ball really reaches. They come from different moments, so a change to the flight
// that misses the prediction shows up here.
TEST(BallFlight, AHighKickLandsWhereTheAimPredictedIt) {
    MatchStage stage;
    TestMatchScene* scene = emptyField(stage).start();
    stage.touch(TouchPhase::Began, BallPoint);
    stage.touch(TouchPhase::Moved, BallPoint + engine::Vec2(-20.0f, -120.0f));
    ASSERT_NE(probe(scene).dropSign(), nullptr);
    // Copied while the finger is still down, because the sign read after the kick belongs to the
    // real flight.
    const engine::Vec2 aimed = probe(scene).dropSign()->getPosition();
    stage.touch(TouchPhase::Ended, BallPoint + engine::Vec2(-20.0f, -120.0f));
    probe(scene).setBallTouchPostion(engine::Vec2());
    probe(scene).moveBall();
    ASSERT_EQ(probe(scene).ball()->flightState, 3);
    ASSERT_NE(probe(scene).ball()->flightBody, nullptr);
    EXPECT_FALSE(probe(scene).isAiming());
    EXPECT_EQ(probe(scene).arrow(), nullptr);

    // The landing mark is read only after a frame has run. The kick itself merely creates the
    // flight body.
    stage.frames(1);
    ASSERT_TRUE(probe(scene).landingMarked());
    EXPECT_NEAR(probe(scene).ballDropPosition().x, aimed.x, 1.0f);
    EXPECT_NEAR(probe(scene).ballDropPosition().y, aimed.y, 1.0f);
    EXPECT_EQ(probe(scene).dropSign()->getPosition(), probe(scene).ballDropPosition());

    // The cap of 600 frames keeps a ball that never lands from hanging the test; the assertion
    // after the loop then fails with the state still at 3.
    int frames = 0;
    while (probe(scene).ball()->flightState == 3 && frames++ < 600) stage.frames(1);
    ASSERT_EQ(probe(scene).ball()->flightState, 4);
    EXPECT_EQ(probe(scene).ball()->flightBody, nullptr);
    EXPECT_EQ(probe(scene).dropSign(), nullptr);
    // The shadow lies at the ball's ground point, while the sprite is drawn higher by the ball's
    // height. The margin is 6 points rather than 1, since a flight can only end on a whole frame.
    const engine::Vec2 landed = probe(scene).ball()->shadow->getPosition();
    EXPECT_NEAR(landed.x, probe(scene).ballDropPosition().x, 6.0f);
    EXPECT_NEAR(landed.y, probe(scene).ballDropPosition().y, 6.0f);
}

// Plays the same straight drag twice, without wind and with wind 5, and compares the marked
// landings. Wind 5 has to move the mark more than 5 points to the left, so a rounding difference
// is not enough to pass.
TEST(BallFlight, WindDriftsTheHighKickAndThePredictionAlike) {
    MatchStage calm;
    TestMatchScene* still = emptyField(calm).start();
    aimAndKick(calm, *still, BallPoint + engine::Vec2(0.0f, -120.0f));
    calm.frames(1);
    MatchStage windy;
    TestMatchScene* blown = emptyField(windy, 5).start();
    aimAndKick(windy, *blown, BallPoint + engine::Vec2(0.0f, -120.0f));
    windy.frames(1);
    ASSERT_TRUE(probe(still).landingMarked());
    ASSERT_TRUE(probe(blown).landingMarked());
    // Positive wind blows towards negative x.
    EXPECT_LT(probe(blown).ballDropPosition().x, probe(still).ballDropPosition().x - 5.0f);
}

// The levels are laid out for windows from 640 x 960 to 640 x 1136: a lob
// from the ball to a design point, and a kick straight up the field aimed
// by a drag of the same length, come down, in design points, where they do on the nearer of the
// two, however much squarer or taller the window.
TEST(BallFlight, ABallCarriesAsOnTheNearestShapeTheLevelsAreLaidOutFor) {
    struct Case {
        engine::Size window;
        // The window whose landing the tested one has to match once both are in design points.
        engine::Size laidOutFor;
    };
    // Height over width decides the partner. 2400 / 1080 is about 2.22, taller than 1136 / 640 at
    // 1.775, so it is held to 1136. 1024 / 768 is about 1.33, squarer than 960 / 640 at 1.5, so it
    // is held to 960.
    const Case cases[] = {{{720, 1280}, {640, 1136}}, {{1080, 2400}, {640, 1136}}, {{768, 1024}, {640, 960}}};
    const auto lob = [](MatchStage&, TestMatchScene& scene) {
        // The target is a design point, so it is scaled to the window first: on 640 x 1136 it
        // becomes (200, 994).
        probe(scene).lobBallTo(engine::Vec2(100.0f * scene.scaleX, 420.0f * scene.scaleY));
    };
    const auto kick = [](MatchStage& stage, TestMatchScene& scene) {
        // BallPoint holds only for the default window, so the start of the drag is read from the
        // scene.
        const engine::Vec2 ball = probe(scene).ball()->sprite->getPosition();
        stage.touch(TouchPhase::Began, ball);
        stage.touch(TouchPhase::Moved, ball + engine::Vec2(0.0f, -120.0f));
        stage.touch(TouchPhase::Ended, ball + engine::Vec2(0.0f, -120.0f));
        probe(scene).setBallTouchPostion(engine::Vec2());
        probe(scene).moveBall();
    };
    // Where the ball comes down, in design points.
    const auto designLanding = [](engine::Size window, auto launch) {
        MatchStage stage(window);
        TestMatchScene* scene = emptyField(stage).start();
        // Seeded after the scene has started, so both runs launch from the same point in the
        // random sequence and any difference comes from the window alone.
        engine::seedCRandom(5);
        launch(stage, *scene);
        stage.frames(1);
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(probe(scene).landingMarked());
        // Each axis is divided by its own scale, as the two differ on tall windows.
        return engine::Vec2(probe(scene).ballDropPosition().x / scene->scaleX,
                            probe(scene).ballDropPosition().y / scene->scaleY);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.window.width)) + "x" +
                     std::to_string(static_cast<int>(c.window.height)));
        // The unary plus turns each capture-free lambda into a plain function pointer. Without it
        // the two pairs would have different types and could not share one initializer list.
        for (const auto& [name, launch] : {std::pair{"lob", +lob}, std::pair{"kick", +kick}}) {
            SCOPED_TRACE(name);
            // Measured by running the reference window, not written down as a number, so tuning
            // the flight does not break the test as long as both windows follow.
            const engine::Vec2 expected = designLanding(c.laidOutFor, launch);
            const engine::Vec2 landed = designLanding(c.window, launch);
            EXPECT_NEAR(landed.x, expected.x, 2.0f);
            EXPECT_NEAR(landed.y, expected.y, 2.0f);
        }
    }
}

TEST(BallFlight, AWeakKickIsLowAndHasNoLandingCross) {
    MatchStage stage;
    // A power of 2 from the host and a short drag of 50 points together keep the kick low. The
    // answer is set before the scene starts, so it holds whenever the scene asks for it.
    stage.host.setAnswer("getUserPower", 2.0f);
    TestMatchScene* scene = emptyField(stage).start();
    aimAndKick(stage, *scene, BallPoint + engine::Vec2(0.0f, -50.0f));
    EXPECT_EQ(probe(scene).ball()->flightState, 2);
    EXPECT_LE(GetZVelocity(probe(scene).ball()->body), 2.0f);
    EXPECT_EQ(probe(scene).dropSign(), nullptr);
    // A few frames are run because a high kick gets its mark only once frames run; a low one must
    // still have none.
    stage.frames(5);
    EXPECT_FALSE(probe(scene).landingMarked());
}

// The flight body lives in a world of its own, so it has to be destroyed there whenever the ball
// is put back. Both ways of doing that are tried: pressing the drop punt button in mid-flight and
// resetting the scene.
TEST(BallFlight, TheFlightBodyGoesWithTheBall) {
    MatchStage stage;
    TestMatchScene* scene = emptyField(stage).start();
    aimAndKick(stage, *scene, BallPoint + engine::Vec2(0.0f, -120.0f));
    // The aim's prediction body is gone; only the flight body is left.
    EXPECT_EQ(scene->secondWorld->GetBodyCount(), 1);
    probe(scene).droppuntButtonPressed();
    // The count catches a body left behind in the world even if the ball's pointer to it was
    // cleared.
    EXPECT_EQ(scene->secondWorld->GetBodyCount(), 0);
    EXPECT_EQ(probe(scene).ball()->flightBody, nullptr);
    EXPECT_EQ(probe(scene).ball()->flightState, 1);
    stage.frames(1);

    aimAndKick(stage, *scene, BallPoint + engine::Vec2(0.0f, -120.0f));
    probe(scene).reset();
    EXPECT_EQ(scene->secondWorld->GetBodyCount(), 0);
}

TEST(BallFlight, TheKickDistanceIsMeasuredOncePerKick) {
    MatchStage stage;
    TestMatchScene* scene = emptyField(stage).start();
    aimAndKick(stage, *scene, BallPoint + engine::Vec2(0.0f, -120.0f));
    // The first call measures from where the ball was kicked, 400 points straight up, and converts
    // to metres.
    const float first = probe(scene).getDistanceBallFly(BallPoint + engine::Vec2(0.0f, 400.0f));
    EXPECT_NEAR(first, 400.0f * probe(scene).metersPerPixel(), 1e-3f);
    // A point only 10 points away gives the same answer, so the stored first distance wins over
    // any later position.
    EXPECT_FLOAT_EQ(probe(scene).getDistanceBallFly(BallPoint + engine::Vec2(0.0f, 10.0f)), first);
}

TEST(BallFlight, ACatchTakesTheBallOffTheFieldOnce) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    aimAndKick(stage, *scene, BallPoint + engine::Vec2(0.0f, -120.0f));
    stage.frames(1);
    ASSERT_NE(probe(scene).dropSign(), nullptr);
    // The default level is used here because a catch needs players.
    FootyPlayer* catcher = probe(scene).players()[0];
    FootyPlayer* other = probe(scene).players()[1];

    probe(scene).playerCatchBallWithBehavior(13, catcher);
    EXPECT_TRUE(probe(scene).ball()->caught);
    EXPECT_EQ(catcher->state, "catch");
    EXPECT_EQ(catcher->catchBehavior, 13);
    // Sprite, shadow, landing sign and streak are separate nodes, and each has to leave the field.
    // The streak is also looked up by its tag, to show that the node is gone and not just the
    // pointer.
    EXPECT_FALSE(probe(scene).isSpriteInGameNode(probe(scene).ball()->sprite));
    EXPECT_EQ(probe(scene).ball()->shadow->getParent(), nullptr);
    EXPECT_EQ(probe(scene).dropSign(), nullptr);
    EXPECT_EQ(probe(scene).ballStreak(), nullptr);
    EXPECT_EQ(scene->getChildByTag(InGameScene::BallStreakTag), nullptr);
    EXPECT_EQ(GetZSize(probe(scene).ball()->body), 0.0f);

    // Once the ball is caught a second catch is ignored, so the other player must not go into the
    // catch state.
    probe(scene).playerCatchBallWithBehavior(12, other);
    EXPECT_NE(other->state, "catch");
    stage.frames(30);  // the frame step leaves the carried ball's nodes alone
    EXPECT_FALSE(probe(scene).isSpriteInGameNode(probe(scene).ball()->sprite));
}

// Behavior 11 plays the catch animation state on the player but leaves the ball free and on the
// field, unlike 12 and 13 in the other tests.
TEST(BallFlight, ContestBehaviorsOnlyPlayTheCatch) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    probe(scene).playerCatchBallWithBehavior(11, probe(scene).players()[0]);
    EXPECT_EQ(probe(scene).players()[0]->state, "catch");
    EXPECT_FALSE(probe(scene).ball()->caught);
    EXPECT_TRUE(probe(scene).isSpriteInGameNode(probe(scene).ball()->sprite));
}

TEST(BallFlight, AHighKickThatHitsSomethingHasLanded) {
    MatchStage stage;
    TestMatchScene* scene = emptyField(stage).start();
    aimAndKick(stage, *scene, BallPoint + engine::Vec2(0.0f, -120.0f));
    ASSERT_EQ(probe(scene).ball()->flightState, 3);
    // A collision ends the flight at once, without waiting for the height to reach the ground. The
    // flight body and the landing sign go with it.
    scene->handleCollisionGameObject(probe(scene).ball(), nullptr);
    EXPECT_EQ(probe(scene).ball()->flightState, 4);
    EXPECT_EQ(probe(scene).ball()->flightBody, nullptr);
    EXPECT_EQ(probe(scene).dropSign(), nullptr);
    // Other objects are not the ball: the ground rules ignore them.
    const float z = GetZPosition(probe(scene).ball()->body);
    probe(scene).handleCollisionWithGroundWithObj(nullptr);
    // Compared exactly, because an ignored object must leave the height untouched.
    EXPECT_EQ(GetZPosition(probe(scene).ball()->body), z);
}

TEST(BallFlight, ClosestPlayerPrefersTheFirstOfEquals) {
    MatchStage stage;
    TestLevel level;
    // With both scales at 2 the players stand at (200, 600), (280, 600) and (240, 640). Teammates
    // come first in the list and the opponent last.
    level.teammates = {{100, 300}, {140, 300}};
    level.opponents = {{120, 320}};
    stage.writeLevels("testlevel", {level});
    TestMatchScene* scene = stage.start();
    EXPECT_EQ(InGameScene::getClosestPlayerToPosition({}, engine::Vec2()), nullptr);
    // All three players are 40 points from (240, 600), so the list order decides and the first is
    // returned.
    EXPECT_EQ(InGameScene::getClosestPlayerToPosition(probe(scene).players(), engine::Vec2(240, 600)),
              probe(scene).players()[0]);
    // From (240, 700) the opponent is 60 points away and the teammates about 108.
    EXPECT_EQ(InGameScene::getClosestPlayerToPosition(probe(scene).players(), engine::Vec2(240, 700)),
              probe(scene).players()[2]);
    EXPECT_EQ(InGameScene::getClosestPlayerToPosition(probe(scene).players(), engine::Vec2(290, 600)),
              probe(scene).players()[1]);
}

}  // namespace

namespace {

// Lands the ball from just above the ground at (5, 0) metres a second, `times`
// times, and counts the landings that sent it backwards.
int backwardBounces(TestMatchScene& scene, int kickType, int times) {
    int backwards = 0;
    for (int i = 0; i < times; ++i) {
        // Everything a landing changes is set again on each pass, so one bounce cannot influence
        // the next.
        b2Body* ball = probe(scene).ball()->body;
        probe(scene).ball()->flightState = 4;
        probe(scene).ball()->kickType = kickType;
        ball->SetLinearVelocity(b2Vec2(5.0f, 0.0f));
        // Slightly below zero and still falling, so the ground handler has a contact to resolve.
        SetZPosition(ball, -0.02f);
        SetZVelocity(ball, -1.0f);
        probe(scene).handleCollisionWithGroundWithObj(probe(scene).ball());
        backwards += ball->GetLinearVelocity().x < 0.0f ? 1 : 0;
        // The absolute value covers bounces in both directions: at least a tenth of the speed is
        // lost, so at most 4.5 is left.
        EXPECT_LE(std::fabs(ball->GetLinearVelocity().x), 5.0f * 0.9f);
        EXPECT_FLOAT_EQ(GetZPosition(ball), 0.01f);
        // The downward speed of 1.0 comes back as 1.0 / 2.5 upwards.
        EXPECT_FLOAT_EQ(GetZVelocity(ball), 0.4f);
    }
    return backwards;
}

TEST(BallFlight, ATorpedoBouncesBackwardsAboutThreeTimesInTen) {
    MatchStage stage;
    TestMatchScene* scene = emptyField(stage).start();
    // Kick type 1, the one a fresh ball has, must not turn back even once in 200 landings.
    EXPECT_EQ(backwardBounces(*scene, 1, 200), 0);
    const int torpedo = backwardBounces(*scene, FootyBall::Torpedo, 400);
    // Three in ten of 400 is 120. The limits lie 40 away on each side, more than four standard
    // deviations (about 9 each), so chance alone hardly ever fails the test.
    EXPECT_GT(torpedo, 80);
    EXPECT_LT(torpedo, 160);
}

// Calls each add and remove step more often than normal play needs, then counts what is left in
// the running scene. Repeating a removal has to do nothing, and adding a second sign or banner has
// to replace the first.
TEST(BallFlight, NodesAreRemovedOnceAndReplacedNotStacked) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    aimAndKick(stage, *scene, BallPoint + engine::Vec2(0.0f, -120.0f));
    stage.frames(1);
    probe(scene).addSignAtPoint(engine::Vec2(10, 10), "game_cross.png");
    probe(scene).addSignAtPoint(engine::Vec2(20, 20), "game_cross.png");
    probe(scene).playerCatchBallWithBehavior(12, probe(scene).players()[0]);
    probe(scene).removeArrow();
    probe(scene).removeArrow();
    probe(scene).displayGameStateResult("First");
    probe(scene).displayGameStateResult("Second");
    probe(scene).reset();
    probe(scene).reset();
    stage.frames(2);
    engine::Node* running = stage.director->getRunningScene();
    EXPECT_EQ(countNamed(running, "First"), 0);
    EXPECT_EQ(countNamed(running, "Second"), 0);
    EXPECT_EQ(countNamed(running, "ball"), 1);
    EXPECT_EQ(countNamed(running, "ballTouchArea"), 1);
    // The node found by tag and the scene's own pointer must agree, so an old streak cannot stay
    // behind under the tag.
    EXPECT_EQ(scene->getChildByTag(InGameScene::BallStreakTag), probe(scene).ballStreak());
    EXPECT_EQ(probe(scene).dropSign(), nullptr);
    // The counts alone would miss a removal or an insertion that went wrong without leaving a
    // node, so the log is searched for both complaints.
    EXPECT_EQ(stage.logLinesContaining("not a child"), 0u);
    EXPECT_EQ(stage.logLinesContaining("already has a parent"), 0u);
}

}  // namespace
