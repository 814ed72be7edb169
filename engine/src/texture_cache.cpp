#include "engine/texture_cache.h"

#include "engine/file_utils.h"
#include "engine/log.h"
#include "image_decoder.h"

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
    if (Texture* cached = getTextureForKey(fullPath)) return cached;

    const std::optional<std::vector<std::uint8_t>> bytes = files.readBytes(fullPath);
    std::optional<platform::RgbaImage> image;
    if (bytes) image = platform::decodeImage(*bytes);
    if (!image) {
        log("picture cannot be decoded: %s", fullPath.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createWithPixels(image->width, image->height, std::move(image->rgba), fullPath);
    if (texture) textures_.emplace(fullPath, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& fullPath) const {
    const auto found = textures_.find(fullPath);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeAll() { textures_.clear(); }

}  // namespace engine
