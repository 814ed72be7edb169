#pragma once

#include <string>

namespace engine {

// The TrueType file a font name stands for: a ".ttf" name that the file
// utilities find is used as it is; family names pick the regular or the bold
// DejaVu Sans face, the application's own (found through the file utilities)
// or else the installed one; anything else falls back to the default (logged
// once per name).
std::string fontFileFor(const std::string& fontName);

}  // namespace engine
