#pragma once

#include <string>

#include "actors/actor_codes.h"
#include "engine/animation.h"
#include "engine/geometry.h"
#include "engine/sprite.h"
#include "framework/game_object.h"

// What a scene offers a snap kick: the sideways curve it applies during the
// ball's flight.
class SnapVectorReceiver {
public:
    virtual ~SnapVectorReceiver() = default;
    virtual void setSnapVector(engine::Vec2 snapVector) = 0;
};

// The football: turns a swipe on the ball into a kick in one of three
// styles, lobs itself to a point, and spins while it flies.
class FootyBall : public GameIsoObject {
public:
    // kickType: any other value kicks a drop punt; the scenes set DropPunt.
    static constexpr int DropPunt = 1;
    static constexpr int SnapKick = 2;
    static constexpr int Torpedo = 3;

    static FootyBall* create();
    bool init() override;

    // Whether `touch` (a screen point) hits the sweet spot of the ball picture.
    bool isTouchPositionInSweetSpot(engine::Vec2 touch, GameIsoObject* ballObject) const;
    // Kicks in the style of kickType, then spins. A swipe of zero length
    // kicks nothing. The last argument is not used.
    void move(engine::Vec2 swipe, float force, engine::Vec2 touch, GameIsoObject* ballObject, float unused = 0.0f);
    void droppunt(engine::Vec2 swipe, float force, engine::Vec2 touch, GameIsoObject* ballObject);
    void snapkick(engine::Vec2 swipe, float force, engine::Vec2 touch, GameIsoObject* ballObject);
    void torpedo(engine::Vec2 swipe, float force, engine::Vec2 touch, GameIsoObject* ballObject);
    // Lobs towards a screen point with a random loft, then spins. A lob to
    // the ball's own point does nothing. The second argument is not used.
    void moveTo(engine::Vec2 target, float unused = 0.0f);
    // Launches both bodies: impulse along `direction` (the world's y is
    // stretched by 2), and the height velocity. On a window squarer than 2:3
    // or taller than 640 x 1136 the ball carries, in design points, as on
    // the nearer of the two.
    void linearMove(engine::Vec2 direction, float speed, float zVelocity);

    // Loops the spin on the sprite, re-reading spinSpeed and kickType each cycle.
    void animate();
    engine::Animation* getBallAnimation();
    // "droppunt", "snapkick" or "torpedo" for kickType.
    std::string kickStyleName() const;

    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float scale = 1.0f;
    float forceModifier = 0.16f;
    int kickType = 0;
    engine::Sprite* touchArea = nullptr;
    b2Body* flightBody = nullptr;
    float travelSpeed = 0.0f;
    // One of BallFlight.
    int flightState = BallFlight::New;
    float spinSpeed = 1.0f;
    bool caught = false;

private:
    static constexpr int SpinActionTag = 0x5b1;

    float powerRatio(float force) const;
    // Accuracy g of a touch offsetY above the centre: falls with the offset
    // below 5 × scaleY, fixed at highTouchAccuracy from there up.
    float accuracyFor(float offsetY, float height, float highTouchAccuracy) const;
    // A touch more than 5 × scaleY above the centre lowers the kick.
    float heightVelocity(float zVelocity, float offsetY, float height) const;
    // Offset of the touch over half the picture height; 0 for a picture
    // with no height, so no kick divides by zero.
    static float offsetOverHalfHeight(float offsetY, float pictureHeight);
    static engine::Vec2 pictureCentre(const GameIsoObject* ballObject);
    static float pictureHeight(const GameIsoObject* ballObject);
    engine::Vec2 sweetSpotCentre(const GameIsoObject* ballObject) const;
};
