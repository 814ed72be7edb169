#pragma once

#include "engine/color.h"

#include <string_view>
#include <vector>

namespace bridge {

// One colour entry "r,g,b": each channel by the atoi rule, reduced to its low
// 8 bits; numbers after the third are ignored. `complete` is false when a
// channel is missing or holds no number (it then reads as 0).
struct ParsedColour {
    engine::Color3B colour;
    bool complete = true;
};
ParsedColour parseColour(std::string_view entry);

// A colour list "r,g,b;r,g,b;...": one colour per piece of the text split at
// ";", in host order, so a trailing ";" adds a black colour and the empty
// text gives one. Incomplete entries are logged once per call.
std::vector<engine::Color3B> parseColourList(std::string_view text);

}  // namespace bridge
