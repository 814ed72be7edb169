#pragma once

#include <string_view>

#include "engine/log.h"

namespace engine::platform {

// Writes one log line (given without its line end) where the platform keeps
// its log, at the priority of its level.
void writeLogLine(LogLevel level, std::string_view line);

// The line and its line end on standard error, in one write.
void writeLineToStandardError(std::string_view line);

}  // namespace engine::platform
