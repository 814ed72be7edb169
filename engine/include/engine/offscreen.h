#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"

namespace engine {

class Renderer;

// A picture in memory that the scene draws into with SDL's software renderer.
// Needs no display and no video subsystem. World points (origin bottom-left,
// y up) are scaled from the world size to the surface's pixels.
class OffscreenSurface {
public:
    // Null (logged) when the surface cannot be made or the size is not positive.
    static std::unique_ptr<OffscreenSurface> create(int width, int height);
    virtual ~OffscreenSurface() = default;

    virtual Renderer& renderer() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    // The world size mapped onto the surface. Until one is set, each frame
    // takes the director's window size.
    virtual void setWorldSize(Size worldSize) = 0;

    // Writes what was drawn as a PNG; false (logged) when the file cannot be written.
    virtual bool savePng(const std::string& path) const = 0;
    // What was drawn: straight RGBA8, rows from the top.
    virtual std::vector<std::uint8_t> readPixels() const = 0;
    // One pixel, x from the left and y from the top; transparent black outside.
    virtual Color4B pixelAt(int x, int y) const = 0;
};

// The same with the phone's renderer, OpenGL ES 2.0, on a headless EGL
// context of its own (engine/headless_gl_context.h); read back with
// glReadPixels. Null (logged) when no such context can be made.
std::unique_ptr<OffscreenSurface> createGlesOffscreenSurface(int width, int height);

}  // namespace engine
