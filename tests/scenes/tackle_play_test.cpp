// The tackle played end to end through the desktop player: the scripted
// finger steers the tackler, the real scene runs over the demo pack or a
// level of the test's own (read as "tackle"), and the host hears every
// report in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/play_row.h"
#include "support/play_run.h"

namespace {

// Level 1 of a tackle file: the ball, the opponents and the tackler, in design points.
struct TackleLevel {
    std::string ball = "{160,300}";
    std::vector<std::string> opponents = {"{150,330}", "{240,420}"};
    std::string player = "{160,110}";
};

std::string tackleLevelFile(const TackleLevel& level) {
    std::string body = "<key>groundImage</key><dict><key>ground 1</key><string>ground_1.png</string></dict>\n";
    body += "<key>haveGoal</key><dict><key>haveGoal 1</key><false/></dict>\n";
    body += "<key>ball</key><dict><key>position 1</key><string>" + level.ball + "</string></dict>\n";
    body += "<key>opponents</key><dict><key>positions 1</key><array>";
    for (const std::string& point : level.opponents) body += "<string>" + point + "</string>";
    body += "</array></dict>\n";
    if (!level.player.empty()) {
        body += "<key>player</key><dict><key>position 1</key><string>" + level.player + "</string></dict>\n";
    }
    return plistDict(body);
}

std::vector<std::string> result(int status) {
    return {"hideLoadingScene()", "calculateBallFly(0)", "finishGameSceneWithStatus(" + std::to_string(status) + ")",
            "back()"};
}

struct TacklePlayCase {
    const char* name;
    // Empty: the pack's own level file.
    std::optional<TackleLevel> level;
    std::string script;
    std::vector<std::string> expected;
    // The player's exit status: 3 when the scene time runs out first.
    int exitStatus = 0;
};

std::string chaseTheBall() {
    std::string script = "wait user\nbegan user\n";
    for (int i = 0; i < 30; ++i) script += "+0.25 moved ball 0 -30\n";
    return script;
}

std::vector<TacklePlayCase> playCases() {
    return {
        {"TacklerReachesTheBall", {}, chaseTheBall(), result(15)},
        // Touched once and left standing: the carrier bounces the ball down
        // while the receiver runs below the limit line.
        {"ReceiverCrossesTheLimit", {}, "wait user\ntap user\n", result(21)},
        // Nobody touches the screen: nothing moves, and nothing ends.
        {"NothingMovesBeforeTheFirstTouch", {}, "", {"hideLoadingScene()"}, 3},
        // The ball by the bottom edge, bounced off it by the carrier before
        // the receiver, far upfield, gets near the line.
        {"BallOffTheScreen",
         TackleLevel{.ball = "{160,4}", .opponents = {"{160,30}", "{160,470}"}, .player = "{300,300}"},
         "wait user\ntap user\n", result(18)},
        // A tackler on the ball at once: the carrier, far off, never passes.
        {"LooseBallTackled",
         TackleLevel{.ball = "{160,200}", .opponents = {"{40,400}", "{280,450}"}, .player = "{160,170}"},
         "wait user\nbegan user\n+0.1 moved ball\n", result(15)},
    };
}

class TacklePlay : public ::testing::TestWithParam<std::tuple<TacklePlayCase, const char*>> {};

TEST_P(TacklePlay, ReportsItsOutcomeOnce) {
    const auto& [c, size] = GetParam();
    PlayRow row{.name = c.name,
                   .entry = "goTackle",
                   .script = c.script,
                   .extra = {"--size", size, "--max-seconds", "20"},
                   .exitStatus = c.exitStatus,
                   .expected = c.expected};
    if (c.level) row.resources = {{"GameScenes/tackle.plist", tackleLevelFile(*c.level)}};
    expectPlay(row);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, TacklePlay,
                         ::testing::Combine(::testing::ValuesIn(playCases()), ::testing::Values("640x960", "640x1136")),
                         [](const auto& info) {
                             std::string size = std::get<1>(info.param);
                             size[size.find('x')] = '_';
                             return std::string(std::get<0>(info.param).name) + "_" + size;
                         });

struct RefusedTackle {
    const char* name;
    TackleLevel level;
};

class TackleRefused : public ::testing::TestWithParam<RefusedTackle> {};

// A level the tackle cannot be played on refuses the file: the screen goes
// straight back, with no status.
TEST_P(TackleRefused, GivesTheScreenBack) {
    PlayRun run;
    run.writeResource("GameScenes/tackle.plist", tackleLevelFile(GetParam().level));
    run.setInput("");
    EXPECT_EQ(run.play("goTackle"), 5) << run.hostLogText();
    EXPECT_EQ(run.reports(), (std::vector<std::string>{"hideLoadingScene()", "back()"})) << run.hostLogText();
}

INSTANTIATE_TEST_SUITE_P(Levels, TackleRefused,
                         ::testing::Values(RefusedTackle{"OneOpponent", TackleLevel{.opponents = {"{150,330}"}}},
                                           RefusedTackle{"NoOpponents", TackleLevel{.opponents = {}}},
                                           RefusedTackle{"NoTacklerStart", TackleLevel{.player = ""}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every shipped level plays its demo to a tackle at both sizes.
TEST(TackleShippedLevels, TheDemoTacklesOnEachLevel) {
    for (const char* size : {"640x960", "640x1136"}) {
        for (int level = 1; level <= 3; ++level) {
            expectPlay({.name = levelAtSize(level, size),
                        .entry = "goTackle",
                        .profile = levelProfile(level),
                        .script = chaseTheBall(),
                        .extra = {"--size", size},
                        .expected = result(15)});
        }
    }
}

}  // namespace
