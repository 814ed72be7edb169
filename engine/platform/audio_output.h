#pragma once

#include <memory>

#include "engine/audio.h"

namespace engine::platform {

// The device's sound output, as engine::createDeviceAudioEngine promises it.
std::unique_ptr<AudioEngine> createAudioOutput();
// The same mixing rendered on request, as engine::createRenderedAudioEngine promises it.
std::unique_ptr<RenderedAudioEngine> createRenderedAudioOutput();

}  // namespace engine::platform
