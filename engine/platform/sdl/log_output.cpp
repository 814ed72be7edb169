// The desktop's log is standard error, every level alike: the player's
// messages, the warnings and (with --verbose) the debug lines.
#include "log_output.h"

namespace engine::platform {

void writeLogLine(LogLevel, std::string_view line) { writeLineToStandardError(line); }

// Only --verbose turns them on.
bool debugLoggingAskedByPlatform() { return false; }

}  // namespace engine::platform
