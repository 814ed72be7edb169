#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/touch.h"
#include "engine/touch_listener.h"

namespace engine {

class Node;

// Routes touches to listeners by scene-graph priority: at Began, the listener
// of the front-most node (the one drawn last when visiting the root) is asked
// first; listeners of one node are asked in the order they were added. A
// listener whose node is not running, or is paused, receives nothing.
// Visibility plays no part: a listener on a hidden node decides for itself.
//
// Listeners may be added or removed from inside a callback: a listener added
// during an event is asked from the next Began on; a removed listener is
// never called again. Each touch id is followed on its own.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // The dispatcher retains the listener, not the node: the node removes its
    // listeners when it is cleaned up or destroyed.
    void addListener(TouchListener* listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListenersForNode(Node* node);
    // A paused node's listeners receive nothing until it is resumed; this
    // holds for listeners added while it is paused too.
    void pauseNode(Node* node);
    void resumeNode(Node* node);

    // One touch event in world points (origin bottom left). `root` is the
    // tree whose drawing order ranks the listeners at Began; later phases go
    // to the listeners that claimed the touch, wherever their nodes are.
    void dispatch(TouchPhase phase, int id, Vec2 location, Node* root);

    // Drops every listener, touch in flight and pause.
    void clear();

    bool hasListener(const TouchListener* listener) const;
    std::size_t listenerCount() const { return registrations_.size(); }

private:
    struct Registration;
    using RegistrationPtr = std::shared_ptr<Registration>;
    struct TouchInFlight;

    void beginTouch(int id, Vec2 location, Node* root);
    void continueTouch(TouchPhase phase, int id, Vec2 location);
    // Listeners ranked for a new touch: front-most node first.
    std::vector<RegistrationPtr> rankedListeners(Node* root) const;
    bool canReceive(const Registration& registration) const;
    void unregister(std::vector<RegistrationPtr>::iterator position);
    // Marks registrations that left the list as removed and lets go of their listeners.
    void retire(const std::vector<RegistrationPtr>& leaving);

    std::vector<RegistrationPtr> registrations_;  // in order of addition
    std::map<int, std::shared_ptr<TouchInFlight>> touches_;
    std::set<const Node*> pausedNodes_;
};

}  // namespace engine
