#include "framework/ground_flight.h"

#include <optional>

#include "framework/physics_world.h"

namespace {

// Where a flight leaves its body.
struct FlightEnd {
    b2Vec2 position;
    float angle = 0.0f;
    b2Vec2 velocity;
    float height = 0.0f;
    float heightSpeed = 0.0f;
};

// One sub-step of the height: its speed loses the gravity, the height gains the speed.
void fall(float& height, float& heightSpeed, float gravity) {
    heightSpeed -= gravity;
    height += heightSpeed;
}

// A body Box2D moves on its own, in a straight line: nothing else in the
// world to touch, no joint, no damping, its centre at its origin.
bool movesAlone(const PhysicsWorld& world, const b2Body& body) {
    const b2Vec2 centre = body.GetLocalCenter();
    return world.GetBodyCount() == 1 && body.GetType() == b2_dynamicBody && body.IsAwake() && body.IsEnabled() &&
           !body.GetJointList() && body.GetLinearDamping() == 0.0f && body.GetAngularDamping() == 0.0f &&
           centre.x == 0.0f && centre.y == 0.0f;
}

// Well clear of the speeds at which Box2D puts a body to sleep or caps its
// travel in one step.
bool withinFreeSpeeds(b2Vec2 velocity, float angularVelocity, float timeStep) {
    const float slowest = 2.0f * b2_linearSleepTolerance;
    const float fastest = 0.5f * b2_maxTranslation / timeStep;
    const float fastestTurn = 0.5f * b2_maxRotation / timeStep;
    const float speedSquared = b2Dot(velocity, velocity);
    return speedSquared > slowest * slowest && speedSquared < fastest * fastest &&
           angularVelocity * angularVelocity < fastestTurn * fastestTurn;
}

// The flight of a body moving alone, sub-step by sub-step as the world
// would step it; nothing when it leaves the free speeds on the way.
std::optional<FlightEnd> flyAlone(const b2Body& body, const GroundFlight& flight) {
    const float h = flight.timeStep;
    const float angularVelocity = body.GetAngularVelocity();
    FlightEnd end{body.GetPosition(), body.GetAngle(), body.GetLinearVelocity(), GetZPosition(&body),
                  GetZVelocity(&body)};
    const float inverseMass = 1.0f / body.GetMass();
    for (int i = 0; i < flight.longestFlight; ++i) {
        // No force on the body before its first sub-step; the flight's from then on.
        if (i > 0) end.velocity += h * inverseMass * flight.force;
        if (!withinFreeSpeeds(end.velocity, angularVelocity, h)) return std::nullopt;
        end.position += h * end.velocity;
        end.angle += h * angularVelocity;
        fall(end.height, end.heightSpeed, flight.gravity);
        if (!(end.height >= 0.0f)) break;
    }
    return end;
}

}  // namespace

b2Vec2 flyToGround(PhysicsWorld& world, b2Body& body, const GroundFlight& flight) {
    if (const std::optional<FlightEnd> end = movesAlone(world, body) ? flyAlone(body, flight) : std::nullopt) {
        body.SetTransform(end->position, end->angle);
        body.SetLinearVelocity(end->velocity);
        SetZPosition(&body, end->height);
        SetZVelocity(&body, end->heightSpeed);
        // Box2D keeps a list of the proxies that moved (a new body's among
        // them) until a step looks for contacts; a step of no time does
        // that and moves nothing, so predictions made one after another
        // without a real step do not pile the list up.
        world.Step(0.0f, flight.velocityIterations, flight.positionIterations);
        body.ApplyForce(flight.force, body.GetPosition(), true);
        return body.GetPosition();
    }
    // A broken height (not a number) ends the flight at once; the sub-step
    // cap ends one that would never come down.
    for (int i = 0; i < flight.longestFlight; ++i) {
        world.Step(flight.timeStep, flight.velocityIterations, flight.positionIterations);
        float height = GetZPosition(&body);
        float heightSpeed = GetZVelocity(&body);
        fall(height, heightSpeed, flight.gravity);
        SetZPosition(&body, height);
        SetZVelocity(&body, heightSpeed);
        body.ApplyForce(flight.force, body.GetPosition(), true);
        if (!(height >= 0.0f)) break;
    }
    return body.GetPosition();
}
