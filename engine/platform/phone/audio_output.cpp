// No sound in the phone build yet: OpenAL Soft and libsndfile are not among
// the libraries it compiles in. Scenes run the same, silent; a rendered mix
// is silence.
#include <algorithm>

#include "audio_output.h"

namespace engine::platform {

namespace {

class SilentRenderedAudio final : public RenderedAudioEngine {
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
    void render(std::int16_t* out, std::size_t frames) override { std::fill(out, out + frames * Channels, std::int16_t{0}); }
};

}  // namespace

std::unique_ptr<AudioEngine> createAudioOutput() { return std::make_unique<SilentAudioEngine>(); }

std::unique_ptr<RenderedAudioEngine> createRenderedAudioOutput() { return std::make_unique<SilentRenderedAudio>(); }

}  // namespace engine::platform
