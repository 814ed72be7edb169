#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Renderer;

// Drawing with OpenGL ES 2.0 into the default framebuffer of the GL context
// that is current on the calling thread: on a phone the surface the host made
// (the GL thread of its surface view), here a headless one. Every call needs
// that context current. World points (origin bottom-left, y up) are scaled
// from the world size to the surface's pixels.
class GlesSurface {
public:
    // Null (logged) when no context is current, the size is not positive or
    // the shaders do not build.
    static std::unique_ptr<GlesSurface> createOnCurrentContext(int pixelWidth, int pixelHeight);
    // Deletes its GL objects in the current context, which must still be its own.
    virtual ~GlesSurface() = default;

    virtual Renderer& renderer() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The surface changed size (pixels); the next frame takes the new size.
    virtual void resize(int pixelWidth, int pixelHeight) = 0;
    // Until one is set, each frame takes the director's window size.
    virtual void setWorldSize(Size worldSize) = 0;

    // The context it drew with is gone (a phone drops it while paused) and a
    // new one is current: the old GL names are forgotten, never deleted, the
    // shaders are built anew and every texture uploads again from the pixels
    // the engine keeps, on first use. False (logged) when the shaders do not build.
    virtual bool adoptNewContext() = 0;

    // What the framebuffer holds: straight RGBA8, rows from the top.
    virtual std::vector<std::uint8_t> readPixels() const = 0;
};

}  // namespace engine
