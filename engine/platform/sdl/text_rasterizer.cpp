#include "text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine::platform {

namespace {

bool logOnce(std::set<std::string>& seen, const std::string& key) { return seen.insert(key).second; }

// Opened fonts stay open for the life of the process: labels re-render often.
// A font reads from its file's bytes, which the resources may hold in a package.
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
    const std::vector<std::uint8_t>* bytes(const std::string& file) {
        if (auto found = bytes_.find(file); found != bytes_.end()) return &found->second;
        std::optional<std::vector<std::uint8_t>> read = FileUtils::shared().readBytes(file);
        return read ? &bytes_.emplace(file, std::move(*read)).first->second : nullptr;
    }

private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, std::vector<std::uint8_t>> bytes_;
};

TTF_Font* openFont(const std::string& file, int pixelSize) {
    static OpenFonts fonts;
    static std::set<std::string> failedFiles;
    const auto key = std::make_pair(file, pixelSize);
    if (TTF_Font* font = fonts.find(key)) return font;

    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (logOnce(failedFiles, "")) engine::logError("label: cannot start the font library: %s", TTF_GetError());
        return nullptr;
    }
    const std::vector<std::uint8_t>* bytes = fonts.bytes(file);
    if (!bytes) {
        if (logOnce(failedFiles, file)) engine::log("label: cannot open font %s: not found", file.c_str());
        return nullptr;
    }
    TTF_Font* font =
        TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixelSize);
    if (!font) {
        if (logOnce(failedFiles, file)) engine::log("label: cannot open font %s: %s", file.c_str(), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    fonts.add(key, font);
    return font;
}

}  // namespace

RgbaImage rasterizeText(const std::string& text, const std::string& fontFile, int pixelSize) {
    TTF_Font* font = openFont(fontFile, pixelSize);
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
    RgbaImage result;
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

}  // namespace engine::platform
