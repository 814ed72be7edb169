#pragma once

// Small helpers shared by the action sources; not part of the public API.

#include "engine/geometry.h"

namespace engine::action_support {

// Frame times add up with float drift (fifty steps of 0.02f fall short of 1 s
// by a few ulps), so a time this close to an end counts as reaching it.
inline constexpr double kEndTolerance = 1e-5;

inline bool reached(double time, double end) { return time >= end - kEndTolerance; }

// Exactly `to` at t = 1, whatever rounding the blend would give.
inline float lerp(float from, float to, float t) { return t >= 1.0f ? to : from + (to - from) * t; }
inline Vec2 lerp(Vec2 from, Vec2 to, float t) { return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)}; }

template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace engine::action_support
