#include "engine/texture.h"

#include <atomic>

#include "engine/log.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> nextTextureId{1};
std::atomic<Texture::DestructionObserver> destructionObserver{nullptr};

bool pixelCountMatches(int width, int height, const std::vector<std::uint8_t>& rgba) {
    return width >= 0 && height >= 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

Texture* Texture::createWithPixels(int width, int height, std::vector<std::uint8_t> rgba, std::string path) {
    if (!pixelCountMatches(width, height, rgba)) {
        log("texture %dx%d given %zu bytes, not width x height x 4: %s", width, height, rgba.size(), path.c_str());
        return nullptr;
    }
    auto* texture = new Texture();
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->path_ = std::move(path);
    texture->id_ = nextTextureId.fetch_add(1);
    texture->autorelease();
    return texture;
}

void Texture::replacePixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (!pixelCountMatches(width, height, rgba)) {
        log("texture %dx%d given %zu bytes, not width x height x 4; kept as it was: %s", width, height, rgba.size(),
            path_.c_str());
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
}

void Texture::setDestructionObserver(DestructionObserver observer) { destructionObserver = observer; }

Texture::~Texture() {
    if (DestructionObserver observer = destructionObserver.load()) observer(id_);
}

}  // namespace engine
