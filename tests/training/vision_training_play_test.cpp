// The vision drill's pass and interception played end to end through the
// desktop player, on levels of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(VisionPlay, APassUpTheMiddleFindsTheTeammate) {
    PlayRun run;
    run.writeResource("GameScenes/visiontraining.plist",
                      visionLevel("<string>{160,240}</string>", "<string>{60,400}</string>"));
    run.setInput(passUpTheMiddle + "wait SUCCESS\n");
    ASSERT_EQ(run.play("goVisionTraining"), 0) << run.hostLogText();
    EXPECT_TRUE(reportsMatch(run.reports(), {"hideLoadingScene()", "finishGameSceneWithStatus(0)", "back()"}))
        << run.hostLogText();
}

// The same pass with an opponent in the way: on the first attempt he cannot
// catch, so he boots it off the bottom of the screen.
TEST(VisionPlay, AnOpponentInTheWayKnocksThePassAway) {
    PlayRun run;
    run.writeResource("GameScenes/visiontraining.plist",
                      visionLevel("<string>{160,300}</string>", "<string>{160,240}</string>"));
    run.setInput(passUpTheMiddle + "wait FAIL\n+0.5 tap back\n");
    ASSERT_EQ(run.play("goVisionTraining"), 0) << run.hostLogText();
    EXPECT_TRUE(reportsMatch(run.reports(), {"hideLoadingScene()", "back()"})) << run.hostLogText();
}

}  // namespace
