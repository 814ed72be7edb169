/*
 * Ties a node to its physics body: the constructor puts the object's address in its body
 * definition, and PhysicsWorld uses it to report creation and destruction through attachBody and
 * detachBody.
 */
#include "framework/game_object.h"

#include "framework/physics_world.h"

GameObject* GameObject::create() {
    return engine::create<GameObject>();
}

GameObject::GameObject() {
    bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtureDef.density = 1.0f;
    fixtureDef.friction = 0.5f;
    fixtureDef.restitution = 0.3f;
}

GameObject::~GameObject() {
    // The body may outlive its object: it must not point back at it.
    if (BodyRecord* record = bodyRecordOf(body)) record->gameObject = nullptr;
}

void GameObject::attachBody(b2Body* createdBody) {
    body = createdBody;
    bodyDestroyed = false;
}

void GameObject::detachBody() {
    body = nullptr;
    // Tells a destroyed body from one not yet created, since the pointer is null in both cases.
    bodyDestroyed = true;
}

GameIsoObject* GameIsoObject::create() {
    return engine::create<GameIsoObject>();
}
