// The free kick at goal played end to end through the desktop player: the
// scripted finger, the real scene over the demo pack, and the host log. Each
// case checks every report the host receives, in order. Levels of the tests'
// own put the ball where one outcome is sure; the shipped level plays the demo.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "player/player.h"
#include "support/play_row.h"
#include "support/play_run.h"

namespace {

// Screen points below design points on the default 640 x 960 window: the
// design space is doubled.
struct Level {
    std::string ball = "{160,230}";
    std::vector<std::string> teammates = {};
    std::vector<std::string> opponents = {};
    std::string ground = "ground_3.png";
    int wind = 0;
};

std::string positions(const std::vector<std::string>& points) {
    std::string out = "<key>positions 1</key><array>";
    for (const std::string& point : points) out += "<string>" + point + "</string>";
    return out + "</array>";
}

std::string levelFile(const Level& level) {
    return plistDict("<key>haveGoal</key><dict><key>haveGoal 1</key><true/></dict>\n"
                     "<key>groundImage</key><dict><key>ground 1</key><string>" +
                     level.ground +
                     "</string></dict>\n"
                     "<key>ball</key><dict><key>position 1</key><string>" +
                     level.ball +
                     "</string></dict>\n"
                     "<key>wind</key><dict><key>position 1</key><integer>" +
                     std::to_string(level.wind) +
                     "</integer></dict>\n"
                     "<key>teammates</key><dict>" +
                     positions(level.teammates) +
                     "</dict>\n"
                     "<key>opponents</key><dict>" +
                     positions(level.opponents) + "</dict>\n");
}

const std::vector<std::string> goalReports = {"hideLoadingScene()", "calculateBallFly(+)",
                                              "finishGameSceneWithStatus(10)", "back()"};

struct PlayCase {
    const char* name;
    Level level;
    std::string script;
    std::vector<std::string> expected;
};

// The post x of the ground_3 goal end, in design points where the ball's centre meets the post's.
constexpr const char* GoalPostLeftX = "140.81";
// Two design points right of the behind post's centre, clear of the boundary
// line that ends at the post.
constexpr const char* BehindPostLeftX = "104.65";

std::vector<PlayCase> playCases() {
    std::vector<PlayCase> cases;
    cases.push_back({"GoalStraightOn", Level{}, kick(0, -150), goalReports});
    cases.push_back({"BehindThroughTheLeftZone", Level{.ball = "{120,380}"}, kick(0, -120),
                     {"hideLoadingScene()", "calculateBallFly(+)", "finishGameSceneWithStatus(12)", "back()"}});
    // Struck posts measure no distance.
    cases.push_back({"GoalPostIsABehind", Level{.ball = std::string("{") + GoalPostLeftX + ",428}"}, kick(0, -60),
                     {"hideLoadingScene()", "calculateBallFly(0)", "finishGameSceneWithStatus(12)", "back()"}});
    cases.push_back({"BehindPostIsATurnover", Level{.ball = std::string("{") + BehindPostLeftX + ",428}"},
                     kick(0, -60),
                     {"hideLoadingScene()", "calculateBallFly(0)", "finishGameSceneWithStatus(18)", "back()"}});
    // A teammate more than 300 design points from goal takes the ball.
    cases.push_back({"PassToATeammateFarFromGoal", Level{.ball = "{160,60}", .teammates = {"{160,128}"}},
                     kick(0, -90),
                     {"hideLoadingScene()", "calculateBallFly(+)", "finishGameSceneWithStatus(14)", "back()"}});
    // Near goal he shoots on: an assist or a behind after the pass.
    cases.push_back({"TeammateNearGoalShoots", Level{.ball = "{160,250}", .teammates = {"{160,318}"}},
                     kick(0, -90),
                     {"hideLoadingScene()", "calculateBallFly(+)", "finishGameSceneWithStatus(11|13)", "back()"}});
    cases.push_back({"OffTheRightEdgeIsATurnover", Level{.ball = "{290,100}"}, kick(-150, 0),
                     {"hideLoadingScene()", "calculateBallFly(0)", "finishGameSceneWithStatus(18)", "back()"}});
    cases.push_back({"BallAtRestIsATurnover", Level{.ball = "{160,100}"}, kick(0, -40),
                     {"hideLoadingScene()", "calculateBallFly(0)", "finishGameSceneWithStatus(18)", "back()"}});
    // The close-up settles a ball that falls past the finger at once: no distance.
    cases.push_back({"CloseUpBallFallsUntouched", Level{}, "wait ballTouchArea\ndrag ballTouchArea 0 -150 0.5\nwait closeupBall\n",
                     {"hideLoadingScene()", "finishGameSceneWithStatus(18)", "back()"}});
    cases.push_back({"BackButton", Level{}, "wait back\ntap back\n", {"hideLoadingScene()", "back()"}});
    // Letting go on "Change Kick" opens no close-up: the back button is still
    // in the running scene for the next tap.
    cases.push_back({"ChangeKickCancelsTheAim", Level{},
                     "wait ballTouchArea\nbegan ballTouchArea\nmoved ballTouchArea 0 -100\nmoved \"Change Kick\"\nended \"Change Kick\"\n"
                     "tap back\n",
                     {"hideLoadingScene()", "back()"}});
    return cases;
}

class FreeKickGoalPlay : public ::testing::TestWithParam<PlayCase> {};

TEST_P(FreeKickGoalPlay, ReportsItsOutcomeOnce) {
    const PlayCase& c = GetParam();
    expectPlay({.name = c.name,
                .entry = "goFreeKickGoal",
                .resources = {{"GameScenes/goal.plist", levelFile(c.level)}},
                .script = c.script,
                .expected = c.expected});
}

INSTANTIATE_TEST_SUITE_P(Outcomes, FreeKickGoalPlay, ::testing::ValuesIn(playCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FreeKickGoalDemo, ScoresHeadlessWithItsDemoInput) {
    PlayRun run;
    EXPECT_EQ(run.play("goFreeKickGoal"), 0) << run.hostLogText();
    EXPECT_TRUE(reportsMatch(run.reports(), goalReports)) << run.hostLogText();
}

// Each level of the shipped file is a shot from a fair distance that an
// aimed kick (into the wind where there is one) puts through the middle.
// The silent renderer draws nothing, so a headless run decodes no picture;
// a run that takes a screenshot decodes what it draws.
TEST(FreeKickGoalDemo, DecodesItsPicturesOnlyWhenItDrawsThem) {
    const auto forgetPictures = [] {
        engine::SpriteFrameCache::shared().removeAll();
        engine::TextureCache::shared().removeAll();
    };
    struct Case {
        const char* name;
        bool screenshot;
    };
    for (const Case c : {Case{"silent", false}, Case{"screenshot", true}}) {
        SCOPED_TRACE(c.name);
        forgetPictures();
        PlayRun run;
        std::vector<std::string> extra = {"--max-seconds", "0.1"};
        const std::string picture = (run.resourceRoot() / "last.png").string();
        if (c.screenshot) extra.insert(extra.end(), {"--screenshot", picture});
        EXPECT_EQ(run.play("goFreeKickGoal", extra), 3) << run.hostLogText();
        const engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName("player_stand_up.png");
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->getTexture(), nullptr);
        EXPECT_EQ(frame->getTexture()->hasPixels(), c.screenshot);
    }
    forgetPictures();
}

// After a second on screen the loading scene has the match scenes' atlases
// loaded and decoded, so the free kick launched after it decodes nothing.
TEST(FreeKickGoalDemo, TheLoadingSceneDecodesTheMatchAtlasesAfterASecond) {
    struct Case {
        const char* seconds;
        bool decoded;
    };
    for (const Case c : {Case{"0.9", false}, Case{"1.1", true}}) {
        SCOPED_TRACE(c.seconds);
        engine::SpriteFrameCache::shared().removeAll();
        engine::TextureCache::shared().removeAll();
        std::ostringstream hostLog;
        EXPECT_EQ(runPlayer({"--loading", "--headless", "--max-seconds", c.seconds}, hostLog), 3);
        const std::string players = engine::FileUtils::shared().fullPathForFilename("player.png");
        ASSERT_FALSE(players.empty());
        const engine::Texture* texture = engine::TextureCache::shared().getTextureForKey(players);
        EXPECT_EQ(texture != nullptr, c.decoded);
        if (texture) {
            EXPECT_TRUE(texture->hasPixels());
        }
    }
    engine::SpriteFrameCache::shared().removeAll();
    engine::TextureCache::shared().removeAll();
}

TEST(FreeKickGoalShippedLevels, EachIsAShotAtGoalFromAFairDistance) {
    struct Case {
        int level;
        int dx, dy;
    };
    for (const Case c : {Case{1, 0, -150}, Case{2, -66, -135}, Case{3, -20, 180}}) {
        PlayRun run;
        run.setProfile(levelProfile(c.level));
        run.setInput(kick(c.dx, c.dy));
        ASSERT_EQ(run.play("goFreeKickGoal"), 0) << run.hostLogText();
        const std::vector<std::string> reports = run.reports();
        ASSERT_TRUE(reportsMatch(reports, goalReports)) << "level " << c.level << "\n" << run.hostLogText();
        const float metres = std::stof(reports[1].substr(reports[1].find('(') + 1));
        EXPECT_GT(metres, 25.0f) << "level " << c.level;
        EXPECT_LT(metres, 50.0f) << "level " << c.level;
    }
}

TEST(FreeKickGoalDemo, SameSeedAndInputGiveTheSameHostLog) {
    PlayRun first;
    PlayRun second;
    ASSERT_EQ(first.play("goFreeKickGoal"), 0);
    ASSERT_EQ(second.play("goFreeKickGoal"), 0);
    EXPECT_EQ(first.hostLogText(), second.hostLogText());
}

// Host answers that change how the same demo kick plays.
struct HostCase {
    const char* name;
    std::string profile;
    std::string script;
    std::vector<std::string> expected;
    // The getter the case turns on, and its answer as logged.
    std::string getter;
    std::string answer;
};

std::vector<HostCase> hostCases() {
    const std::string demo = kick(0, -150);
    return {
        {"Rain", "<key>getWeather</key><integer>1</integer>", demo, goalReports, "getWeather", "1"},
        // The imposed snap kick still scores; the disabled "Drop Punt" button does nothing.
        {"ImposedKickType", "<key>getChosenKickType</key><integer>2</integer>", "wait ballTouchArea\ntap \"Drop Punt\"\n" + demo,
         goalReports, "getChosenKickType", "2"},
        // The instruction comes after a second; the end of the tutorial is
        // signalled before the screen goes back.
        {"Tutorial", "<key>getIsTutorial</key><true/>", "@1.5 " + demo.substr(demo.find('\n') + 1),
         {"hideLoadingScene()", "displayInstruction(*)", "calculateBallFly(+)", "finishGameSceneWithStatus(10)",
          "finishTutorial()", "back()"},
         "getIsTutorial", "true"},
        {"TutorialCloseUpBallFallsUntouched", "<key>getIsTutorial</key><true/>",
         "@1.5 drag ballTouchArea 0 -150 0.5\nwait closeupBall\n",
         {"hideLoadingScene()", "displayInstruction(*)", "finishGameSceneWithStatus(18)", "finishTutorial()",
          "back()"},
         "getIsTutorial", "true"},
    };
}

class FreeKickGoalHost : public ::testing::TestWithParam<HostCase> {};

TEST_P(FreeKickGoalHost, PlaysTheKickAsTheHostSays) {
    const HostCase& c = GetParam();
    PlayRun run;
    run.setProfile(c.profile);
    run.setInput(c.script);
    EXPECT_EQ(run.play("goFreeKickGoal"), 0) << run.hostLogText();
    EXPECT_TRUE(reportsMatch(run.reports(), c.expected)) << run.hostLogText();
    EXPECT_EQ(run.answerOf(c.getter), c.answer);
}

INSTANTIATE_TEST_SUITE_P(Answers, FreeKickGoalHost, ::testing::ValuesIn(hostCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FreeKickGoalWind, BlowsTheSameKickWide) {
    const std::string script = kick(0, -150);
    PlayRun calm;
    calm.writeResource("GameScenes/goal.plist", levelFile(Level{}));
    calm.setInput(script);
    ASSERT_EQ(calm.play("goFreeKickGoal"), 0);
    EXPECT_TRUE(reportsMatch(calm.reports(), goalReports)) << calm.hostLogText();

    for (int wind : {-5, 5}) {
        PlayRun windy;
        windy.writeResource("GameScenes/goal.plist", levelFile(Level{.wind = wind}));
        windy.setInput(script);
        ASSERT_EQ(windy.play("goFreeKickGoal"), 0);
        EXPECT_TRUE(reportsMatch(windy.reports(), {"hideLoadingScene()", "calculateBallFly(*)",
                                                   "finishGameSceneWithStatus(12|18)", "back()"}))
            << "wind " << wind << "\n" << windy.hostLogText();
    }
}

std::vector<std::string> capturedLog;
void captureLog(std::string_view line) { capturedLog.emplace_back(line); }

struct RefusedLevel {
    const char* name;
    std::string file;
    // What the one log line names.
    std::string section;
    std::string key;
    std::string fileNamed = "goal.plist";
};

const std::string goalSection = "<key>haveGoal</key><dict><key>haveGoal 1</key><true/></dict>\n";
const std::string groundSection = "<key>groundImage</key><dict><key>ground 1</key><string>ground_3.png</string></dict>\n";

std::vector<RefusedLevel> refusedLevels() {
    return {
        {"NoGoalSection", plistDict(groundSection), "haveGoal", "haveGoal 1"},
        {"NoGoalEntryForTheLevel",
         plistDict("<key>haveGoal</key><dict><key>haveGoal 2</key><true/></dict>\n" + groundSection), "haveGoal",
         "haveGoal 1"},
        {"NoGroundSection", plistDict(goalSection), "groundImage", "ground 1"},
        {"NoGroundEntryForTheLevel",
         plistDict(goalSection + "<key>groundImage</key><dict><key>ground 3</key><string>ground_3.png</string></dict>\n"),
         "groundImage", "ground 1"},
        {"BallSectionWithoutTheLevel",
         plistDict(goalSection + groundSection +
                   "<key>ball</key><dict><key>position 2</key><string>{1,2}</string></dict>\n"),
         "ball", "position 1"},
        {"WindSectionWithoutTheLevel",
         plistDict(goalSection + groundSection + "<key>wind</key><dict><key>position 2</key><integer>1</integer></dict>\n"),
         "wind", "position 1"},
        {"WindOutsideItsRange",
         plistDict(goalSection + groundSection + "<key>wind</key><dict><key>position 1</key><integer>6</integer></dict>\n"),
         "wind", "position 1"},
        {"GoalOfTheWrongType",
         plistDict("<key>haveGoal</key><dict><key>haveGoal 1</key><string>yes</string></dict>\n" + groundSection),
         "haveGoal", "haveGoal 1"},
        {"GroundWithoutFieldLength",
         plistDict(goalSection + "<key>groundImage</key><dict><key>ground 1</key><string>ground_5.png</string></dict>\n"),
         "", "ground_5.png", "ground.plist"},
    };
}

class FreeKickGoalRefusedLevel : public ::testing::TestWithParam<RefusedLevel> {
protected:
    void SetUp() override {
        capturedLog.clear();
        engine::setLogSink(captureLog);
    }
    void TearDown() override { engine::setLogSink(nullptr); }
};

// A level file the scene cannot play from gives the screen straight back,
// reports no status, and says once what is missing where.
TEST_P(FreeKickGoalRefusedLevel, GivesTheScreenBackWithOneLine) {
    const RefusedLevel& c = GetParam();
    PlayRun run;
    run.writeResource("GameScenes/goal.plist", c.file);
    run.setInput("");
    EXPECT_EQ(run.play("goFreeKickGoal"), 5) << run.hostLogText();
    EXPECT_EQ(run.reports(), (std::vector<std::string>{"hideLoadingScene()", "back()"})) << run.hostLogText();
    int lines = 0;
    for (const std::string& line : capturedLog) {
        if (line.find(c.fileNamed) == std::string::npos || line.find("level 1") == std::string::npos) continue;
        ++lines;
        EXPECT_NE(line.find(c.section), std::string::npos) << line;
        EXPECT_NE(line.find(c.key), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, FreeKickGoalRefusedLevel, ::testing::ValuesIn(refusedLevels()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
