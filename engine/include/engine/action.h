#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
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
    friend class ActionManager;
    Node* target_ = nullptr;  // not retained: the manager retains the target while the action runs
    int tag_ = InvalidTag;
    bool managed_ = false;    // running in the manager, not yet retired
};

// Runs actions on their targets, in the order they were started. An action
// removed while the manager is stepping is not stepped again, and a target
// stays alive while it has running actions. An action started during a frame
// first steps in the next one. A finished or removed action gets stop().
// A target's actions are paused and resumed together, in constant time, and
// found, removed and let go of at the cost of the target's own actions, not of
// every action running: pausing, resuming or stopping every node of a scene is
// linear in its nodes and actions.
class ActionManager {
public:
    // `paused` starts a target with no actions yet paused (a node not on
    // screen); a target that has actions keeps their state.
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
    // What a target's actions share: they are paused and resumed together,
    // and the positions of its entries that hold their references, in order.
    struct TargetState {
        bool paused = false;
        std::vector<std::size_t> entries;
    };
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        TargetState* state = nullptr;  // the target's, in targets_; null once let go
        bool removed = false;
    };
    class Walk;
    // Marks the entry removed (once) and stops its action; sweepRemoved lets
    // go of it once no walk of the list is under way.
    void retire(std::size_t index);
    void sweepRemoved();
    // Drops the let-go entries from the list and renumbers the targets' entries.
    void closeGaps();
    const TargetState* stateOf(const Node* target) const;
    // The target's first running action with the tag.
    std::optional<std::size_t> findByTag(int tag, const Node* target) const;

    std::vector<Entry> entries_;
    // Every target with an entry (and some whose last one has gone, until
    // the gaps are closed); a map node stays put until it is erased.
    std::unordered_map<const Node*, TargetState> targets_;
    std::vector<std::size_t> retired_;  // removed, still holding their references
    std::size_t gaps_ = 0;              // let-go entries left in the list
    int walking_ = 0;
};

}  // namespace engine
