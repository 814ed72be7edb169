/*
 * Follows the loading scene from its choice of picture to the preloading of sounds. The small
 * picture is there from creation, the full one comes after half a second, and after one second the
 * crowd sounds are preloaded on the rendering thread and the sound list's files on another. The
 * two later steps depend on timers that advance only while the scene is on screen, so the tests
 * count frames of 0.1 s to stop on either side of each moment. The fixture supplies the pictures,
 * the window size and the audio recorder.
 */
#include "app/loading_scene.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "app/resource_loader.h"
#include "app_test_support.h"
#include "engine/director.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "support/property_list_writer.h"

namespace {

using app_test::AudioRecording;
using app_test::Preload;
using app_test::ResourceFolder;
using Names = std::vector<std::string>;

struct PictureCase {
    float width;
    float height;
    const char* picture;
};

class LoadingPictureChoice : public ::testing::TestWithParam<PictureCase> {};

TEST_P(LoadingPictureChoice, ByHeightOverWidth) {
    const PictureCase& c = GetParam();
    EXPECT_STREQ(LoadingScene::pictureFor(engine::Size(c.width, c.height)), c.picture);
}

// A ratio on a limit belongs to the taller picture: 624 / 500 = 1.248 stays with background_1_1
// and 500 / 400 = 1.25 moves to background_1_3; 1849 / 1000 = 1.849 stays with background_1_7 and
// 370 / 200 = 1.85 moves to background_1_9. Below 1.25 there is one picture, so a wide screen of
// 1024 by 768, at 0.75, shares it.
INSTANTIATE_TEST_SUITE_P(Screens, LoadingPictureChoice,
                         ::testing::Values(PictureCase{1024, 768, "background_1_1"},
                                           PictureCase{500, 624, "background_1_1"},
                                           PictureCase{400, 500, "background_1_3"},   // exactly 1.25
                                           PictureCase{768, 1024, "background_1_3"},
                                           PictureCase{320, 480, "background_1_5"},   // exactly 1.5
                                           PictureCase{480, 800, "background_1_5"},
                                           PictureCase{100, 170, "background_1_7"},   // 1.7
                                           PictureCase{720, 1280, "background_1_7"},  // 1.78
                                           PictureCase{1000, 1849, "background_1_7"},
                                           PictureCase{200, 370, "background_1_9"},   // 1.85
                                           PictureCase{1080, 2340, "background_1_9"}));

class LoadingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 1280 / 720 is about 1.78, which selects background_1_7, so that pair is all the folder
        // needs. The full picture is twice the small one each way, so the scales tell which file
        // was loaded.
        director->setWindowSize(engine::Size(720, 1280));
        folder.writePicture("background_1_7_small.jpg", 4, 8);
        folder.writePicture("background_1_7.jpg", 8, 16);
    }

    // The loading layer of the running scene.
    engine::Node* layer() const {
        // Null when no scene runs or the scene does not have exactly one child, so tests assert on
        // the result before using it.
        engine::Scene* scene = director->getRunningScene();
        return scene && scene->getChildrenCount() == 1 ? scene->getChildren().front() : nullptr;
    }
    void runFrames(int count, float dt) {
        for (int i = 0; i < count; ++i) director->runFrame(dt);
    }

    ResourceFolder folder;
    AudioRecording audio;
    engine::Director* director = engine::Director::getInstance();
};

TEST_F(LoadingSceneTest, SmallPictureFirstThenTheFullOneAboveItAfterHalfASecond) {
    director->runWithScene(LoadingScene::createScene());
    // At most 0.4 s, short of the half second. The three frames further down bring it to 0.7 s,
    // past the full picture but before the sounds.
    runFrames(4, 0.1f);
    ASSERT_NE(layer(), nullptr);
    auto* small = dynamic_cast<engine::Sprite*>(layer()->getChildByName(LoadingScene::SmallPictureName));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->getLocalZOrder(), 0);
    EXPECT_EQ(small->getPosition(), engine::Vec2(360, 640));
    // Each axis is scaled by itself to fill the window, whatever the picture's proportions: 720 /
    // 4 = 180 and 1280 / 8 = 160.
    EXPECT_EQ(small->getScaleX(), 180.0f);
    EXPECT_EQ(small->getScaleY(), 160.0f);
    EXPECT_EQ(layer()->getChildByName(LoadingScene::FullPictureName), nullptr);

    runFrames(3, 0.1f);
    auto* full = dynamic_cast<engine::Sprite*>(layer()->getChildByName(LoadingScene::FullPictureName));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getLocalZOrder(), 1);
    EXPECT_EQ(full->getPosition(), engine::Vec2(360, 640));
    // The same division with the 8 by 16 picture: 720 / 8 = 90 and 1280 / 16 = 80.
    EXPECT_EQ(full->getScaleX(), 90.0f);
    EXPECT_EQ(full->getScaleY(), 80.0f);
    EXPECT_EQ(layer()->getChildren().back(), full) << "drawn over the small one";
    EXPECT_TRUE(audio.preloads().empty()) << "sounds wait for 1 s";
}

TEST_F(LoadingSceneTest, AMissingPictureLeavesAnEmptyUnscaledSpriteAndTheSceneRunsOn) {
    // This shape calls for background_1_1, for which the fixture wrote no files. The size has to
    // change before the scene is created.
    director->setWindowSize(engine::Size(1024, 768));
    director->runWithScene(LoadingScene::createScene());
    runFrames(7, 0.1f);
    ASSERT_NE(layer(), nullptr);
    for (const char* name : {LoadingScene::SmallPictureName, LoadingScene::FullPictureName}) {
        engine::Node* sprite = layer()->getChildByName(name);
        ASSERT_NE(sprite, nullptr) << name;
        // An empty sprite has no size to divide the window by, so its scale must stay at 1.
        EXPECT_EQ(sprite->getScaleX(), 1.0f) << name;
        EXPECT_EQ(sprite->getScaleY(), 1.0f) << name;
    }
}

TEST_F(LoadingSceneTest, OffScreenNothingFollowsTheSmallPicture) {
    // The director never gets this scene, so the test has to hold it; otherwise the frames below
    // would drain the pool and destroy it.
    const engine::RefPtr<engine::Scene> waiting = LoadingScene::createScene();
    director->runWithScene(engine::Scene::create());
    // Two seconds in all, enough for both timers to have fired had they been running.
    runFrames(20, 0.1f);
    engine::Node* offScreen = waiting->getChildren().front();
    EXPECT_NE(offScreen->getChildByName(LoadingScene::SmallPictureName), nullptr);
    EXPECT_EQ(offScreen->getChildByName(LoadingScene::FullPictureName), nullptr);
    EXPECT_TRUE(audio.preloads().empty());
}

TEST_F(LoadingSceneTest, AfterOneSecondTheCrowdSoundsThenTheWholeSoundListArePreloaded) {
    // Written before the delegate starts, because start-up reads the list. Odd holds a string in
    // place of an array and must add no file.
    folder.write("Sounds/sound_list.plist",
                 plistDocument("<dict><key>Kick</key><array><string>kick_1.wav</string>"
                                    "<string>kick_2.wav</string></array>"
                                    "<key>Bounce</key><array><string>bounce.wav</string></array>"
                                    "<key>Odd</key><string>not a list</string></dict>"));
    AppDelegate application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    // The loader is shared by the process and may keep names from earlier tests, so the count is
    // taken before the list's files are added and the total is checked against it.
    const int namesBefore = ResourceLoader::getInstance()->getTotal();
    // 0.9 s, just short of the preload; the next three frames reach 1.2 s.
    runFrames(9, 0.1f);
    EXPECT_TRUE(audio.preloads().empty());

    runFrames(3, 0.1f);
    // Read with no wait after the last frame, so the test relies on the other thread's batch being
    // finished when runFrames returns.
    const std::vector<Preload> preloads = audio.preloads();
    const Names crowd = {"Post.mp3",        "CrowdBooLong.mp3", "CrowdBooShort.mp3", "CrowdCheer_2.mp3",
                         "CrowdGoal_0.mp3", "CrowdGoal_1.mp3",  "CrowdGoal_2.mp3"};
    ASSERT_GE(preloads.size(), crowd.size());
    Names onRenderingThread;
    Names onWorkers;
    // Splitting by thread keeps the order within each group but does not check how the two groups
    // interleave.
    for (const Preload& preload : preloads) (preload.onTestThread ? onRenderingThread : onWorkers).push_back(preload.file);
    EXPECT_EQ(onRenderingThread, crowd);
    // The process's loader may hold names from before; the list's files come last, in key order.
    const Names listed = {"bounce.wav", "kick_1.wav", "kick_2.wav"};
    ASSERT_EQ(onWorkers.size(), static_cast<std::size_t>(namesBefore) + listed.size());
    // Bounce sorts before Kick, so bounce.wav leads although the file names Kick first. The fatal
    // size check above guarantees the three elements that end() - 3 steps back over.
    EXPECT_EQ(Names(onWorkers.end() - 3, onWorkers.end()), listed);
    EXPECT_FALSE(ResourceLoader::getInstance()->getIsBusy());

    // Three more seconds, so a preload that repeated every second would show up as a longer list.
    runFrames(30, 0.1f);
    EXPECT_EQ(audio.preloads().size(), preloads.size()) << "preloaded once";
}

}  // namespace
