// The footy-play program itself, run as a process the way scripts and level
// designers run it: what each error exits with and says, the list, headless
// and window runs of the loading scene, and replays of the entry points.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "app/launch_table.h"
#include "engine/display.h"
#include "engine/executable_path.h"
#include "engine/offscreen.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "player/exit_code.h"
#include "player/options.h"

namespace {

namespace fs = std::filesystem;

// What one finished run of the program left behind. -1 lies outside the 0 to 255 a process can
// exit with, so it can't be taken for a status the program chose.
struct ProcessResult {
    int exitCode = -1;
    std::string out;  // standard output: the host log
    std::string err;  // standard error: the engine's log and the player's messages
};

// Reads in binary so that PNG, WAV and package bytes come through unchanged. A file that cannot be
// opened gives an empty string rather than an error, so an absent output shows up as a failed
// comparison in the test that reads it.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Between single quotes the shell takes all characters literally but the quote itself, so that one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. An empty
// argument becomes '' and still reaches the program as an argument.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A folder of its own for each test process (CTest runs them side by side).
class FootyPlayProgram : public ::testing::Test {
protected:
    // The program is found relative to the test's own executable, so both must keep their places
    // in the build tree: the player folder lies beside the one the test runs from. The assertion
    // comes first, so no folder is made when there is no program to run.
    void SetUp() override {
        program_ = fs::path(engine::executableDirectory()) / ".." / "player" / "footy-play";
        ASSERT_TRUE(fs::exists(program_)) << program_;
        folder_ = fs::temp_directory_path() / ("footy_play_cli_" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    // Tests run one after another in the same process share the folder's name, as it is built from
    // the process id; removing it here keeps one test's files out of the next.
    void TearDown() override { fs::remove_all(folder_); }

    // Makes the folders on the way, so a name such as "mine/GameScenes/goal.plist" works at once,
    // and overwrites a file already there, which the tests that loop over variants of one file
    // rely on. The stream is a temporary: it is flushed and closed at the end of its statement,
    // before a program started afterwards can read the file.
    fs::path file(const std::string& name, const std::string& text) const {
        const fs::path path = folder_ / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // `environment`: more NAME=VALUE words for a headless environment.
    ProcessResult run(const std::vector<std::string>& arguments, bool headlessEnvironment = true,
                      const std::string& environment = "") const {
        // Dropping both display variables makes the run headless even on a desktop, and the null
        // driver keeps OpenAL off the sound device. `environment` goes in unquoted so that the
        // shell splits it into words; it is ignored when headlessEnvironment is false, and the
        // program then inherits the test's own environment.
        std::string command =
            headlessEnvironment ? "env -u DISPLAY -u WAYLAND_DISPLAY ALSOFT_DRIVERS=null " + environment + " " : "";
        command += shellQuoted(program_.string());
        for (const std::string& argument : arguments) command += " " + shellQuoted(argument);
        // Each run overwrites these two files, but the result holds copies of their text, so a
        // test can compare several runs. A test's own files must not be called "stdout" or
        // "stderr".
        const fs::path out = folder_ / "stdout", err = folder_ / "stderr";
        command += " >" + shellQuoted(out.string()) + " 2>" + shellQuoted(err.string());
        const int status = std::system(command.c_str());
        ProcessResult result;
        // system() returns a wait status, not an exit code, so it has to be decoded: exit(3) comes
        // back as 3 only through WEXITSTATUS. Anything but a normal exit becomes -1, which none of
        // the expected codes equals.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = slurp(out);
        result.err = slurp(err);
        return result;
    }

    // Compares the eight signature bytes only; it does not decode the picture. An absent file
    // reads as empty and so is no PNG. The hex escape ends at the P, which is no hex digit, so
    // \x89 stays a single byte.
    static bool isPng(const fs::path& path) { return slurp(path).starts_with("\x89PNG\r\n\x1a\n"); }

    fs::path program_;
    fs::path folder_;
};

// One wrong command line and the complaint it must cause. The label becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct ErrorCase {
    const char* label;
    std::vector<std::string> arguments;  // "{dir}" stands for the test's folder
    const char* message;                 // part of standard error; "{dir}" as above
};

// Puts the folder's path in place of each "{dir}", five characters long, until none is left:
// "{dir}/bad.plist:4" becomes the full path followed by "/bad.plist:4". The search starts from the
// front again after each replacement, which ends because the folder's path has no "{dir}" of its
// own.
std::string inFolder(std::string text, const fs::path& folder) {
    for (auto at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}")) {
        text.replace(at, 5, folder.string());
    }
    return text;
}

// Joins the process fixture with a parameter, so each case gets a fresh folder and can use run()
// and file().
class FootyPlayError : public FootyPlayProgram, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(FootyPlayError, ExitsWith2AndSaysWhatIsWrong) {
    file("bad.plist", "<plist>\n<dict>\n<key>getLevel</key>\n<string>one</string>\n</dict>\n</plist>\n");
    file("good.plist", "<plist><dict><key>getLevel</key><integer>2</integer></dict></plist>\n");
    file("bad.input", "wait ball\n\ntap ball 1\n");
    file("good.input", "wait ball\n");
    std::vector<std::string> arguments;
    // The markers can be filled in only here, since the cases are built when the tests are
    // registered, before SetUp has chosen a folder.
    for (const std::string& argument : GetParam().arguments) arguments.push_back(inFolder(argument, folder_));
    const ProcessResult result = run(arguments);
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_NE(result.err.find(inFolder(GetParam().message, folder_)), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("usage: footy-play"), std::string::npos) << "the message, not the whole usage";
    EXPECT_EQ(result.out, "") << "the host log stays empty";
}

// Most file cases pair the bad file with an entry point that does not exist, so getting the file's
// message shows which check ran first. EntryAfterGoodFiles is the counterpart: with both files
// good, the entry point is what gets refused. BadAbsent puts a valid name before the wrong one, so
// the message must pick out the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, FootyPlayError,
    ::testing::Values(
        ErrorCase{"UnknownOption", {"--loading", "--fast"},
                  "footy-play: unknown option --fast\nfooty-play: footy-play --help prints the usage\n"},
        ErrorCase{"NoEntry", {}, "footy-play: no entry point given (see --list), nor --loading"},
        ErrorCase{"UnknownEntry", {"goNowhere"}, "footy-play: no entry point named goNowhere (footy-play --list names them)"},
        // The profile and the script are read before the entry point is looked up.
        ErrorCase{"BadProfile", {"goNowhere", "--host", "{dir}/bad.plist"},
                  "{dir}/bad.plist:4: getLevel answers an int; this is <string> or out of range"},
        ErrorCase{"MissingProfile", {"goNowhere", "--host", "{dir}/none.plist"}, "{dir}/none.plist: cannot read the host profile"},
        ErrorCase{"BadAbsent", {"goNowhere", "--absent", "getLevel,finishTutorial"},
                  "footy-play: --absent finishTutorial: not a DataWrapperJava method"},
        ErrorCase{"BadScript", {"goNowhere", "--host", "{dir}/good.plist", "--input", "{dir}/bad.input"},
                  "{dir}/bad.input:3: after the name ball come no numbers or an offset OX OY"},
        ErrorCase{"MissingScript", {"--loading", "--input", "{dir}/none.input"}, "{dir}/none.input: cannot read the input script"},
        ErrorCase{"EntryAfterGoodFiles", {"goNowhere", "--host", "{dir}/good.plist", "--input", "{dir}/good.input"},
                  "no entry point named goNowhere"}),
    [](const auto& info) { return std::string(info.param.label); });

// The table linked into the test is compared with the program's output in order: line n must
// belong to entry n. Running out of lines stops the test, and a line left over after the last
// entry fails it.
TEST_F(FootyPlayProgram, ListPrintsEachEntryPointWithWhatItPlaysAndReports) {
    const ProcessResult result = run({"--list"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::istringstream lines(result.out);
    std::string line;
    for (const EntryPoint& entry : entryPoints()) {
        ASSERT_TRUE(std::getline(lines, line)) << "no line for " << entry.name;
        // The name comes first, so `footy-play --list | cut -d: -f1` gives the names.
        EXPECT_TRUE(line.starts_with(std::string(entry.name) + ": ")) << line;
        EXPECT_NE(line.find("; reports "), std::string::npos) << line;
    }
    EXPECT_FALSE(std::getline(lines, line)) << "one line an entry point, nothing after: " << line;
    // Two lines are pinned word for word, closing line break included, so a change to the wording
    // of either entry in the table has to be made here too.
    EXPECT_NE(result.out.find("goFreeKickGoal: a free kick at goal (level file goal); reports "
                              "finishGameSceneWithStatus 10 goal, 11 assist, 12 behind, 13 behind after a pass, "
                              "14 pass, 18 turnover; calculateBallFly (metres flown); back\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("goRouletteGame: a roulette wheel spun for the user; nothing to touch; reports "
                              "playResult 0 your colour, 1 the other colour, 2 a special pocket; dismissPresentView\n"),
              std::string::npos)
        << result.out;
}

// Checks both ways the usage can drift: the output must equal usageText() with one line break
// added, and that text must mention the options in the manual's table.
TEST_F(FootyPlayProgram, HelpPrintsTheUsageWithEveryOptionOfTheManual) {
    const ProcessResult result = run({"--help"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, std::string(usageText()) + "\n");
    EXPECT_EQ(result.err, "");
    // Every option the player's manual's table of options names is in the usage.
    const std::string manual = slurp(fs::path(FOOTY_SOURCE_DIR) / "docs" / "player.md");
    // The first expression takes the leading cell of a table row that starts with a backquoted
    // option; the second then finds each option inside that cell. A cell reading `--size WxH`
    // yields --size, as the name stops at the first character that is neither a small letter nor a
    // dash, and a cell with two options yields both.
    const std::regex optionCell("\\n\\| (`--[^|]*)\\|");
    const std::regex option("`(--[a-z-]+)");
    std::vector<std::string> options;
    for (std::sregex_iterator row(manual.begin(), manual.end(), optionCell), end; row != end; ++row) {
        // The cell is copied into a named string because the inner iterator keeps pointing into
        // the text it searches, which must outlive it.
        const std::string cell = (*row)[1];
        for (std::sregex_iterator it(cell.begin(), cell.end(), option); it != end; ++it) options.push_back((*it)[1]);
    }
    // Without this check a manual whose table had moved or changed its layout would give an empty
    // list, and the loop below would pass without testing anything.
    EXPECT_NE(std::find(options.begin(), options.end(), "--host"), options.end()) << "no table of options in docs/player.md";
    for (const std::string& name : options) {
        // A space or comma is required on both sides, so a longer option does not stand in for a
        // shorter one: "--shots" would not satisfy "--shot". An option that ends a line of the
        // usage would not be found either.
        EXPECT_TRUE(std::regex_search(result.out, std::regex("[ ,]" + name + "[ ,]"))) << name << " is not in --help";
    }
}

// The manual's table of exit statuses has a row for each status the player
// gives, and no other.
TEST(FootyPlayManual, NamesEveryExitStatus) {
    const std::string manual = slurp(fs::path(FOOTY_SOURCE_DIR) / "docs" / "player.md");
    const auto section = manual.find("## Exit status");
    ASSERT_NE(section, std::string::npos);
    // Cuts out the section up to the next heading of the same level. When it is the last section,
    // find gives npos, and the resulting huge length is clipped by substr to the end of the
    // manual.
    std::istringstream lines(manual.substr(section, manual.find("\n## ", section + 1) - section));
    std::vector<int> rows;
    std::smatch row;
    for (std::string line; std::getline(lines, line);) {
        // Only rows whose first cell is a number count, which passes over the table's header and
        // its rule.
        if (std::regex_search(line, row, std::regex("^\\| ([0-9]+) \\|"))) rows.push_back(std::stoi(row[1]));
    }
    std::vector<int> statuses;
    // This list is kept by hand: a new exit code has to be added here as well as to the manual.
    // The vectors are compared whole, so the manual's rows must come in this order and without
    // repeats.
    for (const ExitCode code : {ExitCode::HandedBack, ExitCode::CannotRun, ExitCode::BadInput, ExitCode::OutOfTime,
                                ExitCode::ScriptStuck, ExitCode::LevelRefused}) {
        statuses.push_back(exitStatus(code));
    }
    EXPECT_EQ(rows, statuses);
}

// The expression must match the whole output, so nothing may come before or after the single line
// with its three-part number. The second run shows that two options which each end the run at once
// are refused together with status 2.
TEST_F(FootyPlayProgram, VersionPrintsTheModulesVersion) {
    const ProcessResult result = run({"--version"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(std::regex_match(result.out, std::regex("footyplay [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << result.out;
    const ProcessResult extra = run({"--version", "--help"});
    EXPECT_EQ(extra.exitCode, 2);
    EXPECT_NE(extra.err.find("footy-play: --version and --help do not go together"), std::string::npos) << extra.err;
}

TEST_F(FootyPlayProgram, AHeadlessRunSaysWhyItIsHeadlessAndWhichDemoScriptItPlays) {
    const std::string demo = engine::findResourcePack() + "/demo/goFreeKickGoal.input";
    ASSERT_TRUE(fs::exists(demo));
    // Neither --headless nor --window is given, so the lack of a display decides. The tenth of a
    // second ends the run with 3 long before the demo could finish; only the messages at the start
    // matter here.
    const ProcessResult fallen = run({"goFreeKickGoal", "--max-seconds", "0.1"});
    EXPECT_EQ(fallen.exitCode, 3) << fallen.err;
    EXPECT_NE(fallen.err.find("footy-play: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): playing headless\n"
                              "footy-play: playing the demo script " +
                              fs::path(demo).lexically_normal().string() + "\n"),
              std::string::npos)
        << fallen.err;

    const ProcessResult chosen = run({"goFreeKickGoal", "--headless", "--max-seconds", "0.1"});
    EXPECT_EQ(chosen.err.find("no display"), std::string::npos) << "--headless was asked for: " << chosen.err;
    EXPECT_NE(chosen.err.find("footy-play: playing the demo script "), std::string::npos) << chosen.err;

    // A script holding just a blank line makes no touches, yet it counts as given input and so
    // keeps the demo from being chosen.
    const fs::path own = file("own.input", "\n");
    const ProcessResult given = run({"goFreeKickGoal", "--headless", "--max-seconds", "0.1", "--input", own.string()});
    EXPECT_EQ(given.err.find("demo script"), std::string::npos) << "--input plays no demo: " << given.err;
}

// The loader's lines land on standard error among the player's own, so the test searches for a
// library's file name without its version. Each case is checked in both directions: a library
// loaded without need fails it just as one that was needed and not loaded does.
TEST_F(FootyPlayProgram, TheTextAndPictureLibrariesAreLoadedOnlyWhenARunNeedsThem) {
    // The dynamic loader names each library it loads (LD_DEBUG=files).
    const std::string noTouches = file("still.input", "\n").string();
    const std::string screenshot = (folder_ / "last.png").string();
    struct Case {
        const char* label;
        std::vector<std::string> more;
        bool text, pictures;
    };
    const std::vector<Case> cases = {
        {"no touch: no menu item's size is asked", {"--input", noTouches}, false, false},
        {"the demo's drag: the menus under it are measured", {}, true, false},
        {"a screenshot: everything is drawn", {"--screenshot", screenshot}, true, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"goFreeKickGoal", "--headless", "--max-seconds", "0.1"};
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        const ProcessResult result = run(arguments, true, "LD_DEBUG=files");
        EXPECT_EQ(result.exitCode, 3) << c.label << "\n" << result.err;
        EXPECT_EQ(result.err.find("file=libSDL2_ttf") != std::string::npos, c.text) << c.label;
        EXPECT_EQ(result.err.find("file=libSDL2_image") != std::string::npos, c.pictures) << c.label;
    }
    // Checked once after the loop, as only the last case asks for a screenshot.
    EXPECT_TRUE(isPng(screenshot));
}

// The two runs share a seed and a time limit, so --verbose is the only difference and the host
// logs can be compared byte for byte.
TEST_F(FootyPlayProgram, DebugLinesAreWrittenOnlyWithVerbose) {
    // "winsize …" is written once by every match scene as it is built.
    const ProcessResult quiet = run({"goFreeKickGoal", "--headless", "--seed", "7", "--max-seconds", "0.5"});
    const ProcessResult verbose =
        run({"goFreeKickGoal", "--headless", "--seed", "7", "--max-seconds", "0.5", "--verbose"});
    EXPECT_EQ(quiet.err.find("winsize "), std::string::npos) << quiet.err;
    EXPECT_NE(verbose.err.find("\nwinsize 640.000000 960.000000\n"), std::string::npos) << verbose.err;
    EXPECT_EQ(quiet.out, verbose.out) << "the host log does not depend on the log level";
    EXPECT_EQ(quiet.exitCode, verbose.exitCode);
}

// Three roots offer goal.plist: mine, theirs and the pack. The expected message pairs the file
// that is read with the next one in order, so mine replaces theirs, and theirs is not reported as
// replacing the pack's. The files are copies of the pack's own, so the scene plays normally to its
// time limit.
TEST_F(FootyPlayProgram, AResourceRootSaysWhichOfItsFilesReplaceAnotherRootsFile) {
    const std::string pack = fs::path(engine::findResourcePack()).lexically_normal().string();
    const fs::path mine = file("mine/GameScenes/goal.plist", slurp(pack + "/GameScenes/goal.plist"));
    // Found under the name "ground.plist" too: the root itself is searched after its folders.
    const fs::path loose = file("mine/ground.plist", slurp(pack + "/GameScenes/ground.plist"));
    file("mine/GameScenes/only_mine.plist", "<plist><dict/></plist>\n");
    const fs::path theirs = file("theirs/GameScenes/goal.plist", slurp(pack + "/GameScenes/goal.plist"));
    const ProcessResult result = run({"goFreeKickGoal", "--max-seconds", "0.1", "--resources",
                                      (folder_ / "mine").string(), "--resources", (folder_ / "theirs").string()});
    EXPECT_EQ(result.exitCode, 3) << result.err;
    EXPECT_NE(result.err.find("footy-play: " + mine.string() + " replaces " + theirs.string() + "\n"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("footy-play: " + loose.string() + " replaces " + pack + "/GameScenes/ground.plist\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("footy-play: " + theirs.string() + " replaces"), std::string::npos)
        << "the first root's file is the one read: " << result.err;
    EXPECT_EQ(result.err.find("only_mine"), std::string::npos) << "the pack has no such file: " << result.err;
}

// The build's app package, and damaged copies of it: a package plays as the
// folder does, says which of its files replace the pack's, and a damaged one
// is logged and read as missing while the scene runs on from the pack.
TEST_F(FootyPlayProgram, AnAppPackageRootPlaysAsTheFolderAndADamagedOneIsSurvived) {
    const std::string pack = fs::path(engine::findResourcePack()).lexically_normal().string();
    const std::string package = (fs::path(pack).parent_path() / "demo.apk").string();
    ASSERT_TRUE(fs::is_regular_file(package)) << package;
    const std::vector<std::string> play = {"goFreeKickGoal", "--headless", "--seed", "7"};
    // Copies the base arguments on each call, so every run differs from the plain folder run only
    // by the root added at the end.
    const auto playWith = [&](const std::string& root) {
        std::vector<std::string> arguments = play;
        arguments.insert(arguments.end(), {"--resources", root});
        return run(arguments);
    };
    // The run without a package is the yardstick: the intact package and both damaged ones must
    // give its exit code and its host log.
    const ProcessResult folder = run(play);
    const ProcessResult packaged = playWith(package);
    EXPECT_EQ(packaged.exitCode, folder.exitCode) << packaged.err;
    EXPECT_EQ(packaged.out, folder.out);
    EXPECT_NE(packaged.err.find("footy-play: " + package + "/assets/GameScenes/goal.plist replaces " + pack +
                                "/GameScenes/goal.plist\n"),
              std::string::npos)
        << packaged.err;
    EXPECT_NE(packaged.err.find("playing the demo script " + package + "/assets/demo/goFreeKickGoal.input"),
              std::string::npos)
        << packaged.err;

    const std::string whole = slurp(package);
    struct Damage {
        const char* description;
        std::string bytes;
        const char* logged;
    };
    // Half a package lacks the directory a zip keeps at its end, and 4096 letters x were never a
    // zip at all. Both must fail on opening, and each pass writes its bytes over the same
    // damaged.apk.
    const std::vector<Damage> damages = {
        {"truncated", whole.substr(0, whole.size() / 2), "cannot be opened"},
        {"not a zip", std::string(4096, 'x'), "cannot be opened"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.description);
        const fs::path damaged = file("damaged.apk", damage.bytes);
        const ProcessResult survived = playWith(damaged.string());
        EXPECT_EQ(survived.exitCode, folder.exitCode) << survived.err;
        EXPECT_EQ(survived.out, folder.out);
        EXPECT_NE(survived.err.find("app package " + std::string(damage.logged) + ": " + damaged.string()),
                  std::string::npos)
            << survived.err;
    }
}

// Half a second at sixty frames a second is 30 frames, so a picture every 10 gives frames 10, 20
// and 30, and a frame 40 would mean the run went past its limit. The shots folder is left for the
// program to make.
TEST_F(FootyPlayProgram, TheLoadingSceneRunsHeadlessUntilTheTimeRunsOut) {
    const ProcessResult result = run({"--loading", "--max-seconds", "0.5", "--screenshot",
                                      (folder_ / "end.png").string(), "--shots", (folder_ / "shots").string(),
                                      "--every", "10", "--size", "320x480"});
    EXPECT_EQ(result.exitCode, 3) << result.err;
    EXPECT_NE(result.err.find("footy-play: 0.5 s of scene time ran out"), std::string::npos) << result.err;
    EXPECT_TRUE(isPng(folder_ / "end.png"));
    for (const char* shot : {"frame-000010.png", "frame-000020.png", "frame-000030.png"}) {
        EXPECT_TRUE(isPng(folder_ / "shots" / shot)) << shot;
    }
    EXPECT_FALSE(fs::exists(folder_ / "shots" / "frame-000040.png"));
}

TEST_F(FootyPlayProgram, AScriptThatCannotGoOnExitsWith4AndNamesItsLine) {
    const fs::path script = file("stuck.input", "# the loading scene has no ball\n@0.1 wait ball 0.2\n");
    const ProcessResult result = run({"--loading", "--input", script.string()});
    EXPECT_EQ(result.exitCode, 4) << result.err;
    EXPECT_NE(result.err.find(script.string() +
                              ":2: no node \"ball\" came into the running scene within 0.2 s: @0.1 wait ball 0.2"),
              std::string::npos)
        << result.err;
}

TEST_F(FootyPlayProgram, AScriptCanWaitForTheLoadingPicturesByName) {
    const fs::path script = file("pictures.input", "wait loadingSmall 1\nwait loadingFull 1\n@0.8 wait nothing 0.1\n");
    const ProcessResult result = run({"--loading", "--input", script.string()});
    EXPECT_EQ(result.exitCode, 4) << result.err;
    EXPECT_NE(result.err.find(script.string() + ":3:"), std::string::npos) << result.err;
}

TEST_F(FootyPlayProgram, AResourceRootOverridesThePacksPictures) {
    // A plain red picture under the loading scene's names for a 640 x 960 window.
    const auto red = engine::OffscreenSurface::create(8, 8);
    ASSERT_TRUE(red);
    // A frame begun with a clear colour and ended with nothing drawn leaves the whole surface red.
    red->renderer().beginFrame(engine::Color4B(255, 0, 0, 255));
    red->renderer().endFrame();
    fs::create_directories(folder_ / "mine" / "Icons");
    for (const char* name : {"background_1_5.jpg", "background_1_5_small.jpg"}) {
        // These are PNG bytes under .jpg names, so the test also relies on pictures being
        // recognised by their content and not by their extension.
        ASSERT_TRUE(red->savePng((folder_ / "mine" / "Icons" / name).string()));
    }
    const fs::path shot = folder_ / "loading.png";
    const ProcessResult result =
        run({"--loading", "--resources", (folder_ / "mine").string(), "--max-seconds", "1", "--screenshot", shot.string()});
    EXPECT_EQ(result.exitCode, 3) << result.err;
    engine::Texture* picture = engine::TextureCache::shared().addImage(shot.string());
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->size(), engine::Size(640, 960));
    // Rows of 640 pixels at four bytes each: row 480, column 320 starts at (480 * 640 + 320) * 4 =
    // 1230080. The next three checks read red, green and blue from there.
    const std::size_t centre = (480 * 640 + 320) * 4;
    EXPECT_EQ(picture->pixels()[centre], 255);
    EXPECT_EQ(picture->pixels()[centre + 1], 0);
    EXPECT_EQ(picture->pixels()[centre + 2], 0);
}

// The run is given false so that it inherits the display the test itself has just found; the usual
// headless environment would take it away and no window could open.
TEST_F(FootyPlayProgram, TheLoadingSceneRunsInAWindowWhenThereIsADisplay) {
    if (!engine::hasDisplay()) GTEST_SKIP() << "no display (CTest runs this once more under xvfb-run)";
    const ProcessResult result = run({"--loading", "--window", "--max-seconds", "1", "--screenshot",
                                      (folder_ / "window.png").string()},
                                     false);
    EXPECT_EQ(result.exitCode, 3) << result.err;
    EXPECT_TRUE(isPng(folder_ / "window.png"));

    // A script drives a window run as it drives a headless one.
    const fs::path script = file("window.input", "wait loadingFull 1\nwait nothing 0.1\n");
    const ProcessResult scripted = run({"--loading", "--window", "--input", script.string()}, false);
    EXPECT_EQ(scripted.exitCode, 4) << scripted.err;
    EXPECT_NE(scripted.err.find(script.string() + ":2:"), std::string::npos) << scripted.err;
}

// The recording must be enough to repeat the run: seed and size stand in its header, and presses
// are written by node name. The header's command is then run in earnest, headless, and its host
// log must equal the window run's.
TEST_F(FootyPlayProgram, ARecordedWindowRunReplaysHeadlessByteForByte) {
    if (!engine::hasDisplay()) GTEST_SKIP() << "no display (CTest runs this once more under xvfb-run)";
    // The touches a script hands the window run are recorded as a mouse's would be.
    const fs::path script = file("kick.input", "wait ballTouchArea\n+0.2 drag ballTouchArea 4 -150 0.5\n"
                                               "wait closeupBall\n+0.1 tap closeupBall 3 0\n");
    const fs::path recorded = folder_ / "recorded.input";
    const ProcessResult played = run({"goFreeKickGoal", "--window", "--seed", "5", "--size", "640x1136", "--input",
                                      script.string(), "--record", recorded.string()},
                                     false);
    // An assertion, because a run that did not finish leaves no recording worth comparing.
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("\"call\":\"finishGameSceneWithStatus\""), std::string::npos) << played.out;
    const std::string text = slurp(recorded);
    EXPECT_TRUE(text.starts_with("# Touches recorded by footy-play, one a line, timed by the frame they reached.\n"
                                 "# Replay: footy-play goFreeKickGoal --seed 5 --size 640x1136 --headless --input " +
                                 recorded.string() + "\n"))
        << text;
    // The touch area lies about the ball, so either name is accepted for the press; the time must
    // carry exactly three decimals.
    EXPECT_TRUE(std::regex_search(text, std::regex("\n@[0-9]+\\.[0-9]{3} began (ball|ballTouchArea) ")))
        << "the press on the ball is written by name:\n" << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("\n@[0-9]+\\.[0-9]{3} began closeupBall ")))
        << "the strike on the close-up's ball is written by name:\n" << text;

    const ProcessResult replayed = run({"goFreeKickGoal", "--headless", "--seed", "5", "--size", "640x1136", "--input",
                                        recorded.string()});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);
}

// A window run opens the sound device at its first effect; the probing of
// ALSA on a machine without a sound card (what OpenAL tries here) writes no
// lines of ALSA's own: standard error holds the player's lines and warnings.
TEST_F(FootyPlayProgram, AWindowRunKeepsTheSoundLibrarysProbingQuiet) {
    if (!engine::hasDisplay()) GTEST_SKIP() << "no display (CTest runs this once more under xvfb-run)";
    const char* driver = std::getenv("ALSOFT_DRIVERS");
    // The value is copied before setenv, which may invalidate the pointer getenv returned. From
    // then on the pointer only tells whether the variable was set, so that it can be put back, or
    // removed again rather than left empty.
    const std::string before = driver ? driver : "";
    // Set in the test's own process because a window run adds no environment of its own; the child
    // inherits this one. It has to be restored before the checks so that later tests in the
    // process don't see it.
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    const fs::path demo = program_.parent_path().parent_path() / "pack" / "demo" / "goFreeKickGoal.input";
    const ProcessResult played = run({"goFreeKickGoal", "--window", "--seed", "7", "--input", demo.string()}, false);
    if (driver) {
        setenv("ALSOFT_DRIVERS", before.c_str(), 1);
    } else {
        unsetenv("ALSOFT_DRIVERS");
    }
    EXPECT_EQ(played.exitCode, 0) << played.err;
    // The free kick must have been played to its result, or the quiet standard error checked next
    // would prove nothing about sound.
    EXPECT_NE(played.out.find("\"call\":\"finishGameSceneWithStatus\""), std::string::npos) << "a sound played";
    EXPECT_EQ(played.err.find("ALSA lib"), std::string::npos) << played.err;
}

// Runs once without drawing and once with the software renderer, both writing the same file, so
// the second run must start it afresh. The number of lines is held against the frame count the
// player itself reports.
TEST_F(FootyPlayProgram, FrameTimesHaveALineForEveryFrameRunDrawnOrNot) {
    const fs::path times = folder_ / "times.txt";
    for (const std::vector<std::string>& drawing : {std::vector<std::string>{}, {"--renderer", "software"}}) {
        std::vector<std::string> arguments = {"goFreeKickGoal", "--seed", "7", "--frame-times", times.string()};
        arguments.insert(arguments.end(), drawing.begin(), drawing.end());
        const ProcessResult result = run(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::smatch ran;
        ASSERT_TRUE(std::regex_search(result.err, ran, std::regex("gave the screen back after ([0-9]+) frames")))
            << result.err;
        const std::string text = slurp(times);
        std::istringstream lines(text);
        std::uint64_t frame = 0;
        for (std::string line; std::getline(lines, line);) {
            ++frame;
            // Lines are numbered from 1 without gaps, each with a time to one decimal, as in "1
            // 0.4".
            EXPECT_TRUE(std::regex_match(line, std::regex(std::to_string(frame) + " [0-9]+\\.[0-9]"))) << line;
        }
        EXPECT_EQ(std::to_string(frame), ran[1].str());
    }
    // The folder "none" does not exist and the player is not expected to make it: the run fails
    // with 1, where wrong input would give 2.
    const ProcessResult unwritable = run({"goFreeKickGoal", "--frame-times", (folder_ / "none" / "times.txt").string()});
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.err;
    EXPECT_NE(unwritable.err.find("footy-play: cannot write the frame times " + (folder_ / "none" / "times.txt").string()),
              std::string::npos)
        << unwritable.err;
}

// The loading scene plays no sound: a second of it is a second of silence.
TEST_F(FootyPlayProgram, TheSoundFileHoldsASixtiethOfASecondForEveryFrameRun) {
    const fs::path sound = folder_ / "heard.wav";
    const ProcessResult result = run({"--loading", "--max-seconds", "1", "--sound-file", sound.string()});
    EXPECT_EQ(result.exitCode, 3) << result.err;
    const std::string wav = slurp(sound);
    // One second at 44100 sound frames of four bytes, two channels of 16 bits, after a 44-byte
    // header: 176444 bytes in all. Each of the 60 picture frames accounts for 735 sound frames.
    constexpr std::size_t HeaderBytes = 44, FrameBytes = 4, Frames = 44100;
    ASSERT_EQ(wav.size(), HeaderBytes + Frames * FrameBytes);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // Skips bytes 4 to 7, which hold a size in a RIFF file.
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    // Silence, but for the mixer's dither of a sample either way once the loading scene preloads.
    for (std::size_t at = HeaderBytes; at + 1 < wav.size(); at += 2) {
        // Samples are stored low byte first. Going through unsigned char keeps a byte of 0x80 or
        // more from being sign-extended into the other half: FF FF joins to 0xFFFF, which becomes
        // -1 and passes. The assertion stops at the first loud sample instead of reporting up to
        // 88200 of them.
        const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(wav[at]) |
                                                      static_cast<unsigned char>(wav[at + 1]) << 8);
        ASSERT_LE(std::abs(sample), 1) << "at byte " << at;
    }

    const fs::path nowhere = folder_ / "none" / "heard.wav";
    const ProcessResult unwritable = run({"goFreeKickGoal", "--sound-file", nowhere.string()});
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.err;
    EXPECT_NE(unwritable.err.find("footy-play: cannot write the sound file " + nowhere.string()), std::string::npos)
        << unwritable.err;
}

// Asking for a window outright turns the lack of a display into an error; without --window the
// same environment falls back to headless play.
TEST_F(FootyPlayProgram, AWindowWithNoDisplayExitsWith1) {
    const ProcessResult result = run({"--loading", "--window", "--size", "320x480"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find("footy-play: cannot open a 320 x 480 window; --headless plays without one"),
              std::string::npos)
        << result.err;
}

// The two roots' scripts fail in different ways, so the exit code tells which was read: mine gets
// stuck while playing (4), broken is refused before anything runs (2). Swapping the roots swaps
// the result, which also shows that a bad script in the first root is not passed over for the
// next.
TEST_F(FootyPlayProgram, AHeadlessRunPlaysTheDemoScriptOfTheFirstResourceRootThatHasOne) {
    ASSERT_FALSE(entryPoints().empty());
    const std::string entry(entryPoints().front().name);
    const fs::path stuck = file("mine/demo/" + entry + ".input", "# mine\nwait noSuchNode 0.1\n");
    const fs::path broken = file("broken/demo/" + entry + ".input", "tap\n");
    const fs::path mine = folder_ / "mine", brokenRoot = folder_ / "broken";

    const ProcessResult played = run({entry, "--resources", mine.string(), "--resources", brokenRoot.string()});
    EXPECT_EQ(played.exitCode, 4) << played.err;
    EXPECT_NE(played.err.find(stuck.string() + ":2: no node \"noSuchNode\""), std::string::npos) << played.err;

    const ProcessResult refused = run({entry, "--resources", brokenRoot.string(), "--resources", mine.string()});
    EXPECT_EQ(refused.exitCode, 2) << refused.err;
    EXPECT_NE(refused.err.find(broken.string() + ":1: a target is missing"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out, "") << "nothing ran";

    const ProcessResult given = run({entry, "--resources", brokenRoot.string(), "--input", stuck.string()});
    EXPECT_EQ(given.exitCode, 4) << "--input wins over the demo script: " << given.err;
}

// A level file whose ground picture lies outside the resources, named by an
// absolute path or through "..": refused with one line naming the file and
// the entry, and treated as a missing picture; the picture there, though
// readable, is never read (the level, whose picture has no field length,
// then refuses to play).
TEST_F(FootyPlayProgram, ALevelFilesGroundPictureOutsideTheResourcesIsRefused) {
    const std::string pack = fs::path(engine::findResourcePack()).lexically_normal().string();
    const std::string goal = slurp(pack + "/GameScenes/goal.plist");
    // A copy of a real ground picture, so it would load if it were opened; the refusal can come
    // only from where it lies.
    const fs::path outside = file("outside/ground_3.png", slurp(pack + "/Icons/ground_3.png"));
    // Both spellings lead to the same file: two steps up from mine/GameScenes is the test's
    // folder, which holds "outside". The level file is rewritten on each pass with the name in
    // place of its ground pictures.
    for (const std::string& name : {outside.string(), std::string("../../outside/ground_3.png")}) {
        SCOPED_TRACE(name);
        file("mine/GameScenes/goal.plist", std::regex_replace(goal, std::regex("ground_[0-9]+\\.png"), name));
        const ProcessResult result =
            run({"goFreeKickGoal", "--max-seconds", "2", "--resources", (folder_ / "mine").string()});
        EXPECT_NE(result.exitCode, -1) << result.err;
        EXPECT_NE(result.err.find("goal.plist: groundImage of level 1 names \"" + name +
                                  "\", which is not a relative name inside the resources; treated as missing"),
                  std::string::npos)
            << result.err;
    }
}

// A host whose team speeds cannot move a player: the select fight's four
// players run at 1 (logged), the fighters meet, and the choice ends the
// scene with its status and the screen handed back.
TEST_F(FootyPlayProgram, TheSelectFightEndsWithoutTeamSpeeds) {
    const fs::path unreadable = file("speeds.host.plist",
                                     "<plist><dict><key>getTeamSpeed</key><string>fast;slow</string></dict></plist>\n");
    // The speeds are withheld in the first case and unreadable in the other two. The third also
    // takes away "back", so the scene cannot hand the screen back and runs until its 60 s are
    // over, although it still reports its status.
    for (const std::vector<std::string>& host : std::vector<std::vector<std::string>>{
             {"--absent", "getTeamSpeed"}, {"--host", unreadable.string()}, {"--host", unreadable.string(), "--absent", "back"}}) {
        std::vector<std::string> arguments = {"goSelectFight", "--seed", "5", "--max-seconds", "60"};
        arguments.insert(arguments.end(), host.begin(), host.end());
        const ProcessResult result = run(arguments);
        SCOPED_TRACE(host.back());
        // The last word of the arguments doubles as the switch: only the third case ends in "back"
        // and expects 3 instead of 0.
        const bool handsBack = host.back() != "back";
        EXPECT_EQ(result.exitCode, handsBack ? 0 : 3) << result.err;
        EXPECT_TRUE(std::regex_search(result.out, std::regex("\"call\":\"finishGameSceneWithStatus\",\"args\":\\[2[456]\\]")))
            << result.out;
        EXPECT_NE(result.err.find("cannot move a player of this scene; it runs at 1"), std::string::npos) << result.err;
    }
}

TEST_F(FootyPlayProgram, EveryEntryPointReplaysItsHostLogByteForByte) {
    // One script of plain coordinates serves all entry points, as no node name would exist in each
    // of them. Its touches end by 2 s, inside the 4 s limit, and giving it keeps the demo scripts
    // out.
    const fs::path script = file("replay.input", "@0.5 tap 320 480\n@1 drag 320 300 -60 -200 0.4\n@2 tap 100 100\n");
    for (const EntryPoint& entry : entryPoints()) {
        const std::vector<std::string> arguments = {std::string(entry.name), "--seed", "11", "--input", script.string(),
                                                    "--max-seconds", "4"};
        const ProcessResult first = run(arguments);
        const ProcessResult second = run(arguments);
        // Two refused runs would agree with each other too, so status 2 is ruled out first; the
        // check for a log that is not empty guards the byte comparison in the same way.
        EXPECT_NE(first.exitCode, 2) << entry.name << ": " << first.err;
        EXPECT_EQ(first.exitCode, second.exitCode) << entry.name;
        EXPECT_FALSE(first.out.empty()) << entry.name << " asked the host nothing";
        EXPECT_EQ(first.out, second.out) << entry.name;
    }
}

}  // namespace
