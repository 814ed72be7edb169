#include "engine/action.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/node.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: ignored an action without %s", action ? "target" : "action");
        return;
    }
    if (action->managed_) {
        log("ActionManager: an action can run on one target at a time; ignored a second start");
        return;
    }
    const auto [found, added] = targets_.try_emplace(target);
    TargetState& state = found->second;
    if (added) state.paused = paused;
    ++state.entries;
    action->managed_ = true;
    entries_.push_back(Entry{action, target, &state, false});
    action->startWithTarget(target);
}

void ActionManager::retire(std::size_t index) {
    if (entries_[index].removed) return;
    entries_[index].removed = true;
    entries_[index].action->managed_ = false;
    ++removedCount_;
    // Held here: stop() may start other actions and move the entry.
    RefPtr<Action> action = entries_[index].action;
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].removed && entries_[i].action.get() == action) {
            retire(i);
            break;
        }
    }
    sweepRemoved();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].removed && entries_[i].target.get() == target && entries_[i].action->getTag() == tag) {
            retire(i);
            break;
        }
    }
    sweepRemoved();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // Most nodes run nothing: no walk of the list for them.
    if (!targets_.count(target)) return;
    // Indexed: a stop() may start other actions and grow the list.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].removed && entries_[i].target.get() == target) retire(i);
    }
    sweepRemoved();
}

void ActionManager::removeAllActions() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].removed) retire(i);
    }
    sweepRemoved();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& entry : entries_) {
        if (!entry.removed && entry.target.get() == target && entry.action->getTag() == tag) {
            return entry.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [target](const Entry& entry) {
        return !entry.removed && entry.target.get() == target;
    }));
}

void ActionManager::pauseTarget(Node* target) {
    if (const auto found = targets_.find(target); found != targets_.end()) found->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (const auto found = targets_.find(target); found != targets_.end()) found->second.paused = false;
}

void ActionManager::update(float dt) {
    ++updating_;
    // Actions started during this frame sit past `count` and first step in the next.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].state->paused) continue;
        // Held here: the entry may move when a step starts new actions.
        RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        if (action->isDone()) retire(i);
    }
    --updating_;
    sweepRemoved();
}

void ActionManager::sweepRemoved() {
    if (updating_ > 0 || removedCount_ == 0) return;
    // Dropping an entry may free its target, whose destructor comes back here:
    // the list is settled before the last references go.
    std::vector<Entry> dead;
    dead.reserve(removedCount_);
    std::size_t kept = 0;
    for (Entry& entry : entries_) {
        if (entry.removed) {
            if (--entry.state->entries == 0) targets_.erase(entry.target.get());
            dead.push_back(std::move(entry));
        } else {
            entries_[kept++] = std::move(entry);
        }
    }
    entries_.resize(kept);
    removedCount_ = 0;
}

}  // namespace engine
