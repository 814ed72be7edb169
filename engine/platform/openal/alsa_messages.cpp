#include "alsa_messages.h"

#include <cstdarg>
#include <cstdio>

#include "engine/log.h"
#include "loaded_library.h"

namespace engine::platform {

namespace {

// ALSA's error handler and its setter (alsa/error.h), not built against:
// OpenAL opens ALSA's library itself, and the same library is found here.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void toDebugLog(const char* file, int line, const char* function, int /*error*/, const char* format, ...) {
    if (!engine::debugLogging()) return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    engine::logDebug("ALSA lib %s:%d:(%s) %s", file, line, function, text);
}

}  // namespace

void routeAlsaMessagesToDebugLog() {
    // Once a process: the handler stays set for every later probe.
    static LoadedLibrary library("libasound.so.2");
    static const bool routed = [] {
        SetAlsaErrorHandler setHandler = nullptr;
        return library.find("snd_lib_error_set_handler", setHandler) && setHandler(toDebugLog) == 0;
    }();
    (void)routed;
}

}  // namespace engine::platform
