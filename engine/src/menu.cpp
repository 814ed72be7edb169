/*
 * Turns touches into presses of menu items. One listener feeds four handlers that share pressed_:
 * a touch that begins on an item stores it there, moves switch its pressed look off and on, and
 * the end of the touch activates it if the touch is still over it. A cancel lets go without
 * activating. While pressed_ is set a further touch is refused, so one item is tracked at a time.
 */
#include "engine/menu.h"

#include "engine/director.h"
#include "engine/touch.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) { return engine::create<Menu>(items); }

bool Menu::init(const std::vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    setCascadesColorAndOpacity(true);
    for (MenuItem* item : items) {
        if (item) addChild(item);
    }
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](Touch* touch) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch) { touchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch) { touchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch* touch) { touchCancelled(touch); };
    return true;
}

Menu::~Menu() {
    if (pressed_) pressed_->unselected();
}

void Menu::onEnter() {
    Node::onEnter();
    // A cleanup (removal from the tree) takes the listener away; entering again brings it back.
    TouchDispatcher& dispatcher = Director::getInstance()->getTouchDispatcher();
    if (!dispatcher.hasListener(listener_.get())) dispatcher.addListener(listener_.get(), this);
}

bool Menu::shownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// getChildren() is in drawing order, so walking it backwards finds the topmost item first: where
// items at z 0 and z 1 overlap, the one at 1 gets the touch.
MenuItem* Menu::itemAt(Vec2 world) const {
    const std::vector<Node*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // The whole parent chain is checked, since hiding a parent leaves this menu's own visible flag
    // set.
    if (!enabled_ || pressed_ || !shownOnScreen()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    pressed_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!pressed_) return;
    // Only the item the touch began on can fire; sliding off shows it released.
    const bool over = pressed_->isEnabled() && pressed_->containsWorldPoint(touch->getLocation());
    if (over && !pressed_->isSelected()) pressed_->selected();
    if (!over && pressed_->isSelected()) pressed_->unselected();
}

void Menu::touchEnded(Touch* touch) {
    // Taking the item out of pressed_ first keeps it alive through its callback and leaves the
    // menu free for the next touch.
    RefPtr<MenuItem> item = std::move(pressed_);
    if (!item) return;
    item->unselected();
    // The parent test rejects an item that was taken out of the menu during the press.
    if (enabled_ && item->getParent() == this && item->isVisible() && item->isEnabled() &&
        item->containsWorldPoint(touch->getLocation())) {
        RefPtr<Menu> keepAlive(this);  // the callback may remove the menu
        item->activate();
    }
}

void Menu::touchCancelled(Touch*) {
    RefPtr<MenuItem> item = std::move(pressed_);
    if (item) item->unselected();
}

}  // namespace engine
