#pragma once

#include <string>

namespace engine {

// The folder of the running executable ("" when the system does not say).
std::string executableDirectory();

// The demo resource pack seen from `startFolder`: the first of
// <startFolder>/pack, <startFolder>/../pack, ... that holds a "GameScenes"
// folder. The walk stops after the build root (the folder holding
// CMakeCache.txt) or at the file-system root. "" when there is none.
std::string findResourcePackFrom(const std::string& startFolder);

// findResourcePackFrom(executableDirectory()): how the player and the tests
// find the pack whatever their working folder is.
std::string findResourcePack();

}  // namespace engine
