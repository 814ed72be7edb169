#include "sdl/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine::text {

namespace {

constexpr const char* RegularFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* BoldFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Families the game names; each maps to the installed sans-serif.
constexpr std::array<std::string_view, 3> KnownFamilies{"Helvetica", "Arial", "Roboto"};

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool logOnce(std::set<std::string>& seen, const std::string& key) { return seen.insert(key).second; }

// Opened fonts stay open for the life of the process: labels re-render often.
class OpenFonts {
public:
    ~OpenFonts() {
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
    }
    TTF_Font* find(const std::pair<std::string, int>& key) const {
        auto found = fonts_.find(key);
        return found == fonts_.end() ? nullptr : found->second;
    }
    void add(std::pair<std::string, int> key, TTF_Font* font) { fonts_.emplace(std::move(key), font); }

private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

TTF_Font* openFont(const std::string& file, int pixelSize) {
    static OpenFonts fonts;
    static std::set<std::string> failedFiles;
    const auto key = std::make_pair(file, pixelSize);
    if (TTF_Font* font = fonts.find(key)) return font;

    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (logOnce(failedFiles, "")) engine::log("label: cannot start the font library: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        if (logOnce(failedFiles, file)) engine::log("label: cannot open font %s: %s", file.c_str(), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    fonts.add(key, font);
    return font;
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
        if (logOnce(reported, fontName)) engine::log("label: unknown font \"%s\", using the default", fontName.c_str());
    }
    return bold ? BoldFace : RegularFace;
}

RasterizedText rasterize(const std::string& text, const std::string& fontName, int pixelSize) {
    if (text.empty()) return {};
    TTF_Font* font = openFont(fontFileFor(fontName), std::max(pixelSize, 1));
    if (!font) return {};

    // Wrap length 0 breaks lines at '\n' only.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!rendered) {
        engine::log("label: cannot render text: %s", TTF_GetError());
        return {};
    }
    SDL_Surface* rgbaSurface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgbaSurface) {
        engine::log("label: cannot convert rendered text: %s", SDL_GetError());
        return {};
    }
    RasterizedText result;
    result.width = rgbaSurface->w;
    result.height = rgbaSurface->h;
    result.rgba.resize(static_cast<std::size_t>(result.width) * result.height * 4);
    const auto* source = static_cast<const std::uint8_t*>(rgbaSurface->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(result.width) * 4;
    for (int y = 0; y < result.height; ++y) {
        std::memcpy(result.rgba.data() + y * rowBytes, source + static_cast<std::size_t>(y) * rgbaSurface->pitch,
                    rowBytes);
    }
    SDL_FreeSurface(rgbaSurface);
    return result;
}

}  // namespace engine::text
