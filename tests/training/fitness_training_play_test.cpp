// The fitness drill played end to end through the desktop player: the
// scripted finger steering the runner through real cones, and every report
// the host receives, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fitness_level.h"
#include "support/play_row.h"
#include "support/play_run.h"

namespace {

// Two gates up the middle; the runner starts below them at {160,60}.
const std::vector<Gate> twoGates = {{"{120,140}", "{200,140}"}, {"{120,240}", "{200,240}"}};

struct FitnessPlayCase {
    const char* name;
    std::string level;
    std::string script;
    std::vector<std::string> expected;
    // The player's exit status: 5 for a level file the drill refuses.
    int status = 0;
};

void PrintTo(const FitnessPlayCase& c, std::ostream* out) { *out << c.name; }

// Into the left cone of the first gate at every attempt.
std::string intoTheConeThreeTimes() {
    std::string script;
    for (int attempt = 0; attempt < 3; ++attempt) {
        script += "wait user 5\nbegan user\n+0.1 moved gate1\nwait FAIL 5\nended gate1\n";
    }
    return script;
}

std::vector<FitnessPlayCase> fitnessPlayCases() {
    return {
        {"ThroughEveryGate", courseOf(twoGates),
         "wait user\nbegan user\n+0.1 moved gate1 80 30\n+1.5 moved gate2 80 30\nwait SUCCESS 6\n",
         {"hideLoadingScene()", "finishGameSceneWithStatus(0)", "back()"}},
        // The first attempt into a cone, the second through both gates.
        {"ThroughAtTheSecondAttempt", courseOf(twoGates),
         "wait user\nbegan user\n+0.1 moved gate1\nwait FAIL 5\nended gate1\nwait user 5\n+0.5 began user\n"
         "+0.1 moved gate1 80 30\n+1.5 moved gate2 80 30\nwait SUCCESS 6\n",
         {"hideLoadingScene()", "finishGameSceneWithStatus(1)", "back()"}},
        {"ThreeConesTouched", courseOf(twoGates), intoTheConeThreeTimes(),
         {"hideLoadingScene()", "finishGameSceneWithStatus(3)", "back()"}},
        // Nobody runs: the time is up three times.
        {"StandingStillThreeTimes", courseOf(twoGates, "<real>1</real>"), "@9 wait user\n",
         {"hideLoadingScene()", "finishGameSceneWithStatus(3)", "back()"}},
        {"ConeListsOfDifferentLengths", fitnessLevel({"{100,100}", "{100,200}"}, {"{150,100}"}), "",
         {"hideLoadingScene()", "back()"}, 5},
    };
}

class FitnessPlay : public ::testing::TestWithParam<FitnessPlayCase> {};

TEST_P(FitnessPlay, ReportsTheFailedAttemptsOnce) {
    const FitnessPlayCase& c = GetParam();
    expectPlay({.name = c.name,
                .entry = "goFitnessTraining",
                .resources = {{"GameScenes/fitnesstraining.plist", c.level}},
                .script = c.script,
                .exitStatus = c.status,
                .expected = c.expected});
}

INSTANTIATE_TEST_SUITE_P(Fitness, FitnessPlay, ::testing::ValuesIn(fitnessPlayCases()),
                         [](const ::testing::TestParamInfo<FitnessPlayCase>& info) { return std::string(info.param.name); });

}  // namespace
