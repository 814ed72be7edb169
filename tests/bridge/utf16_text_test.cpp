/*
 * Checks conversion between UTF-8 and UTF-16 in both directions, where malformed input is replaced
 * by U+FFFD and counted instead of being refused. Both tests share one case type: the direction
 * decides which of its two strings is the input and which the expected result.
 */
#include "bridge/utf16_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Utf8Case {
    std::string utf8;
    std::u16string utf16;
    std::size_t replaced;
};

// A sequence that starts well and is cut short costs one replacement, so E2 82 before "x" gives
// one. In ED A0 80 the second byte can never follow the first, so each of the three bytes is
// replaced by itself.
TEST(Utf16Text, Utf8ToUtf16DecodesEveryLengthAndReplacesMalformedSequences) {
    const std::vector<Utf8Case> cases{
        {"plain", u"plain", 0},
        {std::string("nul\0inside", 10), std::u16string(u"nul\0inside", 10), 0},
        {"Ünï €", u"Ünï €", 0},
        {"🐎", u"\U0001F40E", 0},
        {"\xC3", u"\uFFFD", 1},                  // cut short at the end
        {"\xE2\x82x", u"\uFFFDx", 1},            // cut short before a plain byte, which survives
        {"\xC0\xAF", u"\uFFFD\uFFFD", 2},        // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", 3},  // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", 4},  // beyond U+10FFFF
        {"\xFF" "a", u"\uFFFDa", 1},
    };
    for (const Utf8Case& c : cases) {
        std::size_t replaced = 0;
        EXPECT_EQ(bridge::utf8ToUtf16(c.utf8, replaced), c.utf16) << "text \"" << c.utf8 << "\"";
        EXPECT_EQ(replaced, c.replaced) << "text \"" << c.utf8 << "\"";
    }
}

// EF BF BD is U+FFFD in UTF-8. A low half followed by a high half is not a pair, so the swapped
// order gives two replacements.
TEST(Utf16Text, Utf16ToUtf8JoinsSurrogatePairsAndReplacesLoneHalves) {
    const std::vector<Utf8Case> cases{
        {"Ünï € 🐎", u"Ünï € \U0001F40E", 0},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3), 0},
        {"\xEF\xBF\xBDx", std::u16string{char16_t(0xD800), u'x'}, 1},
        {"x\xEF\xBF\xBD", std::u16string{u'x', char16_t(0xDC00)}, 1},
        {"\xEF\xBF\xBD\xEF\xBF\xBD", std::u16string{char16_t(0xDC00), char16_t(0xD800)}, 2},
    };
    for (const Utf8Case& c : cases) {
        std::size_t replaced = 0;
        EXPECT_EQ(bridge::utf16ToUtf8(c.utf16, replaced), c.utf8);
        EXPECT_EQ(replaced, c.replaced);
    }
}

}  // namespace
