// The command line: every option read into its field, and every malformed or
// conflicting line refused with the problem named.
#include <gtest/gtest.h>

#include "player/options.h"

namespace {

// All these options share one line, so a value taken by the wrong option shows up as a wrong
// field. --window and the mode options such as --loading are left out because they conflict with
// --headless or with the entry point.
TEST(PlayerOptions, ReadsEveryOption) {
    const ParsedOptions parsed = parseOptions({"goFreeKickGoal", "--host", "host.plist", "--absent", "getLevel,back",
                                               "--absent", "levelUp", "--input", "kick.input", "--resources", "/",
                                               "--resources", "/tmp", "--size", "320x480", "--seed", "4294967295",
                                               "--max-seconds", "12.5", "--screenshot", "end.png", "--shots", "shots",
                                               "--every", "30", "--record", "mine.input", "--frame-times", "times.txt", "--headless",
                                               "--renderer", "gles", "--verbose"});
    // An assertion that stops the test, because the next line dereferences the options, which are
    // empty after a refusal. The parser's own message is printed as the reason.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const PlayerOptions& o = *parsed.options;
    EXPECT_EQ(o.mode, PlayerOptions::Mode::Play);
    EXPECT_EQ(o.entry, "goFreeKickGoal");
    EXPECT_EQ(o.hostProfile, "host.plist");
    // --absent may be repeated and each value is split at its commas: "getLevel,back" gives two
    // names, and the later "levelUp" is appended after them.
    EXPECT_EQ(o.absent, (std::vector<std::string>{"getLevel", "back", "levelUp"}));
    EXPECT_EQ(o.input, "kick.input");
    // Repeated --resources add up in the order given. Both folders have to exist where the test
    // runs, since a root that is not there is refused, as the /nonexistent/pack case below shows.
    EXPECT_EQ(o.resourceRoots, (std::vector<std::string>{"/", "/tmp"}));
    EXPECT_EQ(o.windowSize(), engine::Size(320, 480));
    // This is 2^32 - 1, the top of the range --seed takes. One more is refused in the table below.
    EXPECT_EQ(o.seed, 4294967295u);
    // 12.5 has an exact binary form, so plain equality holds for it; a value such as 0.1 would
    // need more care.
    EXPECT_EQ(o.maxSeconds, 12.5);
    EXPECT_EQ(o.screenshot, "end.png");
    EXPECT_EQ(o.shotsFolder, "shots");
    // --every is accepted here only because --shots is on the same line.
    EXPECT_EQ(o.shotEvery, 30);
    EXPECT_EQ(o.record, "mine.input");
    EXPECT_EQ(o.frameTimes, "times.txt");
    EXPECT_TRUE(o.verbose);
    // --headless also makes the gles choice below valid, since that renderer is refused together
    // with --window.
    EXPECT_EQ(o.display, PlayerOptions::Display::Headless);
    EXPECT_EQ(o.renderer, PlayerOptions::Renderer::Gles);
    EXPECT_TRUE(o.rendererGiven);
}

TEST(PlayerOptions, DefaultsAreAPortraitWindowWithNothingSet) {
    // --loading is a complete line by itself; without it or another mode option, an entry point is
    // required.
    const ParsedOptions parsed = parseOptions({"--loading"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const PlayerOptions& o = *parsed.options;
    EXPECT_EQ(o.mode, PlayerOptions::Mode::Loading);
    EXPECT_EQ(o.windowSize(), engine::Size(640, 960));
    EXPECT_EQ(o.display, PlayerOptions::Display::Auto);
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.maxSeconds);
    EXPECT_FALSE(o.input);
    // The interval has its default even with no --shots; only an --every written out without
    // --shots is an error.
    EXPECT_EQ(o.shotEvery, 60);
    EXPECT_EQ(o.renderer, PlayerOptions::Renderer::Software);
    EXPECT_FALSE(o.rendererGiven);
    EXPECT_FALSE(o.frameTimes);
    // Asking for software gives the same renderer as asking for nothing. rendererGiven is what
    // tells the two apart: false above, true on the next line.
    EXPECT_EQ(parseOptions({"goTackle", "--renderer", "software"}).options->renderer, PlayerOptions::Renderer::Software);
    EXPECT_TRUE(parseOptions({"goTackle", "--renderer", "software"}).options->rendererGiven);
    EXPECT_EQ(parseOptions({"--list"}).options->mode, PlayerOptions::Mode::List);
    EXPECT_EQ(parseOptions({"--help"}).options->mode, PlayerOptions::Mode::Help);
    EXPECT_EQ(parseOptions({"--version"}).options->mode, PlayerOptions::Mode::Version);
    EXPECT_FALSE(o.record);
    // The target after --resources "/" shows that the option takes just one value, and that bare
    // words on both sides of it still land in checkTargets in line order.
    const ParsedOptions check = parseOptions({"--check", "goal.plist", "--resources", "/", "goTackle"});
    ASSERT_TRUE(check.options) << check.error;
    EXPECT_EQ(check.options->mode, PlayerOptions::Mode::Check);
    EXPECT_EQ(check.options->checkTargets, (std::vector<std::string>{"goal.plist", "goTackle"}));
    EXPECT_EQ(check.options->resourceRoots, (std::vector<std::string>{"/"}));
    // Unlike playing, checking needs no target: the line is accepted and the list stays empty.
    EXPECT_TRUE(parseOptions({"--check"}).options->checkTargets.empty());
    EXPECT_EQ(parseOptions({"goTackle", "--window"}).options->display, PlayerOptions::Display::Window);
}

// The window names the product and what it plays, never a placeholder.
TEST(PlayerOptions, TheWindowTitleNamesTheProductAndWhatItPlays) {
    EXPECT_EQ(parseOptions({"goTackle"}).options->windowTitle(), "footyplay: goTackle");
    // The loading scene has no entry point to name, so a fixed phrase takes its place. --window
    // does not change the title.
    EXPECT_EQ(parseOptions({"--loading", "--window"}).options->windowTitle(), "footyplay: the loading scene");
}

// One refused line and the complete message it must give. The message is compared in full, so a
// change of wording in the parser has to be made here too.
struct BadCommandLine {
    std::vector<std::string> arguments;
    const char* error;
};

class BadOptions : public ::testing::TestWithParam<BadCommandLine> {};

// A refusal has two halves: no options come back, and the error says why. Checking both catches a
// parser that reports a problem but still hands out half-read options.
TEST_P(BadOptions, AreRefusedWithTheProblem) {
    const ParsedOptions parsed = parseOptions(GetParam().arguments);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.error, GetParam().error);
}

// Each row should break one rule, so that the message is certain: "--every 0" comes with --shots
// to leave only the number wrong. Where two rules apply, the row fixes which is reported: "--list
// --help" is a conflict and "--version --version" a repeat, not "takes nothing else". "0x960" is
// read as sides 0 and 960, and 0 is below 1. The rows have no labels, so googletest numbers them
// from 0 and a row put in the middle shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadOptions,
    ::testing::Values(
        BadCommandLine{{}, "no entry point given (see --list), nor --loading"},
        BadCommandLine{{"--headless"}, "no entry point given (see --list), nor --loading"},
        BadCommandLine{{"goTackle", "goPaceTraining"}, "more than one entry point: goTackle and goPaceTraining"},
        BadCommandLine{{"goTackle", "--fast"}, "unknown option --fast"},
        BadCommandLine{{"goTackle", "--seed"}, "--seed needs a value"},
        BadCommandLine{{"goTackle", "--seed", "-1"}, "--seed -1: not a whole number from 0 to 4294967295"},
        BadCommandLine{{"goTackle", "--seed", "4294967296"}, "--seed 4294967296: not a whole number from 0 to 4294967295"},
        BadCommandLine{{"goTackle", "--seed", "1", "--seed", "2"}, "--seed is given twice"},
        BadCommandLine{{"goTackle", "--size", "640"}, "--size 640: not WIDTHxHEIGHT with sides from 1 to 16384"},
        BadCommandLine{{"goTackle", "--size", "0x960"}, "--size 0x960: not WIDTHxHEIGHT with sides from 1 to 16384"},
        BadCommandLine{{"goTackle", "--size", "640x960x2"}, "--size 640x960x2: not WIDTHxHEIGHT with sides from 1 to 16384"},
        BadCommandLine{{"goTackle", "--max-seconds", "0"}, "--max-seconds 0: not a number of seconds above 0"},
        BadCommandLine{{"goTackle", "--max-seconds", "soon"}, "--max-seconds soon: not a number of seconds above 0"},
        BadCommandLine{{"goTackle", "--every", "0", "--shots", "d"}, "--every 0: not a whole number of frames above 0"},
        BadCommandLine{{"goTackle", "--every", "5"}, "--every needs --shots"},
        BadCommandLine{{"goTackle", "--absent", "getLevel,,back"}, "--absent getLevel,,back: an empty method name"},
        BadCommandLine{{"goTackle", "--resources", "/nonexistent/pack"}, "--resources /nonexistent/pack: no such folder or app package"},
        BadCommandLine{{"goTackle", "--headless", "--window"}, "--headless and --window do not go together"},
        BadCommandLine{{"--loading", "--list"}, "--loading and --list do not go together"},
        BadCommandLine{{"goTackle", "--renderer", "vulkan"}, "--renderer vulkan: not software or gles"},
        BadCommandLine{{"goTackle", "--renderer", "gles", "--window"},
                       "--renderer gles draws headless and does not go with --window"},
        BadCommandLine{{"--list", "--headless"}, "--list takes nothing else"},
        BadCommandLine{{"--help", "goTackle"}, "--help takes nothing else"},
        BadCommandLine{{"--version", "--version"}, "--version is given twice"},
        BadCommandLine{{"--list", "--help"}, "--list and --help do not go together"},
        BadCommandLine{{"goTackle", "--record"}, "--record needs a value"},
        BadCommandLine{{"goTackle", "--frame-times"}, "--frame-times needs a value"},
        BadCommandLine{{"goTackle", "--frame-times", "a", "--frame-times", "b"}, "--frame-times is given twice"},
        BadCommandLine{{"--check", "goal.plist", "--seed", "1"},
                       "--check takes level files, entry points and --resources only, not --seed"},
        BadCommandLine{{"--check", "--absent", "back"},
                       "--check takes level files, entry points and --resources only, not --absent"},
        BadCommandLine{{"--check", "--list"}, "--check and --list do not go together"},
        BadCommandLine{{"--loading", "goTackle"}, "--loading plays no entry point, but goTackle was given"}));

}  // namespace
