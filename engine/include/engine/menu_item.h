#pragma once

#include <functional>
#include <string>

#include "engine/color.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace engine {

class Label;

// A touchable item of a Menu. Its rectangle is its content (anchor at the
// centre); it passes its colour and opacity on to what it shows.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Runs the callback, if the item is enabled.
    virtual void activate();
    // The pressed look, shown while a touch that began on the item is over it.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    // A disabled item ignores touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Whether a world point lies on the item's content rectangle.
    bool containsWorldPoint(Vec2 world) const;

protected:
    MenuItem() = default;
    bool initWithCallback(Callback callback);

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item showing a Label. Pressed, it zooms to 1.2 times its size; disabled,
// the label turns the disabled colour.
class MenuItemLabel : public MenuItem {
public:
    using MenuItem::init;  // the init overloads of this class add to it
    static constexpr float PressedZoom = 1.2f;
    static constexpr Color3B DefaultDisabledColor{126, 126, 126};

    static MenuItemLabel* create(Label* label, Callback callback = {});

    Label* getLabel() const { return label_.get(); }
    // Changes the text; the item takes the new text's size.
    void setString(const std::string& text);
    void setDisabledColor(Color3B color);
    Color3B getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    MenuItemLabel() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
    bool init(Label* label, Callback callback);
    // The label's text is laid out only when the item's size is first asked for.
    void settleContentSize() const override;

    RefPtr<Label> label_;
    Color3B disabledColor_ = DefaultDisabledColor;
    Color3B enabledLabelColor_ = Color3B::White;
    float scaleBeforePress_ = 1.0f;
};

// An item showing one of three nodes (usually sprites): the normal one, the
// selected one while pressed, the disabled one while disabled. A missing
// selected or disabled image shows the normal one. The item's size is the
// normal image's bounding box.
class MenuItemSprite : public MenuItem {
public:
    using MenuItem::init;  // the init overloads of this class add to it
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback = {});
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = {});

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    MenuItemSprite() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);
    void showImages();

    Node* normal_ = nullptr;  // children of the item
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
