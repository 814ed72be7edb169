/*
 * Saves pixels as a PNG by wrapping them in an SDL surface and passing that to SDL_image, with no
 * copy of the pixels made here.
 */
#include "png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log.h"

namespace engine::platform {

bool savePixelsAsPng(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& path) {
    // SDL gets a bare pointer without a length, so the buffer must match the size exactly: 2x2
    // pixels need 16 bytes.
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4 || rgba.empty()) {
        engine::log("png: nothing to write to %s", path.c_str());
        return false;
    }
    // SDL only reads the pixels here; the surface borrows them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::log("png: cannot wrap pixels for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) engine::log("png: cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine::platform
