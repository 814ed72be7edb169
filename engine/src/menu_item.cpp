/*
 * Nodes that can be pressed and that run a callback when activated. The base class keeps the
 * enabled and selected flags and the callback; the label item shows a press by zooming and a
 * disabled state by colour, while the sprite item switches between child images. Both override the
 * state methods and call the base versions to change the flags, so what is shown and the flags
 * must be kept in step there.
 */
#include "engine/menu_item.h"

#include "engine/label.h"

namespace engine {

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    callback_ = std::move(callback);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadesColorAndOpacity(true);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keepAlive(this);  // the callback may remove the item
    const Callback callback = callback_;  // and may replace it
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

bool MenuItem::containsWorldPoint(Vec2 world) const {
    const Size size = getContentSize();
    // The point is brought into the item's own space, so the test also holds for a scaled or
    // rotated item, including one zoomed by a press.
    return Rect(Vec2(), size).containsPoint(convertToNodeSpace(world));
}

MenuItemLabel* MenuItemLabel::create(Label* label, Callback callback) {
    return engine::create<MenuItemLabel>(label, std::move(callback));
}

bool MenuItemLabel::init(Label* label, Callback callback) {
    // Fails before anything is stored if there is no label; the other methods use label_ without
    // checking it.
    if (!label || !initWithCallback(std::move(callback))) return false;
    label_ = label;
    enabledLabelColor_ = label->getColor();
    label->setAnchorPoint(Vec2());
    label->setPosition(Vec2());
    addChild(label);
    // The size is not read here, so creating the item does not force the label to lay out its
    // text.
    markContentSizePending();
    return true;
}

void MenuItemLabel::settleContentSize() const {
    // Menu items are never const objects: the item takes its label's size when first asked.
    const_cast<MenuItemLabel*>(this)->setContentSize(label_->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    label_->setString(text);
    markContentSizePending();
}

void MenuItemLabel::setDisabledColor(Color3B color) {
    disabledColor_ = color;
    // While enabled the colour is only remembered; setEnabled applies it later.
    if (!isEnabled()) label_->setColor(color);
}

void MenuItemLabel::selected() {
    // A second press must not get through: scaleBeforePress_ would then take the zoomed scale, and
    // the item would stay enlarged after release.
    if (!isEnabled() || isSelected()) return;
    MenuItem::selected();
    scaleBeforePress_ = getScale();
    setScale(scaleBeforePress_ * PressedZoom);
}

void MenuItemLabel::unselected() {
    if (!isSelected()) return;
    MenuItem::unselected();
    setScale(scaleBeforePress_);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Disabling twice would otherwise save the disabled colour as the enabled one and lose the
    // original.
    if (enabled == isEnabled()) return;
    if (!enabled) {
        // Undoes the zoom of a press in progress, since a disabled item cannot be selected again
        // to correct it.
        unselected();
        // Read now rather than at creation, so a colour given to the label in the meantime comes
        // back on enabling.
        enabledLabelColor_ = label_->getColor();
    }
    label_->setColor(enabled ? enabledLabelColor_ : disabledColor_);
    MenuItem::setEnabled(enabled);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    return engine::create<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal || !initWithCallback(std::move(callback))) return false;
    // The same node given twice is one image, shown in both states.
    normal_ = normal;
    // A node can have only one parent, so a repeated image must not reach addChild twice. An empty
    // slot makes showImages fall back to the normal image.
    selected_ = selected == normal ? nullptr : selected;
    disabled_ = disabled == normal || disabled == selected ? nullptr : disabled;
    for (Node* image : {normal_, selected_, disabled_}) {
        if (!image) continue;
        image->setAnchorPoint(Vec2());
        image->setPosition(Vec2());
        addChild(image);
    }
    // The bounding box takes in the image's own scale: one of 40 by 20 at scale 2 makes an item of
    // 80 by 40. The other images do not affect the size.
    setContentSize(normal->getBoundingBox().size);
    showImages();
    return true;
}

void MenuItemSprite::showImages() {
    Node* shown = normal_;
    // Disabled goes before selected, and a state without an image of its own shows the normal one.
    if (!isEnabled() && disabled_) shown = disabled_;
    else if (isEnabled() && isSelected() && selected_) shown = selected_;
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    // Drops a press in progress, so that the item does not come back looking pressed when it is
    // enabled again. The base version is enough, as showImages runs below.
    if (!enabled) MenuItem::unselected();
    MenuItem::setEnabled(enabled);
    showImages();
}

}  // namespace engine
