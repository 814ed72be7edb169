#pragma once

#include <string>

#include "engine/value.h"

// Plays one variant of the named sound from the current application's sound
// list, picked with the C library's generator; once, pitch 1, pan 0, gain 1.
// A name that is absent or has no variants is logged once and plays nothing.
void playSoundWithName(const std::string& name);

// "help.plist" through the search folders, read anew on every call.
engine::ValueMap getHelperData();
