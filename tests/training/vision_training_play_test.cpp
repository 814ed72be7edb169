// The vision drill's pass and interception played end to end through the
// desktop player, on levels of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/play_row.h"
#include "support/play_run.h"

namespace {

std::string visionLevel(const std::string& teammates, const std::string& opponents) {
    return plistDict("<key>haveGoal</key><dict><key>haveGoal 1</key><false/></dict>\n"
                     "<key>groundImage</key><dict><key>ground 1</key><string>ground_1.png</string></dict>\n"
                     "<key>ball</key><dict><key>position 1</key><string>{160,110}</string></dict>\n"
                     "<key>teammates</key><dict><key>positions 1</key><array>" +
                     teammates + "</array></dict>\n<key>opponents</key><dict><key>positions 1</key><array>" +
                     opponents + "</array></dict>\n");
}

// A flat kick up the middle, struck high on the close-up ball.
const std::string passUpTheMiddle =
    "wait ballTouchArea\ndrag ballTouchArea 0 -130 0.5\nwait closeupBall\ntap closeupBall 0 55\n";

// A row over a level of the given teammates and opponents.
PlayRow visionRow(const char* name, const std::string& teammates, const std::string& opponents,
                  const std::string& script, std::vector<std::string> expected) {
    return {.name = name,
            .entry = "goVisionTraining",
            .resources = {{"GameScenes/visiontraining.plist", visionLevel(teammates, opponents)}},
            .script = script,
            .expected = std::move(expected)};
}

std::vector<PlayRow> visionRows() {
    return {
        visionRow("APassUpTheMiddleFindsTheTeammate", "<string>{160,240}</string>", "<string>{60,400}</string>",
                  passUpTheMiddle + "wait SUCCESS\n", {"hideLoadingScene()", "finishGameSceneWithStatus(0)", "back()"}),
        // The same pass with an opponent in the way: on the first attempt he
        // cannot catch, so he boots it off the bottom of the screen.
        visionRow("AnOpponentInTheWayKnocksThePassAway", "<string>{160,300}</string>", "<string>{160,240}</string>",
                  passUpTheMiddle + "wait FAIL\n+0.5 tap back\n", {"hideLoadingScene()", "back()"}),
    };
}

class VisionPlay : public ::testing::TestWithParam<PlayRow> {};

TEST_P(VisionPlay, ReportsItsOutcomeOnce) { expectPlay(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Passes, VisionPlay, ::testing::ValuesIn(visionRows()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
