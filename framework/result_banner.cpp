/*
 * Shows a scene's result in two calls: the first slides in a fully transparent sprite, and the
 * second puts a label on it. The sprite's name carries the text between them, so it must not
 * change before addResultBannerText runs.
 */
#include "framework/result_banner.h"

#include <utility>

#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/label.h"

engine::Sprite* slideInResultBanner(engine::Node* parent, const std::string& text, const std::string& picture,
                                    std::function<void(engine::Node*)> arrived) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Sprite* banner = engine::Sprite::create(picture);
    banner->setColor(engine::Color3B::Black);
    banner->setOpacity(0);
    banner->setName(text);
    banner->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // In a 320 by 480 window the middle moves from (-160, 240) to (160, 240), so a picture up to
    // 320 wide starts fully outside.
    banner->setPosition(-window.width / 2.0f, window.height / 2.0f);
    parent->addChild(banner, 99);
    // The sequence holds `arrived` back until the move has finished.
    banner->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, engine::Vec2(window.width / 2.0f, window.height / 2.0f)),
        engine::CallFuncN::create(std::move(arrived))));
    return banner;
}

void addResultBannerText(engine::Node* banner, const std::string& fontName, float size) {
    engine::Label* label = engine::Label::createWithSystemFont(banner->getName(), fontName, size);
    label->setColor(engine::Color3B::White);
    // The box is clear: without a ring the text is lost over white lines, players or the wheel's track.
    label->setContrastOutline(2.5f);
    const engine::Size box = banner->getBoundingBox().size;
    label->setPosition(box.width / 2.0f, box.height / 2.0f);
    banner->addChild(label, 5);
}
