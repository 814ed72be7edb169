/*
 * Plays a scene through a full player session and turns the session's text log into calls a test
 * can compare. playSession fills the settings, hands the session one callback to start the
 * application and one to enter the scene, and parses the log once the session is over. The
 * counting and filtering helpers work on that parsed list, while raceResultNames takes apart a
 * text found in one of its arguments.
 */
#include "side_game_session.h"

#include <regex>
#include <sstream>

#include "app/app_delegate.h"
#include "engine/director.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "player/host_methods.h"
#include "player/play_session.h"

namespace sidegames_test {

std::size_t SessionResult::count(const std::string& method) const {
    std::size_t n = 0;
    for (const LoggedCall& call : calls) n += call.method == method ? 1 : 0;
    return n;
}

std::vector<std::string> SessionResult::reports() const {
    std::vector<std::string> out;
    for (const LoggedCall& call : calls) {
        const HostMethod* method = findHostMethod(call.method);
        // Only methods the table knows as answering something are dropped; a name missing from the
        // table stays in the reports.
        if (method && method->answer != HostAnswer::Nothing) continue;
        out.push_back(call.method + "(" + call.arguments + ")");
    }
    return out;
}

SessionResult playSession(const std::function<engine::Scene*()>& build, std::uint32_t seed,
                          const HostProfile& profile, double maxSeconds,
                          std::function<void(std::uint64_t)> afterFrame) {
    engine::FileUtils::shared().setResourceRoots({engine::findResourcePack()});
    SessionSettings settings;
    settings.windowSize = engine::Size(320.0f, 480.0f);
    settings.seed = seed;
    settings.maxSeconds = maxSeconds;
    settings.profile = profile;
    settings.afterFrame = std::move(afterFrame);
    std::ostringstream log;
    AppDelegate application;
    PlayTarget target;
    target.startUp = [&application] { application.applicationDidFinishLaunching(); };
    target.enter = [&build] { engine::Director::getInstance()->replaceScene(build()); };

    SessionResult result;
    {
        // The inner block ends the session before its log is read, so the text is complete.
        PlaySession session(std::move(settings), log);
        result.code = session.run(target);
        result.frames = session.framesRun();
    }
    result.log = log.str();
    const std::regex callField("\"call\":\"([^\"]*)\"");
    const std::regex argsField("\"args\":\\[([^\\]]*)\\]");
    std::istringstream lines(result.log);
    for (std::string line; std::getline(lines, line);) {
        std::smatch call, args;
        if (!std::regex_search(line, call, callField)) continue;
        std::regex_search(line, args, argsField);
        // A line with "call":"playResult" and "args":[1] becomes playResult with 1; without an
        // args field the arguments are empty.
        result.calls.push_back({call[1].str(), args.empty() ? std::string() : args[1].str()});
    }
    return result;
}

std::vector<std::string> raceResultNames(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream entries(text);
    for (std::string entry; std::getline(entries, entry, ';');) {
        // An entry without "__" is kept whole, because substr accepts npos as its length.
        names.push_back(entry.substr(0, entry.find("__")));
    }
    return names;
}

// Gives an empty string when the method was not called, and the last argument text when it was
// called more than once.
std::string onlyArgumentOf(const SessionResult& result, const std::string& method) {
    std::string found;
    for (const LoggedCall& call : result.calls) {
        if (call.method != method) continue;
        found = call.arguments;
        if (found.size() >= 2 && found.front() == '"' && found.back() == '"') found = found.substr(1, found.size() - 2);
    }
    return found;
}

}  // namespace sidegames_test
