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

void Label::draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) {
    if (!texture_ || displayedColor.a == 0) return;
    const Size size = getContentSize();
    const Vec2 bottomLeft = toWorld.apply(Vec2(0.0f, 0.0f));
    const Vec2 bottomRight = toWorld.apply(Vec2(size.width, 0.0f));
    const Vec2 topRight = toWorld.apply(Vec2(size.width, size.height));
    const Vec2 topLeft = toWorld.apply(Vec2(0.0f, size.height));
    const Vertex quad[6] = {
        {topLeft, displayedColor, Vec2(0.0f, 0.0f)},     {bottomLeft, displayedColor, Vec2(0.0f, 1.0f)},
        {bottomRight, displayedColor, Vec2(1.0f, 1.0f)}, {topLeft, displayedColor, Vec2(0.0f, 0.0f)},
        {bottomRight, displayedColor, Vec2(1.0f, 1.0f)}, {topRight, displayedColor, Vec2(1.0f, 0.0f)},
    };
    renderer.drawTriangles(texture_.get(), quad, 6);
}

}  // namespace engine
