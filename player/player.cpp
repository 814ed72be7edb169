#include "player/player.h"

#include "app/app_delegate.h"
#include "app/launch_table.h"
#include "engine/display.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "player/exit_code.h"
#include "player/options.h"
#include "player/play_session.h"

namespace {

int badInput(const std::string& problem) {
    engine::logText(problem);
    return exitStatus(ExitCode::BadInput);
}

// The roots of the command line first, then the demo pack beside the executable.
void setResourceRoots(const PlayerOptions& options) {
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

}  // namespace

int runPlayer(const std::vector<std::string>& arguments, std::ostream& out) {
    const ParsedOptions parsed = parseOptions(arguments);
    if (!parsed.options) {
        engine::log("footy-play: %s", parsed.error.c_str());
        engine::logText(usageText());
        return exitStatus(ExitCode::BadInput);
    }
    const PlayerOptions& options = *parsed.options;
    if (options.mode == PlayerOptions::Mode::List) {
        for (const LaunchEntry& entry : launchTable()) out << entry.name << '\n';
        return exitStatus(ExitCode::HandedBack);
    }

    SessionSettings settings;
    if (options.hostProfile) {
        if (auto problem = readHostProfile(*options.hostProfile, settings.profile)) return badInput(*problem);
    }
    if (auto problem = makeAbsent(options.absent, settings.profile)) return badInput("footy-play: " + *problem);
    if (options.input) {
        ParsedScript script = readInputScript(*options.input);
        if (!script.script) return badInput(script.error);
        settings.script = std::move(script.script);
    }

    const LaunchEntry* entry = nullptr;
    if (options.mode == PlayerOptions::Mode::Play) {
        entry = findLaunchEntry(options.entry);
        if (!entry) return badInput("footy-play: no entry point named " + options.entry + " (footy-play --list names them)");
    }

    setResourceRoots(options);
    settings.window = options.display == PlayerOptions::Display::Window ||
                      (options.display == PlayerOptions::Display::Auto && engine::hasDisplay());
    if (entry && !options.input && !settings.window) {
        const std::string demo = engine::FileUtils::shared().fullPathForFilename("demo/" + options.entry + ".input");
        if (!demo.empty()) {
            ParsedScript script = readInputScript(demo);
            if (!script.script) return badInput(script.error);
            settings.script = std::move(script.script);
        }
    }
    settings.windowSize = options.windowSize();
    settings.windowTitle = AppDelegate::ViewTitle;
    settings.seed = options.seed;
    settings.maxSeconds = options.maxSeconds;
    if (!settings.maxSeconds && !settings.window) settings.maxSeconds = DefaultHeadlessMaxSeconds;
    settings.screenshot = options.screenshot;
    settings.shotsFolder = options.shotsFolder;
    settings.shotEvery = options.shotEvery;

    AppDelegate application;
    PlayTarget target;
    target.startUp = [&application] { application.applicationDidFinishLaunching(); };
    // With --loading there is no entry call: the start-up puts the loading scene on screen.
    if (entry) target.enter = [entry] { launch(*entry); };
    PlaySession session(std::move(settings), out);
    return exitStatus(session.run(target));
}
