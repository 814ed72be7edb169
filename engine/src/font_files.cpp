#include "font_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string_view>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {

namespace {

// The faces the family names stand for: the application's own copies (its
// "fonts" folder; a phone has no system DejaVu), else the installed ones.
constexpr const char* RegularFace = "DejaVuSans.ttf";
constexpr const char* BoldFace = "DejaVuSans-Bold.ttf";
constexpr const char* InstalledFaces = "/usr/share/fonts/truetype/dejavu/";

std::string faceFile(const char* face) {
    std::string path = FileUtils::shared().fullPathForFilename(face);
    return path.empty() ? std::string(InstalledFaces) + face : path;
}
// Families the game names; each maps to the installed sans-serif.
constexpr std::array<std::string_view, 3> KnownFamilies{"Helvetica", "Arial", "Roboto"};

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

}  // namespace

std::string fontFileFor(const std::string& fontName) {
    const std::string name = lowered(fontName);
    if (name.size() > 4 && name.ends_with(".ttf")) {
        std::string path = FileUtils::shared().fullPathForFilename(fontName);
        if (!path.empty()) return path;
    }
    const bool bold = name.find("bold") != std::string::npos;
    const bool known = name.empty() || std::any_of(KnownFamilies.begin(), KnownFamilies.end(), [&](std::string_view f) {
                           return name.starts_with(lowered(f));
                       });
    if (!known) {
        static std::set<std::string> reported;
        if (reported.insert(fontName).second) {
            engine::log("label: unknown font \"%s\", using the default", fontName.c_str());
        }
    }
    return faceFile(bold ? BoldFace : RegularFace);
}

}  // namespace engine
