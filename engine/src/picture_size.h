#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a PNG or JPEG file's header gives, read without decoding it;
// empty for any other bytes, a header cut short or a size of zero.
std::optional<PictureSize> pictureSizeFromHeader(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
