/*
 * Draws with the GL ES renderer into a context that needs no window, and hands the picture back as
 * bytes, a single colour or a PNG. The surface is itself the Renderer it gives out: a frame's
 * calls pass through it to the inner surface's renderer. beginFrame settles whether the context is
 * current, and drawTriangles and endFrame go by that answer, doing nothing when it failed.
 */
#include "engine/gles_surface.h"
#include "engine/headless_gl_context.h"
#include "engine/log.h"
#include "engine/offscreen.h"
#include "engine/renderer.h"
#include "gles2/gl_api.h"
#include "png_file.h"

namespace engine {

namespace {

// The phone's renderer on a headless context of its own. Each use makes that
// context current first, so several such surfaces (and other GL users) can
// share a thread.
class GlesOffscreenSurface final : public OffscreenSurface, private Renderer {
public:
    GlesOffscreenSurface(std::unique_ptr<HeadlessGlContext> context, std::unique_ptr<GlesSurface> surface)
        : context_(std::move(context)), surface_(std::move(surface)) {}
    ~GlesOffscreenSurface() override {
        // Its GL objects go with the context they belong to.
        context_->makeCurrent();
        // The context member is destroyed only after this body, so it still exists while the GL
        // objects are deleted.
        surface_.reset();
    }

    Renderer& renderer() override { return *this; }
    int width() const override { return context_->width(); }
    int height() const override { return context_->height(); }
    void setWorldSize(Size worldSize) override { surface_->setWorldSize(worldSize); }

    bool savePng(const std::string& path) const override {
        return platform::savePixelsAsPng(readPixels(), width(), height(), path);
    }
    std::vector<std::uint8_t> readPixels() const override {
        if (!context_->makeCurrent()) return {};
        return surface_->readPixels();
    }
    // Reads the whole picture back for one pixel, so readPixels() suits a caller that wants many.
    // Transparent black stands for a place outside the picture and for a failed read alike.
    Color4B pixelAt(int x, int y) const override {
        if (x < 0 || y < 0 || x >= width() || y >= height()) return Color4B(0, 0, 0, 0);
        const std::vector<std::uint8_t> pixels = readPixels();
        if (pixels.empty()) return Color4B(0, 0, 0, 0);
        // Four bytes a pixel, row after row: at a width of 10, pixel (3, 2) starts at (2 * 10 + 3)
        // * 4 = 92.
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) + x) * 4;
        return Color4B(pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]);
    }

private:
    void beginFrame(Color4B clearColor) override {
        // Asked once a frame: drawTriangles does not ask again, so no other context may be made
        // current before endFrame.
        current_ = context_->makeCurrent();
        if (current_) surface_->renderer().beginFrame(clearColor);
    }
    void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count) override {
        if (current_) surface_->renderer().drawTriangles(texture, vertices, count);
    }
    // Done when it returns, as a software frame is (a phone's swap waits the same way).
    void endFrame() override {
        if (!current_) return;
        surface_->renderer().endFrame();
        glFinish();
    }
    void prepare(const Texture& texture) override {
        // Does not go by current_, which tells only of the last beginFrame.
        if (context_->makeCurrent()) surface_->renderer().prepare(texture);
    }
    std::uint64_t pictureUploads() const override { return surface_->renderer().pictureUploads(); }

    std::unique_ptr<HeadlessGlContext> context_;
    std::unique_ptr<GlesSurface> surface_;
    bool current_ = false;
};

}  // namespace

std::unique_ptr<OffscreenSurface> createGlesOffscreenSurface(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("offscreen: invalid size %dx%d", width, height);
        return nullptr;
    }
    std::unique_ptr<HeadlessGlContext> context = HeadlessGlContext::create(width, height);
    if (!context || !context->makeCurrent()) return nullptr;
    std::unique_ptr<GlesSurface> surface = GlesSurface::createOnCurrentContext(width, height);
    if (!surface) return nullptr;
    return std::make_unique<GlesOffscreenSurface>(std::move(context), std::move(surface));
}

}  // namespace engine
