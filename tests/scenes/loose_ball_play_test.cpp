// The loose ball played end to end through the desktop player: the scripted
// finger against the countdown, the real scene over the demo pack, and every
// report the host receives, in order. Levels of the tests' own (read as
// "goal") put the ball where one outcome is sure; the shipped levels play the
// demo scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "countdown_level.h"
#include "engine/log.h"
#include "support/play_row.h"
#include "support/play_run.h"

namespace {

std::vector<std::string> result(const std::string& distance, int status) {
    return {"hideLoadingScene()", "calculateBallFly(" + distance + ")",
            "finishGameSceneWithStatus(" + std::to_string(status) + ")", "back()"};
}

// Two hundred screen points above the ball: out of an opponent's reach until
// the countdown sends him.
const std::vector<std::string> opponentUpfield = {"{160,330}"};


std::vector<CountdownPlayCase> playCases() {
    return {
        {"GoalBeforeTheBarRunsOut", CountdownLevel{.opponents = opponentUpfield}, kick(0, -150), result("+", 10)},
        // Unlike the free kick's, an outer post is a behind; a struck post measures no distance.
        {"BehindPostIsABehind", CountdownLevel{.ball = "{104.65,428}"}, kick(0, -60), result("0", 12)},
        {"GoalPostIsABehind", CountdownLevel{.ball = "{140.81,428}"}, kick(0, -60), result("0", 12)},
        // Nobody kicked: the opponent's take flew no distance.
        {"TurnoverWhenTheCountdownRunsOut",
         CountdownLevel{.opponents = opponentUpfield, .progressTime = "<real>1</real>"}, "", result("0", 18)},
        {"NoCountdownEntrySendsTheOpponentAtOnce", CountdownLevel{.opponents = opponentUpfield, .progressTime = {}}, "",
         result("0", 18)},
        // With nobody to send, the user still kicks once the time is up.
        {"NoOpponentsTheBallStaysTheUsers", CountdownLevel{.progressTime = "<integer>0</integer>"},
         "@2 " + kick(0, -150), result("+", 10)},
        // The close-up settles a ball that falls past the finger at once.
        {"CloseUpBallFallsUntouchedIsReportedOnce", CountdownLevel{.opponents = opponentUpfield},
         "wait ballTouchArea\ndrag ballTouchArea 0 -150 0.5\nwait closeupBall\n",
         {"hideLoadingScene()", "finishGameSceneWithStatus(18)", "back()"}},
        // The opponent takes the ball while the finger still aims: letting go
        // then opens no close-up, and the turnover is the one report.
        {"ResultWhileAimingIsReportedOnce",
         CountdownLevel{.opponents = opponentUpfield, .progressTime = "<real>0.2</real>"},
         "wait ballTouchArea\nbegan ballTouchArea\nmoved ballTouchArea 0 -100\n@3.4 ended ballTouchArea 0 -100\n",
         result("0", 18)},
    };
}

class LooseBallPlay : public ::testing::TestWithParam<CountdownPlayCase> {};

TEST_P(LooseBallPlay, ReportsItsOutcomeOnce) {
    expectCountdownOutcome("goLooseBallGoal", "goal", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LooseBallPlay, ::testing::ValuesIn(playCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame of the first report that matches `call`, or -1.
int frameOf(const PlayRun& run, const std::string& call) {
    for (const std::string& line : run.hostLog()) {
        if (line.find("\"call\":\"" + call + "\"") == std::string::npos) continue;
        return std::stoi(line.substr(line.find(':') + 1));
    }
    return -1;
}

std::vector<std::string> capturedLog;
void captureLog(std::string_view line) { capturedLog.emplace_back(line); }

// The countdown decides when the opponent sets off: a level without its
// entry sends him at once, and says so once.
TEST(LooseBallCountdown, LengthDecidesWhenTheOpponentTakesTheBall) {
    capturedLog.clear();
    engine::setLogSink(captureLog);
    std::vector<int> frames;
    for (const std::optional<std::string>& time :
         {std::optional<std::string>(), std::optional<std::string>("<real>1</real>"),
          std::optional<std::string>("<integer>3</integer>")}) {
        PlayRun run;
        run.writeResource("GameScenes/goal.plist",
                          countdownLevelFile(CountdownLevel{.opponents = opponentUpfield, .progressTime = time}));
        run.setInput("");
        ASSERT_EQ(run.play("goLooseBallGoal"), 0) << run.hostLogText();
        frames.push_back(frameOf(run, "finishGameSceneWithStatus"));
    }
    engine::setLogSink(nullptr);
    EXPECT_NEAR(frames[1] - frames[0], 60, 2);
    EXPECT_NEAR(frames[2] - frames[0], 180, 2);
    int warnings = 0;
    for (const std::string& line : capturedLog) {
        if (line.find("goal.plist") != std::string::npos && line.find("\"progressTime\"") != std::string::npos &&
            line.find("\"time 1\"") != std::string::npos && line.find("level 1") != std::string::npos) {
            ++warnings;
        }
    }
    EXPECT_EQ(warnings, 1);
}

struct RefusedCountdown {
    const char* name;
    std::string progressTime;
};

class LooseBallRefusedCountdown : public ::testing::TestWithParam<RefusedCountdown> {};

// A countdown that cannot be played from refuses the level: the screen goes
// straight back, with no status.
TEST_P(LooseBallRefusedCountdown, GivesTheScreenBack) {
    PlayRun run;
    run.writeResource("GameScenes/goal.plist", countdownLevelFile(CountdownLevel{.progressTime = GetParam().progressTime}));
    run.setInput("");
    EXPECT_EQ(run.play("goLooseBallGoal"), 5) << run.hostLogText();
    EXPECT_EQ(run.reports(), (std::vector<std::string>{"hideLoadingScene()", "back()"})) << run.hostLogText();
}

INSTANTIATE_TEST_SUITE_P(Values, LooseBallRefusedCountdown,
                         ::testing::Values(RefusedCountdown{"Text", "<string>five</string>"},
                                           RefusedCountdown{"Negative", "<real>-1</real>"}),
                         [](const auto& info) { return std::string(info.param.name); });

// In a tutorial each scene hands the host its instruction a quarter of a
// second in, and signals the tutorial's end before the screen goes back.
TEST(CountdownTutorial, InstructionFirstThenTheEndOfTheTutorial) {
    struct Case {
        const char* entry;
        const char* text;  // the start of its text in help.plist
        int index;
    };
    for (const Case& c : {Case{"goLooseBallNoGoal", "Beat the clock", 1}, Case{"goGoalDefense", "Pick your target", 5}}) {
        PlayRun run;
        run.setProfile("<key>getIsTutorial</key><true/>");
        ASSERT_EQ(run.play(c.entry), 0) << run.hostLogText();
        EXPECT_TRUE(reportsMatch(run.reports(), {"hideLoadingScene()", "displayInstruction(*)", "calculateBallFly(+)",
                                                 "finishGameSceneWithStatus(14)", "finishTutorial()", "back()"}))
            << run.hostLogText();
        EXPECT_EQ(frameOf(run, "displayInstruction"), 15) << c.entry;
        bool found = false;
        for (const std::string& entry : run.hostLog()) {
            if (entry.find("\"call\":\"displayInstruction\"") == std::string::npos) continue;
            found = true;
            EXPECT_NE(entry.find(std::string("\"args\":[\"") + c.text), std::string::npos) << entry;
            EXPECT_NE(entry.find("," + std::to_string(c.index) + ","), std::string::npos) << entry;
        }
        EXPECT_TRUE(found) << c.entry;
    }
}

// Left alone, every shipped level ends with an opponent taking the loose
// ball once the countdown is over: nobody else reaches it first.
TEST(LooseBallShippedLevels, LeftAloneEachIsATurnover) {
    for (const char* entry : {"goLooseBallGoal", "goLooseBallAssist", "goLooseBallNoGoal", "goLooseBallSnap"}) {
        for (int level = 1; level <= 3; ++level) {
            expectPlay({.name = std::string(entry) + " level " + std::to_string(level),
                        .entry = entry,
                        .profile = levelProfile(level),
                        .script = "",
                        .expected = result("0", 18)});
        }
    }
}

}  // namespace
