#include "player/level_refusals.h"

#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

#include "app/app_delegate.h"
#include "app/launch_table.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "player/play_session.h"

namespace fs = std::filesystem;

namespace {

// Scene time in which every scene has read its level file.
constexpr double PlayedSeconds = 0.25;

// The lines logged while a level is played; written under the engine's log lock.
std::vector<std::string>& loggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

void keepLine(std::string_view line) { loggedLines().emplace_back(line); }

// The log lines written while `run` runs, which the platform's log does not get.
std::vector<std::string> linesLoggedBy(const std::function<void()>& run) {
    loggedLines().clear();
    const engine::LogSink previous = engine::setLogSink(keepLine);
    run();
    engine::setLogSink(previous);
    return std::move(loggedLines());
}

// The two forms of a scene's refusal line (match/level_file.cpp): of an
// entry, and of the whole level.
const std::regex& entryRefusal() {
    static const std::regex form(
        R"line(^level file (.+?): section "(.*)", key "(.*)", level (-?\d+): (.*); the scene is not played$)line");
    return form;
}

const std::regex& levelRefusal() {
    static const std::regex form(R"line(^level file (.+?), level (-?\d+): (.*); the scene is not played$)line");
    return form;
}

// The line of the value of `key` in `section`, else of the section, else (as
// for a refusal of the whole level, with no section) of the file's dictionary.
int lineOf(const LocatedPlist& plist, const std::string& section, const std::string& key) {
    if (!plist.root) return 0;
    const PlistEntry* found = plist.root->find(section);
    if (!found) return plist.root->line;
    const PlistEntry* entry = found->value.find(key);
    return entry ? entry->value.line : found->line;
}

// Makes the scene read the file at `path` for its name: its folder is
// searched first unless the roots already find it there.
void readFirst(const std::string& path) {
    engine::FileUtils& files = engine::FileUtils::shared();
    std::error_code error;
    if (fs::equivalent(files.fullPathForFilename(fs::path(path).filename().string()), path, error)) return;
    std::vector<std::string> roots = files.getResourceRoots();
    roots.insert(roots.begin(), fs::absolute(path).parent_path().string());
    files.setResourceRoots(std::move(roots));
}

// The host profile the resources keep for playing the level file `name`
// (arcade levels want a host in arcade mode) over the player's defaults.
HostProfile hostFor(const std::string& name) {
    HostProfile profile = defaultHostProfile();
    const std::string kept = engine::FileUtils::shared().fullPathForFilename("demo/" + name + ".host.plist");
    if (kept.empty()) return profile;
    if (const auto problem = readHostProfile(kept, profile)) {
        engine::logText(*problem + " (the level is played with the default host)");
        return defaultHostProfile();
    }
    return profile;
}

}  // namespace

std::vector<LevelProblem> sceneRefusals(const std::string& entry, int level, const std::string& path,
                                        const LocatedPlist& plist) {
    const EntryPoint* launchEntry = findEntryPoint(entry);
    if (!launchEntry) return {};
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::vector<std::string> roots = files.getResourceRoots();
    readFirst(path);

    SessionSettings settings;
    settings.profile = hostFor(fs::path(path).stem().string());
    settings.profile.answers["getLevel"] = level;
    settings.maxSeconds = PlayedSeconds;
    std::ostringstream hostLog;  // the check's output is its problems alone
    AppDelegate application;
    PlayTarget target;
    target.startUp = [&application] { application.applicationDidFinishLaunching(); };
    target.enter = [launchEntry] { launch(*launchEntry); };
    const std::vector<std::string> lines =
        linesLoggedBy([&] { PlaySession(std::move(settings), hostLog).run(target); });
    files.setResourceRoots(roots);

    const std::string name = fs::path(path).filename().string();
    std::vector<LevelProblem> problems;
    for (const std::string& line : lines) {
        std::smatch part;
        LevelProblem problem;
        std::string file;
        if (std::regex_match(line, part, entryRefusal())) {
            file = part[1];
            problem.section = part[2];
            problem.key = part[3];
            problem.level = std::stoi(part[4]);
            problem.text = part[5];
        } else if (std::regex_match(line, part, levelRefusal())) {
            file = part[1];
            problem.level = std::stoi(part[2]);
            problem.text = part[3];
        } else {
            continue;
        }
        if (file == name) {
            problem.file = path;
            problem.line = lineOf(plist, problem.section, problem.key);
        } else {
            // Another file the scene read for the level (the field lengths).
            const std::string found = files.fullPathForFilename(file);
            problem.file = found.empty() ? file : found;
        }
        problems.push_back(std::move(problem));
    }
    return problems;
}
