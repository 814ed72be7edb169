/*
 * Checks how a FootyBall turns a swipe, a force and a touch point into speed, height, direction
 * and spin. Each test kicks or lobs a ball built by the fixture, then reads the velocity from its
 * main body and the height speed through GetZVelocity. Expected values come from one reference
 * kick, force 32 on the design window, which gives speed 320 and height speed 78 on the sweet
 * spot. The last tests cover the spin animation and need frames in the shared cache first.
 */
#include "actors/footy_ball.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "actor_stage.h"
#include "engine/c_random.h"
#include "engine/sprite.h"

namespace {

// A physics area that takes the snap kick's curl.
class CurlingArea : public GameArea2D, public SnapVectorReceiver {
public:
    void setSnapVector(engine::Vec2 snapVector) override {
        snap = snapVector;
        ++snaps;
    }
    engine::Vec2 snap;
    int snaps = 0;
};

// A ball with a 40 x 60 picture centred at (160, 100), a body in the main
// world and a flight body in the second one.
class BallTest : public ::testing::Test {
protected:
    // Tests also call this themselves to get a fresh area and ball between kicks, so speeds and
    // the snap count start again. The stage is kept, and earlier areas stay attached to it.
    void SetUp() override {
        area = engine::create<CurlingArea>();
        area->runRecipe();
        stage.area->addChild(area);
        ball = FootyBall::create();
        ball->gameArea = area;
        std::vector<std::uint8_t> pixels(40 * 60 * 4, 255);
        ball->sprite = engine::Sprite::createWithTexture(engine::Texture::createWithPixels(40, 60, pixels));
        ball->sprite->setPosition(160, 100);
        area->gameNode->addChild(ball->sprite);
        ball->bodyDef.type = b2_dynamicBody;
        // This matches the picture at (160, 100): x is 160 / 32 = 5, and y is 100 / 32 = 3.125
        // doubled, because the world's y is stretched by two.
        ball->bodyDef.position.Set(5, 6.25f);
        ball->circleShape.m_radius = 0.25f;
        ball->fixtureDef.shape = &ball->circleShape;
        area->world->CreateBody(&ball->bodyDef)->CreateFixture(&ball->fixtureDef);
        b2BodyDef flight = ball->bodyDef;
        // The definition is copied after the main body was made from it, so any user data is
        // cleared to keep the flight body from carrying it too.
        flight.userData.pointer = 0;
        ball->flightBody = area->secondWorld->CreateBody(&flight);
        ball->flightBody->CreateFixture(&ball->fixtureDef);
    }

    engine::Vec2 centre() const { return ball->sprite->getPosition(); }
    // The ground direction of the launch, the world's y unstretched.
    engine::Vec2 launchDirection() const {
        // A velocity of (3, 8) becomes (3, 4) on screen and (0.6, 0.8) as a unit vector. The ball
        // must have been launched, since a zero velocity would divide by zero.
        const b2Vec2 v = ball->body->GetLinearVelocity();
        const engine::Vec2 screen(v.x, v.y * 0.5f);
        return screen * (1.0f / std::sqrt(screen.x * screen.x + screen.y * screen.y));
    }

    ActorStage stage;
    engine::RefPtr<CurlingArea> area;
    engine::RefPtr<FootyBall> ball;
};

TEST_F(BallTest, ScaleFactorsOnTheDesignWindow) {
    EXPECT_EQ(ball->scaleX, 1.0f);
    EXPECT_EQ(ball->scale, 1.0f);
    EXPECT_FLOAT_EQ(ball->forceModifier, 0.16f);
}

TEST_F(BallTest, SweetSpotIsAnEllipseAheadOfTheCentreTurningWithThePicture) {
    struct Case {
        const char* name;
        float rotation;
        engine::Vec2 fromCentre;
        bool inside;
    };
    // The ellipse is centred 12 points ahead, so the picture's centre is 12 from it and inside,
    // while 28 and -5 are 16 and 17 away and outside. The point at 24 would also be inside on an
    // unturned picture; only the rotation puts it out.
    const Case cases[] = {
        {"the ellipse's centre", 0, {12, 0}, true},
        {"the picture's centre", 0, {0, 0}, true},
        {"beyond the long axis", 0, {28, 0}, false},
        {"behind the centre", 0, {-5, 0}, false},
        {"within the tall radius", 0, {12, 23}, true},
        {"above the tall radius", 0, {12, 25}, false},
        {"turned: ahead is now down", 90, {0, -12}, true},
        {"turned: the old ahead is out", 90, {24, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ball->sprite->setRotation(c.rotation);
        EXPECT_EQ(ball->isTouchPositionInSweetSpot(centre() + c.fromCentre, ball), c.inside);
    }
}

TEST_F(BallTest, KicksOnTheSweetSpotFlyStraightAtFullAccuracy) {
    // Force 32 on the design window: power ratio 10.
    struct Case {
        int kickType;
        float travelSpeed;
        float zVelocity;
    };
    const Case cases[] = {
        {0, 320.0f, 78.0f},
        {FootyBall::SnapKick, 320.0f, 78.0f},
        {FootyBall::Torpedo, static_cast<float>(320.0 * std::sqrt(10.0)), static_cast<float>(std::sqrt(10.0) * 7.8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kickType);
        SetUp();
        ball->kickType = c.kickType;
        // The swipe (3, 4) has length 5, hence the direction (0.6, 0.8) expected below. Touching
        // 12 points ahead hits the ellipse's centre, where even a snap kick must not curl. The
        // torpedo flies about 1012 fast but rises at only 24.7.
        ball->move({3, 4}, 32.0f, centre() + engine::Vec2(12, 0), ball);
        EXPECT_NEAR(ball->travelSpeed, c.travelSpeed, 1e-3f);
        EXPECT_NEAR(GetZVelocity(ball->body), c.zVelocity, 1e-3f);
        EXPECT_NEAR(GetZVelocity(ball->flightBody), c.zVelocity, 1e-3f);
        EXPECT_NEAR(launchDirection().x, 0.6f, 1e-5f);
        EXPECT_NEAR(launchDirection().y, 0.8f, 1e-5f);
        EXPECT_EQ(ball->spinSpeed, 10.0f);
        EXPECT_EQ(area->snaps, 0);
    }
}

TEST_F(BallTest, DropPuntTouchedHighLosesAccuracyAndHeight) {
    // 20 points above the centre: outside the sweet spot, offset.y over half height 2/3.
    ball->move({0, 1}, 32.0f, centre() + engine::Vec2(0, 20), ball);
    // Speed drops to 272 and height speed to 78 × 0.6 = 46.8: the two losses are separate factors.
    EXPECT_NEAR(ball->travelSpeed, 320.0f * 0.85f, 1e-3f);
    EXPECT_NEAR(GetZVelocity(ball->body), 78.0f * (1.0f - (20.0f / 30.0f) * 0.6f), 1e-3f);
}

TEST_F(BallTest, DropPuntTouchedRightOfCentrePullsLeft) {
    // The swipe is straight up, so any sideways speed comes from the touch point alone. Both
    // touches lie outside the sweet spot, one on each side, and the ball must leave towards the
    // opposite side.
    ball->move({0, 1}, 32.0f, centre() + engine::Vec2(-20, -10), ball);
    EXPECT_GT(launchDirection().x, 0.0f);
    SetUp();
    ball->move({0, 1}, 32.0f, centre() + engine::Vec2(30, -10), ball);
    EXPECT_LT(launchDirection().x, 0.0f);
}

// Sideways distance is counted from the ellipse's centre, which is why the touches are written as
// 12 - 4 and 12 + 20. Both are 30 points low and so miss the sweet spot, leaving the sideways
// distance to decide: 4 stays straight, 20 curls and gains a fifth in speed.
TEST_F(BallTest, SnapKickCurlsOnlyFiveOrMorePointsSideways) {
    ball->kickType = FootyBall::SnapKick;
    // Below the ellipse, 4 points to its left: straight, full speed less accuracy.
    ball->move({0, 1}, 32.0f, centre() + engine::Vec2(12 - 4, -30), ball);
    EXPECT_EQ(area->snaps, 0);
    const float straightSpeed = ball->travelSpeed;

    SetUp();
    ball->kickType = FootyBall::SnapKick;
    ball->move({0, 1}, 32.0f, centre() + engine::Vec2(12 + 20, -30), ball);
    ASSERT_EQ(area->snaps, 1);
    EXPECT_LT(area->snap.x, 0.0f);  // -unit.y × sign
    EXPECT_FLOAT_EQ(area->snap.y, 0.0f);
    EXPECT_NEAR(ball->travelSpeed, straightSpeed * 1.2f, 1e-3f);
}

TEST_F(BallTest, TorpedoOffTheSweetSpotKeepsThirtyPercent) {
    ball->kickType = FootyBall::Torpedo;
    ball->move({0, 1}, 32.0f, centre() + engine::Vec2(-18, -25), ball);
    // The full torpedo speed of about 1012 falls to about 303.6.
    EXPECT_NEAR(ball->travelSpeed, 320.0f * std::sqrt(10.0f) * 0.3f, 1e-2f);
}

// Neither call has a direction that could be made a unit vector. The spin speed still at 1, not
// the 10 of a kick at this force, also shows that no launch took place.
TEST_F(BallTest, ZeroLengthSwipeAndLobToItsOwnPointLaunchNothing) {
    ball->move({0, 0}, 32.0f, centre(), ball);
    ball->moveTo(centre());
    const b2Vec2 velocity = ball->body->GetLinearVelocity();
    EXPECT_EQ(velocity.x, 0.0f);
    EXPECT_EQ(velocity.y, 0.0f);
    EXPECT_EQ(GetZVelocity(ball->body), 0.0f);
    EXPECT_EQ(ball->spinSpeed, 1.0f);
}

TEST_F(BallTest, LobLoftStaysInItsRange) {
    // 192 points away on the design window: distance ratio 1.
    engine::seedCRandom(3);
    for (int i = 0; i < 20; ++i) {
        SetUp();
        ball->moveTo(centre() + engine::Vec2(0, 192));
        // The loft is not exposed, so it is worked back from the speed: 0.16 × 20 = 3.2, and a
        // speed of 6.4 means loft 0.5, while 4 would mean 0.8. A higher lob is thus slower over
        // the ground. The height speed must then agree with the same loft.
        const float loftFromSpeed = 0.16f * 20.0f / ball->travelSpeed;
        EXPECT_GE(loftFromSpeed, 0.5f - 1e-5f);
        EXPECT_LT(loftFromSpeed, 0.8f);
        EXPECT_NEAR(GetZVelocity(ball->body), 7.8f * loftFromSpeed, 1e-3f);
        EXPECT_NEAR(launchDirection().y, 1.0f, 1e-5f);
    }
}

TEST_F(BallTest, SpinUsesTheStyleFramesAndAStillFrameBelowOne) {
    std::vector<std::string> names;
    for (const char* style : {"droppunt", "snapkick"}) {
        for (int i = 1; i <= 10; ++i) names.push_back(std::string("ball_") + style + "_" + std::to_string(i) + ".png");
    }
    ActorStage::addFrames(names);

    ball->kickType = FootyBall::SnapKick;
    ball->spinSpeed = 5.0f;
    engine::Animation* spin = ball->getBallAnimation();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->getFrames().size(), 6u);
    // The frame time is one over the spin speed, here 1 / 5 s.
    EXPECT_FLOAT_EQ(spin->getDelayPerUnit(), 0.2f);

    ball->kickType = 0;
    // Just under 1 is enough to stop the spin: one still frame is returned, and the call itself
    // raises the spin speed back to 1.
    ball->spinSpeed = 0.9f;
    spin = ball->getBallAnimation();
    ASSERT_EQ(spin->getFrames().size(), 1u);
    EXPECT_EQ(spin->getFrames()[0].get(), ActorStage::frame("ball_droppunt_4.png"));
    EXPECT_EQ(ball->spinSpeed, 1.0f);
}

TEST_F(BallTest, SpinLoopsOnTheSpriteAndRestartsOnEachLaunch) {
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i) names.push_back("ball_droppunt_" + std::to_string(i) + ".png");
    ActorStage::addFrames(names);
    auto* picture = static_cast<engine::Sprite*>(ball->sprite.get());
    ball->move({0, 1}, 32.0f, centre() + engine::Vec2(12, 0), ball);
    // The second launch must replace the running spin; if it added another, the count below would
    // be 2.
    ball->move({0, 1}, 32.0f, centre() + engine::Vec2(12, 0), ball);
    EXPECT_EQ(picture->getNumberOfRunningActions(), 1u);
    // Cycles of 1 s at spin speed 10; every frame shows in the third one.
    stage.runSeconds(2.0f);
    std::set<engine::SpriteFrame*> shown;
    // Each pass advances one frame of 1/60 s, so 60 passes cover a whole cycle of ten frames at
    // 0.1 s each, wherever in the cycle the sampling starts.
    for (int i = 0; i < 60; ++i) {
        stage.runSeconds(1.0f / 60.0f);
        shown.insert(picture->getSpriteFrame());
    }
    EXPECT_EQ(picture->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(shown.size(), 10u);
}

}  // namespace
