/*
 * Draws a sprite frame as a textured quad made of two triangles. The create functions all reach
 * make, which sets a frame or null through setSpriteFrame, and the content size, texture and
 * texture rectangle follow from that frame. draw places the trimmed picture in its untrimmed box,
 * matches corners to texture coordinates, flips, and applies the world transform last.
 */
#include "engine/sprite.h"

#include <array>

#include "engine/renderer.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {

Sprite* Sprite::make(SpriteFrame* frame) {
    Sprite* sprite = engine::create<Sprite>();
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::create() { return make(nullptr); }

Sprite* Sprite::create(const std::string& file) { return createWithTexture(TextureCache::shared().addImage(file)); }

Sprite* Sprite::createWithTexture(Texture* texture) {
    // A null texture still gives a sprite, one with no frame and size zero.
    return make(texture ? SpriteFrame::createWithTexture(texture) : nullptr);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { return make(frame); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return make(SpriteFrameCache::shared().getSpriteFrameByName(name));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    setContentSize(frame ? frame->getOriginalSize() : Size());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::shared().getSpriteFrameByName(name));
}

void Sprite::setTextureRect(Rect rect) {
    Texture* texture = getTexture();
    if (!texture) return;
    // The new frame is neither rotated nor trimmed, so the content size becomes the rectangle's
    // size.
    setSpriteFrame(SpriteFrame::create(texture, rect, false, Vec2(), rect.size));
}

Rect Sprite::getTextureRect() const { return frame_ ? frame_->getRect() : Rect(); }

Texture* Sprite::getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) {
    const Texture* texture = getTexture();
    // A missing frame also gives a null texture, so frame_ can be used below, and the size tests
    // prevent a division by zero.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;

    // The trimmed rectangle inside the untrimmed box, in node space.
    const Rect rect = frame_->getRect();
    const Size box = frame_->getOriginalSize();
    const Vec2 offset = frame_->getOffset();
    // Centres the trimmed rectangle, then shifts it by the offset: a box 100 wide, a rectangle 60
    // wide and an offset of 5 give left = 25 and right = 85.
    const float left = (box.width - rect.size.width) * 0.5f + offset.x;
    const float bottom = (box.height - rect.size.height) * 0.5f + offset.y;
    const float right = left + rect.size.width;
    const float top = bottom + rect.size.height;

    // Texture coordinates of the stored pixels; a rotated frame is stored
    // turned 90° clockwise, so it is rect.height wide and rect.width tall.
    const float texWidth = static_cast<float>(texture->width());
    const float texHeight = static_cast<float>(texture->height());
    const bool rotated = frame_->isRotated();
    const float storedWidth = rotated ? rect.size.height : rect.size.width;
    const float storedHeight = rotated ? rect.size.width : rect.size.height;
    const float u0 = rect.origin.x / texWidth;
    const float u1 = (rect.origin.x + storedWidth) / texWidth;
    const float v0 = rect.origin.y / texHeight;
    const float v1 = (rect.origin.y + storedHeight) / texHeight;

    // The picture's corners: top-left, top-right, bottom-right, bottom-left.
    std::array<Vec2, 4> corners{Vec2(left, top), Vec2(right, top), Vec2(right, bottom), Vec2(left, bottom)};
    // Turning clockwise moved the picture's top-left to the stored top-right,
    // and so on round the corners.
    const std::array<Vec2, 4> texCoords = rotated
        ? std::array<Vec2, 4>{Vec2(u1, v0), Vec2(u1, v1), Vec2(u0, v1), Vec2(u0, v0)}
        : std::array<Vec2, 4>{Vec2(u0, v0), Vec2(u1, v0), Vec2(u1, v1), Vec2(u0, v1)};
    // Mirrors about the middle of the whole box, so the trimmed margins swap sides too: 25 and 85
    // become 75 and 15. Only positions change; each corner keeps its texture coordinate, which is
    // what mirrors the picture.
    for (Vec2& corner : corners) {
        if (flippedX_) corner.x = box.width - corner.x;
        if (flippedY_) corner.y = box.height - corner.y;
    }

    std::array<Vertex, 6> vertices;
    // Two triangles sharing the diagonal from bottom-left to top-right, both counter-clockwise
    // with y up when no flip applies.
    constexpr std::array<int, 6> order{3, 2, 1, 3, 1, 0};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto corner = static_cast<std::size_t>(order[i]);
        vertices[i] = Vertex{toWorld.apply(corners[corner]), displayedColor, texCoords[corner]};
    }
    renderer.drawTriangles(texture, vertices.data(), vertices.size());
}

}  // namespace engine
