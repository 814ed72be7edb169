// Sound through OpenAL Soft, on the desktop and on a phone (where it plays
// through Android's OpenSL ES): every file is decoded once into a buffer
// kept for the engine's life, effects play on a fixed set of voices and the
// music on one more. OpenAL mixes on its own thread; a rendered engine
// mixes when asked. The output opens once and stays open across scenes:
// between them, and while the app is away, its stream rests.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "alsa_messages.h"
#include "audio_output.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "sound_decoder.h"

namespace engine::platform {

namespace {

constexpr int EffectVoices = 32;
// OpenAL refuses a pitch of 0 or less; beyond these a sound is noise.
constexpr float LowestPitch = 0.25f;
constexpr float HighestPitch = 4.0f;

enum class Output { Device, Rendered };

bool isSounding(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

class OpenAlAudioEngine final : public RenderedAudioEngine {
public:
    explicit OpenAlAudioEngine(Output output) : output_(output) {}
    ~OpenAlAudioEngine() override { close(); }

    void preloadEffect(const std::string& file) override {
        if (ready()) bufferFor(file);
    }

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override {
        if (!ready()) return 0;
        const ALuint buffer = bufferFor(file);
        if (buffer == 0) return 0;
        auto voice = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !isSounding(v.source); });
        if (voice == voices_.end()) return 0;  // every voice busy: the effect is dropped
        alSourcef(voice->source, AL_PITCH, std::clamp(pitch, LowestPitch, HighestPitch));
        alSourcef(voice->source, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
        // A mono sound is placed on a circle round the listener, from left
        // (-1) to right (1), at one distance: panned at the same loudness.
        const float side = std::clamp(pan, -1.0f, 1.0f);
        alSource3f(voice->source, AL_POSITION, side, 0.0f, -std::sqrt(1.0f - side * side));
        start(voice->source, buffer, loop);
        voice->id = nextEffectId_++;
        return voice->id;
    }

    void stopEffect(unsigned id) override {
        if (id == 0 || !current()) return;
        for (const Voice& voice : voices_) {
            if (voice.id == id) alSourceStop(voice.source);
        }
    }

    void stopAllEffects() override {
        if (!current()) return;
        for (const Voice& voice : voices_) alSourceStop(voice.source);
    }

    void playBackgroundMusic(const std::string& file, bool loop) override {
        if (!ready()) return;
        const ALuint buffer = bufferFor(file);
        if (buffer == 0) return;
        alSourceStop(music_);
        start(music_, buffer, loop);
    }

    void stopBackgroundMusic() override {
        if (current()) alSourceStop(music_);
    }

    bool isBackgroundMusicPlaying() const override { return current() && isSounding(music_); }

    void pause() override {
        paused_ = true;
        if (!current()) return;
        forEachSource([](ALuint source) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) alSourcePause(source);
        });
        settleStream();
    }

    void resume() override {
        paused_ = false;
        if (!current()) return;
        settleStream();
        forEachSource([](ALuint source) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state == AL_PAUSED) alSourcePlay(source);
        });
    }

    // The scene's music and effects stop; the output stays open for the
    // next scene (opening it costs that scene's first frame milliseconds),
    // its stream resting until something plays. An output that failed to
    // open is tried again by the next scene.
    void end() override {
        if (state_ == State::Failed) state_ = State::Closed;
        if (!current()) return;
        forEachSource([](ALuint source) { alSourceStop(source); });
        resting_ = true;
        settleStream();
    }

    void render(std::int16_t* out, std::size_t frames) override {
        if (output_ == Output::Rendered && current()) {
            alcRenderSamplesSOFT(device_, out, static_cast<ALCsizei>(frames));
        } else {
            std::fill(out, out + frames * Channels, std::int16_t{0});
        }
    }

private:
    enum class State { Closed, Open, Failed };

    struct Voice {
        ALuint source = 0;
        unsigned id = 0;  // of the effect last started on it
    };

    // The context is the process's current one while this engine is used.
    bool current() const {
        if (state_ != State::Open) return false;
        alcMakeContextCurrent(context_);
        return true;
    }

    // Opens the output on first use, and wakes it after end(). A failure
    // stays until end(), so a run with no sound device tries once per
    // scene, not once per effect.
    bool ready() {
        if (state_ == State::Closed) open();
        if (!current()) return false;
        resting_ = false;
        settleStream();
        return true;
    }

    // The device's stream runs while a scene may sound: not while the app is
    // away (a phone's audio stream stops then too), nor between scenes. A
    // rendered engine has no stream: it mixes when asked.
    void settleStream() {
        const bool run = !paused_ && !resting_;
        if (!canPauseStream_ || run == streamRunning_) return;
        if (run) {
            alcDeviceResumeSOFT(device_);
        } else {
            alcDevicePauseSOFT(device_);
        }
        streamRunning_ = run;
    }

    void open() {
        routeAlsaMessagesToDebugLog();
        device_ = output_ == Output::Device ? alcOpenDevice(nullptr) : alcLoopbackOpenDeviceSOFT(nullptr);
        if (!device_) return fail("no output opens");
        const ALCint renderedFormat[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                         ALC_FREQUENCY, Rate, 0};
        context_ = alcCreateContext(device_, output_ == Output::Rendered ? renderedFormat : nullptr);
        if (!context_ || !alcMakeContextCurrent(context_)) return fail("no mixing context");
        alDistanceModel(AL_NONE);  // panning only: no sound fades with distance
        std::vector<ALuint> sources(EffectVoices + 1);
        alGetError();
        alGenSources(static_cast<ALsizei>(sources.size()), sources.data());
        if (alGetError() != AL_NO_ERROR) return fail("no voices");
        for (ALuint source : sources) alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        music_ = sources.back();
        sources.pop_back();
        for (ALuint source : sources) voices_.push_back(Voice{source});
        canPauseStream_ = output_ == Output::Device && alcIsExtensionPresent(device_, "ALC_SOFT_pause_device");
        streamRunning_ = true;
        state_ = State::Open;
    }

    void fail(const char* why) {
        if (!silenceReported_) {
            engine::log("sound: no audio device (%s); running silent", why);
            silenceReported_ = true;
        }
        close();
        state_ = State::Failed;
    }

    void close() {
        if (state_ == State::Open) {
            alcMakeContextCurrent(context_);
            forEachSource([](ALuint source) { alSourceStop(source); });
            for (const Voice& voice : voices_) alDeleteSources(1, &voice.source);
            alDeleteSources(1, &music_);
            for (const auto& [path, buffer] : buffers_) {
                if (buffer != 0) alDeleteBuffers(1, &buffer);
            }
        }
        if (context_) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
        }
        if (device_) alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
        voices_.clear();
        buffers_.clear();
        canPauseStream_ = false;
        streamRunning_ = false;
        state_ = State::Closed;
    }

    template <typename Visit>
    void forEachSource(Visit visit) const {
        for (const Voice& voice : voices_) visit(voice.source);
        visit(music_);
    }

    // A new source sound starts held when the app is away, to play on with the rest.
    void start(ALuint source, ALuint buffer, bool loop) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(source);
        if (paused_) alSourcePause(source);
    }

    // The file's buffer, decoded the first time it is asked for while the
    // output is open and kept while it is; 0 when it cannot be played
    // (said once).
    ALuint bufferFor(const std::string& file) {
        const std::string path = FileUtils::shared().fullPathForFilename(file);
        if (path.empty()) {
            reportOnce(file, "sound: file not found: " + file);
            return 0;
        }
        if (auto found = buffers_.find(path); found != buffers_.end()) return found->second;
        ALuint& buffer = buffers_[path];
        const std::optional<std::vector<std::uint8_t>> bytes = FileUtils::shared().readBytes(path);
        std::string problem = "it cannot be read";
        const std::optional<DecodedSound> sound =
            bytes ? decodeSound(bytes->data(), bytes->size(), &problem) : std::nullopt;
        if (!sound) {
            reportOnce(path, "sound: cannot decode " + path + ": " + problem);
            return buffer;
        }
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, sound->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound->samples.data(),
                     static_cast<ALsizei>(sound->samples.size() * sizeof(std::int16_t)), sound->rate);
        if (alGetError() != AL_NO_ERROR) {
            reportOnce(path, "sound: cannot play " + path + ": the mixer refuses its samples");
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
        return buffer;
    }

    void reportOnce(const std::string& key, const std::string& message) {
        if (reported_.insert(key).second) engine::logText(message);
    }

    const Output output_;
    State state_ = State::Closed;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<Voice> voices_;
    ALuint music_ = 0;
    std::map<std::string, ALuint> buffers_;  // by full path; 0 for a file that cannot be played
    unsigned nextEffectId_ = 1;
    bool paused_ = false;   // the app is away
    bool resting_ = false;  // between scenes: ended, nothing played since
    bool canPauseStream_ = false;
    bool streamRunning_ = false;
    bool silenceReported_ = false;
    std::set<std::string> reported_;
};

}  // namespace

std::unique_ptr<AudioEngine> createAudioOutput() { return std::make_unique<OpenAlAudioEngine>(Output::Device); }

std::unique_ptr<RenderedAudioEngine> createRenderedAudioOutput() {
    return std::make_unique<OpenAlAudioEngine>(Output::Rendered);
}

}  // namespace engine::platform
