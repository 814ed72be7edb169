#pragma once

#include <string>

#include "rgba_image.h"

namespace engine::platform {

// Renders `text` (UTF-8, not empty; lines break at '\n' and are centred)
// white on transparent with the TrueType face in `fontFile` at `pixelSize`
// pixels (at least 1). Empty (0 x 0) when the face cannot be opened (logged
// once per file) or the text cannot be drawn (logged). Needs no video
// subsystem.
RgbaImage rasterizeText(const std::string& text, const std::string& fontFile, int pixelSize);

}  // namespace engine::platform
