/*
 * Runs a short tapping game in which one dropping ball decides how the kick in the scene below
 * goes. runRecipe asks previousScene for the kick type, then places and launches the ball, and
 * stepScene watches for it to sink too low. From there either onTouchBegan sets touched, reports
 * the tap and leaves once the splash is done, or settleFallenBall sets ballFell and leaves as the
 * scene below directs. Each flag blocks the other outcome, and both freeze the ball's picture.
 * onExit then reports touched to the scene below.
 */
#include "scenes/footy_ball_touch_scene.h"

#include <cmath>

#include "actors/footy_ball.h"
#include "bridge/manager_wrapper.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "framework/geometry_helpers.h"
#include "framework/tap_splash.h"
#include "framework/sound_helpers.h"

namespace {

constexpr float BallPictureSize = 124.0f;

// A C-library random integer in [0, range); 0 when the window is too narrow
// to leave a range, so no start point divides by zero.
int randomBelow(int range) {
    return range > 0 ? engine::cRandom() % range : 0;
}

}  // namespace

engine::Scene* FootyBallTouchScene::createScene(SceneUnderCloseUp* previousScene, int moveKind) {
    return createSceneOver<FootyBallTouchScene>(previousScene, moveKind);
}

FootyBallTouchScene* FootyBallTouchScene::create() {
    return engine::create<FootyBallTouchScene>();
}

void FootyBallTouchScene::install() {
    InGameScene::setKickCloseUpOpener(openOver<FootyBallTouchScene>,
                                      {"ballTouchSceneBg.png", "ball_droppunt.png", "shadow.png", "splash.png"});
}

bool FootyBallTouchScene::init() {
    if (!CloseUpScene::init()) return false;
    moveKind = MoveBallAnywhere;
    ball = nullptr;
    return true;
}

void FootyBallTouchScene::runRecipe() {
    GameArea2D::runRecipe();
    // The kick type has to be known before addBallAtPoint, which turns the picture by it. The
    // sprite frames loaded next are needed there too, since the ball's sprite is made by frame
    // name.
    if (previousScene) kickType = previousScene->kickTypeOfBall(kickType);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("ball_droppunt.plist");

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    addBallAtPoint(engine::Vec2(static_cast<float>(startX()), window.height));
    moveBall();
    addGroundTexture();
    addLevelBoundaries();
    isArcade = bridge::ManagerWrapper::getIsArcade();
}

// The two side drops keep 50 points clear of the middle. In a window 480 wide halfRange is 190, so
// a left drop starts at 0 to 189, a right drop at 290 to 479, and any other at 40 to 439.
int FootyBallTouchScene::startX() const {
    const float width = engine::Director::getInstance()->getWinSize().width;
    const int halfRange = static_cast<int>(width / 2.0f - 50.0f);
    if (moveKind == MoveBallLeftHalf) return randomBelow(halfRange);
    if (moveKind == MoveBallRightHalf) return static_cast<int>(randomBelow(halfRange) + width / 2.0f + 50.0f);
    return randomBelow(static_cast<int>(width - 80.0f)) + 40;
}

void FootyBallTouchScene::addBallAtPoint(engine::Vec2 point) {
    ball = GameIsoObject::create();
    ball->gameArea = this;
    ball->placement = GameObject::Placement::Flat;
    ball->textureSize = BallPictureSize;
    ball->displaySize = BallPictureSize;

    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("ball.png");
    // Only the picture is turned, not the body, which is a circle. isTouchPositionInBallSprite
    // reads this rotation back, so the touch area turns with the picture.
    if (kickType == FootyBall::SnapKick) sprite->setRotation(-90.0f);
    if (kickType == FootyBall::Torpedo) sprite->setRotation(-45.0f);
    sprite->setScale(scaleX * 0.5f);
    gameNode->addChild(sprite, 1, std::string(BallName));
    ball->sprite = sprite;
    // Made as the shadow, never shown: the close-up has no ground under the ball.
    ball->shadow = engine::Sprite::create("shadow.png");
    ball->shadow->setVisible(false);
    gameNode->addChild(ball->shadow, 0);

    b2Body* body = ball->makeCircleBody(*world, b2_dynamicBody, b2Vec2(point.x / PointsPerMetre, point.y / PointsPerMetre),
                                        BallPictureSize / 2.0f / PointsPerMetre, {1.0f, 0.0f, 0.5f});
    SetZPosition(body, 5.0f);
}

void FootyBallTouchScene::moveBall() {
    if (!ball || !ball->body || !previousScene) return;
    const float k = previousScene->closeUpBallDropSpeed() * scaleX;
    // The sprite has not been placed yet: it stands at the origin, so this
    // first impulse points straight up.
    const engine::Vec2 from = ball->sprite->getPosition();
    // With the sprite at the origin this is (0, 100), so the strength of the launch depends only
    // on k and not on where the ball starts.
    const engine::Vec2 towards = engine::Vec2(from.x, 100.0f) - from;
    ball->body->ApplyLinearImpulse(b2Vec2(towards.x / PointsPerMetre * k, towards.y / PointsPerMetre * k),
                                   ball->body->GetWorldCenter(), true);
    if (moveKind != MoveBallLeftHalf && moveKind != MoveBallRightHalf) return;

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 middleTop(window.width / 2.0f, window.height);
    // The direction is also measured from the origin. In a 480 by 320 window ex is 240, ey is 320
    // and n is 400, so the push is 150 sideways and 200 up, each divided by PointsPerMetre. The
    // absolute values drop the sign, and side restores it: right for a left drop, left for a right
    // one.
    const float ex = std::fabs(middleTop.x - from.x);
    const float ey = std::fabs(middleTop.y - from.y);
    const float n = std::sqrt(ex * ex + ey * ey);
    // Guards the divisions by n below; written this way round, the test also turns away a NaN.
    if (!(n > 0.0f)) return;
    const float side = moveKind == MoveBallLeftHalf ? 1.0f : -1.0f;
    ball->body->ApplyLinearImpulse(b2Vec2(ex / n / PointsPerMetre * 250.0f * side, ey / n / PointsPerMetre * 250.0f),
                                   ball->body->GetWorldCenter(), true);
}

void FootyBallTouchScene::placeObject(GameObject& object) {
    // A struck or fallen ball stays where it was last shown.
    if (!touched && !ballFell) GameArea2D::placeObject(object);
}

void FootyBallTouchScene::stepScene(float) {
    // Once the ball is struck or has fallen there is nothing left to watch, so a miss is settled
    // at most once.
    if (!ball || !ball->body || touched || ballFell) return;
    // The sprite's position is its centre, so the ball counts as fallen while part of it may still
    // show above the bottom edge.
    if (ball->sprite->getPosition().y < ball->sprite->getContentSize().height / 3.0f) settleFallenBall();
}

void FootyBallTouchScene::settleFallenBall() {
    // Set before anything else, so that taps are ignored and the picture stays put while the scene
    // waits to leave.
    ballFell = true;
    if (!previousScene) return;
    // What the miss means is the scene underneath's to say.
    if (previousScene->settleKickCloseUpMiss() == SceneUnderCloseUp::KickCloseUpExit::PopBack) {
        switchScene();
        return;
    }
    // Any answer other than PopBack keeps the close-up on screen for another 1.5 seconds before it
    // hands back.
    scheduleOnce([this](float) { back(); }, 1.5f, "back");
}

bool FootyBallTouchScene::isTouchPositionInBallSprite(engine::Vec2 touch) const {
    if (!ball || !ball->sprite) return false;
    const engine::Vec2 centre = ball->sprite->getPosition();
    // Sprite rotation is in clockwise degrees, so the sign is flipped to get a counter-clockwise
    // angle. The touch is then measured along the picture's own axes. For a snap kick, turned by
    // -90, along becomes dy and across becomes dx: at scale 1 a touch 60 points to the side gives
    // 3600 / 5041, about 0.71, and hits, while one 60 points above gives 3600 / 1849, about 1.95,
    // and misses.
    const double a = degreesToRadians(-ball->sprite->getRotation());
    const double dx = touch.x - centre.x;
    const double dy = touch.y - centre.y;
    const double halfWidth = 43.0 * scaleX;
    const double halfHeight = 71.0 * scaleY;
    const double along = dx * std::cos(a) + dy * std::sin(a);
    const double across = dx * std::sin(a) - dy * std::cos(a);
    return along * along / (halfWidth * halfWidth) + across * across / (halfHeight * halfHeight) <= 1.0;
}

bool FootyBallTouchScene::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    // A tap off the ball is still claimed but changes nothing, so the user may try again until the
    // ball falls.
    if (ballFell || !isTouchPositionInBallSprite(point)) return true;
    if (ball->body) ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    const float distance = (point - ball->sprite->getPosition()).length();
    // This comes before the touched test, so a second tap on the ball reports its point again, but
    // it starts no second splash or sound.
    if (previousScene) previousScene->kickCloseUpBallTouched(ball.get(), point);
    if (touched) return true;
    touched = true;
    addSplashAtPosition(point);
    // The long kick sound needs a tap within a fifth of the drawn width from the centre: 20 points
    // for a ball drawn 100 wide.
    const bool sweet = distance <= 0.2f * ball->sprite->getBoundingBox().size.width;
    playSoundWithName(sweet ? "Ball-Kick-Long" : "Ball-Kick-Short");
    return true;
}

void FootyBallTouchScene::addSplashAtPosition(engine::Vec2 point) {
    // The splash's callback is what closes the scene after a hit, so without it a struck ball
    // would stay on screen.
    splash = playTapSplash(gameNode, point, scaleX, scaleY, [this] { switchScene(); });
}

void FootyBallTouchScene::onExit() {
    engine::logDebug("ONEXIT TOUCHBALL");
    // Told on every exit, whether by a hit or a miss; touched is the only thing that tells the two
    // apart here.
    if (previousScene) previousScene->kickCloseUpLeft(touched);
    GameArea2D::onExit();
}

void FootyBallTouchScene::back() {
    engine::logDebug("BACK MAIN SCENE");
    handBackThroughPreviousScene();
}
