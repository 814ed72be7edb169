/*
 * Turns a command line into one run of PlaySession and its result into an exit status. Listing,
 * help, version and level check answer at once; the play and loading modes go on to gather
 * profile, script, entry point and resource roots into SessionSettings. Bad input is refused
 * before a session exists. The application, the target's callbacks and the level refusal flag live
 * in runPlayer's frame, which outlasts the run that uses them.
 */
#include "player/player.h"

#include <set>

#include "app/app_delegate.h"
#include "app/entry_points.h"
#include "app/launch_table.h"
#include "engine/display.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "match/in_game_scene.h"
#include "player/exit_code.h"
#include "player/level_check.h"
#include "player/options.h"
#include "player/play_session.h"
#include "player/resource_overrides.h"

namespace {

int badInput(const std::string& problem) {
    engine::logText(problem);
    return exitStatus(ExitCode::BadInput);
}

// The roots of the command line first, then the demo pack beside the executable.
void setResourceRoots(const PlayerOptions& options) {
    // Order is priority: a file in an earlier root is found first, so the pack goes last and
    // --resources can replace its files.
    std::vector<std::string> roots = options.resourceRoots;
    const std::string pack = engine::findResourcePack();
    if (pack.empty()) {
        engine::log("footy-play: no demo resource pack found from %s; only --resources are searched",
                    engine::executableDirectory().c_str());
    } else {
        roots.push_back(pack);
    }
    engine::FileUtils::shared().setResourceRoots(std::move(roots));
}

// Says which files of the --resources roots the scene reads in place of
// another root's; run once the start-up has set the search folders.
void reportOverrides() {
    const engine::FileUtils& files = engine::FileUtils::shared();
    for (const ResourceOverride& found : findResourceOverrides(files.getResourceRoots(), files.getSearchPaths())) {
        engine::log("footy-play: %s replaces %s", found.file.c_str(), found.replaced.c_str());
    }
}

// The command line that replays a recorded run headless: the run's own, less
// what chose its display, input and pictures.
std::string replayCommand(const std::vector<std::string>& arguments, const std::string& recorded) {
    static const std::set<std::string> dropped = {"--window", "--headless"};
    static const std::set<std::string> droppedWithValue = {"--record", "--input", "--screenshot", "--shots", "--every",
                                                           "--max-seconds", "--frame-times", "--sound-file"};
    const auto quoted = [](const std::string& word) {
        // Words made only of these characters need no quoting in a shell. Others, the empty word
        // included, go in single quotes, where a quote has to close the string, add an escaped
        // quote and open it again: it's becomes 'it'\''s'.
        if (!word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./,=:@") ==
                                 std::string::npos) {
            return word;
        }
        std::string text = "'";
        for (const char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return text + "'";
    };
    std::string command = "footy-play";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (dropped.contains(arguments[i])) continue;
        if (droppedWithValue.contains(arguments[i])) {
            // Steps over the option's value as well, which would otherwise be left in the command
            // as a stray word.
            ++i;
            continue;
        }
        command += " " + quoted(arguments[i]);
    }
    return command + " --headless --input " + quoted(recorded);
}

// What the run shows on, and why when it had to choose.
bool playsInAWindow(const PlayerOptions& options) {
    // An explicit choice wins over all else; the renderer is considered next, and the search for a
    // display comes last.
    if (options.display != PlayerOptions::Display::Auto) return options.display == PlayerOptions::Display::Window;
    if (options.renderer == PlayerOptions::Renderer::Gles) {
        engine::log("footy-play: --renderer gles draws on a headless EGL context: playing headless");
        return false;
    }
    if (engine::hasDisplay()) return true;
    engine::log("footy-play: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): playing headless");
    return false;
}

}  // namespace

int runPlayer(const std::vector<std::string>& arguments, std::ostream& out) {
    const ParsedOptions parsed = parseOptions(arguments);
    if (!parsed.options) {
        engine::log("footy-play: %s", parsed.error.c_str());
        engine::log("footy-play: %s", UsageHint);
        return exitStatus(ExitCode::BadInput);
    }
    const PlayerOptions& options = *parsed.options;
    engine::setDebugLogging(options.verbose);
    switch (options.mode) {
    case PlayerOptions::Mode::List:
        for (const EntryPoint& entry : entryPoints()) out << describeEntryPoint(entry.name) << '\n';
        return exitStatus(ExitCode::HandedBack);
    case PlayerOptions::Mode::Help:
        out << usageText() << '\n';
        return exitStatus(ExitCode::HandedBack);
    case PlayerOptions::Mode::Version:
        out << "footyplay " << FOOTY_VERSION << '\n';
        return exitStatus(ExitCode::HandedBack);
    case PlayerOptions::Mode::Check:
        // The level check reads resources, so unlike the modes above it needs the roots set first.
        setResourceRoots(options);
        return runLevelCheck(options.checkTargets, out);
    case PlayerOptions::Mode::Play:
    case PlayerOptions::Mode::Loading:
        break;
    }

    SessionSettings settings;
    if (options.hostProfile) {
        if (auto problem = readHostProfile(*options.hostProfile, settings.profile)) return badInput(*problem);
    }
    // Applied after the profile file has been read, so the names given on the command line are
    // marked in the profile that file produced.
    if (auto problem = makeAbsent(options.absent, settings.profile)) return badInput("footy-play: " + *problem);
    if (options.input) {
        ParsedScript script = readInputScript(*options.input);
        if (!script.script) return badInput(script.error);
        settings.script = std::move(script.script);
    }

    // Stays null in loading mode; the demo script, the section warning and the entry call below
    // all depend on it.
    const EntryPoint* entry = nullptr;
    if (options.mode == PlayerOptions::Mode::Play) {
        entry = findEntryPoint(options.entry);
        if (!entry) return badInput("footy-play: no entry point named " + options.entry + " (footy-play --list names them)");
    }

    setResourceRoots(options);
    settings.glesRenderer = options.renderer == PlayerOptions::Renderer::Gles;
    settings.window = playsInAWindow(options);
    // A demo script steps in only for a headless entry point without --input. Having none is fine
    // and the scene plays untouched, but one that cannot be read stops the run as bad input.
    if (entry && !options.input && !settings.window) {
        const std::string demo = demoScriptPath(options.entry);
        if (!demo.empty()) {
            ParsedScript script = readInputScript(demo);
            if (!script.script) return badInput(script.error);
            engine::log("footy-play: playing the demo script %s", demo.c_str());
            settings.script = std::move(script.script);
        }
    }
    settings.windowSize = options.windowSize();
    settings.windowTitle = options.windowTitle();
    settings.seed = options.seed;
    settings.maxSeconds = options.maxSeconds;
    // Keeps a headless scene that never hands back from running for ever; a window run without a
    // limit stays unlimited.
    if (!settings.maxSeconds && !settings.window) settings.maxSeconds = DefaultHeadlessMaxSeconds;
    settings.screenshot = options.screenshot;
    settings.shotsFolder = options.shotsFolder;
    settings.shotEvery = options.shotEvery;
    settings.frameTimes = options.frameTimes;
    settings.soundFile = options.soundFile;
    // Frame times alone measure frames without drawing; naming a renderer as well makes the
    // headless run draw each frame, so that its drawing is timed too.
    settings.drawEveryFrame = options.frameTimes && options.rendererGiven;
    if (options.record) {
        settings.record = options.record;
        settings.recordHeader = {"Touches recorded by footy-play, one a line, timed by the frame they reached.",
                                 "Replay: " + replayCommand(arguments, *options.record)};
    }

    AppDelegate application;
    PlayTarget target;
    target.startUp = [&application, entry] {
        application.applicationDidFinishLaunching();
        // The start-up sets the search folders that the override search reads, so this cannot come
        // before it.
        reportOverrides();
        if (entry) warnOfUnreadSections(entry->name);
    };
    // With --loading there is no entry call: the start-up puts the loading scene on screen.
    if (entry) target.enter = [entry] { launch(*entry); };
    bool refused = false;
    // The listener writes to a local through a reference, so it is taken off again after the run,
    // before that local goes out of scope.
    InGameScene::setLevelRefusalListener([&refused] { refused = true; });
    PlaySession session(std::move(settings), out);
    const ExitCode code = session.run(target);
    InGameScene::setLevelRefusalListener(nullptr);
    // A refused level changes only the status of a run that otherwise ended normally; running out
    // of time or a stuck script keeps its own code.
    return exitStatus(refused && code == ExitCode::HandedBack ? ExitCode::LevelRefused : code);
}
