/*
 * Exercises the device audio engine end to end by playing small generated sound files, with SDL's
 * driver choice steered through the SDL_AUDIODRIVER environment variable. The fixture writes the
 * files to a per-process folder before each test and restores the variable afterwards, and the
 * tests set the variable before they create an engine. Results are read from effect ids, where 0
 * means nothing played, from the music state and from counts of captured log lines. The last test
 * covers the global engine slot instead and needs no files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/audio.h"
#include "resource_fixture.h"

namespace {

namespace fs = std::filesystem;

// Lowest byte first, whatever the host's byte order: 22050 is 0x5622, so four bytes come out as 22
// 56 00 00. bytes must stay at 4 or below, since shifting a 32-bit value by 32 or more is
// undefined.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A quarter second of a 440 Hz tone, 16-bit mono PCM.
std::string toneWav() {
    constexpr std::uint32_t Rate = 22050;
    std::string samples;
    // Rate / 4 rounds down to 5512 samples, which makes 11024 bytes of data.
    for (std::uint32_t i = 0; i < Rate / 4; ++i) {
        const double value = std::sin(2.0 * M_PI * 440.0 * i / Rate) * 8000.0;
        // Goes through int16_t first, because converting a negative double straight to an unsigned
        // type is undefined; the second cast then keeps the two's complement bits.
        putLittleEndian(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
    }
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the header plus 11024 of
    // samples gives 11060.
    putLittleEndian(wav, static_cast<std::uint32_t>(36 + samples.size()), 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, 1, 2);  // PCM
    putLittleEndian(wav, 1, 2);  // mono
    putLittleEndian(wav, Rate, 4);
    // Bytes per second, then bytes per sample frame: 22050 * 2 = 44100 and 2, both for one 16-bit
    // channel.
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
    // 18432000 / 44100 is 417.96, cut to 417. The header leaves the padding bit clear, so each
    // frame must be exactly this long for the next sync word to sit where a decoder looks for it.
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

// Sound files in a fresh folder, and the audio driver chosen for the test.
class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("mixer-audio-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        write("tone.wav", toneWav());
        write("quiet.mp3", silentMp3());
        write("broken.wav", "RIFF but not really a sound");
        // The text is copied because a later setenv may invalidate the pointer. An unset variable
        // is kept apart from a set one, so TearDown can unset it again.
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        savedDriver_ = driver ? std::optional<std::string>(driver) : std::nullopt;
    }
    void TearDown() override {
        if (savedDriver_) setenv("SDL_AUDIODRIVER", savedDriver_->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(folder_);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    void write(const std::string& name, const std::string& content) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // an engine opens it.
        std::ofstream(folder_ / name, std::ios::binary) << content;
    }

private:
    fs::path folder_;
    std::optional<std::string> savedDriver_;
};

TEST_F(MixerAudio, PlaysEffectsAndMusicWithTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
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
TEST_F(MixerAudio, PlaysAgainAfterEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto engine = engine::createDeviceAudioEngine();
    engine->playBackgroundMusic(path("quiet.mp3"), true);
    ASSERT_TRUE(engine->isBackgroundMusicPlaying());
    EXPECT_NE(engine->playEffect(path("tone.wav"), true, 1.0f, 0.0f, 1.0f), 0u);

    // A looping effect and looping music have both been started and not stopped, so end() has to
    // silence them itself.
    engine->end();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    engine->end();  // ending twice is harmless

    EXPECT_NE(engine->playEffect(path("tone.wav"), false, 1.0f, 0.0f, 1.0f), 0u);
    engine->playBackgroundMusic(path("quiet.mp3"), true);
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
}

TEST_F(MixerAudio, MissingAndBrokenFilesPlayNothingAndAreReportedOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    resources_test::LogCapture log;
    auto engine = engine::createDeviceAudioEngine();
    // Each WAV name is asked for six times, by preload and play in three rounds, and the missing
    // music three times, yet each may leave just one log line.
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

// With no driver to open, the engine is silent, says so once, and every
// call stays harmless, also across end().
TEST_F(MixerAudio, RunsSilentWithNoDevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    resources_test::LogCapture log;
    auto engine = engine::createDeviceAudioEngine();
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

    // A device that appears later is used after the next end().
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_NE(engine->playEffect(path("tone.wav"), false, 1.0f, 0.0f, 1.0f), 0u);
}

TEST(AudioEngineSlot, IsSilentUntilOneIsInstalledAndAfterItIsRemoved) {
    EXPECT_EQ(engine::audio().playEffect("anything.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = engine::createDeviceAudioEngine();
    // Taken before the move empties the smart pointer; from then on it serves only for comparing
    // addresses.
    engine::AudioEngine* installed = mixer.get();
    engine::setAudioEngine(std::move(mixer));
    EXPECT_EQ(&engine::audio(), installed);
    engine::setAudioEngine(nullptr);
    EXPECT_NE(&engine::audio(), installed);
    EXPECT_FALSE(engine::audio().isBackgroundMusicPlaying());
}

}  // namespace
