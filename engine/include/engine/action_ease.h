#pragma once

#include "engine/action_interval.h"

namespace engine {

// Runs an inner action with its time reshaped by a curve that starts at 0 and
// ends exactly at 1. The easing action has the inner action's duration.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit ActionEase(ActionInterval* inner);
    // The reshaped time for t in 0..1.
    virtual float ease(float t) const = 0;

private:
    RefPtr<ActionInterval> inner_;
};

// Starts slowly, along a quarter sine wave. Null for a null action (logged).
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* inner);

protected:
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

// Ends slowly, along a quarter sine wave. Null for a null action (logged).
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* inner);

protected:
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

// Starts and ends slowly: t^rate over the first half, mirrored over the
// second. Null for a null action (logged).
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* inner, float rate);

protected:
    float ease(float t) const override;

private:
    EaseInOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
    float rate_;
};

// Ends slowly: t^(1/rate). Null for a null action (logged).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* inner, float rate);

protected:
    float ease(float t) const override;

private:
    EaseOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
    float rate_;
};

}  // namespace engine
