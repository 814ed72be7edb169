#pragma once

#include "engine/node.h"

namespace engine {

// A full-window container. Its content size is the window size at the moment
// it is created; its anchor is its bottom-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
};

// A layer that fills its content rectangle with one colour. The colour's alpha
// is the layer's opacity; both can be changed later with setColor/setOpacity.
class LayerColor : public Layer {
public:
    using Layer::init;  // the init overloads of this class add to it
    // Covers the window.
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    bool init(Color4B color);
    bool init(Color4B color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) override;

protected:
    LayerColor() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
};

}  // namespace engine
