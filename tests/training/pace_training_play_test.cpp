// The pace drill played end to end through the desktop player on the demo
// pack's level: the scripted finger racing the chasers, the real spoil
// close-up over the drill, and every report the host receives, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/play_row.h"
#include "support/play_run.h"

namespace {

// Press on the runner, then run to just short of the cross once the ball is in the air.
const std::string raceToTheBall =
    "wait user 5\nbegan user\n+0.1 moved user 0 20\nwait landingCross 5\nmoved landingCross 0 20\nwait closeupBall 10\n";

std::string threeTimes(const std::string& attempt) {
    return attempt + attempt + attempt;
}

struct PacePlayCase {
    const char* name;
    std::string script;
    std::vector<std::string> expected;
    // The host profile's answers, if not the defaults.
    std::string profile = "";
};

void PrintTo(const PacePlayCase& c, std::ostream* out) { *out << c.name; }

std::vector<PacePlayCase> pacePlayCases() {
    const std::vector<std::string> threeFails = {"hideLoadingScene()", "finishGameSceneWithStatus(3)", "back()"};
    const std::vector<std::string> tutorialEnd = {"hideLoadingScene()", "displayInstruction(*)", "finishTutorial()",
                                                  "back()"};
    const std::string tutorial = "<key>getIsTutorial</key><true/>";
    return {
        {"GatheredFirstTime", raceToTheBall + "+0.3 tap closeupBall\n",
         {"hideLoadingScene()", "finishGameSceneWithStatus(0)", "back()"}},
        // Far out on the picture, yet inside its box however it is turned.
        {"FumbledThreeTimes", threeTimes(raceToTheBall + "+0.3 tap closeupBall 55 55\nwait FAIL\n"),
         threeFails},
        {"FumbledOnceThenGathered",
         raceToTheBall + "+0.3 tap closeupBall 55 55\nwait FAIL\n" + raceToTheBall + "+0.3 tap closeupBall\n",
         {"hideLoadingScene()", "finishGameSceneWithStatus(1)", "back()"}},
        // Untouched, the close-up's ball flies off the side: a miss each time.
        {"EscapedThreeTimes", threeTimes(raceToTheBall + "wait FAIL 10\n"), threeFails},
        // A tap starts the play and the runner stands: the chaser takes the ball.
        {"BeatenByTheChaserThreeTimes", threeTimes("wait user 5\ntap user\nwait FAIL 10\n+1.7 wait user\n"), threeFails},
        // Nothing moves and nothing is sent before the first touch.
        {"NoTouchNoPass", "wait back\n@6 tap back\n", {"hideLoadingScene()", "back()"}},
        // A tutorial ends at its first outcome, a gather or a fumble alike,
        // with no status and no retry.
        {"TutorialGathered", raceToTheBall + "+0.3 tap closeupBall\n", tutorialEnd, tutorial},
        {"TutorialFumbled", raceToTheBall + "+0.3 tap closeupBall 55 55\n", tutorialEnd, tutorial},
    };
}

class PacePlay : public ::testing::TestWithParam<PacePlayCase> {};

TEST_P(PacePlay, ReportsTheFailedAttemptsOnce) {
    const PacePlayCase& c = GetParam();
    expectPlay(
        {.name = c.name, .entry = "goPaceTraining", .profile = c.profile, .script = c.script, .expected = c.expected});
}

INSTANTIATE_TEST_SUITE_P(Pace, PacePlay, ::testing::ValuesIn(pacePlayCases()),
                         [](const ::testing::TestParamInfo<PacePlayCase>& info) { return std::string(info.param.name); });

TEST(PacePlayLevel, FewerThanTwoOpponentsIsRefused) {
    PlayRun run;
    run.writeResource("GameScenes/pacetraining.plist",
                      plistDict("<key>haveGoal</key><dict><key>haveGoal 1</key><false/></dict>\n"
                                "<key>groundImage</key><dict><key>ground 1</key><string>ground_1.png</string></dict>\n"
                                "<key>ball</key><dict><key>position 1</key><string>{160,400}</string></dict>\n"
                                "<key>teammates</key><dict><key>positions 1</key><array/></dict>\n"
                                "<key>opponents</key><dict><key>positions 1</key><array><string>{160,420}</string>"
                                "</array></dict>\n"
                                "<key>player</key><dict><key>position 1</key><string>{140,215}</string></dict>\n"));
    run.setInput("");
    EXPECT_EQ(run.play("goPaceTraining"), 5) << run.hostLogText();
    EXPECT_TRUE(reportsMatch(run.reports(), {"hideLoadingScene()", "back()"})) << run.hostLogText();
}

}  // namespace
