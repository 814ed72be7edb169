#pragma once

#include <string>

#include "engine/node.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace engine {

// Shows a sprite frame: a whole picture or a rectangle of an atlas. Its content
// size is the frame's untrimmed size. A sprite whose picture or frame is
// missing still exists, empty (content size zero, draws nothing). Sprites are
// anchored at their centre.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    // Null empties the sprite.
    void setSpriteFrame(SpriteFrame* frame);
    // By name through SpriteFrameCache; an unknown name empties the sprite.
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    // Shows another rectangle of the same texture, untrimmed and unrotated; the
    // content size becomes the rectangle's size.
    void setTextureRect(Rect rect);
    Rect getTextureRect() const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    Texture* getTexture() const;

    // Two triangles of the frame's texture, tinted by the displayed colour.
    void draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) override;

protected:
    Sprite() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);

private:
    static Sprite* make(SpriteFrame* frame);

    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
