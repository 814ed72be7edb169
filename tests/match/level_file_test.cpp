/*
 * Checks how the match scene takes its level from a property list: which keys it reads, which
 * sections may be absent and which damage makes it refuse to play. The tests write a file through
 * MatchStage, start the scene on it, then look at the scene's state through probe, at the log
 * lines and at the calls the host received. The host's answer to getLevel picks the level, so it
 * must be set before start or reset. The refusal cases share one test body, driven by a table of
 * small edits to an otherwise valid file. The last tests reset a running scene and check that the
 * field is rebuilt or given up.
 */
#include <gtest/gtest.h>

#include <functional>

#include "match_stage.h"
#include "support/scene_probe.h"

namespace {

// Level 1 keeps the defaults and level 2 differs from it in every key but haveGoal, so a scene
// that read the wrong level would fail on the positions, the ball, the picture or the wind.
TEST(LevelFile, ReadsTheCommonKeysOfTheHostsLevel) {
    MatchStage stage;
    TestLevel first;
    TestLevel second;
    second.teammates = {{10, 20}, {30, 40}, {50, 60}};
    // An empty list is still written under its key, so this covers a team that is present but
    // empty. The next test covers absent ones.
    second.opponents = {};
    second.ball = {150, 120};
    second.ground = "ground_8.png";
    second.wind = -3;
    stage.writeLevels("twolevels", {first, second});
    // Replaces the stage's default answer of 1 and has to come before start, which reads the level
    // file while it builds the scene.
    stage.host.setAnswer("getLevel", 2);

    TestMatchScene* scene = stage.start("twolevels");

    ASSERT_FALSE(probe(scene).levelFileRefused());
    EXPECT_EQ(probe(scene).teammatePositions(), (std::vector<engine::Vec2>{{10, 20}, {30, 40}, {50, 60}}));
    EXPECT_TRUE(probe(scene).opponentPositions().empty());
    EXPECT_EQ(probe(scene).ballStartPosition(), engine::Vec2(150, 120));
    EXPECT_TRUE(probe(scene).haveGoal());
    EXPECT_EQ(probe(scene).groundImageName(), "ground_8.png");
    EXPECT_EQ(probe(scene).wind(), -3);
    // The level file holds no length: 110 is the entry for ground_8.png in the ground.plist that
    // the stage writes.
    EXPECT_EQ(probe(scene).fieldMeters(), 110);
    EXPECT_EQ(probe(scene).players().size(), 3u);
    EXPECT_EQ(stage.callsNamed("hideLoadingScene").size(), 1u);
}

// These four sections may be missing as a whole, while a missing haveGoal or groundImage section
// is refused, as the table below shows.
TEST(LevelFile, AbsentTeamsGiveNoPlayersAndAbsentBallOrWindKeepTheirValues) {
    MatchStage stage;
    engine::ValueMap root = MatchStage::levelFile({TestLevel{}});
    root.erase("teammates");
    root.erase("opponents");
    root.erase("ball");
    root.erase("wind");
    stage.writeLevelFile("bare", root);
    TestMatchScene* scene = stage.start("bare");
    ASSERT_FALSE(probe(scene).levelFileRefused());
    EXPECT_TRUE(probe(scene).players().empty());

    // Values the file cannot supply, written through the references that probe returns. Reading
    // the same file again must leave them alone; a reader that fell back to a default would
    // overwrite them.
    probe(scene).ballStartPosition() = engine::Vec2(77, 88);
    probe(scene).wind() = 4;
    probe(scene).getInfoFromFile("bare", "plist");
    EXPECT_EQ(probe(scene).ballStartPosition(), engine::Vec2(77, 88));
    EXPECT_EQ(probe(scene).wind(), 4);
    EXPECT_FALSE(probe(scene).levelFileRefused());
}

// One damaged level file or field-length file.
struct RefusedCase {
    // Becomes the end of the test's name, so gtest needs it to be unique and free of spaces and
    // punctuation.
    const char* name;
    // Edits the two dictionaries in place before they are written to disk. A case damages one of
    // them and leaves the other valid, so the refusal has a single cause.
    std::function<void(engine::ValueMap& level, engine::ValueMap& ground)> damage;
    // The file, section and key that the log line has to name.
    const char* file;
    const char* section;
    const char* key;
};

// gtest finds this overload through the argument's namespace when it prints a parameter. Without
// it a failing case would be shown as raw bytes.
void PrintTo(const RefusedCase& refused, std::ostream* out) {
    *out << refused.name;
}

// Returns a reference into root, so an edit through it changes the level file itself. The name
// must be that of a section which holds a dictionary.
engine::ValueMap& section(engine::ValueMap& root, const char* name) {
    return root[name].asValueMap();
}

// Every row starts from one valid level, hence the keys ending in 1. Ball and wind may be absent
// as sections, but a section that is there without the level's entry is refused. Types are strict:
// the text "2" is no wind and "120" is no field length. Winds of 6 and -6 are both refused. A bad
// field length is reported under groundImage and "ground 1", the entry that led to it.
const RefusedCase RefusedCases[] = {
    {"NoHaveGoalSection", [](auto& level, auto&) { level.erase("haveGoal"); }, "refused.plist", "haveGoal",
     "haveGoal 1"},
    {"NoHaveGoalEntry", [](auto& level, auto&) { section(level, "haveGoal").erase("haveGoal 1"); }, "refused.plist",
     "haveGoal", "haveGoal 1"},
    {"HaveGoalNotBool", [](auto& level, auto&) { section(level, "haveGoal")["haveGoal 1"] = "yes"; },
     "refused.plist", "haveGoal", "haveGoal 1"},
    {"NoGroundSection", [](auto& level, auto&) { level.erase("groundImage"); }, "refused.plist", "groundImage",
     "ground 1"},
    {"NoGroundEntry", [](auto& level, auto&) { section(level, "groundImage").erase("ground 1"); }, "refused.plist",
     "groundImage", "ground 1"},
    {"GroundNotString", [](auto& level, auto&) { section(level, "groundImage")["ground 1"] = 3; }, "refused.plist",
     "groundImage", "ground 1"},
    {"BallSectionWithoutLevel", [](auto& level, auto&) { section(level, "ball").erase("position 1"); },
     "refused.plist", "ball", "position 1"},
    {"BallNotPoint", [](auto& level, auto&) { section(level, "ball")["position 1"] = 12; }, "refused.plist", "ball",
     "position 1"},
    {"WindSectionWithoutLevel", [](auto& level, auto&) { section(level, "wind").erase("position 1"); },
     "refused.plist", "wind", "position 1"},
    {"WindTooStrong", [](auto& level, auto&) { section(level, "wind")["position 1"] = 6; }, "refused.plist", "wind",
     "position 1"},
    {"WindTooStrongTheOtherWay", [](auto& level, auto&) { section(level, "wind")["position 1"] = -6; },
     "refused.plist", "wind", "position 1"},
    {"WindNotInteger", [](auto& level, auto&) { section(level, "wind")["position 1"] = "2"; }, "refused.plist",
     "wind", "position 1"},
    {"TeamNotList", [](auto& level, auto&) { section(level, "teammates")["positions 1"] = "{1,2}"; },
     "refused.plist", "teammates", "positions 1"},
    {"TeamPositionNotText",
     [](auto& level, auto&) { section(level, "opponents")["positions 1"] = engine::ValueVector{engine::Value(4)}; },
     "refused.plist", "opponents", "positions 1"},
    // Numbers no scene can use: beyond the physics' range, or no point at all.
    {"BallBeyondThePhysicsRange", [](auto& level, auto&) { section(level, "ball")["position 1"] = "{2e38,0}"; },
     "refused.plist", "ball", "position 1"},
    {"BallNotAPointText", [](auto& level, auto&) { section(level, "ball")["position 1"] = "{12;40}"; },
     "refused.plist", "ball", "position 1"},
    {"TeamPositionFarOff",
     [](auto& level, auto&) {
         // Only y is out of range here, so one bad coordinate is enough to refuse the whole list.
         section(level, "teammates")["positions 1"] = engine::ValueVector{engine::Value("{100,-10001}")};
     },
     "refused.plist", "teammates", "positions 1"},
    {"TeamPositionNotAPointText",
     [](auto& level, auto&) { section(level, "opponents")["positions 1"] = engine::ValueVector{engine::Value("")}; },
     "refused.plist", "opponents", "positions 1"},
    {"FieldLengthZero", [](auto&, auto& ground) { ground["ground_3.png"] = 0; }, "refused.plist", "groundImage",
     "ground 1"},
    {"FieldLengthHuge", [](auto&, auto& ground) { ground["ground_3.png"] = 2000000000; }, "refused.plist",
     "groundImage", "ground 1"},
    {"SectionNotDictionary", [](auto& level, auto&) { level["haveGoal"] = true; }, "refused.plist", "haveGoal",
     "haveGoal 1"},
    // The level file that names the picture is at fault, not the field lengths.
    {"NoFieldLength", [](auto&, auto& ground) { ground.erase("ground_3.png"); }, "refused.plist", "groundImage",
     "ground 1"},
    {"FieldLengthNotInteger", [](auto&, auto& ground) { ground["ground_3.png"] = "120"; }, "refused.plist",
     "groundImage", "ground 1"},
};

class RefusedLevelFile : public ::testing::TestWithParam<RefusedCase> {};

// Damages a valid level, starts the scene on it and expects a single complaint in the log, a
// single way back and an empty field.
TEST_P(RefusedLevelFile, LogsOneLineGoesBackOnceAndReportsNothing) {
    const RefusedCase& refused = GetParam();
    MatchStage stage;
    engine::ValueMap level = MatchStage::levelFile({TestLevel{}});
    engine::ValueMap ground{{"ground_3.png", 120}};
    refused.damage(level, ground);
    stage.writeLevelFile("refused", level);
    // Replaces the ground.plist written by the stage's constructor, so it must come before start.
    // One entry is enough, since the default level uses ground_3.png.
    stage.writePlist("ground.plist", ground);

    TestMatchScene* scene = stage.start("refused");
    // Three seconds are 180 frames, long enough for a repeated "back" to show up in the list of
    // calls.
    stage.seconds(3.0f);

    EXPECT_TRUE(probe(scene).levelFileRefused());
    // A host may keep its loading screen up until told to hide it.
    EXPECT_EQ(stage.reportNames(), (std::vector<std::string>{"hideLoadingScene", "back"}));
    // Stops the test unless there is exactly one such line, because the loop below would otherwise
    // keep an empty string or the last of several.
    ASSERT_EQ(stage.logLinesContaining("not played"), 1u);
    std::string line;
    for (const std::string& each : stage.logLines()) {
        if (each.find("not played") != std::string::npos) line = each;
    }
    EXPECT_NE(line.find(refused.file), std::string::npos) << line;
    // The quotes belong to the search: without them the section haveGoal would also be found
    // inside the key "haveGoal 1".
    EXPECT_NE(line.find(std::string("\"") + refused.section + "\""), std::string::npos) << line;
    EXPECT_NE(line.find(std::string("\"") + refused.key + "\""), std::string::npos) << line;
    EXPECT_NE(line.find("level 1"), std::string::npos) << line;
    // Nothing of the field is played on invented data.
    EXPECT_EQ(probe(scene).ball(), nullptr);
    EXPECT_TRUE(probe(scene).players().empty());
}

// Runs the shared body once per row; the row's name ends the test name, as in
// MissingOrWrong/RefusedLevelFile.LogsOneLineGoesBackOnceAndReportsNothing/WindTooStrong.
INSTANTIATE_TEST_SUITE_P(MissingOrWrong, RefusedLevelFile, ::testing::ValuesIn(RefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFile, APictureWithoutFieldLengthIsNamedWithTheFieldLengthFile) {
    MatchStage stage;
    stage.writeLevelFile("refused", MatchStage::levelFile({TestLevel{}}));
    // Lists only ground_8.png while the default level asks for ground_3.png, so the level file is
    // valid and the lookup of the length fails.
    stage.writePlist("ground.plist", engine::ValueMap{{"ground_8.png", 110}});
    stage.start("refused");
    EXPECT_EQ(stage.logLinesContaining("level file refused.plist: section \"groundImage\", key \"ground 1\", level 1: "
                                       "the ground picture \"ground_3.png\" has no field length in ground.plist "
                                       "(the entry is missing); the scene is not played"),
              1u);
}

// A host on a level the file does not have learns the file's highest level.
TEST(LevelFile, ALevelBeyondTheFileIsRefusedWithTheFilesHighestLevel) {
    MatchStage stage;
    stage.writeLevels("threelevels", {TestLevel{}, TestLevel{}, TestLevel{}});
    // Three levels give keys ending in 1 to 3, so 4 is the first number without an entry.
    stage.host.setAnswer("getLevel", 4);
    TestMatchScene* scene = stage.start("threelevels");
    stage.seconds(1.0f);
    EXPECT_TRUE(probe(scene).levelFileRefused());
    EXPECT_EQ(stage.reportNames(), (std::vector<std::string>{"hideLoadingScene", "back"}));
    EXPECT_EQ(stage.logLinesContaining("level file threelevels.plist, level 4: the file has no level 4; its highest "
                                       "level is 3; the scene is not played"),
              1u);
}

TEST(LevelFile, AResetToAnotherFieldRebuildsIt) {
    MatchStage stage;
    TestLevel withGoal;
    TestLevel withoutGoal;
    withoutGoal.haveGoal = false;
    withoutGoal.ground = "ground_plain.png";
    stage.writeLevels("fields", {withGoal, withoutGoal, withGoal});
    TestMatchScene* scene = stage.start("fields");
    ASSERT_EQ(probe(scene).posts().size(), 4u);
    ASSERT_EQ(probe(scene).boundaryLines().size(), 4u);
    ASSERT_NE(probe(scene).umpire(), nullptr);
    // The baseline for both later counts, taken while the field still has its goals.
    const int fieldBodies = scene->world->GetBodyCount();

    stage.host.setAnswer("getLevel", 2);
    probe(scene).reset();
    stage.frames(2);
    EXPECT_FALSE(probe(scene).levelFileRefused());
    EXPECT_TRUE(probe(scene).posts().empty());
    EXPECT_TRUE(probe(scene).goalZones().empty());
    EXPECT_TRUE(probe(scene).boundaryLines().empty());
    EXPECT_EQ(probe(scene).umpire(), nullptr);
    EXPECT_EQ(probe(scene).fieldMeters(), 90);
    // Without goals the world loses 4 posts, 3 goal zones and 4 boundary lines, 11 bodies in all.
    // Both levels have the same players and ball, so these do not change the count.
    EXPECT_EQ(scene->world->GetBodyCount(), fieldBodies - 4 - 3 - 4);

    stage.host.setAnswer("getLevel", 3);
    probe(scene).reset();
    stage.frames(2);
    EXPECT_EQ(probe(scene).posts().size(), 4u);
    EXPECT_EQ(probe(scene).goalZones().size(), 3u);
    EXPECT_EQ(probe(scene).behindPosts().size(), 2u);
    EXPECT_NE(probe(scene).umpire(), nullptr);
    // Coming back to the very first count shows that the two rebuilds neither left old bodies
    // behind nor lost one.
    EXPECT_EQ(scene->world->GetBodyCount(), fieldBodies);
}

TEST(LevelFile, AResetToABrokenLevelGoesBackWithoutReporting) {
    MatchStage stage;
    engine::ValueMap root = MatchStage::levelFile({TestLevel{}});
    stage.writeLevelFile("later", root);
    TestMatchScene* scene = stage.start("later");
    section(root, "groundImage").erase("ground 1");
    // Overwrites the file under the running scene. The refusal below shows that reset reads it
    // again instead of using what start had loaded.
    stage.writeLevelFile("later", root);
    // Drops the hideLoadingScene call made at the start, so the list below holds only what the
    // reset caused.
    stage.host.clearCalls();

    probe(scene).reset();
    stage.seconds(1.0f);
    EXPECT_TRUE(probe(scene).levelFileRefused());
    EXPECT_EQ(stage.reportNames(), std::vector<std::string>{"back"});
}

}  // namespace
