/*
 * Builds a text box over the field and lets the next touch dismiss it. add wraps the words first,
 * because the wrapped label's size decides the box's size, and the box's size decides where it can
 * lie. The box, its backing and the label are then nested as nodes under the parent, and a touch
 * listener tied to the box hides and removes it.
 */
#include "match/tutorial_callout.h"

#include <algorithm>
#include <sstream>

#include "engine/action_instant.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/touch_listener.h"

namespace tutorial_callout {

namespace {

// White text on this blue stands out by more than 15:1, whatever lies under the box.
const engine::Color4B Backing(15, 25, 70, 255);
const engine::Color4B Edge(250, 210, 20, 255);

}  // namespace

// Fills lines greedily. With one unit a character and width 9, "run to the ball" gives "run to"
// (adding "the" would make 10) and "the ball" (8). Line breaks and repeated spaces in the text
// count as one gap, and blank text gives no lines.
std::vector<std::string> wrapWords(const std::string& text, float width,
                                   const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (!lines.empty() && measure(lines.back() + " " + word) <= width) {
            lines.back() += " " + word;
        } else {
            lines.push_back(word);
        }
    }
    return lines;
}

engine::Node* add(engine::Node* parent, int zOrder, const std::string& text, engine::Vec2 topLeft, engine::Size size,
                  float fontSize, float floor) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float padding = 0.4f * fontSize;
    const float edge = std::max(2.0f, 0.08f * fontSize);

    engine::Label* label = engine::Label::createWithSystemFont("", "", fontSize);
    const float textWidth = std::min(size.width, window.width) - 2.0f * padding;
    // The label measures its own candidates, so it is left holding the last one tried; the wrapped
    // text must be set afterwards, before its size is read.
    const std::vector<std::string> lines = wrapWords(text, textWidth, [label](const std::string& line) {
        label->setString(line);
        return label->getContentSize().width;
    });
    std::string wrapped;
    for (const std::string& line : lines) wrapped += (wrapped.empty() ? "" : "\n") + line;
    label->setString(wrapped);
    label->setColor(engine::Color3B::White);

    const engine::Size textSize = label->getContentSize();
    // Grows past the asked width for a long word: asked 200, font size 20 gives padding 8, so a
    // word 210 wide makes the box 226. The window's width caps it, which also keeps the upper
    // bound of the clamp for x from going below zero.
    const float width = std::min(std::max(size.width, textSize.width + 2.0f * padding), window.width);
    const float height = std::min(std::max(size.height, textSize.height + 2.0f * padding), window.height);
    const float x = std::clamp(topLeft.x, 0.0f, window.width - width);
    // Where the box does not fit under its corner it goes above, clear of
    // the player or ball it points at, rather than being pushed up over them.
    const float gap = 1.5f * fontSize;
    // A floor too high for this box is lowered until the box fits, so the later clamp of y never
    // has its lower bound above its upper one.
    const float bottom = std::clamp(floor, 0.0f, window.height - height);
    float y = topLeft.y - height;
    // With window height 480, floor 60, box height 100, font size 20 and a corner at 120, y would
    // be 20, below the floor; the top would reach 120 + 30 + 100 = 250, so the box goes to 150.
    // Without that room it stays under the corner and is clamped up to the floor.
    if (y < bottom && topLeft.y + gap + height <= window.height) y = topLeft.y + gap;
    y = std::clamp(y, bottom, window.height - height);

    engine::LayerColor* box = engine::LayerColor::create(Edge, width, height);
    box->setName(NodeName);
    box->setPosition(x, y);
    // The outer layer is the edge colour; this smaller one covers all but a border of width edge
    // on every side.
    engine::LayerColor* backing = engine::LayerColor::create(Backing, width - 2.0f * edge, height - 2.0f * edge);
    backing->setPosition(edge, edge);
    box->addChild(backing, 0);
    label->setPosition(width / 2.0f, height / 2.0f);
    box->addChild(label, 1);
    parent->addChild(box, zOrder);

    // Claims nothing: the touch that takes the box away still plays.
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onTouchBegan = [box](engine::Touch*) {
        // Hiding takes effect at once while the removal runs as an action, so the visibility test
        // stops a second touch from queuing another removal.
        if (box->isVisible()) {
            box->setVisible(false);
            box->runAction(engine::RemoveSelf::create());
        }
        return false;
    };
    engine::Director::getInstance()->getTouchDispatcher().addListener(listener, box);
    return box;
}

}  // namespace tutorial_callout
