/*
 * Builds a body with each of three GameObject makers in a fresh world and checks the type,
 * position, material and extent of the result. The table holds a callable per maker, so one loop
 * runs the same checks on circle, box and edge, then rebuilds the body from the definitions the
 * object keeps.
 */
#include "framework/game_object.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/ref.h"
#include "framework/physics_world.h"

namespace {

TEST(GameObjectBodies, EachMakerBuildsOneFixtureOfItsShapeAndMaterial) {
    struct Case {
        const char* name;
        std::function<b2Body*(GameObject&, PhysicsWorld&)> make;
        b2Shape::Type shape;
        b2Vec2 farthest;  // the shape's bounding box's upper corner, from the body
    };
    // Three different values, so a mix-up of density, friction and restitution shows.
    const Material material{2.0f, 0.25f, 0.75f};
    const Case cases[] = {
        {"circle",
         [&](GameObject& o, PhysicsWorld& w) { return o.makeCircleBody(w, b2_dynamicBody, {3, 4}, 0.5f, material); },
         b2Shape::e_circle, {0.5f, 0.5f}},
        {"box",
         [&](GameObject& o, PhysicsWorld& w) { return o.makeBoxBody(w, b2_dynamicBody, {3, 4}, 1.5f, 0.5f, material); },
         b2Shape::e_polygon, {1.5f, 0.5f}},
        {"edge",
         [&](GameObject& o, PhysicsWorld& w) {
             return o.makeEdgeBody(w, b2_dynamicBody, {3, 4}, {-1, 0}, {2, 1}, material);
         },
         b2Shape::e_edge, {2.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        engine::RefPtr<GameObject> object(GameObject::create());
        b2Body* body = c.make(*object, world);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(object->body, body);
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        EXPECT_EQ(body->GetPosition(), b2Vec2(3, 4));
        b2Fixture* fixture = body->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_EQ(fixture->GetNext(), nullptr);
        EXPECT_EQ(fixture->GetType(), c.shape);
        EXPECT_FLOAT_EQ(fixture->GetDensity(), 2.0f);
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.25f);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.75f);
        b2AABB box;
        // The identity transform leaves out the body's place at (3, 4), so the box is measured
        // from the body. Box2D widens polygons and edges by 0.01, so 1.5 reads as 1.51 and the
        // check allows 0.02.
        fixture->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
        EXPECT_NEAR(box.upperBound.x, c.farthest.x, 0.02f);
        EXPECT_NEAR(box.upperBound.y, c.farthest.y, 0.02f);
        // The definitions stay complete: the same body can be made again from them.
        world.DestroyBody(body);
        b2Body* again = world.CreateBody(&object->bodyDef);
        ASSERT_NE(again, nullptr);
        // Works only if the shape that fixtureDef points at outlives the maker's call.
        again->CreateFixture(&object->fixtureDef);
        EXPECT_EQ(again->GetFixtureList()->GetType(), c.shape);
    }
}

}  // namespace
