/*
 * Puts a counting layer into a running scene, feeds it touches through the director and checks
 * which handlers they reach; the index lookup is tested apart, without a scene. Touches are queued
 * first and delivered by the next runFrame, so the counters mean something only after that call.
 * The director is one shared instance, hence the reset on both sides of each test.
 */
#include "framework/recipe.h"

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/scene.h"

namespace {

// Counts what reaches the three handlers; touch began is the base's.
class CountingRecipe : public Recipe {
public:
    void onTouchMoved(engine::Touch*) override { ++moved; }
    void onTouchEnded(engine::Touch*) override { ++ended; }
    int moved = 0;
    int ended = 0;
};

class RecipeTest : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        director->setFixedDeltaTime(1.0f / 60.0f);
        layer = engine::create<CountingRecipe>();
        layer->runRecipe();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        director->runWithScene(scene);
        // A frame with no touches, run so that the scene is in place before a test queues its
        // first one.
        director->runFrame(0);
    }
    void TearDown() override { director->reset(); }

    engine::Director* director = engine::Director::getInstance();
    // A plain pointer, for use while the running scene has the layer as a child; not valid after
    // TearDown.
    CountingRecipe* layer = nullptr;
};

TEST_F(RecipeTest, IsATransparentFullWindowLayer) {
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_EQ(layer->getContentSize().width, director->getWinSize().width);
    EXPECT_EQ(layer->getContentSize().height, director->getWinSize().height);
}

// CountingRecipe leaves touch began to the base, so the counts depend on the base claiming the
// touch. All three events carry id 1 and pass in order within a single frame.
TEST_F(RecipeTest, BaseTouchBeganClaimsSoMovedAndEndedArrive) {
    director->queueTouch(engine::TouchPhase::Began, 1, {10, 10});
    director->queueTouch(engine::TouchPhase::Moved, 1, {20, 10});
    director->queueTouch(engine::TouchPhase::Ended, 1, {30, 10});
    director->runFrame(0);
    EXPECT_EQ(layer->moved, 1);
    EXPECT_EQ(layer->ended, 1);
}

// The touch is claimed first, so the zero shows that a cancel is not passed on as an end.
TEST_F(RecipeTest, CancelledTouchEndsNothing) {
    director->queueTouch(engine::TouchPhase::Began, 1, {10, 10});
    director->queueTouch(engine::TouchPhase::Cancelled, 1, {10, 10});
    director->runFrame(0);
    EXPECT_EQ(layer->ended, 0);
}

TEST(RecipeIndexLookup, FirstPositionOrMinusOne) {
    // All three hold 0, so a lookup comparing values instead of addresses would wrongly find &c at
    // position 0. &a stands at 0 and 2, and the first wins.
    int a = 0, b = 0, c = 0;
    const std::vector<int*> items{&a, &b, &a};
    EXPECT_EQ(Recipe::getIndexPlayerInVector(items, &a), 0);
    EXPECT_EQ(Recipe::getIndexObjectInVector(items, &b), 1);
    EXPECT_EQ(Recipe::getIndexObjectInVector(items, &c), -1);
    EXPECT_EQ(Recipe::getIndexPlayerInVector(std::vector<int*>{}, &a), -1);
}

}  // namespace
