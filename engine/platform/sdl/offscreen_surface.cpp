#include "engine/offscreen.h"

#include "engine/log.h"
#include "png_file.h"
#include "sdl/sdl_renderer.h"

namespace engine {

namespace {

// SDL's software renderer drawing into a surface of our own: no window, no
// video subsystem, so it runs wherever the process runs.
class SdlOffscreenSurface final : public OffscreenSurface {
public:
    SdlOffscreenSurface(SDL_Surface* surface, SDL_Renderer* renderer)
        : surface_{surface}, renderer_(renderer, false) {}
    ~SdlOffscreenSurface() override = default;  // the renderer goes before the surface it draws on

    Renderer& renderer() override { return renderer_; }
    int width() const override { return surface_.get()->w; }
    int height() const override { return surface_.get()->h; }
    void setWorldSize(Size worldSize) override { renderer_.setWorldSize(worldSize); }

    bool savePng(const std::string& path) const override {
        return platform::savePixelsAsPng(readPixels(), width(), height(), path);
    }
    std::vector<std::uint8_t> readPixels() const override { return renderer_.readPixels(); }
    Color4B pixelAt(int x, int y) const override {
        if (x < 0 || y < 0 || x >= width() || y >= height()) return Color4B(0, 0, 0, 0);
        const auto* p = static_cast<const std::uint8_t*>(surface_.get()->pixels) +
                        static_cast<std::size_t>(y) * surface_.get()->pitch + static_cast<std::size_t>(x) * 4;
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), surface_.get()->format, &r, &g, &b, &a);
        return Color4B(r, g, b, a);
    }

private:
    struct SurfaceOwner {
        SDL_Surface* surface;
        ~SurfaceOwner() { SDL_FreeSurface(surface); }
        SDL_Surface* get() const { return surface; }
    };

    SurfaceOwner surface_;  // declared first: destroyed after the renderer
    sdl::SdlRenderer renderer_;
};

}  // namespace

std::unique_ptr<OffscreenSurface> OffscreenSurface::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::log("offscreen: invalid size %dx%d", width, height);
        return nullptr;
    }
    // ARGB8888 is the format SDL's software blitters are fastest on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        engine::logError("offscreen: cannot make a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        engine::logError("offscreen: cannot make a software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlOffscreenSurface>(surface, renderer);
}

}  // namespace engine
