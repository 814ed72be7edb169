/*
 * Steps a game area by hand and checks what a frame does to bodies, sprites, queued actions and
 * contacts. The recipe builds the worlds and nodes, so it has to run before a test adds anything
 * to them. A test then marks bodies or queues actions, and the effect shows only after the next
 * step. Raw GameObject pointers stay usable while the area holds references to the objects. The
 * director is shared, so a test that changes it must put it back for the next one.
 */
#include "framework/game_area_2d.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/action_instant.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "framework/physics_world.h"
#include "test_game_area.h"

namespace {

class GameAreaTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->reset(); }
    void TearDown() override {
        // ScaleFactorsFollowTheWindow leaves the window at 1080 by 1920, while other tests count
        // on 320 by 480 for the game node's width and the walls' length.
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
        // The shape is a member of the object, so the definition still points at a live shape when
        // a later step builds the fixture.
        object->fixtureDef.shape = &object->circleShape;
        return object;
    }
};

TEST_F(GameAreaTest, ScaleFactorsFollowTheWindow) {
    struct Case {
        float width, height, scaleX, scaleY, scaleDiagonal;
    };
    // The factors are ratios to a 320 by 480 window: 1080 / 320 = 3.375, 1920 / 480 = 4, and the
    // diagonals give about 2202.9 / 576.9 = 3.819, checked with a tolerance.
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
    // Of these four marks only one leads to a destruction, so the body count goes from 1 to 0.
    // bodyDestroyed tells a body taken away from one that never existed.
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
    // The first step places sprites before it creates the marked body, so the sprite moves only in
    // the second.
    area->step(1.0f / 60.0f);
    area->step(1.0f / 60.0f);
    // Positions scale by 32 points per metre, so (2, 3) becomes (64, 96). The angle turns from
    // radians to degrees and flips its sign, because Box2D counts counterclockwise and the node
    // clockwise: 0.5 rad becomes about -28.65.
    EXPECT_FLOAT_EQ(object->sprite->getPosition().x, 64.0f);
    EXPECT_FLOAT_EQ(object->sprite->getPosition().y, 96.0f);
    EXPECT_NEAR(object->sprite->getRotation(), -0.5f * 57.29578f, 1e-4f);
}

TEST_F(GameAreaTest, EachObjectIsPlacedAsItsPlacementSays) {
    using Placement = GameObject::Placement;
    // Expected values after one step. Isometric halves the depth, so the ground point is at y = 3
    // * 32 / 2 = 48, where the shadow stays; the sprite adds its offset of 4 and 10 * 0.4 for
    // height, giving 56.
    struct Case {
        Placement placement;
        engine::Vec2 sprite;
        float rotation;
        engine::Vec2 shadow;
    };
    // A body at (2, 3) m turned 0.5 rad, 10 units high, its sprite 4 points
    // up; both nodes start at (7, 7), the sprite turned 15 degrees.
    const Case cases[] = {
        {Placement::None, {7, 7}, 15.0f, {7, 7}},
        {Placement::Flat, {64, 96}, 15.0f, {7, 7}},
        {Placement::FlatTurning, {64, 96}, -0.5f * 57.29578f, {7, 7}},
        {Placement::Isometric, {64, 48 + 4 + 10 * 0.4f}, 15.0f, {64, 48}},
    };
    for (const Case& c : cases) {
        auto area = makeArea();
        GameObject* object = area->addRoundObject({2, 3}, 10, 1);
        object->body->SetTransform({2, 3}, 0.5f);
        object->placement = c.placement;
        object->screenYOffset = 4;
        // Both nodes start away from where the body would put them, which shows whether a
        // placement moved a node or left it alone.
        for (engine::RefPtr<engine::Node>* node : {&object->sprite, &object->shadow}) {
            *node = engine::Node::create();
            (*node)->setPosition(7, 7);
            area->gameNode->addChild(node->get());
        }
        object->sprite->setRotation(15);
        area->step(1.0f / 60.0f);
        SCOPED_TRACE(static_cast<int>(c.placement));
        EXPECT_FLOAT_EQ(object->sprite->getPosition().x, c.sprite.x);
        EXPECT_FLOAT_EQ(object->sprite->getPosition().y, c.sprite.y);
        EXPECT_NEAR(object->sprite->getRotation(), c.rotation, 1e-4f);
        EXPECT_FLOAT_EQ(object->shadow->getPosition().x, c.shadow.x);
        EXPECT_FLOAT_EQ(object->shadow->getPosition().y, c.shadow.y);
    }
}

// Tells which part of the frame runs, and what the frame has done by then.
class FrameOrderArea : public RecordingGameArea {
public:
    std::vector<std::string> parts;
    GameObject* mover = nullptr;
    GameObject* deferred = nullptr;
    bool refused = false;

protected:
    FrameOrderArea() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

    bool playsFrames() const override { return !refused; }
    void beforeWorldStep(float) override { note("before"); }
    void afterWorldStep(float) override { note("after"); }
    void placeObject(GameObject& object) override {
        note("place");
        RecordingGameArea::placeObject(object);
    }
    void stepScene(float) override { note("scene"); }

private:
    // Needs the mover with its body and sprite, and the deferred object, to be set before the
    // first step. The mover starts at x = 0 and covers 6 / 60 = 0.1 m in one step, so a positive x
    // means that the change came before this part.
    void note(const std::string& part) {
        const bool moved = mover->body->GetPosition().x > 0.0f;
        const bool placed = mover->sprite->getPosition().x > 0.0f;
        parts.push_back(part + (moved ? ", moved" : "") + (placed ? ", placed" : "") +
                        (deferred->body ? ", created" : ""));
    }
};

TEST_F(GameAreaTest, TheFrameRunsItsPartsInOneOrderAndNoneWhileTheSceneSaysNo) {
    for (const bool refused : {false, true}) {
        engine::RefPtr<FrameOrderArea> area = engine::create<FrameOrderArea>();
        area->runRecipe();
        area->refused = refused;
        area->mover = area->addRoundObject({0, 0}, 0, 1, {6, 0});
        area->mover->sprite = engine::Node::create();
        area->gameNode->addChild(area->mover->sprite);
        area->deferred = deferredObject(*area);
        area->deferred->bodyDef.position.Set(5, 5);
        area->markBodyForCreation(area->deferred);
        area->step(1.0f / 60.0f);
        if (refused) {
            EXPECT_TRUE(area->parts.empty());
            EXPECT_EQ(area->mover->body->GetPosition().x, 0.0f) << "the world did not step";
        } else {
            // There is one place entry for two objects, because the deferred one gets its body
            // only after placing.
            const std::vector<std::string> order = {"before", "after, moved", "place, moved",
                                                    "scene, moved, placed, created"};
            EXPECT_EQ(area->parts, order);
        }
    }
}

TEST_F(GameAreaTest, QueuedActionsRunAfterTheStepAndCleanRecipeDropsEverything) {
    auto area = makeArea();
    engine::Node* target = engine::Node::create();
    area->gameNode->addChild(target);
    area->queueAction(target, engine::Hide::create());
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    area->step(1.0f / 60.0f);
    // Hide is instant, yet it still counts as running: step only starts it, and the director,
    // which would advance it, runs no frame here.
    EXPECT_EQ(target->getNumberOfRunningActions(), 1u);
    target->stopAllActions();

    GameObject* object = deferredObject(*area);
    area->queueAction(target, engine::Hide::create());
    area->markBodyForCreation(object);
    // cleanRecipe empties both queues before a step can serve them, so the step that follows finds
    // neither an action to start nor a body to make.
    area->cleanRecipe();
    area->step(1.0f / 60.0f);
    EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(object->body, nullptr);
}

TEST_F(GameAreaTest, LevelBoundariesAreTwoWallsInMetres) {
    auto area = makeArea();
    area->addLevelBoundaries();
    // One body carries both walls. At 32 points per metre the 320 by 480 window is 10 by 15 m, so
    // the walls reach x = 10, at heights 1 and 15.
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
        // After pop_back the pool holds the last reference, so the drain deletes the object while
        // its body stays in the world. The body's link back must be cleared by then.
        engine::AutoreleasePool::shared().drain();
        EXPECT_EQ(gameObjectOf(orphan), nullptr);
        area->objects.clear();
    }
    // The world went with its area: the object no longer points at a body.
    EXPECT_EQ(survivor->body, nullptr);
}

// What every scene gets from the area without writing it: its step runs
// every frame, both worlds follow the height rule through listeners that
// outlive them, and held objects are let go by discard.
class SteppingArea : public RecordingGameArea {
public:
    void stepScene(float) override { ++steps; }
    int steps = 0;
    bool plainContacts = false;
    void runRecipe() override {
        // Set before the base recipe, which builds the worlds and needs the choice by then.
        isometricContacts = !plainContacts;
        RecordingGameArea::runRecipe();
    }

protected:
    SteppingArea() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
};

TEST_F(GameAreaTest, TheStepRunsEveryFrameOfTheRunningScene) {
    engine::Director* director = engine::Director::getInstance();
    // A fixed frame time makes the distance independent of the real clock: nine steps at 6 m/s
    // cover 0.9 m, above the 0.5 checked below. The count allows for one frame without a step.
    director->setFixedDeltaTime(1.0f / 60.0f);
    engine::RefPtr<SteppingArea> area = engine::create<SteppingArea>();
    area->runRecipe();
    GameObject* mover = area->addRoundObject({0, 0}, 0, 1, {6, 0});
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(area);
    director->runWithScene(scene);
    for (int frame = 0; frame < 10; ++frame) director->runFrame(0);
    EXPECT_GE(area->steps, 9);
    EXPECT_GT(mover->body->GetPosition().x, 0.5f) << "the world stepped";
    director->reset();
    director->setFixedDeltaTime(0);
}

TEST_F(GameAreaTest, BothWorldsFollowTheHeightRuleUnlessTheSceneTurnsItOff) {
    for (const bool plain : {false, true}) {
        engine::RefPtr<SteppingArea> area = engine::create<SteppingArea>();
        area->plainContacts = plain;
        area->runRecipe();
        // In each world, a ball flying high over a short body in its way.
        for (PhysicsWorld* world : {area->world.get(), area->secondWorld.get()}) {
            // The ball spans heights 30 to 35 and the body 0 to 10, so they never meet in height.
            // On the plane their circles touch once the ball has flown 1 m of the 2 m between
            // them; 30 frames at 5 m/s carry it 2.5 m.
            for (const float z : {30.0f, 0.0f}) {
                GameObject* object = GameObject::create();
                area->objects.emplace_back(object);
                object->gameArea = area;
                object->bodyDef.type = b2_dynamicBody;
                object->bodyDef.position.Set(z > 0.0f ? 0.0f : 2.0f, 0.0f);
                object->bodyDef.linearVelocity.Set(z > 0.0f ? 5.0f : 0.0f, 0.0f);
                object->circleShape.m_radius = 0.5f;
                object->fixtureDef.shape = &object->circleShape;
                // CreateBody also sets object->body, which is read further down although nothing
                // here assigns it.
                b2Body* body = world->CreateBody(&object->bodyDef);
                body->CreateFixture(&object->fixtureDef);
                SetZPosition(body, z);
                SetZSize(body, z > 0.0f ? 5.0f : 10.0f);
            }
        }
        for (int frame = 0; frame < 30; ++frame) {
            area->step(1.0f / 60.0f);
            area->secondWorld->Step(1.0f / 60.0f, 8, 3);
        }
        if (plain) {
            EXPECT_TRUE(area->zMisses.empty());
            EXPECT_TRUE(area->collisions.empty()) << "no listener: nobody is told";
            // Objects were added ball first, one world after the other, so index 1 is the short
            // body in the first world.
            EXPECT_GT(area->objects[1]->body->GetPosition().x, 2.05f) << "the ball pushed the body in its way";
        } else {
            EXPECT_EQ(area->zMisses.size(), 2u) << "the ball passes over, reported once in each world";
            EXPECT_TRUE(area->collisions.empty());
        }
    }
}

TEST_F(GameAreaTest, DiscardDestroysTheBodyAndLetsGoOfTheObject) {
    auto area = makeArea();
    GameObject* object = area->keep(GameObject::create());
    object->bodyDef.type = b2_dynamicBody;
    area->world->CreateBody(&object->bodyDef);
    // Keeps the object readable after discard drops the area's reference. The drain then removes
    // the pool's, so the count shows just these two.
    engine::RefPtr<GameObject> watcher(object);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(watcher->referenceCount(), 2u) << "the area and the watcher";
    area->discard(object);
    EXPECT_EQ(watcher->body, nullptr);
    EXPECT_EQ(area->world->GetBodyCount(), 0);
    EXPECT_EQ(watcher->referenceCount(), 1u);
    area->discard(nullptr);
}

}  // namespace
