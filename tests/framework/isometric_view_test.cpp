/*
 * Checks the projection from metres on the ground to screen points, its inverse, the lift for
 * height and the drawing order derived from depth.
 */
#include "framework/isometric_view.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(IsometricView, TheGroundPlaneIsSeenAtHalfItsDepthAndToPlaneUndoesIt) {
    struct Case {
        b2Vec2 plane;
        engine::Vec2 screen;
    };
    // One metre is 32 points across but 16 in depth, so (-1.5, 10) gives (-48, 160).
    const Case cases[] = {{{0, 0}, {0, 0}}, {{2, 3}, {64, 48}}, {{-1.5f, 10}, {-48, 160}}};
    for (const Case& c : cases) {
        const engine::Vec2 screen = isometric::groundPoint(c.plane);
        EXPECT_FLOAT_EQ(screen.x, c.screen.x);
        EXPECT_FLOAT_EQ(screen.y, c.screen.y);
        const b2Vec2 back = isometric::toPlane(screen);
        EXPECT_FLOAT_EQ(back.x, c.plane.x);
        EXPECT_FLOAT_EQ(back.y, c.plane.y);
    }
}

TEST(IsometricView, HeightLiftsTheSpriteOffItsGroundPoint) {
    const engine::Vec2 grounded = isometric::spritePoint({2, 3}, 0, 0);
    const engine::Vec2 lifted = isometric::spritePoint({2, 3}, 50, 6);
    EXPECT_FLOAT_EQ(grounded.y, 48.0f);
    EXPECT_FLOAT_EQ(lifted.x, grounded.x);
    EXPECT_FLOAT_EQ(lifted.y, 48.0f + 6.0f + 50.0f * 0.4f);
}

TEST(IsometricView, NearerBodiesAreDrawnOverFartherOnesWithinUsableDepths) {
    const std::optional<int> near = isometric::drawingDepth({0, 1}, 4000, 0);
    const std::optional<int> far = isometric::drawingDepth({0, 5}, 4000, 0);
    ASSERT_TRUE(near && far);
    // Each metre of depth takes 16 off the base, so y = 1 gives 3984 and y = 5 gives 3920, drawn
    // behind.
    EXPECT_EQ(*near, 4000 - 16);
    EXPECT_GT(*near, *far);
    EXPECT_EQ(isometric::drawingDepth({0, 1}, 4000, 3), 4000 - 16 + 3);
    // Both calls give an empty optional, so a caller must check before using the depth.
    EXPECT_FALSE(isometric::drawingDepth({0, -1e12f}, 4000, 0)) << "past every int";
    EXPECT_FALSE(isometric::drawingDepth({0, std::nanf("")}, 4000, 0));
}

}  // namespace
