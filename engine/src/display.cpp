/*
 * Reports a display when either of two environment variables is present and non-empty; an empty
 * value counts as unset.
 */
#include "engine/display.h"

#include <cstdlib>

namespace engine {

namespace {
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}
}  // namespace

bool hasDisplay() { return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"); }

}  // namespace engine
