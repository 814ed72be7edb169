#pragma once

#include "engine/action.h"
#include "engine/node.h"
#include "engine/ref.h"

// An action to run on a node after the next world step.
class QueuedAction : public engine::Ref {
public:
    static QueuedAction* create(engine::Node* target, engine::Action* action);
    bool init(engine::Node* target, engine::Action* action);

    engine::RefPtr<engine::Node> target;
    engine::RefPtr<engine::Action> action;
};
