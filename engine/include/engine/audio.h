#pragma once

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
    // Shuts the audio down; a later play brings it back.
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
    void end() override {}
};

// The device's sound output: effects (loop, pan, gain) and one background
// music track. The device opens on first use and closes with end(); a later
// preload or play opens it again. When no device opens (no driver, no sound
// card) the engine stays silent, logs once, and every call stays harmless.
// A platform may ignore pitch.
std::unique_ptr<AudioEngine> createDeviceAudioEngine();

// The process's audio engine; silent until one is installed.
AudioEngine& audio();
void setAudioEngine(std::unique_ptr<AudioEngine> engine);

}  // namespace engine
