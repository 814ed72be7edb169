#pragma once

#include <string>

namespace engine {

// The TrueType file a font name stands for: a ".ttf" name that the file
// utilities find is used as it is; family names pick a regular or a bold face
// of the installed fonts; anything else falls back to the default (logged
// once per name).
std::string fontFileFor(const std::string& fontName);

}  // namespace engine
