#include "player/scene_points.h"

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace {

bool covers(const engine::Node& node, engine::Vec2 point) {
    const engine::Size size = node.getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) return false;
    const engine::Vec2 local = node.convertToNodeSpace(point);
    return local.x >= 0.0f && local.y >= 0.0f && local.x <= size.width && local.y <= size.height;
}

// Walks the visible subtree in drawing order (children below zero, the node,
// the others); the last named node under the point is the one drawn on top.
void visitInDrawingOrder(engine::Node& node, engine::Vec2 point, engine::Node*& top) {
    if (!node.isVisible()) return;
    const auto& children = node.getChildren();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) visitInDrawingOrder(**child, point, top);
    if (!node.getName().empty() && covers(node, point)) top = &node;
    for (; child != children.end(); ++child) visitInDrawingOrder(**child, point, top);
}

}  // namespace

engine::Node* findInRunningScene(const std::string& name) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->findDescendantByName(name) : nullptr;
}

engine::Vec2 anchorInWorld(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 anchor = node.getAnchorPoint();
    return node.convertToWorldSpace(engine::Vec2(anchor.x * size.width, anchor.y * size.height));
}

engine::Node* namedNodeAt(engine::Vec2 point) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    engine::Node* top = nullptr;
    visitInDrawingOrder(*scene, point, top);
    // A name that an earlier node of the same name shadows would replay elsewhere.
    if (top && findInRunningScene(top->getName()) != top) return nullptr;
    return top;
}
