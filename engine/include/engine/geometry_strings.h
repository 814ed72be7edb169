#pragma once

#include <optional>
#include <string_view>

#include "engine/geometry.h"

namespace engine {

// Geometry written as text in property lists: "{x,y}" for points and sizes,
// "{{x,y},{w,h}}" for rectangles. Blanks around numbers and decimals are
// allowed; malformed text gives zero.
Vec2 pointFromString(std::string_view text);
Size sizeFromString(std::string_view text);
Rect rectFromString(std::string_view text);
// "{x,y}" strictly: nothing when the text is malformed, so a reader that must
// not take a typo for (0, 0) can refuse it.
std::optional<Vec2> parsePointString(std::string_view text);

}  // namespace engine
