#pragma once

#include "engine/node.h"

namespace engine {

// The root of what is on screen. Its content size is the window size at the
// moment it is created.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
};

}  // namespace engine
