#include "framework/game_area_2d.h"

#include <gtest/gtest.h>

#include "engine/action_instant.h"
#include "engine/director.h"
#include "test_game_area.h"

namespace {

class GameAreaTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override {
        engine::Director::getInstance()->setWindowSize({320, 480});
        engine::AutoreleasePool::shared().drain();
    }

    engine::RefPtr<RecordingGameArea> makeArea() {
        engine::RefPtr<RecordingGameArea> area = engine::create<RecordingGameArea>();
        area->runRecipe();
        return area;
    }
    // An object whose body is made by createBodies.
    GameObject* deferredObject(RecordingGameArea& area) {
        GameObject* object = GameObject::create();
        area.objects.emplace_back(object);
        object->bodyDef.type = b2_dynamicBody;
        object->circleShape.m_radius = 0.5f;
        object->fixtureDef.shape = &object->circleShape;
        return object;
    }
};

TEST_F(GameAreaTest, ScaleFactorsFollowTheWindow) {
    struct Case {
        float width, height, scaleX, scaleY, scaleDiagonal;
    };
    const Case cases[] = {{320, 480, 1, 1, 1}, {640, 960, 2, 2, 2}, {1080, 1920, 3.375f, 4, 3.8188f}};
    for (const auto& c : cases) {
        engine::Director::getInstance()->setWindowSize({c.width, c.height});
        auto area = makeArea();
        EXPECT_FLOAT_EQ(area->scaleX, c.scaleX);
        EXPECT_FLOAT_EQ(area->scaleY, c.scaleY);
        EXPECT_NEAR(area->scaleDiagonal, c.scaleDiagonal, 1e-3f);
    }
}

TEST_F(GameAreaTest, RecipeBuildsTheThreeNodesAndTwoWorlds) {
    auto area = makeArea();
    ASSERT_TRUE(area->world && area->secondWorld);
    EXPECT_EQ(area->backgroundNode->getLocalZOrder(), 0);
    EXPECT_EQ(area->gameNode->getLocalZOrder(), 1);
    EXPECT_EQ(area->hudNode->getLocalZOrder(), 100);
    EXPECT_EQ(area->gameNode->getContentSize().width, 320.0f);
}

TEST_F(GameAreaTest, DeferredCreationHappensAfterTheStep) {
    auto area = makeArea();
    GameObject* object = deferredObject(*area);
    object->bodyDef.position.Set(3, 4);
    area->markBodyForCreation(object);
    EXPECT_EQ(object->body, nullptr);
    area->step(1.0f / 60.0f);
    ASSERT_NE(object->body, nullptr);
    EXPECT_EQ(gameObjectOf(object->body), object);
    EXPECT_EQ(area->world->GetBodyCount(), 1);
}

TEST_F(GameAreaTest, DestroyingTwiceOrWithoutABodyIsSkipped) {
    auto area = makeArea();
    GameObject* object = deferredObject(*area);
    GameObject* neverCreated = deferredObject(*area);
    area->markBodyForCreation(object);
    area->step(1.0f / 60.0f);
    area->markBodyForDestruction(object);
    area->markBodyForDestruction(object);
    area->markBodyForDestruction(neverCreated);
    area->markBodyForDestruction(nullptr);
    area->step(1.0f / 60.0f);
    EXPECT_TRUE(object->bodyDestroyed);
    EXPECT_EQ(object->body, nullptr);
    EXPECT_FALSE(neverCreated->bodyDestroyed);
    EXPECT_EQ(area->world->GetBodyCount(), 0);
}

TEST_F(GameAreaTest, SpritesFollowTheirBodies) {
    auto area = makeArea();
    GameObject* object = deferredObject(*area);
    object->sprite = engine::Node::create();
    area->gameNode->addChild(object->sprite);
    object->bodyDef.position.Set(2, 3);
    object->bodyDef.angle = 0.5f;
    area->markBodyForCreation(object);
    area->step(1.0f / 60.0f);
    area->step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(object->sprite->getPosition().x, 64.0f);
    EXPECT_FLOAT_EQ(object->sprite->getPosition().y, 96.0f);
    EXPECT_NEAR(object->sprite->getRotation(), -0.5f * 57.29578f, 1e-4f);
}

TEST_F(GameAreaTest, QueuedActionsRunAfterTheStepAndCleanRecipeDropsEverything) {
    auto area = makeArea();
    engine::Node* target = engine::Node::create();
    area->gameNode->addChild(target);
    area->queueAction(target, engine::Hide::create());
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    area->step(1.0f / 60.0f);
    EXPECT_EQ(target->getNumberOfRunningActions(), 1u);
    target->stopAllActions();

    GameObject* object = deferredObject(*area);
    area->queueAction(target, engine::Hide::create());
    area->markBodyForCreation(object);
    area->cleanRecipe();
    area->step(1.0f / 60.0f);
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(object->body, nullptr);
}

TEST_F(GameAreaTest, LevelBoundariesAreTwoWallsInMetres) {
    auto area = makeArea();
    area->addLevelBoundaries();
    ASSERT_EQ(area->world->GetBodyCount(), 1);
    int edges = 0;
    for (b2Fixture* f = area->world->GetBodyList()->GetFixtureList(); f; f = f->GetNext()) {
        auto* edge = static_cast<b2EdgeShape*>(f->GetShape());
        ASSERT_EQ(f->GetType(), b2Shape::e_edge);
        EXPECT_FLOAT_EQ(edge->m_vertex2.x, 10.0f);
        EXPECT_TRUE(edge->m_vertex1.y == 1.0f || edge->m_vertex1.y == 15.0f);
        EXPECT_FLOAT_EQ(f->GetFriction(), 1.0f);
        ++edges;
    }
    EXPECT_EQ(edges, 2);
}

TEST_F(GameAreaTest, ObjectsOutliveOrPredeceaseTheirBodiesSafely) {
    engine::RefPtr<GameObject> survivor;
    {
        auto area = makeArea();
        survivor = area->addRoundObject({0, 0}, 0, 1);
        GameObject* released = area->addRoundObject({3, 0}, 0, 1);
        b2Body* orphan = released->body;
        area->objects.pop_back();
        engine::AutoreleasePool::shared().drain();
        EXPECT_EQ(gameObjectOf(orphan), nullptr);
        area->objects.clear();
    }
    // The world went with its area: the object no longer points at a body.
    EXPECT_EQ(survivor->body, nullptr);
}

}  // namespace
