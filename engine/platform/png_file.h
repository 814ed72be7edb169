#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::platform {

// Writes straight RGBA8 pixels (rows from the top) as a PNG; false (logged) on failure.
bool savePixelsAsPng(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& path);

}  // namespace engine::platform
