/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. Going to UTF-16, decodeUtf8
 * moves the loop's offset itself and code points past 0xFFFF are split into surrogate pairs; going
 * back, pairs are joined and appendUtf8 writes the bytes. Malformed input never ends a conversion
 * early. The counters are only added to, so the caller sets their starting value.
 */
#include "bridge/utf16_text.h"

namespace bridge {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes the sequence starting at `at` and moves `at` past it. A malformed
// sequence gives U+FFFD and consumes its longest well-formed prefix (at least
// one byte), as Unicode recommends, so the next sequence is not swallowed.
char32_t decodeUtf8(std::string_view text, std::size_t& at, bool& malformed) {
    // Needs `at` < text.size(), which the calling loop ensures. The cast matters where char is
    // signed: bytes from 0x80 up would otherwise compare as negative.
    const auto lead = static_cast<unsigned char>(text[at++]);
    malformed = false;
    if (lead < 0x80) {
        return lead;
    }
    int following = 0;
    char32_t code = 0;
    unsigned char low = 0x80;  // allowed range of the second byte; excludes overlong forms and surrogates
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 would pass U+10FFFF;
    // both fall to the last branch, as do stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        following = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        following = 2;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        following = 3;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        malformed = true;
        return replacementCharacter;
    }
    for (int i = 0; i < following; ++i) {
        if (at == text.size()) {
            malformed = true;
            return replacementCharacter;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool inRange = i == 0 ? (byte >= low && byte <= high) : isContinuation(byte);
        // The offending byte is not consumed, so it is decoded next: E2 82 41 gives one U+FFFD,
        // then "A".
        if (!inRange) {
            malformed = true;
            return replacementCharacter;
        }
        // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (byte & 0x3F);
        ++at;
    }
    return code;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view text, std::size_t& replaced) {
    std::u16string out;
    // Enough for any input, since no sequence gives more units than it has bytes.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        bool malformed = false;
        const char32_t code = decodeUtf8(text, at, malformed);
        replaced += malformed ? 1 : 0;
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
        } else {
            // U+1F600 leaves 0xF600, which splits into 0x3D and 0x200, giving D83D DE00.
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text, std::size_t& replaced) {
    std::string out;
    // Only a starting size: a unit outside ASCII needs more than one byte.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00));
            // Skips the low half, which would otherwise be counted as a lone surrogate.
            ++at;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, replacementCharacter);
            ++replaced;
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace bridge
