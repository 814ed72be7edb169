#include "picture_size.h"

#include <cstddef>
#include <cstring>
#include <limits>

namespace engine {
namespace {

std::uint32_t bigEndian32(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

std::uint32_t bigEndian16(const std::uint8_t* at) { return (std::uint32_t{at[0]} << 8) | at[1]; }

std::optional<PictureSize> sized(std::uint32_t width, std::uint32_t height) {
    constexpr auto largest = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    if (width == 0 || height == 0 || width > largest || height > largest) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

// The signature, then the IHDR chunk first: length 13, type, width, height.
std::optional<PictureSize> pngSize(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 + 8 + 13 || std::memcmp(bytes.data(), signature, sizeof signature) != 0) return std::nullopt;
    const std::uint8_t* chunk = bytes.data() + 8;
    if (bigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return std::nullopt;
    return sized(bigEndian32(chunk + 8), bigEndian32(chunk + 12));
}

// Marker segments up to the first start-of-frame, which holds the size.
std::optional<PictureSize> jpegSize(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers with no segment
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the end or a scan before any frame
        const std::size_t length = bigEndian16(&bytes[at + 2]);
        if (length < 2 || at + 2 + length > bytes.size()) return std::nullopt;
        // Start-of-frame markers are C0 to CF, less C4 (tables), C8 (reserved) and CC (coding).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7) return std::nullopt;
            const std::uint8_t* segment = &bytes[at + 4];
            return sized(bigEndian16(segment + 3), bigEndian16(segment + 1));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> pictureSizeFromHeader(const std::vector<std::uint8_t>& bytes) {
    if (auto size = pngSize(bytes)) return size;
    return jpegSize(bytes);
}

}  // namespace engine
