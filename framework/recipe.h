#pragma once

#include <vector>

#include "engine/layer.h"
#include "engine/touch.h"

// The root of every scene layer: a full-window, transparent colour layer
// built in two steps (create, then runRecipe) whose touches reach three
// overridable handlers.
class Recipe : public engine::LayerColor {
public:
    bool init() override;

    // Builds the scene. The base registers the touch listener; every override
    // calls its base class's runRecipe first.
    virtual void runRecipe();

    // Claims every touch, so the moved and ended events of the same finger
    // arrive even in a scene that does not override this.
    virtual bool onTouchBegan(engine::Touch* touch) { return true; }
    virtual void onTouchMoved(engine::Touch* touch) {}
    virtual void onTouchEnded(engine::Touch* touch) {}

    // Position of the first element equal to `item`, or -1 when absent.
    template <class T, class U>
    static int getIndexPlayerInVector(const std::vector<T*>& players, const U* player) {
        return indexOfPointer(players, player);
    }
    template <class T, class U>
    static int getIndexObjectInVector(const std::vector<T*>& objects, const U* object) {
        return indexOfPointer(objects, object);
    }

protected:
    Recipe() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

private:
    template <class T, class U>
    static int indexOfPointer(const std::vector<T*>& items, const U* item) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] == item) return static_cast<int>(i);
        }
        return -1;
    }
};
