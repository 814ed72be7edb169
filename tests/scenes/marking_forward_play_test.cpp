// The marking forward played end to end through the desktop player: the
// scripted finger steering the forward, the real scene and close-up over the
// demo pack, and every report the host receives, in order. Levels of the
// tests' own put the kick where one outcome is sure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/executable_path.h"
#include "support/play_row.h"
#include "support/play_run.h"
#include "steered_scene_fixture.h"

namespace {

// The kicker low in the middle, the forward between him and the cross.
SteeredLevel kickLevel() {
    SteeredLevel level;
    level.ball = "{160,70}";
    level.teammates = {"{160,60}"};
    level.player = "{160,250}";
    level.dropPositions = std::vector<std::string>{"{160,330}"};
    return level;
}

// Hold the finger just ahead of the forward until the close-up shows, then
// tap its ball at an offset from the centre (window points).
std::string markAndTap(int tapX, int tapY) {
    return "wait user\nbegan user\n+0.2 moved user 0 30\nwait closeupBall 10\n+0.3 tap closeupBall " +
           std::to_string(tapX) + " " + std::to_string(tapY) + "\n";
}

struct PlayCase {
    const char* name;
    SteeredLevel level;
    std::string script;
    std::vector<std::string> expected;
};

std::vector<PlayCase> playCases() {
    const std::vector<std::string> turnover = {"hideLoadingScene()", "calculateBallFly(*)",
                                               "finishGameSceneWithStatus(18)", "back()"};
    SteeredLevel contested = kickLevel();
    // In the middle his run across ends where he stands: at the cross.
    contested.opponents = {"{160,325}"};
    contested.player = "{40,150}";
    SteeredLevel aside = kickLevel();
    aside.player = "{40,250}";
    SteeredLevel outOfPlay = kickLevel();
    outOfPlay.dropPositions = std::vector<std::string>{"{420,200}"};
    return {
        {"MarkTaken", kickLevel(), markAndTap(0, 0), {"hideLoadingScene()", "finishGameSceneWithStatus(16)", "back()"}},
        // Far out on the picture, yet inside its box however it is turned.
        {"MarkDropped", kickLevel(), markAndTap(60, 60),
         {"hideLoadingScene()", "finishGameSceneWithStatus(21)", "back()"}},
        // A tap starts the play and the forward stands: the kick comes down unmarked.
        {"BallLandsUnmarked", aside, "wait user\ntap user\n", turnover},
        {"OpponentTakesTheKick", contested, "wait user\ntap user\n", turnover},
        {"KickOffTheScreen", outOfPlay, "wait user\ntap user\n", turnover},
        // Nothing moves and nothing is kicked before the first touch.
        {"NoTouchNoKick", kickLevel(), "wait back\n@6 tap back\n", {"hideLoadingScene()", "back()"}},
    };
}

void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.name; }

class MarkingForwardPlay : public ::testing::TestWithParam<PlayCase> {};

TEST_P(MarkingForwardPlay, ReportsItsOutcomeOnce) {
    const PlayCase& c = GetParam();
    expectPlay({.name = c.name,
                .entry = "goMarkForward",
                .resources = {{"GameScenes/markingforward.plist", steeredLevelFile(c.level)}},
                .script = c.script,
                .expected = c.expected});
}

INSTANTIATE_TEST_SUITE_P(Outcomes, MarkingForwardPlay, ::testing::ValuesIn(playCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MarkingForwardTutorial, ShowsTheMarkingTextThenFinishesTheTutorial) {
    PlayRun run;
    run.setProfile("<key>getIsTutorial</key><true/>");
    run.writeResource("GameScenes/markingforward.plist", steeredLevelFile(kickLevel()));
    run.setInput(markAndTap(0, 0));
    EXPECT_EQ(run.play("goMarkForward"), 0) << run.hostLogText();
    EXPECT_TRUE(reportsMatch(run.reports(), {"hideLoadingScene()", "displayInstruction(*)",
                                             "finishGameSceneWithStatus(16)", "finishTutorial()", "back()"}))
        << run.hostLogText();
    EXPECT_NE(run.hostLogText().find("Run under the long kick"), std::string::npos);
}

// Each shipped level at both sizes: a forward who runs to the landing cross
// as soon as the kick shows it takes the mark.
TEST(MarkingForwardShippedLevels, EachCanBeMarked) {
    for (const int level : {1, 2, 3}) {
        for (const char* size : {"640x960", "640x1136"}) {
            expectPlay({.name = levelAtSize(level, size),
                        .entry = "goMarkForward",
                        .profile = levelProfile(level),
                        .script = "wait user\nbegan user\n+2.1 moved landingCross\nwait closeupBall 10\n+0.3 tap closeupBall\n",
                        .extra = {"--size", size},
                        .expected = {"hideLoadingScene()", "finishGameSceneWithStatus(16)", "back()"}});
        }
    }
}

// The pack's script of a dropped mark plays the demo's run with the tap off the sweet spot.
TEST(MarkingForwardDemo, DroppedMarkScriptFails) {
    std::ifstream in(std::filesystem::path(engine::findResourcePack()) / "demo" / "markDropped.input");
    ASSERT_TRUE(in) << "markDropped.input is not in the pack";
    PlayRun run;
    run.setInput(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(run.play("goMarkForward"), 0) << run.hostLogText();
    EXPECT_TRUE(reportsMatch(run.reports(), {"hideLoadingScene()", "finishGameSceneWithStatus(21)", "back()"}))
        << run.hostLogText();
}

TEST(MarkingForwardDemo, SameSeedAndInputGiveTheSameHostLog) {
    PlayRun first;
    PlayRun second;
    ASSERT_EQ(first.play("goMarkForward"), 0);
    ASSERT_EQ(second.play("goMarkForward"), 0);
    EXPECT_EQ(first.hostLogText(), second.hostLogText());
}

}  // namespace
