/*
 * Checks how a moving streak collects points, ages them and turns them into a strip of quads. Four
 * tests move the node and call update by hand with a fixed time step, while one lets the running
 * scene drive the updates. Results are read from the point list, from recorded vertices or from
 * real pixels. An update lays and ages points, so a position set without one shows up only as the
 * moving head.
 */
#include <gtest/gtest.h>

#include <vector>

#include "drawing_fixture.h"
#include "engine/motion_streak.h"
#include "scene_graph_fixture.h"

namespace engine {
namespace {

constexpr float Frame = 1.0f / 60.0f;

MotionStreak* plainStreak(float fadeTime, float minSegment, float width) {
    return MotionStreak::create(fadeTime, minSegment, width, Color3B::White, nullptr);
}

// Drains the pool afterwards: created nodes are autoreleased.
class MotionStreakTest : public SceneGraphTest {};

struct SegmentCase {
    const char* name;
    float minSegment;
    float stepLength;
    // Moves made after a first update at the origin, which lays a point of its own; ten
    // full-length moves therefore give eleven points.
    int frames;
    std::size_t points;
};

TEST_F(MotionStreakTest, KeepsAPointEachTimeThePositionHasGoneTheMinimumSegment) {
    const std::vector<SegmentCase> cases = {
        {"every frame when steps reach the minimum", 3.0f, 3.0f, 10, 11},
        {"every third frame for steps of a third", 3.0f, 1.0f, 9, 4},
        {"one point while standing still", 3.0f, 0.0f, 10, 1},
        {"a zero minimum keeps every frame's move", 0.0f, 0.5f, 4, 5},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The 10 second fade is far longer than the eleven updates at most, about 0.18 seconds, so
        // no point ages out and only the spacing rule counts.
        RefPtr<MotionStreak> streak = plainStreak(10.0f, c.minSegment, 6.0f);
        streak->update(Frame);
        for (int i = 1; i <= c.frames; ++i) {
            streak->setPosition(c.stepLength * static_cast<float>(i), 0.0f);
            streak->update(Frame);
        }
        EXPECT_EQ(streak->getPoints().size(), c.points);
    }
}

TEST_F(MotionStreakTest, PointsFadeAwayAfterTheFadeTime) {
    RefPtr<MotionStreak> streak = plainStreak(0.3f, 3.0f, 6.0f);
    for (int i = 0; i < 10; ++i) {
        streak->setPosition(5.0f * static_cast<float>(i), 0.0f);
        streak->update(0.05f);
    }
    // Only what is younger than 0.3 s: the last six moves.
    ASSERT_EQ(streak->getPoints().size(), 6u);
    EXPECT_EQ(streak->getPoints().front().position, Vec2(20.0f, 0.0f));
    for (std::size_t i = 1; i < streak->getPoints().size(); ++i) {
        EXPECT_GT(streak->getPoints()[i - 1].age, streak->getPoints()[i].age);
    }
    for (int i = 0; i < 7; ++i) streak->update(0.05f);  // standing still
    ASSERT_EQ(streak->getPoints().size(), 1u);  // just the current position, kept afresh
    EXPECT_EQ(streak->getPoints().front().position, Vec2(45.0f, 0.0f));
    EXPECT_LT(streak->getPoints().front().age, 0.3f);
    streak->reset();
    EXPECT_TRUE(streak->getPoints().empty());
}

// The vertices come out in world space: x runs from 100 + 0 to 100 + 24, and y is 50 plus and
// minus half the width of 6. At age 0.5 of a 1 second fade alpha is 127.5, rounded to 128.
TEST_F(MotionStreakTest, StripIsStrokeWideFadesTowardsTheTailAndReachesTheHead) {
    Node* parent = Node::create();
    RefPtr<Node> holdParent(parent);
    MotionStreak* streak = plainStreak(1.0f, 10.0f, 6.0f);
    parent->addChild(streak);
    parent->setPosition(100.0f, 50.0f);  // points are in the parent's space
    for (int i = 0; i < 3; ++i) {
        streak->setPosition(10.0f * static_cast<float>(i), 0.0f);
        streak->update(0.25f);
    }
    streak->setPosition(24.0f, 0.0f);  // past the last point, not yet a segment
    RecordingRenderer renderer;
    parent->visit(renderer, AffineTransform::identity(), DrawInherited{});
    ASSERT_EQ(renderer.batches.size(), 1u);
    const std::vector<Vertex>& vertices = renderer.batches.front().vertices;
    ASSERT_EQ(vertices.size(), 3u * 6u);  // three quads: 0-10, 10-20, 20-24
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vertex& v : vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_FLOAT_EQ(minX, 100.0f);
    EXPECT_FLOAT_EQ(maxX, 124.0f);
    EXPECT_FLOAT_EQ(minY, 47.0f);
    EXPECT_FLOAT_EQ(maxY, 53.0f);
    // Ages 0.5, 0.25, 0 and the head: alpha rises from the tail to the head.
    EXPECT_EQ(vertices.front().color.a, 128);
    EXPECT_EQ(vertices.back().color.a, 255);
    for (std::size_t quad = 1; quad < 3; ++quad) {
        EXPECT_GT(vertices[quad * 6].color.a, vertices[(quad - 1) * 6].color.a);
    }
}

// Points land at x = 15, 20, 25, 30 and 35; the start at 10 leaves none, because no frame ran
// before the first move. The 60 extra frames last a second, twice the fade time.
TEST_F(MotionStreakTest, FollowsItsPositionFrameByFrameInTheRunningScene) {
    Scene* scene = startScene();
    MotionStreak* streak = plainStreak(0.5f, 3.0f, 6.0f);
    streak->setPosition(10.0f, 10.0f);
    scene->addChild(streak);
    for (int i = 1; i <= 5; ++i) {
        streak->setPosition(10.0f + 5.0f * static_cast<float>(i), 10.0f);
        runFrames(1, Frame);
    }
    EXPECT_EQ(streak->getPoints().size(), 5u);
    EXPECT_EQ(streak->getPoints().back().position, Vec2(35.0f, 10.0f));
    runFrames(60, Frame);
    EXPECT_EQ(streak->getPoints().size(), 1u);
}

class MotionStreakDrawingTest : public drawing_test::DrawingTest {};

// Fifteen updates of 1/15 second put x = 8 at age 13/15, so about 13 percent of the green is left
// there, against about half at x = 30. The pixel at y = 40 lies 8 off the centre line of a stroke
// that reaches 4 to each side.
TEST_F(MotionStreakDrawingTest, TrailShowsInItsColourAndFadesBehind) {
    MotionStreak* streak = MotionStreak::create(1.0f, 2.0f, 8.0f, Color3B(0, 255, 0), nullptr);
    streak->setPosition(4.0f, 32.0f);
    scene()->addChild(streak);
    for (int x = 4; x <= 60; x += 4) {
        streak->setPosition(static_cast<float>(x), 32.0f);
        streak->update(1.0f / 15.0f);
    }
    drawFrame();
    const Color4B head = pixelAtWorld(Vec2(58.0f, 32.0f));
    const Color4B tail = pixelAtWorld(Vec2(8.0f, 32.0f));
    EXPECT_GT(head.g, 200);
    EXPECT_EQ(head.r, 0);
    EXPECT_LT(tail.g, head.g / 3);
    EXPECT_GT(pixelAtWorld(Vec2(30.0f, 32.0f)).g, tail.g);
    EXPECT_EQ(pixelAtWorld(Vec2(30.0f, 40.0f)), drawing_test::Black);  // beyond the stroke
}

}  // namespace
}  // namespace engine
