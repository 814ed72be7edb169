/*
 * Formats log messages and hands each finished line to a replaceable sink or, without one, to the
 * platform. The formatted calls share one routine that expands the arguments, then passes the line
 * on under a mutex that also guards replacing the sink. Debug messages pass a separate atomic
 * switch first.
 */
#include "engine/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

#include "log_output.h"

namespace engine {
namespace {

// Loader workers log too, so the sink is guarded.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

// Null: the platform's log.
LogSink& currentSink() {
    static LogSink sink = nullptr;
    return sink;
}

std::atomic<bool>& debugSwitch() {
    // The platform is asked once, on first use; setDebugLogging overrides its answer from then on.
    static std::atomic<bool> on{platform::debugLoggingAskedByPlatform()};
    return on;
}

void writeLine(LogLevel level, std::string_view line) {
    // Held while the sink runs, so lines from different threads don't interleave. The mutex is not
    // recursive: a sink must not log or replace the sink itself.
    std::lock_guard lock(sinkMutex());
    if (LogSink sink = currentSink()) {
        sink(line);
    } else {
        platform::writeLogLine(level, line);
    }
}

void logFormatted(LogLevel level, const char* format, va_list args) {
    // Formatting consumes an argument list, and a long message is formatted twice, so the first
    // pass works on a copy.
    va_list copy;
    va_copy(copy, args);
    char small[256];
    const int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length <= 0) {
        writeLine(level, {});
    } else if (static_cast<size_t>(length) < sizeof small) {
        writeLine(level, std::string_view(small, static_cast<size_t>(length)));
    } else {
        // The terminating zero needs a byte too: 255 characters still fit the stack buffer, 256
        // come here. The extra byte is trimmed afterwards.
        std::string line(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(length));
        writeLine(level, line);
    }
}

}  // namespace

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    // Returns the previous sink so that a caller can put it back.
    return std::exchange(currentSink(), sink);
}

void setDebugLogging(bool on) { debugSwitch().store(on, std::memory_order_relaxed); }

bool debugLogging() { return debugSwitch().load(std::memory_order_relaxed); }

void logText(std::string_view text) { writeLine(LogLevel::Warning, text); }

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatted(LogLevel::Warning, format, args);
    va_end(args);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatted(LogLevel::Error, format, args);
    va_end(args);
}

void logDebug(const char* format, ...) {
    // Checked before formatting, so switched-off messages cost little beyond evaluating their
    // arguments.
    if (!debugLogging()) return;
    va_list args;
    va_start(args, format);
    logFormatted(LogLevel::Debug, format, args);
    va_end(args);
}

}  // namespace engine
