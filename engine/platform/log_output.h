#pragma once

#include <string_view>

#include "engine/log.h"

namespace engine::platform {

// Writes one log line (given without its line end) where the platform keeps
// its log, at the priority of its level.
void writeLogLine(LogLevel level, std::string_view line);

// Whether the platform's own settings ask for debug lines from the start
// (a phone's log configured for the module's tag at debug priority).
bool debugLoggingAskedByPlatform();

// The line and its line end on standard error, in one write.
void writeLineToStandardError(std::string_view line);

}  // namespace engine::platform
