/*
 * Changes a node's properties over a span of time. step() adds up frame times and turns them into
 * a fraction from 0 to 1; update() blends between a start value captured in startWithTarget() and
 * an end value. Composites and easings call update() directly, so the updates here work from the
 * fraction alone. Each start captures afresh, which makes the relative actions build on whatever
 * state the node is in by then.
 */
#include "engine/action_interval.h"

#include <algorithm>
#include <cmath>

#include "action_support.h"
#include "engine/log.h"
#include "engine/node.h"

namespace engine {

using action_support::autoreleased;
using action_support::lerp;

namespace {

float checkedDuration(float duration) {
    // NaN fails this test like a negative value does, so a stored duration is zero or more.
    if (duration >= 0.0f) return duration;
    log("action: duration %f is not a length of time; using 0", static_cast<double>(duration));
    return 0.0f;
}

std::uint8_t blendByte(std::uint8_t from, std::uint8_t to, float t) {
    if (t >= 1.0f) return to;
    const float value = lerp(static_cast<float>(from), static_cast<float>(to), t);
    // Rounds to the nearest value and clamps before narrowing, as the cast would wrap a value out
    // of range. From 0 to 255 at t = 0.5 the blend is 127.5, stored as 128.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

FiniteTimeAction::FiniteTimeAction(float duration) : duration_(checkedDuration(duration)) {}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    stepped_ = false;
}

void ActionInterval::step(float dt) {
    const RefPtr<ActionInterval> keepAlive(this);  // a callback may drop the last other reference
    // Negative and NaN frame times add nothing, so elapsed_ never runs backwards.
    if (dt > 0.0f) elapsed_ += dt;
    stepped_ = true;
    const double duration = getDuration();
    // isDone() reads elapsed_ and stepped_, so both are set before this. A zero duration counts as
    // done here and never reaches the division; 0.5 s into 2 s gives 0.25.
    update(isDone() ? 1.0f : static_cast<float>(std::clamp(elapsed_ / duration, 0.0, 1.0)));
}

// Asks for at least one step, since an action of no length would otherwise be done before its
// final update had run.
bool ActionInterval::isDone() const { return stepped_ && action_support::reached(elapsed_, getDuration()); }

MoveBy* MoveBy::create(float duration, Vec2 delta) { return autoreleased(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start needs a node, while update() copes with a target that stop() has cleared.
    start_ = target->getPosition();
    end_ = start_ + delta_;
}

void MoveBy::update(float t) {
    if (Node* target = getTarget()) target->setPosition(lerp(start_, end_, t));
}

MoveTo* MoveTo::create(float duration, Vec2 position) { return autoreleased(new MoveTo(duration, position)); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Replaces the end that the base start worked out from the offset; the blending in update() is
    // inherited.
    end_ = position_;
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    target->setScaleX(lerp(startX_, endX_, t));
    target->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Worked out from the scale just captured, so repeats multiply: a factor of 2 run twice takes
    // 1 to 4.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    end_ = start_ + delta_;
}

void RotateBy::update(float t) {
    if (Node* target = getTarget()) target->setRotation(lerp(start_, end_, t));
}

RotateTo* RotateTo::create(float duration, float degrees) { return autoreleased(new RotateTo(duration, degrees)); }

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // std::remainder picks the shorter way round, between -180 and 180 degrees: from 350 to 10 the
    // difference of -340 becomes 20, so end_ is 370.
    end_ = start_ + std::remainder(degrees_ - start_, 360.0f);
}

void RotateTo::update(float t) {
    // The turn may pass through 360 (350 to 10 goes via 370); the end value is the one asked for.
    if (t < 1.0f) {
        RotateBy::update(t);
    } else if (Node* target = getTarget()) {
        target->setRotation(degrees_);
    }
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (Node* target = getTarget()) target->setOpacity(blendByte(start_, end_, t));
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

TintTo* TintTo::create(float duration, Color3B color) { return autoreleased(new TintTo(duration, color)); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Captured at the start and not at creation, so the blend begins from the color that earlier
    // actions left.
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (Node* target = getTarget()) {
        // Each channel blends and rounds by itself, and at t = 1 each is exactly its end value.
        target->setColor(Color3B(blendByte(start_.r, end_.r, t), blendByte(start_.g, end_.g, t),
                                 blendByte(start_.b, end_.b, t)));
    }
}

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

}  // namespace engine
