#pragma once

#include "engine/value.h"

// What the application object offers the sound helper: the sound list read
// at start-up, from a sound name to the array of its variant file names.
class SoundListSource {
public:
    virtual ~SoundListSource() = default;
    virtual const engine::ValueMap& getSoundList() const = 0;
};
