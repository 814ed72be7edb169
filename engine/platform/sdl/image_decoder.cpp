/*
 * Turns an encoded picture held in memory into tightly packed RGBA8 rows. The bytes pass through
 * an SDL stream, SDL_image's decoder and a conversion to one pixel format, then are copied out row
 * by row. Each step that fails ends in nullopt, and only a missing decoder library is logged.
 */
#include "image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>

#include "engine/log.h"
#include "loaded_library.h"

namespace engine::platform {
namespace {

// SDL_image, opened when the first picture is decoded: it pulls in the
// decoders of every format it reads, which a run that draws nothing (the
// silent renderer) never needs.
decltype(&::IMG_Load_RW) imageLoader() {
    static LoadedLibrary library("libSDL2_image-2.0.so.0");
    static decltype(&::IMG_Load_RW) load = nullptr;
    // Runs once, so a failed lookup is logged a single time and later calls just return nullptr.
    static const bool found = [] {
        if (library.find("IMG_Load_RW", load)) return true;
        engine::logError("pictures cannot be decoded: %s", library.problem().c_str());
        return false;
    }();
    return found ? load : nullptr;
}

}  // namespace

std::optional<RgbaImage> decodeImage(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    const auto load = imageLoader();
    if (!load) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return std::nullopt;
    // The 1 makes the loader close the stream, on failure too, so no path here closes it.
    SDL_Surface* loaded = load(stream, 1);
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;

    RgbaImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    // Surface rows may be padded to pitch bytes, so each is copied alone: 3 pixels take 12 bytes
    // here, whatever the pitch.
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(image.rgba.data() + rowBytes * static_cast<std::size_t>(row),
                    source + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(row), rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine::platform
