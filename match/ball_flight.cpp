#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "actors/actor_codes.h"
#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "framework/ground_flight.h"
#include "framework/isometric_view.h"
#include "framework/sound_helpers.h"
#include "match/in_game_scene.h"

namespace {

// Both the sub-step of a prediction and the amount stopTimer gains per call of checkBallStop.
constexpr float FrameTime = 1.0f / 60.0f;

}  // namespace

// Height speed lost in one step. The real ball and the predictions both take it from here, so
// their arcs change together.
float InGameScene::heightGravity() const {
    return 0.13f * scaleY;
}

// `point` is in unscaled units and is multiplied by scaleX and scaleY here. The old ball goes
// first, because the pointers to its sprites, streak and bodies are about to be replaced.
void InGameScene::addBallAtPoint(engine::Vec2 point) {
    removeBall();
    // With both scales at 1, bx and by are 8.25 / 35 = 0.236, which gives a ball 31 * 0.236 = 7.3
    // points wide and a height extent of 47 * 0.236 / 0.5 = 22.2.
    const float bx = 8.25f * scaleX / 35.0f;
    const float by = 8.25f * scaleY / 35.0f;
    ball = keep(FootyBall::create());
    ball->gameArea = this;
    b2Body* body = ball->makeCircleBody(
        *world, b2_dynamicBody, isometric::toPlane(engine::Vec2(point.x * scaleX, point.y * scaleY)),
        (31.0f * bx) / 2.0f / PointsPerMetre, {1.0f, 1.0f, 0.0f});
    ball->screenYOffset = 0.0f;
    ball->zOrderOffset = 0.0f;
    ball->textureSize = 40.0f;
    ball->displaySize = 31.0f * bx;
    SetZSize(body, 47.0f * by / 0.5f);
    SetZVelocity(body, 0.0f);

    engine::Sprite* sprite = engine::Sprite::create("blank.png");
    sprite->setName("ball");
    sprite->setScaleX(bx);
    sprite->setScaleY(by);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.1f));
    sprite->setPosition(point.x * scaleX, point.y * scaleY);
    gameNode->addChild(sprite, 90);
    ball->sprite = sprite;


    engine::Sprite* shadow = engine::Sprite::create("actor_shadow.png");
    shadow->setScaleX(bx);
    shadow->setScaleY(by);
    shadow->setAnchorPoint(engine::Vec2(0.5f, 1.8f));
    gameNode->addChild(shadow, 4);
    ball->shadow = shadow;

    ball->flightState = BallFlight::Placed;
    ball->caught = false;
    ball->kickType = FootyBall::DropPunt;

    removeBallStreak();
    ballStreak = engine::MotionStreak::create(0.3f, 3.0f, 6.0f, engine::Color3B::White, "streak.png");
    ballStreak->setPosition(sprite->getPosition());
    addChild(ballStreak, 99, BallStreakTag);
}

void InGameScene::removeBall() {
    if (!ball) return;
    // The flight body and the sprites are reached through `ball`, so they are dealt with before it
    // is discarded.
    destroyFlightBody();
    // Once renamed, the outgoing sprite no longer answers to "ball" when a new one takes that
    // name.
    if (ball->sprite) ball->sprite->setName("");
    detach(ball->sprite);
    detach(ball->shadow);
    removeBallTouchArea();
    removeBallStreak();
    removeDropSign();
    discard(ball);
    ball = nullptr;
}

void InGameScene::animateBall() {
    if (ball) ball->animate();
}

void InGameScene::destroyFlightBody() {
    if (!ball || !ball->flightBody) return;
    if (secondWorld) secondWorld->DestroyBody(ball->flightBody);
    ball->flightBody = nullptr;
}

// Gives the coming flight a fresh body at the ball's present place and angle; launches call it
// before move or moveTo. Height and height speed are not copied: the new record starts with both
// at zero.
void InGameScene::renewFlightBody() {
    if (!ball || !ball->body) return;
    destroyFlightBody();
    // The flight body belongs to no object: it only carries the ball's flight.
    ball->flightBody = createSecondWorldBody(nullptr, ball->body->GetPosition(), ball->body->GetAngle());
}

void InGameScene::lobBallTo(engine::Vec2 target) {
    if (!ball || !ball->body) return;
    renewFlightBody();
    ball->moveTo(target, 0.0f);
    landingMarked = false;
    // A height speed of exactly 2 still counts as low. Only an InAir kick gets its landing
    // predicted and ends its flight at the first contact; a low one skims on, losing 1% of its
    // speed at each bounce.
    ball->flightState = GetZVelocity(ball->body) > 2.0f ? BallFlight::InAir : BallFlight::KickedLow;
}

bool InGameScene::isBallOffScreen() const {
    if (!ball || !ball->sprite || !ball->body) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 at = ball->sprite->getPosition();
    // Taking the height off keeps a high ball in play above the top edge: at y 400 and height 100
    // in a window 320 high, groundY is 300, so it is not off screen.
    const float groundY = at.y - GetZPosition(ball->body);
    return at.x < 0.0f || at.x > window.width || at.y < 0.0f || groundY > window.height;
}

b2Body* InGameScene::createSecondWorldBody(GameObject* owner, b2Vec2 position, float angle) {
    b2BodyDef definition = ball->bodyDef;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    definition.position = position;
    definition.angle = angle;
    b2Body* body = secondWorld->CreateBody(&definition);
    if (body) body->CreateFixture(&ball->fixtureDef);
    return body;
}

// Only the body goes; the predictionBall object is kept and given a new body at the next aim.
void InGameScene::destroyPredictionBody() {
    if (predictionBall && predictionBall->body && secondWorld) secondWorld->DestroyBody(predictionBall->body);
}

void InGameScene::moveBall() {
    removeArrow();
    if (!aimingAllowed() || !ball->body) {
        // The play moved on while the close-up was up: no kick.
        isAiming = false;
        removeDropSign();
        return;
    }
    // Points from the swipe position towards the ball, so pulling back to the left kicks to the
    // right.
    const engine::Vec2 direction = ball->sprite->getPosition() - swipePosition;
    // flyToGround can skip stepping the world only when the flown body is alone in it, so the
    // prediction body leaves before the flight body arrives.
    destroyPredictionBody();
    renewFlightBody();
    if (!interactiveObject) addInteractiveBall();
    ball->move(direction, kickPower, ballTouchPosition, interactiveObject, static_cast<float>(wind));
    ball->flightState = GetZVelocity(ball->body) > 2.0f ? BallFlight::InAir : BallFlight::KickedLow;
    if (ball->flightState == BallFlight::KickedLow) removeDropSign();
    isAiming = false;
}

void InGameScene::identifyBallDropPosition(engine::Vec2 point) {
    if (!aimingAllowed() || !ball->body) return;
    destroyPredictionBody();
    if (!predictionBall) {
        predictionBall = FootyBall::create();
    }
    b2Body* body = createSecondWorldBody(predictionBall, ball->body->GetPosition(), ball->body->GetAngle());
    if (!body) return;
    // A new record starts on the ground, so the prediction has to be given the ball's present
    // height and height speed.
    SetZPosition(body, GetZPosition(ball->body));
    SetZVelocity(body, GetZVelocity(ball->body));

    const engine::Vec2 direction = ball->sprite->getPosition() - point;
    // With forceModifier 1, arrowLength 60 and both scales 1 the power is 10; a snap kick then
    // gets 9 and a torpedo 10.55. The adjusted value stays in kickPower for the real kick.
    kickPower = ball->forceModifier * arrowLength / 6.0f * scaleX * scaleY;
    if (!interactiveObject) addInteractiveBall();
    predictionBall->kickType = ball->kickType;
    if (ball->kickType == FootyBall::SnapKick) {
        predictionBall->kickType = FootyBall::DropPunt;
        kickPower *= 0.9f;
    } else if (ball->kickType == FootyBall::Torpedo) {
        kickPower *= 1.055f;
    }
    predictionBall->move(direction, kickPower, engine::Vec2(), interactiveObject, 0.0f);

    // Wind and curl are left out of the aim.
    const b2Vec2 landing = flyToGround(body, b2Vec2(0.0f, 0.0f));
    addSignAtPoint(isometric::groundPoint(landing), "game_cross.png");
}

void InGameScene::predictAimedLanding() {
    if (!aimToPredict) return;
    // The stored aim is emptied as it is read, so each one is predicted once and later calls do
    // nothing until a new aim is set.
    const engine::Vec2 point = *std::exchange(aimToPredict, std::nullopt);
    ++aimPredictions;
    identifyBallDropPosition(point);
}

b2Vec2 InGameScene::flyToGround(b2Body* body, b2Vec2 force) {
    GroundFlight flight;
    flight.timeStep = FrameTime;
    flight.velocityIterations = velocityIterations;
    flight.positionIterations = positionIterations;
    flight.gravity = heightGravity();
    flight.force = force;
    // The leading :: picks the free function; without it the name would find this member. The body
    // must belong to secondWorld, and it is left at its landing point.
    return ::flyToGround(*secondWorld, *body, flight);
}

void InGameScene::addSignAtPoint(engine::Vec2 point, const std::string& pictureName) {
    removeDropSign();
    dropSign = engine::Sprite::create(pictureName);
    dropSign->setName(DropSignName);
    dropSign->setScale(0.0625f * scaleX);
    // Wholly on screen: a kick coming down by the top edge showed half a cross.
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Measured after setScale, so it is half the size as drawn.
    const engine::Size half = dropSign->getBoundingBox().size / 2.0f;
    // With a half width of 8, a point at x = -5 is moved to 8. std::max keeps the upper limit from
    // falling below the lower one in a window smaller than the sign, a case std::clamp does not
    // allow.
    dropSign->setPosition(std::clamp(point.x, half.width, std::max(half.width, window.width - half.width)),
                          std::clamp(point.y, half.height, std::max(half.height, window.height - half.height)));
    gameNode->addChild(dropSign, 2);
}

void InGameScene::removeDropSign() {
    detach(dropSign);
    dropSign = nullptr;
}

void InGameScene::removeBallStreak() {
    detach(ballStreak);
    ballStreak = nullptr;
}

// The sum is halved only when both parts push along x: wind (2, 0) and snap (4, 1) add up to (6,
// 1) and give (3, 0.5).
b2Vec2 InGameScene::airForce() const {
    b2Vec2 force = windForce + snapVector;
    if (snapVector.x != 0.0f && windForce.x != 0.0f) force *= 0.5f;
    return force;
}

// Needs a ball with a body. The speed changes before the height, in the same order as the
// predictions: from height 0 and speed 2 with gravity 0.13, both become 1.87.
void InGameScene::integrateBallHeight() {
    b2Body* body = ball->body;
    SetZVelocity(body, GetZVelocity(body) - heightGravity());
    SetZPosition(body, GetZPosition(body) + GetZVelocity(body));
    // Wind and curl act only from height 2 up, so a rolling or barely bouncing ball is not pushed.
    if (GetZPosition(body) >= 2.0f) body->ApplyForce(airForce(), body->GetPosition(), true);
    if (GetZPosition(body) < -0.01f) {
        snapVector.SetZero();
        // The state becomes Landed here, so later bounces of the same kick skip this step.
        if (ball->flightState == BallFlight::InAir) landHighKick();
        handleCollisionWithGroundWithObj(ball);
    }
}

void InGameScene::landHighKick() {
    destroyFlightBody();
    removeDropSign();
    ball->flightState = BallFlight::Landed;
}

// flyToGround moves flightBody itself to the landing point, so a repeat would start from there;
// landingMarked limits this to one run until it is cleared.
void InGameScene::predictLandingInAir() {
    if (!ball || ball->flightState != BallFlight::InAir || landingMarked || !ball->flightBody) return;
    const b2Vec2 landing = flyToGround(ball->flightBody, airForce());
    ballDropPosition = isometric::groundPoint(landing);
    addSignAtPoint(ballDropPosition, "game_cross.png");
    landingMarked = true;
}

void InGameScene::handleCollisionWithGroundWithObj(GameObject* object) {
    if (!ball || object != ball || !ball->body) return;
    b2Body* body = ball->body;
    // Lifts the ball just above the ground, clear of the -0.01 limit that counts as contact in
    // integrateBallHeight.
    SetZPosition(body, 0.01f);
    // The height speed is turned upwards and cut: -5 becomes 2.
    SetZVelocity(body, -GetZVelocity(body) / 2.5f);
    if (ball->flightState == BallFlight::KickedLow) {
        body->SetLinearVelocity(0.99f * body->GetLinearVelocity());
        ball->spinSpeed *= 0.99f;
        return;
    }
    const b2Vec2 velocity = body->GetLinearVelocity();
    if (ball->flightState != BallFlight::Placed && (std::fabs(velocity.x) > 3.0f || std::fabs(velocity.y) > 3.0f)) {
        playSoundWithName("Bounce");
    }
    float sign = 1.0f;
    // A torpedo bounces unpredictably: remainders 0 to 6 send it onwards and 7 to 9 send it back.
    if (ball->kickType == FootyBall::Torpedo) sign = (engine::cRandom() % 10) < 7 ? 1.0f : -1.0f;
    // A draw of 0.5 keeps 0.45 of the speed going forwards, or 0.35 of it going backwards.
    const float factor = engine::random0To1() * sign * (sign < 0.0f ? 0.7f : 0.9f);
    body->SetLinearVelocity(factor * velocity);
    ball->spinSpeed *= 0.78f;
}

bool InGameScene::isBoundaryLine(const GameObject* object) const {
    return object && std::find(boundaryLines.begin(), boundaryLines.end(), object) != boundaryLines.end();
}

// A ball flying over a boundary line does not touch it, so the height miss is what shows that it
// went out. The pair can come in either order.
void InGameScene::handleZMissWithGameObject(GameObject* a, GameObject* b) {
    if (!ball || gameState != Playing) return;
    if ((a == ball && isBoundaryLine(b)) || (b == ball && isBoundaryLine(a))) gameState = Turnover;
}

// Touching anything in the air changes the ball's path, so the marked landing spot no longer holds
// and the flight ends.
void InGameScene::handleCollisionGameObject(GameObject* a, GameObject* b) {
    if (!ball || (a != ball && b != ball)) return;
    if (ball->flightState == BallFlight::InAir) landHighKick();
}

void InGameScene::checkBallStop() {
    if (gameState != Playing || !ball || !ball->body) return;
    const b2Vec2 velocity = ball->body->GetLinearVelocity();
    // Comparing with exact zero works because Box2D zeroes a body's velocity when it puts it to
    // sleep.
    if (ball->flightState != BallFlight::Placed && velocity.x == 0.0f && velocity.y == 0.0f && GetZPosition(ball->body) <= 0.01f) {
        stopTimer += FrameTime;
        // At 1/60 per call, this takes about 180 calls with the ball at rest.
        if (stopTimer > 3.0f) {
            stopTimer = 0.0f;
            gameState = Turnover;
        }
    }
}

void InGameScene::playerCatchBallWithBehavior(int behavior, FootyPlayer* player) {
    if (!ball || ball->caught || !player) return;
    player->catchBehavior = behavior;
    player->setNewState(PlayerState::Catch);
    player->stopAnimation();
    player->animate();
    // Other behaviours only change the player's state and animation; the ball stays free for
    // someone else.
    if (behavior != FootyPlayer::CaughtOnContact && behavior != FootyPlayer::MarkInContest) return;
    ball->caught = true;
    if (ball->body) {
        SetZSize(ball->body, 0.0f);
        ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
    // Off the game node but still held: scenes keep reading their positions.
    detach(ball->sprite);
    detach(ball->shadow);
    removeDropSign();
    removeBallStreak();
}

void InGameScene::settleContest(const std::vector<FootyPlayer*>& candidates, FootyPlayer* winner) {
    // The losers go first: the winner's call sets ball->caught, after which
    // playerCatchBallWithBehavior returns at once and they would not react.
    for (FootyPlayer* candidate : candidates) {
        if (candidate != winner) playerCatchBallWithBehavior(FootyPlayer::ContestLost, candidate);
    }
    playerCatchBallWithBehavior(FootyPlayer::MarkInContest, winner);
}

float InGameScene::getDistanceBallFly(engine::Vec2 point) {
    // The first point asked about fixes the distance; later calls return that value whatever
    // `point` is, until distanceRecorded is cleared.
    if (!distanceRecorded) {
        kickDistance = kickStartPosition.distance(point) * metersPerPixel;
        distanceRecorded = true;
    }
    return kickDistance;
}

void InGameScene::kickBallFrom(FootyPlayer* player, engine::Vec2 target) {
    if (!ball || !player || !player->sprite) return;
    const engine::Vec2 v = target - player->sprite->getPosition();
    if (v.x != 0.0f && v.y != 0.0f) {
        // The longer axis decides the facing: (-50, 20) gives Left and (30, -40) gives Down. Equal
        // lengths go to Up or Down.
        if (std::fabs(v.x) > std::fabs(v.y)) {
            player->direction = v.x > 0.0f ? PlayerDirection::Right : PlayerDirection::Left;
        } else {
            player->direction = v.y > 0.0f ? PlayerDirection::Up : PlayerDirection::Down;
        }
    }
    player->kick();
    renewFlightBody();
    ball->moveTo(target, 0.0f);
}
