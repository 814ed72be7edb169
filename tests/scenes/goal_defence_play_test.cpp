// The goal defence played end to end through the desktop player on the
// default 640 x 960 window, where "ground_9.png" draws the user's goal at the
// bottom edge: the scripted finger, the real scene over the demo pack, and
// every report the host receives, in order. Levels of the tests' own (read as
// "goal_defend") put the ball where one outcome is sure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "countdown_level.h"
#include "support/play_row.h"
#include "support/play_run.h"

namespace {

std::vector<std::string> result(const std::string& distance, const std::string& status) {
    return {"hideLoadingScene()", "calculateBallFly(" + distance + ")", "finishGameSceneWithStatus(" + status + ")",
            "back()"};
}

CountdownLevel defence(const std::string& ball, std::vector<std::string> opponents = {},
                       std::string progressTime = "<real>5</real>") {
    return CountdownLevel{.ball = ball, .opponents = std::move(opponents), .ground = "ground_9.png",
                          .progressTime = progressTime};
}

// Sixty-five design points beside the ball: out of reach until the countdown
// sends him, and he comes at it from the side.
const std::vector<std::string> opponentBeside = {"{95,140}"};

std::vector<CountdownPlayCase> playCases() {
    return {
        {"KickedThroughTheOwnGoal", defence("{160,140}"), kick(0, 150), result("+", "22")},
        {"KickedThroughTheOwnBehindZone", defence("{120,140}"), kick(0, 150), result("+", "23")},
        // Too soft to reach the goal line: the ball comes to rest, nobody's.
        {"KickedShortComesToRest", defence("{160,140}"), kick(0, 70), result("0", "18")},
        {"KickedOffTheSideIsATurnover", defence("{280,220}"), kick(-150, 0), result("0", "18")},
        // The opponent shoots from in front of goal: the user never kicked.
        {"CountdownRunsOutAndTheOpponentShoots", defence("{160,140}", opponentBeside, "<real>1</real>"), "",
         result("0", "22|23")},
        // The shot comes while the finger still aims: letting go opens no
        // close-up, and the shot's result is the one report.
        {"ResultWhileAimingIsReportedOnce", defence("{160,140}", opponentBeside, "<real>0.2</real>"),
         "wait ballTouchArea\nbegan ballTouchArea\nmoved ballTouchArea 0 -100\n@3 ended ballTouchArea 0 -100\n",
         result("0", "22|23")},
        {"CloseUpBallFallsUntouchedIsReportedOnce", defence("{160,140}"),
         "wait ballTouchArea\ndrag ballTouchArea 0 -150 0.5\nwait closeupBall\n",
         {"hideLoadingScene()", "finishGameSceneWithStatus(18)", "back()"}},
    };
}

class GoalDefencePlay : public ::testing::TestWithParam<CountdownPlayCase> {};

TEST_P(GoalDefencePlay, ReportsItsOutcomeOnce) {
    expectCountdownOutcome("goGoalDefense", "goal_defend", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, GoalDefencePlay, ::testing::ValuesIn(playCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Its opponents aim at the goal posts: a level without them is refused, the
// screen goes straight back with no status.
TEST(GoalDefenceLevel, WithoutGoalPostsIsRefused) {
    for (const std::optional<bool> haveGoal : {std::optional<bool>(false), std::optional<bool>()}) {
        CountdownLevel level = defence("{160,140}");
        level.haveGoal = haveGoal;
        PlayRun run;
        run.writeResource("GameScenes/goal_defend.plist", countdownLevelFile(level));
        run.setInput("");
        EXPECT_EQ(run.play("goGoalDefense"), 5) << run.hostLogText();
        EXPECT_EQ(run.reports(), (std::vector<std::string>{"hideLoadingScene()", "back()"})) << run.hostLogText();
    }
}

// Every shipped level is a clearance to a teammate upfield before the
// countdown; left alone, each ends with the nearest opponent's shot.
TEST(GoalDefenceShippedLevels, ClearedUpfieldOrShotAtWhenLeftAlone) {
    struct Case {
        int level;
        std::string script;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {1, kick(-45, -110), result("+", "14")}, {2, kick(-50, -120), result("+", "14")},
        {3, kick(45, -110), result("+", "14")},  {1, "", result("0", "22|23")},
        {2, "", result("0", "22|23")},           {3, "", result("0", "22|23")},
    };
    for (const Case& c : cases) {
        for (const char* size : {"640x960", "640x1136"}) {
            expectPlay({.name = levelAtSize(c.level, size),
                        .entry = "goGoalDefense",
                        .profile = levelProfile(c.level),
                        .script = c.script,
                        .extra = {"--size", size},
                        .expected = c.expected});
        }
    }
}

}  // namespace
