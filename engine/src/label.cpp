#include "engine/label.h"

#include <algorithm>
#include <cmath>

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
    fontSize_ = fontSize;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    render();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setSystemFontSize(float fontSize) {
    if (fontSize == fontSize_) return;
    fontSize_ = fontSize;
    render();
}

void Label::setSystemFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    render();
}

void Label::render() {
    const int pixelSize = std::isfinite(fontSize_) ? static_cast<int>(std::lround(fontSize_)) : 0;
    platform::RgbaImage rendered;
    if (!text_.empty()) rendered = platform::rasterizeText(text_, fontFileFor(fontName_), std::max(pixelSize, 1));
    setContentSize(Size(static_cast<float>(rendered.width), static_cast<float>(rendered.height)));
    if (rendered.rgba.empty()) {
        texture_.reset();
    } else if (texture_) {
        texture_->replacePixels(rendered.width, rendered.height, std::move(rendered.rgba));
    } else {
        texture_ = Texture::createWithPixels(rendered.width, rendered.height, std::move(rendered.rgba));
    }
}

Color3B Label::contrastOutlineColour(Color3B textColour) {
    // Relative luminance of the text; black and white give equal contrast
    // ratios against a luminance of about 0.18.
    auto linear = [](std::uint8_t channel) {
        const float c = static_cast<float>(channel) / 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    const float luminance =
        0.2126f * linear(textColour.r) + 0.7152f * linear(textColour.g) + 0.0722f * linear(textColour.b);
    return luminance > 0.18f ? Color3B::Black : Color3B::White;
}

void Label::drawQuad(Renderer& renderer, const AffineTransform& toWorld, Color4B color, Vec2 offset) {
    const Size size = getContentSize();
    const Vec2 bottomLeft = toWorld.apply(offset);
    const Vec2 bottomRight = toWorld.apply(offset + Vec2(size.width, 0.0f));
    const Vec2 topRight = toWorld.apply(offset + Vec2(size.width, size.height));
    const Vec2 topLeft = toWorld.apply(offset + Vec2(0.0f, size.height));
    const Vertex quad[6] = {
        {topLeft, color, Vec2(0.0f, 0.0f)},     {bottomLeft, color, Vec2(0.0f, 1.0f)},
        {bottomRight, color, Vec2(1.0f, 1.0f)}, {topLeft, color, Vec2(0.0f, 0.0f)},
        {bottomRight, color, Vec2(1.0f, 1.0f)}, {topRight, color, Vec2(1.0f, 0.0f)},
    };
    renderer.drawTriangles(texture_.get(), quad, 6);
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) {
    if (!texture_ || displayedColor.a == 0) return;
    if (outlineWidth_ > 0.0f) {
        const Color4B outline(
            contrastOutlineColour(Color3B(displayedColor.r, displayedColor.g, displayedColor.b)), displayedColor.a);
        // The glyphs moved round a circle in steps of one text pixel or less.
        const int rings = static_cast<int>(std::ceil(outlineWidth_));
        for (int ring = 1; ring <= rings; ++ring) {
            const float radius = outlineWidth_ * static_cast<float>(ring) / static_cast<float>(rings);
            const int steps = 8 * ring;
            for (int step = 0; step < steps; ++step) {
                const float angle = 6.2831853f * static_cast<float>(step) / static_cast<float>(steps);
                drawQuad(renderer, toWorld, outline, Vec2(radius * std::cos(angle), radius * std::sin(angle)));
            }
        }
    }
    drawQuad(renderer, toWorld, displayedColor, Vec2(0.0f, 0.0f));
}

}  // namespace engine
