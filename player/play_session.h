#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bridge/in_process_host.h"
#include "engine/geometry.h"
#include "player/exit_code.h"
#include "player/host_log.h"
#include "player/host_profile.h"
#include "player/input_script.h"
#include "player/script_runner.h"
#include "player/sound_file.h"
#include "player/touch_recorder.h"

namespace engine {
class OffscreenSurface;
class RenderedAudioEngine;
class Window;
}  // namespace engine

// How one run goes, every choice of the command line already made.
struct SessionSettings {
    engine::Size windowSize{640.0f, 960.0f};
    bool window = false;                      // else headless: offscreen, silent on the speakers
    bool glesRenderer = false;                // headless pictures drawn with OpenGL ES 2.0 through EGL
    std::string windowTitle;
    std::optional<std::uint32_t> seed;
    std::optional<double> maxSeconds;         // of scene time; none: no limit
    std::optional<std::string> screenshot;    // PNG of the last frame
    std::optional<std::string> shotsFolder;   // a PNG every shotEvery frames
    int shotEvery = 60;
    std::optional<std::string> frameTimes;    // each frame's wall time written here, a line a frame
    std::optional<std::string> soundFile;     // the run's mixed sound written here as a WAV, at scene time
    bool drawEveryFrame = false;              // headless: every frame drawn offscreen, not only the shots
    std::optional<InputScript> script;
    std::optional<std::string> record;        // the touches written here as an input script
    std::vector<std::string> recordHeader;    // its comment lines at the top
    HostProfile profile = defaultHostProfile();
    // Called after every frame with the frames run so far, while the running
    // scene is as that frame left it (a test may look at it or draw it).
    std::function<void(std::uint64_t frame)> afterFrame;
};

// What the session puts on screen.
struct PlayTarget {
    // Brings the module up before the entry call (the application's start-up); may be empty.
    std::function<void()> startUp;
    // The entry call: builds the scene and asks the director to show it.
    std::function<void()> enter;
};

// One run of one scene: sets up the director, the drawing surface, audio and
// the in-process host, makes the entry call and runs fixed 1/60 s frames (in
// a window, paced to the clock) until the scene hands the screen back, the
// time runs out or the script cannot go on. Every host call is written to the
// host log. Afterwards the director, host and audio are as before the run,
// so one process can run several sessions.
class PlaySession {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    PlaySession(SessionSettings settings, std::ostream& hostLogOut);
    ~PlaySession();

    ExitCode run(const PlayTarget& target);

    // Frames run since the entry call.
    std::uint64_t framesRun() const { return framesRun_; }

private:
    bool setUp();
    // Headless frames drawn offscreen only when a shot is taken of them.
    bool drawsOnlyShots() const { return surface_ && !settings_.drawEveryFrame; }
    ExitCode loop();
    void onHostCall(const bridge::HostCall& call);
    void takeShot(std::uint64_t frame);
    void saveScreenshot();
    bool openSoundFile();
    void writeFrameSound();
    void tearDown();

    SessionSettings settings_;
    HostLog hostLog_;
    bridge::InProcessHost host_;
    std::optional<ScriptRunner> runner_;
    std::optional<TouchRecorder> recorder_;
    std::unique_ptr<engine::OffscreenSurface> surface_;
    std::unique_ptr<engine::Window> window_;
    std::ofstream frameTimes_;
    SoundFile soundFile_;
    engine::RenderedAudioEngine* soundMix_ = nullptr;  // installed as the audio engine while the file is written
    std::vector<std::int16_t> soundFrame_;              // one frame's samples
    std::uint64_t framesRun_ = 0;
    std::uint64_t clockFrame_ = 0;  // the frame host calls belong to: 0 in the entry call
    bool handedBack_ = false;
};
