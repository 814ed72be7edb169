#pragma once

#include <cstdint>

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
    // How the frame places the sprite (and shadow) from the body after the
    // world step (GameArea2D::step).
    enum class Placement : std::uint8_t {
        None,         // the scene shows the object its own way
        Flat,         // the sprite at the body's position; its turn is the scene's
        FlatTurning,  // the sprite at the body's position, turned as the body is
        Isometric,    // the isometric view: the sprite over the body's ground
                      // point, lifted by its height; the shadow on that point
    };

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
    b2EdgeShape edgeShape;
    // What shows the object; the scene adds it to its game node. Held, so it
    // stays readable while off the scene graph (a ball a player carries).
    engine::RefPtr<engine::Node> sprite;
    // The ground shadow under the body, held like the sprite.
    engine::RefPtr<engine::Node> shadow;
    // Screen points added to the sprite's y on top of the projected body position.
    float screenYOffset = 0.0f;
    Placement placement = Placement::FlatTurning;
    bool bodyDestroyed = false;

    // Makes the object's body in `world` from bodyDef, of `type` at `position`
    // (metres), with one circle of `radius` metres made of `material`; the
    // rest of fixtureDef (its filter) stays as the caller set it. Null when
    // the world makes no body (it is stepping); the definitions are set
    // either way.
    b2Body* makeCircleBody(PhysicsWorld& world, b2BodyType type, b2Vec2 position, float radius,
                           const Material& material);
    // The same with one box `halfWidth` by `halfHeight` metres about the position.
    b2Body* makeBoxBody(PhysicsWorld& world, b2BodyType type, b2Vec2 position, float halfWidth, float halfHeight,
                        const Material& material);
    // The same with one two-sided edge from `from` to `to` (metres from the position).
    b2Body* makeEdgeBody(PhysicsWorld& world, b2BodyType type, b2Vec2 position, b2Vec2 from, b2Vec2 to,
                         const Material& material);
    // Puts the sprite (and shadow) where `placement` shows the body; nothing
    // without a body or a sprite.
    void placeFromBody();

    // Called by PhysicsWorld as it creates and destroys the body.
    void attachBody(b2Body* createdBody);
    void detachBody();

private:
    // The body of one fixture of `shape`, one of the object's own shapes.
    b2Body* makeBody(PhysicsWorld& world, b2BodyType type, b2Vec2 position, const b2Shape& shape,
                     const Material& material);
};

// A game object drawn in the isometric view.
class GameIsoObject : public GameObject {
public:
    static GameIsoObject* create();
    GameIsoObject();
    // Natural width of the sprite's picture, and the width it is shown at:
    // the sprite's scale is displaySize / textureSize. Set by the scene.
    float textureSize = 0.0f;
    float displaySize = 0.0f;
    // Added to the drawing depth.
    float zOrderOffset = 0.0f;
};
