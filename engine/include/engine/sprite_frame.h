#pragma once

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

// A rectangle of a texture that a sprite shows.
//
// `rect` is in texture pixels from the picture's top-left, with the size the
// frame has on screen (for a rotated frame the stored pixels are rect.height
// wide and rect.width tall: the frame sits in the texture turned 90° clockwise).
// `offset` is the trimmed rectangle's centre measured from the untrimmed
// picture's centre, in pixels, y up; `originalSize` is the untrimmed size.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);
    // The whole texture, untrimmed.
    static SpriteFrame* createWithTexture(Texture* texture);

    Texture* getTexture() const { return texture_.get(); }
    Rect getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
