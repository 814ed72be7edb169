#pragma once

#include "app/entry_points.h"
#include "engine/scene.h"

// Builds the entry's scene (its level, its host questions, all inside this
// call) and asks the engine to replace the running scene with it; the swap
// happens at the start of the next frame. A scene that ended the run while it
// was built stays off screen.
void launch(const EntryPoint& entry);

// A fresh, empty scene with `node` as its only child; null for a null node.
// For the entries whose construction function gives a layer.
engine::Scene* wrapInFreshScene(engine::Node* node);
