/*
 * Checks how a ProgressTimer cuts a sprite down to a percentage and how ProgressFromTo changes
 * that percentage over time. The same 40 × 10 picture, red on the left and green on the right,
 * runs through the tests, so a pixel's colour tells which part of the picture is showing. The
 * visible rectangle is first tested as plain geometry, then through drawn pixels. The action tests
 * need a timer in a running scene, because the scene's frames advance the action and, after it,
 * the callback in the sequence.
 */
#include <gtest/gtest.h>

#include <vector>

#include "drawing_fixture.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "scene_graph_fixture.h"

namespace engine {
namespace {

using drawing_test::Black;
using drawing_test::Green;
using drawing_test::Red;

// 40 × 10: the left half red, the right half green.
drawing_test::Picture halves() { return drawing_test::quarters(40, 10, Red, Green, Red, Green); }

// Drains the pool afterwards: created nodes are autoreleased.
class ProgressTimerTest : public SceneGraphTest {};

// Midpoint is a fraction of the sprite's size, rate says how much of each axis the percentage
// controls, and visible is in the sprite's own units, 40 × 10.
struct BarCase {
    const char* name;
    Vec2 midpoint;
    Vec2 rate;
    float percentage;
    Rect visible;
};

// The expected rectangles follow one rule per axis: the visible share is 1 - rate × (1 -
// percentage / 100), and the hidden rest lies before it in proportion to the midpoint. With
// midpoint 1, rate 1 and 25 percent, a quarter of 40 is 10 wide and starts at 1 × 30 = 30.
TEST_F(ProgressTimerTest, VisibleRectShrinksTowardsTheMidpointAlongTheChangingAxes) {
    const std::vector<BarCase> cases = {
        {"from the left, half", {0, 0}, {1, 0}, 50, {0, 0, 20, 10}},
        {"towards the right end", {1, 0}, {1, 0}, 25, {30, 0, 10, 10}},
        {"towards the centre, both axes", {0.5f, 0.5f}, {1, 1}, 50, {10, 2.5f, 20, 5}},
        {"vertical from the bottom", {0, 0}, {0, 1}, 30, {0, 0, 40, 3}},
        {"half rate keeps half", {0, 0}, {0.5f, 0}, 0, {0, 0, 20, 10}},
        {"empty", {0, 0}, {1, 0}, 0, {0, 0, 0, 10}},
        {"clamped above 100", {0, 0}, {1, 0}, 150, {0, 0, 40, 10}},
        {"clamped below 0", {1, 0}, {1, 0}, -20, {40, 0, 0, 10}},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<ProgressTimer> timer = ProgressTimer::create(Sprite::createWithTexture(drawing_test::textureFrom(halves())));
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        EXPECT_EQ(timer->getVisibleRect(), c.visible);
    }
    // Without a sprite there is nothing to cut, so no timer is made.
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

class ProgressTimerDrawingTest : public drawing_test::DrawingTest {
protected:
    // The timer centred at (32, 32): its content spans x 12..52, y 27..37.
    ProgressTimer* addTimer(Sprite* sprite) {
        ProgressTimer* timer = ProgressTimer::create(sprite);
        timer->setPosition(32.0f, 32.0f);
        // Midpoint 0 with a rate on x alone makes a bar that fills from the left at full height;
        // the pixel positions in the tests assume this until they change it.
        timer->setMidpoint(Vec2(0.0f, 0.0f));
        timer->setBarChangeRate(Vec2(1.0f, 0.0f));
        scene()->addChild(timer);
        return timer;
    }
};

TEST_F(ProgressTimerDrawingTest, DrawsOnlyTheVisiblePartOfTheSprite) {
    ProgressTimer* timer = addTimer(Sprite::createWithTexture(drawing_test::textureFrom(halves())));
    timer->setPercentage(100.0f);
    drawFrame();
    EXPECT_EQ(pixelAtWorld(Vec2(14, 32)), Red);
    EXPECT_EQ(pixelAtWorld(Vec2(50, 32)), Green);

    timer->setPercentage(25.0f);  // x 12..22: red only
    drawFrame();
    EXPECT_EQ(pixelAtWorld(Vec2(14, 32)), Red);
    EXPECT_EQ(pixelAtWorld(Vec2(24, 32)), Black);
    EXPECT_EQ(pixelAtWorld(Vec2(50, 32)), Black);

    timer->setMidpoint(Vec2(1.0f, 0.0f));  // x 42..52: green, the picture is not squeezed
    drawFrame();
    EXPECT_EQ(pixelAtWorld(Vec2(14, 32)), Black);
    EXPECT_EQ(pixelAtWorld(Vec2(44, 32)), Green);

    timer->setPercentage(0.0f);
    drawFrame();
    EXPECT_EQ(pixelAtWorld(Vec2(50, 32)), Black);
}

TEST_F(ProgressTimerDrawingTest, RotatedAtlasFramesAndTintsCarryThrough) {
    // The frame stored turned clockwise in a 10 × 40 texture.
    Texture* atlas = drawing_test::textureFrom(drawing_test::turnedClockwise(halves()));
    // The rectangle gives the upright size, 40 × 10, although the texture holds the frame as 10 ×
    // 40; the rotated flag bridges the two.
    Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(atlas, Rect(0, 0, 40, 10), true, Vec2(), Size(40, 10)));
    ProgressTimer* timer = addTimer(sprite);
    timer->setPercentage(50.0f);
    drawFrame();
    EXPECT_EQ(pixelAtWorld(Vec2(14, 32)), Red);
    // Half of the bar spans x 12..32. This point near its bottom right corner would not be red if
    // the cut ran along the texture's axes instead of the picture's.
    EXPECT_EQ(pixelAtWorld(Vec2(30, 28)), Red);
    EXPECT_EQ(pixelAtWorld(Vec2(34, 32)), Black);

    // The sprite is tinted after the timer was made, so the timer has to use the sprite's current
    // colour when it draws.
    sprite->setColor(Color3B(0, 255, 255));  // red × cyan = black; the timer's own tint multiplies too
    timer->setPercentage(100.0f);
    timer->setColor(Color3B(0, 128, 255));
    drawFrame();
    EXPECT_EQ(pixelAtWorld(Vec2(14, 32)), Black);
    // Green × (0, 255, 255) × (0, 128, 255) leaves (0, 128, 0); the tolerance covers rounding in
    // the two products.
    EXPECT_TRUE(drawing_test::colourNear(pixelAtWorld(Vec2(50, 32)), Color4B(0, 128, 0, 255)));
}

class ProgressActionTest : public SceneGraphTest {
protected:
    ProgressTimer* timerInScene() {
        Scene* scene = startScene();
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(drawing_test::textureFrom(halves())));
        scene->addChild(timer);
        return timer;
    }
};

TEST_F(ProgressActionTest, RunsFromOnePercentageToTheOtherThenCallsBack) {
    ProgressTimer* timer = timerInScene();
    int finished = 0;
    timer->runAction(Sequence::create(ProgressFromTo::create(1.0f, 100.0f, 0.0f), CallFunc::create([&] { ++finished; })));
    runFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 75.0f);
    runFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 50.0f);
    EXPECT_EQ(finished, 0);
    // Reaches 1.25 s, beyond the action's one second. The percentage has to stop at exactly 0 and
    // not run past it, and the callback fires once.
    runFrames(3, 0.25f);
    EXPECT_EQ(timer->getPercentage(), 0.0f);
    EXPECT_EQ(finished, 1);
    runFrames(4, 0.25f);
    EXPECT_EQ(finished, 1);
}

TEST_F(ProgressActionTest, RemovingTheTimerCancelsItsCallback) {
    ProgressTimer* timer = timerInScene();
    // Keeps the timer readable after the scene lets go of it.
    RefPtr<ProgressTimer> held(timer);
    int finished = 0;
    timer->runAction(Sequence::create(ProgressFromTo::create(1.0f, 100.0f, 0.0f), CallFunc::create([&] { ++finished; })));
    runFrames(2, 0.25f);
    timer->removeFromParent();
    // Two more seconds, enough for the action to finish had it survived the removal.
    runFrames(8, 0.25f);
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 50.0f);
}

// A node without a percentage must not break the sequence: the action changes nothing, yet still
// takes its 0.5 s, so the callback comes due within three frames.
TEST_F(ProgressActionTest, OnAnyOtherNodeTheActionJustRunsItsTime) {
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    int finished = 0;
    node->runAction(Sequence::create(ProgressFromTo::create(0.5f, 0.0f, 100.0f), CallFunc::create([&] { ++finished; })));
    runFrames(3, 0.25f);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace engine
