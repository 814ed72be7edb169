/*
 * Stateless helpers for angles, distances, midpoints and the crossing point of two lines.
 */
#include "framework/geometry_helpers.h"

#include <cmath>

#include "engine/log.h"

float degreesToRadians(float degrees) {
    return (PI / 180.0f) * degrees;
}

float absoluteValue(float x) {
    return x < 0.0f ? -x : x;
}

float distanceBetweenPoints(engine::Vec2 a, engine::Vec2 b) {
    // Widening before the subtraction keeps the squares of large coordinates from overflowing a
    // float.
    const double dx = static_cast<double>(a.x) - static_cast<double>(b.x);
    const double dy = static_cast<double>(a.y) - static_cast<double>(b.y);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

engine::Vec2 midPoint(engine::Vec2 a, engine::Vec2 b) {
    return engine::Vec2((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
}

std::optional<engine::Vec2> getIntersectionBetweenSegments(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3,
                                                           engine::Vec2 p4) {
    const float dx1 = p2.x - p1.x;
    const float dy1 = p2.y - p1.y;
    const float dx2 = p4.x - p3.x;
    const float dy2 = p4.y - p3.y;
    // This only logs. Two vertical or two horizontal lines go on to divide by zero below and come
    // out as empty.
    if ((dx1 == 0.0f && dx2 == 0.0f) || (dy1 == 0.0f && dy2 == 0.0f)) {
        engine::logDebug("Invalid points!");
    }

    float x = 0.0f;
    float y = 0.0f;
    if (dx1 != 0.0f && dx2 != 0.0f) {
        // Equates the two slope forms. For (0,0)-(2,2) and (0,4)-(4,0) the slopes are 1 and -1, so
        // x = 4 / 2 = 2 and y = 2.
        x = ((p3.y - p1.y) - p3.x * dy2 / dx2 + p1.x * dy1 / dx1) / (dy1 / dx1 - dy2 / dx2);
        y = p1.y + (x - p1.x) * dy1 / dx1;
    } else if (dx1 == 0.0f) {
        // A vertical line has no slope, but it fixes x, and the other line then gives y.
        x = p1.x;
        y = p3.y + (x - p3.x) * dy2 / dx2;
    } else {
        x = p3.x;
        y = p1.y + (x - p1.x) * dy1 / dx1;
    }
    // Parallel lines divide by zero on the way; they do not meet.
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return engine::Vec2(x, y);
}
