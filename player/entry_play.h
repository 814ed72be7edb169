#pragma once

#include <ostream>

#include "app/launch_table.h"
#include "player/exit_code.h"
#include "player/play_session.h"

// One session of `entry` as footy-play plays it: the application's start-up,
// then the entry call, then the frames `settings` ask for. Host calls go to
// `hostLog`.
ExitCode playEntryPoint(const EntryPoint& entry, SessionSettings settings, std::ostream& hostLog);
