/*
 * Steps a real physics world with the contact listener attached and checks which pairs collide,
 * which pass over each other and what the game area is told. The fixture prepares a recording area
 * and hangs the listener on its world; a test then adds round bodies, steps frames and reads the
 * recorded collisions and misses. Heights are plain data beside the flat simulation, so a body
 * "above" another still overlaps it in x and y.
 */
#include "framework/isometric_contact_listener.h"

#include <gtest/gtest.h>

#include "engine/director.h"
#include "test_game_area.h"

namespace {

class IsometricContactTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        area = engine::create<RecordingGameArea>();
        area->runRecipe();
        area->world->SetContactListener(&listener);
    }
    void TearDown() override {
        // The fixture drops its own reference first, then the drain releases what the pool still
        // holds, so nothing carries over into the next test.
        area.reset();
        engine::AutoreleasePool::shared().drain();
    }
    void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            area->world->Step(1.0f / 60.0f, 8, 3);
            // The flag is raised after the step, ready for the next one. A test that needs it down
            // must step the world itself.
            for (b2Body* body = area->world->GetBodyList(); body; body = body->GetNext()) SetHandleZMiss(body, true);
        }
    }

    // Declared before the area and so destroyed after it: the world keeps a plain pointer to the
    // listener.
    IsometricContactListener listener;
    engine::RefPtr<RecordingGameArea> area;
};

struct OverlapCase {
    const char* name;
    float zA, sizeA, zB, sizeB;
    bool overlap;
};

TEST_F(IsometricContactTest, OnlyTheLowerBodysSizeCounts) {
    // The gap between the two heights is held against the size of the lower body, limit included:
    // 50 - 0 fits a size of 50 and 60 - 0 does not. In the fourth row 20 - 0 exceeds the lower
    // size 10, and the upper body's 50 does not help.
    const OverlapCase cases[] = {
        {"ball on the ground beside a tall player", 0, 10, 0, 50, true},
        {"ball above the player's height", 60, 10, 0, 50, false},
        {"ball just within the player's height", 50, 10, 0, 50, true},
        {"tall body above, small body below", 20, 50, 0, 10, false},
        {"equal heights: B is the lower one", 5, 100, 5, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* a = area->addRoundObject({0, 0}, c.zA, c.sizeA);
        GameObject* b = area->addRoundObject({5, 0}, c.zB, c.sizeB);
        EXPECT_EQ(IsometricContactListener::heightsOverlap(a->body, b->body), c.overlap);
    }
}

TEST_F(IsometricContactTest, OverlappingBodiesCollideAndPushEachOther) {
    // Both radii are 0.5, so the circles touch when their centres are 1 apart. At 5 units a second
    // the ball closes that gap in about 12 of the 30 frames.
    GameObject* ball = area->addRoundObject({0, 0}, 0, 10, {5, 0});
    GameObject* player = area->addRoundObject({2, 0}, 0, 50);
    stepFrames(30);
    ASSERT_EQ(area->collisions.size(), 1u);
    EXPECT_TRUE(area->zMisses.empty());
    EXPECT_GT(player->body->GetLinearVelocity().x, 0.0f);
    // The order of the pair is left open, so either object may come first.
    EXPECT_EQ(area->collisions[0].first == ball || area->collisions[0].first == player, true);
}

TEST_F(IsometricContactTest, BallOverAPlayersHeadPassesAndReportsOneMissPerFrame) {
    GameObject* ball = area->addRoundObject({0, 0}, 60, 10, {5, 0});
    GameObject* player = area->addRoundObject({2, 0}, 0, 50);
    // Frames are stepped singly so that two reports within one frame would show; a total over 60
    // frames would hide them.
    for (int frame = 0; frame < 60; ++frame) {
        const std::size_t before = area->zMisses.size();
        stepFrames(1);
        EXPECT_LE(area->zMisses.size() - before, 1u);
    }
    EXPECT_TRUE(area->collisions.empty());
    EXPECT_FALSE(area->zMisses.empty());
    EXPECT_EQ(player->body->GetLinearVelocity().x, 0.0f);
    // The player stays at x = 2 and the radii add up to 1, so beyond 3 the ball has left it
    // behind.
    EXPECT_GT(ball->body->GetPosition().x, 3.0f);
}

TEST_F(IsometricContactTest, MissWithBothFlagsClearedIsDisabledButNotReported) {
    GameObject* ball = area->addRoundObject({0, 0}, 60, 10, {5, 0});
    GameObject* player = area->addRoundObject({2, 0}, 0, 50);
    // Both flags must be down before every step, which is why stepFrames, raising them again after
    // each one, is not used here.
    for (int i = 0; i < 30; ++i) {
        SetHandleZMiss(ball->body, false);
        SetHandleZMiss(player->body, false);
        area->world->Step(1.0f / 60.0f, 8, 3);
    }
    EXPECT_TRUE(area->zMisses.empty());
    EXPECT_TRUE(area->collisions.empty());
    EXPECT_EQ(player->body->GetLinearVelocity().x, 0.0f);
}

TEST_F(IsometricContactTest, RisingOutOfRangeStopsThePushWithoutASecondCollision) {
    GameObject* ball = area->addRoundObject({0, 0}, 0, 10, {1, 0});
    // Centres 0.98 apart with radii adding up to 1 overlap from the start, so the contact exists
    // before the ball is lifted.
    GameObject* player = area->addRoundObject({0.98f, 0}, 0, 50);
    stepFrames(2);
    ASSERT_EQ(area->collisions.size(), 1u);
    // Only the height changes; the circles still overlap, so the listener has to notice it within
    // a lasting contact. Zeroing the player's velocity removes the earlier push, and any speed
    // found at the end would come from a new one. Five frames at 1 unit a second move the ball
    // about 0.08.
    SetZPosition(ball->body, 80);
    player->body->SetLinearVelocity({0, 0});
    ball->body->SetLinearVelocity({1, 0});
    stepFrames(5);
    EXPECT_EQ(area->collisions.size(), 1u);
    EXPECT_FALSE(area->zMisses.empty());
    EXPECT_EQ(player->body->GetLinearVelocity().x, 0.0f);
}

TEST_F(IsometricContactTest, BodiesWithoutAGameObjectFollowTheRuleSilently) {
    // A default body definition is static and carries no user data, so the wall has no game object
    // to report.
    b2BodyDef wallDefinition;
    b2Body* wall = area->world->CreateBody(&wallDefinition);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 5.0f);
    wall->CreateFixture(&box, 1.0f);
    GameObject* ball = area->addRoundObject({-2, 0}, 30, 10, {5, 0});
    stepFrames(30);
    EXPECT_TRUE(area->collisions.empty());
    EXPECT_TRUE(area->zMisses.empty());
    EXPECT_GT(ball->body->GetPosition().x, 0.5f);  // passed over the wall
}

TEST_F(IsometricContactTest, NoListenerNoReports) {
    area->world->SetContactListener(nullptr);
    area->addRoundObject({0, 0}, 60, 10, {5, 0});
    area->addRoundObject({2, 0}, 0, 50);
    stepFrames(30);
    EXPECT_TRUE(area->collisions.empty());
    EXPECT_TRUE(area->zMisses.empty());
}

}  // namespace
