#pragma once

#include <functional>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/progress_timer.h"

// The bar that empties while the user has time to act: the loose ball and the
// goal defence use it, and so will every moment or drill against the clock.
// It shows "progressbar.png" in full and shrinks towards its left end, then
// calls back once. It runs as the bar's own action, so it stops with the
// scene (a pushed close-up pauses it) and goes when the bar is removed.
namespace countdown_bar {

// Name of the bar's node, for scripts.
inline constexpr const char* NodeName = "countdownBar";
// The bar's picture, for a scene that prepares it when it is built.
inline constexpr const char* PictureName = "progressbar.png";

// Adds the bar to `parent` at `position` (its centre) and z-order `zOrder`,
// running from full to empty over `seconds`, then `onEmpty`. A countdown of
// 0 s or less empties in the first frame. The bar is the parent's child.
engine::ProgressTimer* start(engine::Node* parent, engine::Vec2 position, int zOrder, float seconds,
                             std::function<void()> onEmpty);

}  // namespace countdown_bar
