// The player's recording of a run's touches as an input script: times that
// come back as the same frame, numbers that read back as the same float,
// presses written on the named node drawn on top, and a recorded run that
// replays with the same touches and the same host log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

#include "player/number_text.h"
#include "player/script_runner.h"
#include "player/touch_recorder.h"
#include "probe_scene.h"

namespace {

namespace fs = std::filesystem;

TEST(RecordedTimes, ComeBackAsTheFrameTheyWereTakenIn) {
    for (std::uint64_t frames = 0; frames <= 200000; ++frames) {
        const std::string seconds = secondsOfFrames(frames);
        const auto read = parseDecimal(seconds);
        ASSERT_TRUE(read) << seconds;
        ASSERT_EQ(framesFor(*read, PlaySession::FrameSeconds), frames) << seconds;
    }
    EXPECT_EQ(secondsOfFrames(61), "1.016");
}

TEST(RecordedNumbers, ReadBackAsTheSameFloat) {
    std::mt19937 generator(20261225);
    std::uniform_real_distribution<float> windowPoints(-4000.0f, 4000.0f);
    std::uniform_int_distribution<int> tenths(-20000, 20000);
    for (int i = 0; i < 20000; ++i) {
        for (const float value : {windowPoints(generator), static_cast<float>(tenths(generator)) / 10.0f}) {
            const std::string text = scriptNumber(value);
            const auto read = parseDecimal(text);
            ASSERT_TRUE(read) << text;
            ASSERT_EQ(static_cast<float>(*read), value) << text;
        }
    }
    EXPECT_EQ(scriptNumber(320.0f), "320");
    EXPECT_EQ(scriptNumber(-2.5f), "-2.5");
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RecordedProbeRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("footy_touch_recorder_" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs the probe scene with `script`, recording its touches; the recorded text.
    std::string record(const std::string& script, ProbeRun& run) const {
        SessionSettings settings = probeSettings(script, 2.0);
        settings.record = (folder_ / "recorded.input").string();
        settings.recordHeader = {"recorded by the test"};
        run = runProbe(std::move(settings));
        return slurp(folder_ / "recorded.input");
    }

    fs::path folder_;
};

// The probe holds "Change Kick" (an 80 x 40 box around (120, 230)), "back"
// (40 x 40 around (300, 50)), and from 0.5 s "ball" (10 x 10 around
// (160, 240)), added after the others and so drawn over "Change Kick".
TEST_F(RecordedProbeRun, APressIsWrittenOnTheNamedNodeDrawnOnTop) {
    struct Case {
        const char* press;
        const char* written;
    };
    const Case cases[] = {
        {"@0.1 began 120 230", "@0.100 began \"Change Kick\"\n"},
        {"@0.1 began 157 240", "@0.100 began \"Change Kick\" 37 10\n"},
        {"@0.6 began 157 240", "@0.600 began ball -3 0\n"},
        {"@0.1 began 303.5 48", "@0.100 began back 3.5 -2\n"},
        {"@0.1 began 10 10", "@0.100 began 10 10\n"},
        {"@0.1 began back", "@0.100 began back\n"},
    };
    for (const Case& c : cases) {
        ProbeRun run;
        const std::string recorded = record(std::string(c.press) + "\n", run);
        EXPECT_EQ(recorded, std::string("# recorded by the test\n") + c.written +
                                "# the run stopped after 120 frames without the scene handing the screen back;"
                                " --max-seconds 2.000 ends a replay there\n")
            << c.press;
    }
}

TEST_F(RecordedProbeRun, MovesAndLiftsAreWrittenByTheirPoints) {
    ProbeRun run;
    const std::string recorded = record("@0.2 drag \"Change Kick\" 30 -60 0.05\n@0.3 tap 12.25 7\n", run);
    EXPECT_EQ(recorded,
              "# recorded by the test\n"
              "@0.200 began \"Change Kick\"\n"
              "@0.216 moved 130 210\n"
              "@0.233 moved 140 190\n"
              "@0.250 moved 150 170\n"
              "@0.250 ended 150 170\n"
              "@0.300 began 12.25 7\n"
              "@0.316 ended 12.25 7\n"
              "# the run stopped after 120 frames without the scene handing the screen back;"
              " --max-seconds 2.000 ends a replay there\n");
}

TEST_F(RecordedProbeRun, ReplaysWithTheSameTouchesAndTheSameHostLog) {
    // Waits, offsets from moving targets and a leave through "back": the
    // recording has none of them, only timed touches.
    ProbeRun recordedRun;
    const std::string recorded = record("wait ball\n"
                                        "+0.1 drag ball 15 -25 0.2\n"
                                        "+0.05 tap \"Change Kick\" -7.5 3\n"
                                        "@0.95 began 200 300\n"
                                        "+0.1 moved back 2 2\n"
                                        "+0 ended back 2 2\n",
                                        recordedRun);
    ASSERT_EQ(recordedRun.code, ExitCode::HandedBack) << recorded;
    EXPECT_EQ(recorded.find("wait"), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("# the run stopped"), std::string::npos) << "the scene handed back:\n" << recorded;

    const ProbeRun replay = runProbe(probeSettings(recorded, 2.0));
    EXPECT_EQ(replay.code, ExitCode::HandedBack);
    EXPECT_EQ(replay.record.touches, recordedRun.record.touches);
    EXPECT_EQ(replay.framesRun, recordedRun.framesRun);
    EXPECT_EQ(replay.hostLog, recordedRun.hostLog);
}

TEST_F(RecordedProbeRun, AFileThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    SessionSettings settings = probeSettings("@0.1 tap 10 10\n");
    settings.record = (folder_ / "no such folder" / "recorded.input").string();
    const ProbeRun run = runProbe(std::move(settings));
    EXPECT_EQ(run.code, ExitCode::CannotRun);
    EXPECT_EQ(run.hostLog, "");
}

}  // namespace
