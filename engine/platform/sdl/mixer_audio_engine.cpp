/*
 * Plays effects and one piece of background music through SDL_mixer, called by way of the function
 * table MixerLibrary hands out. The device opens on the first preload or play; if that fails,
 * calls do nothing until end() returns the state to Closed. Effects are decoded once per full path
 * and kept until end(), while music streams from file bytes held beside it. Callers know an effect
 * by its id, which a table of channels leads back to the channel playing it.
 */
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "alsa_messages.h"
#include "audio_output.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "mixer_library.h"

namespace engine::platform {

namespace {

constexpr int OutputRate = 44100;
constexpr int OutputChannels = 2;
// Mix_OpenAudio counts this in sample frames: 1024 at 44100 a second is about 23 ms of sound per
// buffer.
constexpr int OutputChunkBytes = 1024;
constexpr int MixingChannels = 32;

// Sound through SDL_mixer: effects are WAV, MP3 or OGG. Pitch is ignored:
// effects play at their recorded speed. Sounds are decoded from their files'
// bytes, which the resources may hold in a package.
class MixerAudioEngine final : public AudioEngine {
public:
    ~MixerAudioEngine() override { end(); }

    void preloadEffect(const std::string& file) override {
        if (open()) effectFor(file);
    }

    unsigned playEffect(const std::string& file, bool loop, float /*pitch: not supported*/, float pan,
                        float gain) override {
        if (!open()) return 0;
        Mix_Chunk* chunk = effectFor(file);
        if (!chunk) return 0;
        // Channel -1 takes any free one; a loop count of -1 repeats without end, 0 plays once.
        const int channel = mix_->PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return 0;  // every channel busy: the effect is dropped
        mix_->Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        const float side = std::clamp(pan, -1.0f, 1.0f);
        // Only the side turned away from gets quieter: pan 0.5 gives left 127 and right 255, and
        // the centre leaves both at 255.
        const auto left = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f - side));
        const auto right = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f + side));
        mix_->SetPanning(channel, left, right);
        // Ids start at 1, as 0 tells the caller that nothing plays. Writing over the channel's old
        // id makes that id unknown, so a late stopEffect() for it cannot halt the new sound.
        const unsigned id = nextEffectId_++;
        effectOnChannel_[static_cast<std::size_t>(channel)] = id;
        return id;
    }

    void stopEffect(unsigned id) override {
        if (state_ != State::Open || id == 0) return;
        auto channel = std::find(effectOnChannel_.begin(), effectOnChannel_.end(), id);
        if (channel != effectOnChannel_.end()) mix_->HaltChannel(static_cast<int>(channel - effectOnChannel_.begin()));
    }

    void stopAllEffects() override {
        if (state_ == State::Open) mix_->HaltChannel(-1);
    }

    void playBackgroundMusic(const std::string& file, bool loop) override {
        if (!open()) return;
        const std::string path = resolve(file);
        if (path.empty()) return;
        // Must come before musicBytes_ is replaced, as the old music reads from them. A file that
        // cannot be found has already returned, leaving the current music playing.
        stopBackgroundMusic();
        std::optional<std::vector<std::uint8_t>> bytes = FileUtils::shared().readBytes(path);
        if (!bytes) return;
        musicBytes_ = std::move(*bytes);  // the music streams from them while it plays
        // The final 1 lets SDL_mixer close the stream object; the bytes under it stay ours.
        music_ = mix_->LoadMUS_RW(SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size())), 1);
        if (!music_) {
            reportOnce(path, "sound: cannot load music " + path + ": " + Mix_GetError());
            return;
        }
        if (mix_->PlayMusic(music_, loop ? -1 : 1) != 0) engine::log("sound: cannot play music: %s", Mix_GetError());
    }

    void stopBackgroundMusic() override {
        if (state_ != State::Open) return;
        // Halted, then freed, and only then are the bytes cleared that the music was reading.
        mix_->HaltMusic();
        if (music_) mix_->FreeMusic(music_);
        music_ = nullptr;
        musicBytes_.clear();
    }

    bool isBackgroundMusicPlaying() const override { return state_ == State::Open && mix_->PlayingMusic() != 0; }

    void end() override {
        if (state_ == State::Open) {
            // Nothing may be playing when the chunks are freed, and they are freed while the mixer
            // is still open. A failed open has already undone its own steps, so only Open needs
            // this.
            mix_->HaltChannel(-1);
            stopBackgroundMusic();
            for (auto& [path, chunk] : effects_) mix_->FreeChunk(chunk);
            effects_.clear();
            mix_->CloseAudio();
            mix_->Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        effectOnChannel_.clear();
        // The next sound opens the device again. nextEffectId_ runs on, so an id from before
        // cannot match a newer effect.
        state_ = State::Closed;
    }

private:
    enum class State { Closed, Open, Failed };

    // Opens the device on first use. A failure stays until end(), so a run
    // with no sound device tries once per scene, not once per effect.
    bool open() {
        if (state_ != State::Closed) return state_ == State::Open;
        const char* missing = "";
        mix_ = MixerLibrary::open(&missing);
        if (!mix_) return fail(missing, false);
        routeAlsaMessagesToDebugLog();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError(), false);
        mix_->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (mix_->OpenAudio(OutputRate, MIX_DEFAULT_FORMAT, OutputChannels, OutputChunkBytes) != 0) {
            return fail(Mix_GetError(), true);
        }
        mix_->AllocateChannels(MixingChannels);
        effectOnChannel_.assign(MixingChannels, 0);
        state_ = State::Open;
        return true;
    }

    // Logs before shutting down, since the reason may point at SDL's own error text, which later
    // SDL calls can overwrite. subsystemStarted says whether there is anything to shut down.
    bool fail(const char* why, bool subsystemStarted) {
        if (!silenceReported_) {
            engine::log("sound: no audio device (%s); running silent", why);
            silenceReported_ = true;
        }
        if (subsystemStarted) {
            mix_->Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        state_ = State::Failed;
        return false;
    }

    std::string resolve(const std::string& file) {
        std::string path = FileUtils::shared().fullPathForFilename(file);
        if (path.empty()) reportOnce(file, "sound: file not found: " + file);
        return path;
    }

    // Needs mix_, so open() must have succeeded. A failed load is not kept: each call tries again,
    // but reports once.
    Mix_Chunk* effectFor(const std::string& file) {
        const std::string path = resolve(file);
        if (path.empty()) return nullptr;
        if (auto found = effects_.find(path); found != effects_.end()) return found->second;
        const std::optional<std::vector<std::uint8_t>> bytes = FileUtils::shared().readBytes(path);
        // The effect is decoded whole here, so unlike music its file bytes can go when this
        // returns.
        Mix_Chunk* chunk =
            bytes ? mix_->LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1) : nullptr;
        if (!chunk) {
            reportOnce(path, "sound: cannot load effect " + path + ": " + Mix_GetError());
            return nullptr;
        }
        effects_.emplace(path, chunk);
        return chunk;
    }

    void reportOnce(const std::string& key, const std::string& message) {
        if (reported_.insert(key).second) engine::logText(message);
    }

    State state_ = State::Closed;
    const MixerLibrary* mix_ = nullptr;  // set by open()
    bool silenceReported_ = false;
    std::map<std::string, Mix_Chunk*> effects_;  // by full path
    Mix_Music* music_ = nullptr;
    std::vector<std::uint8_t> musicBytes_;
    std::vector<unsigned> effectOnChannel_;  // the id last started on each channel
    unsigned nextEffectId_ = 1;
    std::set<std::string> reported_;
};

}  // namespace

std::unique_ptr<AudioEngine> createAudioOutput() { return std::make_unique<MixerAudioEngine>(); }

}  // namespace engine::platform
