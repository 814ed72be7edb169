#pragma once

#include <box2d/box2d.h>

#include "engine/node.h"
#include "engine/ref.h"

class GameArea2D;
class PhysicsWorld;

// What a body's fixture is made of; the defaults are every object's own.
struct Material {
    float density = 1.0f;
    float friction = 0.5f;
    float restitution = 0.3f;
};

// A node tied to one physics body and the sprite that shows it.
class GameObject : public engine::Node {
public:
    // Autoreleased; objects made with plain construction belong to their maker.
    static GameObject* create();
    GameObject();
    ~GameObject() override;

    // The scene that owns the object; contact outcomes go to it. Not owned.
    GameArea2D* gameArea = nullptr;
    // Owned by its world; null until created and again once destroyed.
    b2Body* body = nullptr;
    // Box2D's defaults, user data = this object.
    b2BodyDef bodyDef;
    // Made of the default Material; the scene sets its shape.
    b2FixtureDef fixtureDef;
    b2PolygonShape polygonShape;
    b2CircleShape circleShape;
    // What shows the object; the scene adds it to its game node. Held, so it
    // stays readable while off the scene graph (a ball a player carries).
    engine::RefPtr<engine::Node> sprite;
    bool bodyDestroyed = false;

    // Makes the object's body in `world` from bodyDef, of `type` at `position`
    // (metres), with one circle of `radius` metres made of `material`; the
    // rest of fixtureDef (its filter) stays as the caller set it. Null when
    // the world makes no body (it is stepping); the definitions are set
    // either way.
    b2Body* makeCircleBody(PhysicsWorld& world, b2BodyType type, b2Vec2 position, float radius,
                           const Material& material);

    // Called by PhysicsWorld as it creates and destroys the body.
    void attachBody(b2Body* createdBody);
    void detachBody();
};

// A game object drawn in the isometric view.
class GameIsoObject : public GameObject {
public:
    static GameIsoObject* create();

    // Screen points added to the sprite's y on top of the projected body position.
    float screenYOffset = 0.0f;
    // Natural width of the sprite's picture, and the width it is shown at:
    // the sprite's scale is displaySize / textureSize. Set by the scene.
    float textureSize = 0.0f;
    float displaySize = 0.0f;
    // Added to the drawing depth.
    float zOrderOffset = 0.0f;
    // The ground shadow under the body; placed by the scene. Held like the sprite.
    engine::RefPtr<engine::Node> shadow;
};
