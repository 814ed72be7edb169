/*
 * Builds autoreleased sprite frames, either from explicit atlas values or covering a whole
 * texture; the second kind goes through the first, and a null texture gives a default-sized frame.
 */
#include "engine/sprite_frame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) {
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    const Size size = texture ? texture->size() : Size();
    return create(texture, Rect(Vec2(), size), false, Vec2(), size);
}

}  // namespace engine
