/*
 * Checks the plane geometry helpers against numbers worked out by hand. The tests share no state
 * and call the free functions directly. Line intersection is driven by a table of named rows, so a
 * new situation needs one more row and no new code.
 */
#include "framework/geometry_helpers.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(GeometryHelpers, AngleUsesTheFiveDecimalConstant) {
    EXPECT_FLOAT_EQ(degreesToRadians(180.0f), 3.14159f);
    // The gap to M_PI is about 2.65e-6, roughly ten times the spacing of floats near 3, so
    // rounding alone cannot satisfy this.
    EXPECT_GT(std::fabs(degreesToRadians(180.0f) - static_cast<float>(M_PI)), 1e-6f);
}

TEST(GeometryHelpers, AbsoluteValueNegatesOnlyValuesBelowZero) {
    EXPECT_EQ(absoluteValue(-2.5f), 2.5f);
    EXPECT_EQ(absoluteValue(3.0f), 3.0f);
    // EXPECT_EQ could not tell -0.0 from 0.0, so the sign bit is read: -0.0 is not below zero and
    // comes back unchanged.
    EXPECT_TRUE(std::signbit(absoluteValue(-0.0f)));
}

TEST(GeometryHelpers, DistanceAndMidpoint) {
    EXPECT_FLOAT_EQ(distanceBetweenPoints({0, 0}, {3, 4}), 5.0f);
    const engine::Vec2 mid = midPoint({-2, 4}, {6, 8});
    EXPECT_FLOAT_EQ(mid.x, 2.0f);
    EXPECT_FLOAT_EQ(mid.y, 6.0f);
}

struct IntersectionCase {
    const char* name;
    engine::Vec2 p1, p2, p3, p4;
    bool meet;
    engine::Vec2 expected;
};

TEST(GeometryHelpers, LineIntersection) {
    const IntersectionCase cases[] = {
        {"crossing diagonals", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true, {2, 2}},
        {"beyond both segments' ends", {0, 0}, {1, 1}, {10, 0}, {9, 1}, true, {5, 5}},
        {"first line vertical", {2, -1}, {2, 1}, {0, 0}, {4, 4}, true, {2, 2}},
        {"second line vertical", {0, 0}, {4, 4}, {2, -1}, {2, 1}, true, {2, 2}},
        {"parallel slopes", {0, 0}, {1, 1}, {0, 1}, {1, 2}, false, {}},
        {"both vertical", {1, 0}, {1, 5}, {3, 0}, {3, 5}, false, {}},
        {"both horizontal", {0, 1}, {5, 1}, {0, 3}, {5, 3}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lines count as endless: in the second row y = x and y = 10 - x meet at (5, 5),
        // outside both segments.
        const auto point = getIntersectionBetweenSegments(c.p1, c.p2, c.p3, c.p4);
        ASSERT_EQ(point.has_value(), c.meet);
        if (!c.meet) continue;
        EXPECT_NEAR(point->x, c.expected.x, 1e-5f);
        EXPECT_NEAR(point->y, c.expected.y, 1e-5f);
    }
}

}  // namespace
