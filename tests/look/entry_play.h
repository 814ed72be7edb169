#pragma once

#include <ostream>
#include <string>

#include "engine/geometry.h"

#include "app/launch_table.h"
#include "player/exit_code.h"
#include "player/play_session.h"

// The demo pack as the resources of a test's runs, with the director fresh;
// put back when it goes.
class OnTheDemoPack {
public:
    OnTheDemoPack();
    ~OnTheDemoPack();
    OnTheDemoPack(const OnTheDemoPack&) = delete;
    OnTheDemoPack& operator=(const OnTheDemoPack&) = delete;
};

// Plays the entry point as the player does (the application started up,
// then the entry call) with `settings`, the host log going to `hostLog`.
ExitCode playEntry(const EntryPoint& entry, SessionSettings settings, std::ostream& hostLog);

// The window shapes of the phones the module plays on: 2:3, 9:16 at two
// sizes, 9:20 and 3:4.
inline constexpr engine::Size PhoneShapes[] = {{640, 960}, {640, 1136}, {720, 1280}, {1080, 2400}, {768, 1024}};
// "640x960".
std::string shapeName(engine::Size window);
