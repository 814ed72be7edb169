#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

// What to play and how, as the command line says.
struct PlayerOptions {
    enum class Mode { Play, Loading, List, Help, Version, Check };
    enum class Display { Auto, Headless, Window };
    // What draws the frames: SDL's software renderer, or the phone's OpenGL
    // ES 2.0 renderer on a headless EGL context (never in a window).
    enum class Renderer { Software, Gles };

    Mode mode = Mode::Play;
    std::string entry;                       // Mode::Play: the entry point's name
    std::vector<std::string> checkTargets;   // Mode::Check: level files and entry points; none: every one
    std::optional<std::string> hostProfile;  // --host
    std::vector<std::string> absent;         // --absent, in the order given
    std::optional<std::string> input;        // --input
    std::vector<std::string> resourceRoots;  // --resources, searched in the order given
    int width = 640;                         // --size
    int height = 960;
    std::optional<std::uint32_t> seed;       // --seed
    std::optional<double> maxSeconds;        // --max-seconds; unset: the display's default
    std::optional<std::string> screenshot;   // --screenshot
    std::optional<std::string> shotsFolder;  // --shots
    std::optional<std::string> record;       // --record: the run's touches written as an input script
    std::optional<std::string> frameTimes;   // --frame-times: each frame's wall time written there
    std::optional<std::string> soundFile;    // --sound-file: the run's mixed sound written there as a WAV
    int shotEvery = 60;                      // --every, frames between shots
    Display display = Display::Auto;
    Renderer renderer = Renderer::Software;  // --renderer
    bool rendererGiven = false;              // --renderer was on the command line
    bool verbose = false;                    // --verbose: debug log lines written too

    engine::Size windowSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // The window's title: the product and what it plays.
    std::string windowTitle() const;
};

// Seconds of scene time a run may last when --max-seconds is not given.
inline constexpr double DefaultHeadlessMaxSeconds = 300.0;

struct ParsedOptions {
    std::optional<PlayerOptions> options;
    std::string error;  // set when options is empty: what is wrong with the command line
};

// Reads the arguments after the program name. Strict: an unknown option, a
// missing or malformed value, a repeated single option, or options that do
// not go together are errors.
ParsedOptions parseOptions(const std::vector<std::string>& arguments);

// One line per option, for the usage message.
const char* usageText();
// What follows the message of a bad command line: where the usage is.
inline constexpr const char* UsageHint = "footy-play --help prints the usage";
