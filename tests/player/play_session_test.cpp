// The player's frame loop on the tests' probe scene: when script lines reach
// the scene, where named targets land, how runs end, and what the host log says.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bridge/manager_wrapper.h"
#include "engine/director.h"
#include "engine/log.h"
#include "probe_scene.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

// Kept outside the fixture because the sink is a plain function with no object to write to. It is
// shared by the tests in this file, so SetUp empties it.
std::vector<std::string> capturedLog;
// The line is copied into a string, so nothing here depends on the view after the call returns.
void captureLog(std::string_view line) { capturedLog.emplace_back(line); }

// Keeps the engine's log lines of one test.
class PlaySessionTest : public ::testing::Test {
protected:
    // The old lines go before the sink is set, so a search cannot find a message that an earlier
    // test caused.
    void SetUp() override {
        capturedLog.clear();
        engine::setLogSink(captureLog);
    }
    void TearDown() override { engine::setLogSink(nullptr); }

    // Returns the first captured line containing the part, or an empty string when there is none.
    // Callers therefore compare with "" to learn whether something was logged.
    static std::string loggedLine(const std::string& part) {
        for (const std::string& line : capturedLog) {
            if (line.find(part) != std::string::npos) return line;
        }
        return {};
    }
};

// Picks the host log lines of one method, in log order, by searching the text and not by parsing
// it. The quotes around the name are part of the search, so "back" does not match a longer name
// that contains it.
std::vector<std::string> linesCalling(const std::string& log, const std::string& method) {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"call\":\"" + method + "\"") != std::string::npos) out.push_back(line);
    }
    return out;
}

TEST_F(PlaySessionTest, TimedLinesReachTheSceneInTheFrameAfterTheirStep) {
    // @0.5 is step 30, so frame 31; the tap's ended comes a frame later and
    // finishes the tap at step 31, so +0.25 is step 46 and the +0 lines after
    // it share frame 47. An @ already past runs at once, in the same step.
    const ProbeRun run = runProbe(probeSettings("@0.5 tap 10 20\n"
                                                "+0.25 began 30 40\n"
                                                "moved 50 60   # no prefix: +0\n"
                                                "+0 ended 50 60\n"
                                                "@0.1 began 1 2\n",
                                                1.0));
    // The script is done by frame 47, but a finished script does not end a run: it goes on to the
    // limit of 1.0 s.
    EXPECT_EQ(run.code, ExitCode::OutOfTime);
    const std::vector<ProbeTouch> expected = {
        {TouchPhase::Began, Vec2(10, 20), 31}, {TouchPhase::Ended, Vec2(10, 20), 32},
        {TouchPhase::Began, Vec2(30, 40), 47}, {TouchPhase::Moved, Vec2(50, 60), 47},
        {TouchPhase::Ended, Vec2(50, 60), 47}, {TouchPhase::Began, Vec2(1, 2), 47},
    };
    EXPECT_EQ(run.record.touches, expected);
}

TEST_F(PlaySessionTest, AWaitFinishesWhenItsNodeComesInAndTheNextLineTargetsIt) {
    const ProbeRun run = runProbe(probeSettings("wait ball 2\n"
                                                "tap ball 0 -4\n"
                                                "+0.5 tap ball\n",
                                                3.0));
    // The expectations below count from ballFrame, so they mean something only if the ball did
    // come in.
    ASSERT_GT(run.record.ballFrame, 0u);
    // Two taps, each a began and an ended.
    ASSERT_EQ(run.record.touches.size(), 4u);
    // The wait is over in the step after the ball's frame, and the tap goes out in that same step,
    // hence + 1. The offset 0 -4 is added to the node's anchor.
    EXPECT_EQ(run.record.touches[0], (ProbeTouch{TouchPhase::Began, BallAnchor + Vec2(0, -4), run.record.ballFrame + 1}));
    EXPECT_EQ(run.record.touches[1].frame, run.record.ballFrame + 2);
    // The first tap finishes with its ended at ballFrame + 2, and +0.5 counts from there: 0.5 s at
    // 60 steps a second is 30 frames.
    EXPECT_EQ(run.record.touches[2], (ProbeTouch{TouchPhase::Began, BallAnchor, run.record.ballFrame + 2 + 30}));
}

// The quotes keep a name with a space together as one target. The panel's position matters: a
// lookup giving the node's position within its parent would answer (100, 200) and miss the panel's
// (20, 30).
TEST_F(PlaySessionTest, ANamedTargetIsTheNodesAnchorInWorldSpacePlusTheOffset) {
    // "Change Kick" sits at (100, 200) inside a panel at (20, 30).
    const ProbeRun run = runProbe(probeSettings("wait \"Change Kick\"\n"
                                                "began \"Change Kick\"\n"
                                                "moved \"Change Kick\" 5 -7.5\n"
                                                "ended 0 0\n"));
    ASSERT_EQ(run.record.touches.size(), 3u);
    EXPECT_EQ(run.record.touches[0].location, ChangeKickAnchor);
    EXPECT_EQ(run.record.touches[1].location, ChangeKickAnchor + Vec2(5.0f, -7.5f));
}

TEST_F(PlaySessionTest, ADragMovesOnceAFrameAlongTheLineAndLiftsWithTheLastMove) {
    // The second pair is the way to go, not the end point: (100, 100) plus (60, -30) ends at (160,
    // 70). 0.05 s is 3 frames, so each move adds (20, -10). The lift shares frame 64 with the last
    // move, and as the drag is then finished, the next line's tap begins in that frame too.
    const ProbeRun run = runProbe(probeSettings("@1 drag 100 100 60 -30 0.05\n"
                                                "tap 1 1\n"));
    const std::vector<ProbeTouch> expected = {
        {TouchPhase::Began, Vec2(100, 100), 61}, {TouchPhase::Moved, Vec2(120, 90), 62},
        {TouchPhase::Moved, Vec2(140, 80), 63},  {TouchPhase::Moved, Vec2(160, 70), 64},
        {TouchPhase::Ended, Vec2(160, 70), 64},  {TouchPhase::Began, Vec2(1, 1), 64},
        {TouchPhase::Ended, Vec2(1, 1), 65},
    };
    EXPECT_EQ(run.record.touches, expected);
}

TEST_F(PlaySessionTest, ADragFromANamedNodeEndsAtItsAnchorPlusTheWay) {
    const ProbeRun run = runProbe(probeSettings("wait back\ndrag back 2 3 -20 10 0.1\n"));
    // front() and back() below are undefined on an empty vector, so the test stops here if no
    // touch arrived.
    ASSERT_FALSE(run.record.touches.empty());
    EXPECT_EQ(run.record.touches.front().location, BackCentre + Vec2(2, 3));
    // Start offset and way add up: (2, 3) + (-20, 10) = (-18, 13). The 0.1 s take 6 frames after
    // the began.
    EXPECT_EQ(run.record.touches.back(), (ProbeTouch{TouchPhase::Ended, BackCentre + Vec2(-18, 13),
                                                     run.record.touches.front().frame + 6}));
}

// A script line that cannot go on, and how the run must end. A line that fails at step N leaves N
// frames run, because frame N + 1 is not started.
struct StuckCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    const char* script;
    std::uint64_t framesRun;   // where the run stopped
    const char* message;       // part of the logged problem, after "probe.input:LINE: "
};

// PlaySessionTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ScriptStuckTest : public PlaySessionTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(ScriptStuckTest, EndsWithExit4AndLogsTheLine) {
    const StuckCase& c = GetParam();
    const ProbeRun run = runProbe(probeSettings(c.script));
    EXPECT_EQ(run.code, ExitCode::ScriptStuck);
    EXPECT_EQ(run.framesRun, c.framesRun);
    EXPECT_NE(loggedLine(c.message), "") << "nothing logged with: " << c.message;
}

// The frame counts are the times at 60 steps a second: 0.25 s is 15, 0.2 s is 12 and 0.1 s is 6.
// "Change  Kick" has two spaces on purpose: they are kept inside the quotes, so it does not match
// the node "Change Kick", which has one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptStuckTest,
    ::testing::Values(
        StuckCase{"WaitTimesOut", "wait nothing 0.25\n", 15,
                  "probe.input:1: no node \"nothing\" came into the running scene within 0.25 s: wait nothing 0.25"},
        StuckCase{"TargetNotInTheScene", "@0.2 tap nobody\n", 12,
                  "probe.input:1: no node \"nobody\" in the running scene: @0.2 tap nobody"},
        StuckCase{"QuotedTargetNotInTheScene", "@0.1 drag \"Change  Kick\" 1 1 1\n", 6,
                  "probe.input:1: no node \"Change  Kick\" in the running scene"},
        // The entry's scene is on screen from frame 1: a name at step 0 finds nothing.
        StuckCase{"NamedTargetBeforeTheFirstFrame", "tap back\n", 0, "probe.input:1: no node \"back\""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlaySessionTest, AWaitThatTimesOutNamesItsLineAndTime) {
    // "ball" comes in at 0.5 s; the first wait gives up after 0.1 s of waiting.
    const ProbeRun run = runProbe(probeSettings("@0.2 began 5 5\nwait ball 0.1\n"));
    EXPECT_EQ(run.code, ExitCode::ScriptStuck);
    // The wait starts at step 12, where the line before it played, and lasts 0.1 s or 6 steps. It
    // gives up at step 18, well before the ball is due at step 30.
    EXPECT_EQ(run.framesRun, 12u + 6u);
    EXPECT_NE(loggedLine("probe.input:2: no node \"ball\" came into the running scene within 0.1 s: wait ball 0.1"), "");
}

TEST_F(PlaySessionTest, TheRunEndsAfterTheFrameInWhichTheSceneHandsTheScreenBack) {
    const ProbeRun run = runProbe(probeSettings("wait back\ntap back\n+0.1 tap 1 1\n"));
    EXPECT_EQ(run.code, ExitCode::HandedBack);
    // Only the tap on back arrives. The last script line would play 6 frames after it, and by then
    // the run is over.
    ASSERT_EQ(run.record.touches.size(), 2u);
    EXPECT_EQ(run.framesRun, run.record.touches[1].frame);
    const auto back = linesCalling(run.hostLog, "back");
    ASSERT_EQ(back.size(), 1u);
    // The comma after the number belongs to the search: without it, frame 3 would also match frame
    // 31.
    EXPECT_NE(back[0].find("\"frame\":" + std::to_string(run.framesRun) + ","), std::string::npos) << back[0];
}

// One way to give up the screen, as a plain function pointer, so bridge functions and lambdas
// without captures both fit.
struct HandBackCase {
    const char* label;
    void (*handBack)();
};

class HandBackTest : public PlaySessionTest, public ::testing::WithParamInterface<HandBackCase> {};

TEST_P(HandBackTest, EveryWayOfGivingTheScreenBackEndsWithExit0) {
    const ProbeRun run = runProbe(probeSettings("@0.25 began 1 1\n"), GetParam().handBack);
    EXPECT_EQ(run.code, ExitCode::HandedBack);
    // @0.25 is step 15, so the touch and the hand-back it sets off fall in frame 16, which is also
    // the last one.
    EXPECT_EQ(run.framesRun, 16u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandBackTest,
    ::testing::Values(HandBackCase{"Back", bridge::ManagerWrapper::back},
                      HandBackCase{"DismissPresentView", bridge::ManagerWrapper::dismissPresentView},
                      HandBackCase{"FinishHorseRacing", bridge::ManagerWrapper::finishHorseRacing},
                      HandBackCase{"EngineEnd", [] { engine::Director::getInstance()->end(); }}),
    [](const auto& info) { return std::string(info.param.label); });

// The counterpart of the Back case above: the same touch calls back, but the profile lists it as
// absent, so the run goes on to its limit of 0.5 s, or 30 frames.
TEST_F(PlaySessionTest, AnAbsentBackHandsNothingBackAndTheRunRunsOutOfTime) {
    SessionSettings settings = probeSettings("@0.25 began 1 1\n", 0.5);
    settings.profile.absent.insert("back");
    const ProbeRun run = runProbe(std::move(settings), bridge::ManagerWrapper::back);
    EXPECT_EQ(run.code, ExitCode::OutOfTime);
    EXPECT_EQ(run.framesRun, 30u);
    const auto back = linesCalling(run.hostLog, "back");
    ASSERT_EQ(back.size(), 1u);
    // The call is still logged once. The closing brace in the search shows that nothing, such as a
    // result, follows the absent mark.
    EXPECT_NE(back[0].find(",\"absent\":true}"), std::string::npos) << back[0];
}

TEST_F(PlaySessionTest, AnEmptyScriptPlaysNothingUntilTheTimeRunsOut) {
    // Comments and blank lines give no steps to play, and a script without steps is valid. 0.75 s
    // at 60 frames a second gives the 45 frames below.
    const ProbeRun run = runProbe(probeSettings("# nothing to do\n\n", 0.75));
    EXPECT_EQ(run.code, ExitCode::OutOfTime);
    EXPECT_EQ(run.framesRun, 45u);
    EXPECT_TRUE(run.record.touches.empty());
    EXPECT_NE(loggedLine("0.75 s of scene time ran out"), "");
}

TEST_F(PlaySessionTest, TheHostLogShowsTheEntryCallsAtFrame0AndTouchCallsAtTheirFrame) {
    SessionSettings settings = probeSettings("@0.5 began 3 4\n", 0.6);
    settings.profile.answers["getLevel"] = 7;
    // Quotes and a line break in the answer make the log escape them. A raw line break would split
    // the entry and upset the count of six lines below.
    settings.profile.answers["getTeammateColors"] = std::string("1,2,3;\"quoted\"\n");
    settings.profile.absent.insert("getUserPower");
    const ProbeRun run = runProbe(std::move(settings));

    std::istringstream in(run.hostLog);
    std::vector<std::string> log;
    for (std::string line; std::getline(in, line);) log.push_back(line);
    // Four calls from the entry and two from the touch. The test stops on another count, because
    // the lines are indexed below.
    ASSERT_EQ(log.size(), 6u) << run.hostLog;
    EXPECT_EQ(log[0], R"({"frame":0,"time":0.000,"call":"getLevel","args":[],"result":7})");
    EXPECT_EQ(log[1], R"({"frame":0,"time":0.000,"call":"getUserPower","args":[],"absent":true})");
    EXPECT_EQ(log[2], R"({"frame":0,"time":0.000,"call":"getTeammateColors","args":[],"result":"1,2,3;\"quoted\"\n"})");
    // A call with no answer to give has neither "result" nor "absent".
    EXPECT_EQ(log[3], R"({"frame":0,"time":0.000,"call":"hideLoadingScene","args":[]})");
    // rfind with position 0 looks only at the start of the line, so this checks the prefix and
    // leaves the arguments open. The time is 31 / 60 = 0.5167, written as 0.517.
    EXPECT_EQ(log[4].rfind(R"({"frame":31,"time":0.517,"call":"finishGameSceneWithStatus","args":[)", 0), 0u) << log[4];
    EXPECT_EQ(log[5].rfind(R"({"frame":31,"time":0.517,"call":"calculateBallFly","args":[)", 0), 0u) << log[5];
}

TEST_F(PlaySessionTest, LevelUpRaisesTheLevelAnswerByOne) {
    SessionSettings settings = probeSettings("@0.1 began 1 1\n@0.2 began 1 1\n", 0.5);
    settings.profile.answers["getLevel"] = 4;
    // Runs once for each began, so the two touches raise the level twice. With the entry's own
    // question that makes three getLevel lines: 4, 5 and 6.
    const auto levelUpThenAsk = [] {
        bridge::ManagerWrapper::levelUp();
        bridge::ManagerWrapper::getLevel();
    };
    const ProbeRun run = runProbe(std::move(settings), levelUpThenAsk);
    const auto levels = linesCalling(run.hostLog, "getLevel");
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_NE(levels[0].find("\"result\":4}"), std::string::npos);
    EXPECT_NE(levels[1].find("\"result\":5}"), std::string::npos);
    EXPECT_NE(levels[2].find("\"result\":6}"), std::string::npos);
}

TEST_F(PlaySessionTest, AnAbsentLevelStaysAbsentAfterLevelUp) {
    SessionSettings settings = probeSettings("@0.1 began 1 1\n", 0.5);
    settings.profile.absent.insert("getLevel");
    const ProbeRun run = runProbe(std::move(settings), [] {
        bridge::ManagerWrapper::levelUp();
        // The game code gets 0 for an absent level, while the log marks the call absent. levelUp
        // must not turn the missing answer into a number.
        EXPECT_EQ(bridge::ManagerWrapper::getLevel(), 0);
    });
    for (const std::string& line : linesCalling(run.hostLog, "getLevel")) {
        EXPECT_NE(line.find("\"absent\":true"), std::string::npos) << line;
    }
}

TEST_F(PlaySessionTest, TheSameSeedAndInputWriteTheSameHostLogByteForByte) {
    const std::string script = "wait ball\ntap ball\n+0.3 drag 10 10 50 50 0.2\n@2 tap 4 4\n";
    const ProbeRun first = runProbe(probeSettings(script, 2.5));
    // Run in the same process as the first, so state left over from one run to the next would also
    // show as a difference.
    const ProbeRun second = runProbe(probeSettings(script, 2.5));
    SessionSettings reseeded = probeSettings(script, 2.5);
    // This must differ from the seed that probeSettings fills in, or the last comparison below
    // cannot hold.
    reseeded.seed = 8;
    const ProbeRun other = runProbe(std::move(reseeded));

    // One call for each began: the tap on the ball, the drag and the last tap. It also makes sure
    // that the equal logs below are not just empty ones.
    EXPECT_EQ(linesCalling(first.hostLog, "finishGameSceneWithStatus").size(), 3u);
    EXPECT_EQ(first.hostLog, second.hostLog);
    EXPECT_NE(first.hostLog, other.hostLog) << "the seed reaches neither generator";
}

TEST_F(PlaySessionTest, AHeadlessRunDrawsEveryFrameOnlyWhenAskedAndTimesEachFrame) {
    // Both passes write to the same path, so the second has to replace the file: lines left from
    // the first would break the numbering checked below.
    const std::string times = ::testing::TempDir() + "probe_frame_times.txt";
    for (const bool drawEveryFrame : {false, true}) {
        SessionSettings settings = probeSettings("", 0.25);
        settings.drawEveryFrame = drawEveryFrame;
        settings.frameTimes = times;
        std::vector<bool> drawn;
        // Notes after each frame whether the renderer was drawing. The lambda holds a reference to
        // drawn, which outlives the run because it is declared in the loop body.
        settings.afterFrame = [&drawn](std::uint64_t) {
            drawn.push_back(!engine::Director::getInstance()->getRenderer().isSilent());
        };
        const ProbeRun run = runProbe(std::move(settings));
        EXPECT_EQ(run.code, ExitCode::OutOfTime);
        // 0.25 s is 15 frames, and each of them must match the setting, the first and last
        // included.
        EXPECT_EQ(drawn, std::vector<bool>(15, drawEveryFrame));

        std::ifstream in(times);
        std::uint64_t expected = 1;
        for (std::string line; std::getline(in, line); ++expected) {
            std::istringstream fields(line);
            std::uint64_t frame = 0;
            // Starts below zero so that a line without a second field keeps -1 and fails the
            // check. rest does the opposite job and catches a third field.
            double microseconds = -1.0;
            std::string rest;
            fields >> frame >> microseconds >> rest;
            EXPECT_EQ(frame, expected) << line;
            EXPECT_GE(microseconds, 0.0) << line;
            EXPECT_EQ(rest, "") << line;
        }
        // The count starts at 1 and goes up with each line read, so 15 lines leave it at 16. A
        // file that could not be opened would leave it at 1.
        EXPECT_EQ(expected, 16u) << "one line a frame";
    }
}

}  // namespace
