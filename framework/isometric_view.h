#pragma once

#include <optional>

#include <box2d/box2d.h>

#include "engine/geometry.h"

// The isometric view the match and the horse race are drawn in. A body moves
// on the ground plane (metres); on screen the plane is seen at half its
// depth, and the body's height (its Z position) lifts its sprite off the
// ground point. Sprites lower on the screen are nearer, so they are drawn
// over those above them.
namespace isometric {

// The screen point (points) of a ground-plane position (metres).
engine::Vec2 groundPoint(b2Vec2 position);
// A screen point, or a move on screen (points), on the ground plane
// (metres): groundPoint's inverse.
b2Vec2 toPlane(engine::Vec2 screen);
// Where a body's sprite stands: over its ground point, lifted by its height,
// plus the sprite's own offset in points.
engine::Vec2 spritePoint(b2Vec2 position, float zPosition, float screenYOffset);
// The drawing depth (Z order) of a sprite over `position`: `nearest` for a
// body on the ground plane's bottom edge, less the further up it stands,
// plus `offset`. Nothing for a position beyond every usable depth.
std::optional<int> drawingDepth(b2Vec2 position, float nearest, float offset);

}  // namespace isometric
