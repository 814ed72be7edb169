// The tackle's rules on the demo pack's level file: who carries and who
// receives, the order of the end-of-play tests within one frame, and a touch
// of the ball once the result is in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/physics_world.h"
#include "scene_on_pack.h"
#include "scenes/tackle_scene.h"
#include "support/scene_probe.h"

namespace {

class TackleOnPack : public SceneOnPackTest {
protected:
    TackleScene* start(int level = 1) {
        profile.answers["getLevel"] = level;
        return startOnScreen<TackleScene>([] { return TackleScene::createScene("tackle"); });
    }
    // Puts `object`'s body where its shadow (its ground point) is `screenPoint`.
    static void putAt(GameIsoObject* object, engine::Vec2 screenPoint) {
        const float metres = GameArea2D::PointsPerMetre;
        object->body->SetTransform(b2Vec2(screenPoint.x / metres, screenPoint.y / metres / 0.5f), 0.0f);
        object->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
    std::vector<int> statuses() const {
        std::vector<int> sent;
        for (const bridge::HostCall& call : host.calls()) {
            if (call.method == "finishGameSceneWithStatus" && !call.arguments.empty()) {
                sent.push_back(std::get<int>(call.arguments.front()));
            }
        }
        return sent;
    }
    static float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

// On every level the carrier is the opponent nearest the ball and the
// receiver another one (level 2 lists the receiver first); the limit line
// lies 100 to 149 points above the bottom, across the window.
TEST_F(TackleOnPack, CarrierNearestTheBallReceiverAnother) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        TackleScene* scene = start(level);
        ASSERT_TRUE(scene && probe(scene).carrier() && probe(scene).receiver());
        EXPECT_NE(probe(scene).carrier(), probe(scene).receiver());
        const engine::Vec2 ball = probe(scene).ball()->sprite->getPosition();
        for (FootyPlayer* opponent : probe(scene).opponents()) {
            EXPECT_LE(distance(probe(scene).carrier()->sprite->getPosition(), ball),
                      distance(opponent->sprite->getPosition(), ball));
        }
        EXPECT_GT(distance(probe(scene).carrier()->sprite->getPosition(), probe(scene).steered().position()),
                  TackleScene::PassDistance);
        EXPECT_GE(probe(scene).limitY(), 100.0f);
        EXPECT_LE(probe(scene).limitY(), 149.0f);
        ASSERT_TRUE(probe(scene).limitLine());
        EXPECT_EQ(probe(scene).limitLine()->getOpacity(), 150);
        EXPECT_NEAR(probe(scene).limitLine()->getBoundingBox().size.width, 640.0f - 30.0f, 1.0f);
        director->reset();
        director->setWindowSize({640, 960});
        director->setFixedDeltaTime(1.0f / 60.0f);
        host.clearCalls();
    }
}

// The ball off the screen and the receiver bouncing it below the limit
// line in one frame: the failure to defend is the one result.
TEST_F(TackleOnPack, LimitLineWinsOverTheBallOffTheScreenInOneFrame) {
    TackleScene* scene = start();
    ASSERT_TRUE(scene && probe(scene).receiver());
    probe(scene).bouncing() = true;
    putAt(probe(scene).receiver(), engine::Vec2(300.0f, probe(scene).limitY() - 40.0f));
    putAt(probe(scene).ball(), engine::Vec2(-30.0f, 300.0f));
    director->runFrame(0);
    EXPECT_EQ(probe(scene).gameState(), TackleScene::FailToDefendAlt);
    runSeconds(1.0f);
    EXPECT_EQ(statuses(), std::vector<int>{TackleScene::StatusFailToDefend});
}

// A touch of the ball by the tackler once a result is in changes nothing:
// no dust, no second result, nothing hidden.
TEST_F(TackleOnPack, TackleAfterTheResultChangesNothing) {
    TackleScene* scene = start();
    ASSERT_TRUE(scene && probe(scene).steered().player);
    putAt(probe(scene).ball(), engine::Vec2(-30.0f, 300.0f));
    director->runFrame(0);
    director->runFrame(0);
    ASSERT_EQ(probe(scene).gameState(), TackleScene::Finished);
    scene->handleBall(probe(scene).steered().player);
    EXPECT_FALSE(probe(scene).dust());
    EXPECT_FALSE(probe(scene).tackled());
    EXPECT_TRUE(probe(scene).steered().player->sprite->isVisible());
    EXPECT_TRUE(probe(scene).receiver()->sprite->isVisible());
    runSeconds(1.0f);
    EXPECT_EQ(statuses(), std::vector<int>{TackleScene::StatusTurnover});
}

// The tackle itself: the dust rises where the ball is, over everything, the
// tackler, the receiver and the ball are hidden in it, and one status goes.
TEST_F(TackleOnPack, TackleRaisesTheDustAndReportsOnce) {
    TackleScene* scene = start();
    ASSERT_TRUE(scene && probe(scene).steered().player);
    const engine::Vec2 ballAt = probe(scene).ball()->sprite->getPosition();
    scene->handleBall(probe(scene).steered().player);
    scene->handleBall(probe(scene).steered().player);
    ASSERT_TRUE(probe(scene).dust());
    EXPECT_EQ(probe(scene).dust()->getPosition(), ballAt);
    EXPECT_EQ(probe(scene).dust()->getLocalZOrder(), 1000);
    EXPECT_EQ(probe(scene).dust()->getName(), "dust");
    EXPECT_FALSE(probe(scene).steered().player->sprite->isVisible());
    EXPECT_FALSE(probe(scene).receiver()->sprite->isVisible());
    EXPECT_FALSE(probe(scene).ball()->sprite->isVisible());
    runSeconds(1.0f);
    EXPECT_EQ(statuses(), std::vector<int>{TackleScene::StatusTackleSuccess});
}

}  // namespace
