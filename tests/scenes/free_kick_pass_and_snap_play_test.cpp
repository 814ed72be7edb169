// The free kick's pass to a leading teammate, its pass in open play and its
// snap shot, played end to end through the desktop player over the demo
// pack's level files. Each case checks every report the host receives, in
// order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/play_row.h"
#include "support/play_run.h"

namespace {

// The snap kick picked first, then the kick.
std::string snapKick(int dx, int dy, int tapX = 0) {
    return "wait ballTouchArea\ntap \"Snap Kick\"\n" + kick(dx, dy, tapX);
}

std::vector<std::string> result(const std::string& distance, int status) {
    return {"hideLoadingScene()", "calculateBallFly(" + distance + ")",
            "finishGameSceneWithStatus(" + std::to_string(status) + ")", "back()"};
}

struct ShippedCase {
    const char* name;
    const char* entry;
    int level;
    std::string script;
    std::vector<std::string> expected;
};

// Every shipped level of the three files plays to the result its layout is
// made for; the first levels also give the other result a kick can reach.
std::vector<ShippedCase> shippedCases() {
    return {
        // The teammate leading into the goal square shoots on when he takes the pass.
        {"AssistLevel1", "goFreeKickAssist", 1, kick(0, -90), result("+", 11)},
        {"BehindAfterAPass", "goFreeKickAssist", 1, kick(0, -100), result("+", 13)},
        {"AssistLevel2", "goFreeKickAssist", 2, kick(-52, -76), result("+", 11)},
        {"AssistLevel3", "goFreeKickAssist", 3, kick(35, -97), result("+", 11)},
        // With no goals every teammate catches.
        {"OpenPlayPassLevel1", "goFreeKickNoGoal", 1, kick(30, -120), result("+", 14)},
        // Short of everyone: the ball comes to rest, nobody's, with no distance.
        {"OpenPlayTurnover", "goFreeKickNoGoal", 1, kick(0, -100), result("0", 18)},
        {"OpenPlayPassLevel2", "goFreeKickNoGoal", 2, kick(-69, -117), result("+", 14)},
        {"OpenPlayPassLevel3", "goFreeKickNoGoal", 3, kick(30, -120), result("+", 14)},
        {"SnapLevel1", "goFreeKickSnap", 1, snapKick(-95, -105), result("+", 10)},
        {"SnapLevel2", "goFreeKickSnap", 2, snapKick(80, -190), result("+", 10)},
        {"SnapLevel3", "goFreeKickSnap", 3, snapKick(130, 120), result("+", 10)},
    };
}

class FreeKickShippedLevel : public ::testing::TestWithParam<ShippedCase> {};

TEST_P(FreeKickShippedLevel, ReportsItsOutcomeOnce) {
    const ShippedCase& c = GetParam();
    expectPlay({.name = c.name,
                .entry = c.entry,
                .profile = levelProfile(c.level),
                .script = c.script,
                .expected = c.expected});
}

INSTANTIATE_TEST_SUITE_P(Levels, FreeKickShippedLevel, ::testing::ValuesIn(shippedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct DemoCase {
    const char* entry;
    std::vector<std::string> expected;
};

class FreeKickDemo : public ::testing::TestWithParam<DemoCase> {};

TEST_P(FreeKickDemo, ReachesItsResultHeadless) {
    expectPlay({.name = GetParam().entry, .entry = GetParam().entry, .expected = GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(Entries, FreeKickDemo,
                         ::testing::Values(DemoCase{"goFreeKickAssist", result("+", 11)},
                                           DemoCase{"goFreeKickNoGoal", result("+", 14)},
                                           DemoCase{"goFreeKickSnap", result("+", 10)}),
                         [](const auto& info) { return std::string(info.param.entry); });

// A calm level with nobody on the ground and the ball in line with the left
// behind zone: a snap struck in the middle goes straight through it; struck
// off centre it curls, back into the goal or away over the boundary.
TEST(FreeKickSnapCurl, StrikingOffCentreCurlsTheBall) {
    const std::string level = plistDict(
        "<key>haveGoal</key><dict><key>haveGoal 1</key><true/></dict>\n"
        "<key>groundImage</key><dict><key>ground 1</key><string>ground_3.png</string></dict>\n"
        "<key>ball</key><dict><key>position 1</key><string>{125,250}</string></dict>\n"
        "<key>wind</key><dict><key>position 1</key><integer>0</integer></dict>\n");
    struct Case {
        int tapX;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{0, result("+", 12)}, Case{-50, result("+", 10)}, Case{50, result("0", 18)}}) {
        PlayRun run;
        run.writeResource("GameScenes/snap.plist", level);
        run.setInput(snapKick(0, -200, c.tapX));
        ASSERT_EQ(run.play("goFreeKickSnap"), 0) << run.hostLogText();
        EXPECT_TRUE(reportsMatch(run.reports(), c.expected)) << "struck at " << c.tapX << "\n" << run.hostLogText();
    }
}

}  // namespace
