#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/touch.h"
#include "player/play_session.h"

// A small scene of the tests' own for the player's machinery. Its entry call
// asks the host for the level, the user power and the team colours and says
// it is built; it holds "Change Kick" (anchor at world (120, 230)) and "back"
// (a 40 x 40 box around world (300, 50)); "ball" comes in at 0.5 s of scene
// time. Each touch began reports a status from std::rand and a distance from
// the engine's random helpers; a touch that ends on "back" calls back().
struct ProbeTouch {
    engine::TouchPhase phase;
    engine::Vec2 location;
    std::uint64_t frame;  // since the entry call, 1 for the first frame

    friend bool operator==(const ProbeTouch&, const ProbeTouch&) = default;
};

void PrintTo(const ProbeTouch& touch, std::ostream* out);

struct ProbeRecord {
    std::vector<ProbeTouch> touches;
    std::uint64_t ballFrame = 0;  // the frame "ball" came in
};

inline constexpr engine::Vec2 ChangeKickAnchor{120.0f, 230.0f};
inline constexpr engine::Vec2 BackCentre{300.0f, 50.0f};
inline constexpr engine::Vec2 BallAnchor{160.0f, 240.0f};

// The entry call of the probe scene, filling `record`. `onBegan` runs after
// the scene's own reports at each touch began (tests use it to end the run).
PlayTarget probeTarget(ProbeRecord& record, std::function<void()> onBegan = {});

// Settings for a headless run of `scriptText` (file name "probe.input").
SessionSettings probeSettings(const std::string& scriptText, double maxSeconds = 5.0);

// One run; the host log it wrote.
struct ProbeRun {
    ExitCode code;
    std::string hostLog;
    ProbeRecord record;
    std::uint64_t framesRun;
};
ProbeRun runProbe(SessionSettings settings, std::function<void()> onBegan = {});
