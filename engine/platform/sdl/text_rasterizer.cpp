/*
 * Draws a string as white text and returns it as a tightly packed RGBA8 image, calling SDL_ttf
 * through function pointers looked up at run time. A request first gets the function table, then a
 * font from a cache keyed by file and pixel size, and only then renders, converts and copies the
 * pixels out. The table, the fonts and their file bytes live in function-local statics, so they
 * are created on first use and shared by later calls. A failure at any step gives a
 * default-constructed image.
 */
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
#include "loaded_library.h"

namespace engine::platform {

namespace {

// SDL_ttf, opened when the first text is rendered: it pulls in FreeType,
// HarfBuzz and GLib, which a run that lays out no text never needs.
struct FontLibrary {
    // decltype does not evaluate its operand, so the header supplies the exact signatures without
    // creating a link-time reference to SDL_ttf.
    decltype(&::TTF_WasInit) wasInit = nullptr;
    decltype(&::TTF_Init) init = nullptr;
    decltype(&::TTF_Quit) quit = nullptr;
    decltype(&::TTF_OpenFontRW) openFont = nullptr;
    decltype(&::TTF_CloseFont) closeFont = nullptr;
    decltype(&::TTF_SetFontWrappedAlign) setWrappedAlign = nullptr;
    decltype(&::TTF_RenderUTF8_Blended_Wrapped) renderWrapped = nullptr;
};

// The library's functions, or null (logged once) when it or one of them is missing.
const FontLibrary* fontLibrary() {
    static LoadedLibrary library("libSDL2_ttf-2.0.so.0");
    static FontLibrary functions;
    // Runs once per process, so a failed lookup is final and is not retried. The && chain stops at
    // the first missing function and can leave the table half filled, which is why callers then
    // get null instead of the table.
    static const bool found = [] {
        if (library.find("TTF_WasInit", functions.wasInit) && library.find("TTF_Init", functions.init) &&
            library.find("TTF_Quit", functions.quit) && library.find("TTF_OpenFontRW", functions.openFont) &&
            library.find("TTF_CloseFont", functions.closeFont) &&
            library.find("TTF_SetFontWrappedAlign", functions.setWrappedAlign) &&
            library.find("TTF_RenderUTF8_Blended_Wrapped", functions.renderWrapped)) {
            return true;
        }
        engine::logError("label: cannot start the font library: %s", library.problem().c_str());
        return false;
    }();
    return found ? &functions : nullptr;
}

bool logOnce(std::set<std::string>& seen, const std::string& key) { return seen.insert(key).second; }

// Opened fonts stay open for the life of the process: labels re-render often.
// A font reads from its file's bytes, which the resources may hold in a package.
class OpenFonts {
public:
    explicit OpenFonts(const FontLibrary& library) : library_(library) {}
    // Runs before the library object in fontLibrary() is destroyed, because that static was
    // completed earlier; the pointers called here still work. The fonts are closed in the body,
    // while bytes_, which they read from, still exists.
    ~OpenFonts() {
        for (auto& [key, font] : fonts_) library_.closeFont(font);
        if (library_.wasInit()) library_.quit();
    }
    TTF_Font* find(const std::pair<std::string, int>& key) const {
        auto found = fonts_.find(key);
        return found == fonts_.end() ? nullptr : found->second;
    }
    void add(std::pair<std::string, int> key, TTF_Font* font) { fonts_.emplace(std::move(key), font); }
    // The returned pointer stays valid as more files are added, since std::map does not move its
    // elements. One buffer serves every size of a file: sizes 12 and 24 make two fonts over the
    // same bytes.
    const std::vector<std::uint8_t>* bytes(const std::string& file) {
        if (auto found = bytes_.find(file); found != bytes_.end()) return &found->second;
        std::optional<std::vector<std::uint8_t>> read = FileUtils::shared().readBytes(file);
        return read ? &bytes_.emplace(file, std::move(*read)).first->second : nullptr;
    }

private:
    const FontLibrary& library_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, std::vector<std::uint8_t>> bytes_;
};

TTF_Font* openFont(const FontLibrary& library, const std::string& file, int pixelSize) {
    static OpenFonts fonts(library);
    // Limits only the logging: failures are not cached, so the next call tries again silently. The
    // empty key stands for the library failing to start.
    static std::set<std::string> failedFiles;
    const auto key = std::make_pair(file, pixelSize);
    if (TTF_Font* font = fonts.find(key)) return font;

    if (!library.wasInit() && library.init() != 0) {
        if (logOnce(failedFiles, "")) engine::logError("label: cannot start the font library: %s", TTF_GetError());
        return nullptr;
    }
    const std::vector<std::uint8_t>* bytes = fonts.bytes(file);
    if (!bytes) {
        if (logOnce(failedFiles, file)) engine::log("label: cannot open font %s: not found", file.c_str());
        return nullptr;
    }
    // SDL_RWFromConstMem does not copy the bytes, so they must outlive the font. The 1 hands the
    // stream to SDL_ttf, which closes it.
    TTF_Font* font =
        library.openFont(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixelSize);
    if (!font) {
        if (logOnce(failedFiles, file)) engine::log("label: cannot open font %s: %s", file.c_str(), TTF_GetError());
        return nullptr;
    }
    library.setWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    fonts.add(key, font);
    return font;
}

}  // namespace

RgbaImage rasterizeText(const std::string& text, const std::string& fontFile, int pixelSize) {
    const FontLibrary* library = fontLibrary();
    if (!library) return {};
    TTF_Font* font = openFont(*library, fontFile, pixelSize);
    if (!font) return {};

    // Wrap length 0 breaks lines at '\n' only.
    SDL_Surface* rendered = library->renderWrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!rendered) {
        engine::log("label: cannot render text: %s", TTF_GetError());
        return {};
    }
    // RGBA32 means the byte order R, G, B, A on either endianness. The conversion makes a new
    // surface, so the rendered one can be freed before the result is checked.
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
    // Rows are copied singly because the surface's pitch may exceed width * 4. At width 5, row 2
    // is written at byte 40 but read from 2 * pitch.
    for (int y = 0; y < result.height; ++y) {
        std::memcpy(result.rgba.data() + y * rowBytes, source + static_cast<std::size_t>(y) * rgbaSurface->pitch,
                    rowBytes);
    }
    SDL_FreeSurface(rgbaSurface);
    return result;
}

}  // namespace engine::platform
