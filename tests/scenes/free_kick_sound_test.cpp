// The free kick's demo played through the desktop player with its sound
// written to a file: what a player hears, and when, against the frames of
// the touches and of the host's reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/log_lines.h"
#include "support/play_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int Rate = 44100;
constexpr double BlockSeconds = 0.01;
constexpr std::size_t BlockFrames = 441;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A written sound file: its format, and its loudness in 10 ms blocks.
struct Heard {
    std::uint32_t rate = 0, channels = 0, bits = 0;
    std::vector<int> blockPeaks;
    std::size_t frames = 0;

    static Heard read(const fs::path& path) {
        const std::string wav = slurp(path);
        Heard heard;
        if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 8, "WAVEfmt ") != 0 ||
            wav.compare(36, 4, "data") != 0 || littleEndian(wav, 40, 4) != wav.size() - 44) {
            ADD_FAILURE() << path << " is not the 16-bit PCM WAV the player writes";
            return heard;
        }
        heard.channels = littleEndian(wav, 22, 2);
        heard.rate = littleEndian(wav, 24, 4);
        heard.bits = littleEndian(wav, 34, 2);
        heard.frames = (wav.size() - 44) / 2 / std::max(1u, heard.channels);
        for (std::size_t block = 0; (block + 1) * BlockFrames <= heard.frames; ++block) {
            int peak = 0;
            for (std::size_t i = block * BlockFrames * heard.channels; i < (block + 1) * BlockFrames * heard.channels;
                 ++i) {
                peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(littleEndian(wav, 44 + 2 * i, 2)))));
            }
            heard.blockPeaks.push_back(peak);
        }
        return heard;
    }

    // The start of the first block from `seconds` on that sounds.
    double firstSoundFrom(double seconds) const {
        for (auto block = static_cast<std::size_t>(seconds / BlockSeconds); block < blockPeaks.size(); ++block) {
            if (blockPeaks[block] > Loud) return static_cast<double>(block) * BlockSeconds;
        }
        return -1.0;
    }
    bool silentBetween(double from, double to) const {
        for (auto block = static_cast<std::size_t>(from / BlockSeconds); block < to / BlockSeconds; ++block) {
            if (blockPeaks.at(block) > Loud) return false;
        }
        return true;
    }

    static constexpr int Loud = 1000;
};

// The scene time of the recorded touch that starts with `what`.
double touchSeconds(const fs::path& recorded, const std::string& what) {
    const std::regex line("@([0-9.]+) " + what);
    const std::string script = slurp(recorded);
    std::smatch match;
    if (!std::regex_search(script, match, line)) {
        ADD_FAILURE() << "no touch \"" << what << "\" in\n" << script;
        return -1.0;
    }
    return std::stod(match[1].str());
}

// The scene time of the host call `method` (the first of them).
double callSeconds(const PlayRun& run, const std::string& method) {
    const std::regex time("\"time\":([0-9.]+),\"call\":\"" + method + "\"");
    std::smatch match;
    const std::string& log = run.hostLogText();
    if (!std::regex_search(log, match, time)) {
        ADD_FAILURE() << "no host call " << method;
        return -1.0;
    }
    return std::stod(match[1].str());
}

std::uint64_t framesOf(const PlayRun& run) {
    const std::regex frame("\"frame\":([0-9]+),\"time\":[0-9.]+,\"call\":\"back\"");
    std::smatch match;
    const std::string& log = run.hostLogText();
    return std::regex_search(log, match, frame) ? std::stoull(match[1].str()) : 0;
}

class FreeKickSound : public ::testing::Test {
protected:
    // Plays the demo with its touches recorded and its sound written.
    Heard playDemo() {
        recorded_ = run_.resourceRoot() / "touches.input";
        const fs::path sound = run_.resourceRoot() / "heard.wav";
        EXPECT_EQ(run_.play("goFreeKickGoal", {"--record", recorded_.string(), "--sound-file", sound.string()}), 0);
        return Heard::read(sound);
    }

    PlayRun run_;
    fs::path recorded_;
};

TEST_F(FreeKickSound, TheKickSoundsAtTheTapAndTheCrowdAfterTheGoal) {
    const Heard heard = playDemo();
    EXPECT_EQ(heard.rate, static_cast<std::uint32_t>(Rate));
    EXPECT_EQ(heard.channels, 2u);
    EXPECT_EQ(heard.bits, 16u);
    const std::uint64_t frames = framesOf(run_);
    ASSERT_GT(frames, 0u);
    EXPECT_EQ(heard.frames, frames * Rate / 60) << "1/60 s of sound for every frame run";

    const double tap = touchSeconds(recorded_, "began closeupBall");
    const double kick = heard.firstSoundFrom(0.0);
    EXPECT_NEAR(kick, tap, 0.05) << "the first sound is the kick's, at the tap";

    // The crowd cheers when the host hears of the goal, after the kick has died away.
    const double goal = callSeconds(run_, "finishGameSceneWithStatus");
    EXPECT_TRUE(heard.silentBetween(kick + 0.5, goal - 0.05));
    EXPECT_NEAR(heard.firstSoundFrom(goal - 0.05), goal, 0.2);
    EXPECT_TRUE(heard.silentBetween(goal + 3.5, static_cast<double>(frames) / 60.0 - 0.01))
        << "nothing after the crowd's last cheer";
}

// A kick sound that will not decode is said once and left out; the crowd still cheers.
TEST_F(FreeKickSound, ADamagedSoundFileIsSaidOnceAndTheRestPlays) {
    run_.writeResource("Sounds/Ball-Kick-Long.wav", "RIFF\x24\x00\x00\x00WAVEfmt damaged on the way");
    LogLines log;
    const Heard heard = playDemo();
    const std::vector<std::string> said = log.containing("sound:");
    ASSERT_EQ(said.size(), 1u) << log.text();
    EXPECT_NE(said[0].find("cannot decode " + (run_.resourceRoot() / "Sounds" / "Ball-Kick-Long.wav").string()),
              std::string::npos)
        << said[0];
    const double tap = touchSeconds(recorded_, "began closeupBall");
    const double goal = callSeconds(run_, "finishGameSceneWithStatus");
    EXPECT_TRUE(heard.silentBetween(0.0, goal - 0.05)) << "no kick heard";
    EXPECT_GT(goal, tap);
    EXPECT_NEAR(heard.firstSoundFrom(0.0), goal, 0.2);
}

}  // namespace
