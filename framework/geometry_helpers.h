#pragma once

#include <optional>

#include "engine/geometry.h"

// The scenes' angle constant: five decimals, and every angle conversion uses it.
inline constexpr float PI = 3.14159f;
// Radians to degrees for a node's rotation (from the full-precision pi).
inline constexpr float DegreesPerRadian = 57.29578f;

float degreesToRadians(float degrees);
// Negates only values below zero, so -0.0 stays -0.0.
float absoluteValue(float x);
// Computed in double.
float distanceBetweenPoints(engine::Vec2 a, engine::Vec2 b);
engine::Vec2 midPoint(engine::Vec2 a, engine::Vec2 b);
// Where the unbounded line through p1 and p2 meets the one through p3 and p4,
// even beyond the segments' ends. Empty when the lines are parallel (or a
// line is a single point), so no non-finite point leaves here.
std::optional<engine::Vec2> getIntersectionBetweenSegments(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3,
                                                           engine::Vec2 p4);
