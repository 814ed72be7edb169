#include "engine/log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {

void writeToStandardError(std::string_view line) {
    std::string withEnd;
    withEnd.reserve(line.size() + 1);
    withEnd.append(line);
    withEnd.push_back('\n');
    std::fwrite(withEnd.data(), 1, withEnd.size(), stderr);
}

// Loader workers log too, so the sink is guarded.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink = writeToStandardError;
    return sink;
}

std::atomic<bool>& debugSwitch() {
    static std::atomic<bool> on{false};
    return on;
}

void logFormatted(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char small[256];
    const int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length <= 0) {
        logText({});
    } else if (static_cast<size_t>(length) < sizeof small) {
        logText(std::string_view(small, static_cast<size_t>(length)));
    } else {
        std::string line(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(length));
        logText(line);
    }
}

}  // namespace

void setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    currentSink() = sink ? sink : writeToStandardError;
}

void setDebugLogging(bool on) { debugSwitch().store(on, std::memory_order_relaxed); }

bool debugLogging() { return debugSwitch().load(std::memory_order_relaxed); }

void logText(std::string_view text) {
    std::lock_guard lock(sinkMutex());
    currentSink()(text);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatted(format, args);
    va_end(args);
}

void logDebug(const char* format, ...) {
    if (!debugLogging()) return;
    va_list args;
    va_start(args, format);
    logFormatted(format, args);
    va_end(args);
}

}  // namespace engine
