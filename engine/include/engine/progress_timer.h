#pragma once

#include "engine/action_interval.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/sprite.h"

namespace engine {

// Shows part of a sprite as a bar: at 100 % the whole picture, at 0 % none.
// The bar shrinks towards its midpoint (0..1 of the content, from the
// bottom-left) along the axes its change rate names: rate (1, 0) shrinks
// horizontally only, (0, 1) vertically, (1, 1) both. The timer's content size
// is the sprite's; the sprite is drawn in the timer's place, not as a child.
class ProgressTimer : public Node {
public:
    using Node::init;  // the init overloads of this class add to it
    // Null without a sprite.
    static ProgressTimer* create(Sprite* sprite);

    Sprite* getSprite() const { return sprite_.get(); }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    Vec2 getMidpoint() const { return midpoint_; }
    // Each axis 0 (stays whole) to 1 (shrinks fully with the percentage).
    void setBarChangeRate(Vec2 rate) { barChangeRate_ = rate; }
    Vec2 getBarChangeRate() const { return barChangeRate_; }
    // The shown part of the content, in the timer's node space.
    Rect getVisibleRect() const;

    void draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) override;

private:
    ProgressTimer() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
    bool init(Sprite* sprite);

    RefPtr<Sprite> sprite_;
    float percentage_ = 0.0f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.0f, 1.0f};
};

// Runs a ProgressTimer's percentage from one value to another. On any other
// target it does nothing.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), from_(from), to_(to) {}

    float from_;
    float to_;
    ProgressTimer* timer_ = nullptr;  // the target, kept alive by the action manager
};

}  // namespace engine
