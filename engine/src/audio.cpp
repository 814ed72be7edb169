/*
 * Holds the one audio engine that audio() hands out, a silent one until another is installed.
 */
#include "engine/audio.h"

#include "audio_output.h"

namespace engine {

namespace {
std::unique_ptr<AudioEngine>& installedEngine() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<SilentAudioEngine>();
    return engine;
}
}  // namespace

std::unique_ptr<AudioEngine> createDeviceAudioEngine() { return platform::createAudioOutput(); }

std::unique_ptr<RenderedAudioEngine> createRenderedAudioEngine() { return platform::createRenderedAudioOutput(); }

AudioEngine& audio() { return *installedEngine(); }

void setAudioEngine(std::unique_ptr<AudioEngine> engine) {
    // Replacing destroys the old engine, so references taken from audio() before end here; null
    // brings back silence.
    installedEngine() = engine ? std::move(engine) : std::make_unique<SilentAudioEngine>();
}

}  // namespace engine
