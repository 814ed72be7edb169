#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

// A picture: straight (not premultiplied) RGBA8 pixels, rows from the top.
// Drawing back ends upload it on first use and again when its version
// changes (labels re-render into the same texture).
class Texture : public Ref {
public:
    // Takes the pixels; width × height × 4 bytes.
    static Texture* createWithPixels(int width, int height, std::vector<std::uint8_t> rgba, std::string path = {});

    // Pixels that `decode` makes when they are first asked for, so that a
    // scene that never draws (the silent renderer) never decodes its
    // pictures. Pixels of another count than width × height × 4 are
    // logged and replaced by transparent ones.
    using PixelDecoder = std::function<std::vector<std::uint8_t>()>;
    static Texture* createDecodedOnFirstUse(int width, int height, PixelDecoder decode, std::string path);

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    const std::vector<std::uint8_t>& pixels() const;
    // False until the pixels of a texture decoded on first use were asked for.
    bool hasPixels() const { return hasPixels_.load(std::memory_order_acquire); }
    const std::string& path() const { return path_; }
    // Unique for the life of the process; back ends key their uploads by it.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    void replacePixels(int width, int height, std::vector<std::uint8_t> rgba);

    // Called with the id of every texture as it is destroyed, so back ends can
    // drop their uploads. One observer; nullptr removes it.
    using DestructionObserver = void (*)(std::uint64_t id);
    static void setDestructionObserver(DestructionObserver observer);

    ~Texture() override;

private:
    Texture() = default;
    void decodePending() const;

    int width_ = 0;
    int height_ = 0;

    // Set until the first call of pixels(), which runs it once.
    mutable PixelDecoder decode_;
    mutable std::once_flag decodeOnce_;
    mutable std::atomic<bool> hasPixels_{true};
    mutable std::vector<std::uint8_t> pixels_;
    std::string path_;
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 1;
};

}  // namespace engine
