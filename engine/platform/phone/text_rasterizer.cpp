// Text rasterised by FreeType, which builds for a phone as it builds here,
// from the same TrueType faces the desktop draws with: each line's glyphs on
// one baseline, kerned, lines centred and a line height apart.
#include "text_rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine::platform {

namespace {

// True only the first time a key is given, so a label drawn again and again with a bad font logs
// one line.
bool logOnce(std::set<std::string>& seen, const std::string& key) { return seen.insert(key).second; }

// Faces stay open for the life of the process: labels re-render often. A face
// reads from its file's bytes, which the resources may hold in a package.
class OpenFaces {
public:
    // Faces are closed before the library that made them, and this body runs before bytes_ is
    // destroyed, so each face still has its file's bytes while it closes.
    ~OpenFaces() {
        for (auto& [file, face] : faces_) FT_Done_Face(face);
        if (library_) FT_Done_FreeType(library_);
    }

    // The returned face stays owned by this cache; callers must not close it. A failure is not
    // remembered as a result: the next call for the same file tries again, and only its message is
    // held back.
    FT_Face find(const std::string& file) {
        if (auto found = faces_.find(file); found != faces_.end()) return found->second;
        if (!library_ && FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            if (logOnce(failed_, "")) engine::logError("label: cannot start the font library");
            return nullptr;
        }
        std::optional<std::vector<std::uint8_t>> read = FileUtils::shared().readBytes(file);
        if (!read) {
            if (logOnce(failed_, file)) engine::log("label: cannot open font %s: not found", file.c_str());
            return nullptr;
        }
        // FreeType does not copy the memory it opens a face from, so the bytes must outlive the
        // face. A map's entries stay where they are when others are added, which keeps the pointer
        // valid.
        const std::vector<std::uint8_t>& bytes = bytes_.emplace(file, std::move(*read)).first->second;
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library_, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
            if (logOnce(failed_, file)) engine::log("label: cannot open font %s", file.c_str());
            return nullptr;
        }
        faces_.emplace(file, face);
        return face;
    }

private:
    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
    std::map<std::string, std::vector<std::uint8_t>> bytes_;  // what each face reads
    std::set<std::string> failed_;
};

// UTF-8 to code points, lines split at '\n'; bytes that are not UTF-8 become U+FFFD.
std::vector<std::vector<char32_t>> linesOf(const std::string& text) {
    // One line exists from the start, so empty text gives one empty line and "a\n" gives two, the
    // second empty.
    std::vector<std::vector<char32_t>> lines(1);
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // The lead byte's top bits give the sequence's length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xe ? 3 : (byte >> 3) == 0x1e ? 4 : 0;
        char32_t point = length == 1 ? byte : length == 2 ? byte & 0x1f : length == 3 ? byte & 0x0f : byte & 0x07;
        bool valid = length > 0 && at + static_cast<std::size_t>(length) <= text.size();
        // Each continuation byte adds six bits: 0xC3 0xA9 starts as 0x03 and becomes (0x03 << 6) |
        // 0x29 = 0xE9.
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
            valid = (next & 0xc0) == 0x80;
            point = (point << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and points past Unicode are not UTF-8 either.
        static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Smallest is indexed by the sequence's length: 0xC0 0x80 decodes to 0, below the 0x80
        // that two bytes must reach, and is refused.
        valid = valid && point >= Smallest[length] && point <= 0x10ffff && (point < 0xd800 || point > 0xdfff);
        if (!valid) {
            lines.back().push_back(0xfffd);
            // Only one byte is skipped, so a good character right after a broken sequence is still
            // read.
            ++at;
            continue;
        }
        at += static_cast<std::size_t>(length);
        if (point == '\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(point);
        }
    }
    return lines;
}

// One rendered glyph, placed from the left of its line and the top of the picture.
struct PlacedGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // One byte a pixel, width * height of them, rows from the top with no padding between.
    std::vector<std::uint8_t> coverage;
};

// The width covers both the glyphs' pixels and the pen's advance, whichever reaches further.
struct LaidOutLine {
    int width = 0;
    std::vector<PlacedGlyph> glyphs;
};

}  // namespace

// Lays out every line first, because centring needs the widest one, then draws them all into one
// picture. Any failure returns an empty image. The cached face's size and glyph slot are shared
// between calls, so calls must not overlap.
RgbaImage rasterizeText(const std::string& text, const std::string& fontFile, int pixelSize) {
    static OpenFaces faces;
    FT_Face face = faces.find(fontFile);
    if (!face) return {};
    // Set on every call, since the last label may have left the shared face at another size. A
    // width of 0 means the same as the height.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        engine::log("label: font %s has no size %d", fontFile.c_str(), pixelSize);
        return {};
    }
    const FT_Size_Metrics& metrics = face->size->metrics;
    // Metrics are in 64ths of a pixel and are rounded up: 900 becomes (900 + 63) >> 6 = 15. The
    // descender is negative below the baseline, hence the sign change.
    const int ascent = static_cast<int>((metrics.ascender + 63) >> 6);
    const int descent = static_cast<int>((-metrics.descender + 63) >> 6);
    const int lineHeight = std::max(static_cast<int>((metrics.height + 63) >> 6), ascent + descent);

    std::vector<LaidOutLine> lines;
    int width = 0;
    const std::vector<std::vector<char32_t>> points = linesOf(text);
    for (std::size_t row = 0; row < points.size(); ++row) {
        LaidOutLine line;
        const int baseline = static_cast<int>(row) * lineHeight + ascent;
        FT_Pos pen = 0;  // 26.6 fixed point
        // Glyph index 0 is the face's missing glyph; here it also means that no glyph came before,
        // and neither is kerned.
        FT_UInt previous = 0;
        for (const char32_t point : points[row]) {
            const FT_UInt index = FT_Get_Char_Index(face, point);
            if (previous != 0 && index != 0 && FT_HAS_KERNING(face)) {
                FT_Vector kerning{};
                if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning) == 0) pen += kerning.x;
            }
            previous = index;
            // A glyph that cannot be loaded is left out and the pen does not move for it.
            if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            PlacedGlyph glyph;
            // The pen keeps its fraction and only the glyph's place is rounded, so rounding errors
            // do not add up along the line: 100 becomes (100 + 32) >> 6 = 2.
            glyph.x = static_cast<int>((pen + 32) >> 6) + slot->bitmap_left;
            glyph.y = baseline - slot->bitmap_top;
            glyph.width = static_cast<int>(bitmap.width);
            glyph.height = static_cast<int>(bitmap.rows);
            // A space has no pixels: it adds no glyph but still moves the pen below.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && glyph.width > 0 && glyph.height > 0) {
                glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
                for (int y = 0; y < glyph.height; ++y) {
                    // With a negative pitch the bottom row comes first in memory: at height 3 and
                    // pitch -8, the top row starts at byte 16.
                    const unsigned char* source = bitmap.pitch >= 0
                                                      ? bitmap.buffer + y * bitmap.pitch
                                                      : bitmap.buffer + (glyph.height - 1 - y) * -bitmap.pitch;
                    std::copy(source, source + glyph.width,
                              glyph.coverage.begin() + static_cast<std::ptrdiff_t>(y) * glyph.width);
                }
                // A slanted glyph's pixels can reach past its advance, and must still fit in the
                // picture.
                line.width = std::max(line.width, glyph.x + glyph.width);
                line.glyphs.push_back(std::move(glyph));
            }
            pen += slot->advance.x;
            line.width = std::max(line.width, static_cast<int>((pen + 63) >> 6));
        }
        width = std::max(width, line.width);
        lines.push_back(std::move(line));
    }
    const int height = lineHeight * static_cast<int>(lines.size());
    if (width <= 0 || height <= 0) {
        engine::log("label: nothing of \"%s\" can be drawn with %s", text.c_str(), fontFile.c_str());
        return {};
    }

    RgbaImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    // Every pixel is white, the transparent ones too; alpha alone carries the letters' shape, so
    // smoothing at their edges mixes in no black.
    for (std::size_t at = 0; at < image.rgba.size(); at += 4) image.rgba[at] = image.rgba[at + 1] = image.rgba[at + 2] = 255;
    for (const LaidOutLine& line : lines) {
        const int offset = (width - line.width) / 2;
        for (const PlacedGlyph& glyph : line.glyphs) {
            for (int y = 0; y < glyph.height; ++y) {
                const int row = glyph.y + y;
                // Glyphs may stick out of the font's stated ascent, or left of the line's start;
                // those pixels are cut off here and below.
                if (row < 0 || row >= height) continue;
                for (int x = 0; x < glyph.width; ++x) {
                    const int column = offset + glyph.x + x;
                    if (column < 0 || column >= width) continue;
                    std::uint8_t& alpha =
                        image.rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + column) * 4 + 3];
                    // Neighbouring glyphs' boxes can overlap; keeping the larger value stops one
                    // glyph's empty corner from erasing the other's edge.
                    alpha = std::max(alpha, glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x]);
                }
            }
        }
    }
    return image;
}

}  // namespace engine::platform
