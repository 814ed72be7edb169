#include "framework/game_object.h"

#include "framework/physics_world.h"

GameObject* GameObject::create() {
    return engine::create<GameObject>();
}

GameObject::GameObject() {
    bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(this);
    const Material material;
    fixtureDef.density = material.density;
    fixtureDef.friction = material.friction;
    fixtureDef.restitution = material.restitution;
}

GameObject::~GameObject() {
    // The body may outlive its object: it must not point back at it.
    if (BodyRecord* record = bodyRecordOf(body)) record->gameObject = nullptr;
}

b2Body* GameObject::makeCircleBody(PhysicsWorld& world, b2BodyType type, b2Vec2 position, float radius,
                                   const Material& material) {
    bodyDef.type = type;
    bodyDef.position = position;
    circleShape.m_radius = radius;
    fixtureDef.shape = &circleShape;
    fixtureDef.density = material.density;
    fixtureDef.friction = material.friction;
    fixtureDef.restitution = material.restitution;
    // Both definitions stay complete either way: a body the world could not
    // make now can be made from them after its step.
    b2Body* created = world.CreateBody(&bodyDef);
    if (created) created->CreateFixture(&fixtureDef);
    return created;
}

void GameObject::attachBody(b2Body* createdBody) {
    body = createdBody;
    bodyDestroyed = false;
}

void GameObject::detachBody() {
    body = nullptr;
    bodyDestroyed = true;
}

GameIsoObject* GameIsoObject::create() {
    return engine::create<GameIsoObject>();
}
