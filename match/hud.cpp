/*
 * Draws what lies over the match: the back button, the lives, the score in arcade mode and the
 * tutorial text. There are two layouts, and the choice is made once, in addHUDLayer: if hudBar
 * exists, the lives are its children and use its scaled points, otherwise they hang on gameNode in
 * window points. lifePosition, addStar and the caption all look at hudBar, so it must be created
 * before them. lifeStars holds the star now shown in each slot, and addLife and removeLife replace
 * it there.
 */
#include <algorithm>

#include "bridge/manager_wrapper.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/particle_presets.h"
#include "engine/particle_system.h"
#include "framework/sound_helpers.h"
#include "match/in_game_scene.h"
#include "match/tutorial_callout.h"

namespace {

float windowHeight() {
    return engine::Director::getInstance()->getWinSize().height;
}

}  // namespace

void InGameScene::addBackButton() {
    const float W = engine::Director::getInstance()->getWinSize().width;
    // In design points: the box, and the square at the window's corner that
    // answers a finger (a 21-point box alone is about 2 mm on a phone).
    constexpr float BoxRight = 28.0f, BoxBottom = 5.0f, Reach = BackButtonReach;
    engine::Sprite* box = engine::Sprite::create("rectangle 21x21.png");
    box->setColor(engine::Color3B::Black);
    box->setOpacity(100);
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    box->setScale(scaleDiagonal);
    // The box's left edge is 28 scaled points from the window's right side and its bottom 5 above
    // the lower edge; the touch square is worked out from these two distances.
    box->setPosition(W - BoxRight * scaleDiagonal, BoxBottom * scaleDiagonal);
    gameNode->addChild(box, 99);

    // The item is the whole square, in the box's own points; the cross shows
    // centred on the box.
    const engine::Size size = box->getContentSize();
    // In the box's points the window's corner lies at (28, -5). Starting at 28 - Reach makes the
    // square end exactly at the right edge and begin at the bottom one.
    const engine::Vec2 squareOrigin(BoxRight - Reach, -BoxBottom);
    engine::Node* square = engine::Node::create();
    square->setContentSize(engine::Size(Reach, Reach));
    engine::Sprite* cross = engine::Sprite::create("Cross48.png");
    cross->setScale(0.5f);
    // The cross is a child of the square, so the box's centre is converted to the square's points.
    // For a box of 21 x 21 that is (Reach - 17.5, 15.5).
    cross->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f) - squareOrigin);
    square->addChild(cross);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(square, nullptr, [this](engine::MenuItem*) { back(); });
    item->setName("back");
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(squareOrigin + engine::Vec2(Reach / 2.0f, Reach / 2.0f));
    box->addChild(menu, 5);
}

float InGameScene::backButtonReach() const {
    // The box is scaled by scaleDiagonal and the square with it, so this is the reach in window
    // points. displayInstruction uses it to keep its text clear of the button.
    return BackButtonReach * scaleDiagonal;
}

bool InGameScene::barLayout() const {
    // An exact comparison: only a window 568 points tall, on a level with a goal, gets the bar.
    return haveGoal && windowHeight() == 568.0f;
}

void InGameScene::addHUDLayer() {
    if (barLayout()) {
        hudBar = engine::Sprite::create("rectangle 320x80.png");
        hudBar->setScaleX(scaleX);
        hudBar->setScaleY(0.45f * scaleY);
        hudBar->setColor(engine::Color3B(170, 170, 170));
        // Anchored at its top left corner, the bar hangs down from the window's upper edge
        // whatever its scale.
        hudBar->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        hudBar->setPosition(0.0f, windowHeight());
        gameNode->addChild(hudBar, 99);
    }
    addLivesHUD();
    if (bridge::ManagerWrapper::getIsArcade()) addScoreHUD();
}

engine::Vec2 InGameScene::lifePosition(int index) const {
    // In the bar the stars stand at x = 70, 90 and 110 in the bar's own points; without it, at 30,
    // 50 and 70 in window points.
    if (hudBar) return engine::Vec2(70.0f + 20.0f * static_cast<float>(index), 37.0f);
    return engine::Vec2(30.0f + 20.0f * static_cast<float>(index), windowHeight() - 45.0f);
}

engine::Sprite* InGameScene::addStar(const std::string& picture, int index, int zOrder) {
    engine::Sprite* star = engine::Sprite::create(picture);
    star->setPosition(lifePosition(index));
    if (hudBar) {
        star->setScaleX(0.2f);
        // Dividing by the bar's vertical scale cancels its flattening. With a bar scale of 0.45
        // the star gets about 0.44, which shows as 0.2 again. A bar scale of zero skips the
        // division.
        star->setScaleY(hudBar->getScaleY() != 0.0f ? 0.2f / hudBar->getScaleY() : 0.2f);
        hudBar->addChild(star, zOrder);
    } else {
        star->setScale(0.2f);
        gameNode->addChild(star, zOrder);
    }
    return star;
}

// The caption at scale 3 inside the bar, but no wider than the room left of
// the first star and no taller than the bar, and never squashed by the
// bar's own scales: at scale 3 a narrow window cut it to "ives" over the stars.
void InGameScene::fitCaptionToBar(engine::Label* caption) const {
    const engine::Size text = caption->getContentSize();
    const engine::Size bar = hudBar->getContentSize();
    const float barScaleX = hudBar->getScaleX(), barScaleY = hudBar->getScaleY();
    // An empty text or a bar without scale would lead to a division by zero, so the caption keeps
    // the scale it has.
    if (text.width <= 0.0f || text.height <= 0.0f || barScaleX <= 0.0f || barScaleY <= 0.0f) return;
    constexpr float StarHalfWidth = 13.0f;
    // The caption grows both ways from its centre, so the nearer limit counts twice. With the
    // caption at x = 35 and the first star's edge at 70 - 13 = 57, the room is 2 * 22 = 44 points.
    const float room = 2.0f * std::min(caption->getPosition().x, lifePosition(0).x - StarHalfWidth - caption->getPosition().x);
    // The smallest of the three limits wins. With bar scales 1 and 0.45, a bar 80 points high and
    // a text of 40 x 20, they are 3, 1.1 and 1.44, so 1.1 is used.
    const float onScreen = std::min({3.0f * barScaleX, room * barScaleX / text.width,
                                     0.8f * bar.height * barScaleY / text.height});
    // Dividing by each of the bar's scales gives the letters the same scale on screen both ways:
    // 1.1 across and about 2.44 down in the example.
    caption->setScaleX(onScreen / barScaleX);
    caption->setScaleY(onScreen / barScaleY);
}

void InGameScene::addLivesHUD() {
    if (hudBar) {
        engine::Label* caption = engine::Label::createWithSystemFont("Lives", "", 17.0f);
        caption->setPosition(35.0f, 40.0f);
        // Has to follow setPosition, because the room is measured from the caption's place.
        fitCaptionToBar(caption);
        caption->setContrastOutline(1.0f);
        hudBar->addChild(caption, 99);
    } else {
        engine::Sprite* box = engine::Sprite::create("rectangle 80x50.png");
        box->setColor(engine::Color3B::Black);
        box->setOpacity(200);
        box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        const engine::Size size = box->getContentSize();
        // The anchor is the lower left corner, so the box's own height is taken off to leave 10
        // points above it.
        box->setPosition(10.0f, windowHeight() - 10.0f - size.height);
        gameNode->addChild(box, 99);
        engine::Label* caption = engine::Label::createWithSystemFont("LIVES", "", 15.0f);
        caption->setPosition(size.width / 2.0f, size.height - 15.0f);
        box->addChild(caption, 99);
    }
    lifeStars.clear();
    for (int i = 0; i < 3; ++i) lifeStars.push_back(addStar("Star.png", i, 100));
}

void InGameScene::addLife(int slotNumber) {
    // Slots count from 1 here but from 0 in removeLife. The size test also turns away calls made
    // before addLivesHUD has filled the list.
    if (slotNumber < 1 || slotNumber > 3 || lifeStars.size() != 3) {
        engine::log("addLife %d ignored: no such life slot", slotNumber);
        return;
    }
    const int index = slotNumber - 1;
    // The new star is drawn at 100, above the grey one that removeLife puts at 99.
    lifeStars[static_cast<std::size_t>(index)] = addStar("Star.png", index, 100);
    engine::ParticleSystem* burst = engine::ParticleSystem::create(engine::particle_presets::Galaxy);
    burst->setTexture("Star.png");
    burst->setLife(0.5f);
    burst->setDuration(1.5f);
    // lifePosition answers in the points of the stars' parent, so the burst has to be added to
    // that same parent.
    burst->setPosition(lifePosition(index));
    (hudBar ? static_cast<engine::Node*>(hudBar) : gameNode)->addChild(burst, 101);
}

void InGameScene::removeLife(int index) {
    if (index < 0 || index > 2 || lifeStars.size() != 3) {
        engine::log("removeLife %d ignored: no such life slot", index);
        return;
    }
    engine::Sprite* current = lifeStars[static_cast<std::size_t>(index)];
    // The old star fades for 1.5 s over the grey one. The slot takes the grey star at once, so
    // lifeStars doesn't keep pointing at a star on its way out.
    current->runAction(engine::Sequence::create(
        engine::FadeOut::create(1.5f),
        engine::CallFuncN::create([this](engine::Node* node) { removeSpriteFinishAnimation(node); })));
    lifeStars[static_cast<std::size_t>(index)] = addStar("Star_Grey.png", index, 99);
}

void InGameScene::removeSpriteFinishAnimation(engine::Node* node) {
    if (node && hudBar && node->getParent() == hudBar) hudBar->removeChild(node);
}

// Looks up the text by index in the helper data, passes it to the host and shows it in a callout.
// A missing list, an index out of range or an entry that isn't a string is logged, and a callout
// already on screen then stays.
void InGameScene::displayInstruction(engine::Vec2 position, engine::Size size, int index, int extra) {
    const engine::ValueMap help = getHelperData();
    const auto tutorials = help.find("Tutorials");
    if (tutorials == help.end() || tutorials->second.type() != engine::Value::Type::Vector) {
        engine::log("tutorial text %d skipped: help.plist has no \"Tutorials\" list", index);
        return;
    }
    const engine::ValueVector& texts = tutorials->second.asValueVector();
    if (index < 0 || static_cast<std::size_t>(index) >= texts.size() ||
        texts[static_cast<std::size_t>(index)].type() != engine::Value::Type::String) {
        engine::log("tutorial text %d skipped: \"Tutorials\" in help.plist has no text there", index);
        return;
    }
    const std::string& text = texts[static_cast<std::size_t>(index)].asString();
    bridge::ManagerWrapper::displayInstruction(text, position.x, position.y, size.width, size.height, index, extra);
    // The previous callout goes first, so there is one at most.
    detach(tutorialCallout.get());
    // Sized as the result banner's text is, so that it reads as well on
    // every window; clear of the back button and the kick buttons, which a
    // touch on the box would press.
    float buttonsTop = backButtonReach();
    for (const engine::Menu* menu : {snapKickMenu, dropPuntMenu, torpedoMenu}) {
        if (!menu) continue;
        for (const engine::Node* item : menu->getChildren()) {
            // The top edge of each kick button in world points. The highest one, or the back
            // button's reach if that is higher, is the level the callout must stay above.
            const float itemTop = item->convertToWorldSpace(engine::Vec2(0.0f, item->getContentSize().height)).y;
            buttonsTop = std::max(buttonsTop, itemTop);
        }
    }
    // position.y counts from the top, while the scene counts from the bottom: on a window 568
    // tall, 100 becomes 468. The host was given the unconverted value.
    tutorialCallout = tutorial_callout::add(hudNode, 98, text, engine::Vec2(position.x, windowHeight() - position.y),
                                            engine::Size(size.width, size.height) * scaleDiagonal,
                                            scaleDiagonal * 20.0f, buttonsTop);
}

bool InGameScene::isSpriteInGameNode(const engine::Node* node) const {
    // True only for a direct child of gameNode; a null node, or one deeper in the tree, gives
    // false.
    return node && gameNode && node->getParent() == gameNode;
}
