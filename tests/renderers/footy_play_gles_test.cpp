// footy-play --renderer gles, run as a process with no display: its
// screenshot and shots come from the phone's renderer through headless EGL
// and show what the software renderer's show.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/executable_path.h"
#include "engine/ref.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "renderers/frame_difference.h"

namespace {

namespace fs = std::filesystem;

class FootyPlayRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = fs::path(engine::executableDirectory()) / ".." / "player" / "footy-play";
        ASSERT_TRUE(fs::exists(program_)) << program_;
        folder_ = fs::temp_directory_path() / ("footy_play_gles_" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        engine::TextureCache::shared().removeAll();
        engine::AutoreleasePool::shared().drain();
        fs::remove_all(folder_);
    }

    // The exit status of footy-play with these arguments, with no display.
    int play(const std::vector<std::string>& arguments) const {
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + program_.string() + "'";
        for (const std::string& argument : arguments) command += " '" + argument + "'";
        command += " >'" + (folder_ / "host.log").string() + "' 2>'" + (folder_ / "engine.log").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The PNG's pixels; empty when it cannot be read.
    static std::vector<std::uint8_t> pixelsOf(const fs::path& png, int width, int height) {
        engine::Texture* picture = engine::TextureCache::shared().addImage(png.string());
        if (!picture || picture->width() != width || picture->height() != height) return {};
        return picture->pixels();
    }

    fs::path program_;
    fs::path folder_;
};

// The free kick at goal, played by its demo script to the goal and the hand
// back: the last frame shows the same field, players and ball either way.
TEST_F(FootyPlayRenderer, TheFreeKicksScreenshotMatchesTheSoftwareRenderers) {
    const fs::path soft = folder_ / "software.png", gl = folder_ / "gles.png";
    ASSERT_EQ(play({"goFreeKickGoal", "--headless", "--seed", "1", "--screenshot", soft.string()}), 0);
    ASSERT_EQ(play({"goFreeKickGoal", "--headless", "--seed", "1", "--renderer", "gles", "--screenshot", gl.string()}),
              0);
    const std::vector<std::uint8_t> a = pixelsOf(soft, 640, 960), b = pixelsOf(gl, 640, 960);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_TRUE(renderers_test::showsSomething(b));
    const renderers_test::Difference d = renderers_test::compare(a, b, 640, 960);
    EXPECT_TRUE(d.within(renderers_test::UprightLimits)) << d.describe(renderers_test::UprightLimits);
}

// Shots every N frames are read back from the GL framebuffer of their frame;
// with no --headless the run says it plays headless.
TEST_F(FootyPlayRenderer, ShotsComeFromTheGlesFrames) {
    const fs::path shots = folder_ / "shots";
    ASSERT_EQ(play({"--loading", "--renderer", "gles", "--size", "320x480", "--max-seconds", "1", "--shots",
                    shots.string(), "--every", "30"}),
              3);
    std::ifstream engineLog(folder_ / "engine.log");
    const std::string said((std::istreambuf_iterator<char>(engineLog)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("footy-play: --renderer gles draws on a headless EGL context: playing headless\n"),
              std::string::npos)
        << said;
    for (const char* name : {"frame-000030.png", "frame-000060.png"}) {
        const std::vector<std::uint8_t> pixels = pixelsOf(shots / name, 320, 480);
        ASSERT_FALSE(pixels.empty()) << name;
        EXPECT_TRUE(renderers_test::showsSomething(pixels)) << name;
    }
}

}  // namespace
