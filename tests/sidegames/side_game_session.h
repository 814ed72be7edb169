#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "player/exit_code.h"
#include "player/host_profile.h"

namespace sidegames_test {

// One host call of a session's log: its name and its arguments as logged.
struct LoggedCall {
    std::string method;
    std::string arguments;  // the JSON array's inside
};

// What a session left: how it ended and every host call it made.
struct SessionResult {
    ExitCode code = ExitCode::CannotRun;
    std::string log;  // the JSON host log, as footy-play writes it
    std::vector<LoggedCall> calls;
    std::uint64_t frames = 0;

    std::size_t count(const std::string& method) const;
    // The calls without the getters, as "name(arguments)".
    std::vector<std::string> reports() const;
};

// Plays the scene `build` makes through the desktop player's session,
// headless on a design-size window (320 x 480, quick to draw) over the demo pack, with the engine brought
// up first and both random generators seeded. The session ends when the
// scene hands the screen back, the engine's run ends, or after `maxSeconds`.
// `afterFrame`, when given, sees every frame as it left the scene.
SessionResult playSession(const std::function<engine::Scene*()>& build, std::uint32_t seed,
                          const HostProfile& profile = defaultHostProfile(), double maxSeconds = 60.0,
                          std::function<void(std::uint64_t)> afterFrame = {});

// The names of a race result text "name__stars__r,g,b;...", in order.
std::vector<std::string> raceResultNames(const std::string& text);

// The argument of the only call to `method` (its JSON text, quotes removed).
std::string onlyArgumentOf(const SessionResult& result, const std::string& method);

}  // namespace sidegames_test
