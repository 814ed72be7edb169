/*
 * Runs several actions as one: in a row, the same one repeated, side by side, or without end. A
 * series and a spawn turn their own progress into seconds, and those into a progress from 0 to 1
 * for each part, while the endless repeat hands frame time straight to its action. A part that
 * plays out gets a last update of exactly 1 and then its stop(). An update may call back and stop
 * the whole composite, so running_ is looked at again afterwards.
 */
#include <algorithm>
#include <cmath>

#include "action_support.h"
#include "engine/action_interval.h"
#include "engine/log.h"

namespace engine {

using action_support::autoreleased;
using action_support::reached;

namespace {

constexpr int MostRoundsAStep = 100;

// The order of the remaining actions is kept; a list of nothing but nulls gives an empty result,
// which both callers accept.
std::vector<RefPtr<FiniteTimeAction>> withoutNulls(const std::vector<FiniteTimeAction*>& actions, const char* owner) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    kept.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action) {
            kept.emplace_back(action);
        } else {
            log("%s: left out a null action", owner);
        }
    }
    return kept;
}

}  // namespace

void ActionSeries::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    running_ = true;
}

void ActionSeries::stop() {
    if (running_ && currentStarted_) part(current_)->stop();
    currentStarted_ = false;
    running_ = false;
    ActionInterval::stop();
}

void ActionSeries::update(float t) {
    const double time = t >= 1.0f ? getDuration() : static_cast<double>(t) * getDuration();
    while (running_ && current_ < partCount()) {
        FiniteTimeAction* action = part(current_);
        if (!currentStarted_) {
            // Started only when its turn comes, so the part finds the target as the parts before
            // it left it.
            action->startWithTarget(getTarget());
            currentStarted_ = true;
        }
        const double start = partStart(current_);
        const double end = partEnd(current_);
        if (t < 1.0f && !reached(time, end)) {
            // The time may lie a tolerance short of the part's start, hence the clamp. A part of
            // no length counts as reached when its turn comes, so it is not divided by. With parts
            // of 1 s and 3 s, t = 0.5 is 2 s, and the second part gets (2 - 1) / 3 = 0.33.
            action->update(static_cast<float>(std::clamp((time - start) / (end - start), 0.0, 1.0)));
            return;
        }
        // One long step may finish several parts; each gets its final 1 before the next one
        // starts.
        action->update(1.0f);
        if (!running_) return;  // the part's callback stopped this series, and with it the part
        action->stop();
        currentStarted_ = false;
        ++current_;
    }
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept = withoutNulls(actions, "Sequence");
    std::vector<double> ends;
    ends.reserve(kept.size());
    double total = 0.0;
    for (const RefPtr<FiniteTimeAction>& action : kept) {
        total += action->getDuration();
        // Running sums: parts of 1, 2 and 0.5 s end at 1, 3 and 3.5.
        ends.push_back(total);
    }
    return autoreleased(new Sequence(std::move(kept), std::move(ends), static_cast<float>(total)));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionSeries(static_cast<float>(static_cast<double>(action->getDuration()) * times)),
      action_(action),
      times_(times) {}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    // The constructor reads the action's duration, so null has to be turned away here.
    if (!action) {
        log("Repeat: no action to repeat");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

// Parts count as ended until startWithTarget(), so a stop() before any start touches none of them.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)), ended_(actions_.size(), true) {}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept = withoutNulls(actions, "Spawn");
    float longest = 0.0f;
    for (const RefPtr<FiniteTimeAction>& action : kept) longest = std::max(longest, action->getDuration());
    return autoreleased(new Spawn(std::move(kept), longest));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    running_ = true;
    std::fill(ended_.begin(), ended_.end(), false);
    for (const RefPtr<FiniteTimeAction>& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!ended_[i]) {
            // Marked first, so that a stop() coming back here through the part does not stop it
            // twice.
            ended_[i] = true;
            actions_[i]->stop();
        }
    }
    running_ = false;
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double time = t >= 1.0f ? getDuration() : static_cast<double>(t) * getDuration();
    for (std::size_t i = 0; i < actions_.size() && running_; ++i) {
        if (ended_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const double duration = action->getDuration();
        if (t < 1.0f && !reached(time, duration)) {
            // In a 2 s spawn at t = 0.25, 0.5 s have passed, so a 1 s part gets 0.5. A part of no
            // length is already reached and not divided by.
            action->update(static_cast<float>(time / duration));
            continue;
        }
        action->update(1.0f);
        if (!running_) return;  // a callback stopped the spawn, and with it every part
        ended_[i] = true;
        action->stop();
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    running_ = true;
    action_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (running_) action_->stop();
    running_ = false;
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!running_) return;
    const RefPtr<RepeatForever> keepAlive(this);  // a callback may drop the last other reference
    action_->step(dt);
    for (int round = 1; running_ && action_->isDone(); ++round) {
        // Time past the end goes into the next round: 0.6 s elapsed of 0.5 s carries 0.1 s.
        float carry = std::max(0.0f, action_->getElapsed() - action_->getDuration());
        action_->stop();
        action_->startWithTarget(getTarget());
        const float duration = action_->getDuration();
        // A round of no length would never use up the time: one round a step.
        if (duration <= action_support::kEndTolerance) return;
        // A step longer than this many rounds plays them and skips the rest
        // whole: played one by one, a huge step would take for ever (past
        // float precision the carry would never shrink at all).
        if (round >= MostRoundsAStep) carry = std::fmod(carry, duration);
        action_->step(carry);
    }
}

}  // namespace engine
