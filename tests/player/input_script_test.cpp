// Reading input scripts: what each line form means, and that every malformed
// line is refused with its file, line number and problem.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <fstream>

#include <unistd.h>

#include "player/input_script.h"
#include "player/script_runner.h"

namespace {

using Kind = ScriptLine::Kind;
using Timing = ScriptLine::Timing;

// A script line and the fields it must parse to. With no name, point is the place itself; with a
// name, it is the offset OX OY, zero when the line gives none.
struct GoodLine {
    const char* text;
    Timing timing;
    double seconds;
    Kind kind;
    std::optional<std::string> name;
    engine::Vec2 point;
};

class GoodScriptLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodScriptLine, ReadsTimingEventAndTarget) {
    const GoodLine& c = GetParam();
    const ParsedScript parsed = parseInputScript(c.text, "demo.input");
    // The assertions stop the test before an empty optional is dereferenced or a missing first
    // line is indexed.
    ASSERT_TRUE(parsed.script) << parsed.error;
    ASSERT_EQ(parsed.script->lines.size(), 1u);
    const ScriptLine& line = parsed.script->lines[0];
    EXPECT_EQ(line.timing, c.timing);
    EXPECT_DOUBLE_EQ(line.seconds, c.seconds);
    EXPECT_EQ(line.kind, c.kind);
    EXPECT_EQ(line.target.name, c.name);
    EXPECT_EQ(line.target.point, c.point);
}

// A line without a time is After with 0 seconds. Quotes make a word a name: "10" is a name
// followed by the offset 1 2, where a bare 10 would be an X. A # inside quotes belongs to the
// name, and outside them it starts a comment. Numbers may have exponents (-1e1 is -10), and a
// carriage return at the end of a line is dropped.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoodScriptLine,
    ::testing::Values(GoodLine{"tap 10 20", Timing::After, 0.0, Kind::Tap, std::nullopt, {10, 20}},
                      GoodLine{"@2.35 began ball", Timing::At, 2.35, Kind::Began, "ball", {}},
                      GoodLine{"+0.5 moved ball -3 4.5", Timing::After, 0.5, Kind::Moved, "ball", {-3, 4.5f}},
                      GoodLine{"  ended \"Change Kick\"  # let go", Timing::After, 0.0, Kind::Ended, "Change Kick", {}},
                      GoodLine{"tap \"10\" 1 2", Timing::After, 0.0, Kind::Tap, "10", {1, 2}},
                      GoodLine{"tap \"a # b\"", Timing::After, 0.0, Kind::Tap, "a # b", {}},
                      GoodLine{"@0 tap -1e1 0\r", Timing::At, 0.0, Kind::Tap, std::nullopt, {-10, 0}}));

TEST(InputScript, ReadsDragsWaitsCommentsAndLineNumbers) {
    const ParsedScript parsed = parseInputScript("# warm-up\n"
                                                 "\n"
                                                 "wait ball\n"
                                                 "wait \"Goal 40 m\" 2.5\n"
                                                 "drag ballTouchArea -40 -80 0.5\n"
                                                 "drag ball 1 2 3 4 5\n"
                                                 "drag 5 6 7 8 0.25",
                                                 "demo.input");
    ASSERT_TRUE(parsed.script) << parsed.error;
    const auto& lines = parsed.script->lines;
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].lineNumber, 3);
    EXPECT_EQ(lines[0].waitName, "ball");
    // A wait without a number gets 10 seconds.
    EXPECT_DOUBLE_EQ(lines[0].waitSeconds, 10.0);
    EXPECT_EQ(lines[1].waitName, "Goal 40 m");
    EXPECT_DOUBLE_EQ(lines[1].waitSeconds, 2.5);
    // The count of numbers after a name decides their meaning. Three are DX DY SECONDS; five put
    // the offset OX OY in front, so "1 2 3 4 5" is offset (1, 2), movement (3, 4) and 5 seconds.
    EXPECT_EQ(lines[2].target.name, "ballTouchArea");
    EXPECT_EQ(lines[2].dragBy, engine::Vec2(-40, -80));
    EXPECT_DOUBLE_EQ(lines[2].dragSeconds, 0.5);
    EXPECT_EQ(lines[3].target.name, "ball");
    EXPECT_EQ(lines[3].target.point, engine::Vec2(1, 2));
    EXPECT_EQ(lines[3].dragBy, engine::Vec2(3, 4));
    EXPECT_DOUBLE_EQ(lines[3].dragSeconds, 5.0);
    // A first word that is a number makes a point target: X Y, then DX DY SECONDS.
    EXPECT_FALSE(lines[4].target.name);
    EXPECT_EQ(lines[4].target.point, engine::Vec2(5, 6));
    EXPECT_EQ(lines[4].lineNumber, 7);
    EXPECT_EQ(lines[4].text, "drag 5 6 7 8 0.25");
}

// Nothing to do is a valid script, so the optional is set and holds zero lines; it is not an
// error.
TEST(InputScript, AnEmptyScriptHasNoLines) {
    for (const char* text : {"", "\n\n", "# only a comment\n   # another\n"}) {
        const ParsedScript parsed = parseInputScript(text, "empty.input");
        ASSERT_TRUE(parsed.script) << parsed.error;
        EXPECT_TRUE(parsed.script->lines.empty()) << text;
    }
}

struct BadLine {
    const char* script;
    const char* error;  // the whole message
};

class BadScriptLine : public ::testing::TestWithParam<BadLine> {};

// One bad line refuses the whole script: no partial result is returned, even when the lines before
// it were good.
TEST_P(BadScriptLine, IsRefusedNamingFileLineAndProblem) {
    const ParsedScript parsed = parseInputScript(GetParam().script, "level.input");
    EXPECT_FALSE(parsed.script);
    EXPECT_EQ(parsed.error, GetParam().error);
}

// A quoted "tap" is a name, so it cannot serve as the event. An unquoted name ends at the blank,
// which leaves Kick where numbers belong. The word inf is taken as a name, not as a number. Time 0
// is allowed after @ but not as the length of a drag, and a wait must be above 0 too. 6e114 fits a
// double but not the float in a point, whose limit is about 3.4e38, so it is refused instead of
// becoming infinity.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptLine,
    ::testing::Values(
        BadLine{"tap 1 2\nhop 1 2", "level.input:2: unknown event \"hop\" (began, moved, ended, tap, drag or wait)"},
        BadLine{"\"tap\" 1 2", "level.input:1: unknown event \"tap\" (began, moved, ended, tap, drag or wait)"},
        BadLine{"@ tap 1 2", "level.input:1: \"@\" is not a time: @ takes seconds from 0 up"},
        BadLine{"@-1 tap 1 2", "level.input:1: \"@-1\" is not a time: @ takes seconds from 0 up"},
        BadLine{"+x tap 1 2", "level.input:1: \"+x\" is not a time: + takes seconds from 0 up"},
        BadLine{"@1", "level.input:1: a time with no event after it"},
        BadLine{"tap", "level.input:1: a target is missing: X Y, NAME or NAME OX OY"},
        BadLine{"tap 1", "level.input:1: a point target is X Y"},
        BadLine{"tap 1 2 3", "level.input:1: a point target is X Y"},
        BadLine{"tap ball 1", "level.input:1: after the name ball come no numbers or an offset OX OY"},
        BadLine{"tap ball 1 y", "level.input:1: \"y\" is not a number"},
        BadLine{"tap Change Kick", "level.input:1: after the name Change come no numbers or an offset OX OY"},
        BadLine{"tap \"Change Kick", "level.input:1: a quoted name is not closed"},
        BadLine{"tap \"\"", "level.input:1: an empty quoted name"},
        BadLine{"tap \"a\"b", "level.input:1: a quoted name runs into \"b\""},
        BadLine{"tap a\"b\"", "level.input:1: a double quote inside the word \"a\"\""},
        BadLine{"tap inf 2", "level.input:1: after the name inf come no numbers or an offset OX OY"},
        BadLine{"drag ball 1 2", "level.input:1: drag takes TARGET DX DY SECONDS"},
        BadLine{"drag ball 1 2 0", "level.input:1: the drag's time \"0\" is not a number of seconds above 0"},
        BadLine{"drag ball x 2 1", "level.input:1: \"x\" is not a number"},
        // Numbers no float holds: a point or offset at infinity is no place to touch.
        BadLine{"tap 6e114 2", "level.input:1: \"6e114\" is beyond what a point holds (about 3.4e38)"},
        BadLine{"+0.3 tap ball 1 -3.5e38", "level.input:1: \"-3.5e38\" is beyond what a point holds (about 3.4e38)"},
        BadLine{"drag ball 0 1e39 1", "level.input:1: \"1e39\" is beyond what a point holds (about 3.4e38)"},
        BadLine{"wait", "level.input:1: wait takes NAME [SECONDS]"},
        BadLine{"wait ball 1 2", "level.input:1: wait takes NAME [SECONDS]"},
        BadLine{"wait ball -1", "level.input:1: the wait's time \"-1\" is not a number of seconds above 0"}));

// A file that cannot be opened is reported through the same error field as a parse failure,
// without a line number.
TEST(InputScript, AFileThatCannotBeReadIsNamed) {
    const ParsedScript parsed = readInputScript("/nonexistent/demo.input");
    EXPECT_FALSE(parsed.script);
    EXPECT_EQ(parsed.error, "/nonexistent/demo.input: cannot read the input script");
}

TEST(InputScript, AFileOnDiskIsReadWithItsPathInMessages) {
    // The process id keeps tests that run side by side in separate processes from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("footy_player_script_" + std::to_string(getpid()) + ".input");
    std::ofstream(path) << "wait ball\n@1 tap ball 0\n";
    const ParsedScript parsed = readInputScript(path.string());
    // The file is removed before the check, so a failed expectation leaves nothing behind.
    std::filesystem::remove(path);
    EXPECT_EQ(parsed.error, path.string() + ":2: after the name ball come no numbers or an offset OX OY");
}

}  // namespace

// Script times turn into frame counts that saturate: a time past the last
// frame a count holds is never reached, and never wraps round to an early one.
TEST(ScriptFrames, TimesBeyondEveryFrameCountSaturate) {
    struct Case {
        double seconds;
        std::uint64_t frames;
    };
    // The largest count doubles as the mark for a frame that is never reached.
    const std::uint64_t never = std::numeric_limits<std::uint64_t>::max();
    // A negative time counts as frame 0. 3.1e17 seconds times 60 is 1.86e19, just past the largest
    // 64-bit count of about 1.845e19, so it tests the edge closely, where 1e300 is far beyond.
    // Converting such a double to an integer is undefined in C++, so the limit has to apply before
    // the conversion. 1/60 is not exact in binary, yet 1 second must give 60 frames, neither 59
    // nor 61.
    const Case cases[] = {{0.0, 0}, {-5.0, 0}, {1.0, 60}, {0.5, 30}, {1e300, never}, {3.1e17, never},
                          {std::numeric_limits<double>::infinity(), never}};
    for (const Case& c : cases) EXPECT_EQ(framesFor(c.seconds, 1.0 / 60.0), c.frames) << c.seconds;
}
