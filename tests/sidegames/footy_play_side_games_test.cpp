// The side games as footy-play runs them, each in a process of its own (so
// the horse race asks the host for its field as a first race does): they
// play to their end headless, exit 0, and replay byte for byte by seed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/executable_path.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int exitCode = -1;
    std::string hostLog;
};

class FootyPlaySideGames : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        program_ = fs::path(engine::executableDirectory()) / ".." / "player" / "footy-play";
        ASSERT_TRUE(fs::exists(program_)) << program_;
        folder_ = fs::temp_directory_path() / ("footy_side_games_" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    ProgramRun play(const std::string& entry, int seed) const {
        const fs::path out = folder_ / "host.log";
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY ALSOFT_DRIVERS=null '" + program_.string() +
                                    "' " + entry + " --headless --size 320x480 --seed " + std::to_string(seed) + " >'" +
                                    out.string() + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        std::ifstream in(out, std::ios::binary);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
    }

    fs::path program_;
    fs::path folder_;
};

TEST_P(FootyPlaySideGames, PlaysToItsEndAndReplaysByteForByteWithTheSameSeed) {
    const ProgramRun first = play(GetParam(), 21);
    const ProgramRun again = play(GetParam(), 21);
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(again.exitCode, 0);
    ASSERT_FALSE(first.hostLog.empty());
    EXPECT_EQ(first.hostLog, again.hostLog);
}

INSTANTIATE_TEST_SUITE_P(Entries, FootyPlaySideGames, ::testing::Values("goHorseRacing", "goRouletteGame"));

}  // namespace
