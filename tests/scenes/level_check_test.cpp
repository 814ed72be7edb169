// footy-play --check over the shipped pack (every level file passes) and over
// broken copies of a shipped level file, one fault each: each gives its
// lines at the exact line of the fault. The same copies played through the
// scene show that the checker's errors are what the scene refuses. Copies
// that break a rule a scene holds in its own code are reported with the
// scene's own refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "app/entry_points.h"
#include "engine/executable_path.h"
#include "support/log_lines.h"
#include "support/play_run.h"
#include "player/player.h"

namespace {

namespace fs = std::filesystem;

// Binary mode and stream-buffer iterators keep every byte, tabs and line ends included. The tables
// below search for text that spans lines, such as a key, a newline, two tabs and its value, and
// line numbers are counted from the newlines kept here. A file that cannot be opened gives an
// empty string, which the callers' searches then report as changed.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What one check run returned and printed. The tests below expect status 0 with empty output for a
// file without problems, and status 2 as soon as one line is printed, even if that line is a
// warning.
struct CheckRun {
    int status;
    std::string out;
};

// Runs the checker inside the test process through the same runPlayer the other tests play with.
// The arguments decide what is checked: a file path, an entry point's name, "--resources" with a
// root, or nothing for the whole pack.
CheckRun check(const std::vector<std::string>& arguments) {
    std::vector<std::string> line = {"--check"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::ostringstream out;
    const int status = runPlayer(line, out);
    return {status, out.str()};
}

const fs::path pack() { return fs::path(engine::findResourcePack()); }

TEST(LevelCheck, EveryShippedLevelFilePasses) {
    const CheckRun all = check({});
    EXPECT_EQ(all.status, 0) << all.out;
    EXPECT_EQ(all.out, "");
    // Each entry point's own file too, found through the pack.
    for (const EntryPoint& guide : entryPoints()) {
        const CheckRun one = check({std::string(guide.name)});
        EXPECT_EQ(one.status, 0) << guide.name << ": " << one.out;
        if (guide.levelFile.empty()) continue;
        EXPECT_TRUE(fs::exists(pack() / "GameScenes" / (std::string(guide.levelFile) + ".plist"))) << guide.name;
        ASSERT_NE(guide.sections, nullptr) << guide.name;
    }
}

// One fault in a copy of the shipped "goal" level file: the text replaced
// (its first occurrence), the level the fault is in, the problems (with
// "{line}" for the line of the replacement, "{dict}" for the line of the
// root dictionary) and whether the scene refuses the file.
struct Fault {
    const char* name;
    const char* from;
    // The replacement also serves as a locator: {line} is the line of its first occurrence in the
    // damaged text, so the same text must not stand earlier in the file.
    const char* to;
    // Given to the scene as the host's getLevel answer, so that the played level is the one
    // holding the fault.
    int level;
    // Kept in the order the checker prints them, because the output is compared as one whole
    // string.
    std::vector<std::string> problems;
    // Must agree with the problems: true exactly when at least one of them is not a warning. The
    // second test of the fixture checks this too.
    bool sceneRefuses;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

int lineOf(const std::string& text, const std::string& part) {
    const auto at = text.find(part);
    return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// The search restarts from the beginning after each replacement, so the new text must not contain
// the old one or the loop would not end. Turning " 2</key>" into " 4</key>" meets that.
std::string replacedEverywhere(std::string text, const std::string& what, const std::string& by) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what)) text.replace(at, what.size(), by);
    return text;
}

// Most rows damage one entry. RenamedBall and TeammateOffTheField give warnings alone and the
// scene plays on; the other rows hold an error. WindTooStrong puts 9 where -5 to 5 is allowed.
// LevelLeftOut renames level 2 to 4 throughout, so the file reaches level 4 with a gap at 2, and
// one line at the root dictionary reports it instead of one line for each section.
const Fault Faults[] = {
    {"RenamedBall", "<key>ball</key>", "<key>bal</key>", 1,
     {"{line}: warning: section \"bal\": no scene reads this section; is it \"ball\"?"}, false},
    {"PointWithASemicolon", "{160,230}", "{160;230}", 1,
     {"{line}: section \"ball\", key \"position 1\", level 1: \"{160;230}\" is not a point; write it {x,y}, e.g. "
      "{160,240}"},
     true},
    {"TeammateOffTheField", "{95,330}", "{900,-50}", 1,
     {"{line}: warning: section \"teammates\", key \"positions 1\", level 1: the point {900,-50} lies off the ground "
      "picture, whose design points run 0 to 320 across and 0 to 480 up"},
     false},
    {"UnknownGroundPicture", "<string>ground_8.png</string>", "<string>ground_7.png</string>", 2,
     {"{line}: section \"groundImage\", key \"ground 2\", level 2: the ground picture \"ground_7.png\" has no field "
      "length in {ground}",
      "{line}: warning: section \"groundImage\", key \"ground 2\", level 2: no picture \"ground_7.png\" in the "
      "resources"},
     true},
    {"WindAsAString", "<integer>-1</integer>", "<string>-1</string>", 2,
     {"{line}: section \"wind\", key \"position 2\", level 2: the value is a string; the scene reads an integer here"},
     true},
    {"WindTooStrong", "<integer>3</integer>", "<integer>9</integer>", 3,
     {"{line}: section \"wind\", key \"position 3\", level 3: 9 is outside -5 to 5"}, true},
    {"MissingRequiredSection", "<key>groundImage</key>", "<key>groundimage</key>", 1,
     {"{dict}: section \"groundImage\": the section is missing; the scene needs it for every level",
      "{line}: warning: section \"groundimage\": no scene reads this section; is it \"groundImage\"?"},
     true},
    {"MissingLevelEntry", "<key>haveGoal 2</key>\n\t\t<true/>", "", 2,
     {"{section haveGoal}: section \"haveGoal\", key \"haveGoal 2\", level 2: the entry is missing, though the file "
      "goes up to level 3"},
     true},
    {"MisspeltKey", "<key>position 2</key>\n\t\t<string>", "<key>postion 2</key>\n\t\t<string>", 2,
     {"{section ball}: section \"ball\", key \"position 2\", level 2: the entry is missing, though the file goes up "
      "to level 3",
      "{line}: warning: section \"ball\", key \"postion 2\": the scene reads no such key; its keys here are "
      "\"position N\" for level N"},
     true},
    {"LevelLeftOut", " 2</key>", " 4</key>", 2,
     {"{dict}: level 2: no section has this level, though the file goes up to level 4"}, true},
    {"BrokenXml", "</array>", "</aray>", 1, {"{line}:{column}: the XML is broken: Start-end tags mismatch"}, true},
};

// Writes the damaged copy into the run's own resource root, leaving the pack untouched. The
// checker and the scene then read the same file.
class DamagedLevelFile : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override {
        const Fault& fault = GetParam();
        const std::string shipped = slurp(pack() / "GameScenes" / "goal.plist");
        // A fatal failure in SetUp keeps the test body from running. Without this stop, the
        // replace below would be called with npos and throw.
        ASSERT_NE(shipped.find(fault.from), std::string::npos) << fault.name << ": the shipped file changed";
        damaged_ = shipped;
        // This row must rename the level in every section. Replacing the first occurrence alone
        // would leave level 2 in the other sections, which is a missing entry and not a missing
        // level.
        if (std::string(fault.name) == "LevelLeftOut") {
            damaged_ = replacedEverywhere(shipped, fault.from, fault.to);
        } else {
            damaged_.replace(shipped.find(fault.from), std::string(fault.from).size(), fault.to);
        }
        run_.writeResource("GameScenes/goal.plist", damaged_);
        // The checker's lines are expected to start with this path, spelled exactly like this,
        // whether the file was named directly or found through the root.
        file_ = (root() / "GameScenes" / "goal.plist").string();
    }

    const fs::path& root() const { return run_.resourceRoot(); }

    // The problem lines with their places filled in.
    std::string expectedOutput() const {
        const Fault& fault = GetParam();
        std::string expected;
        // Taken by copy, since the marks are filled in place and the table must stay unchanged for
        // the other test.
        for (std::string problem : fault.problems) {
            const int line = lineOf(damaged_, std::string(fault.to).empty() ? "<key>haveGoal 3</key>" : fault.to);
            const auto fill = [&](const std::string& mark, const std::string& value) {
                // Fills each occurrence of the mark, searching from the start again each time. A
                // value must therefore not contain its own mark.
                for (auto at = problem.find(mark); at != std::string::npos; at = problem.find(mark)) {
                    problem.replace(at, mark.size(), value);
                }
            };
            fill("{line}", std::to_string(line));
            // The first "<dict>" in the file is the root dictionary, where problems are placed
            // that belong to no section present in the file.
            fill("{dict}", std::to_string(lineOf(damaged_, "<dict>")));
            fill("{section haveGoal}", std::to_string(lineOf(damaged_, "<key>haveGoal</key>")));
            fill("{section ball}", std::to_string(lineOf(damaged_, "<key>ball</key>")));
            // The run's root holds no ground.plist of its own, so the message names the pack's
            // file. The path is normalised because the texts are compared character by character.
            fill("{ground}", (pack() / "GameScenes" / "ground.plist").lexically_normal().string());
            const auto at = damaged_.find(fault.to);
            // The distance from the preceding newline is already a column counted from 1, and
            // adding 2 steps over "</". With two tabs before "</aray>", the "<" is in column 3 and
            // the name starts in column 5. The value is worked out for every row, but BrokenXml
            // alone has a {column} mark.
            const auto lineStart = damaged_.rfind('\n', at);
            // pugixml stops in the closing tag's name.
            fill("{column}", std::to_string(at - lineStart + 2));
            // The problem texts start with their line number, so only the path and a colon go in
            // front.
            expected += file_ + ":" + problem + "\n";
        }
        return expected;
    }

    PlayRun run_;
    std::string damaged_;
    std::string file_;
};

// The same file is reached in three ways, and all three must print identical text: the way a file
// is found must not change its path, its lines or the status.
TEST_P(DamagedLevelFile, IsReportedAtTheLineOfTheFault) {
    const CheckRun byPath = check({file_});
    // Rows with nothing but a warning expect 2 here as well, so the status alone does not tell a
    // warning from an error.
    EXPECT_EQ(byPath.status, 2);
    EXPECT_EQ(byPath.out, expectedOutput());
    // Found through the roots, by the entry point that reads it.
    const CheckRun byEntry = check({"--resources", root().string(), "goFreeKickGoal"});
    EXPECT_EQ(byEntry.status, 2);
    EXPECT_EQ(byEntry.out, expectedOutput());
    // With nothing named, the roots' files are checked with the pack's.
    const CheckRun all = check({"--resources", root().string()});
    // The pack's own goal level is clean, so the output cannot show whether it was read too. What
    // this proves is that the damaged copy in the root is picked up without being named, and
    // reported once.
    EXPECT_EQ(all.status, 2);
    EXPECT_EQ(all.out, expectedOutput());
}

TEST_P(DamagedLevelFile, IsRefusedByTheSceneJustWhenTheCheckerFindsAnErrorInIt) {
    const Fault& fault = GetParam();
    run_.setProfile("<key>getLevel</key><integer>" + std::to_string(fault.level) + "</integer>");
    run_.setInput("");
    run_.play("goFreeKickGoal", {"--max-seconds", "1"});
    const std::vector<std::string> reports = run_.reports();
    const bool refused = reports == std::vector<std::string>{"hideLoadingScene()", "back()"};
    EXPECT_EQ(refused, fault.sceneRefuses) << run_.hostLogText();
    bool anError = false;
    for (const std::string& problem : fault.problems) anError = anError || problem.find("warning:") == std::string::npos;
    EXPECT_EQ(anError, fault.sceneRefuses) << "an error is what the scene refuses; a warning what it plays on with";
}

// What the scene passes over in silence, a section no scene reads, is said
// when the file is played too, as the checker says it.
TEST_P(DamagedLevelFile, ItsUnreadSectionsAreWarnedOfWhenPlayed) {
    std::vector<std::string> expected;
    std::istringstream lines(expectedOutput());
    for (std::string line; std::getline(lines, line);) {
        if (line.find("no scene reads this section") != std::string::npos) expected.push_back("footy-play: " + line);
    }
    const LogLines log;
    run_.setProfile("<key>getLevel</key><integer>" + std::to_string(GetParam().level) + "</integer>");
    run_.setInput("");
    run_.play("goFreeKickGoal", {"--max-seconds", "1"});
    EXPECT_EQ(log.containing("no scene reads this section"), expected) << log.text();
}

// A rule a scene holds in its own code, broken in a copy of its shipped
// level file (the first `from` replaced by `to`): the check plays the level
// in the scene and reports the scene's refusal at the line of the first
// `at` after the first `after`.
struct SceneRule {
    const char* name;
    const char* levelFile;
    const char* from;
    // May be empty, which removes the text. The reported line is therefore found through the two
    // fields below and not through this one.
    const char* to;
    // The anchor for the next field: a text like "<array>" occurs in many sections, and the search
    // for it starts here.
    const char* after;
    const char* at;
    // The message after the place. The path and the line number are put in front by the test.
    const char* problem;
};

void PrintTo(const SceneRule& rule, std::ostream* out) { *out << rule.name; }

// These values pass the checks on sections, types and ranges, and fail on what one scene demands
// of them. GateWithoutItsOtherEnd takes one of three points out of "cones 2" while "cones 1" keeps
// three; TackleWithOneOpponent leaves a single opponent where a carrier and a receiver are needed.
// The rows break level 1, apart from the goal defence's, which breaks level 2.
const SceneRule SceneRules[] = {
    {"GoalDefenceWithoutPosts", "goal_defend", "<key>haveGoal 2</key>\n\t\t<true/>",
     "<key>haveGoal 2</key>\n\t\t<false/>", "<key>haveGoal 2</key>", "<false/>",
     "section \"haveGoal\", key \"haveGoal 2\", level 2: the goal defence needs goal posts (true): its opponents "
     "shoot at them"},
    {"GateWithoutItsOtherEnd", "fitnesstraining", "\t\t\t<string>{170,340}</string>\n", "", "<key>cones 2</key>",
     "<array>",
     "section \"cones 2\", key \"positions 1\", level 1: 2 cones where \"cones 1\" has 3: every gate needs both ends"},
    {"CourseWithoutCones", "fitnesstraining",
     "<array>\n\t\t\t<string>{110,150}</string>\n\t\t\t<string>{150,250}</string>\n\t\t\t<string>{90,340}</string>\n\t\t</array>",
     "<array/>", "<key>cones 1</key>", "<array/>",
     "section \"cones 1\", key \"positions 1\", level 1: no cone: the course needs at least one gate"},
    {"TackleWithOneOpponent", "tackle", "\t\t\t<string>{240,420}</string>\n", "", "<key>opponents</key>", "<array>",
     "section \"opponents\", key \"positions 1\", level 1: the tackle needs two opponents or more: the carrier and the "
     "receiver"},
    {"SpoilWithOneOpponent", "defensespoil", "\t\t\t<string>{160,150}</string>\n", "", "<key>opponents</key>",
     "<array>",
     "section \"opponents\", key \"positions 1\", level 1: the spoil needs two opponents or more: the passer first, "
     "then the receivers"},
    {"SpoilCountdownBelow0", "defensespoil", "<real>3</real>", "<real>-1</real>", "<key>progressTime</key>",
     "<real>-1</real>", "section \"progressTime\", key \"time 1\", level 1: the countdown must be 0 s or more"},
    {"PaceDrillWithoutAChaser", "pacetraining", "\t\t\t<string>{100,150}</string>\n", "", "<key>opponents</key>",
     "<array>",
     "section \"opponents\", key \"positions 1\", level 1: 1 opponents: the drill needs a passer and at least one "
     "chaser"},
    {"MarkWithoutADropPosition", "markingforward", "<array>\n\t\t\t<string>{160,330}</string>\n\t\t</array>",
     "<array/>", "<key>drop positions</key>", "<array/>",
     "section \"drop positions\", key \"positions 1\", level 1: no point: the kick needs one to come down on"},
};

class BrokenSceneRule : public ::testing::TestWithParam<SceneRule> {};

// The exact comparison with a single line also shows that the file's other levels, which are left
// as shipped, pass when the check plays them.
TEST_P(BrokenSceneRule, IsReportedAsTheSceneRefusesIt) {
    const SceneRule& rule = GetParam();
    const std::string shipped = slurp(pack() / "GameScenes" / (std::string(rule.levelFile) + ".plist"));
    const auto at = shipped.find(rule.from);
    ASSERT_NE(at, std::string::npos) << rule.name << ": the shipped file changed";
    std::string broken = shipped;
    broken.replace(at, std::string(rule.from).size(), rule.to);
    const auto after = broken.find(rule.after);
    ASSERT_NE(after, std::string::npos);
    // Counts the newlines before the reported text, found in two steps. For GateWithoutItsOtherEnd
    // this is the "<array>" that follows "<key>cones 2</key>"; a search from the top of the file
    // could stop at an earlier array.
    const auto line = 1 + std::count(broken.begin(), broken.begin() + broken.find(rule.at, after), '\n');
    PlayRun run;
    run.writeResource("GameScenes/" + std::string(rule.levelFile) + ".plist", broken);
    const std::string file = (run.resourceRoot() / "GameScenes" / (std::string(rule.levelFile) + ".plist")).string();
    const std::string expected = file + ":" + std::to_string(line) + ": " + rule.problem + "\n";

    const CheckRun byPath = check({file});
    EXPECT_EQ(byPath.status, 2);
    EXPECT_EQ(byPath.out, expected);
    // With nothing named, the roots' files are checked with the pack's.
    const CheckRun all = check({"--resources", run.resourceRoot().string()});
    EXPECT_EQ(all.status, 2);
    EXPECT_EQ(all.out, expected);
}

// GoogleTest builds the test names from these, so a row's name must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rules, BrokenSceneRule, ::testing::ValuesIn(SceneRules),
                         [](const auto& info) { return std::string(info.param.name); });

// A fault the sections find is reported once: the scene's refusal of the
// same level is not added to it. A level without a fault is still played.
TEST(LevelCheck, ALevelWithAFaultInItsSectionsIsNotPlayedAgain) {
    std::string level = slurp(pack() / "GameScenes" / "goal_defend.plist");
    for (const auto& [from, to] : {std::pair{"<key>haveGoal 1</key>\n\t\t<true/>", "<key>haveGoal 1</key>\n\t\t<string>no</string>"},
                                   std::pair{"<key>haveGoal 3</key>\n\t\t<true/>", "<key>haveGoal 3</key>\n\t\t<false/>"}}) {
        const auto at = level.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        // Both replacements go into the same text, so the line numbers below are taken from the
        // final version, after the loop.
        level.replace(at, std::string(from).size(), to);
    }
    PlayRun run;
    run.writeResource("GameScenes/goal_defend.plist", level);
    const std::string file = (run.resourceRoot() / "GameScenes" / "goal_defend.plist").string();
    const CheckRun checked = check({file});
    EXPECT_EQ(checked.status, 2);
    // One line for each broken level, in file order. If level 1 were played as well, the scene's
    // refusal of it would add a line and the comparison would fail.
    EXPECT_EQ(checked.out,
              file + ":" + std::to_string(lineOf(level, "<string>no</string>")) +
                  ": section \"haveGoal\", key \"haveGoal 1\", level 1: the value is a string; the scene reads <true/> "
                  "or <false/> here\n" +
                  file + ":" + std::to_string(lineOf(level, "<false/>")) +
                  ": section \"haveGoal\", key \"haveGoal 3\", level 3: the goal defence needs goal posts (true): its "
                  "opponents shoot at them\n");
}

// A point the sections only warn about, off the ground picture, is also
// beyond what the scene reads: the scene's refusal follows the warning.
TEST(LevelCheck, APointBeyondWhatTheSceneReadsIsAnErrorBesideTheWarning) {
    std::string level = slurp(pack() / "GameScenes" / "goal.plist");
    const auto at = level.find("{160,230}");
    ASSERT_NE(at, std::string::npos);
    // 20000 passes both limits: 320, the width of the ground picture, which gives the warning, and
    // 10000, the largest coordinate read, which gives the error. The {900,-50} of
    // TeammateOffTheField passes the first limit alone, and the scene plays on with it.
    level.replace(at, std::string("{160,230}").size(), "{20000,230}");
    PlayRun run;
    run.writeResource("GameScenes/goal.plist", level);
    const std::string file = (run.resourceRoot() / "GameScenes" / "goal.plist").string();
    // Both lines point at the same value, so they share the place. The warning from the sections
    // comes first, then the refusal from playing the level.
    const std::string place = file + ":" + std::to_string(lineOf(level, "{20000,230}")) + ": ";
    const std::string entry = "section \"ball\", key \"position 1\", level 1: ";
    const CheckRun checked = check({file});
    EXPECT_EQ(checked.status, 2);
    EXPECT_EQ(checked.out, place + "warning: " + entry +
                               "the point {20000,230} lies off the ground picture, whose design points run 0 to 320 "
                               "across and 0 to 480 up\n" +
                               place + entry + "the point {20000,230} lies outside -10000..10000\n");
}

// The level-file guide's way from a copy of a level file to a checked, scripted goal:
// level 1's ball moved to {140,230} and a breeze of -2, checked, then played
// with the demo script.
TEST(LevelCheck, TheGuidesWorkedExampleEndsInACheckedGoal) {
    std::string level = slurp(pack() / "GameScenes" / "goal.plist");
    const auto ball = level.find("<string>{160,230}</string>");
    ASSERT_NE(ball, std::string::npos);
    level.replace(ball, std::string("<string>{160,230}</string>").size(), "<string>{140,230}</string>");
    const auto wind = level.find("<integer>0</integer>", level.find("<key>wind</key>"));
    ASSERT_NE(wind, std::string::npos);
    level.replace(wind, std::string("<integer>0</integer>").size(), "<integer>-2</integer>");
    PlayRun run;
    run.writeResource("GameScenes/goal.plist", level);

    const CheckRun checked = check({"--resources", run.resourceRoot().string(), "goFreeKickGoal"});
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_EQ(checked.out, "");
    EXPECT_EQ(run.play("goFreeKickGoal"), 0) << run.hostLogText();
    EXPECT_TRUE(reportsMatch(run.reports(), {"hideLoadingScene()", "calculateBallFly(+)",
                                             "finishGameSceneWithStatus(10)", "back()"}))
        << run.hostLogText();
}

// The fixture has two parameterised tests, so each row runs twice, once through the checker and
// once through the scene, with a fresh copy of the level file both times.
INSTANTIATE_TEST_SUITE_P(Faults, DamagedLevelFile, ::testing::ValuesIn(Faults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
