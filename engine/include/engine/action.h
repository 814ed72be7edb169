#pragma once

#include <vector>

#include "engine/ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager steps every
// running action once a frame with the frame's dt.
class Action : public Ref {
public:
    static constexpr int InvalidTag = -1;

    // The manager calls these: startWithTarget when the action starts running,
    // stop once when it finishes or is removed. A callback inside the step
    // may remove the action, so stop() can come in the middle of step(): the
    // action then leaves its target alone for the rest of that step.
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

private:
    Node* target_ = nullptr;  // not retained: the manager retains the target while the action runs
    int tag_ = InvalidTag;
};

// Runs actions on their targets, in the order they were started. An action
// removed while the manager is stepping is not stepped again, and a target
// stays alive while it has running actions. An action started during a frame
// first steps in the next one. A finished or removed action gets stop().
class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        bool paused = false;
        bool removed = false;
    };
    // Marks the entry removed (once) and stops its action; sweepRemoved drops
    // it once no update is walking the list.
    void retire(std::size_t index);
    void sweepRemoved();

    std::vector<Entry> entries_;
    std::size_t removedCount_ = 0;
    int updating_ = 0;
};

}  // namespace engine
