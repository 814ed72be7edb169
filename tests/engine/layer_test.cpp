/*
 * Runs real frames of a scene against a renderer that records batches instead of drawing, then
 * inspects the vertices a colour layer sent. The helpers reduce two triangles to their distinct
 * corners and total area, so the tests do not depend on vertex order or on which diagonal splits
 * the rectangle.
 */
#include "engine/layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "scene_graph_fixture.h"

namespace engine {
namespace {

class LayerColorTest : public SceneGraphTest {
protected:
    // The base fixture is set up first, then the director is pointed at the recorder, so later
    // frames end up in its batches.
    void SetUp() override {
        SceneGraphTest::SetUp();
        director().setRenderer(&renderer);
    }

    RecordingRenderer renderer;
};

// The set of corners two triangles cover, whatever order the back end gets them in.
std::vector<Vec2> corners(const std::vector<Vertex>& vertices) {
    std::vector<Vec2> points;
    for (const Vertex& v : vertices) {
        // Points closer than a thousandth count as one, so the six vertices of two triangles come
        // down to four corners.
        const bool seen = std::any_of(points.begin(), points.end(), [&](Vec2 p) { return p.distance(v.position) < 1e-3f; });
        if (!seen) points.push_back(v.position);
    }
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return points;
}

float triangleArea(const Vertex* v) {
    const Vec2 a = v[1].position - v[0].position;
    const Vec2 b = v[2].position - v[0].position;
    // Half the cross product of two edges; the absolute value makes the winding direction
    // irrelevant.
    return 0.5f * std::abs(a.x * b.y - a.y * b.x);
}

TEST_F(LayerColorTest, FillsItsRectangleInWorldPointsWithItsColour) {
    Scene* scene = startScene();
    Node* holder = Node::create();
    holder->setPosition(100, 50);
    holder->setScale(2);
    scene->addChild(holder);
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 200), 30, 10);
    layer->setPosition(5, 5);
    holder->addChild(layer);
    // Drops whatever was recorded earlier, so the count below covers one frame.
    renderer.batches.clear();
    director().runFrame(0.0f);

    ASSERT_EQ(renderer.batches.size(), 1u);
    const RecordingRenderer::Batch& batch = renderer.batches[0];
    EXPECT_EQ(batch.texture, nullptr);
    ASSERT_EQ(batch.vertices.size(), 6u);
    // The holder's scale applies before its position: the left edge is 100 + 2 * 5 = 110 and the
    // right edge 110 + 2 * 30 = 170. Vertically, 50 + 2 * 5 = 60 and 60 + 2 * 10 = 80.
    EXPECT_EQ(corners(batch.vertices), (std::vector<Vec2>{{110, 60}, {110, 80}, {170, 60}, {170, 80}}));
    // Two triangles that do not overlap: together they are the whole rectangle.
    EXPECT_FLOAT_EQ(triangleArea(&batch.vertices[0]) + triangleArea(&batch.vertices[3]), 60.0f * 20.0f);
    for (const Vertex& v : batch.vertices) EXPECT_EQ(v.color, Color4B(10, 20, 30, 200));
}

TEST_F(LayerColorTest, ColourAndOpacityCanChangeAndHiddenLayersDrawNothing) {
    Scene* scene = startScene();
    // Without a size the layer covers the whole 320 by 480 world, as the corners below confirm.
    LayerColor* layer = LayerColor::create(Color4B(255, 255, 255, 255));
    scene->addChild(layer);
    layer->setColor(Color3B::Blue);
    layer->setOpacity(64);
    renderer.batches.clear();
    director().runFrame(0.0f);
    ASSERT_EQ(renderer.batches.size(), 1u);
    EXPECT_EQ(renderer.batches[0].vertices[0].color, Color4B(0, 0, 255, 64));
    EXPECT_EQ(corners(renderer.batches[0].vertices), (std::vector<Vec2>{{0, 0}, {0, 480}, {320, 0}, {320, 480}}));

    layer->setVisible(false);
    renderer.batches.clear();
    director().runFrame(0.0f);
    EXPECT_TRUE(renderer.batches.empty());
}

}  // namespace
}  // namespace engine
