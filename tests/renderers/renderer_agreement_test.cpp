// The same frames drawn by SDL's software renderer and by the phone's OpenGL
// ES 2.0 renderer (Mesa's llvmpipe on a headless EGL context) agree: the
// loading scene, the drawing demo's busy scene and a frame of every entry
// point, at 640 x 960 on the demo pack.
//
// The two rasterisers differ where they honestly may: which pixels an edge
// covers (SDL snaps corners to its fixed-point grid, GL samples pixel
// centres), which texel a scaled picture's boundary pixel picks, and the
// rounding of a blend (SDL divides by 255 with a shift, GL in floats). Those
// differences sit on the edges of shapes and are off by a little; a wrong
// projection, flip, tint, blend or missing texture changes whole areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/app_delegate.h"
#include "app/launch_table.h"
#include "bridge/host.h"
#include "bridge/in_process_host.h"
#include "demo_scene.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "engine/offscreen.h"
#include "engine/random.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "player/host_profile.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 960;

// A pixel differs when one of its channels is off by more than this.
constexpr int PixelThreshold = 48;

// How far a frame of the two may differ, from what they were seen to agree
// on with some room (the figures each case prints):
// - the mean absolute difference a channel (red, green, blue; 0..255);
// - the share of pixels that differ;
// - the share that match nothing within one pixel in the other frame: edges
//   placed a pixel apart match, a wrong tint, flip, blend or a missing
//   picture does not. Leaving out the vertex colour, for one, puts this
//   share of the free kick at 0.8%, three times its limit.
struct Limits {
    double meanChannel;
    double differingShare;
    double unmatchedShare;
};
// Upright pictures, scaled, mirrored and scrolled: the frames of every scene
// stay under a mean of 1.3, 1.5% differing and 0.22% unmatched.
constexpr Limits UprightLimits{2.0, 0.025, 0.003};
// A large, finely drawn picture turned at an angle (the roulette wheel and
// its one-pixel pocket dividers): each sampler picks its own texels along
// every divider (seen: a mean of 2.9, 2.9% differing, 0.9% unmatched).
constexpr Limits TurnedPictureLimits{4.0, 0.04, 0.015};

struct Difference {
    double meanChannel = 0.0;
    double differingShare = 0.0;
    double unmatchedShare = 0.0;  // differing with every pixel of the other frame's 3 x 3 around it
};

bool near(const std::uint8_t* a, const std::uint8_t* b) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > PixelThreshold) return false;
    }
    return true;
}

// A pixel of `a` that matches none of `b`'s pixels within one pixel of it.
bool unmatched(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int x, int y) {
    const std::uint8_t* pixel = &a[(static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4];
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= Width || ny >= Height) continue;
            if (near(pixel, &b[(static_cast<std::size_t>(ny) * Width + static_cast<std::size_t>(nx)) * 4])) return false;
        }
    }
    return true;
}

Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    Difference result;
    const std::size_t pixels = a.size() / 4;
    if (pixels == 0 || a.size() != b.size()) return Difference{255.0, 1.0};
    std::uint64_t total = 0;
    std::size_t differing = 0;
    std::size_t unmatchedCount = 0;
    for (std::size_t p = 0; p < pixels; ++p) {
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int d = std::abs(static_cast<int>(a[p * 4 + c]) - static_cast<int>(b[p * 4 + c]));
            total += static_cast<std::uint64_t>(d);
            largest = std::max(largest, d);
        }
        if (largest > PixelThreshold) {
            ++differing;
            const int x = static_cast<int>(p % Width), y = static_cast<int>(p / Width);
            if (unmatched(a, b, x, y) || unmatched(b, a, x, y)) ++unmatchedCount;
        }
    }
    result.unmatchedShare = static_cast<double>(unmatchedCount) / static_cast<double>(pixels);
    result.meanChannel = static_cast<double>(total) / static_cast<double>(pixels * 3);
    result.differingShare = static_cast<double>(differing) / static_cast<double>(pixels);
    return result;
}

// Not one colour all over: something was drawn.
bool showsSomething(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t at = 4; at + 4 <= rgba.size(); at += 4) {
        if (!std::equal(rgba.begin(), rgba.begin() + 3, rgba.begin() + static_cast<std::ptrdiff_t>(at))) return true;
    }
    return false;
}

class RendererAgreement : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        director->setWindowSize(engine::Size(Width, Height));
        director->setFixedDeltaTime(1.0f / 60.0f);
        engine::FileUtils::shared().setResourceRoots({engine::findResourcePack()});
        installProfile(defaultHostProfile(), host);
        bridge::setCurrentHost(&host);
        std::srand(5);
        engine::seedRandom(5);
        software = engine::OffscreenSurface::create(Width, Height);
        gles = engine::createGlesOffscreenSurface(Width, Height);
        ASSERT_NE(software, nullptr);
        ASSERT_NE(gles, nullptr);
    }
    void TearDown() override {
        director->reset();
        bridge::setCurrentHost(nullptr);
        engine::SpriteFrameCache::shared().removeAll();
        engine::TextureCache::shared().removeAll();
        engine::AutoreleasePool::shared().drain();
        gles.reset();
        software.reset();
        director->setWindowSize({320, 480});
        director->setFixedDeltaTime(0);
    }

    void runFrames(int frames) {
        for (; frames > 0; --frames) director->runFrame(0);
    }

    // The running scene drawn by both; both pictures kept beside the test
    // when they disagree, for a look.
    void expectAgreement(const std::string& what, const Limits& limits = UprightLimits) {
        director->drawRunningScene(software->renderer());
        director->drawRunningScene(gles->renderer());
        const std::vector<std::uint8_t> soft = software->readPixels();
        const std::vector<std::uint8_t> gl = gles->readPixels();
        ASSERT_EQ(soft.size(), static_cast<std::size_t>(Width) * Height * 4) << what;
        EXPECT_TRUE(showsSomething(soft)) << what << ": the software frame is blank";
        const Difference d = compare(soft, gl);
        std::printf("%-24s mean channel difference %.3f, pixels off by more than %d: %.4f%%, unmatched %.4f%%\n",
                    what.c_str(), d.meanChannel, PixelThreshold, d.differingShare * 100.0, d.unmatchedShare * 100.0);
        const bool agrees = d.meanChannel <= limits.meanChannel && d.differingShare <= limits.differingShare &&
                            d.unmatchedShare <= limits.unmatchedShare;
        EXPECT_TRUE(agrees) << what << ": mean channel difference " << d.meanChannel << " (limit "
                            << limits.meanChannel << "), share of differing pixels " << d.differingShare
                            << " (limit " << limits.differingShare << "), unmatched " << d.unmatchedShare
                            << " (limit " << limits.unmatchedShare << ")";
        if (!agrees) {
            const std::filesystem::path folder =
                std::filesystem::temp_directory_path() / ("renderer-agreement-" + std::to_string(getpid()));
            std::filesystem::create_directories(folder);
            software->savePng((folder / (what + ".software.png")).string());
            gles->savePng((folder / (what + ".gles.png")).string());
            std::printf("  both frames are in %s\n", folder.c_str());
        }
    }

    engine::Director* director = engine::Director::getInstance();
    bridge::InProcessHost host;
    AppDelegate application;
    std::unique_ptr<engine::OffscreenSurface> software;
    std::unique_ptr<engine::OffscreenSurface> gles;
};

TEST_F(RendererAgreement, OnTheLoadingScene) {
    application.applicationDidFinishLaunching();
    runFrames(1);
    expectAgreement("loading");
    // The full-size picture comes after half a second.
    runFrames(40);
    expectAgreement("loading-full");
}

// Sprites turned, flipped and tinted, atlas frames, labels, a tile map,
// particles, a progress bar and a streak.
TEST_F(RendererAgreement, OnTheBusyDemoScene) {
    director->runWithScene(demo::createScene(engine::Size(Width, Height)));
    runFrames(demo::WarmUpFrames);
    expectAgreement("demo");
}

// A second into each scene: built, on screen, its first actions under way.
TEST_F(RendererAgreement, OnEveryEntryPoint) {
    application.applicationDidFinishLaunching();
    for (const LaunchEntry& entry : launchTable()) {
        launch(entry);
        runFrames(60);
        expectAgreement(std::string(entry.name), entry.name == "goRouletteGame" ? TurnedPictureLimits : UprightLimits);
    }
}

}  // namespace
