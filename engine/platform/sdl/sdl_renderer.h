#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/renderer.h"
#include "sdl/upright_rect.h"
#include "texture_uploads.h"

namespace engine::sdl {

// The drawing code both back ends share: triangles through SDL_RenderGeometry
// onto whatever SDL_Renderer the back end made (a window's or a software one
// on a surface). Textures are uploaded once per id and version and dropped
// when the engine destroys them. Blending is straight alpha.
//
// A software renderer blends a stretched picture several times slower than
// one at its own size, and stretches one reaching past the target's edge
// whole into a temporary surface first. So a picture it copies stretched
// to the same size in two frames is stretched once, the same way SDL
// stretches it, kept, and copied at its size from then on; kept copies not
// drawn for two seconds, or past a budget, are dropped.
class SdlRenderer final : public Renderer, private platform::TextureUploadOwner {
public:
    // Takes ownership of `renderer`. `presents` says whether endFrame shows
    // the frame (a window) or leaves it in the target (a surface).
    SdlRenderer(SDL_Renderer* renderer, bool presents);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setWorldSize(Size worldSize) { worldSize_ = worldSize; }
    // The size set, or else the director's window size.
    Size worldSize() const;

    void beginFrame(Color4B clearColor) override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count) override;
    void prepare(const Texture& texture) override { uploadFor(texture); }
    std::uint64_t pictureUploads() const override { return pictureUploads_; }
    void endFrame() override;

    // The target's pixels as straight RGBA8, rows from the top; empty on failure.
    std::vector<std::uint8_t> readPixels() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // The next endFrame writes its picture to `path` before presenting it.
    void captureNextFrame(const std::string& path) { pendingCapture_ = path; }

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        bool opaque = false;  // every pixel's alpha is 255
    };

    // A picture stretched as SDL stretches it, keyed by the texture, the
    // source rectangle, the stretched size and the flip.
    struct StretchKey {
        std::uint64_t textureId;
        int x, y, width, height;
        int stretchedWidth, stretchedHeight;
        int flip;
        friend bool operator<(const StretchKey& a, const StretchKey& b) {
            return std::tie(a.textureId, a.x, a.y, a.width, a.height, a.stretchedWidth, a.stretchedHeight, a.flip) <
                   std::tie(b.textureId, b.x, b.y, b.width, b.height, b.stretchedWidth, b.stretchedHeight, b.flip);
        }
    };
    struct Stretched {
        SDL_Texture* texture = nullptr;  // null until it has been drawn in two frames
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
        int framesDrawn = 0;
        bool opaque = false;
        std::size_t bytes = 0;
    };

    Upload* uploadFor(const Texture& texture);
    // The kept stretched copy for this copy of `texture`; null while it is
    // not worth keeping (yet), or on a renderer that is not the software one.
    const Stretched* stretchedCopy(const Texture& texture, const SDL_Rect& source, int width, int height,
                                   SDL_RendererFlip flip);
    void dropStretched(std::map<StretchKey, Stretched>::iterator at);
    static bool mapsTextureAcrossAxes(const SDL_Vertex* triangle);
    void submit(SDL_Texture* texture, const SDL_Vertex* vertices, std::size_t count);
    void drawUprightRect(const Texture* texture, const Upload* upload, const UprightRect& rect);
    void drawTurnedRect(const Upload& upload, const TurnedRect& rect);
    void forgetUpload(std::uint64_t textureId) override;

    SDL_Renderer* renderer_;
    bool presents_;
    std::optional<Size> worldSize_;
    std::map<std::uint64_t, Upload> uploads_;
    bool software_ = false;
    std::map<StretchKey, Stretched> stretched_;
    std::size_t stretchedBytes_ = 0;
    std::uint64_t frame_ = 0;
    std::vector<SDL_Vertex> scratch_;
    std::vector<std::uint8_t> convertedPixels_;
    std::uint64_t pictureUploads_ = 0;
    float pixelsPerPointX_ = 1.0f;
    float pixelsPerPointY_ = 1.0f;
    float targetWidth_ = 0.0f;
    float targetHeight_ = 0.0f;
    std::optional<std::string> pendingCapture_;
};

}  // namespace engine::sdl
