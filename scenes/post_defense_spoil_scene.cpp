#include "scenes/post_defense_spoil_scene.h"

#include <cmath>

#include "bridge/manager_wrapper.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "framework/geometry_helpers.h"
#include "framework/result_banner.h"
#include "framework/tap_splash.h"

namespace {

constexpr float BallPictureSize = 124.0f;
// Degrees the ball turns each frame while it flies.
constexpr float SpinPerFrame = -8.0f;

}  // namespace

engine::Scene* PostDefenseSpoilScene::createScene(SceneUnderCloseUp* previousScene, int moveKind) {
    return createSceneOver<PostDefenseSpoilScene>(previousScene, moveKind);
}

PostDefenseSpoilScene* PostDefenseSpoilScene::create() {
    return engine::create<PostDefenseSpoilScene>();
}

void PostDefenseSpoilScene::install() {
    InGameScene::setCloseUpOpener(InGameScene::CloseUp::Spoil, openOver<PostDefenseSpoilScene>,
                                  {"ballTouchSceneBg.png", "ball_droppunt.png", "rectangle 320x80.png", "splash.png"});
}

bool PostDefenseSpoilScene::init() {
    if (!CloseUpScene::init()) return false;
    ball = nullptr;
    moveKind = 0;
    return true;
}

void PostDefenseSpoilScene::runRecipe() {
    GameArea2D::runRecipe();
    addGroundTexture();
    addLevelBoundaries();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    addBallAtPoint(engine::Vec2(moveKind == 0 ? 50.0f : window.width - 30.0f, window.height / 2.0f));
    moveBall();
    status = Flying;
}

void PostDefenseSpoilScene::addBallAtPoint(engine::Vec2 point) {
    const float s = scaleX * 0.5f;
    ball = FootyBall::create();
    ball->gameArea = this;
    ball->placement = GameObject::Placement::Flat;
    ball->textureSize = BallPictureSize;
    ball->displaySize = BallPictureSize * s;

    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("ball_droppunt.plist");
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("ball.png");
    sprite->setScale(s);
    gameNode->addChild(sprite, 1, std::string(BallName));
    ball->sprite = sprite;

    // Restitution above 1: every bounce off the floor or the ceiling speeds the ball up.
    ball->makeCircleBody(*world, b2_dynamicBody, b2Vec2(point.x / PointsPerMetre, point.y / PointsPerMetre),
                         BallPictureSize * s / 2.0f / PointsPerMetre, {1.0f, 0.0f, 1.5f});
}

void PostDefenseSpoilScene::moveBall() {
    if (!ball || !ball->body) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Aimed from the origin, where the sprite stands before its first
    // placement: up and across, whatever the start point.
    const engine::Vec2 d(window.width + 500.0f, window.height);
    // Dividing by the length leaves a direction, so the window's shape sets the angle and 700 the
    // strength. In a 480 by 320 window with both scales at 1, d is (980, 320) and the impulse is
    // about 665 across and 217 up, before the conversion to metres.
    const float n = d.length();
    const float across = moveKind == 0 ? 1.0f : -1.0f;
    ball->body->ApplyLinearImpulse(
        b2Vec2(d.x / n / PointsPerMetre * 700.0f * across * scaleX, d.y / n / PointsPerMetre * 700.0f * scaleY),
        ball->body->GetWorldCenter(), true);
}

void PostDefenseSpoilScene::stepScene(float dt) {
    if (status == Flying && ball && ball->body && ball->sprite) {
        ball->sprite->setRotation(ball->sprite->getRotation() + SpinPerFrame);
    }
    checkBall();
    if (status != Shown || leaving == Leaving::Stay) return;
    resultTimer += dt;
    if (resultTimer > ResultPause) leave();
}

void PostDefenseSpoilScene::checkBall() {
    if (status != Flying || !ball || !ball->sprite) return;
    const float x = ball->sprite->getPosition().x;
    // Only the sides count as an escape, and it is the ball's centre that has to cross them.
    if (x >= 0.0f && x <= engine::Director::getInstance()->getWinSize().width) return;
    status = Missed;
    settle(false);
}

bool PostDefenseSpoilScene::isTouchPositionInBallBox(engine::Vec2 point) const {
    return ball && ball->sprite && ball->sprite->getBoundingBox().containsPoint(point);
}

// Tests an ellipse that turns with the ball. Its centre lies about 12 points along the ball's axis
// from the middle of the picture, and it reaches 15.5 points along that axis and 24 across it, all
// times scaleX. The offset from that centre is turned into the ball's own axes, then put in the
// ellipse equation. Unrotated at scale 1, a tap 20 right and 20 up gives 0.26 + 0.69 and hits; one
// 5 to the left gives about 1.21 and misses.
bool PostDefenseSpoilScene::isTouchPositionInSweetSpot(engine::Vec2 point) const {
    if (!ball || !ball->sprite) return false;
    const double a = degreesToRadians(-ball->sprite->getRotation());
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double ahead = std::sqrt(std::pow(12.0 * scaleX, 2.0) + std::pow(1.0 * scaleX, 2.0));
    const engine::Vec2 centre = ball->sprite->getPosition();
    const double dx = point.x - (centre.x + ahead * c);
    const double dy = point.y - (centre.y + ahead * s);
    const double halfLength = 15.5 * scaleX;
    const double halfWidth = 24.0 * scaleX;
    const double along = dx * c + dy * s;
    const double across = dx * s - dy * c;
    return along * along / (halfLength * halfLength) + across * across / (halfWidth * halfWidth) <= 1.0;
}

bool PostDefenseSpoilScene::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    // Only a ball still in play is judged: after the tap or the escape the
    // outcome stands.
    if (status != Flying || !isTouchPositionInBallBox(point)) return true;
    if (ball->body) ball->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    touched = true;
    // The status has to be known before the splash starts, since the splash's end callback reads
    // it to settle the attempt.
    status = isTouchPositionInSweetSpot(point) ? Hit : Missed;
    addSplashAtPosition(point);
    return true;
}

void PostDefenseSpoilScene::addSplashAtPosition(engine::Vec2 point) {
    splash = playTapSplash(gameNode, point, scaleX, scaleY, [this] { actionFlashDone(); });
}

void PostDefenseSpoilScene::actionFlashDone() {
    // An outcome already on show is not settled or reported a second time.
    if (status == Shown) return;
    settle(status == Hit);
}

void PostDefenseSpoilScene::settle(bool hit) {
    if (!previousScene) {
        displayGameStateResult(hit ? "SUCCESS" : "FAIL");
        return;
    }
    if (!previousScene->attemptOpen()) {
        // The scene underneath ended the attempt itself before this showed
        // (a boundary line crossed in the frame of the push): its outcome
        // stands, reported by its own rules once this has popped.
        leaving = Leaving::Pop;
        status = Shown;
        resultTimer = 0.0f;
        return;
    }
    // What the outcome means is the scene underneath's to say.
    const SceneUnderCloseUp::SpoilCloseUpVerdict verdict = previousScene->settleSpoilCloseUp(hit);
    leaving = verdict.handsBack ? Leaving::Back : Leaving::Pop;
    displayGameStateResult(verdict.text);
}

void PostDefenseSpoilScene::displayGameStateResult(const std::string& text) {
    // As the field's banners: over everything, the text ringed so that it
    // reads over the ball and the sky.
    const float fontSize = 20.0f * scaleDiagonal;
    slideInResultBanner(hudNode, text, "rectangle 320x80.png",
                        [fontSize](engine::Node* node) { addResultBannerText(node, "Helvetica", fontSize); });
    status = Shown;
    resultTimer = 0.0f;
}

void PostDefenseSpoilScene::leave() {
    if (leftScene) return;
    leftScene = true;
    if (leaving == Leaving::Back) {
        back();
        return;
    }
    switchScene();
    // On the drill underneath: this close-up is gone by then.
    if (previousScene) previousScene->spoilCloseUpLeft();
}

void PostDefenseSpoilScene::back() {
    if (handedBack) return;
    handedBack = true;
    handBackThroughPreviousScene();
}

