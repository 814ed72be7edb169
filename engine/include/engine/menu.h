#pragma once

#include <vector>

#include "engine/menu_item.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/touch_listener.h"

namespace engine {

class Touch;

// Holds menu items (its children) and turns touches into their callbacks.
// A touch that begins on an enabled, visible item is claimed: the item shows
// its pressed look while the touch is over it, and fires if the touch ends
// over it. The menu never swallows: listeners behind it see the same touch.
// Items are placed from the menu's position (its content size is zero); the
// menu passes its colour and opacity on to them.
class Menu : public Node {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... More>
    static Menu* create(MenuItem* first, More*... more) {
        return createWithArray(std::vector<MenuItem*>{first, more...});
    }
    using Node::init;

    // A disabled menu claims no touch; its items keep their own look.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item under a touch in progress, or null.
    MenuItem* getPressedItem() const { return pressed_.get(); }

    void onEnter() override;
    ~Menu() override;

private:
    Menu() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
    bool init(const std::vector<MenuItem*>& items);
    // The front-most enabled, visible item under a world point.
    MenuItem* itemAt(Vec2 world) const;
    bool shownOnScreen() const;

    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);

    RefPtr<TouchListener> listener_;
    RefPtr<MenuItem> pressed_;
    bool enabled_ = true;
};

}  // namespace engine
