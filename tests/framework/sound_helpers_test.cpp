/*
 * Checks how a sound name becomes a played file, and that the help data is read from disk each
 * time. For sounds, the fixture installs an engine that writes down file names and an application
 * that supplies the list; playSoundWithName is then judged by what was written down. The help test
 * uses a temporary resource folder and must put the shared file settings back afterwards.
 */
#include "framework/sound_helpers.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/file_utils.h"
#include "framework/sound_list.h"

namespace {

class RecordingAudio final : public engine::SilentAudioEngine {
public:
    // Keeps a reference because the engine itself is given away to setAudioEngine, while the
    // fixture goes on reading the list.
    explicit RecordingAudio(std::vector<std::string>& played) : played_(played) {}
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override {
        EXPECT_FALSE(loop);
        EXPECT_EQ(pitch, 1.0f);
        EXPECT_EQ(pan, 0.0f);
        EXPECT_EQ(gain, 1.0f);
        played_.push_back(file);
        return 1;
    }

private:
    std::vector<std::string>& played_;
};

// No test hands this object to playSoundWithName; being alive as a fixture member is all the setup
// it gets.
class SoundListApplication final : public engine::Application, public SoundListSource {
public:
    bool applicationDidFinishLaunching() override { return true; }
    const engine::ValueMap& getSoundList() const override { return sounds; }
    engine::ValueMap sounds;
};

engine::Value files(std::initializer_list<const char*> names) {
    engine::ValueVector list;
    for (const char* name : names) list.emplace_back(std::string(name));
    return engine::Value(std::move(list));
}

class SoundHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setAudioEngine(std::make_unique<RecordingAudio>(played));
        application.sounds["kick"] = files({"kick.wav"});
        application.sounds["crowd"] = files({"crowd_1.mp3", "crowd_2.mp3", "crowd_3.mp3"});
        application.sounds["silence"] = files({});
        // A string where a list of files belongs, for the malformed case.
        application.sounds["broken"] = engine::Value(std::string("not a list"));
    }
    // Runs before the members are destroyed, so the recording engine is replaced while the list it
    // refers to still exists.
    void TearDown() override { engine::setAudioEngine(nullptr); }

    std::vector<std::string> played;
    SoundListApplication application;
};

TEST_F(SoundHelpersTest, OneVariantAlwaysPlaysThatFile) {
    for (int i = 0; i < 5; ++i) playSoundWithName("kick");
    EXPECT_EQ(played, std::vector<std::string>(5, "kick.wav"));
}

TEST_F(SoundHelpersTest, VariantsArePickedByTheSeededCGenerator) {
    // The expected files are drawn first, then the same seed replays the sequence for the real
    // calls. This holds only if each play takes exactly one lrand48() and reduces it the same way:
    // a draw of 7 gives 7 % 3 + 1 = 2, so crowd_2.mp3. An extra draw anywhere would shift all
    // later picks.
    srand48(7);
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) expected.push_back("crowd_" + std::to_string(lrand48() % 3 + 1) + ".mp3");
    srand48(7);
    for (int i = 0; i < 20; ++i) playSoundWithName("crowd");
    EXPECT_EQ(played, expected);
}

TEST_F(SoundHelpersTest, UnknownEmptyOrMalformedEntriesPlayNothing) {
    for (const char* name : {"missing", "silence", "broken", "missing"}) playSoundWithName(name);
    EXPECT_TRUE(played.empty());
}

TEST(HelperData, ReadsHelpPlistAnewOnEveryCall) {
    const auto root = std::filesystem::temp_directory_path() / "footy_help_data_test";
    std::filesystem::create_directories(root / "GameScenes");
    auto write = [&](const char* text) {
        // The stream is a temporary that replaces the old contents and closes at the end of this
        // statement, so the file is complete before it is read.
        std::ofstream(root / "GameScenes" / "help.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>Tutorials</key><array>"
            << "<string>" << text << "</string></array></dict></plist>";
    };
    auto& files = engine::FileUtils::shared();
    // FileUtils is shared by the whole process, so its roots and folders are saved here and
    // restored below for later tests.
    const auto roots = files.getResourceRoots();
    const auto folders = files.getSearchPaths();
    files.setResourceRoots({root.string()});
    files.setSearchPaths({"GameScenes"});

    write("Drag back to aim");
    EXPECT_EQ(getHelperData()["Tutorials"].asValueVector().at(0).asString(), "Drag back to aim");
    // Same path, new text: a result cached from the first call would still give the old line.
    write("Tap the ball");
    EXPECT_EQ(getHelperData()["Tutorials"].asValueVector().at(0).asString(), "Tap the ball");

    files.setResourceRoots(roots);
    files.setSearchPaths(folders);
    std::filesystem::remove_all(root);
}

}  // namespace
