#pragma once

namespace engine {

// True when a window can be opened: DISPLAY or WAYLAND_DISPLAY is set.
// Headless runs (CI, servers) draw offscreen and never start SDL's video.
bool hasDisplay();

}  // namespace engine
