#include "sdl/sdl_renderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "sdl/upright_rect.h"
#include "png_file.h"
#include "texture_uploads.h"

namespace engine::sdl {

namespace {

SDL_Color toSdl(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Stretched copies kept while drawn within this many frames, within this many bytes.
constexpr std::uint64_t StretchedFrames = 120;
constexpr std::size_t StretchedBudget = 48u << 20;

// Pixels this far off the target are as good as infinitely far.
constexpr float PixelReach = 1.0e6f;
float clampToReach(float pixel) { return std::clamp(pixel, -PixelReach, PixelReach); }

// Whether every pixel on the rectangle's border is transparent: then where
// a copy puts its edges, to a pixel, shows nowhere, and nothing drawn beside
// it can have been meant to meet it edge to edge.
bool clearAtItsEdge(const Texture& texture, const SDL_Rect& rect) {
    const std::vector<std::uint8_t>& pixels = texture.pixels();
    const auto alphaAt = [&](int x, int y) {
        return pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width()) + static_cast<std::size_t>(x)) * 4 + 3];
    };
    const int right = rect.x + rect.w - 1, bottom = rect.y + rect.h - 1;
    for (int x = rect.x; x <= right; ++x)
        if (alphaAt(x, rect.y) != 0 || alphaAt(x, bottom) != 0) return false;
    for (int y = rect.y; y <= bottom; ++y)
        if (alphaAt(rect.x, y) != 0 || alphaAt(right, y) != 0) return false;
    return true;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool presents) : renderer_(renderer), presents_(presents) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    platform::addTextureUploadOwner(this);
}

SdlRenderer::~SdlRenderer() {
    platform::removeTextureUploadOwner(this);
    for (auto& [id, upload] : uploads_) SDL_DestroyTexture(upload.texture);
    for (auto& [key, copy] : stretched_) {
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    }
    SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::forgetUpload(std::uint64_t textureId) {
    for (auto at = stretched_.lower_bound(StretchKey{textureId, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
         at != stretched_.end() && at->first.textureId == textureId;) {
        dropStretched(at++);
    }
    auto found = uploads_.find(textureId);
    if (found == uploads_.end()) return;
    SDL_DestroyTexture(found->second.texture);
    uploads_.erase(found);
}

int SdlRenderer::pixelWidth() const {
    int width = 0;
    SDL_GetRendererOutputSize(renderer_, &width, nullptr);
    return width;
}

int SdlRenderer::pixelHeight() const {
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, nullptr, &height);
    return height;
}

Size SdlRenderer::worldSize() const { return worldSize_.value_or(Director::getInstance()->getWinSize()); }

void SdlRenderer::beginFrame(Color4B clearColor) {
    const Size world = worldSize();
    const float width = static_cast<float>(pixelWidth());
    const float height = static_cast<float>(pixelHeight());
    pixelsPerPointX_ = world.width > 0.0f ? width / world.width : 1.0f;
    pixelsPerPointY_ = world.height > 0.0f ? height / world.height : 1.0f;
    targetWidth_ = width;
    targetHeight_ = height;

    ++frame_;
    // A copy not kept yet is forgotten unless it is drawn again at once:
    // pictures stretched to another size every frame (particles) pile up none.
    for (auto at = stretched_.begin(); at != stretched_.end();) {
        const std::uint64_t keptFor = at->second.texture ? StretchedFrames : 1;
        if (at->second.lastFrame + keptFor < frame_) dropStretched(at++);
        else ++at;
    }

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::Upload* SdlRenderer::uploadFor(const Texture& texture) {
    if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
    Upload& upload = uploads_[texture.id()];
    if (upload.texture && upload.version == texture.version()) return &upload;

    if (upload.texture && (upload.width != texture.width() || upload.height != texture.height())) {
        SDL_DestroyTexture(upload.texture);
        upload.texture = nullptr;
    }
    // ARGB8888 is what the offscreen surface holds, so copies need no conversion.
    if (!upload.texture) {
        upload.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           texture.width(), texture.height());
        if (!upload.texture) {
            engine::log("renderer: cannot upload a %dx%d texture: %s", texture.width(), texture.height(),
                        SDL_GetError());
            uploads_.erase(texture.id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
        upload.width = texture.width();
        upload.height = texture.height();
    }
    const int pitch = texture.width() * 4;
    convertedPixels_.resize(texture.pixels().size());
    SDL_ConvertPixels(texture.width(), texture.height(), SDL_PIXELFORMAT_RGBA32, texture.pixels().data(), pitch,
                      SDL_PIXELFORMAT_ARGB8888, convertedPixels_.data(), pitch);
    SDL_UpdateTexture(upload.texture, nullptr, convertedPixels_.data(), pitch);
    if (!texture.path().empty()) ++pictureUploads_;
    upload.opaque = true;
    for (std::size_t alpha = 3; alpha < texture.pixels().size() && upload.opaque; alpha += 4)
        upload.opaque = texture.pixels()[alpha] == 255;
    upload.version = texture.version();
    return &upload;
}

void SdlRenderer::dropStretched(std::map<StretchKey, Stretched>::iterator at) {
    if (at->second.texture) SDL_DestroyTexture(at->second.texture);
    stretchedBytes_ -= at->second.bytes;
    stretched_.erase(at);
}

const SdlRenderer::Stretched* SdlRenderer::stretchedCopy(const Texture& texture, const SDL_Rect& source, int width,
                                                         int height, SDL_RendererFlip flip) {
    // The stretch's steps are 16.16 fixed point: sides up to 32767 pixels.
    constexpr int LongestSide = 32767;
    if (!software_ || width <= 0 || height <= 0 || source.w <= 0 || source.h <= 0 || source.w > LongestSide ||
        source.h > LongestSide) {
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (bytes > StretchedBudget / 4) return nullptr;
    Stretched& copy = stretched_[StretchKey{texture.id(), source.x, source.y, source.w, source.h, width, height, flip}];
    if (copy.lastFrame != frame_) ++copy.framesDrawn;
    copy.lastFrame = frame_;
    if (copy.texture && copy.version == texture.version()) return &copy;
    if (copy.framesDrawn < 2) return nullptr;
    if (copy.texture) {
        SDL_DestroyTexture(copy.texture);
        copy.texture = nullptr;
        stretchedBytes_ -= copy.bytes;
        copy.bytes = 0;
    }
    // Room within the budget: the copies drawn longest ago go first.
    while (stretchedBytes_ + bytes > StretchedBudget) {
        auto oldest = stretched_.end();
        for (auto at = stretched_.begin(); at != stretched_.end(); ++at) {
            if (at->second.texture && (oldest == stretched_.end() || at->second.lastFrame < oldest->second.lastFrame))
                oldest = at;
        }
        if (oldest == stretched_.end()) return nullptr;
        dropStretched(oldest);
    }
    // Pixel i of the stretch shows source pixel (i·step + step/2) >> 16, step =
    // (source << 16) / stretched, as SDL samples it; a flip mirrors the stretched picture.
    const int stepX = (source.w << 16) / width, stepY = (source.h << 16) / height;
    std::vector<std::uint32_t> columns(static_cast<std::size_t>(width));
    for (int x = 0, position = stepX / 2; x < width; ++x, position += stepX) {
        const int to = (flip & SDL_FLIP_HORIZONTAL) ? width - 1 - x : x;
        columns[static_cast<std::size_t>(to)] = static_cast<std::uint32_t>(source.x + (position >> 16));
    }
    // Written straight into the texture's own pixels, ARGB8888 as the target holds them.
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!made) return nullptr;
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(made, nullptr, &target, &pitch) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    const std::uint8_t* from = texture.pixels().data();
    const auto rowOf = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target) + static_cast<std::size_t>(y) * pitch);
    };
    bool opaque = true;
    const std::uint32_t* previous = nullptr;
    int previousSourceRow = -1;
    for (int y = 0, position = stepY / 2; y < height; ++y, position += stepY) {
        const int sourceRow = source.y + (position >> 16);
        std::uint32_t* out = rowOf((flip & SDL_FLIP_VERTICAL) ? height - 1 - y : y);
        // A picture stretched taller shows each source row several times over.
        if (sourceRow == previousSourceRow) {
            std::memcpy(out, previous, static_cast<std::size_t>(width) * 4);
            previous = out;
            continue;
        }
        const std::uint8_t* row = from + static_cast<std::size_t>(sourceRow) * static_cast<std::size_t>(texture.width()) * 4;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + columns[static_cast<std::size_t>(x)] * 4;
            opaque = opaque && p[3] == 255;
            out[x] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                     static_cast<std::uint32_t>(p[1]) << 8 | p[2];
        }
        previous = out;
        previousSourceRow = sourceRow;
    }
    SDL_UnlockTexture(made);
    copy.texture = made;
    copy.version = texture.version();
    copy.opaque = opaque;
    copy.bytes = bytes;
    stretchedBytes_ += bytes;
    return &copy;
}

// SDL's software renderer turns two triangles that form an upright rectangle
// into a picture copy, and that shortcut loses a texture turned a quarter
// (the picture comes out mirrored across its diagonal). Such triangles are
// sent on their own, which takes the exact triangle path.
bool SdlRenderer::mapsTextureAcrossAxes(const SDL_Vertex* triangle) {
    const float du1 = triangle[1].tex_coord.x - triangle[0].tex_coord.x;
    const float dv1 = triangle[1].tex_coord.y - triangle[0].tex_coord.y;
    const float du2 = triangle[2].tex_coord.x - triangle[0].tex_coord.x;
    const float dv2 = triangle[2].tex_coord.y - triangle[0].tex_coord.y;
    const float det = du1 * dv2 - du2 * dv1;
    if (det == 0.0f) return false;
    const float dx1 = triangle[1].position.x - triangle[0].position.x;
    const float dy1 = triangle[1].position.y - triangle[0].position.y;
    const float dx2 = triangle[2].position.x - triangle[0].position.x;
    const float dy2 = triangle[2].position.y - triangle[0].position.y;
    // How the screen moves along the texture's u axis.
    const float alongUx = (dx1 * dv2 - dx2 * dv1) / det;
    const float alongUy = (dy1 * dv2 - dy2 * dv1) / det;
    return std::abs(alongUx) < std::abs(alongUy);
}

void SdlRenderer::submit(SDL_Texture* texture, const SDL_Vertex* vertices, std::size_t count) {
    if (count == 0) return;
    if (SDL_RenderGeometry(renderer_, texture, vertices, static_cast<int>(count), nullptr, 0) != 0) {
        engine::log("renderer: drawing failed: %s", SDL_GetError());
    }
}

void SdlRenderer::drawUprightRect(const Texture* texture, const Upload* upload, const UprightRect& rect) {
    const SDL_Color c = rect.color;
    // Blending at alpha 0 changes no pixel; nor does anything off the target.
    const SDL_FRect& d = rect.destination;
    if (c.a == 0 || d.x >= targetWidth_ || d.y >= targetHeight_ || d.x + d.w <= 0.0f || d.y + d.h <= 0.0f) return;
    // SDL cuts a fractional rectangle's corner and size to whole pixels apart,
    // which leaves a pixel's gap between rectangles that share an edge (tiles
    // at a scale that is not a whole number). Rounding each edge instead
    // puts a shared edge on the same pixel for both: they meet.
    const float left = std::round(d.x), top = std::round(d.y);
    const SDL_FRect destination{left, top, std::max(1.0f, std::round(d.x + d.w) - left),
                                std::max(1.0f, std::round(d.y + d.h) - top)};
    if (!upload) {
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &destination);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    const bool stretched = destination.w != static_cast<float>(rect.source.w) ||
                           destination.h != static_cast<float>(rect.source.h);
    const Stretched* kept = stretched && texture ? stretchedCopy(*texture, rect.source, static_cast<int>(destination.w),
                                                                 static_cast<int>(destination.h), rect.flip)
                                                 : nullptr;
    SDL_Texture* picture = kept ? kept->texture : upload->texture;
    // Opaque pixels drawn at full opacity replace what is under them: no blending needed.
    const bool opaque = kept ? kept->opaque : upload->opaque;
    SDL_SetTextureBlendMode(picture, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(picture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(picture, c.a);
    int result = 0;
    if (kept) result = SDL_RenderCopyF(renderer_, picture, nullptr, &destination);
    else if (rect.flip == SDL_FLIP_NONE) result = SDL_RenderCopyF(renderer_, picture, &rect.source, &destination);
    else result = SDL_RenderCopyExF(renderer_, picture, &rect.source, &destination, 0.0, nullptr, rect.flip);
    if (result != 0) engine::log("renderer: copy failed: %s", SDL_GetError());
    // Triangles take their colour from the vertices alone.
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawTurnedRect(const Upload& upload, const TurnedRect& rect) {
    const SDL_Color c = rect.color;
    // Nothing shows at alpha 0, nor wholly off the target.
    const SDL_FRect& d = rect.destination;
    const float reach = std::hypot(d.w, d.h) / 2.0f, centreX = d.x + d.w / 2.0f, centreY = d.y + d.h / 2.0f;
    if (c.a == 0 || centreX + reach <= 0.0f || centreY + reach <= 0.0f || centreX - reach >= targetWidth_ ||
        centreY - reach >= targetHeight_) {
        return;
    }
    SDL_SetTextureColorMod(upload.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(upload.texture, c.a);
    if (SDL_RenderCopyExF(renderer_, upload.texture, &rect.source, &d, rect.degrees, nullptr, rect.flip) != 0) {
        engine::log("renderer: turned copy failed: %s", SDL_GetError());
    }
    SDL_SetTextureColorMod(upload.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(upload.texture, 255);
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count) {
    count -= count % 3;
    if (count == 0) return;
    Upload* upload = nullptr;
    if (texture) {
        upload = uploadFor(*texture);
        if (!upload) return;
    }
    // Triangles with a corner that is not a finite number are dropped, and
    // far-off corners pulled in, so that SDL's fixed-point rasterizer never
    // sees values it cannot hold.
    scratch_.resize(count);
    std::size_t kept = 0;
    for (std::size_t first = 0; first < count; first += 3) {
        bool finite = true;
        for (std::size_t k = first; k < first + 3; ++k) {
            const Vertex& v = vertices[k];
            finite = finite && v.position.isFinite() && v.texCoord.isFinite();
            SDL_Vertex& out = scratch_[kept + k - first];
            out.position = SDL_FPoint{clampToReach(v.position.x * pixelsPerPointX_),
                                      clampToReach(targetHeight_ - v.position.y * pixelsPerPointY_)};
            out.color = toSdl(v.color);
            out.tex_coord = SDL_FPoint{v.texCoord.x, v.texCoord.y};
        }
        if (finite) kept += 3;
    }
    count = kept;
    SDL_Texture* sdlTexture = upload ? upload->texture : nullptr;
    const int textureWidth = upload ? upload->width : 0;
    const int textureHeight = upload ? upload->height : 0;
    // Upright rectangles go as copies or fills, turned pictures clear at
    // their edges as turned copies; quarter-turned textured triangles alone;
    // everything else in runs of triangles.
    std::size_t runStart = 0;
    std::size_t first = 0;
    while (first < count) {
        std::optional<UprightRect> rect;
        if (first + 6 <= count) rect = findUprightRect(&scratch_[first], textureWidth, textureHeight);
        std::optional<TurnedRect> turned;
        if (!rect && sdlTexture && first + 6 <= count) {
            turned = findTurnedRect(&scratch_[first], textureWidth, textureHeight);
            if (turned && !clearAtItsEdge(*texture, turned->source)) turned.reset();
        }
        if (rect) {
            submit(sdlTexture, &scratch_[runStart], first - runStart);
            drawUprightRect(texture, upload, *rect);
            first += 6;
            runStart = first;
        } else if (turned) {
            // SDL turns a picture several times faster than it fills its triangles.
            submit(sdlTexture, &scratch_[runStart], first - runStart);
            drawTurnedRect(*upload, *turned);
            first += 6;
            runStart = first;
        } else if (sdlTexture && mapsTextureAcrossAxes(&scratch_[first])) {
            submit(sdlTexture, &scratch_[runStart], first - runStart);
            submit(sdlTexture, &scratch_[first], 3);
            first += 3;
            runStart = first;
        } else {
            first += 3;
        }
    }
    submit(sdlTexture, &scratch_[runStart], count - runStart);
}

void SdlRenderer::endFrame() {
    SDL_RenderFlush(renderer_);
    if (pendingCapture_) {
        platform::savePixelsAsPng(readPixels(), pixelWidth(), pixelHeight(), *pendingCapture_);
        pendingCapture_.reset();
    }
    if (presents_) SDL_RenderPresent(renderer_);
}

std::vector<std::uint8_t> SdlRenderer::readPixels() const {
    const int width = pixelWidth();
    const int height = pixelHeight();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    if (rgba.empty()) return rgba;
    SDL_RenderFlush(renderer_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        engine::log("renderer: cannot read pixels: %s", SDL_GetError());
        return {};
    }
    return rgba;
}

}  // namespace engine::sdl
