#pragma once

#include <cstdint>
#include <vector>

namespace engine::platform {

// Pixels in straight RGBA8, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace engine::platform
