/*
 * Opens an SDL window with its renderer and turns mouse and finger input into engine touches.
 * Window::create starts video, makes both handles and passes them to the window object, which owns
 * them from then on. pollEvents drains SDL's queue; positions are scaled to the world size with y
 * pointing up, then queued on the Director. A quit event only sets a flag, which the caller learns
 * from the return value.
 */
#include "engine/window.h"

#include "engine/director.h"
#include "engine/display.h"
#include "engine/log.h"
#include "sdl/sdl_renderer.h"

namespace engine {

namespace {

constexpr int MouseTouchId = 0;

class SdlWindow final : public Window {
public:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_{window}, renderer_(renderer, true) {}
    ~SdlWindow() override = default;

    Renderer& renderer() override { return renderer_; }
    void setWorldSize(Size worldSize) override { renderer_.setWorldSize(worldSize); }
    bool isQuitRequested() const override { return quitRequested_; }
    void captureNextFrame(const std::string& pngPath) override { renderer_.captureNextFrame(pngPath); }

    // Handles everything pending, even events queued behind a quit. Once a quit has been seen,
    // this returns false on every later call as well.
    bool pollEvents() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        return !quitRequested_;
    }

private:
    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                quitRequested_ = true;
                break;
            // Touch screens also send made-up mouse events; the finger events carry those touches.
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                    mouseDown_ = true;
                    queue(TouchPhase::Began, MouseTouchId, fromWindow(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only while the left button is held; hovering queues nothing.
                if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                    queue(TouchPhase::Moved, MouseTouchId, fromWindow(event.motion.x, event.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // Requiring mouseDown_ keeps Ended paired with a Began: a release after the touch
                // was cancelled by focus loss, or whose press was never seen, is dropped.
                if (mouseDown_ && event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                    mouseDown_ = false;
                    queue(TouchPhase::Ended, MouseTouchId, fromWindow(event.button.x, event.button.y));
                }
                break;
            case SDL_WINDOWEVENT:
                // The release may go to another window once focus is gone, so the touch is
                // cancelled here. The event carries no position, hence the last one converted.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
                    mouseDown_ = false;
                    queue(TouchPhase::Cancelled, MouseTouchId, lastMouse_);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                handleFinger(event.tfinger, event.type);
                break;
            default:
                break;
        }
    }

    void handleFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
        const TouchPhase phase = type == SDL_FINGERDOWN   ? TouchPhase::Began
                                 : type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
        // Finger coordinates are 0..1 of the window, from the top-left.
        const Size world = renderer_.worldSize();
        // SDL's y runs down and the world's runs up. In a 960 x 640 world, a finger at (0.25,
        // 0.25) lands at (240, 480).
        const Vec2 location(finger.x * world.width, (1.0f - finger.y) * world.height);
        // Ids above zero, so they never meet the mouse's.
        queue(phase, static_cast<int>(finger.fingerId & 0x3fffffff) + 1, location);
    }

    // Mouse positions are in window units, so they are scaled by the window size and not by the
    // renderer's pixel size. In an 800 x 600 window showing a 400 x 300 world, (200, 150) becomes
    // (100, 225). A window without area gives a default Vec2 and leaves lastMouse_ as it was.
    Vec2 fromWindow(int x, int y) {
        int width = 0, height = 0;
        SDL_GetWindowSize(window_.window, &width, &height);
        const Size world = renderer_.worldSize();
        if (width <= 0 || height <= 0) return Vec2();
        lastMouse_ = Vec2(static_cast<float>(x) * world.width / static_cast<float>(width),
                          world.height - static_cast<float>(y) * world.height / static_cast<float>(height));
        return lastMouse_;
    }

    static void queue(TouchPhase phase, int id, Vec2 location) {
        Director::getInstance()->queueTouch(phase, id, location);
    }

    // Balances the SDL_InitSubSystem call in Window::create; the window has to go before the video
    // subsystem it lives in.
    struct WindowOwner {
        SDL_Window* window;
        ~WindowOwner() {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    };
    WindowOwner window_;        // declared first: closed after its renderer
    sdl::SdlRenderer renderer_;
    bool quitRequested_ = false;
    bool mouseDown_ = false;
    Vec2 lastMouse_;
};

}  // namespace

std::unique_ptr<Window> Window::create(const std::string& title, int width, int height) {
    if (!hasDisplay()) {
        engine::log("window: no display (DISPLAY and WAYLAND_DISPLAY are unset)");
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        engine::log("window: invalid size %dx%d", width, height);
        return nullptr;
    }
    // From here on, each failure undoes the earlier steps in reverse order by hand, since no owner
    // exists until the SdlWindow is made.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::logError("window: cannot start video: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_SHOWN);
    if (!window) {
        engine::logError("window: cannot open a window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Index -1 lets SDL pick the first driver that fits, and flags 0 demand nothing special of it.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        engine::logError("window: cannot make a renderer: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<SdlWindow>(window, renderer);
}

}  // namespace engine
