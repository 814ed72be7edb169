#pragma once

namespace engine {

// Bits per channel of the drawing surface the application asks for.
struct SurfaceAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

// The game's application object. Constructing one makes it the current one;
// destroying the current one leaves none. The host calls the hooks.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The current application, or null.
    static Application* getInstance();

    // Called once the host is ready to show the first scene; false aborts the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual SurfaceAttributes surfaceAttributes() const;
};

}  // namespace engine
