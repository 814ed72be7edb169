#pragma once

#include <string>

#include "engine/geometry.h"

namespace engine {
class Node;
}

// Named nodes of the running scene, as input scripts name them.

// The first node of that name in the running scene (depth first); null when
// there is none or no scene runs.
engine::Node* findInRunningScene(const std::string& name);
// Where a script target NAME stands: the node's anchor point in world space.
engine::Vec2 anchorInWorld(const engine::Node& node);
// The topmost visible node with a name under `point` (world space) that the
// name finds again (the first of its name); null when there is none.
engine::Node* namedNodeAt(engine::Vec2 point);
