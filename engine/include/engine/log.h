#pragma once

#include <string_view>

namespace engine {

// The engine's formatted log: one line per call, one write a line. Text that
// comes from outside (files, the host) is passed as an argument ("%s"), never
// as the format.
//
// log() is for warnings a host developer or level designer must see (a
// refused file, a host fault, a missing picture): always written.
// logError() is for a part of the module that cannot work (no window, no GL
// context, a shader that does not build): always written.
// logDebug() is for per-frame and per-call diagnostics: formatted and written
// only while debug logging is on.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes one line of plain text, no formatting, always, as a warning.
void logText(std::string_view text);

// A line's level: the priority the platform's log gives it (the desktop's
// log is standard error, where every level looks alike).
enum class LogLevel { Debug, Warning, Error };

// Debug logging is off until switched on (footy-play --verbose, a test that
// reads diagnostic lines), or on from the start where the platform's log
// settings ask for debug lines (a phone's, for the module's tag).
void setDebugLogging(bool on);
bool debugLogging();

// Where log lines go, each without its line end. Tests capture them; by
// default they go to the platform's log.
using LogSink = void (*)(std::string_view line);
// nullptr restores the default; gives the sink it replaces, for a capture
// within another to hand back.
LogSink setLogSink(LogSink sink);

}  // namespace engine
