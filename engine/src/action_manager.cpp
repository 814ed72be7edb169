#include "engine/action.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/node.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

// A stopped action keeps no pointer to its node.
void Action::stop() { target_ = nullptr; }

// Walks of the list (an update, a removal of several actions) hold the
// sweep back: a stop() or a step inside them may remove other actions.
class ActionManager::Walk {
public:
    explicit Walk(ActionManager& manager) : manager_(manager) { ++manager_.walking_; }
    ~Walk() {
        --manager_.walking_;
        manager_.sweepRemoved();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

private:
    ActionManager& manager_;
};

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: ignored an action without %s", action ? "target" : "action");
        return;
    }
    if (action->managed_) {
        log("ActionManager: an action can run on one target at a time; ignored a second start");
        return;
    }
    TargetState& state = targets_[target];
    if (state.entries.empty()) state.paused = paused;
    state.entries.push_back(entries_.size());
    action->managed_ = true;
    entries_.push_back(Entry{action, target, &state, false});
    action->startWithTarget(target);
}

void ActionManager::retire(std::size_t index) {
    if (entries_[index].removed) return;
    entries_[index].removed = true;
    entries_[index].action->managed_ = false;
    retired_.push_back(index);
    // Held here: stop() may start other actions and move the entry.
    RefPtr<Action> action = entries_[index].action;
    action->stop();
}

const ActionManager::TargetState* ActionManager::stateOf(const Node* target) const {
    const auto found = targets_.find(target);
    return found == targets_.end() ? nullptr : &found->second;
}

void ActionManager::removeAction(Action* action) {
    if (action && action->managed_) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].removed && entries_[i].action.get() == action) {
                retire(i);
                break;
            }
        }
    }
    sweepRemoved();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (const std::optional<std::size_t> index = findByTag(tag, target)) retire(*index);
    sweepRemoved();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // Most nodes run nothing: nothing to look through for them.
    const TargetState* state = stateOf(target);
    if (!state) return;
    const Walk walk(*this);
    // Indexed: a stop() may start other actions on the target and grow its list.
    for (std::size_t k = 0; k < state->entries.size(); ++k) retire(state->entries[k]);
}

void ActionManager::removeAllActions() {
    const Walk walk(*this);
    for (std::size_t i = 0; i < entries_.size(); ++i) retire(i);
}

std::optional<std::size_t> ActionManager::findByTag(int tag, const Node* target) const {
    const TargetState* state = stateOf(target);
    if (!state) return std::nullopt;
    for (const std::size_t index : state->entries) {
        if (!entries_[index].removed && entries_[index].action->getTag() == tag) return index;
    }
    return std::nullopt;
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const std::optional<std::size_t> index = findByTag(tag, target);
    return index ? entries_[*index].action.get() : nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const TargetState* state = stateOf(target);
    if (!state) return 0;
    return static_cast<std::size_t>(std::count_if(state->entries.begin(), state->entries.end(),
                                                  [this](std::size_t index) { return !entries_[index].removed; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (const auto found = targets_.find(target); found != targets_.end()) found->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (const auto found = targets_.find(target); found != targets_.end()) found->second.paused = false;
}

void ActionManager::update(float dt) {
    const Walk walk(*this);
    // Actions started during this frame sit past `count` and first step in the next.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].state->paused) continue;
        // Held here: the entry may move when a step starts new actions.
        RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        if (action->isDone()) retire(i);
    }
}

void ActionManager::sweepRemoved() {
    if (walking_ > 0 || retired_.empty()) return;
    // Dropping an entry may free its target, whose destructor comes back here:
    // the list is settled before the last references go. A let-go entry stays
    // as a gap until the gaps are half the list, so that one removal costs the
    // entries of its target, not the whole list.
    std::vector<Entry> dead;
    dead.reserve(retired_.size());
    for (const std::size_t index : retired_) {
        Entry& entry = entries_[index];
        std::vector<std::size_t>& ofTarget = entry.state->entries;
        ofTarget.erase(std::find(ofTarget.begin(), ofTarget.end(), index));
        entry.state = nullptr;
        dead.push_back(std::move(entry));
    }
    gaps_ += retired_.size();
    retired_.clear();
    if (gaps_ * 2 > entries_.size()) closeGaps();
}

void ActionManager::closeGaps() {
    std::size_t kept = 0;
    for (Entry& entry : entries_) {
        if (!entry.removed) entries_[kept++] = std::move(entry);
    }
    entries_.resize(kept);
    gaps_ = 0;
    for (auto& [target, state] : targets_) state.entries.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].state->entries.push_back(i);
    for (auto it = targets_.begin(); it != targets_.end();) {
        it = it->second.entries.empty() ? targets_.erase(it) : std::next(it);
    }
}

}  // namespace engine
