/*
 * Puts the GL ES 2.0 renderer behind the surface interface. The factory refuses an empty size, has
 * the renderer built in whichever context is current, sets its pixel size and hands it to a
 * wrapper that owns it from then on. The wrapper keeps no size of its own: width and height read
 * back the one last given to the renderer.
 */
#include "engine/gles_surface.h"

#include "engine/log.h"
#include "gles2/gles2_renderer.h"

namespace engine {

namespace {

class Gles2Surface final : public GlesSurface {
public:
    explicit Gles2Surface(std::unique_ptr<gles2::Gles2Renderer> renderer) : renderer_(std::move(renderer)) {}

    Renderer& renderer() override { return *renderer_; }
    int width() const override { return renderer_->pixelWidth(); }
    int height() const override { return renderer_->pixelHeight(); }
    void resize(int pixelWidth, int pixelHeight) override {
        // A bad size leaves the last good one in force, so a passing 0x0 does not disturb drawing.
        if (pixelWidth <= 0 || pixelHeight <= 0) {
            log("gles2: ignored a surface size of %dx%d", pixelWidth, pixelHeight);
            return;
        }
        renderer_->setPixelSize(pixelWidth, pixelHeight);
    }
    void setWorldSize(Size worldSize) override { renderer_->setWorldSize(worldSize); }
    bool adoptNewContext() override { return renderer_->adoptNewContext(); }
    std::vector<std::uint8_t> readPixels() const override { return renderer_->readPixels(); }

private:
    std::unique_ptr<gles2::Gles2Renderer> renderer_;
};

}  // namespace

std::unique_ptr<GlesSurface> GlesSurface::createOnCurrentContext(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        log("gles2: invalid surface size %dx%d", pixelWidth, pixelHeight);
        return nullptr;
    }
    std::unique_ptr<gles2::Gles2Renderer> renderer = gles2::Gles2Renderer::create();
    if (!renderer) return nullptr;
    renderer->setPixelSize(pixelWidth, pixelHeight);
    return std::make_unique<Gles2Surface>(std::move(renderer));
}

}  // namespace engine
