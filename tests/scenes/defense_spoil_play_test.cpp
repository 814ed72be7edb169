// The defensive spoil played end to end through the desktop player: the
// scripted finger steering the defender, the countdown, the pass, the real
// close-up over the demo pack, and every report the host receives, in order.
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

// The passer high in the middle, one receiver low, the defender on the wing.
SteeredLevel passLevel() {
    SteeredLevel level;
    level.ball = "{160,336}";
    level.opponents = {"{160,340}", "{160,150}"};
    level.player = "{60,90}";
    level.progressTime = "<real>3</real>";
    return level;
}

// The defender run in front of the receiver, then under the pass as it
// comes down; the close-up's ball tapped at an offset from its centre.
std::string spoilAndTap(int tapX, int tapY) {
    return "wait user\nbegan user\n+0.2 moved receiverSign 0 40\n+3 moved landingCross 0 30\nwait closeupBall 10\n"
           "+0.3 tap closeupBall " +
           std::to_string(tapX) + " " + std::to_string(tapY) + "\n";
}

std::string packScript(const std::string& name) {
    std::ifstream in(std::filesystem::path(engine::findResourcePack()) / "demo" / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct PlayCase {
    const char* name;
    SteeredLevel level;
    std::string script;
    std::vector<std::string> expected;
};

void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.name; }

std::vector<PlayCase> playCases() {
    const std::vector<std::string> failed = {"hideLoadingScene()", "calculateBallFly(*)",
                                             "finishGameSceneWithStatus(21)", "back()"};
    SteeredLevel wide = passLevel();
    wide.opponents = {"{160,340}", "{335,150}"};
    return {
        {"Spoiled", passLevel(), spoilAndTap(0, 0), {"hideLoadingScene()", "finishGameSceneWithStatus(16)", "back()"}},
        // Far out on the picture, yet inside its box however it is turned.
        {"SpoilMissed", passLevel(), spoilAndTap(60, 60),
         {"hideLoadingScene()", "finishGameSceneWithStatus(21)", "back()"}},
        // A tap starts the countdown and the defender stands: the receiver takes the pass.
        {"PassIntercepted", passLevel(), "wait user\ntap user\n", failed},
        // The receiver off the right edge: the pass leaves the screen.
        {"PassOut", wide, "wait user\ntap user\n", failed},
        // Without a touch the marker hops, but no countdown runs and no pass comes.
        {"NoTouchNoPass", passLevel(), "wait back\n@8 tap back\n", {"hideLoadingScene()", "back()"}},
        {"DemoSpoilMissed", SteeredLevel{}, packScript("spoilMissed.input"),
         {"hideLoadingScene()", "finishGameSceneWithStatus(21)", "back()"}},
        {"DemoPassIntercepted", SteeredLevel{}, packScript("spoilIntercepted.input"), failed},
    };
}

class DefenseSpoilPlay : public ::testing::TestWithParam<PlayCase> {};

TEST_P(DefenseSpoilPlay, ReportsItsOutcomeOnce) {
    const PlayCase& c = GetParam();
    ASSERT_FALSE(c.script.empty()) << c.name;
    PlayRow row{.name = c.name, .entry = "goDefensiveSpoil", .script = c.script, .expected = c.expected};
    // The demo scripts play the shipped level.
    if (std::string(c.name).rfind("Demo", 0) != 0) {
        row.resources = {{"GameScenes/defensespoil.plist", steeredLevelFile(c.level)}};
    }
    expectPlay(row);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, DefenseSpoilPlay, ::testing::ValuesIn(playCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefenseSpoilTutorial, ShowsTheDefenceTextThenFinishesTheTutorial) {
    PlayRun run;
    run.setProfile("<key>getIsTutorial</key><true/>");
    run.writeResource("GameScenes/defensespoil.plist", steeredLevelFile(passLevel()));
    run.setInput(spoilAndTap(0, 0));
    EXPECT_EQ(run.play("goDefensiveSpoil"), 0) << run.hostLogText();
    EXPECT_TRUE(reportsMatch(run.reports(), {"hideLoadingScene()", "displayInstruction(*)",
                                             "finishGameSceneWithStatus(16)", "finishTutorial()", "back()"}))
        << run.hostLogText();
    EXPECT_NE(run.hostLogText().find("spoil"), std::string::npos) << "the defence's tutorial text";
}

// Each shipped level at both sizes: the demo's defender, who follows the
// marker and then runs onto the landing cross, spoils the pass.
TEST(DefenseSpoilShippedLevels, EachCanBeSpoiled) {
    for (const int level : {1, 2, 3}) {
        for (const char* size : {"640x960", "640x1136"}) {
            expectPlay({.name = levelAtSize(level, size),
                        .entry = "goDefensiveSpoil",
                        .profile = levelProfile(level),
                        .extra = {"--size", size},
                        .expected = {"hideLoadingScene()", "finishGameSceneWithStatus(16)", "back()"}});
        }
    }
}

TEST(DefenseSpoilDemo, SameSeedAndInputGiveTheSameHostLog) {
    PlayRun first;
    PlayRun second;
    ASSERT_EQ(first.play("goDefensiveSpoil"), 0);
    ASSERT_EQ(second.play("goDefensiveSpoil"), 0);
    EXPECT_EQ(first.hostLogText(), second.hostLogText());
}

}  // namespace
