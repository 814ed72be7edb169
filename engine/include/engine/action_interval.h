#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/action.h"
#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

// An action of known length. Composite actions (sequences, spawns, repeats,
// easing) drive their parts through update() instead of step(), so a part
// never depends on how its owner slices time.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Sets the target to its state at fraction t (0..1) of the action. t = 1
    // is passed exactly once the action ends, and puts the target exactly on
    // its end value.
    virtual void update(float t) = 0;

protected:
    explicit FiniteTimeAction(float duration);

private:
    float duration_;
};

// An action that takes time. Steps accumulate the frame's dt from the first
// step on (the first step uses the whole dt it is given); the step that
// reaches the duration (within a few microseconds of float drift) ends the
// action with update(1). A zero duration ends at the first step.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds stepped since the start; may pass the duration on the last step.
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0.0;
    bool stepped_ = false;
};

// Moves the target by a distance (relative to where it is when started).
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    Vec2 start_;
    Vec2 end_;

private:
    Vec2 delta_;
};

// Moves the target to a position.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;

private:
    MoveTo(float duration, Vec2 position) : MoveBy(duration, Vec2()), position_(position) {}
    Vec2 position_;
};

// Scales the target to x and y scale factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
    float startX_ = 1.0f;
    float startY_ = 1.0f;
    float endX_;
    float endY_;
};

// Multiplies the target's scale (as it is when started) by factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, 1.0f, 1.0f), factorX_(factorX), factorY_(factorY) {}
    float factorX_;
    float factorY_;
};

// Turns the target by an angle in degrees (clockwise positive).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    float start_ = 0.0f;
    float end_ = 0.0f;

private:
    float delta_;
};

// Turns the target to an angle in degrees, the short way round (at most half
// a turn), and ends with its rotation exactly at `degrees`.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : RotateBy(duration, 0.0f), degrees_(degrees) {}
    float degrees_;
};

// Changes the target's opacity to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

private:
    std::uint8_t start_ = 255;
    std::uint8_t end_;
};

// Fades to fully opaque from the opacity the target has when started.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades to fully transparent from the opacity the target has when started.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Changes the target's colour tint to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}
    Color3B start_;
    Color3B end_;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Runs parts one after another, each started when the one before it ends.
// Time past a part's end goes on to the next part within the same update,
// so one large step can run several parts; every part that ends gets its
// update(1) once, in order. A part's callback that stops this action (or
// removes its target) ends the run at once: no further part starts.
class ActionSeries : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit ActionSeries(float duration) : ActionInterval(duration) {}
    virtual std::size_t partCount() const = 0;
    virtual FiniteTimeAction* part(std::size_t index) const = 0;
    // Seconds from the series' start to the part's start and end.
    virtual double partStart(std::size_t index) const = 0;
    virtual double partEnd(std::size_t index) const = 0;

private:
    std::size_t current_ = 0;
    bool currentStarted_ = false;
    bool running_ = false;
};

// Runs actions one after another. Null entries are left out (logged).
class Sequence : public ActionSeries {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
        requires(std::convertible_to<More*, FiniteTimeAction*> && ...)
    static Sequence* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }

protected:
    std::size_t partCount() const override { return actions_.size(); }
    FiniteTimeAction* part(std::size_t index) const override { return actions_[index].get(); }
    double partStart(std::size_t index) const override { return index == 0 ? 0.0 : ends_[index - 1]; }
    double partEnd(std::size_t index) const override { return ends_[index]; }

private:
    Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, std::vector<double> ends, float duration)
        : ActionSeries(duration), actions_(std::move(actions)), ends_(std::move(ends)) {}
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_;
};

// Runs an action a number of times in a row; its length is the action's
// times the count. Zero times does nothing.
class Repeat : public ActionSeries {
public:
    // Null when the action is null (logged).
    static Repeat* create(FiniteTimeAction* action, unsigned times);

protected:
    std::size_t partCount() const override { return times_; }
    FiniteTimeAction* part(std::size_t) const override { return action_.get(); }
    double partStart(std::size_t index) const override { return static_cast<double>(index) * action_->getDuration(); }
    double partEnd(std::size_t index) const override { return partStart(index + 1); }

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> action_;
    unsigned times_;
};

// Runs actions together; its length is that of the longest. Each ends on its
// own time with update(1). Null entries are left out (logged).
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
        requires(std::convertible_to<More*, FiniteTimeAction*> && ...)
    static Spawn* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> ended_;
    bool running_ = false;
};

// Runs an action again and again; never done. Time past the end of one round
// goes into the next within the same step (an action of zero length runs one
// round a step).
class RepeatForever : public Action {
public:
    // Null when the action is null (logged).
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(ActionInterval* action) : action_(action) {}
    RefPtr<ActionInterval> action_;
    bool running_ = false;
};

}  // namespace engine
