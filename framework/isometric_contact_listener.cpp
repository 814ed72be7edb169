/*
 * Filters Box2D contacts by height. The callbacks compare the two bodies' height ranges: a contact
 * without overlap is disabled and may be reported as a miss, while an overlapping one is reported
 * as a collision when it begins. BeginContact and PreSolve run while the world is locked, so
 * handlers reached from them must defer creating or destroying bodies.
 */
#include "framework/isometric_contact_listener.h"

#include <cmath>

#include "framework/game_area_2d.h"
#include "framework/game_object.h"
#include "framework/physics_world.h"

namespace {

b2Body* bodyA(b2Contact* contact) { return contact->GetFixtureA()->GetBody(); }
b2Body* bodyB(b2Contact* contact) { return contact->GetFixtureB()->GetBody(); }

// Bodies without a game object (bare walls) or objects whose scene was never
// set still follow the Z rule; there is just no one to tell.
GameArea2D* areaOf(GameObject* object) {
    return object ? object->gameArea : nullptr;
}

}  // namespace

bool IsometricContactListener::heightsOverlap(const b2Body* a, const b2Body* b) {
    const float zA = GetZPosition(a);
    const float zB = GetZPosition(b);
    const b2Body* lower = zA < zB ? a : b;
    // With the lower body at 0 and size 2, another at 1.5 overlaps and one at 2.5 does not;
    // exactly 2 still counts.
    return std::fabs(zA - zB) <= GetZSize(lower);
}

void IsometricContactListener::missContact(b2Contact* contact) {
    contact->SetEnabled(false);
    b2Body* a = bodyA(contact);
    b2Body* b = bodyB(contact);
    if (!GetHandleZMiss(a) && !GetHandleZMiss(b)) return;
    GameObject* objectA = gameObjectOf(a);
    // The second object is null when the other body is a bare one.
    if (GameArea2D* area = areaOf(objectA)) area->handleZMissWithGameObject(objectA, gameObjectOf(b));
    // Cleared after the handler returns, so a handler that sets these flags again for the same two
    // bodies has no effect.
    SetHandleZMiss(a, false);
    SetHandleZMiss(b, false);
}

void IsometricContactListener::BeginContact(b2Contact* contact) {
    b2Body* a = bodyA(contact);
    b2Body* b = bodyB(contact);
    if (!heightsOverlap(a, b)) {
        missContact(contact);
        return;
    }
    GameObject* objectA = gameObjectOf(a);
    if (GameArea2D* area = areaOf(objectA)) area->handleCollisionGameObject(objectA, gameObjectOf(b));
}

void IsometricContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
    // Box2D enables a contact again each time it updates it, so it has to be disabled in every
    // step, not just when it begins.
    if (!heightsOverlap(bodyA(contact), bodyB(contact))) missContact(contact);
}

void IsometricContactListener::EndContact(b2Contact* contact) {
    if (!heightsOverlap(bodyA(contact), bodyB(contact))) missContact(contact);
}
