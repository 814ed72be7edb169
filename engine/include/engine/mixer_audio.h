#pragma once

#include <memory>

#include "engine/audio.h"

namespace engine {

// Sound through SDL_mixer: effects (WAV, MP3, OGG; loop, pan, gain) and one
// background music track. The device opens on first use and closes with
// end(); a later preload or play opens it again. When no device opens (no
// driver, no sound card) the engine stays silent, logs once, and every call
// stays harmless. Pitch is ignored: effects play at their recorded speed.
std::unique_ptr<AudioEngine> createMixerAudioEngine();

}  // namespace engine
