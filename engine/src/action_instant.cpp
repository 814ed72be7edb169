/*
 * Does its work in a single step, whatever the frame time: step() marks the action done and calls
 * update(), where the concrete actions run a callback or change the target node.
 */
#include "engine/action_instant.h"

#include "action_support.h"
#include "engine/node.h"

namespace engine {

using action_support::autoreleased;

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Cleared so that the same action can run again, as in a repeat.
    done_ = false;
}

void ActionInstant::step(float) {
    const RefPtr<ActionInstant> keepAlive(this);  // the work may drop the last other reference
    // Set first, so the flag already stands if the work calls back into this action.
    done_ = true;
    update(1.0f);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw.
    if (function_) function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return autoreleased(new CallFuncN(std::move(function)));
}

void CallFuncN::update(float) {
    if (function_) function_(getTarget());
}

Show* Show::create() { return autoreleased(new Show()); }

void Show::update(float) {
    if (Node* target = getTarget()) target->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }

void Hide::update(float) {
    if (Node* target = getTarget()) target->setVisible(false);
}

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }

void RemoveSelf::update(float) {
    if (Node* target = getTarget()) target->removeFromParent(true);
}

}  // namespace engine
