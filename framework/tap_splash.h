#pragma once

#include <functional>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"

// The splash a close-up shows where the ball was tapped: "splash.png" at
// `point` on `parent` at z-order 2, turning a quarter of a right angle while
// it pulses three times at the window's scale (`scaleX`, `scaleY`), then
// `done` is called. Returns the splash, owned by `parent`.
engine::Sprite* playTapSplash(engine::Node* parent, engine::Vec2 point, float scaleX, float scaleY,
                              std::function<void()> done);
