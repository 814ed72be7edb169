// The select fight played end to end through the desktop player on the demo
// pack: the scripted finger steers the user's player into the scuffle or
// onto the ball, or leaves him, and the host hears one status and is handed
// the screen back, at both phone sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/play_row.h"
#include "support/play_run.h"

namespace {

struct FightPlayCase {
    const char* name;
    std::string script;
    int status;
};

std::vector<FightPlayCase> fightCases() {
    return {
        {"IntoTheFight", "wait dust\n+0.6 began user\n+0.1 moved dust\n", 24},
        {"OntoTheBall", "wait dust\n+0.6 began user\n+0.1 moved ball\n", 25},
        // Steered halfway and let go: he stops short of both, the time runs out.
        {"LetGoShortOfBoth", "wait dust\n+0.6 began user\n+0.1 moved user 0 -40\n+0.5 ended user 0 -40\n", 26},
        {"Untouched", "", 26},
    };
}

class SelectFightPlay : public ::testing::TestWithParam<std::tuple<FightPlayCase, const char*>> {};

TEST_P(SelectFightPlay, SendsOneStatusThenGivesTheScreenBack) {
    const auto& [c, size] = GetParam();
    expectPlay({.name = c.name,
                .entry = "goSelectFight",
                .script = c.script,
                .extra = {"--size", size},
                .expected = {"hideLoadingScene()", "finishGameSceneWithStatus(" + std::to_string(c.status) + ")",
                             "back()"}});
}

INSTANTIATE_TEST_SUITE_P(Choices, SelectFightPlay,
                         ::testing::Combine(::testing::ValuesIn(fightCases()), ::testing::Values("640x960", "640x1136")),
                         [](const auto& info) {
                             std::string size = std::get<1>(info.param);
                             size[size.find('x')] = '_';
                             return std::string(std::get<0>(info.param).name) + "_" + size;
                         });

// The time runs out ten seconds after the scuffle starts, and the screen
// goes back 1.5 s after the status.
TEST(SelectFightTiming, TenSecondsFromTheScuffleThenOneAndAHalfToTheEnd) {
    PlayRun run;
    run.setInput("");
    ASSERT_EQ(run.play("goSelectFight"), 0) << run.hostLogText();
    double statusAt = -1.0, backAt = -1.0;
    for (const std::string& line : run.hostLog()) {
        const double time = std::stod(line.substr(line.find("\"time\":") + 7));
        if (line.find("finishGameSceneWithStatus") != std::string::npos) statusAt = time;
        if (line.find("\"back\"") != std::string::npos) backAt = time;
    }
    EXPECT_GT(statusAt, 10.5);
    EXPECT_LT(statusAt, 16.0);
    EXPECT_NEAR(backAt - statusAt, 1.5, 0.05);
}

// The same seed and the same finger give the same host log, byte for byte.
TEST(SelectFightReplay, SameSeedSameHostLog) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        PlayRun play;
        play.setInput("wait dust\n+0.6 began user\n+0.1 moved ball\n");
        ASSERT_EQ(play.play("goSelectFight"), 0);
        if (run == 0) first = play.hostLogText();
        else EXPECT_EQ(play.hostLogText(), first);
    }
}

}  // namespace
