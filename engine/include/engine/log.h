#pragma once

#include <string_view>

namespace engine {

// The engine's formatted log: one line to standard error per call. Text that
// comes from outside (files, the host) is passed as an argument ("%s"), never
// as the format.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes one line of plain text, no formatting.
void logText(std::string_view text);

// Where log lines go. Tests capture them; the default writes to stderr.
using LogSink = void (*)(std::string_view line);
void setLogSink(LogSink sink);  // nullptr restores the default

}  // namespace engine
