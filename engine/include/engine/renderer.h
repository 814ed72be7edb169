#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/color.h"
#include "engine/geometry.h"

namespace engine {

class Texture;

// One corner of a drawn triangle: position in world points (origin bottom-left,
// y up), colour multiplied into the texture, texture coordinates 0..1 from the
// picture's top-left.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// The drawing interface the scene graph draws through. Every node draws as
// triangles; back ends map world points to their pixels.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(Color4B clearColor) = 0;
    // `count` is a multiple of 3. A null texture fills with the vertex colours.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count) = 0;
    virtual void endFrame() = 0;
    // Makes ready, outside a frame, what drawing `texture` needs (its pixels
    // decoded, its upload), so that its first draw costs no more than the
    // ones after it. A renderer that keeps nothing does nothing.
    virtual void prepare(const Texture& texture) { (void)texture; }
    // How many times a picture (a texture read from a file) was uploaded:
    // a scene whose pictures were prepared uploads none while it plays.
    virtual std::uint64_t pictureUploads() const { return 0; }
    // True for a renderer that throws away whatever it is given: the director
    // then neither visits nor draws the scene (no vertices, no draw transforms).
    virtual bool isSilent() const { return false; }
};

// Draws nothing: scenes run with no window, no GPU and no drawing cost. What
// later frames depend on (a streak's points, particles) advances in the
// frame's updates, never in drawing, so skipping the drawing changes nothing.
class SilentRenderer final : public Renderer {
public:
    void beginFrame(Color4B) override {}
    void drawTriangles(const Texture*, const Vertex*, std::size_t) override {}
    void endFrame() override {}
    bool isSilent() const override { return true; }
};

}  // namespace engine
