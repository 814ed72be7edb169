/*
 * Starts an AppDelegate over a temporary resource folder and checks what start-up leaves behind in
 * the director, the search paths and the sound list. Sounds are observed through a recording audio
 * engine, so a test can see which file a name leads to. Scene changes become visible once the
 * director runs a frame, which is why the scene tests call runFrame after launching. The last part
 * covers unusable sound lists and the pause between background and foreground.
 */
#include "app/app_delegate.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/loading_scene.h"
#include "app_test_support.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "framework/sound_helpers.h"
#include "support/log_lines.h"
#include "support/property_list_writer.h"

namespace {

using app_test::ResourceFolder;

// Builds the value that a plist array of strings turns into, for comparing with the parsed list.
// The names are taken by value so that they can be moved into it.
engine::Value files(std::vector<std::string> names) {
    engine::ValueVector list;
    for (std::string& name : names) list.emplace_back(std::move(name));
    return engine::Value(std::move(list));
}

// The folder is declared first and therefore destroyed last, after the recording engine has been
// taken out.
class AppDelegateTest : public ::testing::Test {
protected:
    ResourceFolder folder;
    app_test::AudioRecording audio;
    engine::Director* director = engine::Director::getInstance();
};

TEST_F(AppDelegateTest, StartUpSetsTheFrameIntervalAndSearchFoldersAndReadsTheSoundListThroughThem) {
    // The list lies in a subfolder, so it is found only if the search folders are set before it is
    // read.
    folder.write("Sounds/sound_list.plist",
                 plistDocument("<dict><key>Kick</key><array><string>kick_1.wav</string>"
                                    "<string>kick_2.wav</string></array>"
                                    "<key>Post</key><array><string>post.wav</string></array></dict>"));
    // Starts from a different interval, so that 1/60 afterwards can only come from start-up.
    director->setAnimationInterval(1.0 / 30.0);
    AppDelegate application;
    EXPECT_TRUE(application.applicationDidFinishLaunching());

    EXPECT_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(engine::FileUtils::shared().getSearchPaths(),
              (std::vector<std::string>{"GameScenes", "fonts", "Icons", "Sounds"}));
    const engine::ValueMap expected = {{"Kick", files({"kick_1.wav", "kick_2.wav"})}, {"Post", files({"post.wav"})}};
    EXPECT_EQ(application.getSoundList(), expected);

    // The framework's sound helper finds the list through the current application.
    playSoundWithName("Post");
    EXPECT_EQ(audio.played(), std::vector<std::string>{"post.wav"});
}

// A file the sound list names outside the resources is left out, logged
// with the sound it belongs to; the sound plays its other files.
TEST_F(AppDelegateTest, SoundFilesNamedOutsideTheResourcesAreLeftOut) {
    // One name is absolute and one climbs out with "..", with a good name between them, so the
    // test also shows that a rejected entry does not end the reading of the array.
    folder.write("Sounds/sound_list.plist",
                 plistDocument("<dict><key>Kick</key><array><string>/etc/passwd</string><string>kick_1.wav</string>"
                               "<string>../../kick_2.wav</string></array></dict>"));
    // Must exist before start-up, since the lines checked below are written while the list is
    // read.
    LogLines log;
    AppDelegate application;
    application.applicationDidFinishLaunching();
    EXPECT_EQ(application.getSoundList(), (engine::ValueMap{{"Kick", files({"kick_1.wav"})}}));
    EXPECT_EQ(log.countContaining("sound_list.plist: sound \"Kick\" names \"/etc/passwd\""), 1u) << log.text();
    EXPECT_EQ(log.countContaining("sound_list.plist: sound \"Kick\" names \"../../kick_2.wav\""), 1u) << log.text();
    playSoundWithName("Kick");
    EXPECT_EQ(audio.played(), std::vector<std::string>{"kick_1.wav"});
}

TEST_F(AppDelegateTest, TheLoadingSceneIsTheFirstSceneUntilAnotherReplacesIt) {
    AppDelegate application;
    application.applicationDidFinishLaunching();
    // Launching only queues the loading scene; this frame makes it the running one.
    director->runFrame(0);
    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_NE(director->getRunningScene()->findDescendantByName(LoadingScene::SmallPictureName), nullptr);

    // An entry call before the first frame wins over the loading scene.
    director->reset();
    AppDelegate again;
    again.applicationDidFinishLaunching();
    engine::Scene* entryScene = engine::Scene::create();
    director->replaceScene(entryScene);
    director->runFrame(0);
    EXPECT_EQ(director->getRunningScene(), entryScene);
}

struct BadSoundList {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* what;
    std::optional<std::string> content;  // none: no file at all
};

class AppDelegateBadSoundList : public ::testing::TestWithParam<BadSoundList> {};

TEST_P(AppDelegateBadSoundList, GivesAnEmptyListAndStartUpStillSucceeds) {
    ResourceFolder folder;
    // This time the list goes in GameScenes, another of the search folders. An empty string still
    // writes a file, while nullopt writes none.
    if (GetParam().content) folder.write("GameScenes/sound_list.plist", *GetParam().content);
    AppDelegate application;
    EXPECT_TRUE(application.applicationDidFinishLaunching());
    EXPECT_TRUE(application.getSoundList().empty());
    EXPECT_EQ(engine::FileUtils::shared().getSearchPaths().size(), 4u);
}

// The last two fail differently: "not_a_plist" breaks off in the middle of the dictionary, while
// "array_root" is well formed but has an array where the dictionary of sounds belongs.
INSTANTIATE_TEST_SUITE_P(
    Files, AppDelegateBadSoundList,
    ::testing::Values(BadSoundList{"missing", std::nullopt}, BadSoundList{"empty", ""},
                      BadSoundList{"not_a_plist", "<dict><key>Kick"},
                      BadSoundList{"array_root", plistDocument("<array><string>kick.wav</string></array>")}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AppDelegateTest, BackgroundStopsTheFrameLoopAndForegroundResumesTheSceneWhereItWas) {
    AppDelegate application;
    application.applicationDidFinishLaunching();
    director->runFrame(0.3f);
    application.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    // Offers a whole second of frames while stopped. If that time counted, the full picture would
    // already be there.
    for (int i = 0; i < 10; ++i) director->runFrame(0.1f);
    engine::Scene* scene = director->getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->findDescendantByName(LoadingScene::FullPictureName), nullptr) << "timers stand still";

    application.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    // With 0.3 s from before the pause, this second 0.3 s is enough to bring up the full picture,
    // so the timer went on from where it stood instead of starting over.
    director->runFrame(0.3f);
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_NE(scene->findDescendantByName(LoadingScene::FullPictureName), nullptr);
}

}  // namespace
