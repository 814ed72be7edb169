// The mark-forward drill played end to end through the desktop player on
// the demo pack's shared level: the scripted finger under the kick, the real
// spoil close-up over the drill, and every report the host receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/play_row.h"
#include "support/play_run.h"

namespace {

// To the cross, then up to meet the kick in the air, until the close-up shows.
const std::string underTheKick =
    "wait user 5\nbegan user\n+0.1 moved landingCross\n+2.3 moved landingCross 0 80\nwait closeupBall 10\n";

// To the cross, then, as soon as the kick is up, to just short of where it
// will come down: the retry's kick falls short of the cross.
const std::string underAShortKick =
    "wait user 5\nbegan user\n+0.1 moved landingCross\n+2.1 moved landingCross 0 20\nwait closeupBall 10\n";

std::string threeTimes(const std::string& attempt) {
    return attempt + attempt + attempt;
}

struct MarkPlayCase {
    const char* name;
    std::string level;
    std::string script;
    std::vector<std::string> expected;
    // The host profile's answers, if not the defaults.
    std::string profile = "";
    // The player's exit status: 5 for a level file the drill refuses.
    int status = 0;
};

void PrintTo(const MarkPlayCase& c, std::ostream* out) { *out << c.name; }

std::string levelWithoutDrops() {
    return plistDict("<key>haveGoal</key><dict><key>haveGoal 1</key><false/></dict>\n"
                     "<key>groundImage</key><dict><key>ground 1</key><string>ground_1.png</string></dict>\n"
                     "<key>ball</key><dict><key>position 1</key><string>{160,400}</string></dict>\n"
                     "<key>teammates</key><dict><key>positions 1</key><array/></dict>\n"
                     "<key>opponents</key><dict><key>positions 1</key><array><string>{160,420}</string>"
                     "<string>{100,150}</string></array></dict>\n"
                     "<key>player</key><dict><key>position 1</key><string>{140,215}</string></dict>\n"
                     "<key>drop positions</key><dict><key>positions 1</key><array/></dict>\n");
}

std::vector<MarkPlayCase> markPlayCases() {
    const std::string standing = "wait user 5\ntap user\nwait FAIL 10\n+1.7 wait user\n";
    const std::vector<std::string> threeFails = {"hideLoadingScene()", "finishGameSceneWithStatus(3)", "back()"};
    const std::vector<std::string> tutorialEnd = {"hideLoadingScene()", "finishTutorial()", "back()"};
    const std::string tutorial = "<key>getIsTutorial</key><true/>";
    return {
        {"MarkTaken", "", underTheKick + "+0.3 tap closeupBall\n",
         {"hideLoadingScene()", "finishGameSceneWithStatus(0)", "back()"}},
        // Dropped in the close-up: a life, and the drill retried underneath.
        {"DroppedThenUnmarkedTwice", "",
         underTheKick + "+0.3 tap closeupBall 55 55\nwait FAIL\n" + standing + standing, threeFails},
        // Dropped in the close-up, then marked on the retry: one failed attempt.
        {"DroppedThenMarked", "",
         underTheKick + "+0.3 tap closeupBall 55 55\nwait FAIL\n" + underAShortKick + "+0.3 tap closeupBall\n",
         {"hideLoadingScene()", "finishGameSceneWithStatus(1)", "back()"}},
        // A tap starts the play and the runner stands: the kick comes down unmarked.
        {"UnmarkedThreeTimes", "", threeTimes(standing), threeFails},
        {"NoTouchNoKick", "", "wait back\n@6 tap back\n", {"hideLoadingScene()", "back()"}},
        {"NoDropPosition", levelWithoutDrops(), "", {"hideLoadingScene()", "back()"}, "", 5},
        // A tutorial ends at its first outcome, a mark or a drop alike, with
        // no status and no retry.
        {"TutorialMarked", "", underTheKick + "+0.3 tap closeupBall\n", tutorialEnd, tutorial},
        {"TutorialDropped", "", underTheKick + "+0.3 tap closeupBall 55 55\n", tutorialEnd, tutorial},
    };
}

class MarkForwardPlay : public ::testing::TestWithParam<MarkPlayCase> {};

TEST_P(MarkForwardPlay, ReportsTheFailedAttemptsOnce) {
    const MarkPlayCase& c = GetParam();
    PlayRow row{.name = c.name,
                .entry = "goMarkForwardTraining",
                .profile = c.profile,
                .script = c.script,
                .exitStatus = c.status,
                .expected = c.expected};
    if (!c.level.empty()) row.resources = {{"GameScenes/pacetraining.plist", c.level}};
    expectPlay(row);
}

INSTANTIATE_TEST_SUITE_P(MarkForward, MarkForwardPlay, ::testing::ValuesIn(markPlayCases()),
                         [](const ::testing::TestParamInfo<MarkPlayCase>& info) { return std::string(info.param.name); });

}  // namespace
