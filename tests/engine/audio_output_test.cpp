#include <AL/alc.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app_package_fixture.h"
#include "engine/audio.h"
#include "engine/file_utils.h"
#include "resource_fixture.h"

namespace {

namespace fs = std::filesystem;

void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A quarter second of a 440 Hz tone, 16-bit mono PCM.
std::string toneWav() {
    constexpr std::uint32_t Rate = 22050;
    std::string samples;
    for (std::uint32_t i = 0; i < Rate / 4; ++i) {
        const double value = std::sin(2.0 * M_PI * 440.0 * i / Rate) * 8000.0;
        putLittleEndian(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
    }
    std::string wav = "RIFF";
    putLittleEndian(wav, static_cast<std::uint32_t>(36 + samples.size()), 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, 1, 2);  // PCM
    putLittleEndian(wav, 1, 2);  // mono
    putLittleEndian(wav, Rate, 4);
    putLittleEndian(wav, Rate * 2, 4);
    putLittleEndian(wav, 2, 2);
    putLittleEndian(wav, 16, 2);
    wav += "data";
    putLittleEndian(wav, static_cast<std::uint32_t>(samples.size()), 4);
    return wav + samples;
}

// Silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, mono): a header and
// zeroed side information and main data decode to silence.
std::string silentMp3() {
    constexpr int FrameBytes = 144 * 128000 / 44100;
    std::string frame(FrameBytes, '\0');
    frame[0] = static_cast<char>(0xff);
    frame[1] = static_cast<char>(0xfb);
    frame[2] = static_cast<char>(0x90);
    frame[3] = static_cast<char>(0xc0);
    std::string mp3;
    for (int i = 0; i < 40; ++i) mp3 += frame;
    return mp3;
}

// Sound files in a fresh folder. The tests run with OpenAL's null output
// (ALSOFT_DRIVERS=null): a device that plays to nowhere.
class AudioOutput : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("mixer-audio-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        write("tone.wav", toneWav());
        write("quiet.mp3", silentMp3());
        write("broken.wav", "RIFF but not really a sound");
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    void write(const std::string& name, const std::string& content) const {
        std::ofstream(folder_ / name, std::ios::binary) << content;
    }

private:
    fs::path folder_;
};

TEST_F(AudioOutput, PlaysEffectsAndMusicOnTheNullOutput) {
    resources_test::LogCapture log;
    auto engine = engine::createDeviceAudioEngine();
    engine->preloadEffect(path("tone.wav"));

    struct EffectCase {
        const char* file;
        bool loop;
        float pitch, pan, gain;
    };
    const EffectCase cases[] = {{"tone.wav", false, 1.0f, 0.0f, 1.0f},  {"tone.wav", true, 1.5f, -1.0f, 0.5f},
                                {"tone.wav", false, 0.5f, 1.0f, 0.0f},  {"quiet.mp3", false, 1.0f, 0.3f, 0.8f},
                                {"tone.wav", false, 1.0f, -7.0f, 9.0f}};  // out of range: clamped
    std::vector<unsigned> ids;
    for (const EffectCase& c : cases) {
        const unsigned id = engine->playEffect(path(c.file), c.loop, c.pitch, c.pan, c.gain);
        EXPECT_NE(id, 0u) << c.file;
        for (unsigned earlier : ids) EXPECT_NE(id, earlier);
        ids.push_back(id);
    }
    engine->stopEffect(ids[1]);
    engine->stopEffect(ids[1]);  // twice, and unknown ids, are harmless
    engine->stopEffect(987654);
    engine->stopAllEffects();

    for (const char* music : {"quiet.mp3", "tone.wav"}) {
        engine->playBackgroundMusic(path(music), true);
        EXPECT_TRUE(engine->isBackgroundMusicPlaying()) << music;
    }
    engine->stopBackgroundMusic();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    EXPECT_EQ(log.countContaining("sound"), 0u) << (log.lines().empty() ? "" : log.lines().front());
}

// A scene shuts the sound down as it leaves; the next one plays again.
TEST_F(AudioOutput, PlaysAgainAfterEnd) {
    auto engine = engine::createDeviceAudioEngine();
    engine->playBackgroundMusic(path("quiet.mp3"), true);
    ASSERT_TRUE(engine->isBackgroundMusicPlaying());
    EXPECT_NE(engine->playEffect(path("tone.wav"), true, 1.0f, 0.0f, 1.0f), 0u);

    engine->end();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->end();  // ending twice is harmless

    EXPECT_NE(engine->playEffect(path("tone.wav"), false, 1.0f, 0.0f, 1.0f), 0u);
    engine->playBackgroundMusic(path("quiet.mp3"), true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
}

std::size_t threadsOfThisProcess() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

// The process's threads, given a moment to come to `expected`: a thread
// leaves the kernel's list just after its join has returned.
std::size_t threadsComingTo(std::size_t expected) {
    for (int wait = 0; wait < 1000 && threadsOfThisProcess() != expected; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return threadsOfThisProcess();
}

// A scene change stops the sound but keeps the output open: the next scene
// plays through the same device and mixing context, not a reopened one.
// Between scenes, and while the app is away, the output's stream rests: its
// mixing thread (the null output's) is gone until something plays again,
// and a resume between scenes does not wake it.
TEST_F(AudioOutput, EndKeepsTheOutputOpenWithItsStreamResting) {
    auto engine = engine::createDeviceAudioEngine();
    const std::size_t before = threadsOfThisProcess();
    engine->playBackgroundMusic(path("tone.wav"), true);
    ASSERT_NE(engine->playEffect(path("tone.wav"), true, 1.0f, 0.0f, 1.0f), 0u);
    ALCcontext* const context = alcGetCurrentContext();
    ASSERT_NE(context, nullptr);
    ALCdevice* const device = alcGetContextsDevice(context);
    const std::size_t playing = threadsOfThisProcess();
    ASSERT_GT(playing, before) << "the output mixes on a thread of its own";

    struct Step {
        const char* what;
        std::function<void()> call;
        bool streamRuns;
    };
    const Step steps[] = {
        {"scene ends", [&] { engine->end(); }, false},
        {"app away between scenes", [&] { engine->pause(); }, false},
        {"app back between scenes", [&] { engine->resume(); }, false},
        {"next scene plays", [&] { engine->playEffect(path("tone.wav"), false, 1.0f, 0.0f, 1.0f); }, true},
        {"app away", [&] { engine->pause(); }, false},
        {"effect while away", [&] { engine->playEffect(path("tone.wav"), false, 1.0f, 0.0f, 1.0f); }, false},
        {"app back", [&] { engine->resume(); }, true},
        {"scene ends again", [&] { engine->end(); }, false},
        {"music of the next scene", [&] { engine->playBackgroundMusic(path("quiet.mp3"), true); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.call();
        const std::size_t expected = step.streamRuns ? playing : playing - 1;
        EXPECT_EQ(threadsComingTo(expected), expected);
        EXPECT_EQ(alcGetCurrentContext(), context) << "the output stays open";
        EXPECT_EQ(alcGetContextsDevice(context), device);
    }
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->end();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying()) << "the scene's music stops with it";
}

TEST_F(AudioOutput, MissingAndBrokenFilesPlayNothingAndAreReportedOnce) {
    resources_test::LogCapture log;
    auto engine = engine::createDeviceAudioEngine();
    for (int attempt = 0; attempt < 3; ++attempt) {
        for (const std::string name : {"nowhere.wav", "broken.wav"}) {
            engine->preloadEffect(path(name));
            EXPECT_EQ(engine->playEffect(path(name), false, 1.0f, 0.0f, 1.0f), 0u) << name;
        }
        engine->playBackgroundMusic("nowhere.mp3", true);
        EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    }
    EXPECT_EQ(log.countContaining("nowhere.wav"), 1u);
    EXPECT_EQ(log.countContaining("broken.wav"), 1u);
    EXPECT_EQ(log.countContaining("nowhere.mp3"), 1u);
    EXPECT_NE(engine->playEffect(path("tone.wav"), false, 1.0f, 0.0f, 1.0f), 0u) << "good files still play";
}

// With no device to open, the engine is silent, says so once, and every
// call stays harmless, also across end().
TEST_F(AudioOutput, RunsSilentWithNoDevice) {
    resources_test::LogCapture log;
    auto engine = engine::createDeviceAudioEngine();
    if (engine->playEffect(path("tone.wav"), false, 1.0f, 0.0f, 1.0f) != 0) {
        GTEST_SKIP() << "a sound device is there (CTest runs this once more with none)";
    }
    for (int round = 0; round < 2; ++round) {
        engine->preloadEffect(path("tone.wav"));
        EXPECT_EQ(engine->playEffect(path("tone.wav"), true, 1.0f, 0.0f, 1.0f), 0u);
        engine->stopEffect(1);
        engine->stopAllEffects();
        engine->playBackgroundMusic(path("quiet.mp3"), true);
        EXPECT_FALSE(engine->isBackgroundMusicPlaying());
        engine->stopBackgroundMusic();
        engine->end();
    }
    EXPECT_EQ(log.countContaining("no audio device"), 1u);
}

// The rendered mix, in 10 ms blocks: whether each block sounds, per channel.
struct Mix {
    static constexpr std::size_t BlockFrames = engine::RenderedAudioEngine::Rate / 100;
    std::vector<std::int16_t> samples;  // stereo, interleaved

    static Mix of(engine::RenderedAudioEngine& engine, double seconds) {
        Mix mix;
        mix.samples.resize(static_cast<std::size_t>(seconds * 100) * BlockFrames * 2);
        engine.render(mix.samples.data(), mix.samples.size() / 2);
        return mix;
    }
    std::size_t blocks() const { return samples.size() / 2 / BlockFrames; }
    int peak(std::size_t block, int channel) const {
        int loudest = 0;
        for (std::size_t i = block * BlockFrames; i < (block + 1) * BlockFrames; ++i) {
            loudest = std::max(loudest, std::abs(static_cast<int>(samples[i * 2 + channel])));
        }
        return loudest;
    }
    // OpenAL fades a stopped or held sound out over a few milliseconds (no
    // click): the mix's first block after a stop or a pause.
    static void fadeOut(engine::RenderedAudioEngine& engine) { of(engine, 0.01); }
    bool sounds(std::size_t block) const { return std::max(peak(block, 0), peak(block, 1)) > 500; }
    std::size_t soundingBlocks() const {
        std::size_t count = 0;
        for (std::size_t block = 0; block < blocks(); ++block) count += sounds(block) ? 1 : 0;
        return count;
    }
};

// The tone lasts 0.25 s: 25 blocks at its recorded speed, fewer played faster.
TEST_F(AudioOutput, RenderedEffectsPlayAtTheirPitchAndPan) {
    struct EffectCase {
        const char* name;
        float pitch, pan;
        std::size_t blocks;
        int louder;  // the channel that sounds louder, -1 for neither
    };
    const EffectCase cases[] = {{"centred", 1.0f, 0.0f, 25, -1},
                                {"left", 1.0f, -1.0f, 25, 0},
                                {"right", 1.0f, 1.0f, 25, 1},
                                {"twice_as_fast", 2.0f, 0.0f, 13, -1}};
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto engine = engine::createRenderedAudioEngine();
        ASSERT_NE(engine->playEffect(path("tone.wav"), false, c.pitch, c.pan, 1.0f), 0u);
        const Mix mix = Mix::of(*engine, 0.5);
        EXPECT_NEAR(static_cast<double>(mix.soundingBlocks()), static_cast<double>(c.blocks), 1.0);
        EXPECT_TRUE(mix.sounds(0)) << "the effect starts with the mix";
        const int left = mix.peak(2, 0), right = mix.peak(2, 1);
        if (c.louder < 0) {
            EXPECT_NEAR(left, right, std::max(left, right) / 10);
        } else {
            const int louder = c.louder == 0 ? left : right, quieter = c.louder == 0 ? right : left;
            EXPECT_GT(louder, 2 * quieter);
        }
    }
}

TEST_F(AudioOutput, RenderedMusicLoopsUntilStoppedAndPlaysOnceOtherwise) {
    auto engine = engine::createRenderedAudioEngine();
    engine->playBackgroundMusic(path("tone.wav"), true);
    const Mix looped = Mix::of(*engine, 1.0);
    EXPECT_EQ(looped.soundingBlocks(), looped.blocks()) << "a loop sounds from the start, without a gap";
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
    engine->stopBackgroundMusic();
    Mix::fadeOut(*engine);
    EXPECT_EQ(Mix::of(*engine, 0.1).soundingBlocks(), 0u);

    engine->playBackgroundMusic(path("tone.wav"), false);
    EXPECT_NEAR(static_cast<double>(Mix::of(*engine, 1.0).soundingBlocks()), 25.0, 1.0);
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
}

// Effects overlap: each plays on, whatever starts or stops beside it.
TEST_F(AudioOutput, RenderedEffectsOverlapAndStopOneByOne) {
    auto engine = engine::createRenderedAudioEngine();
    const unsigned looping = engine->playEffect(path("tone.wav"), true, 1.0f, 0.0f, 0.5f);
    Mix::of(*engine, 0.1);
    const unsigned once = engine->playEffect(path("tone.wav"), false, 1.0f, 0.0f, 0.5f);
    const Mix both = Mix::of(*engine, 0.1);
    engine->stopEffect(once);
    Mix::fadeOut(*engine);
    const Mix alone = Mix::of(*engine, 0.5);
    EXPECT_EQ(both.soundingBlocks(), both.blocks());
    EXPECT_EQ(alone.soundingBlocks(), alone.blocks()) << "the loop plays on after the other stopped";
    engine->stopEffect(looping);
    Mix::fadeOut(*engine);
    EXPECT_EQ(Mix::of(*engine, 0.1).soundingBlocks(), 0u);
}

// Paused, nothing sounds however long the pause; resumed, every sound goes
// on from where it was, and one started while paused waits for the resume.
TEST_F(AudioOutput, RenderedMixIsSilentWhilePausedAndLosesNothing) {
    auto engine = engine::createRenderedAudioEngine();
    engine->playEffect(path("tone.wav"), false, 1.0f, 0.0f, 1.0f);
    engine->playBackgroundMusic(path("tone.wav"), false);
    const Mix before = Mix::of(*engine, 0.1);
    engine->pause();
    engine->playEffect(path("tone.wav"), false, 1.0f, 0.0f, 1.0f);
    Mix::fadeOut(*engine);
    const Mix paused = Mix::of(*engine, 1.0);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying()) << "held, not stopped";
    engine->resume();
    const Mix after = Mix::of(*engine, 1.0);
    EXPECT_EQ(paused.soundingBlocks(), 0u);
    EXPECT_EQ(before.soundingBlocks(), 10u);
    EXPECT_NEAR(static_cast<double>(after.soundingBlocks()), 25.0, 1.0) << "the rest of the first two and all of the third";
}

// A rendered engine is silent until it plays, and after end(); it plays again after it.
TEST_F(AudioOutput, RenderedMixIsSilenceAroundWhatPlays) {
    auto engine = engine::createRenderedAudioEngine();
    EXPECT_EQ(Mix::of(*engine, 0.1).soundingBlocks(), 0u);
    engine->playEffect(path("tone.wav"), true, 1.0f, 0.0f, 1.0f);
    engine->end();
    EXPECT_EQ(Mix::of(*engine, 0.1).soundingBlocks(), 0u);
    engine->playEffect(path("tone.wav"), false, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(Mix::of(*engine, 0.1).soundingBlocks(), 10u);
}

// A preloaded file is decoded once for the engine's life: the scene that
// ends the sound does not make the next one read it again.
TEST_F(AudioOutput, DecodesEachFileOnceAcrossEnd) {
    resources_test::LogCapture log;
    auto engine = engine::createRenderedAudioEngine();
    engine->preloadEffect(path("tone.wav"));
    engine->end();
    write("tone.wav", "damaged after it was preloaded");
    EXPECT_NE(engine->playEffect(path("tone.wav"), false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(Mix::of(*engine, 0.1).soundingBlocks(), 10u);
    EXPECT_EQ(log.countContaining("sound"), 0u) << (log.lines().empty() ? "" : log.lines().front());
}

// A phone's resources are its app package: a sound found in one plays the same.
TEST_F(AudioOutput, PlaysASoundFromAnAppPackage) {
    const fs::path package = fs::path(path("sounds.apk"));
    resources_test::writePackage(package, {{"assets/Sounds/tone.wav", toneWav()}});
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::vector<std::string> roots = files.getResourceRoots(), folders = files.getSearchPaths();
    files.setResourceRoots({package.string()});
    files.setSearchPaths({"Sounds"});
    auto engine = engine::createRenderedAudioEngine();
    EXPECT_NE(engine->playEffect("tone.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_NEAR(static_cast<double>(Mix::of(*engine, 0.5).soundingBlocks()), 25.0, 1.0);
    files.setResourceRoots(roots);
    files.setSearchPaths(folders);
}

TEST(AudioEngineSlot, IsSilentUntilOneIsInstalledAndAfterItIsRemoved) {
    EXPECT_EQ(engine::audio().playEffect("anything.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    auto device = engine::createDeviceAudioEngine();
    engine::AudioEngine* installed = device.get();
    engine::setAudioEngine(std::move(device));
    EXPECT_EQ(&engine::audio(), installed);
    engine::setAudioEngine(nullptr);
    EXPECT_NE(&engine::audio(), installed);
    EXPECT_FALSE(engine::audio().isBackgroundMusicPlaying());
}

}  // namespace
