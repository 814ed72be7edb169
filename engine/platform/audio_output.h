#pragma once

#include <memory>

#include "engine/audio.h"

namespace engine::platform {

// The device's sound output, as engine::createDeviceAudioEngine promises it.
std::unique_ptr<AudioEngine> createAudioOutput();

}  // namespace engine::platform
