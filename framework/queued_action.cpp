/*
 * Pairs a node with an action and holds references to both until the queue has run them; init
 * rejects a null in either place.
 */
#include "framework/queued_action.h"

QueuedAction* QueuedAction::create(engine::Node* target, engine::Action* action) {
    return engine::create<QueuedAction>(target, action);
}

bool QueuedAction::init(engine::Node* targetNode, engine::Action* queuedAction) {
    if (!targetNode || !queuedAction) return false;
    target = targetNode;
    action = queuedAction;
    return true;
}
