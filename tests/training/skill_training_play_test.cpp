// The skill drill played end to end through the desktop player: the
// scripted finger, the real drill over the demo pack, and the host log.
// Levels of the tests' own put the ball where one outcome is sure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/play_row.h"
#include "support/play_run.h"

namespace {

std::string skillLevel(const std::string& ball) {
    return plistDict("<key>haveGoal</key><dict><key>haveGoal 1</key><true/></dict>\n"
                     "<key>groundImage</key><dict><key>ground 1</key><string>ground_3.png</string></dict>\n"
                     "<key>ball</key><dict><key>position 1</key><string>" +
                     ball + "</string></dict>\n");
}

// Straight on through the middle from the level's ball at {160,230}.
const std::string goal = kick(0, -150) + "wait SUCCESS\n";
// Kicked backwards, off the bottom of the screen.
const std::string backwards = kick(0, 150) + "wait FAIL\n";
// The next attempt's ball comes 1.5 s after the banner.
const std::string nextAttempt = "+2 ";

struct AttemptCase {
    const char* name;
    std::string script;
    int status;
};

// One report whatever the attempts: the failed ones, then the screen back;
// a drill measures no distance.
class SkillAttempts : public ::testing::TestWithParam<AttemptCase> {};

TEST_P(SkillAttempts, ReportTheFailedAttemptsOnce) {
    const AttemptCase& c = GetParam();
    expectPlay({.name = c.name,
                .entry = "goSkillTraining",
                .resources = {{"GameScenes/skilltraining.plist", skillLevel("{160,230}")}},
                .script = c.script + "wait nothing 10\n",
                .expected = {"hideLoadingScene()", "finishGameSceneWithStatus(" + std::to_string(c.status) + ")",
                             "back()"}});
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SkillAttempts,
    ::testing::Values(AttemptCase{"SuccessFirstTime", goal, 0},
                      AttemptCase{"FailThenSuccess", backwards + nextAttempt + goal, 1},
                      AttemptCase{"TwoFailsThenSuccess", backwards + nextAttempt + backwards + nextAttempt + goal, 2},
                      AttemptCase{"ThreeFails", backwards + nextAttempt + backwards + nextAttempt + backwards, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct OutcomeCase {
    const char* name;
    std::string ball;
    std::string script;
    const char* banner;
};

// The post x of the ground_3 goal end, in design points where the ball's centre meets the post's.
constexpr const char* GoalPostLeftX = "140.81";

// Each outcome shows its banner on the first attempt; the back button then
// leaves without a report.
class SkillOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(SkillOutcomes, ShowItsBanner) {
    const OutcomeCase& c = GetParam();
    expectPlay({.name = c.name,
                .entry = "goSkillTraining",
                .resources = {{"GameScenes/skilltraining.plist", skillLevel(c.ball)}},
                .script = c.script + "wait " + c.banner + "\n+0.5 tap back\n",
                .expected = {"hideLoadingScene()", "back()"}});
}

INSTANTIATE_TEST_SUITE_P(
    FirstAttempt, SkillOutcomes,
    ::testing::Values(OutcomeCase{"ThroughTheMiddle", "{160,230}", kick(0, -150), "SUCCESS"},
                      OutcomeCase{"BehindOnTheLeft", "{120,380}", kick(0, -120), "FAIL"},
                      OutcomeCase{"BehindOnTheRight", "{199,380}", kick(0, -120), "FAIL"},
                      OutcomeCase{"OnAGoalPost", std::string("{") + GoalPostLeftX + ",428}", kick(0, -60), "FAIL"},
                      OutcomeCase{"Backwards", "{160,230}", kick(0, 150), "FAIL"},
                      OutcomeCase{"OverTheBoundary", "{40,330}", kick(0, -100), "FAIL"},
                      OutcomeCase{"AtRest", "{160,100}", kick(0, -40), "FAIL"},
                      OutcomeCase{"CloseUpBallFallsUntouched", "{160,230}",
                                  "wait ballTouchArea\ndrag ballTouchArea 0 -150 0.5\nwait closeupBall\n", "FAIL"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
