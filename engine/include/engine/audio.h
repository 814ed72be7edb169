#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// The audio interface. File names are full paths or bare names that the
// implementation resolves through the file utilities.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual void preloadEffect(const std::string& file) = 0;
    // Returns an id for stopEffect; 0 when nothing plays.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    // Holds every effect and the music where they are, and plays them on
    // from there: the host's app went to the background and came back.
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Stops the music and every effect: the scene is leaving. A later
    // preload or play sounds again.
    virtual void end() = 0;
};

// Plays nothing and never fails. Tests derive from it to note only the calls
// they look at.
class SilentAudioEngine : public AudioEngine {
public:
    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return false; }
    void pause() override {}
    void resume() override {}
    void end() override {}
};

// The device's mixing, rendered when asked instead of played: a run's sound
// at scene time, whatever the machine's speed. Stereo 16-bit at Rate.
class RenderedAudioEngine : public AudioEngine {
public:
    static constexpr int Rate = 44100;
    static constexpr int Channels = 2;
    // Mixes the next `frames` sample frames (one sample a channel each) into
    // out; silence while nothing plays.
    virtual void render(std::int16_t* out, std::size_t frames) = 0;
};

// The device's sound output: effects (loop, pan, gain) and one background
// music track. The device opens on first use and stays open until the
// engine goes: from end() to the next preload or play its stream rests, so
// the next scene's first sound does not reopen it. When no device opens (no
// driver, no sound card) the engine stays silent, logs once, tries again
// after end(), and every call stays harmless.
std::unique_ptr<AudioEngine> createDeviceAudioEngine();
// The same engine on no device: its mix comes out of render().
std::unique_ptr<RenderedAudioEngine> createRenderedAudioEngine();

// The process's audio engine; silent until one is installed.
AudioEngine& audio();
void setAudioEngine(std::unique_ptr<AudioEngine> engine);

}  // namespace engine
