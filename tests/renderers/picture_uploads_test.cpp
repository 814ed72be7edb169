// Every entry point's demo drawn frame by frame by the phone's renderer (GL
// ES through headless EGL), as footy-play --frame-times --renderer gles
// draws it: the pictures a scene shows are uploaded by its first frame, so
// that no later frame (the close-up's, the result banner's) stops to upload one.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "app/launch_table.h"
#include "engine/director.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "player/entry_play.h"
#include "player/input_script.h"

namespace {

constexpr std::uint32_t Seed = 7;

class PictureUploads : public ::testing::TestWithParam<EntryPoint> {
protected:
    void SetUp() override {
        engine::FileUtils::shared().setResourceRoots({engine::findResourcePack()});
        forgetPictures();
    }
    void TearDown() override {
        forgetPictures();
        engine::FileUtils::shared().setResourceRoots({});
    }
    // As in a fresh process: nothing decoded, cached or uploaded before the entry call.
    static void forgetPictures() {
        engine::SpriteFrameCache::shared().removeAll();
        engine::TextureCache::shared().removeAll();
        engine::AutoreleasePool::shared().drain();
    }
};

TEST_P(PictureUploads, NoPictureIsUploadedAfterTheFirstFrame) {
    const EntryPoint& entry = GetParam();
    SessionSettings settings;
    settings.glesRenderer = true;
    settings.drawEveryFrame = true;
    settings.seed = Seed;
    settings.maxSeconds = 60.0;
    // An entry point with nothing to touch has no demo script: it plays by itself.
    const std::string demo = demoScriptPath(entry.name);
    ParsedScript script = demo.empty() ? ParsedScript{} : readInputScript(demo);
    ASSERT_TRUE(demo.empty() || script.script) << script.error;
    settings.script = std::move(script.script);
    std::uint64_t afterFirstFrame = 0, uploads = 0, frames = 0;
    settings.afterFrame = [&](std::uint64_t frame) {
        uploads = engine::Director::getInstance()->getRenderer().pictureUploads();
        if (frame == 1) afterFirstFrame = uploads;
        frames = frame;
    };
    std::ostringstream hostLog;
    playEntryPoint(entry, std::move(settings), hostLog);
    ASSERT_GT(frames, 1u) << "the demo played no frame after the first";
    EXPECT_GT(afterFirstFrame, 0u) << "the renderer counted no picture";
    EXPECT_EQ(uploads, afterFirstFrame) << entry.name << " uploaded pictures after its first frame";
}

INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, PictureUploads, ::testing::ValuesIn(entryPoints().begin(), entryPoints().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
