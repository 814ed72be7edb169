// Draws the demo scene to a PNG: offscreen by default, or in a window.
//
//   drawing_demo OUTPUT.png [--size WIDTHxHEIGHT] [--frames N] [--window]
//
// The picture is taken after N frames (default: the scene's warm-up). With
// --window the scene stays on screen until the window is closed, or stops
// after the picture when --frames is given.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "demo_scene.h"
#include "engine/director.h"
#include "engine/offscreen.h"
#include "engine/window.h"

namespace {

struct Options {
    std::string output;
    int width = 640;
    int height = 960;
    int frames = demo::WarmUpFrames;
    // Kept apart from the count, because asking for the default number by hand still makes a
    // window stop after the picture.
    bool framesGiven = false;
    bool window = false;
};

// Returns false on an unknown flag, a second file name or a flag whose value is missing, since
// each of these falls through to the last branch.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--window") {
            options.window = true;
        } else if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) return false;
        } else if (arg == "--frames" && i + 1 < argc) {
            // Text that is not a number gives 0 here, which the final check for at least one frame
            // turns away.
            options.frames = std::atoi(argv[++i]);
            options.framesGiven = true;
        } else if (!arg.empty() && arg[0] != '-' && options.output.empty()) {
            options.output = arg;
        } else {
            return false;
        }
    }
    return !options.output.empty() && options.width > 0 && options.height > 0 && options.frames >= 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [--size WIDTHxHEIGHT] [--frames N] [--window]\n", argv[0]);
        return 2;
    }
    constexpr float FrameSeconds = 1.0f / 60.0f;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size world(static_cast<float>(options.width), static_cast<float>(options.height));
    // Set before the scene is made, because createScene needs a world size equal to the director's
    // window size.
    director->setWindowSize(world);
    director->setFixedDeltaTime(FrameSeconds);
    director->setClearColor(engine::Color4B(0, 0, 0, 255));

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::OffscreenSurface> surface;
    if (options.window) {
        window = engine::Window::create("footyplay drawing demo", options.width, options.height);
        if (!window) return 1;
        director->setRenderer(&window->renderer());
    } else {
        surface = engine::OffscreenSurface::create(options.width, options.height);
        if (!surface) return 1;
        director->setRenderer(&surface->renderer());
    }
    engine::Scene* scene = demo::createScene(world);
    if (!scene) return 1;
    director->runWithScene(scene);

    // Each pass advances the scene by 1/60 s whatever the real time taken, so the default 90
    // frames come to 1.5 s of scene time. Offscreen there is no sleep and the frames run back to
    // back.
    for (int frame = 1; frame <= options.frames; ++frame) {
        // Asked for before the last counted frame runs, because the capture applies to the next
        // frame drawn.
        if (window && frame == options.frames) window->captureNextFrame(options.output);
        if (window && !window->pollEvents()) break;
        director->runFrame(FrameSeconds);
        if (window) std::this_thread::sleep_for(std::chrono::duration<float>(FrameSeconds));
    }
    bool saved = true;
    if (surface) saved = surface->savePng(options.output);
    while (window && !options.framesGiven && window->pollEvents()) {
        director->runFrame(FrameSeconds);
        std::this_thread::sleep_for(std::chrono::duration<float>(FrameSeconds));
    }
    // The renderer comes from the window or surface, which is destroyed when main returns. The
    // director is therefore reset while the renderer still exists, and then made to drop its
    // pointer.
    director->reset();
    director->setRenderer(nullptr);
    return saved ? 0 : 1;
}
