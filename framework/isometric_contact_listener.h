#pragma once

#include <box2d/box2d.h>

// Lets two bodies touch only while their height ranges overlap. Every other
// contact is disabled for the step and reported once as a Z miss (until the
// bodies' handleZMiss flags are set again). Outcomes go to the game area of
// the first fixture's game object.
class IsometricContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {}

    // Only the lower body's size counts; B is the lower one on a tie.
    static bool heightsOverlap(const b2Body* a, const b2Body* b);

private:
    static void missContact(b2Contact* contact);
};
