/*
 * Checks labels by the pictures they render. The first tests need no scene: they compare sizes,
 * pixels, texture ids and versions, mostly between one label and another, so that few results hang
 * on a font's exact measures. The later ones put labels into a 64 by 64 scene, draw frames and
 * read the surface back to check colour, fading and the contrast outline. Pixel rows count from
 * the top while world y points up, so those loops convert row y to 64 - (y + 0.5).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace drawing_test {
namespace {

using engine::Size;
using engine::Vec2;

// The RefPtr keeps the label alive for as long as the test holds it. An empty font name stands for
// the regular face.
engine::RefPtr<engine::Label> makeLabel(const std::string& text, const std::string& font = "", float size = 20.0f) {
    return engine::RefPtr<engine::Label>(engine::Label::createWithSystemFont(text, font, size));
}

// Labels made outside a frame wait in the pool; each test lets them go.
class Label : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

// Coverage of the rendered text: the number of pixels that are not transparent.
int inkedPixels(const engine::Label& label) {
    // Empty text has no texture, which counts as no ink.
    if (!label.getTexture()) return 0;
    const auto& rgba = label.getTexture()->pixels();
    int count = 0;
    // Pixels are four bytes with alpha last, so the walk starts at byte 3; each comparison adds 0
    // or 1.
    for (std::size_t i = 3; i < rgba.size(); i += 4) count += rgba[i] > 0;
    return count;
}

TEST_F(Label, TakesItsContentSizeFromTheRenderedText) {
    auto shortText = makeLabel("Go");
    auto longText = makeLabel("Go go go, kick it long");
    auto bigText = makeLabel("Go", "", 40.0f);
    auto twoLines = makeLabel("Go\nGo");

    for (const engine::Label* label : {shortText.get(), longText.get(), bigText.get(), twoLines.get()}) {
        ASSERT_NE(label->getTexture(), nullptr) << label->getString();
        EXPECT_EQ(label->getContentSize(), label->getTexture()->size()) << label->getString();
    }
    EXPECT_GT(shortText->getContentSize().width, 0.0f);
    // 22 characters against 2, so three times the width is a loose lower bound that holds without
    // knowing the glyph widths.
    EXPECT_GT(longText->getContentSize().width, 3.0f * shortText->getContentSize().width);
    // The height belongs to the line, not to the letters in it: the "k" and the comma change
    // nothing.
    EXPECT_EQ(longText->getContentSize().height, shortText->getContentSize().height);
    // Twice the font size, or two lines instead of one, should about double the measure; 1.8
    // leaves room for rounding.
    EXPECT_GT(bigText->getContentSize().height, 1.8f * shortText->getContentSize().height);
    EXPECT_GT(bigText->getContentSize().width, 1.8f * shortText->getContentSize().width);
    EXPECT_GT(twoLines->getContentSize().height, 1.8f * shortText->getContentSize().height);
    EXPECT_EQ(shortText->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The text is white; its shape is in the alpha.
    const auto& rgba = shortText->getTexture()->pixels();
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Only visible pixels have to be white; the colour stored under zero alpha is not checked.
        if (rgba[i + 3] == 0) continue;
        ASSERT_EQ(rgba[i], 255);
        ASSERT_EQ(rgba[i + 1], 255);
        ASSERT_EQ(rgba[i + 2], 255);
    }
    EXPECT_GT(inkedPixels(*shortText), 20);
}

TEST_F(Label, RendersAgainIntoTheSameTextureWhenTheTextChanges) {
    auto label = makeLabel("1");
    engine::Texture* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    // The version is how a new rendering shows while the texture object stays the same; renderers
    // use it to know when to upload again.
    const auto firstVersion = texture->version();
    const float oneDigit = label->getContentSize().width;

    label->setString("1000");
    EXPECT_EQ(label->getString(), "1000");
    EXPECT_EQ(label->getTexture(), texture);
    // Read after getTexture() has been called, so a label that puts its rendering off until needed
    // has done it by now.
    EXPECT_GT(texture->version(), firstVersion);
    EXPECT_GT(label->getContentSize().width, 3.0f * oneDigit);

    const auto versionBefore = texture->version();
    label->setString("1000");  // unchanged: no work
    EXPECT_EQ(texture->version(), versionBefore);

    const float smallHeight = label->getContentSize().height;
    label->setSystemFontSize(40.0f);
    EXPECT_EQ(label->getSystemFontSize(), 40.0f);
    EXPECT_GT(label->getContentSize().height, 1.8f * smallHeight);
    EXPECT_EQ(label->getContentSize(), label->getTexture()->size());
}

// Textures are numbered in the order they are made: a texture made after the
// label tells whether the label's own was made then or later.
std::uint64_t nextTextureId() {
    // One pixel of four zero bytes; only the id matters, and the probe is let go on return.
    engine::RefPtr<engine::Texture> probe(engine::Texture::createWithPixels(1, 1, std::vector<std::uint8_t>(4, 0)));
    return probe->id();
}

TEST_F(Label, RendersItsTextOnlyWhenItsSizeOrTextureIsFirstNeeded) {
    using Need = std::function<void(engine::Label&)>;
    // Each entry is one way of asking that cannot be answered without the rendered size or the
    // picture itself.
    const std::vector<std::pair<const char*, Need>> needs = {
        {"size", [](engine::Label& l) { l.getContentSize(); }},
        {"bounding box", [](engine::Label& l) { l.getBoundingBox(); }},
        {"a point in its space", [](engine::Label& l) { l.convertToWorldSpace(Vec2(1.0f, 1.0f)); }},
        {"texture", [](engine::Label& l) { l.getTexture(); }},
    };
    for (const auto& [what, need] : needs) {
        auto label = makeLabel("Goal!");
        label->setString("Behind");  // changes before any use cost nothing either
        label->setPosition(10.0f, 20.0f);
        // Taken after the label was made and changed but before the need. If the probe got id 7,
        // the label's texture must have 8 or more; a label that rendered early would have a
        // smaller one.
        const std::uint64_t madeAfterTheLabel = nextTextureId();
        need(*label);
        ASSERT_NE(label->getTexture(), nullptr) << what;
        EXPECT_GT(label->getTexture()->id(), madeAfterTheLabel) << "rendered before its " << what << " was asked for";
        EXPECT_EQ(label->getContentSize(), label->getTexture()->size()) << what;
        const Size size = label->getContentSize();
        // The anchor is the middle, so the box starts half a size below and left of the position:
        // a 60 by 24 label at (10, 20) would start at (-20, 8).
        EXPECT_EQ(label->getBoundingBox().origin, Vec2(10.0f - size.width / 2.0f, 20.0f - size.height / 2.0f)) << what;
    }
}

TEST_F(Label, EmptyTextHasNoSizeAndNoTexture) {
    auto label = makeLabel("");
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_EQ(label->getTexture(), nullptr);
    // Going from empty to text and back shows that both the first rendering and its removal follow
    // the string.
    label->setString("Back");
    EXPECT_GT(label->getContentSize().width, 0.0f);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size());
}

// One font name, the reference face it must look like, and whether it may be reported in the log.
// A name that may be reported is not required to be, since an earlier test in the same run can
// have used up its one line.
struct FontCase {
    const char* fontName;
    bool bold;
    bool reportedUnknown;
};

class FontNames : public Label, public ::testing::WithParamInterface<FontCase> {};

// Every name renders; the game's family names and the empty name map to the
// regular face, names with "Bold" to the bold one, anything else to the
// default with one log line however often it is asked for.
TEST_P(FontNames, MapToAnInstalledFace) {
    const FontCase& c = GetParam();
    const std::string text = "Goal kicked";
    auto regular = makeLabel(text, "");
    auto bold = makeLabel(text, "Helvetica-Bold");
    // With equal sizes the comparisons below could not tell which face was picked.
    ASSERT_NE(regular->getContentSize(), bold->getContentSize()) << "the faces must differ for this test";

    // Started after the two reference labels, so only what the names under test cause is counted.
    resources_test::LogCapture log;
    auto first = makeLabel(text, c.fontName);
    auto second = makeLabel(text, c.fontName);
    EXPECT_EQ(first->getContentSize(), (c.bold ? bold : regular)->getContentSize());
    EXPECT_EQ(first->getTexture()->pixels(), (c.bold ? bold : regular)->getTexture()->pixels());
    EXPECT_EQ(second->getContentSize(), first->getContentSize());
    // Earlier cases may already have reported the name; never twice.
    if (c.fontName[0]) {
        // The empty name is left out because it gives no text to look for in the log.
        EXPECT_LE(log.countContaining(c.fontName), 1u);
    }
    if (!c.reportedUnknown) {
        // A known name must not cause any line that mentions a font.
        EXPECT_EQ(log.countContaining("font"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Label, FontNames,
                         ::testing::Values(FontCase{"", false, false}, FontCase{"Helvetica", false, false},
                                           FontCase{"Arial", false, false}, FontCase{"Roboto", false, false},
                                           FontCase{"Arial-BoldMT", true, false},
                                           FontCase{"Roboto-Bold", true, false},
                                           FontCase{"No Such Font", false, true},
                                           FontCase{"missing-font.ttf", false, true}),
                         [](const ::testing::TestParamInfo<FontCase>& info) {
                             // A test name cannot be empty and may hold only letters, digits and
                             // underscores: "" becomes Default and "No Such Font" becomes
                             // No_Such_Font.
                             std::string name = info.param.fontName[0] ? info.param.fontName : "Default";
                             // The cast below matters because isalnum is undefined for negative
                             // char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// None of these labels is measured or drawn, so the report has to come from taking the name, not
// from rendering. Exactly one line is expected, so no other test in this program may use this font
// name first.
TEST_F(Label, UnknownFontNameIsLoggedOnce) {
    resources_test::LogCapture log;
    makeLabel("a", "Comic Something");
    makeLabel("b", "Comic Something");
    auto label = makeLabel("c");
    label->setSystemFontName("Comic Something");
    EXPECT_EQ(log.countContaining("Comic Something"), 1u);
}

// Drawn, the label shows its text in its colour, centred on its position.
class LabelDrawing : public DrawingTest {};

TEST_F(LabelDrawing, ShowsItsTextInItsColourAroundItsPosition) {
    engine::Label* label = engine::Label::createWithSystemFont("HH", "Arial", 24);
    label->setColor(engine::Color3B(255, 64, 0));
    label->setPosition(32, 32);
    scene()->addChild(label);
    drawFrame();

    const Size size = label->getContentSize();
    int inked = 0, inkedOutsideBox = 0, wrongHue = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const engine::Color4B p = surface().pixelAt(x, y);
            // The background is black and the text colour has full red, so any pixel the text
            // touches has some red.
            if (p.r == 0) continue;
            ++inked;
            // The centre of the pixel in world points: row 0 is at y 63.5 and row 63 at 0.5.
            const float worldX = x + 0.5f, worldY = 64.0f - (y + 0.5f);
            // One point beyond half the size allows for antialiased edges.
            if (std::abs(worldX - 32.0f) > size.width / 2 + 1 || std::abs(worldY - 32.0f) > size.height / 2 + 1)
                ++inkedOutsideBox;
            // Antialiased edges keep the hue: green is a quarter of red, blue none.
            if (p.b != 0 || std::abs(p.g - p.r / 4) > 2) ++wrongHue;
        }
    }
    EXPECT_GT(inked, 40);
    EXPECT_EQ(inkedOutsideBox, 0);
    EXPECT_EQ(wrongHue, 0);
    // The strokes of an "H" are solid somewhere.
    bool solid = false;
    // Both loops stop at the first pixel within 2 levels of the full colour.
    for (int y = 0; y < 64 && !solid; ++y)
        for (int x = 0; x < 64 && !solid; ++x) solid = colourNear(surface().pixelAt(x, y), {255, 64, 0, 255}, 2);
    EXPECT_TRUE(solid);
}

TEST_F(LabelDrawing, OpacityFadesTheText) {
    engine::Label* label = engine::Label::createWithSystemFont("HH", "", 24);
    label->setPosition(32, 32);
    label->setOpacity(0);
    scene()->addChild(label);
    drawFrame();
    // Tolerance 0: at opacity 0 not even a trace of the text may show.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_TRUE(colourNear(surface().pixelAt(x, y), Black, 0)) << x << "," << y;

    label->setOpacity(128);
    drawFrame();
    int brightest = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) brightest = std::max<int>(brightest, surface().pixelAt(x, y).r);
    // Where a glyph covers a pixel fully, white at 128 of 255 over black gives 128; edge pixels
    // are darker, so the brightest one is measured.
    EXPECT_NEAR(brightest, 128, 3);
}

// Text on a background of its own colour is lost; the contrast outline rings
// each glyph in black behind light text and white behind dark text.
struct OutlineCase {
    const char* name;
    engine::Color3B text;
    // The ring colour expected for this text, also what the drawn pixels are compared with. It
    // must differ from the text colour by well over 40 levels, or the background would be counted
    // as ring.
    engine::Color4B outline;
};

class ContrastOutline : public LabelDrawing, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(ContrastOutline, RingsTheGlyphsInTheContrastingColourCloseToThem) {
    const OutlineCase& c = GetParam();
    EXPECT_EQ(engine::Color4B(engine::Label::contrastOutlineColour(c.text), 255), c.outline);
    // Filled with the text's own colour, so without a ring the label vanishes and any pixel near
    // the outline colour must come from the ring.
    engine::LayerColor* background = engine::LayerColor::create(engine::Color4B(c.text, 255), WorldWidth, WorldHeight);
    scene()->addChild(background);
    engine::Label* label = engine::Label::createWithSystemFont("HH", "", 24);
    label->setColor(c.text);
    label->setPosition(32, 32);
    scene()->addChild(label, 1);
    drawFrame();
    // Counts pixels close to the outline colour, either everywhere or, with farOnly, just those
    // more than 3 points outside the label's box: the ring's width of 2 and one more for soft
    // edges.
    const auto countOutline = [&](bool farOnly) {
        const Size size = label->getContentSize();
        int count = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const float worldX = x + 0.5f, worldY = 64.0f - (y + 0.5f);
                const bool far = std::abs(worldX - 32.0f) > size.width / 2 + 3 ||
                                 std::abs(worldY - 32.0f) > size.height / 2 + 3;
                if ((!farOnly || far) && colourNear(surface().pixelAt(x, y), c.outline, 40)) ++count;
            }
        }
        return count;
    };
    EXPECT_EQ(countOutline(false), 0) << "no outline unless asked for";

    // Set after a frame has been drawn without it, so this also shows that the outline can be
    // switched on later.
    label->setContrastOutline(2.0f);
    drawFrame();
    EXPECT_GT(countOutline(false), 60) << "two H of 24 pixels, ringed";
    EXPECT_EQ(countOutline(true), 0) << "the ring stays within its width of the text";
    // The text itself still shows in its own colour over its ring.
    bool solid = false;
    for (int y = 0; y < 64 && !solid; ++y)
        for (int x = 0; x < 64 && !solid; ++x) solid = colourNear(surface().pixelAt(x, y), {c.text, 255}, 2);
    EXPECT_TRUE(solid);
}

// Covers both answers and both extremes. The blue counts as dark although its blue channel is 200.
INSTANTIATE_TEST_SUITE_P(LabelDrawing, ContrastOutline,
                         ::testing::Values(OutlineCase{"white", engine::Color3B::White, Black},
                                           OutlineCase{"yellow", engine::Color3B(230, 180, 30), Black},
                                           OutlineCase{"dark_grey", engine::Color3B(60, 60, 60), White},
                                           OutlineCase{"blue", engine::Color3B(40, 90, 200), White},
                                           OutlineCase{"black", engine::Color3B::Black, White}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ringed text is drawn from a picture made once; a label changed after
// it was drawn shows what a label made with the change shows.
struct RingedChange {
    const char* name;
    // Applied to a label already drawn and to a fresh one, so it must set fixed values rather than
    // build on what the label had.
    std::function<void(engine::Label&)> change;
};

class RingedLabelChange : public LabelDrawing, public ::testing::WithParamInterface<RingedChange> {};

TEST_P(RingedLabelChange, ShowsAsALabelMadeWithTheChange) {
    // A middling grey, on which both a black and a white ring stand out.
    engine::LayerColor* background = engine::LayerColor::create(engine::Color4B(120, 130, 140, 255), WorldWidth, WorldHeight);
    scene()->addChild(background);
    // Makes the same label each time, so the two differ only in when the change is applied.
    const auto ringed = [] {
        engine::Label* label = engine::Label::createWithSystemFont("Hi", "", 20);
        label->setColor(engine::Color3B(240, 220, 60));
        label->setContrastOutline(1.5f);
        label->setPosition(30, 34);
        return label;
    };
    engine::Label* changed = ringed();
    scene()->addChild(changed, 1);
    // This frame makes the label's picture before the change; without it there would be nothing
    // out of date to catch.
    drawFrame();
    GetParam().change(*changed);
    drawFrame();
    const std::vector<std::uint8_t> shown = surface().readPixels();
    // Taken out so that the last frame shows the fresh label alone over the same background.
    changed->removeFromParent();

    engine::Label* fresh = ringed();
    GetParam().change(*fresh);
    scene()->addChild(fresh, 1);
    drawFrame();
    // Compared byte for byte: the same content drawn the same way leaves no room for a tolerance.
    EXPECT_EQ(shown, surface().readPixels());
}

// Each case changes one property the kept picture or its drawing depends on: text, colour, ring
// width, scale, font size or opacity. The dark colour also has to turn the ring from black to
// white, and a width of 0 has to remove it.
INSTANTIATE_TEST_SUITE_P(
    LabelDrawing, RingedLabelChange,
    ::testing::Values(RingedChange{"text", [](engine::Label& l) { l.setString("Hm"); }},
                      RingedChange{"dark_colour_white_ring", [](engine::Label& l) { l.setColor(engine::Color3B(30, 40, 90)); }},
                      RingedChange{"wider_ring", [](engine::Label& l) { l.setContrastOutline(3.0f); }},
                      RingedChange{"no_ring", [](engine::Label& l) { l.setContrastOutline(0.0f); }},
                      RingedChange{"twice_the_size", [](engine::Label& l) { l.setScale(2.0f); }},
                      RingedChange{"font_size", [](engine::Label& l) { l.setSystemFontSize(14); }},
                      RingedChange{"faded", [](engine::Label& l) { l.setOpacity(100); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drawing_test
