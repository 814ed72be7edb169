#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::text {

// Text drawn white on transparent: straight RGBA8, rows from the top.
struct RasterizedText {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The TrueType file a font name stands for: a ".ttf" name that the file
// utilities find is used as it is; family names pick a regular or a bold face
// of the installed fonts; anything else falls back to the default (logged
// once per name).
std::string fontFileFor(const std::string& fontName);

// Renders `text` (UTF-8; lines break at '\n' and are centred) at `pixelSize`
// pixels. Empty (0 x 0) for empty text or when the font cannot be opened
// (logged once per file). Needs no video subsystem.
RasterizedText rasterize(const std::string& text, const std::string& fontName, int pixelSize);

}  // namespace engine::text
