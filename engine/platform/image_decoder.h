#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rgba_image.h"

namespace engine::platform {

// Decodes PNG or JPEG bytes to a picture with no renderer and no video
// set-up. Empty when the bytes are not a picture it can read.
std::optional<RgbaImage> decodeImage(const std::vector<std::uint8_t>& bytes);

}  // namespace engine::platform
