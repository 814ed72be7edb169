#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "engine/scene.h"

// One native entry point of the host: its name and the call that builds its
// scene (already wrapped in a fresh scene where the entry says so).
struct LaunchEntry {
    std::string_view name;
    std::function<engine::Scene*()> buildScene;
};

// Every entry point the module offers, in the host's order.
std::span<const LaunchEntry> launchTable();
// Null when there is no entry of that name.
const LaunchEntry* findLaunchEntry(std::string_view name);
// Builds the entry's scene (its level, its host questions, all inside this
// call) and asks the engine to replace the running scene with it; the swap
// happens at the start of the next frame. A scene that ended the run while it
// was built stays off screen.
void launch(const LaunchEntry& entry);

// A fresh, empty scene with `node` as its only child; null for a null node.
// For the entries whose construction function gives a layer.
engine::Scene* wrapInFreshScene(engine::Node* node);
