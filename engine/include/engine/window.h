#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"

namespace engine {

class Renderer;

// The desktop player's window. Mouse buttons and motion (id 0) and touch
// fingers become Director::queueTouch calls in world points; closing the
// window asks to quit. World points are scaled from the world size to the
// window's pixels, as offscreen.
class Window {
public:
    // Null (logged) when there is no display or SDL cannot open the window.
    static std::unique_ptr<Window> create(const std::string& title, int width, int height);
    virtual ~Window() = default;

    virtual Renderer& renderer() = 0;
    // Until one is set, each frame takes the director's window size.
    virtual void setWorldSize(Size worldSize) = 0;

    // Handles every pending event; false once the user asked to quit.
    virtual bool pollEvents() = 0;
    virtual bool isQuitRequested() const = 0;

    // The next frame drawn is also written to `pngPath` (failures are logged).
    virtual void captureNextFrame(const std::string& pngPath) = 0;
};

}  // namespace engine
