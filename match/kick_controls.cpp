/*
 * Runs the kick controls, from choosing a kick type to releasing an aimed shot. A touch on the
 * ball's blinking area starts the aim: an arrow appears and the kick type buttons give way to
 * Change Kick. Each move swings and stretches the arrow opposite the finger and leaves the point
 * for the landing prediction. Releasing on Change Kick cancels, while releasing elsewhere notes
 * where the kick starts and opens the close-up. The touch handlers share isAiming, the arrow and
 * the ball's flight state, and ask aimingAllowed again at every stage because play can change
 * while the finger is down.
 */
#include <algorithm>
#include <cmath>

#include "bridge/manager_wrapper.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/random.h"
#include "engine/sprite_frame_cache.h"
#include "engine/touch.h"
#include "framework/geometry_helpers.h"
#include "framework/isometric_view.h"
#include "match/in_game_scene.h"

namespace {

// Speeds shown for wind strengths 1 to 5, indexed by strength minus one; the force on the ball
// comes from the wind value itself in refreshWind.
constexpr int WindSpeeds[5] = {10, 15, 20, 25, 30};

// A label button alone in its menu; the item is named after its text.
engine::Menu* labelButton(const std::string& text, float fontSize, engine::Vec2 position,
                          std::function<void()> handler, engine::MenuItemLabel** itemOut = nullptr) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "", fontSize);
    // Bare text on the field: ringed, it reads over the turf, the lines and the goal end.
    label->setContrastOutline(2.0f);
    engine::MenuItemLabel* item =
        engine::MenuItemLabel::create(label, [handler = std::move(handler)](engine::MenuItem*) { handler(); });
    item->setName(text);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(position);
    // Only callers that later restyle or measure the item ask for it; here that is Change Kick.
    if (itemOut) *itemOut = item;
    return menu;
}

// Accepts a null menu, so the kick type handlers can run when the buttons do not exist.
void enableMenu(engine::Menu* menu, bool enabled, engine::Color3B colour) {
    if (!menu) return;
    menu->setEnabled(enabled);
    menu->setColor(colour);
}

}  // namespace

void InGameScene::addKickMenu() {
    const float W = engine::Director::getInstance()->getWinSize().width;
    const float size = 15.0f * scaleX;
    // Clear of the back button's reach above the corner, so that no touch
    // is taken by both.
    const float rowY = std::max(35.0f * scaleY, backButtonReach() + size);
    // With scales of 1 and a back button reach of 44, the row sits at max(35, 44 + 15) = 59.
    snapKickMenu = labelButton("Snap Kick", size, engine::Vec2(50.0f * scaleX, rowY),
                               [this] { snapkickButtonPressed(); });
    dropPuntMenu = labelButton("Drop Punt", size, engine::Vec2(W / 2.0f, rowY),
                               [this] { droppuntButtonPressed(); });
    torpedoMenu = labelButton("Torpedo", size, engine::Vec2(W - 50.0f * scaleX, rowY),
                              [this] { torpedoButtonPressed(); });
    for (engine::Menu* menu : {snapKickMenu, dropPuntMenu, torpedoMenu}) gameNode->addChild(menu, 99);

    // Change Kick takes the same spot as Snap Kick, so the two must not show together: aiming
    // hides the kick type menus before showing this one, and cancelling swaps them back.
    changeKickMenu = labelButton("Change Kick", size, engine::Vec2(50.0f * scaleX, rowY),
                                 [this] { changeKickPressed(); }, &changeKickItem);
    addChild(changeKickMenu, 5);
    hideChangeKick();

    // Comes last because the handlers it calls recolour and enable the three menus made above.
    applyChosenKickType(bridge::ManagerWrapper::getChosenKickType());
}

// Any value other than snap kick or torpedo, 0 included, ends as a drop punt, which also puts a
// new ball on the start point.
void InGameScene::applyChosenKickType(int chosen) {
    if (chosen == FootyBall::SnapKick) {
        snapkickButtonPressed();
    } else if (chosen == FootyBall::Torpedo) {
        torpedoButtonPressed();
    } else {
        droppuntButtonPressed();
    }
    // The handlers above have just enabled the other buttons, so an imposed type has to lock them
    // afterwards. With 0 the user can still switch.
    if (chosen == 0) return;
    for (engine::Menu* menu : {snapKickMenu, dropPuntMenu, torpedoMenu}) {
        if (menu) menu->setEnabled(false);
    }
}

// Changes the type of the ball already in place, unlike the drop punt, which replaces the ball.
// All buttons are enabled first, then the chosen one is blackened and disabled, so exactly one
// reads as selected.
void InGameScene::snapkickButtonPressed() {
    if (ball) ball->kickType = FootyBall::SnapKick;
    animateBall();
    enableKickTypeButtons();
    enableMenu(snapKickMenu, false, engine::Color3B::Black);
}

void InGameScene::torpedoButtonPressed() {
    if (ball) ball->kickType = FootyBall::Torpedo;
    animateBall();
    enableKickTypeButtons();
    enableMenu(torpedoMenu, false, engine::Color3B::Black);
}

void InGameScene::droppuntButtonPressed() {
    enableKickTypeButtons();
    enableMenu(dropPuntMenu, false, engine::Color3B::Black);
    // A fresh ball on the start point, a drop punt (addBallAtPoint's kick type).
    removeBall();
    // The new ball must exist before the next two calls, since the touch area is placed from its
    // sprite. The landing flag and stop timer are cleared so nothing carries over from the
    // previous ball.
    addBallAtPoint(ballStartPosition);
    animateBall();
    addBallTouchArea();
    landingMarked = false;
    stopTimer = 0.0f;
}

void InGameScene::enableKickTypeButtons() {
    for (engine::Menu* menu : {dropPuntMenu, snapKickMenu, torpedoMenu}) enableMenu(menu, true, engine::Color3B::White);
}

// Empty because a release on the button is handled in onTouchEnded, which tests changeKickRect
// itself.
void InGameScene::changeKickPressed() {}

void InGameScene::showKickMenus(bool shown) {
    for (engine::Menu* menu : {snapKickMenu, dropPuntMenu, torpedoMenu}) {
        if (menu) menu->setVisible(shown);
    }
}

void InGameScene::hideChangeKick() {
    if (!changeKickMenu) return;
    changeKickMenu->setEnabled(false);
    changeKickMenu->setVisible(false);
}

void InGameScene::addBallTouchArea() {
    if (!ball || !ball->sprite) return;
    // Takes the earlier area off first, so calling this again does not leave two blinking over
    // each other.
    detach(ball->touchArea);
    engine::Sprite* area = engine::Sprite::create("balltoucharea1.png");
    area->setName("ballTouchArea");
    area->setScale(0.5f * scaleDiagonal);
    area->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    area->setPosition(ball->sprite->getPosition());
    gameNode->addChild(area, 2);
    // One blink lasts two seconds, one fading out and one fading in.
    area->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(1.0f), engine::FadeIn::create(1.0f))));
    ball->touchArea = area;
}

void InGameScene::removeBallTouchArea() {
    if (!ball) return;
    detach(ball->touchArea);
    ball->touchArea = nullptr;
}

void InGameScene::addInteractiveBall() {
    if (placeholderBall) {
        detach(placeholderBall->sprite);
        placeholderBall = nullptr;
    }
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("ball_droppunt.plist");
    FootyBall* placeholder = FootyBall::create();
    placeholder->gameArea = this;
    engine::Sprite* sprite = engine::Sprite::create();
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName("ball.png")) {
        sprite->setSpriteFrame(frame);
    }
    sprite->setScaleX(0.45f * scaleX);
    sprite->setScaleY(0.4f * scaleY);
    addChild(sprite, -1);
    sprite->setVisible(false);
    placeholder->sprite = sprite;
    placeholder->textureSize = 124.0f;
    // Width on screen: 124 x 0.45 = 55.8 points at a scaleX of 1, matching the sprite's horizontal
    // scale.
    placeholder->displaySize = 124.0f * 0.45f * scaleX;
    placeholderBall = placeholder;
    setInteractiveObject(placeholder);
}

void InGameScene::setInteractiveObject(GameIsoObject* object) {
    interactiveObject = object;
}

void InGameScene::setBallTouchPostion(engine::Vec2 point) {
    ballTouchPosition = point;
}

void InGameScene::setSnapVector(engine::Vec2 vector) {
    snapVector.Set(vector.x, vector.y);
}

void InGameScene::addArrowAtPoint(engine::Vec2 point) {
    // An arrow already there is kept, so a second touch during an aim does not add another; a ball
    // that is no longer placed gets none.
    if (arrow || !ball || ball->flightState != BallFlight::Placed) return;
    arrow = keep(GameIsoObject::create());
    arrow->gameArea = this;
    arrow->screenYOffset = 0.0f;
    arrow->zOrderOffset = 0.0f;
    arrow->textureSize = 62.0f;
    arrow->displaySize = 0.0f;
    engine::Sprite* sprite = engine::Sprite::create("ballArrow.png");
    sprite->setScaleY(0.4f * scaleY);
    // Anchored at its left end, so turning and stretching both start from the ball.
    sprite->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    sprite->setPosition(point);
    gameNode->addChild(sprite, 1);
    arrow->sprite = sprite;
    arrow->makeCircleBody(*world, b2_staticBody, isometric::toPlane(point), 0.0f, Material{});
    arrowBaseLength = 62.0f;
    // When the point is the ball's own position, as from onTouchBegan, the distance is 0 and the
    // arrow has no length until the finger moves.
    scaleArrow(point, bridge::ManagerWrapper::getUserPower());
}

void InGameScene::scaleArrow(engine::Vec2 point, float userPower) {
    if (!ball || !ball->sprite) return;
    // A negative (or broken) power from the host draws no arrow and kicks with none.
    const float power = std::isfinite(userPower) && userPower > 0.0f ? userPower : 0.0f;
    // The pull counts only up to six times the user's power. With power 10 and the finger 100
    // points away, the length is min(100, 60) = 60, and the picture's scale is 60 / 6 / 62 x 2,
    // about 0.32 times scaleDiagonal.
    arrowLength = std::min(point.distance(ball->sprite->getPosition()), 6.0f * power);
    if (arrow && arrow->sprite) arrow->sprite->setScaleX(arrowLength / 6.0f / arrowBaseLength * scaleDiagonal * 2.0f);
}

// The sprite goes first, while the arrow can still be followed to it; the null pointer then lets
// addArrowAtPoint make a new one.
void InGameScene::removeArrow() {
    if (!arrow) return;
    detach(arrow->sprite);
    discard(arrow);
    arrow = nullptr;
}

void InGameScene::refreshWind() {
    if (windSprite && wind == 0) {
        windSprite->setScale(0.0f);
        if (windLabel) windLabel->setString("");
    } else if (windSprite) {
        // Keeps the table index within 0 to 4 and drops the sign: a wind of -3 gives strength 3,
        // index 2 and "20 kmh".
        const int strength = std::clamp(std::abs(wind), 1, 5);
        if (windLabel) {
            windLabel->setString(std::to_string(WindSpeeds[strength - 1]) + " kmh");
            windLabel->setScaleX(0.9f * scaleX);
            windLabel->setScaleY(0.9f * scaleY);
        }
        windSprite->setScaleX(0.4f * scaleX);
        windSprite->setScaleY(0.3f * scaleY);
        windSprite->setRotation(wind < 0 ? 0.0f : 180.0f);
        // Under the arrow, clear of it: at its own place the arrow covered
        // the label's top on a 640 x 1136 window.
        if (windLabel) {
            // Measured after the scale and rotation are set, since the bounding box depends on
            // them.
            const float arrowBottom = windSprite->getBoundingBox().getMinY();
            const float labelHalf = windLabel->getBoundingBox().size.height / 2.0f;
            // Only ever moves the label down. With the arrow's bottom at 500, a half height of 10
            // and scaleY 1, a label at 495 drops to 489, while one at 480 stays.
            windLabel->setPositionY(std::min(windLabel->getPosition().y, arrowBottom - labelHalf - scaleY));
        }
    }
    // Set even when there is no wind display. The push has the opposite sign to the wind: at
    // scales of 1, a wind of 2 gives (-0.05, -0.02).
    windForce.Set(static_cast<float>(wind) * -0.025f * scaleX * scaleY,
                  static_cast<float>(wind) * -0.01f * scaleX * scaleY);
}

bool InGameScene::aimingAllowed() const {
    return !levelFileRefused && gameState == Playing && ball && ball->sprite && !ball->caught &&
           ball->flightState == BallFlight::Placed;
}

// The menu's position is the button's centre. The item's content size is used, not its scaled box,
// so the shrink in showChangeKickFeedback is not taken into account. A size of 80 x 20 centred on
// (50, 59) covers x 10 to 90 and y 49 to 69.
engine::Rect InGameScene::changeKickRect() const {
    if (!changeKickMenu || !changeKickItem) return engine::Rect();
    const engine::Size size = changeKickItem->getContentSize();
    const engine::Vec2 centre = changeKickMenu->getPosition();
    return engine::Rect(centre.x - size.width / 2.0f, centre.y - size.height / 2.0f, size.width, size.height);
}

void InGameScene::showChangeKickFeedback(engine::Vec2 point) {
    if (!changeKickItem) return;
    const bool inside = changeKickRect().containsPoint(point);
    changeKickItem->setColor(inside ? engine::Color3B::Black : engine::Color3B::White);
    changeKickItem->setScale(inside ? 0.9f : 1.0f);
}

bool InGameScene::onTouchBegan(engine::Touch* touch) {
    predictAimedLanding();
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (aimingAllowed() && ball->touchArea && ball->touchArea->isVisible() &&
        ball->touchArea->getBoundingBox().containsPoint(point)) {
        addArrowAtPoint(ball->sprite->getPosition());
        showKickMenus(false);
        if (changeKickMenu) {
            changeKickMenu->setEnabled(true);
            changeKickMenu->setVisible(true);
        }
        isAiming = true;
    }
    showChangeKickFeedback(point);
    return true;
}

void InGameScene::onTouchMoved(engine::Touch* touch) {
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (isAiming && aimingAllowed()) {
        const engine::Vec2 centre = ball->sprite->getPosition();
        // The finger's point reflected through the ball: pulling back to the lower left aims to
        // the upper right.
        const engine::Vec2 mirrored = centre * 2.0f - point;
        const float dx = mirrored.x - centre.x;
        const float dy = mirrored.y - centre.y;
        // A finger on the ball's own point gives no direction: the arrow keeps its.
        if (arrow && arrow->sprite && (dx != 0.0f || dy != 0.0f)) {
            // atan covers only half a turn, so a finger right of the ball, which aims left, needs
            // another 180 degrees. With the ball at (100, 100), a finger at (60, 70) gives dx 40,
            // dy 30 and about -36.9 degrees; at (140, 70) dx is -40 and the result is 36.9 + 180 =
            // 216.9. Straight up or down, the division gives an infinity and atan a right angle.
            float angle = -std::atan(dy / dx) * DegreesPerRadian;
            if (point.x > centre.x) angle += 180.0f;
            arrow->sprite->setRotation(angle);
        }
        scaleArrow(point, bridge::ManagerWrapper::getUserPower());
        if (arrow && isSpriteInGameNode(arrow->sprite)) {
            // Only noted here, as one frame can bring many moves; a later point replaces an
            // earlier one still waiting.
            aimToPredict = point;
        } else {
            aimToPredict.reset();
            removeDropSign();
        }
        swipePosition = point;
    }
    showChangeKickFeedback(point);
}

void InGameScene::onTouchEnded(engine::Touch* touch) {
    // Settles a waiting aim before the branches below, so that a late prediction does not bring
    // back the cross they remove.
    predictAimedLanding();
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (changeKickMenu && changeKickMenu->isVisible() && changeKickRect().containsPoint(point)) {
        removeArrow();
        removeDropSign();
        isAiming = false;
        showKickMenus(true);
        hideChangeKick();
        if (ball && ball->touchArea) ball->touchArea->setVisible(true);
    } else if (isAiming && aimingAllowed()) {
        int moveKind = MoveBallAnywhere;
        if (wind != 0 && kickCloseUpVariesWithWind()) {
            // A draw of 2 matches neither test and leaves the ball free to enter anywhere.
            const int r = engine::randomInt(0, 2);
            if (r == 0) moveKind = MoveBallLeftHalf;
            if (r == 1) moveKind = MoveBallRightHalf;
        }
        // Taken before the close-up opens, while the ball still lies where it was aimed from;
        // clearing the record makes getDistanceBallFly measure this kick afresh.
        kickStartPosition = ball->sprite->getPosition();
        distanceRecorded = false;
        kickDistance = 0.0f;
        if (ball->touchArea) ball->touchArea->setVisible(false);
        hideChangeKick();
        openKickCloseUp(moveKind);
    } else {
        // Not aiming, or the play has moved on (a result, a catch): no close-up.
        removeArrow();
        removeDropSign();
        isAiming = false;
        hideChangeKick();
    }
}
