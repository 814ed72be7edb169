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
#include "renderers/frame_difference.h"
#include "engine/audio.h"
#include "engine/c_random.h"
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

using renderers_test::compare;
using renderers_test::Difference;
using renderers_test::Limits;
using renderers_test::PixelThreshold;
using renderers_test::showsSomething;
using renderers_test::TurnedPictureLimits;
using renderers_test::UprightLimits;

class RendererAgreement : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        director->setWindowSize(engine::Size(Width, Height));
        director->setFixedDeltaTime(1.0f / 60.0f);
        engine::FileUtils::shared().setResourceRoots({engine::findResourcePack()});
        installProfile(defaultHostProfile(), host);
        bridge::setCurrentHost(&host);
        engine::seedCRandom(5);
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
        const Difference d = compare(soft, gl, Width, Height);
        std::printf("%-24s mean channel difference %.3f, pixels off by more than %d: %.4f%%, unmatched %.4f%%\n",
                    what.c_str(), d.meanChannel, PixelThreshold, d.differingShare * 100.0, d.unmatchedShare * 100.0);
        const bool agrees = d.within(limits);
        EXPECT_TRUE(agrees) << what << ": " << d.describe(limits);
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
    for (const EntryPoint& entry : entryPoints()) {
        launch(entry);
        runFrames(60);
        expectAgreement(std::string(entry.name), entry.name == "goRouletteGame" ? TurnedPictureLimits : UprightLimits);
    }
}

}  // namespace
