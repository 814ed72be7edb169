/*
 * Holds RGBA pixels, either given at creation or produced by a stored decoder when pixels() is
 * first called. decodeOnce_ is shared by pixels() and replacePixels(): whichever gets there first
 * either runs the pending decoder or drops it. Pixel data is checked against the size before it is
 * stored, and the destructor hands the texture's id to an observer.
 */
#include "engine/texture.h"

#include <atomic>
#include <utility>

#include "engine/log.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> nextTextureId{1};
std::atomic<Texture::DestructionObserver> destructionObserver{nullptr};

bool pixelCountMatches(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Signs are tested first because a negative side would become a huge unsigned number. A 2x3
    // picture needs 24 bytes; a side of 0 needs an empty buffer.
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

Texture* Texture::createDecodedOnFirstUse(int width, int height, PixelDecoder decode, std::string path) {
    if (width <= 0 || height <= 0 || !decode) {
        log("texture %dx%d to decode on first use has no size or no decoder: %s", width, height, path.c_str());
        return nullptr;
    }
    auto* texture = new Texture();
    texture->width_ = width;
    texture->height_ = height;
    texture->decode_ = std::move(decode);
    texture->hasPixels_.store(false, std::memory_order_release);
    texture->path_ = std::move(path);
    texture->id_ = nextTextureId.fetch_add(1);
    texture->autorelease();
    return texture;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    // Threads that arrive during decoding wait in call_once until the pixels are in place.
    if (!hasPixels()) std::call_once(decodeOnce_, [this] { decodePending(); });
    return pixels_;
}

void Texture::decodePending() const {
    if (!decode_) return;
    // The decoder is moved out of the member, so it and the data it captured are freed once this
    // statement ends.
    std::vector<std::uint8_t> decoded = std::exchange(decode_, nullptr)();
    if (pixelCountMatches(width_, height_, decoded)) {
        pixels_ = std::move(decoded);
    } else {
        log("picture cannot be decoded: %s (its header gives %dx%d)", path_.c_str(), width_, height_);
        // Zeros keep the buffer in step with the size already announced: a failed picture is fully
        // transparent, and it is not decoded again.
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    }
    // Set after pixels_ is filled, so a thread that reads true with acquire ordering also sees the
    // pixels.
    hasPixels_.store(true, std::memory_order_release);
}

void Texture::replacePixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (!pixelCountMatches(width, height, rgba)) {
        log("texture %dx%d given %zu bytes, not width x height x 4; kept as it was: %s", width, height, rgba.size(),
            path_.c_str());
        return;
    }
    // Pixels given before the pending ones were decoded replace them.
    std::call_once(decodeOnce_, [this] { decode_ = nullptr; });
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    hasPixels_.store(true, std::memory_order_release);
    // id_ survives a replacement, so the version is what marks the new content.
    ++version_;
}

void Texture::setDestructionObserver(DestructionObserver observer) { destructionObserver = observer; }

Texture::~Texture() {
    // Loaded once into a local, so the pointer tested is the one called even if another thread
    // changes the observer.
    if (DestructionObserver observer = destructionObserver.load()) observer(id_);
}

}  // namespace engine
