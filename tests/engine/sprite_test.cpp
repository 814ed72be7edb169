/*
 * Checks what quads sprites hand to a renderer, using a RecordingRenderer that stores batches
 * instead of drawing them. Pictures and an atlas are written under the fixture's root, loaded
 * through the shared caches, and the recorded batch is reduced by shown() to its bounds and four
 * corner colours, which expectShows() compares. The quadrants of a test picture differ in colour,
 * so a flip, a quarter turn or a wrong texture rectangle changes a sampled corner. The frames
 * "upright", "turned" and "trimmed" come from the property list, so writeAtlas() has to run before
 * a test asks for them.
 */
#include "engine/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/renderer.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "drawing_fixture.h"
#include "resource_fixture.h"
#include "scene_graph_fixture.h"
#include "support/property_list_writer.h"

namespace {

using engine::AffineTransform;
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Texture;
using engine::Vec2;
using engine::Vertex;
using resources_test::LogCapture;
using resources_test::Picture;
using resources_test::ResourceTest;

using drawing_test::Blue;
using drawing_test::Green;
using drawing_test::Red;
using drawing_test::Yellow;
using drawing_test::turnedClockwise;

// Fills the atlas around the two pictures, so a corner sampled outside its frame reads grey
// instead of a quadrant colour.
const Color4B Grey(90, 90, 90, 255);

using RecordingRenderer = engine::RecordingRenderer;
using DrawCall = RecordingRenderer::Batch;

// A w x h picture whose quadrants are red (top-left), green (top-right),
// blue (bottom-left) and yellow (bottom-right).
Picture quadrants(int width, int height) { return drawing_test::quarters(width, height, Red, Green, Blue, Yellow); }

// Copies `piece` into `sheet` with its top-left at (left, top).
void paste(Picture& sheet, const Picture& piece, int left, int top) {
    // Pixels are stored row by row from the top. Nothing is clipped, so the piece must fit: the
    // turned copy, 4 wide and 8 high at (10,2), ends at column 13 and row 9 of the 16 x 16 sheet.
    for (int y = 0; y < piece.height; ++y)
        for (int x = 0; x < piece.width; ++x)
            sheet.at(left + x, top + y) = piece.pixels[static_cast<std::size_t>(y * piece.width + x)];
}

// Nearest-pixel lookup. The coordinate is scaled by the texture's size and floored, then clamped
// so that 1.0 reads the last pixel: on a width of 6 it gives 6, held to column 5.
Color4B texel(const Texture& texture, Vec2 texCoord) {
    const int x = std::clamp(static_cast<int>(std::floor(texCoord.x * static_cast<float>(texture.width()))), 0,
                             texture.width() - 1);
    const int y = std::clamp(static_cast<int>(std::floor(texCoord.y * static_cast<float>(texture.height()))), 0,
                             texture.height() - 1);
    // Four bytes a pixel, rows from the top: pixel (1,1) of an 8-wide texture starts at byte (8 +
    // 1) * 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width()) +
                           static_cast<std::size_t>(x)) * 4;
    return Color4B(texture.pixels()[i], texture.pixels()[i + 1], texture.pixels()[i + 2], texture.pixels()[i + 3]);
}

// What one drawn quad shows: its bounds and the colour seen just inside each
// corner of the screen (sampled a quarter of the way towards the centre).
struct Shown {
    // In the space the vertices were drawn to, with the origin at the lower left and y growing
    // upwards.
    Rect bounds;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

// Expects one upright rectangle drawn as two triangles. A quad turned by an angle between quarter
// turns has no vertex at the corners of its bounds and fails in seenAt.
Shown shown(const DrawCall& call) {
    EXPECT_EQ(call.vertices.size(), 6u);
    // Starting from the infinities lets the first vertex replace all four limits.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    // Mean texture coordinate of the six vertices. The two corners on the shared diagonal count
    // twice, but they lie opposite each other, so the mean is still the centre: x values 0, 1, 1,
    // 0, 1, 0 give 3 / 6 = 0.5.
    Vec2 centreTex;
    for (const Vertex& v : call.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
        centreTex += v.texCoord / 6.0f;
    }
    // The wanted x and y are limits taken from these same vertices, so no rounding comes between
    // them and the positions they are compared with.
    auto seenAt = [&](float x, float y) {
        // Moving towards the centre keeps the sample off the border between neighbouring texels.
        // With a corner at texture x 0 and the centre at 0.25 on a 16-pixel sheet, the sample lies
        // at 0.0625, which is column 1 and well within the quadrant.
        for (const Vertex& v : call.vertices)
            if (v.position == Vec2(x, y)) return texel(*call.texture, v.texCoord * 0.75f + centreTex * 0.25f);
        // Records the failure without leaving the function, so the other corners are still looked
        // up.
        ADD_FAILURE() << "no vertex at " << x << "," << y;
        return Color4B();
    };
    // Positions grow upwards while picture rows count downwards, so the top corners are those at
    // maxY, and an upright picture shows its first row there.
    return {Rect(minX, minY, maxX - minX, maxY - minY), seenAt(minX, maxY), seenAt(maxX, maxY), seenAt(minX, minY),
            seenAt(maxX, minY)};
}

// Uses EXPECT for all four, so one failing run reports the whole pattern: left and right swapped
// points to a horizontal flip, other exchanges to a vertical flip or a turn.
void expectShows(const Shown& got, Color4B topLeft, Color4B topRight, Color4B bottomLeft, Color4B bottomRight) {
    EXPECT_EQ(got.topLeft, topLeft);
    EXPECT_EQ(got.topRight, topRight);
    EXPECT_EQ(got.bottomLeft, bottomLeft);
    EXPECT_EQ(got.bottomRight, bottomRight);
}

// Files go under root(), where the engine finds them by bare name.
class SpriteTest : public ResourceTest {
protected:
    // Draws the sprite alone with its node space as world space.
    DrawCall drawAlone(Sprite* sprite, const AffineTransform& toWorld = {}, Color4B colour = Color4B()) {
        // A new recorder for each call, so the count of one batch covers this draw alone.
        RecordingRenderer renderer;
        sprite->draw(renderer, toWorld, colour);
        EXPECT_EQ(renderer.batches.size(), 1u);
        // With no batch the expectation above has failed already. The empty DrawCall avoids
        // front() on an empty list, and its lack of vertices makes shown() report failures too.
        return renderer.batches.empty() ? DrawCall{} : renderer.batches.front();
    }

    // A 16 x 16 atlas holding an 8 x 4 quadrant picture twice: upright at
    // (0,0) and turned clockwise at (10,2).
    void writeAtlas() {
        Picture sheet = Picture::filled(16, 16, Grey);
        const Picture picture = quadrants(8, 4);
        paste(sheet, picture, 0, 0);
        // The turned copy covers columns 10 to 13 and rows 2 to 9, clear of the upright one in
        // columns 0 to 7 and rows 0 to 3.
        paste(sheet, turnedClockwise(picture), 10, 2);
        resources_test::writePng(root() / "sheet.png", sheet);
        // The turned frame is listed with its upright size, 8 x 4, although it takes 4 x 8 pixels
        // of the sheet. "trimmed" uses the same pixels as "upright" and differs just in its offset
        // and source size.
        write("sheet.plist", plistDocument(R"(<dict><key>frames</key><dict>
            <key>upright</key><dict><key>frame</key><string>{{0,0},{8,4}}</string>
              <key>offset</key><string>{0,0}</string><key>rotated</key><false/>
              <key>sourceSize</key><string>{8,4}</string></dict>
            <key>turned</key><dict><key>frame</key><string>{{10,2},{8,4}}</string>
              <key>offset</key><string>{0,0}</string><key>rotated</key><true/>
              <key>sourceSize</key><string>{8,4}</string></dict>
            <key>trimmed</key><dict><key>frame</key><string>{{0,0},{8,4}}</string>
              <key>offset</key><string>{1,-2}</string><key>rotated</key><false/>
              <key>sourceSize</key><string>{12,10}</string></dict>
            </dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict></dict>)"));
        // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper, not
        // the test that called it.
        ASSERT_TRUE(engine::SpriteFrameCache::shared().addSpriteFramesWithFile("sheet.plist"));
    }
};

TEST_F(SpriteTest, PictureSpriteShowsTheWholePictureUprightAtItsSize) {
    // Unequal sides, so width and height taken the wrong way round would show.
    resources_test::writePng(root() / "ball.png", quadrants(6, 4));
    Sprite* sprite = Sprite::create("ball.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 6, 4));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_NE(sprite->getTexture(), nullptr);
    // The cache files the texture under its full path, although the sprite was made from the bare
    // name.
    EXPECT_EQ(sprite->getTexture(), engine::TextureCache::shared().getTextureForKey((root() / "ball.png").string()));

    const DrawCall call = drawAlone(sprite);
    EXPECT_EQ(call.texture, sprite->getTexture());
    const Shown got = shown(call);
    EXPECT_EQ(got.bounds, Rect(0, 0, 6, 4));
    expectShows(got, Red, Green, Blue, Yellow);
    // texel() clamps its coordinates, so shown() would hide values outside 0 to 1. They are
    // checked here on the vertices themselves.
    for (const Vertex& v : call.vertices) {
        EXPECT_GE(v.texCoord.x, 0.0f);
        EXPECT_LE(v.texCoord.x, 1.0f);
        EXPECT_GE(v.texCoord.y, 0.0f);
        EXPECT_LE(v.texCoord.y, 1.0f);
    }
}

TEST_F(SpriteTest, AtlasFramesHonourRotationTrimAndFlips) {
    writeAtlas();
    struct Case {
        const char* frame;
        bool flipX, flipY;
        // The size before trimming, which the sprite reports even when its quad is smaller.
        Size contentSize;
        // Where the quad lies in the content box. For "trimmed" the left edge is (12 - 8) / 2 + 1
        // = 3 and the bottom (10 - 4) / 2 - 2 = 1. A flip negates the offset on its axis, giving 2
        // - 1 = 1 across or 3 + 2 = 5 up.
        Rect bounds;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    // Flips act on the picture as seen, not on the sheet's axes, so "turned" gives the same
    // colours as "upright" for the same flip. Mirroring the turned pixels along the sheet's x axis
    // would exchange top and bottom instead.
    const std::vector<Case> cases = {
        {"upright", false, false, {8, 4}, {0, 0, 8, 4}, Red, Green, Blue, Yellow},
        {"turned", false, false, {8, 4}, {0, 0, 8, 4}, Red, Green, Blue, Yellow},
        {"upright", true, false, {8, 4}, {0, 0, 8, 4}, Green, Red, Yellow, Blue},
        {"turned", true, false, {8, 4}, {0, 0, 8, 4}, Green, Red, Yellow, Blue},
        {"upright", false, true, {8, 4}, {0, 0, 8, 4}, Blue, Yellow, Red, Green},
        {"turned", true, true, {8, 4}, {0, 0, 8, 4}, Yellow, Blue, Green, Red},
        // Trimmed 8 x 4 in a 12 x 10 box, its centre 1 right and 2 down of the box's.
        {"trimmed", false, false, {12, 10}, {3, 1, 8, 4}, Red, Green, Blue, Yellow},
        // Flipping mirrors the trimmed rectangle inside the box too.
        {"trimmed", true, false, {12, 10}, {1, 1, 8, 4}, Green, Red, Yellow, Blue},
        {"trimmed", false, true, {12, 10}, {3, 5, 8, 4}, Blue, Yellow, Red, Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + (c.flipX ? " flipped x" : "") + (c.flipY ? " flipped y" : ""));
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(sprite, nullptr);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        EXPECT_EQ(sprite->getContentSize(), c.contentSize);
        const Shown got = shown(drawAlone(sprite));
        EXPECT_EQ(got.bounds, c.bounds);
        expectShows(got, c.topLeft, c.topRight, c.bottomLeft, c.bottomRight);
    }
}

TEST_F(SpriteTest, DrawsThroughTheTransformWithTheDisplayedColour) {
    resources_test::writePng(root() / "ball.png", quadrants(4, 2));
    Sprite* sprite = Sprite::create("ball.png");
    const Color4B tint(10, 20, 30, 40);
    // The scale applies first and the translation after it, so 4 x 2 becomes 8 x 6 at (100,50).
    // The other order would scale the translation too and start at (200,150).
    const DrawCall call = drawAlone(sprite, AffineTransform::translation(100, 50).after(AffineTransform::scale(2, 3)), tint);
    EXPECT_EQ(shown(call).bounds, Rect(100, 50, 8, 6));
    // The four channels differ, so a swapped or dropped one would be noticed.
    for (const Vertex& v : call.vertices) EXPECT_EQ(v.color, tint);

    // Placed in a tree: centred on its position by its anchor, tinted by its colour and opacity.
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    parent->addChild(sprite);
    sprite->setPosition(20, 30);
    sprite->setColor(engine::Color3B(255, 0, 0));
    sprite->setOpacity(128);
    RecordingRenderer renderer;
    parent->visit(renderer, AffineTransform::identity(), engine::DrawInherited{});
    ASSERT_EQ(renderer.batches.size(), 1u);
    // The anchor in the middle puts the lower-left corner half a size back from the position: 20 -
    // 4 / 2 = 18 and 30 - 2 / 2 = 29.
    EXPECT_EQ(shown(renderer.batches.front()).bounds, Rect(18, 29, 4, 2));
    // Opacity reaches the vertices as alpha alone. Red stays 255 and is not multiplied by it.
    EXPECT_EQ(renderer.batches.front().vertices.front().color, Color4B(255, 0, 0, 128));
}

TEST_F(SpriteTest, SwappingFramesAndPickingTextureRectangles) {
    writeAtlas();
    engine::RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("upright");
    sprite->setSpriteFrame("trimmed");
    EXPECT_EQ(sprite->getContentSize(), Size(12, 10));
    EXPECT_EQ(sprite->getSpriteFrame(), engine::SpriteFrameCache::shared().getSpriteFrameByName("trimmed"));
    // The turned frame is left in place on purpose for the next step, which picks a rectangle
    // while a rotated frame is set.
    sprite->setSpriteFrame(engine::SpriteFrameCache::shared().getSpriteFrameByName("turned"));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));

    // A sub-rectangle of the texture: the bottom-right quadrant of the upright copy.
    sprite->setTextureRect(Rect(4, 2, 4, 2));
    EXPECT_EQ(sprite->getTextureRect(), Rect(4, 2, 4, 2));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    // Picking a rectangle has to drop the turn of the frame set before, or the 4 x 2 area would be
    // read sideways.
    EXPECT_FALSE(sprite->getSpriteFrame()->isRotated());
    const Shown got = shown(drawAlone(sprite));
    EXPECT_EQ(got.bounds, Rect(0, 0, 4, 2));
    // The area starts at (4,2) in the 8 x 4 picture, half its width and height, so all four
    // corners fall in the yellow quadrant.
    expectShows(got, Yellow, Yellow, Yellow, Yellow);

    // The frame in the cache is not changed by it.
    EXPECT_EQ(engine::SpriteFrameCache::shared().getSpriteFrameByName("turned")->getRect(), Rect(10, 2, 8, 4));
}

TEST_F(SpriteTest, MissingPicturesAndFramesGiveEmptySpritesThatDrawNothing) {
    struct Case {
        const char* description;
        // Held as a function so the sprite is made inside the loop, once the log is being captured
        // and the trace is set.
        std::function<Sprite*()> make;
        const char* logged;  // nullptr: nothing to log
    };
    const std::vector<Case> cases = {
        {"missing picture", [] { return Sprite::create("no_such_picture.png"); }, "no_such_picture.png"},
        {"unknown frame", [] { return Sprite::createWithSpriteFrameName("no_such_frame"); }, "no_such_frame"},
        {"null texture", [] { return Sprite::createWithTexture(nullptr); }, nullptr},
        {"null frame", [] { return Sprite::createWithSpriteFrame(nullptr); }, nullptr},
        {"nothing", [] { return Sprite::create(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        LogCapture log;
        Sprite* sprite = c.make();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size());
        EXPECT_EQ(sprite->getTexture(), nullptr);
        // A name that cannot be found is logged once. A null or absent source is a valid way to
        // ask for an empty sprite and logs nothing.
        if (c.logged) EXPECT_EQ(log.countContaining(c.logged), 1u);
        else EXPECT_TRUE(log.lines().empty());

        // Without a texture there is nothing to take a rectangle from, so the size must stay zero
        // and no batch may follow.
        sprite->setTextureRect(Rect(0, 0, 4, 4));
        EXPECT_EQ(sprite->getContentSize(), Size());
        RecordingRenderer renderer;
        sprite->draw(renderer, AffineTransform::identity(), Color4B());
        EXPECT_TRUE(renderer.batches.empty());
    }

    // A frame that goes missing later empties a sprite that had one.
    resources_test::writePng(root() / "ball.png", quadrants(4, 4));
    Sprite* sprite = Sprite::create("ball.png");
    LogCapture log;
    // The failed lookup must replace the 4 x 4 picture frame rather than keep it, so the size
    // falls to zero and drawing gives no batch.
    sprite->setSpriteFrame("gone");
    EXPECT_EQ(sprite->getContentSize(), Size());
    RecordingRenderer renderer;
    sprite->draw(renderer, AffineTransform::identity(), Color4B());
    EXPECT_TRUE(renderer.batches.empty());
}

}  // namespace
