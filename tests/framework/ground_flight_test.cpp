#include "framework/ground_flight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "framework/physics_world.h"

namespace {

// A ball as the match launches one: a circle of density 1, given a speed, a
// height and a height speed.
struct Launch {
    b2Vec2 position;
    b2Vec2 velocity;
    float angularVelocity = 0.0f;
    float height = 0.0f;
    float heightSpeed = 0.0f;
    float linearDamping = 0.0f;
};

b2Body* launchBall(PhysicsWorld& world, const Launch& launch) {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = launch.position;
    definition.linearDamping = launch.linearDamping;
    b2Body* body = world.CreateBody(&definition);
    b2CircleShape circle;
    circle.m_radius = 0.25f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    body->CreateFixture(&fixture);
    body->SetLinearVelocity(launch.velocity);
    body->SetAngularVelocity(launch.angularVelocity);
    SetZPosition(body, launch.height);
    SetZVelocity(body, launch.heightSpeed);
    return body;
}

// A post far off the flight, which it never touches but which makes the
// world step: the flight as Box2D moves it.
void addFarPost(PhysicsWorld& world) {
    b2BodyDef definition;
    definition.position.Set(5000.0f, 5000.0f);
    b2Body* post = world.CreateBody(&definition);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    post->CreateFixture(&circle, 0.0f);
}

struct Flown {
    b2Vec2 landing, position, velocity;
    float height, heightSpeed;
};

Flown fly(const Launch& launch, const GroundFlight& flight, bool withFarPost, bool* stepped = nullptr) {
    PhysicsWorld world;
    if (withFarPost) addFarPost(world);
    b2Body* body = launchBall(world, launch);
    const b2Vec2 landing = flyToGround(world, *body, flight);
    // A world that moved its bodies has solved at least once.
    if (stepped) *stepped = world.GetProfile().solve > 0.0f;
    return {landing, body->GetPosition(), body->GetLinearVelocity(), GetZPosition(body), GetZVelocity(body)};
}

// The same floats, bit for bit (a height that is not a number matches one that is not either).
void expectSame(float alone, float stepped, const std::string& what) {
    EXPECT_TRUE(alone == stepped || (std::isnan(alone) && std::isnan(stepped)))
        << what << ": " << alone << " alone, " << stepped << " stepped";
}

void expectSameFlight(const Flown& alone, const Flown& stepped, const std::string& what) {
    expectSame(alone.landing.x, stepped.landing.x, what + ", landing x");
    expectSame(alone.landing.y, stepped.landing.y, what + ", landing y");
    expectSame(alone.position.x, stepped.position.x, what + ", position x");
    expectSame(alone.position.y, stepped.position.y, what + ", position y");
    expectSame(alone.velocity.x, stepped.velocity.x, what + ", speed x");
    expectSame(alone.velocity.y, stepped.velocity.y, what + ", speed y");
    expectSame(alone.height, stepped.height, what + ", height");
    expectSame(alone.heightSpeed, stepped.heightSpeed, what + ", height speed");
}

TEST(GroundFlight, ABallAloneLandsWhereTheSteppedWorldPutsIt) {
    std::mt19937 random(2027);
    std::uniform_real_distribution<float> place(0.0f, 20.0f);
    std::uniform_real_distribution<float> speed(8.0f, 40.0f);
    std::uniform_real_distribution<float> heading(-b2_pi, b2_pi);
    std::uniform_real_distribution<float> turn(-20.0f, 20.0f);
    std::uniform_real_distribution<float> height(0.0f, 5.0f);
    std::uniform_real_distribution<float> rise(0.5f, 12.0f);
    std::uniform_real_distribution<float> gravity(0.1f, 0.6f);
    // A wind too light to stop the ball in its flight.
    std::uniform_real_distribution<float> push(-0.3f, 0.3f);
    for (int i = 0; i < 400; ++i) {
        Launch launch;
        launch.position.Set(place(random), place(random));
        const float angle = heading(random);
        launch.velocity = speed(random) * b2Vec2(std::cos(angle), std::sin(angle));
        launch.angularVelocity = turn(random);
        launch.height = height(random);
        launch.heightSpeed = rise(random);
        GroundFlight flight;
        flight.gravity = gravity(random);
        // Half the flights in still air, as the aim predicts them; half pushed by a wind.
        if (i % 2) flight.force.Set(push(random), push(random));
        bool stepped = true;
        const Flown alone = fly(launch, flight, false, &stepped);
        EXPECT_FALSE(stepped) << "flight " << i << " was not worked out without the world";
        expectSameFlight(alone, fly(launch, flight, true), "flight " + std::to_string(i));
    }
}

TEST(GroundFlight, FlightsOutsideTheFreeSpeedsStepTheWorld) {
    struct Case {
        const char* what;
        Launch launch;
        b2Vec2 force;
    };
    const Case cases[] = {
        {"slow enough to fall asleep on its way down", {{1, 1}, {0.001f, 0}, 0, 200, 0}, {0, 0}},
        {"fast enough to be capped", {{1, 1}, {200, 0}, 0, 0, 2}, {0, 0}},
        {"damped", {{1, 1}, {10, 5}, 0, 0, 2, 0.5f}, {0, 0}},
    };
    for (const Case& c : cases) {
        GroundFlight flight;
        flight.gravity = 0.13f;
        flight.force = c.force;
        expectSameFlight(fly(c.launch, flight, false), fly(c.launch, flight, true), c.what);
    }
}

TEST(GroundFlight, ABrokenHeightEndsTheFlightAtOnce) {
    Launch launch{{1, 1}, {10, 0}, 0, std::nanf(""), 1};
    GroundFlight flight;
    flight.gravity = 0.13f;
    const Flown alone = fly(launch, flight, false);
    expectSameFlight(alone, fly(launch, flight, true), "a height that is not a number");
    EXPECT_FLOAT_EQ(alone.landing.x, 1.0f + 10.0f / 60.0f);
}

}  // namespace
