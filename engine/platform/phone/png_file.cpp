// PNG files written by stb_image_write (header-only), for pictures read back
// from the GL ES renderer where there is no SDL.
#include "png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/log.h"

namespace engine::platform {

bool savePixelsAsPng(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& path) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        engine::log("png: nothing to write to %s", path.c_str());
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        engine::log("png: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine::platform
