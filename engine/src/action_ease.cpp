/*
 * Changes the pace of an inner interval action. The wrapper runs as an interval of the same
 * length, and each update hands the inner action a reshaped fraction. The inner action is driven
 * through update() and not step(), so its own elapsed time plays no part.
 */
#include "engine/action_ease.h"

#include <cmath>
#include <numbers>

#include "action_support.h"
#include "engine/log.h"

namespace engine {

using action_support::autoreleased;

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f;

bool hasInner(const char* name, const ActionInterval* inner) {
    if (!inner) log("%s: no action to ease", name);
    return inner != nullptr;
}

float checkedRate(const char* name, float rate) {
    // NaN fails this test as well and falls back to 1.
    if (rate > 0.0f) return rate;
    log("%s: rate %f is not positive; easing linearly", name, static_cast<double>(rate));
    return 1.0f;
}

}  // namespace

// Reads the inner duration, so hasInner() has to turn null away before construction.
ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// Skips the curve at the end, so the inner action finishes on exactly 1 despite rounding in the
// curve.
void ActionEase::update(float t) { inner_->update(t >= 1.0f ? 1.0f : ease(t)); }

EaseSineIn* EaseSineIn::create(ActionInterval* inner) {
    return hasInner("EaseSineIn", inner) ? autoreleased(new EaseSineIn(inner)) : nullptr;
}

float EaseSineIn::ease(float t) const { return 1.0f - std::cos(t * kQuarterTurn); }

EaseSineOut* EaseSineOut::create(ActionInterval* inner) {
    return hasInner("EaseSineOut", inner) ? autoreleased(new EaseSineOut(inner)) : nullptr;
}

float EaseSineOut::ease(float t) const { return std::sin(t * kQuarterTurn); }

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) {
    return hasInner("EaseInOut", inner) ? autoreleased(new EaseInOut(inner, checkedRate("EaseInOut", rate))) : nullptr;
}

float EaseInOut::ease(float t) const {
    const float doubled = t * 2.0f;
    if (doubled < 1.0f) return 0.5f * std::pow(doubled, rate_);
    // Mirrors the first half: at rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 1 - 0.125 =
    // 0.875.
    return 1.0f - 0.5f * std::pow(2.0f - doubled, rate_);
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    return hasInner("EaseOut", inner) ? autoreleased(new EaseOut(inner, checkedRate("EaseOut", rate))) : nullptr;
}

// At rate 2, t = 0.25 already gives 0.5.
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }

}  // namespace engine
