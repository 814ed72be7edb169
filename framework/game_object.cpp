/*
 * Ties a node to one physics body and shows that body through a sprite. The make functions fill in
 * the object's own shape and definitions, then ask a world for the body. The world reports back
 * through `attachBody` and `detachBody`, which keep `body` current, and `placeFromBody` reads it
 * to position the sprite and shadow.
 */
#include "framework/game_object.h"

#include "framework/game_area_2d.h"
#include "framework/geometry_helpers.h"
#include "framework/isometric_view.h"
#include "framework/physics_world.h"

GameObject* GameObject::create() {
    return engine::create<GameObject>();
}

GameObject::GameObject() {
    // The world finds the object through this pointer when it makes a body from the definition.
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
    circleShape.m_radius = radius;
    return makeBody(world, type, position, circleShape, material);
}

b2Body* GameObject::makeBoxBody(PhysicsWorld& world, b2BodyType type, b2Vec2 position, float halfWidth,
                                float halfHeight, const Material& material) {
    // SetAsBox takes half sizes: 0.5 and 1 make a box 1 metre wide and 2 high.
    polygonShape.SetAsBox(halfWidth, halfHeight);
    return makeBody(world, type, position, polygonShape, material);
}

b2Body* GameObject::makeEdgeBody(PhysicsWorld& world, b2BodyType type, b2Vec2 position, b2Vec2 from, b2Vec2 to,
                                 const Material& material) {
    edgeShape.SetTwoSided(from, to);
    return makeBody(world, type, position, edgeShape, material);
}

b2Body* GameObject::makeBody(PhysicsWorld& world, b2BodyType type, b2Vec2 position, const b2Shape& shape,
                             const Material& material) {
    bodyDef.type = type;
    bodyDef.position = position;
    // Only the address is stored, so the shape has to be a member: a local one would be gone by
    // the time a deferred creation reads it.
    fixtureDef.shape = &shape;
    fixtureDef.density = material.density;
    fixtureDef.friction = material.friction;
    fixtureDef.restitution = material.restitution;
    // Both definitions stay complete either way: a body the world could not
    // make now can be made from them after its step.
    b2Body* created = world.CreateBody(&bodyDef);
    if (created) created->CreateFixture(&fixtureDef);
    return created;
}

void GameObject::placeFromBody() {
    if (!body || !sprite) return;
    const b2Vec2 position = body->GetPosition();
    switch (placement) {
        case Placement::None:
            return;
        case Placement::Flat:
        case Placement::FlatTurning:
            // A body at (5, 7.5) metres puts the sprite at (160, 240) points.
            sprite->setPosition(position.x * GameArea2D::PointsPerMetre, position.y * GameArea2D::PointsPerMetre);
            // The sign flips because Box2D's angles grow counter-clockwise while the sprite's
            // rotation grows clockwise.
            if (placement == Placement::FlatTurning) sprite->setRotation(-(body->GetAngle() * DegreesPerRadian));
            return;
        case Placement::Isometric:
            sprite->setPosition(isometric::spritePoint(position, GetZPosition(body), screenYOffset));
            // The shadow takes neither the height nor `screenYOffset`, so it stays on the ground
            // while the sprite rises.
            if (shadow) shadow->setPosition(isometric::groundPoint(position));
            return;
    }
}

void GameObject::attachBody(b2Body* createdBody) {
    body = createdBody;
    // Cleared so that an object whose earlier body was destroyed can have its new one destroyed
    // too; `destroyBodies` skips objects with the flag set.
    bodyDestroyed = false;
}

void GameObject::detachBody() {
    body = nullptr;
    // The flag tells an object that lost its body from one that never had any, since `body` is
    // null for both.
    bodyDestroyed = true;
}

GameIsoObject* GameIsoObject::create() {
    return engine::create<GameIsoObject>();
}

GameIsoObject::GameIsoObject() {
    // Runs after the base constructor, replacing its default of FlatTurning.
    placement = Placement::Isometric;
}
