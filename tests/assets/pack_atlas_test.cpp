// The atlases load through the sprite-frame cache with every listed frame;
// frames shown one after another differ; the player's layers, placed where
// the match scene puts them, stack into one figure; the horse coats sit on
// the rows the race moves its run frames to; the close-up ball fills its frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <map>

#include "pack_fixture.h"

namespace footy::testing {
namespace {

// Loads the atlases once for the whole suite and keeps each result, so that a failed load is
// reported by a test with the atlas's name and not lost during setup.
class PackAtlasTest : public PackTest {
protected:
    // This static function hides the base one, so the base must be called by name, and first: it
    // sets the resource root and search folders through which the atlas files are found.
    static void SetUpTestSuite() {
        PackTest::SetUpTestSuite();
        for (const pack::AtlasEntry& atlas : pack::atlases()) {
            loaded()[atlas.file] = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas.file);
        }
    }
    // Created on first use and shared by the suite's static setup and the tests. Looking up an
    // atlas that was never recorded inserts false, so it counts as not loaded.
    static std::map<std::string, bool>& loaded() {
        static std::map<std::string, bool> result;
        return result;
    }
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::shared().getSpriteFrameByName(name);
    }
};

// What a frame shows: its stored pixels and where they sit in the untrimmed picture.
struct Appearance {
    int width = 0, height = 0;
    float placeX = 0, placeY = 0;
    std::vector<std::uint8_t> rgba;
    // Compares size, placement and pixels together, so the same drawing shifted within its
    // untrimmed picture counts as a different appearance.
    bool operator==(const Appearance&) const = default;
};

// Copies the frame's rectangle out of the atlas row by row. It takes the rectangle as stored
// upright, which the loading test checks with isRotated, and needs a frame that has a texture.
Appearance appearance(const engine::SpriteFrame& frame) {
    const engine::Rect rect = frame.getRect();
    const engine::Texture& texture = *frame.getTexture();
    Appearance a{static_cast<int>(rect.size.width), static_cast<int>(rect.size.height), frame.getOffset().x,
                 frame.getOffset().y, {}};
    for (int y = 0; y < a.height; ++y) {
        // Four bytes a pixel, rows one after another: for a rectangle at (10, 2) in a texture 100
        // wide, the first row starts at byte (2 * 100 + 10) * 4 = 840.
        const auto row = texture.pixels().begin() +
                         ((static_cast<int>(rect.origin.y) + y) * texture.width() + static_cast<int>(rect.origin.x)) * 4;
        a.rgba.insert(a.rgba.end(), row, row + a.width * 4);
    }
    return a;
}

TEST_F(PackAtlasTest, EveryAtlasLoadsWithEveryListedFrameInsideItsTexture) {
    for (const pack::AtlasEntry& atlas : pack::atlases()) {
        ASSERT_TRUE(loaded()[atlas.file]) << atlas.file;
        for (const std::string& name : atlas.frames) {
            const engine::SpriteFrame* f = frame(name);
            ASSERT_NE(f, nullptr) << atlas.file << ": " << name;
            ASSERT_NE(f->getTexture(), nullptr) << name;
            const engine::Rect rect = f->getRect();
            EXPECT_FALSE(f->isRotated()) << name;
            EXPECT_GT(rect.size.width, 0) << name;
            EXPECT_LE(rect.origin.x + rect.size.width, f->getTexture()->width()) << name;
            EXPECT_LE(rect.origin.y + rect.size.height, f->getTexture()->height()) << name;
            // Trimming can only shrink a picture, so the stored rectangle may equal the original
            // size but not exceed it.
            EXPECT_GE(f->getOriginalSize().width, rect.size.width) << name;
            EXPECT_GE(f->getOriginalSize().height, rect.size.height) << name;
        }
    }
}

TEST_F(PackAtlasTest, NeighbouringFramesOfEveryCycleLookDifferent) {
    for (const pack::CycleEntry& cycle : pack::cycles()) {
        for (std::size_t i = 0; i < cycle.frames.size(); ++i) {
            const std::string& a = cycle.frames[i];
            // The remainder pairs the last frame with the first, because a cycle starts over after
            // its end. A cycle of a single frame would be compared with itself and fail.
            const std::string& b = cycle.frames[(i + 1) % cycle.frames.size()];
            ASSERT_NE(frame(a), nullptr) << a;
            ASSERT_NE(frame(b), nullptr) << b;
            EXPECT_FALSE(appearance(*frame(a)) == appearance(*frame(b))) << cycle.label << ": " << a << " = " << b;
        }
    }
}

// A layer's drawn box in the player sprite's own coordinates (y up), with the
// layer sprite centred on its position there as the match scene places it.
struct Box {
    float left, bottom, right, top;
    float centreX() const { return (left + right) / 2; }
    float centreY() const { return (bottom + top) / 2; }
};

// The offset moves the centre of the trimmed rectangle away from the centre of the untrimmed
// picture. A 40 x 20 rectangle with offset (2, -3) placed at (4, 70) is centred on (6, 67) and
// spans -14 to 26 across and 57 to 77 up.
Box placed(const engine::SpriteFrame& f, float x, float y) {
    const float cx = x + f.getOffset().x, cy = y + f.getOffset().y;
    const engine::Size size = f.getRect().size;
    return {cx - size.width / 2, cy - size.height / 2, cx + size.width / 2, cy + size.height / 2};
}

TEST_F(PackAtlasTest, PlayerLayersAtTheirScenePositionsStackIntoOneFigure) {
    // Each pose is a function from a layer's suffix to a frame name, so one loop can check
    // standing, running and catching alike. The lambdas capture direction and number by value
    // because they are called after those loops have ended.
    std::vector<std::function<std::string(const std::string&)>> poses;
    for (const std::string& direction : pack::playerDirections()) {
        poses.push_back([direction](const std::string& s) { return pack::playerStandFrame(direction, s); });
        for (int n : pack::playerRunFrameNumbers()) {
            poses.push_back([direction, n](const std::string& s) { return pack::playerRunFrame(direction, n, s); });
        }
    }
    for (int n : pack::playerCatchFrameNumbers()) {
        poses.push_back([n](const std::string& s) { return pack::playerCatchFrame(n, s); });
    }
    for (const auto& pose : poses) {
        const std::string label = pose("");
        ASSERT_NE(frame(pose("")), nullptr) << label;
        // The empty suffix names the body layer. The positions are written out here, so moving a
        // layer in the match scene means changing the matching numbers too.
        const Box body = placed(*frame(pose("")), 4, 70);
        const Box shirt = placed(*frame(pose("_shirt")), 4, 86);
        const Box stripes = placed(*frame(pose("_shirt_1")), 5, 89);
        const Box hoops = placed(*frame(pose("_shirt_2")), 5, 87);
        const Box shorts = placed(*frame(pose("_short")), 4, 102);
        const Box boots = placed(*frame(pose("_boots")), 4, 18);
        // Feet on the sprite's middle (the 8 x 8 blank it hangs from), head at the top.
        EXPECT_GE(boots.bottom, -2) << label;
        EXPECT_LE(boots.bottom, 12) << label;
        EXPECT_LT(boots.centreY(), shorts.centreY()) << label;
        EXPECT_LT(shorts.centreY(), shirt.centreY()) << label;
        EXPECT_GT(shirt.bottom, shorts.bottom) << label;
        EXPECT_LT(shirt.bottom, shorts.top) << label << ": shirt and shorts must meet";
        // The patterns lie over the shirt and may stick out by at most one pixel above or below
        // it.
        for (const Box& pattern : {stripes, hoops}) {
            EXPECT_GE(pattern.bottom, shirt.bottom - 1) << label;
            EXPECT_LE(pattern.top, shirt.top + 1) << label;
        }
        for (int style = 1; style <= 3; ++style) {
            const Box hair = placed(*frame(pose("_hair_" + std::to_string(style))), 4.5f, 143);
            // On the head, which sits about 80 pixels above the waistband.
            EXPECT_GT(hair.bottom, shorts.top + 40) << label << " hair " << style;
            EXPECT_GT(hair.top, shorts.top + 60) << label << " hair " << style;
            EXPECT_LT(hair.top, shorts.top + 110) << label << " hair " << style;
        }
        // With 4 as the sprites' usual x and a tolerance of 20, each centre must fall between -16
        // and 24, so a layer drawn off to one side is caught.
        for (const Box& layer : {body, shirt, shorts, boots}) {
            EXPECT_NEAR(layer.centreX(), 4, 20) << label;
        }
        EXPECT_GT(body.top - boots.bottom, 140) << label << ": a figure about 160 pixels tall";
    }
}

TEST_F(PackAtlasTest, HorseRunFramesSitOnTheirCoatRowsWithADifferentCoatEach) {
    std::vector<std::array<double, 3>> coatColours;
    for (int coat = 0; coat < pack::kHorseCoatCount; ++coat) {
        std::array<double, 3> sum{};
        double count = 0;
        for (int n = 1; n <= pack::kHorseGaitFrames; ++n) {
            const engine::SpriteFrame* f = frame(pack::horseRunFrame(coat, n));
            ASSERT_NE(f, nullptr);
            // A coat's frames share one y, and frame n has the same x in each coat, so changing
            // only the row of a run frame changes the coat and keeps the step of the gait.
            EXPECT_EQ(f->getRect().origin.y, pack::horseCoatRowY(coat)) << pack::horseRunFrame(coat, n);
            EXPECT_EQ(f->getRect().origin.x, frame(pack::horseRunFrame(0, n))->getRect().origin.x);
            EXPECT_LE(f->getRect().size.height, 256);
            const Appearance a = appearance(*f);
            for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
                // Only fully opaque pixels are averaged, so soft edges and the colour values
                // stored under transparent pixels do not shift the coat's mean.
                if (a.rgba[i + 3] < 255) continue;
                for (int c = 0; c < 3; ++c) sum[c] += a.rgba[i + c];
                count += 1;
            }
        }
        // Stops before the division below if the coat has no opaque pixel at all.
        ASSERT_GT(count, 0);
        for (double& c : sum) c /= count;
        for (const auto& other : coatColours) {
            // Adds up the differences of the mean red, green and blue: (120, 80, 50) against (100,
            // 70, 45) gives 20 + 10 + 5 = 35, just enough to count as another coat.
            const double distance = std::abs(other[0] - sum[0]) + std::abs(other[1] - sum[1]) + std::abs(other[2] - sum[2]);
            EXPECT_GT(distance, 30) << "coat " << coat << " looks like an earlier one";
        }
        coatColours.push_back(sum);
    }
}

TEST_F(PackAtlasTest, CloseUpBallIsAnUntrimmedFrameWithTheBallFillingItsMiddle) {
    const engine::SpriteFrame* f = frame(pack::kCloseUpBallFrame);
    ASSERT_NE(f, nullptr);
    EXPECT_GE(f->getOriginalSize().width, 172);
    EXPECT_GE(f->getOriginalSize().height, 300);
    // Rectangle equal to the original size and a zero offset together mean that nothing was
    // trimmed, so row and column numbers below are those of the whole picture.
    EXPECT_EQ(f->getRect().size.width, f->getOriginalSize().width);
    EXPECT_EQ(f->getRect().size.height, f->getOriginalSize().height);
    EXPECT_EQ(f->getOffset().x, 0);
    EXPECT_EQ(f->getOffset().y, 0);
    const Appearance a = appearance(*f);
    // The bounds start inside out so that the first solid pixel sets all four. If there is none,
    // the height comes out as minus the picture's height and the checks fail.
    int top = a.height, bottom = -1, left = a.width, right = -1;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.rgba[(y * a.width + x) * 4 + 3] > 128) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
        }
    }
    // Both end rows belong to the ball, hence the + 1: rows 8 to 291 are 284 pixels, and their
    // middle, 149.5, is close to 150, the middle of a picture 300 tall.
    EXPECT_NEAR(bottom - top + 1, 284, 6);
    EXPECT_NEAR(right - left + 1, 172, 6);
    EXPECT_NEAR((top + bottom) / 2.0, a.height / 2.0, 3);
}

}  // namespace
}  // namespace footy::testing
