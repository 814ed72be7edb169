// The set shot played end to end through the desktop player: the scripted
// finger, the real scene over the demo pack, and every report the host
// receives, in order. Levels of the tests' own (read as "setshot", with
// nobody on the field) put the ball where one outcome is sure; the shipped
// levels are each a goal for an aimed kick.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "countdown_level.h"
#include "support/play_row.h"
#include "support/play_run.h"

namespace {

std::vector<std::string> result(const std::string& distance, int status) {
    return {"hideLoadingScene()", "calculateBallFly(" + distance + ")",
            "finishGameSceneWithStatus(" + std::to_string(status) + ")", "back()"};
}

// Level 1 of the test's own with the ball at `ball`; the set shot reads no countdown.
CountdownLevel shotFrom(const std::string& ball) { return CountdownLevel{.ball = ball, .progressTime = {}}; }

// Design points where the ball's centre meets the ground_3 goal end's left
// goal post, and two right of its behind post (clear of the boundary line).
constexpr const char* AtTheGoalPost = "{140.81,428}";
constexpr const char* AtTheBehindPost = "{104.65,428}";

std::vector<CountdownPlayCase> playCases() {
    return {
        {"GoalStraightOn", shotFrom("{160,230}"), kick(0, -150), result("+", 10)},
        {"BehindThroughTheLeftZone", shotFrom("{120,380}"), kick(0, -120), result("+", 12)},
        // A struck post measures no distance.
        {"GoalPostIsABehind", shotFrom(AtTheGoalPost), kick(0, -60), result("0", 12)},
        {"BehindPostIsATurnover", shotFrom(AtTheBehindPost), kick(0, -60), result("0", 18)},
        {"OffTheRightEdgeIsATurnover", shotFrom("{290,100}"), kick(-150, 0), result("0", 18)},
        {"ShortOfTheGoalLineComesToRest", shotFrom("{160,100}"), kick(0, -40), result("0", 18)},
        {"BackButton", shotFrom("{160,230}"), "wait back\ntap back\n", {"hideLoadingScene()", "back()"}},
    };
}

class SetShotPlay : public ::testing::TestWithParam<CountdownPlayCase> {};

TEST_P(SetShotPlay, ReportsItsOutcomeOnce) { expectCountdownOutcome("goSetShot", "setshot", GetParam()); }

INSTANTIATE_TEST_SUITE_P(Outcomes, SetShotPlay, ::testing::ValuesIn(playCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Each shipped level, at both sizes of the pack, is a goal for a kick aimed
// at the posts (into the wind where there is one).
TEST(SetShotShippedLevels, EachIsAGoalForAnAimedKick) {
    const std::pair<int, std::string> aimedKicks[] = {{1, kick(0, -150)}, {2, kick(-66, -135)}, {3, kick(-20, 180)}};
    for (const auto& [level, script] : aimedKicks) {
        for (const char* size : {"640x960", "640x1136"}) {
            expectPlay({.name = levelAtSize(level, size),
                        .entry = "goSetShot",
                        .profile = levelProfile(level),
                        .script = script,
                        .extra = {"--size", size},
                        .expected = result("+", 10)});
        }
    }
}

}  // namespace
