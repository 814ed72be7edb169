#pragma once

namespace engine::platform {

// ALSA's library writes its own lines to standard error while OpenAL probes it
// for a sound device ("ALSA lib ...: cannot find card '0'" on a machine
// without one). Sends them to the debug log instead, where the rest of the
// sound set-up's diagnostics go; call it before OpenAL opens a device. Does
// nothing where ALSA's library is not installed.
void routeAlsaMessagesToDebugLog();

}  // namespace engine::platform
