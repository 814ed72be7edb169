/*
 * Turns a swipe, or a target point for a lob, into an impulse along the ground and a height
 * velocity. move picks a kick style, which weighs where the touch lies on the ball's picture and
 * hands direction, speed and height velocity to linearMove. That launches body and flightBody
 * alike and sets spinSpeed, so animate has to come after it. init must run before a kick, since
 * the touch distances and the power scale depend on the window factors it stores.
 */
#include "actors/footy_ball.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/log.h"
#include "framework/frame_cycle.h"
#include "framework/game_area_2d.h"
#include "framework/geometry_helpers.h"
#include "framework/isometric_view.h"
#include "framework/physics_world.h"

namespace {

// The swipe's direction; empty for a swipe of zero length, which kicks nothing.
std::optional<engine::Vec2> unitOf(engine::Vec2 swipe) {
    const float length = std::sqrt(swipe.x * swipe.x + swipe.y * swipe.y);
    // Written as a negated test so that a NaN length is refused too; the second half refuses an
    // infinite one.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        engine::log("kick ignored: the swipe has no direction");
        return std::nullopt;
    }
    return engine::Vec2(swipe.x / length, swipe.y / length);
}

bool isFinite(engine::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The levels are laid out for windows from 640 x 960 to 640 x 1136 (height
// over width 1.5 to 1.775). Measured in design points, a kick or a lob
// carries in proportion to that shape (its ground speed grows with scaleY
// over scaleX, its time aloft does not change), while the level's points
// stretch with the window. On a squarer or a taller window the ground speed
// is scaled to carry as on the nearer of the two: a pass comes down where
// the level meant, and a drag of the same length kicks as far.
float carryForShape(engine::Size window) {
    constexpr float Squarest = 960.0f / 640.0f;
    constexpr float Tallest = 1136.0f / 640.0f;
    if (!(window.width > 0.0f)) return 1.0f;
    const float shape = window.height / window.width;
    // A 768 x 1024 window has shape 1.333, below the range, so the result is 1.5 / 1.333 = 1.125
    // and kicks go faster. A shape of 2 gives 1.775 / 2 = 0.8875. Inside the range the result is
    // 1.
    return std::clamp(shape, Squarest, Tallest) / shape;
}

}  // namespace

FootyBall* FootyBall::create() {
    return engine::create<FootyBall>();
}

bool FootyBall::init() {
    if (!GameIsoObject::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    scaleX = window.width / GameArea2D::DesignWidth;
    scaleY = window.height / GameArea2D::DesignHeight;
    scale = scaleY;
    // powerRatio multiplies this by scaleX and scaleY again, so its full-power force grows with
    // scaleX times the square of scaleY.
    forceModifier = 0.16f * scale;
    engine::logDebug("SWidth %f SHeight %f SScale %f", window.width, window.height, scale);
    engine::logDebug("ballforcemodifier %f", forceModifier);
    return true;
}

// Reads the sprite unchecked, like the other picture helpers: callers test ballObject and its
// sprite first.
engine::Vec2 FootyBall::pictureCentre(const GameIsoObject* ballObject) {
    const engine::Rect box = ballObject->sprite->getBoundingBox();
    return engine::Vec2(box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f);
}

float FootyBall::pictureHeight(const GameIsoObject* ballObject) {
    return ballObject->sprite->getBoundingBox().size.height;
}

float FootyBall::offsetOverHalfHeight(float offsetY, float height) {
    return height > 0.0f ? offsetY / (height / 2.0f) : 0.0f;
}

float FootyBall::accuracyFor(float offsetY, float height, float highTouchAccuracy) const {
    // Below this threshold both signs of offset cost the same: on a picture 100 high, a touch 25
    // under the centre is 0.5 of the half height and gives 1 - 0.5 * 0.6 = 0.7.
    if (offsetY >= 5.0f * scaleY) return highTouchAccuracy;
    return static_cast<float>(1.0 - std::fabs(static_cast<double>(offsetOverHalfHeight(offsetY, height))) * 0.6);
}

float FootyBall::heightVelocity(float zVelocity, float offsetY, float height) const {
    // With the same 100 high picture, a touch 25 above the centre keeps 0.7 of the height
    // velocity, and one on the top edge keeps 0.4.
    if (offsetY > 5.0f * scaleY) return zVelocity * (1.0f - offsetOverHalfHeight(offsetY, height) * 0.6f);
    return zVelocity;
}

float FootyBall::powerRatio(float force) const {
    // With both scales at 1 the divisor is 0.16 * 20 = 3.2, so a force of 3.2 is ratio 1 and one
    // of 1.6 is 0.5.
    return force / (forceModifier * 20.0f * scaleX * scaleY);
}

engine::Vec2 FootyBall::sweetSpotCentre(const GameIsoObject* ballObject) const {
    const float angle = degreesToRadians(-ballObject->sprite->getRotation());
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    // About 12.04 * scaleX: the spot lies off the picture's centre along the ball's own axis and
    // turns with the sprite.
    const float reach = std::sqrt((12.0f * scaleX) * (12.0f * scaleX) + (1.0f * scaleX) * (1.0f * scaleX));
    const engine::Vec2 centre = pictureCentre(ballObject);
    return engine::Vec2(centre.x + reach * c, centre.y + reach * s);
}

bool FootyBall::isTouchPositionInSweetSpot(engine::Vec2 touch, GameIsoObject* ballObject) const {
    if (!ballObject || !ballObject->sprite) return false;
    const float angle = degreesToRadians(-ballObject->sprite->getRotation());
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    const engine::Vec2 centre = sweetSpotCentre(ballObject);
    const float dx = touch.x - centre.x;
    const float dy = touch.y - centre.y;
    // Turns the touch into the ball's own axes, then tests it against an ellipse, edge included.
    // Unrotated at scaleX 1, a touch 10 along and 12 across gives 100 / 240.25 + 144 / 576, about
    // 0.67, a hit.
    const float along = dx * c + dy * s;
    const float across = dx * s - dy * c;
    const float alongRadius = 15.5f * scaleX;
    const float acrossRadius = 24.0f * scaleX;
    const double sum = static_cast<double>(along * along / (alongRadius * alongRadius)) +
                       static_cast<double>(across * across / (acrossRadius * acrossRadius));
    return sum <= 1.0;
}

void FootyBall::move(engine::Vec2 swipe, float force, engine::Vec2 touch, GameIsoObject* ballObject, float) {
    // Tested here as well as in each style, so that an ignored swipe does not restart the spin.
    if (!unitOf(swipe)) return;
    if (kickType == SnapKick) {
        snapkick(swipe, force, touch, ballObject);
    } else if (kickType == Torpedo) {
        torpedo(swipe, force, touch, ballObject);
    } else {
        droppunt(swipe, force, touch, ballObject);
    }
    animate();
}

void FootyBall::droppunt(engine::Vec2 swipe, float force, engine::Vec2 touch, GameIsoObject* ballObject) {
    const auto direction = unitOf(swipe);
    if (!direction || !ballObject || !ballObject->sprite) return;
    engine::Vec2 unit = *direction;
    const float ratio = powerRatio(force);
    const float height = pictureHeight(ballObject);

    engine::Vec2 offset = touch - pictureCentre(ballObject);
    // A zero offset means accuracy 1, no sideways pull and the full height velocity.
    if (isTouchPositionInSweetSpot(touch, ballObject)) offset = engine::Vec2();

    const float accuracy = accuracyFor(offset.y, height, 0.85f);
    // A touch right of centre sends the ball left: 10 points at scale 1 take 0.1 off x. The vector
    // is not brought back to length 1, so the pull also changes the speed a little.
    unit.x = unit.x - offset.x * 0.01f / scale;
    const float zVelocity = heightVelocity(ratio * 60.0f * 0.13f * scaleY, offset.y, height);
    engine::logDebug("Velocity: %f", zVelocity);
    // Force counts twice, once through ratio: doubling it makes the ground speed four times as
    // large but only doubles the height velocity.
    travelSpeed = force * ratio * accuracy;
    engine::logDebug("BForce %f Mass %f", travelSpeed, body ? body->GetMass() : 0.0f);
    linearMove(unit, travelSpeed, zVelocity);
}

void FootyBall::snapkick(engine::Vec2 swipe, float force, engine::Vec2 touch, GameIsoObject* ballObject) {
    const auto direction = unitOf(swipe);
    if (!direction || !ballObject || !ballObject->sprite) return;
    const engine::Vec2 unit = *direction;
    const float ratio = powerRatio(force);
    const float height = pictureHeight(ballObject);

    engine::Vec2 offset = touch - sweetSpotCentre(ballObject);
    if (isTouchPositionInSweetSpot(touch, ballObject)) offset = engine::Vec2();

    const float accuracy = accuracyFor(offset.y, height, 0.95f);
    const float zVelocity = heightVelocity(ratio * 60.0f * 0.13f * scaleY, offset.y, height);
    travelSpeed = force * ratio * accuracy;

    auto* scene = dynamic_cast<SnapVectorReceiver*>(gameArea);
    // An off-centre hit curls the ball only when the game area can receive the curve; otherwise it
    // flies straight without the extra speed. The threshold also keeps the division for sign away
    // from zero.
    if (scene && std::fabs(offset.x) >= 5.0f * scaleY) {
        const float sign = offset.x / std::fabs(offset.x);
        const float curl = accuracy * scaleX * scaleY * 0.15f;
        // The curve's x opposes the side touched: for a swipe straight up, (0, 1), touched on the
        // right, it is (-curl, 0), towards the left.
        scene->setSnapVector(engine::Vec2(-unit.y * sign * curl, std::fabs(unit.x) * curl));
        travelSpeed *= 1.2f;
    }
    engine::logDebug("Velocity: %f", zVelocity);
    engine::logDebug("BForce %f Mass %f", travelSpeed, body ? body->GetMass() : 0.0f);
    linearMove(unit, travelSpeed, zVelocity);
}

void FootyBall::torpedo(engine::Vec2 swipe, float force, engine::Vec2 touch, GameIsoObject* ballObject) {
    const auto direction = unitOf(swipe);
    if (!direction || !ballObject || !ballObject->sprite) return;
    const float ratio = powerRatio(force);
    const float height = pictureHeight(ballObject);

    const engine::Vec2 raw = touch - pictureCentre(ballObject);
    constexpr float halfRoot2 = 0.70710677f;
    // The touch is measured on axes turned by 45 degrees, and only offset.y is used. A raw (10,
    // -10) gives about 14.1 and may lower the kick; (10, 10) gives 0.
    engine::Vec2 offset(raw.x * halfRoot2 + raw.y * halfRoot2, raw.x * halfRoot2 - raw.y * halfRoot2);
    float accuracy = 0.3f;
    if (isTouchPositionInSweetSpot(touch, ballObject)) {
        offset = engine::Vec2();
        accuracy = 1.0f;
    }
    // The root softens height and sharpens speed: four times the force doubles the height velocity
    // but makes the ground speed 32 times as large. A negative ratio gives NaN, which linearMove
    // refuses.
    const double rootRatio = std::sqrt(static_cast<double>(ratio));
    const float zVelocity = heightVelocity(static_cast<float>(rootRatio * 60.0 * 0.13 * scaleY), offset.y, height);
    travelSpeed = static_cast<float>(static_cast<double>(force) * ratio * rootRatio * accuracy);
    linearMove(*direction, travelSpeed, zVelocity);
}

void FootyBall::moveTo(engine::Vec2 target, float) {
    if (!sprite) return;
    // Both bodies must start from one place, or the same impulse would send them along different
    // paths.
    if (flightBody && body) flightBody->SetTransform(body->GetPosition(), body->GetAngle());
    const engine::Vec2 delta = target - sprite->getPosition();
    const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    if (!(distance > 0.0f)) {
        engine::log("lob ignored: the target is the ball's own point");
        return;
    }
    const engine::Vec2 direction(delta.x / distance, delta.y / distance);
    const float ratio = distance / (engine::Director::getInstance()->getWinSize().height * 0.4f);
    engine::logDebug("Distance ratio: %f", ratio);
    const double loft = 0.5 + 0.3 * (static_cast<double>(engine::cRandom()) / 2147483648.0);
    const double rootRatio = std::sqrt(static_cast<double>(ratio));
    // Loft divides the ground speed and multiplies the height velocity, so their product does not
    // depend on it: a higher lob is slower yet carries as far. The two roots multiply back to
    // ratio, which keeps that product proportional to the distance.
    travelSpeed = static_cast<float>(forceModifier * 20.0 * rootRatio * scaleX * scaleY / loft);
    const float zVelocity = static_cast<float>(rootRatio * 60.0 * 0.13 * scaleY * loft);
    linearMove(direction, travelSpeed, zVelocity);
    animate();
}

void FootyBall::linearMove(engine::Vec2 direction, float speed, float zVelocity) {
    const float groundSpeed = speed * carryForShape(engine::Director::getInstance()->getWinSize());
    const b2Vec2 impulse = isometric::toPlane(engine::Vec2(direction.x * groundSpeed, direction.y * groundSpeed));
    // Checked before either body is touched, so a refused launch leaves both as they were.
    if (!isFinite(direction) || !std::isfinite(speed) || !std::isfinite(zVelocity)) {
        engine::log("launch ignored: not a finite impulse");
        return;
    }
    if (flightBody) {
        SetZPosition(flightBody, GetZPosition(body));
        SetZVelocity(flightBody, zVelocity);
        // An impulse adds to the velocity a body already has, while the height velocity above
        // replaces the old one.
        flightBody->ApplyLinearImpulse(impulse, flightBody->GetPosition(), true);
    }
    if (body) {
        SetZVelocity(body, zVelocity);
        body->ApplyLinearImpulse(impulse, body->GetPosition(), true);
    }
    spinSpeed = 10.0f;
}

std::string FootyBall::kickStyleName() const {
    if (kickType == SnapKick) return "snapkick";
    if (kickType == Torpedo) return "torpedo";
    return "droppunt";
}

engine::Animation* FootyBall::getBallAnimation() {
    const std::string style = kickStyleName();
    std::vector<std::string> names;
    if (spinSpeed < 1.0f) {
        // Raised before the delay is worked out below, so a frame lasts one second at most and
        // zero never divides.
        spinSpeed = 1.0f;
        names.push_back("ball_" + style + "_4.png");
    } else {
        const int frames = kickType == SnapKick ? 6 : 10;
        for (int i = 1; i <= frames; ++i) names.push_back("ball_" + style + "_" + std::to_string(i) + ".png");
    }
    return animationFromFrameNames(names, 1.0f / spinSpeed);
}

void FootyBall::animate() {
    if (!sprite) return;
    // One spin loop at a time: a new launch restarts it.
    sprite->stopActionByTag(SpinActionTag);
    // The callback holds a reference, so the ball outlives a loop that is still running.
    engine::RefPtr<FootyBall> self(this);
    runCycles(sprite, getBallAnimation(), [self] { return self->getBallAnimation(); }, SpinActionTag);
}
