#include "engine/touch_dispatcher.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/node.h"

namespace engine {

// Shared between the dispatcher's list and any event in progress, so that a
// removal during a callback is seen by the loop that is still running.
struct TouchDispatcher::Registration {
    RefPtr<TouchListener> listener;
    Node* node = nullptr;  // not retained: the node removes its listeners as it goes
    bool removed = false;
};

struct TouchDispatcher::TouchInFlight {
    explicit TouchInFlight(int id, Vec2 location) : touch(id, location) {}
    Touch touch;
    std::vector<RegistrationPtr> claimants;  // in the order they claimed it
};

namespace {

// Appends the subtree's nodes in the order visiting draws them: children with
// a negative z-order, the node, then the rest.
void appendInDrawingOrder(Node* node, std::vector<Node*>& order) {
    const std::vector<Node*>& children = node->getChildren();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) {
        appendInDrawingOrder(*child, order);
    }
    order.push_back(node);
    for (; child != children.end(); ++child) appendInDrawingOrder(*child, order);
}

}  // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() { clear(); }

void TouchDispatcher::addListener(TouchListener* listener, Node* node) {
    if (!listener || !node) {
        log("TouchDispatcher: a listener needs both a listener and a node; ignored");
        return;
    }
    if (hasListener(listener)) {
        log("TouchDispatcher: listener is already added; ignored");
        return;
    }
    auto registration = std::make_shared<Registration>();
    registration->listener = listener;
    registration->node = node;
    registrations_.push_back(std::move(registration));
}

void TouchDispatcher::removeListener(TouchListener* listener) {
    auto found = std::find_if(registrations_.begin(), registrations_.end(),
                              [listener](const RegistrationPtr& r) { return r->listener.get() == listener; });
    if (found != registrations_.end()) unregister(found);
}

void TouchDispatcher::removeListenersForNode(Node* node) {
    pausedNodes_.erase(node);
    std::vector<RegistrationPtr> leaving;
    std::erase_if(registrations_, [node, &leaving](const RegistrationPtr& registration) {
        if (registration->node != node) return false;
        leaving.push_back(registration);
        return true;
    });
    retire(leaving);
}

void TouchDispatcher::unregister(std::vector<RegistrationPtr>::iterator position) {
    std::vector<RegistrationPtr> leaving{*position};
    registrations_.erase(position);
    retire(leaving);
}

void TouchDispatcher::retire(const std::vector<RegistrationPtr>& leaving) {
    for (const RegistrationPtr& registration : leaving) registration->removed = true;
    // Releasing a listener may free what its callbacks hold, nodes included,
    // which calls back into the dispatcher; the lists are consistent by now.
    for (const RegistrationPtr& registration : leaving) registration->listener.reset();
}

void TouchDispatcher::pauseNode(Node* node) {
    if (node) pausedNodes_.insert(node);
}

void TouchDispatcher::resumeNode(Node* node) { pausedNodes_.erase(node); }

bool TouchDispatcher::hasListener(const TouchListener* listener) const {
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [listener](const RegistrationPtr& r) { return r->listener.get() == listener; });
}

bool TouchDispatcher::canReceive(const Registration& registration) const {
    return !registration.removed && registration.node->isRunning() &&
           pausedNodes_.count(registration.node) == 0;
}

void TouchDispatcher::clear() {
    std::vector<RegistrationPtr> leaving;
    leaving.swap(registrations_);
    touches_.clear();
    pausedNodes_.clear();
    retire(leaving);
}

std::vector<TouchDispatcher::RegistrationPtr> TouchDispatcher::rankedListeners(Node* root) const {
    std::vector<RegistrationPtr> ranked;
    if (!root || registrations_.empty()) return ranked;
    std::vector<Node*> drawingOrder;
    appendInDrawingOrder(root, drawingOrder);
    std::map<const Node*, std::size_t> drawnAt;
    for (std::size_t i = 0; i < drawingOrder.size(); ++i) drawnAt[drawingOrder[i]] = i;

    std::vector<std::pair<std::size_t, RegistrationPtr>> reached;
    for (const RegistrationPtr& registration : registrations_) {
        auto found = drawnAt.find(registration->node);
        if (found != drawnAt.end()) reached.emplace_back(found->second, registration);
    }
    // Drawn last first; a node's listeners stay in the order they were added.
    std::stable_sort(reached.begin(), reached.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    ranked.reserve(reached.size());
    for (auto& entry : reached) ranked.push_back(std::move(entry.second));
    return ranked;
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, Vec2 location, Node* root) {
    if (!location.isFinite()) {
        log("TouchDispatcher: touch %d has a location that is not a number; ignored", id);
        return;
    }
    if (phase == TouchPhase::Began) {
        beginTouch(id, location, root);
    } else {
        continueTouch(phase, id, location);
    }
}

void TouchDispatcher::beginTouch(int id, Vec2 location, Node* root) {
    if (touches_.count(id) != 0) {
        // The end of the earlier touch with this id was lost; its claimants
        // must not be left waiting for it.
        log("TouchDispatcher: touch %d began again before it ended; the earlier one is cancelled", id);
        continueTouch(TouchPhase::Cancelled, id, touches_.at(id)->touch.getLocation());
    }
    auto inFlight = std::make_shared<TouchInFlight>(id, location);
    for (const RegistrationPtr& registration : rankedListeners(root)) {
        if (!canReceive(*registration)) continue;
        // Held for the call: the callback may remove the listener or free its node.
        RefPtr<TouchListener> listener = registration->listener;
        RefPtr<Node> node = registration->node;
        if (!listener->onTouchBegan) continue;
        std::function<bool(Touch*)> began = listener->onTouchBegan;
        if (!began(&inFlight->touch)) continue;
        // A listener removed by its own callback has given up the touch.
        if (registration->removed) continue;
        inFlight->claimants.push_back(registration);
        if (listener->isSwallowTouches()) break;
    }
    if (!inFlight->claimants.empty()) touches_[id] = std::move(inFlight);
}

void TouchDispatcher::continueTouch(TouchPhase phase, int id, Vec2 location) {
    auto found = touches_.find(id);
    if (found == touches_.end()) return;  // nobody claimed it
    std::shared_ptr<TouchInFlight> inFlight = found->second;
    const bool finished = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    // Forgotten before the callbacks so that a Began for the same id from
    // inside one starts a new touch instead of finding this one.
    if (finished) touches_.erase(found);
    inFlight->touch.moveTo(location);

    // The claimants are fixed once Began is over; `inFlight` keeps them alive
    // even if a callback clears the dispatcher.
    for (const RegistrationPtr& registration : inFlight->claimants) {
        if (!canReceive(*registration)) continue;
        RefPtr<TouchListener> listener = registration->listener;
        RefPtr<Node> node = registration->node;
        const std::function<void(Touch*)>& handlerField =
            phase == TouchPhase::Moved   ? listener->onTouchMoved
            : phase == TouchPhase::Ended ? listener->onTouchEnded
                                         : listener->onTouchCancelled;
        if (!handlerField) continue;
        // A copy: the callback may replace its own handler.
        std::function<void(Touch*)> handler = handlerField;
        handler(&inFlight->touch);
    }
}

}  // namespace engine
