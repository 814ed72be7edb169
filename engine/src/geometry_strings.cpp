/*
 * Turns text such as "{1,2}" and "{{0,0},{3,4}}" into points, sizes and rectangles. A small
 * forward-only reader does the parsing, and the public functions combine its steps and insist that
 * nothing but blanks follows. Text that does not fit gives no value from parsePointString and a
 * default-constructed result from the others.
 */
#include "engine/geometry_strings.h"

#include <optional>

#include "engine/decimal_text.h"

namespace engine {
namespace {

// A cursor over the text; each reader consumes what it recognises or fails.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    void skipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r'))
            ++pos_;
    }
    bool expect(char c) {
        skipBlanks();
        // On a mismatch only the blanks are consumed, and the reader stays in front of the
        // unexpected character.
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    std::optional<float> number() {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == '+') ++pos_;
        // Reads just the number at the front; its length moves the cursor on, so in "3,4}" the
        // comma is left for the next expect.
        const auto read = readFloatPrefix(text_.substr(pos_));
        if (!read) return std::nullopt;
        pos_ += read->length;
        return read->value;
    }
    // "{a,b}"
    std::optional<Vec2> pair() {
        if (!expect('{')) return std::nullopt;
        const auto first = number();
        if (!first || !expect(',')) return std::nullopt;
        const auto second = number();
        if (!second || !expect('}')) return std::nullopt;
        return Vec2(*first, *second);
    }
    bool atEnd() {
        skipBlanks();
        return pos_ == text_.size();
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<Vec2> parsePointString(std::string_view text) {
    Reader reader(text);
    const auto value = reader.pair();
    // Without the end check "{1,2}x" would pass as a point.
    if (!value || !reader.atEnd()) return std::nullopt;
    return value;
}

Vec2 pointFromString(std::string_view text) { return parsePointString(text).value_or(Vec2()); }

Size sizeFromString(std::string_view text) {
    // A size has the same form as a point, so "{30,20}" gives a width of 30 and a height of 20.
    const Vec2 pair = pointFromString(text);
    return Size(pair.x, pair.y);
}

Rect rectFromString(std::string_view text) {
    Reader reader(text);
    if (!reader.expect('{')) return {};
    const auto origin = reader.pair();
    if (!origin || !reader.expect(',')) return {};
    const auto size = reader.pair();
    if (!size || !reader.expect('}') || !reader.atEnd()) return {};
    return Rect(*origin, Size(size->x, size->y));
}

}  // namespace engine
