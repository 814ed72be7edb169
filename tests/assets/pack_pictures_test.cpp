// Pictures drawn to the game's geometry: the goal ends of the ground
// pictures, the waiting pictures' shapes, the roulette wheel's size and
// pockets, and the race track maps with their finish object.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/sprite_frame_cache.h"
#include "engine/tile_map.h"
#include "pack_fixture.h"

namespace footy::testing {
namespace {

using PackPicturesTest = PackTest;

// The four channels lie here in the order they have in the texture's pixels.
struct Pixel {
    int r, g, b, a;
};

// Nothing checks x and yFromTop here, so the caller must keep them inside the texture. Rows follow
// one another from the top, four values to a pixel: in a picture 320 wide, (5, 2) starts at (2 *
// 320 + 5) * 4 = 2580.
Pixel pixelAt(const engine::Texture& t, int x, int yFromTop) {
    const auto* p = &t.pixels()[(static_cast<std::size_t>(yFromTop) * t.width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A field line passes within two pixels of (x, y), y up from the bottom.
bool lineNear(const engine::Texture& ground, double x, double y) {
    // Twenty-five pixels are tried around the rounded point, and one bright pixel among them is
    // enough.
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int px = static_cast<int>(std::lround(x)) + dx;
            // The caller's y counts up from the bottom but rows count down from the top: in a
            // picture 480 high, y 444 is row 480 - 1 - 444 = 35.
            const int py = ground.height() - 1 - static_cast<int>(std::lround(y)) + dy;
            // Points on the border are allowed, as a boundary may end at x = 320, one past the
            // last column. The part of the window outside the picture is skipped, and columns 318
            // and 319 still count.
            if (px < 0 || py < 0 || px >= ground.width() || py >= ground.height()) continue;
            const Pixel p = pixelAt(ground, px, py);
            // All three channels must be bright, so strongly coloured grass or a coloured mark
            // does not pass for a white line.
            if (p.r > 200 && p.g > 200 && p.b > 200) return true;
        }
    }
    return false;
}

TEST_F(PackPicturesTest, GoalEndsAreDrawnWherePostsAndBoundaryLinesFall) {
    struct Point {
        double x, y;
    };
    // One picture's goal end, in the picture's own pixels with y up. postsX runs from left to
    // right, and the goal line check needs its first two to be neighbours. Each boundary is a
    // chain of joined points, while separate chains are not joined, so the gap between them goes
    // unchecked.
    struct GoalEnd {
        std::string ground;
        std::array<double, 4> postsX;
        double postsY;
        std::vector<std::vector<Point>> boundaries;
    };
    // This comes to 240.4, the x from which the four posts of ground_8.png are measured: the first
    // is at 240.4 - 46.8 = 193.6 and the last at 308.8.
    const double eight = 0.72 * 320 + 10;
    const std::vector<GoalEnd> ends = {
        {"ground_3.png", {158.5 - 57.6, 158.5 - 19.44, 158.5 + 18.72, 158.5 + 61.2}, 444,
         {{{0, 377}, {45, 415}, {100, 443}}, {{222, 443}, {278, 414}, {320, 379}}}},
        {"ground_8.png", {eight - 46.8, eight - 14.76, eight + 32.76, eight + 68.4}, 442,
         {{{0, 230}, {37, 305}, {94, 377}, {140, 414}, {185, 438}}}},
        {"ground_9.png", {160 - 61.2, 160 - 19.8, 160 + 19.08, 160 + 57.6}, 10,
         {{{0, 85}, {42, 51}, {95, 24}}, {{220, 20}, {280, 51}, {320, 85}}}},
    };
    for (const GoalEnd& end : ends) {
        // A missing picture ends the whole test here, since lineNear takes a reference and needs a
        // real texture.
        const engine::Texture* ground = engine::TextureCache::shared().addImage(end.ground);
        ASSERT_NE(ground, nullptr) << end.ground;
        for (double x : end.postsX) EXPECT_TRUE(lineNear(*ground, x, end.postsY)) << end.ground << " post at " << x;
        // the goal line between the posts and the goal square's sides
        EXPECT_TRUE(lineNear(*ground, (end.postsX[0] + end.postsX[1]) / 2, end.postsY)) << end.ground;
        for (const auto& boundary : end.boundaries) {
            for (std::size_t i = 0; i + 1 < boundary.size(); ++i) {
                // Each stretch is sampled between its ends, not at them. From (0, 377) to (45,
                // 415) the middle sample is (22.5, 396), so a line that only touches the corner
                // points fails.
                for (double t : {0.25, 0.5, 0.75}) {
                    const double x = boundary[i].x + (boundary[i + 1].x - boundary[i].x) * t;
                    const double y = boundary[i].y + (boundary[i + 1].y - boundary[i].y) * t;
                    EXPECT_TRUE(lineNear(*ground, x, y)) << end.ground << " boundary at " << x << "," << y;
                }
            }
        }
    }
    // The coordinates above hold only for a ground of 320 by 480, and this loop holds the pack's
    // whole list of grounds to that size.
    for (const std::string& name : pack::groundPictures()) {
        const engine::Texture* ground = engine::TextureCache::shared().addImage(name);
        ASSERT_NE(ground, nullptr) << name;
        EXPECT_EQ(ground->width(), 320) << name;
        EXPECT_EQ(ground->height(), 480) << name;
    }
}

TEST_F(PackPicturesTest, EachWaitingPictureFitsTheScreenShapeThatPicksIt) {
    struct Band {
        std::string base;
        double low, high;  // height / width
    };
    // Each band takes its low end and leaves out its high end, so the bands meet without
    // overlapping. A 320 by 480 screen has the ratio 1.5 and belongs to background_1_5, not
    // background_1_3.
    for (const Band& band : {Band{"background_1_1", 0, 1.25}, Band{"background_1_3", 1.25, 1.5},
                             Band{"background_1_5", 1.5, 1.7}, Band{"background_1_7", 1.7, 1.85},
                             Band{"background_1_9", 1.85, 3}}) {
        for (const std::string& suffix : {std::string(), std::string("_small")}) {
            const std::string name = band.base + suffix + ".jpg";
            const engine::Texture* picture = engine::TextureCache::shared().addImage(name);
            ASSERT_NE(picture, nullptr) << name;
            // The cast keeps the fraction: in whole numbers 480 / 320 would be 1 and fall into the
            // wrong band.
            const double ratio = double(picture->height()) / picture->width();
            EXPECT_GE(ratio, band.low) << name;
            EXPECT_LT(ratio, band.high) << name;
        }
    }
}

enum class PocketColour { Red, Black, Green, Other };

// The order matters for dark greens: (0, 60, 0) meets both the black and the green condition and
// counts as Black, because black is asked first. Alpha plays no part.
PocketColour classify(Pixel p) {
    if (p.r > 150 && p.g < 90 && p.b < 90) return PocketColour::Red;
    if (p.r < 70 && p.g < 70 && p.b < 70) return PocketColour::Black;
    if (p.g > p.r + 50 && p.g > p.b + 30) return PocketColour::Green;
    return PocketColour::Other;
}

// The close-up's big ball lies wholly inside its frame: no opaque pixel on
// the frame's edges, where the picture would be cut flat.
TEST_F(PackPicturesTest, TheCloseUpBallIsNotCutByItsFrame) {
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(pack::kCloseUpBallAtlas);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(pack::kCloseUpBallFrame);
    ASSERT_NE(frame, nullptr);
    // The edge loops below read the rect as upright rows and columns of the atlas, which holds
    // only for a frame that is not rotated.
    ASSERT_FALSE(frame->isRotated());
    const engine::Texture& atlas = *frame->getTexture();
    const engine::Rect r = frame->getRect();
    const int left = static_cast<int>(r.getMinX()), top = static_cast<int>(r.getMinY());
    // The rect's maximum is one past its last pixel: a frame from 10 with a width of 20 covers
    // columns 10 to 29.
    const int right = static_cast<int>(r.getMaxX()) - 1, bottom = static_cast<int>(r.getMaxY()) - 1;
    for (int y = top; y <= bottom; ++y) {
        // An alpha up to 15 passes, so a faint soft rim is allowed while a solid cut edge is not.
        EXPECT_LT(pixelAt(atlas, left, y).a, 16) << "left edge, row " << y - top;
        EXPECT_LT(pixelAt(atlas, right, y).a, 16) << "right edge, row " << y - top;
    }
    for (int x = left; x <= right; ++x) {
        EXPECT_LT(pixelAt(atlas, x, top).a, 16) << "top edge, column " << x - left;
        EXPECT_LT(pixelAt(atlas, x, bottom).a, 16) << "bottom edge, column " << x - left;
    }
}

TEST_F(PackPicturesTest, RouletteWheelsHaveTheSizeAndPocketsTheGameCountsOn) {
    const engine::Texture* wheel = engine::TextureCache::shared().addImage("Wheel.png");
    ASSERT_NE(wheel, nullptr);
    EXPECT_NEAR(wheel->width(), 330, 10);

    const engine::Texture* inner = engine::TextureCache::shared().addImage("Wheel_Inner.png");
    ASSERT_NE(inner, nullptr);
    // Each code is an index into expected: 0 red, 1 black, 2 green. The two greens are at 8 and
    // 27, half a turn apart, and the other pockets are 18 red and 18 black.
    const std::array<int, 38> codes = {1, 0, 1, 0, 1, 0, 1, 0, 2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1,
                                       0, 1, 0, 1, 0, 1, 0, 1, 2, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    const PocketColour expected[] = {PocketColour::Red, PocketColour::Black, PocketColour::Green};
    const double cx = inner->width() / 2.0, cy = inner->height() / 2.0;
    // The half added to i aims at the middle of a pocket, away from its borders. Pocket 0 is
    // looked for at 4.74 - 83 = -78.26 degrees, to the left of straight up.
    for (int i = 0; i < 38; ++i) {
        // Clockwise from straight up, drawn turned back by the 83° the game turns the wheel at rest.
        const double angle = ((i + 0.5) * 360.0 / 38 - 83.0) * M_PI / 180;
        for (double radius : {61.0, 66.5, 72.0}) {
            // Angle 0 points straight up and grows clockwise. Rows grow downwards, so the cosine
            // is taken away from cy.
            const Pixel p = pixelAt(*inner, static_cast<int>(cx + radius * std::sin(angle)),
                                    static_cast<int>(cy - radius * std::cos(angle)));
            EXPECT_EQ(classify(p), expected[codes[i]]) << "pocket " << i << " at radius " << radius;
        }
        const Pixel hub = pixelAt(*inner, static_cast<int>(cx + 50 * std::sin(angle)), static_cast<int>(cy - 50 * std::cos(angle)));
        EXPECT_EQ(classify(hub), PocketColour::Other) << "inside radius 58 is no pocket";
    }
    EXPECT_NE(engine::TextureCache::shared().addImage("roulette_ball.png"), nullptr);
}

TEST_F(PackPicturesTest, RaceMapsAreWideEnoughAndMarkTheFinishBeforeTheScrollEnds) {
    for (const std::string& name : pack::tileMaps()) {
        engine::RefPtr<engine::TileMap> map(engine::TileMap::create(name));
        ASSERT_NE(map.get(), nullptr) << name;
        EXPECT_GE(map->getMapSize().width * map->getTileSize().width, pack::kRaceMapMinimumWidth) << name;
        EXPECT_FALSE(map->getTilesets().empty()) << name;
        const engine::ObjectGroup* objects = map->getObjectGroup("objects");
        ASSERT_NE(objects, nullptr) << name;
        const engine::ValueMap finish = objects->getObject("destObject");
        // This must come before the calls of at(), which throw when the key is missing.
        ASSERT_TRUE(finish.count("x")) << name;
        EXPECT_LE(finish.at("x").asFloat(), pack::kRaceFinishMaximumX) << name;
        EXPECT_GT(finish.at("x").asFloat(), 320) << name << ": the line starts off screen";
    }
}

// The race scales its maps by the square root of the window's two design
// scales: on a tall window the map must still reach the window's top, and
// at the end of the scroll its right-hand end must still reach the right edge.
TEST_F(PackPicturesTest, RaceMapsCoverEveryPhoneWindowFromStartToEndOfTheScroll) {
    constexpr float ScrollDistance = 6000.0f;
    for (const std::string& name : pack::tileMaps()) {
        engine::RefPtr<engine::TileMap> map(engine::TileMap::create(name));
        ASSERT_NE(map.get(), nullptr) << name;
        const float width = map->getMapSize().width * map->getTileSize().width;
        const float height = map->getMapSize().height * map->getTileSize().height;
        for (const engine::Size window : {engine::Size(320, 480), engine::Size(640, 960), engine::Size(640, 1136),
                                          engine::Size(750, 1334), engine::Size(1080, 2340), engine::Size(768, 1024)}) {
            // For 1080 by 2340 this is about 4.06, so the map must be at least 577 high. The width
            // is hardest to meet at 768 by 1024, where s is about 2.26 and the map needs some
            // 6340.
            const float s = std::sqrt(window.width / 320.0f * window.height / 480.0f);
            EXPECT_GE(height * s, window.height) << name << " on " << window.width << "x" << window.height;
            // The scroll is in the map's own units, so it comes off the width before the scaling.
            EXPECT_GE((width - ScrollDistance) * s, window.width) << name << " on " << window.width << "x"
                                                                  << window.height;
        }
    }
}

}  // namespace
}  // namespace footy::testing
