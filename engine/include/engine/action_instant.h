#pragma once

#include <functional>

#include "engine/action_interval.h"

namespace engine {

// An action of zero length: its one step does the whole work (update(1)).
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}

private:
    bool done_ = false;
};

// Calls a function. The function may stop its target's actions or remove the
// target: the call is the last thing the action does with either.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    std::function<void()> function_;
};

// Calls a function with the target, under the same promise as CallFunc.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float t) override;

private:
    explicit CallFuncN(std::function<void(Node*)> function) : function_(std::move(function)) {}
    std::function<void(Node*)> function_;
};

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;

private:
    Show() = default;
};

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;

private:
    Hide() = default;
};

// Removes the target from its parent with cleanup (its actions, this one
// included, stop).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;

private:
    RemoveSelf() = default;
};

}  // namespace engine
