#pragma once

#include <functional>

#include "engine/ref.h"
#include "engine/touch.h"

namespace engine {

// Callbacks for one touch at a time, attached to a node through the
// TouchDispatcher. onTouchBegan answers whether the listener claims the touch;
// only a claimed touch brings its moved, ended and cancelled events. Without
// an onTouchBegan the listener claims nothing.
class TouchListener : public Ref {
public:
    static TouchListener* create();
    bool init() { return true; }

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    // A swallowing listener that claims a touch keeps the listeners behind it
    // from being asked about that touch. Off by default.
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

private:
    bool swallowTouches_ = false;
};

}  // namespace engine
