#pragma once

#include <box2d/box2d.h>

class PhysicsWorld;

// How a ball's flight down to the ground is followed: sub-step after
// sub-step the world steps by `timeStep`, the body's height speed loses
// `gravity` and its height gains that speed, and `force` is applied for the
// next sub-step. The flight ends at the first sub-step whose height is below
// the ground (or not a number), or after `longestFlight` sub-steps (a
// flight never lasts that long: one that would is broken input).
struct GroundFlight {
    float timeStep = 1.0f / 60.0f;
    int velocityIterations = 8;
    int positionIterations = 3;
    float gravity = 0.0f;
    b2Vec2 force = b2Vec2(0.0f, 0.0f);
    int longestFlight = 60 * 60;
};

// Flies `body` (one of the world's, with its height record and no force on it
// yet) to the ground as `flight` says and returns where it comes down; the
// body is left there with its height, speed and the force of its last
// sub-step, as stepping the world would leave it. A body alone in its world,
// awake, undamped and neither too slow to fall asleep nor fast enough to
// reach Box2D's cap on a step's travel, moves in a straight line at a speed
// that each sub-step's force changes by the same amount: that flight is
// worked out without stepping the world, sub-step by sub-step in the same
// float arithmetic, to the same point. Any other flight steps the world.
b2Vec2 flyToGround(PhysicsWorld& world, b2Body& body, const GroundFlight& flight);
