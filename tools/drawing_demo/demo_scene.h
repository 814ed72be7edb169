#pragma once

#include "engine/geometry.h"
#include "engine/scene.h"

namespace demo {

// The drawing demo's scene: sprites (plain, tinted, rotated, flipped, atlas
// frames stored upright and turned), labels, a tile map, particles and
// whatever widgets the engine offers, each in its own spot of the 320 x 480
// design grid scaled to `worldSize`, which must be the director's window
// size. Pictures are painted in memory (the tile map's tileset passes through
// a temporary file). Seeds the engine's random generator, so every run of the
// same frames draws the same picture. Null (logged) when a part cannot be made.
engine::Scene* createScene(engine::Size worldSize);

// Frames (at 1/60 s) to run before a picture is taken, so that particles and
// trails have filled in.
inline constexpr int WarmUpFrames = 90;

}  // namespace demo
