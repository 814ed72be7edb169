/*
 * Lays out a string as a texture and draws it as one quad, with an optional ring around the glyphs
 * in black or white. Changes to text, size or font only mark the content size as pending; render
 * does the work when the size, and with it the texture, is next needed. The ringed picture is a
 * second texture derived from the first, kept until the text, ring width, colour or drawn scale
 * changes.
 */
#include "engine/label.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/renderer.h"
#include "engine/texture.h"
#include "font_files.h"
#include "text_rasterizer.h"

namespace engine {

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize) {
    return engine::create<Label>(text, fontName, fontSize);
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Node::init()) return false;
    text_ = text;
    fontName_ = fontName;
    // The file is looked up when the name is set and kept, so rendering does not repeat the
    // search.
    fontFile_ = fontFileFor(fontName_);
    fontSize_ = fontSize;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    textChanged();
    return true;
}

void Label::setString(const std::string& text) {
    // Setting the same text again keeps the texture, which makes it cheap to call this every
    // frame.
    if (text == text_) return;
    text_ = text;
    textChanged();
}

void Label::setSystemFontSize(float fontSize) {
    if (fontSize == fontSize_) return;
    fontSize_ = fontSize;
    textChanged();
}

void Label::setSystemFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    fontFile_ = fontFileFor(fontName_);
    textChanged();
}

void Label::textChanged() {
    // The ringed picture shows the old text, so it goes at once; texture_ stays until render so
    // that its object can be reused.
    outlined_.reset();
    markContentSizePending();
}

Texture* Label::getTexture() const {
    // Called for its effect: a pending size is settled through render, which is what brings
    // texture_ up to date. The result is null when there is nothing to show.
    getContentSize();
    return texture_.get();
}

void Label::settleContentSize() const {
    // Labels are never const objects: the text is laid out on its first use.
    const_cast<Label*>(this)->render();
}

void Label::setContrastOutline(float width) {
    // The width is in text pixels, before any scaling; draw leaves the ring out unless it is above
    // zero.
    outlineWidth_ = width;
    outlined_.reset();
}

void Label::render() {
    outlined_.reset();
    // A size that is not finite becomes 0 here and is then raised to 1, the smallest size the
    // rasterizer is asked for.
    const int pixelSize = std::isfinite(fontSize_) ? static_cast<int>(std::lround(fontSize_)) : 0;
    platform::RgbaImage rendered;
    if (!text_.empty()) rendered = platform::rasterizeText(text_, fontFile_, std::max(pixelSize, 1));
    // Also clears the pending mark, so the next size query does not render again.
    setContentSize(Size(static_cast<float>(rendered.width), static_cast<float>(rendered.height)));
    if (rendered.rgba.empty()) {
        texture_.reset();
    } else if (texture_) {
        // Refilling the same object keeps pointers handed out by getTexture valid across text
        // changes.
        texture_->replacePixels(rendered.width, rendered.height, std::move(rendered.rgba));
    } else {
        texture_ = Texture::createWithPixels(rendered.width, rendered.height, std::move(rendered.rgba));
    }
}

// Picks the ring colour that stands out more from the text. Pure red has a luminance of 0.2126,
// above the limit, and gets black; pure blue has 0.0722 and gets white.
Color3B Label::contrastOutlineColour(Color3B textColour) {
    // Relative luminance of the text; black and white give equal contrast
    // ratios against a luminance of about 0.18.
    auto linear = [](std::uint8_t channel) {
        const float c = static_cast<float>(channel) / 255.0f;
        // Undoes the sRGB curve, since luminance is a weighted sum of linear light and not of
        // stored channel values.
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    const float luminance =
        0.2126f * linear(textColour.r) + 0.7152f * linear(textColour.g) + 0.0722f * linear(textColour.b);
    return luminance > 0.18f ? Color3B::Black : Color3B::White;
}

// Draws area, given in label units, as two triangles that share the diagonal from top left to
// bottom right. Each corner is transformed on its own, so rotation and uneven scale come out
// right. Texture rows run downwards while label y runs upwards, so the top corners take v = 0.
void Label::drawQuad(Renderer& renderer, const AffineTransform& toWorld, const Texture* texture, Color4B color,
                     const Rect& area) {
    const Vec2 bottomLeft = toWorld.apply(area.origin);
    const Vec2 bottomRight = toWorld.apply(Vec2(area.getMaxX(), area.getMinY()));
    const Vec2 topRight = toWorld.apply(Vec2(area.getMaxX(), area.getMaxY()));
    const Vec2 topLeft = toWorld.apply(Vec2(area.getMinX(), area.getMaxY()));
    const Vertex quad[6] = {
        {topLeft, color, Vec2(0.0f, 0.0f)},     {bottomLeft, color, Vec2(0.0f, 1.0f)},
        {bottomRight, color, Vec2(1.0f, 1.0f)}, {topLeft, color, Vec2(0.0f, 0.0f)},
        {bottomRight, color, Vec2(1.0f, 1.0f)}, {topRight, color, Vec2(1.0f, 0.0f)},
    };
    renderer.drawTriangles(texture, quad, 6);
}

// Builds the text and its ring as one picture with the colours baked in. texture_ must be set,
// which draw checks first. It works in three steps: enlarge the glyph coverage, gather what the
// ring lets through, then lay the text over the ring.
void Label::prepareOutlined(Color3B colour, int scale) {
    const Texture& text = *texture_;
    // The extra pixel covers rounding. A width of 1.5 at scale 2 gives ceil(3) + 1 = 4, so a text
    // of 10 by 6 makes a picture of 28 by 20.
    const int margin = static_cast<int>(std::ceil(outlineWidth_ * static_cast<float>(scale))) + 1;
    const int width = text.width() * scale + 2 * margin, height = text.height() * scale + 2 * margin;
    const auto index = [width](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    };
    // The text's coverage (0..255) under each picture pixel.
    std::vector<std::uint8_t> glyphs(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int ty = 0; ty < text.height(); ++ty) {
        for (int tx = 0; tx < text.width(); ++tx) {
            // The pixels are four bytes each, and only the fourth, alpha, matters here; the text
            // colour comes in through the parameter.
            const std::uint8_t alpha = text.pixels()[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(text.width()) +
                                                      static_cast<std::size_t>(tx)) * 4 + 3];
            // Each text pixel becomes a block of scale by scale picture pixels, without smoothing.
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx) glyphs[index(margin + tx * scale + sx, margin + ty * scale + sy)] = alpha;
        }
    }
    // The glyphs moved round a circle in steps of one text pixel or less,
    // each laid over the ones before as drawing them one by one would: what
    // shows through the ring is the product of what each move lets through.
    // Moves that land on the same pixel are laid at once.
    std::map<std::pair<int, int>, int> moves;
    // Rings fill the band from the glyph outwards. A width of 2.5 gives 3 rings with radii of
    // about 0.83, 1.67 and 2.5 and with 8, 16 and 24 steps, so neighbouring steps lie under 0.8
    // text pixels apart.
    const int rings = static_cast<int>(std::ceil(outlineWidth_));
    for (int r = 1; r <= rings; ++r) {
        const float radius = outlineWidth_ * static_cast<float>(r) / static_cast<float>(rings);
        const int steps = 8 * r;
        for (int step = 0; step < steps; ++step) {
            const float angle = 6.2831853f * static_cast<float>(step) / static_cast<float>(steps);
            // Up in the label is up the picture's rows.
            ++moves[{static_cast<int>(std::lround(radius * std::cos(angle) * static_cast<float>(scale))),
                     -static_cast<int>(std::lround(radius * std::sin(angle) * static_cast<float>(scale)))}];
        }
    }
    // 1 means that nothing covers the pixel yet; each move multiplies it down towards 0.
    std::vector<float> through(glyphs.size(), 1.0f);
    std::array<float, 256> passes{};
    for (const auto& [move, times] : moves) {
        const auto [dx, dy] = move;
        // Works out the factor once for each possible alpha rather than for each pixel. A move
        // that occurs twice with alpha 51 lets through 0.8 * 0.8 = 0.64.
        for (int alpha = 0; alpha < 256; ++alpha) {
            const float once = 1.0f - static_cast<float>(alpha) / 255.0f;
            float pass = once;
            for (int time = 1; time < times; ++time) pass *= once;
            passes[static_cast<std::size_t>(alpha)] = pass;
        }
        // A move is never wider than the margin, so the moved text stays in the picture.
        for (int y = std::max(0, dy); y < std::min(height, height + dy); ++y) {
            // Moving the glyphs by (dx, dy) brings the pixel at (x - dx, y - dy) here; the loop
            // limits keep that source inside the picture.
            for (int x = std::max(0, dx); x < std::min(width, width + dx); ++x) through[index(x, y)] *= passes[glyphs[index(x - dx, y - dy)]];
        }
    }
    const Color3B outline = contrastOutlineColour(colour);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float under = 1.0f - through[index(x, y)];
            const float over = static_cast<float>(glyphs[index(x, y)]) / 255.0f;
            // Normal "over" blending of text on ring. With text coverage 0.2 on a solid ring,
            // alpha is 0.2 + 1 * 0.8 = 1, and white text on black gives a channel of 255 * 0.2 =
            // 51.
            const float alpha = over + under * (1.0f - over);
            // Leaves the pixel fully transparent and keeps mix from dividing by zero.
            if (alpha <= 0.0f) continue;
            const auto mix = [&](std::uint8_t textChannel, std::uint8_t outlineChannel) {
                const float value = (static_cast<float>(textChannel) * over +
                                     static_cast<float>(outlineChannel) * under * (1.0f - over)) / alpha;
                return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
            };
            std::uint8_t* p = &rgba[index(x, y) * 4];
            p[0] = mix(colour.r, outline.r);
            p[1] = mix(colour.g, outline.g);
            p[2] = mix(colour.b, outline.b);
            p[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    outlined_ = Texture::createWithPixels(width, height, std::move(rgba));
    // Colour and scale are kept as the key that draw compares to decide whether the picture still
    // fits.
    outlinedColour_ = colour;
    outlinedScale_ = scale;
    outlinedMargin_ = margin;
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) {
    // Must come before the texture test: asking for the size renders pending text and may create
    // or drop texture_.
    const Size size = getContentSize();
    if (!texture_ || displayedColor.a == 0) return;
    if (outlineWidth_ > 0.0f) {
        // Made as large as the label is drawn, to a whole number of pixels a
        // text pixel, so that the ring keeps its width in screen pixels.
        const float drawnScale = std::sqrt(toWorld.a * toWorld.a + toWorld.b * toWorld.b);
        // A drawn scale of 2.6 gives 3 and one of 0.3 gives 1. The cap of 4 limits the memory and
        // time the picture takes; beyond it the quad is simply stretched.
        const int scale = std::isfinite(drawnScale) ? std::clamp(static_cast<int>(std::lround(drawnScale)), 1, 4) : 1;
        const Color3B colour(displayedColor.r, displayedColor.g, displayedColor.b);
        // Opacity is not part of the key, so fading a label reuses the picture.
        if (!outlined_ || outlinedColour_ != colour || outlinedScale_ != scale) prepareOutlined(colour, scale);
        // Back from picture pixels to label units: a margin of 4 at scale 2 widens the quad by 2
        // on each side, which leaves the text exactly where it is without a ring.
        const float margin = static_cast<float>(outlinedMargin_) / static_cast<float>(outlinedScale_);
        // White, because the picture already holds both colours; only the opacity is still to be
        // applied.
        drawQuad(renderer, toWorld, outlined_.get(), Color4B(255, 255, 255, displayedColor.a),
                 Rect(-margin, -margin, size.width + 2.0f * margin, size.height + 2.0f * margin));
        return;
    }
    drawQuad(renderer, toWorld, texture_.get(), displayedColor, Rect(0.0f, 0.0f, size.width, size.height));
}

}  // namespace engine
