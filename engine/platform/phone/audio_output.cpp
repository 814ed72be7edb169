// No sound on a phone yet: that needs the phone's own audio output (e.g.
// OpenSL ES or AAudio) behind this interface. Scenes run the same, silent.
#include "audio_output.h"

namespace engine::platform {

std::unique_ptr<AudioEngine> createAudioOutput() { return std::make_unique<SilentAudioEngine>(); }

}  // namespace engine::platform
