/*
 * Table-driven checks of the functions that turn the host's delimited text into lists and back. A
 * row pairs an input with the exact result and, for the list parsers, the number of log lines one
 * parse may write. Those parsers run under a fixture that routes the engine's log into a static
 * vector, which is emptied before each row so that counts do not add up. Splitting, leading
 * numbers and the result text use plain tests without log capture.
 */
#include "bridge/colour_list.h"
#include "bridge/horse_list.h"
#include "bridge/host_text.h"
#include "bridge/speed_list.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Color3B;

// A function-local static instead of a fixture member, so the sink lambda can reach it without
// capturing anything.
std::vector<std::string>& capturedLog() {
    static std::vector<std::string> lines;
    return lines;
}

// Collects the log lines of one test, so a case can say how often it logged.
class LogCapture : public ::testing::Test {
protected:
    void SetUp() override {
        // The vector outlives each test, so lines left by an earlier case would otherwise be
        // counted here.
        capturedLog().clear();
        // The line arrives as a view; storing it as a string keeps the text after the sink
        // returns.
        engine::setLogSink([](std::string_view line) { capturedLog().emplace_back(line); });
    }
    void TearDown() override { engine::setLogSink(nullptr); }
};

struct SplitCase {
    std::string text;
    std::string separator;
    std::vector<std::string> pieces;
};

// n separators give n + 1 pieces, so ";;" yields three empty ones. Matching runs from the left:
// the three underscores in "a_b___c" are one separator followed by "_c". An empty separator never
// cuts.
TEST(SplitText, CutsAtEachSeparatorAndKeepsTheRemainderAsLastPiece) {
    const std::vector<SplitCase> cases{
        {"a;b", ";", {"a", "b"}},
        {"a;b;", ";", {"a", "b", ""}},
        {"", ";", {""}},
        {";;", ";", {"", "", ""}},
        {"no separator", ";", {"no separator"}},
        {"a__b____c", "__", {"a", "b", "", "c"}},
        {"a_b___c", "__", {"a_b", "_c"}},
        {"a;b", "", {"a;b"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(bridge::splitText(c.text, c.separator), c.pieces) << "text \"" << c.text << "\"";
    }
}

// Spaces and a sign may lead, and reading stops at the first character that does not fit. Text
// without digits gives nullopt, which keeps it apart from a real zero, and values out of range
// stop at the nearest limit.
TEST(LeadingNumbers, FollowTheCRulesWithoutOverflow) {
    EXPECT_EQ(bridge::readLeadingInt("  +42abc"), 42);
    EXPECT_EQ(bridge::readLeadingInt("-7"), -7);
    EXPECT_EQ(bridge::readLeadingInt("x1"), std::nullopt);
    EXPECT_EQ(bridge::readLeadingInt("-"), std::nullopt);
    EXPECT_EQ(bridge::readLeadingInt(""), std::nullopt);
    EXPECT_EQ(bridge::readLeadingInt("99999999999999999999"), INT_MAX);
    EXPECT_EQ(bridge::readLeadingInt("-99999999999999999999"), INT_MIN);
    // The magnitude of INT_MIN is one more than INT_MAX, so building the positive number first in
    // an int would overflow.
    EXPECT_EQ(bridge::readLeadingInt("-2147483648"), INT_MIN);

    EXPECT_EQ(bridge::readLeadingFloat(" 2.5e1x"), 25.0f);
    EXPECT_EQ(bridge::readLeadingFloat("."), std::nullopt);
    // Infinity is a valid result at this level; the speed list below is what turns it into zero.
    EXPECT_EQ(bridge::readLeadingFloat("1e400"), HUGE_VALF);
}

// A host text, what it parses to, and how many log lines the parse writes.
template <class Item>
struct ParseCase {
    std::string text;
    std::vector<Item> parsed;
    int logLines;
};

// Needs the LogCapture sink in place, as the line count would otherwise stay at zero. The parser
// is a template parameter, so one loop serves all three list types.
template <class Item, class Parse>
void expectEachParse(const std::vector<ParseCase<Item>>& cases, Parse parse) {
    for (const ParseCase<Item>& c : cases) {
        capturedLog().clear();
        EXPECT_EQ(parse(c.text), c.parsed) << "text \"" << c.text << "\"";
        EXPECT_EQ(static_cast<int>(capturedLog().size()), c.logLines) << "text \"" << c.text << "\"";
    }
}

// Channels wrap to a byte: 300 becomes 300 - 256 = 44 and -1 becomes 255, without a log line. A
// fourth channel is dropped. A text logs at most once, however many of its pieces are faulty.
TEST_F(LogCapture, ColourListsKeepTheHostsLengthAndDefaultMissingChannels) {
    const std::vector<ParseCase<Color3B>> cases{
        {"255,0,0;16,32,48", {{255, 0, 0}, {16, 32, 48}}, 0},
        {"255,0,0;0,255,0", {{255, 0, 0}, {0, 255, 0}}, 0},
        {"300,0,0", {{44, 0, 0}}, 0},
        {"-1,256,511", {{255, 0, 255}}, 0},
        {" 7abc,+8,9,10", {{7, 8, 9}}, 0},
        // What a missing host method sends: one empty piece.
        {"", {{0, 0, 0}}, 1},
        {"1,2", {{1, 2, 0}}, 1},
        {"5", {{5, 0, 0}}, 1},
        {"1,2,3;", {{1, 2, 3}, {0, 0, 0}}, 1},
        {"x,2,3;4,,6;7,8", {{0, 2, 3}, {4, 0, 6}, {7, 8, 0}}, 1},
    };
    expectEachParse(cases, bridge::parseColourList);
}

// A number followed by other text still counts as parsed, so "7.5m/s" logs nothing. Values that
// are not finite are treated like unreadable ones and become zero, again with one line for the
// whole text.
TEST_F(LogCapture, SpeedListsKeepTheHostsLengthAndReadUnparsablePiecesAsZero) {
    const std::vector<ParseCase<float>> cases{
        {"1.5;2", {1.5f, 2.0f}, 0},
        {"1.2;", {1.2f, 0.0f}, 1},
        {"", {0.0f}, 1},
        {"abc;3;;-0.25", {0.0f, 3.0f, 0.0f, -0.25f}, 1},
        {"7.5m/s", {7.5f}, 0},
        {"1e400;nan;-inf;4", {0.0f, 0.0f, 0.0f, 4.0f}, 1},
    };
    expectEachParse(cases, bridge::parseSpeedList);
}

// The third member is the entry's position counted from 1, not something read from the text. The
// colour is taken from the last field, which is why "Dusty__4__9,9,9" keeps its colour although a
// field is missing. Only "1" sets the flag in these rows; 7 and "yes" leave it false.
TEST_F(LogCapture, HorseListsNumberEntriesAndDefaultMissingFields) {
    const std::vector<ParseCase<bridge::HorseEntry>> cases{
        {"Lightning__3__1__200,40,40", {{"Lightning", 3, 1, true, {200, 40, 40}}}, 0},
        {"A__5__0__1,2,3;B__2__7__4,5,6",
         {{"A", 5, 1, false, {1, 2, 3}}, {"B", 2, 2, false, {4, 5, 6}}},
         0},
        // The host's trailing ";" is one more, empty, entry.
        {"A__5__1__1,2,3;", {{"A", 5, 1, true, {1, 2, 3}}, {"", 0, 2, false, {0, 0, 0}}}, 1},
        // Fewer fields: what is there is read in order, the rest defaults.
        {"Dusty__4__9,9,9", {{"Dusty", 4, 1, false, {9, 9, 9}}}, 1},
        {"Solo__1,2", {{"Solo", 0, 1, false, {1, 2, 0}}}, 1},
        {"", {{"", 0, 1, false, {0, 0, 0}}}, 1},
        {"Bolt__fast__yes__1,2,3", {{"Bolt", 0, 1, false, {1, 2, 3}}}, 1},
        // Names keep every character, "%" included.
        {"100% Pure__2__1__3,3,3", {{"100% Pure", 2, 1, true, {3, 3, 3}}}, 0},
        // Extra fields before the colour do not shift the ones that are read.
        {"X__1__1__extra__5,5,5", {{"X", 1, 1, true, {5, 5, 5}}}, 0},
    };
    expectEachParse(cases, bridge::parseHorseList);
}

struct RaceResultCase {
    std::vector<bridge::HorseEntry> finishingOrder;
    std::string text;
};

// Each entry, the last included, ends in ";". The position and the flag are not written. The row
// full of percent signs would come out changed if a name were ever used as a format string.
TEST(RaceResultText, AppendsEachHorseInFinishingOrderWithNamesUnchanged) {
    // Long enough to show up any fixed-size buffer that would cut the text or lose the entry after
    // it.
    const std::string longName(5000, 'n');
    const std::vector<RaceResultCase> cases{
        {{{"A", 3, 2, true, {1, 2, 3}}, {"B", 1, 1, false, {4, 5, 6}}}, "A__3__1,2,3;B__1__4,5,6;"},
        {{}, ""},
        {{{"%s%d%n%%", 4, 1, false, {255, 0, 9}}}, "%s%d%n%%__4__255,0,9;"},
        {{{longName, 2, 1, false, {0, 0, 0}}, {"Z", 5, 2, false, {7, 7, 7}}}, longName + "__2__0,0,0;Z__5__7,7,7;"},
        {{{"Ünïcødé 🐎", -1, 1, false, {10, 20, 30}}}, "Ünïcødé 🐎__-1__10,20,30;"},
    };
    for (const RaceResultCase& c : cases) {
        EXPECT_EQ(bridge::raceResultText(c.finishingOrder), c.text);
    }
}

}  // namespace
