/*
 * Checks how a level and a window shape turn into a field: scales, crowd strip, posts, goal zones,
 * boundary lines, rain and the wind display. Each case writes its level, starts a scene and
 * compares the built nodes and bodies with worked-out positions. Design coordinates span 320 x 480
 * and are scaled per axis to screen points. Bodies use 32 points per unit across and 16 per unit
 * up the field, so the tests multiply by these before comparing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particle_system.h"
#include "match_stage.h"
#include "support/scene_probe.h"

namespace {

// Leaves every other setting of the level at its default, so a case differs from the next only in
// its ground and goal.
TestLevel levelOn(const std::string& ground, bool haveGoal = true) {
    TestLevel level;
    level.ground = ground;
    level.haveGoal = haveGoal;
    return level;
}

struct ScaleCase {
    engine::Size window;
    float scaleX, scaleY, scaleDiagonal;
};

// The factors are the window over 320 x 480, so 1136 / 480 gives 2.366667. The diagonal one is the
// ratio of the diagonals: about 1303.9 over 576.9 gives 2.260191.
TEST(Field, ScaleFactorsOfTheTwoPhoneWindows) {
    for (const ScaleCase& c : {ScaleCase{{640, 960}, 2.0f, 2.0f, 2.0f}, ScaleCase{{640, 1136}, 2.0f, 2.366667f, 2.260191f}}) {
        MatchStage stage(c.window);
        TestMatchScene* scene = stage.start();
        EXPECT_NEAR(scene->scaleX, c.scaleX, 1e-5f) << c.window.height;
        EXPECT_NEAR(scene->scaleY, c.scaleY, 1e-5f) << c.window.height;
        EXPECT_NEAR(scene->scaleDiagonal, c.scaleDiagonal, 1e-5f) << c.window.height;
    }
}

// Which crowd a window and level get, and the field's metre scale.
struct CrowdCase {
    const char* name;
    engine::Size window;
    // Ground picture and goal flag together choose the layout; the window's shape matters as well,
    // since ground_3 has a crowd at 1136 but none at 960.
    std::string ground;
    bool haveGoal;
    // Screen points taken from the window's height before the ground is scaled to fill the rest.
    float crowdHeight;
    const char* crowdPicture;  // null: no crowd
    // Height of the ground sprite's position on screen; 480 and 568 are the middle of the two
    // windows.
    float groundY;
};

TEST(Field, ThreeCrowdLayouts) {
    // On ground_3 the crowd takes 12 percent of 1136, which is 136.32, and the ground moves down
    // by half of that, 68.16. On ground_9 the crowd height is 10 design points, about 23.67 on
    // screen, and the ground moves up by 35 design points instead.
    const CrowdCase cases[] = {
        {"PlainOnTheDesignRatio", {640, 960}, "ground_3.png", true, 0.0f, nullptr, 480.0f},
        {"CrowdOnATallWindow", {640, 1136}, "ground_3.png", true, 136.32f, "crowd.png", 568.0f - 68.16f},
        {"DefenceCrowdOnGround9", {640, 1136}, "ground_9.png", true, 60.0f * 2.366667f - 50.0f * 2.366667f,
         "crowd_defense.png", 568.0f + 35.0f * 2.366667f},
        {"NoGoalIsPlain", {640, 1136}, "ground_9.png", false, 0.0f, nullptr, 568.0f},
    };
    for (const CrowdCase& c : cases) {
        SCOPED_TRACE(c.name);
        MatchStage stage(c.window);
        stage.writeLevels("testlevel", {levelOn(c.ground, c.haveGoal)});
        TestMatchScene* scene = stage.start();
        EXPECT_NEAR(probe(scene).crowdHeight(), c.crowdHeight, 0.01f);
        // Crowd and background come as a pair: either both exist or neither does.
        EXPECT_EQ(probe(scene).crowdSprite() != nullptr, c.crowdPicture != nullptr);
        EXPECT_EQ(probe(scene).crowdBackground() != nullptr, c.crowdPicture != nullptr);
        // The length in metres follows the ground picture alone, so ground_9 stays at 100 even
        // without a goal.
        const float meters = c.ground == "ground_9.png" ? 100.0f : 120.0f;
        // Metres are spread over the part of the window the crowd leaves free: 120 / 960 is 0.125,
        // while 120 / (1136 - 136.32) is about 0.12004.
        EXPECT_NEAR(probe(scene).metersPerPixel(), meters / (c.window.height - c.crowdHeight), 1e-6f);
        EXPECT_NEAR(probe(scene).groundScaleX(), c.window.width / 320.0f, 1e-5f);
        EXPECT_NEAR(probe(scene).groundScaleY(), (c.window.height - c.crowdHeight) / 480.0f, 1e-4f);
        EXPECT_NEAR(probe(scene).groundSprite()->getPosition().y, c.groundY, 0.01f);
        // Posts and umpire depend on the goal flag, not on the ground picture.
        EXPECT_EQ(probe(scene).posts().size(), c.haveGoal ? 4u : 0u);
        EXPECT_EQ(probe(scene).umpire() != nullptr, c.haveGoal);
    }
}

struct PostCase {
    std::string ground;
    engine::Size window;
    // From left to right in screen points; the four posts of a ground share one height on the
    // screen.
    float x[4];
    float y;
};

TEST(Field, PostPositionsOfEachGround) {
    // The x values do not change between the two windows because both are 640 wide. The height
    // does: on ground_3 it is 444 design points, so 888 at scale 2, but 1050.8 - 136.32 = 914.48
    // on the tall window, where the crowd is taken off. On ground_9 the tall window adds the 10
    // design points of its crowd to the usual 10.
    const PostCase cases[] = {
        {"ground_3.png", {640, 960}, {203.3f, 279.62f, 355.94f, 440.9f}, 888.0f},
        {"ground_8.png", {640, 960}, {377.2f, 441.28f, 536.32f, 607.6f}, 884.0f},
        {"ground_9.png", {640, 960}, {197.6f, 280.4f, 358.16f, 435.2f}, 20.0f},
        {"ground_plain.png", {640, 960}, {197.6f, 280.4f, 358.16f, 435.2f}, 12.0f},
        {"ground_3.png", {640, 1136}, {203.3f, 279.62f, 355.94f, 440.9f}, 444.0f * 2.366667f - 136.32f},
        {"ground_9.png", {640, 1136}, {197.6f, 280.4f, 358.16f, 435.2f}, 2.0f * 10.0f * 2.366667f},
    };
    for (const PostCase& c : cases) {
        SCOPED_TRACE(c.ground + " " + std::to_string(c.window.height));
        MatchStage stage(c.window);
        stage.writeLevels("testlevel", {levelOn(c.ground)});
        TestMatchScene* scene = stage.start();
        const std::vector<engine::Vec2> points = probe(scene).postPositions();
        // Fatal, because the loop below indexes four entries in both lists.
        ASSERT_EQ(points.size(), 4u);
        ASSERT_EQ(probe(scene).posts().size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(points[i].x, c.x[i], 0.01f) << i;
            EXPECT_NEAR(points[i].y, c.y, 0.01f) << i;
            // The post's body stands 2 points to the right of its point.
            const b2Vec2 body = probe(scene).posts()[i]->body->GetPosition();
            EXPECT_NEAR(body.x * 32.0f, c.x[i] + 2.0f, 0.01f);
            EXPECT_NEAR(body.y * 16.0f, c.y, 0.01f);
        }
        // The outer two posts, in left to right order; the comparison fails if they are swapped.
        EXPECT_EQ(probe(scene).behindPosts(),
                  (std::vector<GameIsoObject*>{probe(scene).posts()[0], probe(scene).posts()[3]}));
        // Three bars across the mouths between neighbouring posts, no height.
        ASSERT_EQ(probe(scene).goalZones().size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const b2Body* zone = probe(scene).goalZones()[i]->body;
            // A zone is centred between the post points themselves, without the 2 point shift of
            // the bodies. On ground_3 the first is at (203.3 + 279.62) / 2 = 241.46.
            EXPECT_NEAR(zone->GetPosition().x * 32.0f, (c.x[i] + c.x[i + 1]) / 2.0f, 0.01f);
            EXPECT_EQ(GetZSize(zone), 0.0f);
            // The cast relies on the zone's first fixture being a polygon. Vertices 0 and 1 span
            // its width, here 76.32 / 32 = 2.385 units for the first zone of ground_3.
            const auto* bar = static_cast<const b2PolygonShape*>(zone->GetFixtureList()->GetShape());
            EXPECT_NEAR(bar->m_vertices[1].x - bar->m_vertices[0].x, (c.x[i + 1] - c.x[i]) / 32.0f, 1e-4f);
        }
        // Behind posts are lower than goal posts.
        EXPECT_NEAR(GetZSize(probe(scene).posts()[0]->body), 3.0f * 24.0f * scene->scaleY, 0.01f);
        // At scale 2 the outer posts are 144 high and the inner ones 216.
        EXPECT_NEAR(GetZSize(probe(scene).posts()[1]->body), 3.0f * 36.0f * scene->scaleY, 0.01f);
    }
}

struct BoundaryCase {
    std::string ground;
    bool haveGoal;
    // Zero means that the level has no lines, and the two points below are then not looked at.
    std::size_t lines;
    engine::Vec2 firstStart, firstEnd;  // screen points
};

TEST(Field, BoundaryLinesPerGround) {
    // 640 × 1136: ground scales 2 and (1136 − crowd) / 480.
    const float sy3 = (1136.0f - 136.32f) / 480.0f;
    // The crowd of ground_9 lies at the bottom, so its height is both taken from the ground's
    // scale and added to every y value. For example, 85 * 2.317 + 23.67 is about 220.6.
    const float crowd9 = 10.0f * 2.366667f;
    const float sy9 = (1136.0f - crowd9) / 480.0f;
    const BoundaryCase cases[] = {
        {"ground_3.png", true, 4, {0, 377 * sy3}, {90, 415 * sy3}},
        {"ground_8.png", true, 4, {0, 230 * sy3}, {74, 305 * sy3}},
        {"ground_9.png", true, 4, {0, 85 * sy9 + crowd9}, {84, 51 * sy9 + crowd9}},
        {"ground_plain.png", true, 0, {}, {}},
        {"ground_3.png", false, 0, {}, {}},
    };
    for (const BoundaryCase& c : cases) {
        SCOPED_TRACE(c.ground + (c.haveGoal ? " goal" : " no goal"));
        MatchStage stage(engine::Size(640, 1136));
        stage.writeLevels("testlevel", {levelOn(c.ground, c.haveGoal)});
        TestMatchScene* scene = stage.start();
        ASSERT_EQ(probe(scene).boundaryLines().size(), c.lines);
        if (!c.haveGoal) { EXPECT_TRUE(probe(scene).posts().empty()); }
        // Without lines there is no first body to read.
        if (c.lines == 0) continue;
        const b2Body* line = probe(scene).boundaryLines()[0]->body;
        const auto* edge = static_cast<const b2EdgeShape*>(line->GetFixtureList()->GetShape());
        // Edge vertices are relative to their body, so the body's position is added to get world
        // coordinates. This holds as long as the body is not rotated.
        const b2Vec2 start = line->GetPosition() + edge->m_vertex1;
        const b2Vec2 end = line->GetPosition() + edge->m_vertex2;
        EXPECT_NEAR(start.x * 32.0f, c.firstStart.x, 0.05f);
        EXPECT_NEAR(start.y * 16.0f, c.firstStart.y, 0.05f);
        EXPECT_NEAR(end.x * 32.0f, c.firstEnd.x, 0.05f);
        EXPECT_NEAR(end.y * 16.0f, c.firstEnd.y, 0.05f);
        EXPECT_EQ(GetZSize(line), 0.0f);
    }
}

// Weather 1 brings rain, and each emitter has to lean with the wind. Wind 3 gives an emission
// angle of -108 and a rotation of 18; wind -5 gives -60 and -30; calm gives -90 and 0.
TEST(Field, RainTiltFollowsTheWind) {
    for (const int wind : {0, 3, -5}) {
        MatchStage stage;
        TestLevel level;
        level.wind = wind;
        stage.writeLevels("testlevel", {level});
        // Set before start(), since the emitters are looked up as soon as the scene is built.
        stage.host.setAnswer("getWeather", 1);
        TestMatchScene* scene = stage.start();
        int emitters = 0;
        for (engine::Node* child : scene->getChildren()) {
            auto* rain = dynamic_cast<engine::ParticleSystem*>(child);
            if (!rain) continue;
            ++emitters;
            EXPECT_EQ(child->getLocalZOrder(), 100);
            EXPECT_FLOAT_EQ(rain->getConfig().angle, -6.0f * wind - 90.0f);
            EXPECT_FLOAT_EQ(rain->getRotation(), 6.0f * wind);
        }
        // The count also guards the checks in the loop, which would pass without running if there
        // were no emitters.
        EXPECT_EQ(emitters, 20) << wind;
    }
    MatchStage dry;
    dry.host.setAnswer("getWeather", 2);
    TestMatchScene* scene = dry.start();
    for (engine::Node* child : scene->getChildren()) EXPECT_EQ(dynamic_cast<engine::ParticleSystem*>(child), nullptr);
}

TEST(Field, WindDisplayAndForce) {
    MatchStage stage;
    TestMatchScene* scene = stage.start();
    // Calm weather hides the arrow by giving it no width, and the label is empty rather than
    // reading zero.
    EXPECT_EQ(probe(scene).windSprite()->getScaleX(), 0.0f);
    EXPECT_EQ(probe(scene).windLabel()->getString(), "");
    EXPECT_EQ(probe(scene).windForce(), b2Vec2(0.0f, 0.0f));
    // The speed shown is 5 for each step of wind plus 5, whatever the sign: wind 4 reads 25 and
    // wind -5 reads 30. The sign only turns the arrow, by 180 degrees when positive.
    for (const auto& [wind, text, rotation] :
         {std::tuple{-1, "10 kmh", 0.0f}, std::tuple{4, "25 kmh", 180.0f}, std::tuple{-5, "30 kmh", 0.0f}}) {
        // Writing the value changes neither label nor force, so refreshWind() has to follow.
        probe(scene).wind() = wind;
        probe(scene).refreshWind();
        EXPECT_EQ(probe(scene).windLabel()->getString(), text);
        EXPECT_EQ(probe(scene).windSprite()->getRotation(), rotation);
        // Positive wind pushes towards negative x and y. Wind 4 gives a force of (-0.4, -0.16).
        EXPECT_FLOAT_EQ(probe(scene).windForce().x, wind * -0.025f * 4.0f);
        EXPECT_FLOAT_EQ(probe(scene).windForce().y, wind * -0.01f * 4.0f);
    }
}

// The wind's speed reads under its arrow, on every phone shape and in all
// three crowd layouts (the strip at the top, at the bottom, none).
TEST(Field, WindLabelLiesUnderItsArrow) {
    struct Layout {
        bool goal;
        const char* ground;
    };
    for (const engine::Size window : {engine::Size(640, 960), engine::Size(640, 1136), engine::Size(720, 1280),
                                      engine::Size(1080, 2400), engine::Size(768, 1024)}) {
        for (const Layout layout : {Layout{true, "ground_3.png"}, Layout{true, "ground_9.png"}, Layout{false, "ground_3.png"}}) {
            SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height) + " " + layout.ground +
                         (layout.goal ? " goal" : ""));
            MatchStage stage(window);
            TestLevel level;
            level.haveGoal = layout.goal;
            level.ground = layout.ground;
            level.wind = 3;
            stage.writeLevels("testlevel", {level});
            TestMatchScene* scene = stage.start();
            // Makes sure there is a text to measure; an empty label could lie under the arrow by
            // accident.
            ASSERT_EQ(probe(scene).windLabel()->getString(), "20 kmh");
            // The label's top edge may touch the arrow's bottom edge but not pass it.
            EXPECT_LE(probe(scene).windLabel()->getBoundingBox().getMaxY(),
                      probe(scene).windSprite()->getBoundingBox().getMinY());
            // A reset must not move the label or the arrow into each other, so the same check is
            // made again.
            probe(scene).reset();
            EXPECT_LE(probe(scene).windLabel()->getBoundingBox().getMaxY(),
                      probe(scene).windSprite()->getBoundingBox().getMinY())
                    << "and after another attempt";
        }
    }
}

}  // namespace
