/*
 * Drives one scene through the shared director in fixed time steps. The constructor hooks
 * onHostCall to the in-process host; run then goes through setUp, the target's two calls, loop and
 * tearDown. A pass of loop queues input, lets the director run a frame, then collects its sound,
 * timing and picture. Host calls arrive in the middle of this: they are logged under clockFrame_,
 * and one that gives the screen back sets handedBack_, which loop tests before the next frame.
 * Director, current host and audio engine are process-wide, so tearDown runs even after a failed
 * setUp.
 */
#include "player/play_session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <thread>

#include "bridge/host.h"
#include "engine/audio.h"
#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/offscreen.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/window.h"

namespace {

// The host calls with which a scene gives the screen back.
bool handsBack(const std::string& method) {
    return method == "back" || method == "dismissPresentView" || method == "finishHorseRacing";
}

}  // namespace

PlaySession::PlaySession(SessionSettings settings, std::ostream& hostLogOut)
    : settings_(std::move(settings)), hostLog_(hostLogOut) {
    // The script is moved out of the settings, so from here on runner_, not settings_.script,
    // tells whether a script plays.
    if (settings_.script) runner_.emplace(std::move(*settings_.script), FrameSeconds);
    installProfile(settings_.profile, host_);
    // The hook holds this, so the session must stay at the same address while host_ can make
    // calls.
    host_.setCallHook([this](const bridge::HostCall& call) { onHostCall(call); });
}

PlaySession::~PlaySession() = default;

// An absent call is logged and goes no further: it neither raises the level nor ends the run. The
// time logged is frame × 1/60 s, so a call in frame 90 stands at 1.5 s.
void PlaySession::onHostCall(const bridge::HostCall& call) {
    const bool absent = !call.ignored && settings_.profile.isAbsent(call.method);
    hostLog_.write(call, absent, clockFrame_, static_cast<double>(clockFrame_) * FrameSeconds);
    if (absent) return;
    if (call.method == "levelUp") raiseLevel(settings_.profile, host_);
    if (handsBack(call.method)) handedBack_ = true;
}

bool PlaySession::setUp() {
    engine::Director* director = engine::Director::getInstance();
    director->setWindowSize(settings_.windowSize);
    director->setFixedDeltaTime(static_cast<float>(FrameSeconds));
    const int width = static_cast<int>(settings_.windowSize.width);
    const int height = static_cast<int>(settings_.windowSize.height);
    if (settings_.window) {
        window_ = engine::Window::create(settings_.windowTitle, width, height);
        if (!window_) {
            engine::log("footy-play: cannot open a %d x %d window; --headless plays without one", width, height);
            return false;
        }
        director->setRenderer(&window_->renderer());
        engine::setAudioEngine(engine::createDeviceAudioEngine());
    } else {
        // Headless frames draw nothing unless a picture is wanted of them or
        // their drawing is timed: the silent renderer runs the same scene
        // graph at no drawing cost.
        if (settings_.screenshot || settings_.shotsFolder || settings_.drawEveryFrame) {
            surface_ = settings_.glesRenderer ? engine::createGlesOffscreenSurface(width, height)
                                              : engine::OffscreenSurface::create(width, height);
            if (!surface_) return false;
        }
        // Without drawEveryFrame the surface stays unattached here; loop attaches it just for the
        // frames a shot is taken of.
        if (surface_ && settings_.drawEveryFrame) director->setRenderer(&surface_->renderer());
        engine::setAudioEngine(std::make_unique<engine::SilentAudioEngine>());
    }
    if (settings_.shotsFolder) {
        std::error_code error;
        std::filesystem::create_directories(*settings_.shotsFolder, error);
        // The error code is tested rather than the result, because create_directories also returns
        // false when the folder is already there.
        if (error) {
            engine::log("footy-play: cannot make the shots folder %s", settings_.shotsFolder->c_str());
            return false;
        }
    }
    // Must come after the audio engine is chosen above, since it installs the rendered mix in that
    // engine's place.
    if (settings_.soundFile && !openSoundFile()) return false;
    if (settings_.frameTimes) {
        frameTimes_.open(*settings_.frameTimes, std::ios::binary | std::ios::trunc);
        if (!frameTimes_) {
            engine::log("footy-play: cannot write the frame times %s", settings_.frameTimes->c_str());
            return false;
        }
        frameTimes_ << std::fixed << std::setprecision(1);
    }
    if (settings_.record) {
        recorder_.emplace();
        if (!recorder_->open(*settings_.record, settings_.recordHeader)) {
            engine::log("footy-play: cannot write the recorded script %s", settings_.record->c_str());
            return false;
        }
    }
    bridge::setCurrentHost(&host_);
    return true;
}

ExitCode PlaySession::run(const PlayTarget& target) {
    ExitCode code = ExitCode::CannotRun;
    if (setUp()) {
        if (target.startUp) target.startUp();
        // Seeded after the start-up and before the entry call, so numbers the start-up draws do
        // not shift the sequence the scene gets. Both generators take the same seed.
        if (settings_.seed) {
            engine::seedCRandom(*settings_.seed);
            engine::seedRandom(*settings_.seed);
        }
        clockFrame_ = 0;
        framesRun_ = 0;
        if (target.enter) target.enter();
        // A scene that hands back during the entry call makes loop return HandedBack with no frame
        // run.
        code = loop();
        if (recorder_) recorder_->close(framesRun_, handedBack_);
        // Needs the running scene, so it has to come before tearDown resets the director.
        if (settings_.screenshot) saveScreenshot();
    }
    tearDown();
    return code;
}

ExitCode PlaySession::loop() {
    engine::Director* director = engine::Director::getInstance();
    const std::optional<std::uint64_t> maxFrames =
        settings_.maxSeconds ? std::optional(framesFor(*settings_.maxSeconds, FrameSeconds)) : std::nullopt;
    using Clock = std::chrono::steady_clock;
    const auto frameDuration = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameSeconds));
    auto nextFrameAt = Clock::now();

    while (!handedBack_) {
        // Tested before a frame starts, so a limit of 2 s gives exactly 120 frames. A scene that
        // hands back in the 120th still counts as handed back, since the loop condition is looked
        // at first.
        if (maxFrames && framesRun_ >= *maxFrames) {
            engine::log("footy-play: %g s of scene time ran out", *settings_.maxSeconds);
            return ExitCode::OutOfTime;
        }
        const auto frameStart = Clock::now();
        // Closing the window gives the HandedBack exit code but leaves handedBack_ false, and that
        // is what the recorder is told on closing.
        if (window_ && !window_->pollEvents()) {
            engine::log("footy-play: the window was closed");
            return ExitCode::HandedBack;
        }
        // The script queues its touches before the recorder reads the queue and before the frame
        // consumes it; in another order they would be left out of the recording or arrive a frame
        // late.
        if (runner_ && !runner_->step(framesRun_)) {
            engine::logText(runner_->problem());
            return ExitCode::ScriptStuck;
        }
        if (recorder_) recorder_->record(framesRun_, director->getQueuedTouches());
        // Moved on before runFrame so that host calls made inside the frame carry its number;
        // framesRun_ follows once the frame is done.
        clockFrame_ = framesRun_ + 1;
        const bool shot = settings_.shotsFolder && clockFrame_ % static_cast<std::uint64_t>(settings_.shotEvery) == 0;
        // A window must be asked for its picture before the frame it captures, while an offscreen
        // surface is saved after the frame has been drawn into it.
        if (shot && window_) takeShot(clockFrame_);
        if (shot && drawsOnlyShots()) director->setRenderer(&surface_->renderer());
        director->runFrame(static_cast<float>(FrameSeconds));
        framesRun_ = clockFrame_;
        if (soundMix_) writeFrameSound();
        // The time covers event polling, script, frame and sound mixing, but not the saving of an
        // offscreen shot or the pacing sleep below.
        if (frameTimes_.is_open()) {
            frameTimes_ << framesRun_ << ' '
                        << std::chrono::duration<double, std::micro>(Clock::now() - frameStart).count() << '\n';
        }
        if (shot && surface_) takeShot(clockFrame_);
        if (shot && drawsOnlyShots()) director->setRenderer(nullptr);
        if (settings_.afterFrame) settings_.afterFrame(framesRun_);
        if (director->isEnded()) break;
        if (window_) {
            // A frame that ran late moves the beat instead of making the next ones hurry.
            nextFrameAt = std::max(nextFrameAt + frameDuration, Clock::now());
            std::this_thread::sleep_until(nextFrameAt);
        }
    }
    engine::log("footy-play: the scene gave the screen back after %llu frames",
                static_cast<unsigned long long>(framesRun_));
    return ExitCode::HandedBack;
}

// The sound goes to the file instead of the speakers, mixed a frame at a time.
bool PlaySession::openSoundFile() {
    using Mix = engine::RenderedAudioEngine;
    if (!soundFile_.open(*settings_.soundFile, Mix::Rate, Mix::Channels)) {
        engine::log("footy-play: cannot write the sound file %s", settings_.soundFile->c_str());
        return false;
    }
    std::unique_ptr<Mix> mix = engine::createRenderedAudioEngine();
    // The audio engine setting takes ownership; soundMix_ only borrows the mix, until tearDown
    // clears it.
    soundMix_ = mix.get();
    engine::setAudioEngine(std::move(mix));
    // Sized for one scene frame, all channels interleaved: a rate of 44100 would give 735 sample
    // frames, times the channels.
    soundFrame_.resize(static_cast<std::size_t>(std::lround(Mix::Rate * FrameSeconds)) * Mix::Channels);
    return true;
}

void PlaySession::writeFrameSound() {
    const std::size_t frames = soundFrame_.size() / engine::RenderedAudioEngine::Channels;
    soundMix_->render(soundFrame_.data(), frames);
    soundFile_.append(soundFrame_.data(), frames);
}

void PlaySession::takeShot(std::uint64_t frame) {
    char name[32];
    // Padded with zeros so names sort in frame order: frame 60 becomes frame-000060.png. Even a
    // 20-digit number takes 31 bytes with its terminator, within the 32.
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
    const std::string path = (std::filesystem::path(*settings_.shotsFolder) / name).string();
    if (window_) {
        window_->captureNextFrame(path);
    } else {
        surface_->savePng(path);
    }
}

void PlaySession::saveScreenshot() {
    // The last frame as it ended, drawn once more offscreen without running a frame.
    std::unique_ptr<engine::OffscreenSurface> windowPicture;
    engine::OffscreenSurface* picture = surface_.get();
    if (!picture) {
        windowPicture = engine::OffscreenSurface::create(static_cast<int>(settings_.windowSize.width),
                                                         static_cast<int>(settings_.windowSize.height));
        picture = windowPicture.get();
    }
    if (!picture) return;
    engine::Director::getInstance()->drawRunningScene(picture->renderer());
    picture->savePng(*settings_.screenshot);
}

// Parts that setUp never reached are still empty here, and each step has to cope with that. The
// director lets go of its renderer before the window or surface that owns it is destroyed.
void PlaySession::tearDown() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setRenderer(nullptr);
    director->setFixedDeltaTime(0.0f);
    if (bridge::currentHost() == &host_) bridge::setCurrentHost(nullptr);
    // close() gives true for a file that was never opened, so settings_.soundFile is read only
    // when it holds a path.
    if (!soundFile_.close()) engine::log("footy-play: cannot write the sound file %s", settings_.soundFile->c_str());
    soundMix_ = nullptr;
    engine::setAudioEngine(std::make_unique<engine::SilentAudioEngine>());
    window_.reset();
    surface_.reset();
    recorder_.reset();
    frameTimes_.close();
}
