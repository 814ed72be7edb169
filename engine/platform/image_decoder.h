#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::platform {

// A picture decoded to straight RGBA8, rows from the top.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes PNG or JPEG bytes with no renderer and no video set-up. Empty when
// the bytes are not a picture it can read.
std::optional<DecodedImage> decodeImage(const std::vector<std::uint8_t>& bytes);

}  // namespace engine::platform
