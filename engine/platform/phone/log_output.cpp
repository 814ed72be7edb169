// On a phone the log is Android's (logcat), written through its log
// library's __android_log_write with the line's priority. The library is
// opened with dlopen: every Android process has it, and a build of the
// module without the Android NDK (as on a desktop machine) links nothing of
// it. Where it is not there, lines go to standard error as on the desktop.
// Debug lines are on from the start when the log is set to take them for the
// module's tag (`adb shell setprop log.tag.footyplay D`, read at start-up).
#include <dlfcn.h>

#include <string>

#include "log_output.h"

namespace engine::platform {
namespace {

// android/log.h's priorities and the log call, as its library exports them.
enum AndroidPriority : int { AndroidDebug = 3, AndroidInfo = 4, AndroidWarning = 5, AndroidError = 6 };
using AndroidLogWrite = int (*)(int priority, const char* tag, const char* text);
// Android 11 and later.
using AndroidLogIsLoggable = int (*)(int priority, const char* tag, int defaultPriority);

constexpr const char* Tag = "footyplay";

void* androidLogLibrary() {
    static void* const library = dlopen("liblog.so", RTLD_NOW | RTLD_LOCAL);
    return library;
}

template <typename Function>
Function androidLogFunction(const char* name) {
    void* library = androidLogLibrary();
    return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

AndroidLogWrite androidLog() {
    static const AndroidLogWrite write = androidLogFunction<AndroidLogWrite>("__android_log_write");
    return write;
}

int priorityOf(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return AndroidDebug;
    case LogLevel::Warning:
        return AndroidWarning;
    case LogLevel::Error:
        return AndroidError;
    }
    return AndroidWarning;
}

}  // namespace

void writeLogLine(LogLevel level, std::string_view line) {
    const AndroidLogWrite write = androidLog();
    if (!write) {
        writeLineToStandardError(line);
        return;
    }
    // The call takes a terminated string.
    const std::string text(line);
    write(priorityOf(level), Tag, text.c_str());
}

// The log's own default is info, so debug lines stay off unless the tag asks.
bool debugLoggingAskedByPlatform() {
    const auto isLoggable = androidLogFunction<AndroidLogIsLoggable>("__android_log_is_loggable");
    return isLoggable && isLoggable(AndroidDebug, Tag, AndroidInfo) != 0;
}

}  // namespace engine::platform
