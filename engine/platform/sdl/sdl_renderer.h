#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "sdl/upright_rect.h"
#include "texture_uploads.h"

namespace engine::sdl {

// The drawing code both back ends share: triangles through SDL_RenderGeometry
// onto whatever SDL_Renderer the back end made (a window's or a software one
// on a surface). Textures are uploaded once per id and version and dropped
// when the engine destroys them. Blending is straight alpha.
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

    Upload* uploadFor(const Texture& texture);
    static bool mapsTextureAcrossAxes(const SDL_Vertex* triangle);
    void submit(SDL_Texture* texture, const SDL_Vertex* vertices, std::size_t count);
    void drawUprightRect(const Upload* upload, const UprightRect& rect);
    void drawTurnedRect(const Upload& upload, const TurnedRect& rect);
    void forgetUpload(std::uint64_t textureId) override;

    SDL_Renderer* renderer_;
    bool presents_;
    std::optional<Size> worldSize_;
    std::map<std::uint64_t, Upload> uploads_;
    std::vector<SDL_Vertex> scratch_;
    std::vector<std::uint8_t> convertedPixels_;
    float pixelsPerPointX_ = 1.0f;
    float pixelsPerPointY_ = 1.0f;
    float targetWidth_ = 0.0f;
    float targetHeight_ = 0.0f;
    std::optional<std::string> pendingCapture_;
};

}  // namespace engine::sdl
