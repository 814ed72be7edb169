// A phone draws on its host's surface and has no window of its own: the
// phone build's footy-play plays headless.
#include "engine/log.h"
#include "engine/window.h"

namespace engine {

std::unique_ptr<Window> Window::create(const std::string& title, int width, int height) {
    log("window: this build has no window (a phone draws on its host's surface)");
    return nullptr;
}

}  // namespace engine
