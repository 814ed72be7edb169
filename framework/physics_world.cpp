/*
 * Wraps a Box2D world so that a body made through it carries a heap record with its height data
 * and owner. CreateBody swaps the owner pointer in the definition for the record, and the free
 * functions find the record again through the body's user data. When a body goes, its owner is
 * told first, then the record is freed.
 */
#include "framework/physics_world.h"

#include "framework/game_object.h"

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0.0f, 0.0f)) {
    world_.SetAllowSleeping(true);
    world_.SetContinuousPhysics(true);
}

// world_ is destroyed only after this body has run, so the list can still be walked; the b2Body
// objects are then freed with the world.
PhysicsWorld::~PhysicsWorld() {
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
        BodyRecord* record = bodyRecordOf(body);
        if (record && record->gameObject) record->gameObject->detachBody();
        delete record;
        body->GetUserData().pointer = 0;
    }
}

b2Body* PhysicsWorld::CreateBody(const b2BodyDef* definition) {
    auto* owner = reinterpret_cast<GameObject*>(definition->userData.pointer);
    // Working on a copy leaves the caller's definition with its owner pointer, ready for another
    // use.
    b2BodyDef withRecord = *definition;
    auto* record = new BodyRecord;
    record->gameObject = owner;
    withRecord.userData.pointer = reinterpret_cast<uintptr_t>(record);
    b2Body* body = world_.CreateBody(&withRecord);
    if (!body) {
        // Box2D refuses while it is stepping.
        delete record;
        return nullptr;
    }
    if (owner) owner->attachBody(body);
    return body;
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    // Box2D is locked while it steps, so a call from a contact callback changes nothing: body,
    // record and owner link all stay.
    if (!body || world_.IsLocked()) return;
    BodyRecord* record = bodyRecordOf(body);
    if (record && record->gameObject) record->gameObject->detachBody();
    delete record;
    // Destroying a body ends its touching contacts, which can call the listener's EndContact; with
    // the pointer cleared, lookups there give null instead of a freed record.
    body->GetUserData().pointer = 0;
    world_.DestroyBody(body);
}

void PhysicsWorld::Step(float timeStep, int velocityIterations, int positionIterations) {
    world_.Step(timeStep, velocityIterations, positionIterations);
}

void PhysicsWorld::SetContactListener(b2ContactListener* listener) {
    world_.SetContactListener(listener);
}

b2Body* PhysicsWorld::GetBodyList() {
    return world_.GetBodyList();
}

int PhysicsWorld::GetBodyCount() const {
    return world_.GetBodyCount();
}

const b2Profile& PhysicsWorld::GetProfile() const {
    return world_.GetProfile();
}

BodyRecord* bodyRecordOf(const b2Body* body) {
    if (!body) return nullptr;
    return reinterpret_cast<BodyRecord*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

GameObject* gameObjectOf(const b2Body* body) {
    const BodyRecord* record = bodyRecordOf(body);
    return record ? record->gameObject : nullptr;
}

namespace {
// Also serves a body whose user data is 0: it reads as zero heights with handleZMiss true.
const BodyRecord defaults;
const BodyRecord& readRecord(const b2Body* body) {
    const BodyRecord* record = bodyRecordOf(body);
    return record ? *record : defaults;
}
}  // namespace

float GetZPosition(const b2Body* body) { return readRecord(body).zPosition; }
float GetZSize(const b2Body* body) { return readRecord(body).zSize; }
float GetZVelocity(const b2Body* body) { return readRecord(body).zVelocity; }
bool GetHandleZMiss(const b2Body* body) { return readRecord(body).handleZMiss; }

void SetZPosition(b2Body* body, float zPosition) {
    if (BodyRecord* record = bodyRecordOf(body)) record->zPosition = zPosition;
}
void SetZSize(b2Body* body, float zSize) {
    if (BodyRecord* record = bodyRecordOf(body)) record->zSize = zSize;
}
void SetZVelocity(b2Body* body, float zVelocity) {
    if (BodyRecord* record = bodyRecordOf(body)) record->zVelocity = zVelocity;
}
void SetHandleZMiss(b2Body* body, bool handleZMiss) {
    if (BodyRecord* record = bodyRecordOf(body)) record->handleZMiss = handleZMiss;
}
