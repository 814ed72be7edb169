/*
 * Hands out one texture per resolved file path, loading it on the first request. A picture whose
 * header gives its size gets a texture at once, with the decoding put off; one without is decoded
 * on the spot. The later passes over all textures, and the clearing, work on the same map that the
 * lookups fill.
 */
#include "engine/texture_cache.h"

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "image_decoder.h"
#include "picture_size.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache instance;
    return instance;
}

Texture* TextureCache::addImage(const std::string& nameOrPath) {
    const FileUtils& files = FileUtils::shared();
    const std::string fullPath = files.fullPathForFilename(nameOrPath);
    if (fullPath.empty()) {
        log("picture not found: %s", nameOrPath.c_str());
        return nullptr;
    }
    // Keyed by the resolved path, so two names that lead to the same file share one texture.
    if (Texture* cached = getTextureForKey(fullPath)) return cached;

    std::optional<std::vector<std::uint8_t>> bytes = files.readBytes(fullPath);
    Texture* texture = nullptr;
    // A file that could not be read has no size either; it takes the else branch and is refused
    // there.
    if (const std::optional<PictureSize> size = bytes ? pictureSizeFromHeader(*bytes) : std::nullopt) {
        // Decoded when first drawn: a scene that never draws never pays for it.
        auto decode = [encoded = std::move(*bytes), expected = *size] {
            std::optional<platform::RgbaImage> image = platform::decodeImage(encoded);
            // Pixels of another size than the header gave are dropped, because the texture was
            // already created with that size.
            const bool asSized = image && image->width == expected.width && image->height == expected.height;
            return asSized ? std::move(image->rgba) : std::vector<std::uint8_t>();
        };
        texture = Texture::createDecodedOnFirstUse(size->width, size->height, std::move(decode), fullPath);
    } else {
        // No header to size it by: decoded now, to be refused now if it is no picture.
        std::optional<platform::RgbaImage> image;
        if (bytes) image = platform::decodeImage(*bytes);
        if (!image) {
            log("picture cannot be decoded: %s", fullPath.c_str());
            return nullptr;
        }
        texture = Texture::createWithPixels(image->width, image->height, std::move(image->rgba), fullPath);
    }
    // A failed load is not stored, so the next request tries the file again.
    if (texture) textures_.emplace(fullPath, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& fullPath) const {
    const auto found = textures_.find(fullPath);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::decodeAll() {
    for (const auto& [path, texture] : textures_) texture->pixels();
}

void TextureCache::prepareAll(Renderer& renderer) {
    if (renderer.isSilent()) return;
    for (const auto& [path, texture] : textures_) renderer.prepare(*texture);
}

void TextureCache::removeAll() { textures_.clear(); }

}  // namespace engine
