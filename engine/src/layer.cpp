/*
 * Provides a node the size of the window, and a variant filled with one colour. The colour is kept
 * in the node's own colour and opacity, and the fill is drawn with the displayed colour passed to
 * draw rather than the one given at creation.
 */
#include "engine/layer.h"

#include "engine/director.h"
#include "engine/renderer.h"

namespace engine {

Layer* Layer::create() { return engine::create<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(Color4B color) { return engine::create<LayerColor>(color); }

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return engine::create<LayerColor>(color, width, height);
}

// Takes the window's size at this moment and leaves the rest to the sized overload.
bool LayerColor::init(Color4B color) {
    const Size window = Director::getInstance()->getWinSize();
    return init(color, window.width, window.height);
}

bool LayerColor::init(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow the base init, which sets the window's size and would overwrite this one.
    setContentSize(Size(width, height));
    // The node keeps colour and opacity apart, so the alpha is handed over separately.
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) {
    const Size size = getContentSize();
    const Vec2 corners[4] = {toWorld.apply(Vec2(0.0f, 0.0f)), toWorld.apply(Vec2(size.width, 0.0f)),
                             toWorld.apply(Vec2(size.width, size.height)), toWorld.apply(Vec2(0.0f, size.height))};
    // Two counter-clockwise triangles sharing the bottom-left to top-right diagonal.
    const Vertex vertices[6] = {
        {corners[0], displayedColor, {0.0f, 1.0f}}, {corners[1], displayedColor, {1.0f, 1.0f}},
        {corners[2], displayedColor, {1.0f, 0.0f}}, {corners[0], displayedColor, {0.0f, 1.0f}},
        {corners[2], displayedColor, {1.0f, 0.0f}}, {corners[3], displayedColor, {0.0f, 0.0f}},
    };
    // No texture is bound, so the vertex colours alone make the fill.
    renderer.drawTriangles(nullptr, vertices, 6);
}

}  // namespace engine
