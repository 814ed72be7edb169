/*
 * The scene tree: nodes hold references to their children, place them through cached transforms
 * and draw them in z-order. onEnter and onExit follow a node on and off the screen and resume or
 * pause its timers, actions and touch listeners, which live in services owned by the director;
 * cleanup removes them for good. Handlers run by these steps may change the tree, so the walks go
 * over snapshots that hold references and check the parent again. Transforms and child order are
 * marked stale on change and rebuilt when next needed.
 */
#include "engine/node.h"

#include <algorithm>
#include <utility>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

// schedule passes the repeat count straight on to the scheduler, so both constants must mean the
// same.
static_assert(Node::RepeatForever == Scheduler::RepeatForever);

namespace {
// One counter for every node: equal z-orders draw in the order the children
// arrived (or were last reordered).
std::uint64_t nextArrivalOrder = 0;

std::uint8_t multiplyChannel(std::uint8_t a, std::uint8_t b) {
    // Adding 127 rounds to the nearest value. 255 leaves the other factor unchanged: (255 * 200 +
    // 127) / 255 = 200.
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

Color3B multiplyColor(Color3B a, Color3B b) {
    return {multiplyChannel(a.r, b.r), multiplyChannel(a.g, b.g), multiplyChannel(a.b, b.b)};
}

Scheduler& scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager& actionManager() { return Director::getInstance()->getActionManager(); }
TouchDispatcher& touchDispatcher() { return Director::getInstance()->getTouchDispatcher(); }
}  // namespace

Node* Node::create() { return engine::create<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    // Actions retain their target, so none can be left; timers and listeners
    // do not, and must not outlive the node.
    scheduler().unscheduleAllForTarget(this);
    touchDispatcher().removeListenersForNode(this);
    // A child may outlive this node if others still hold it, so its parent pointer is cleared
    // before the reference is given up.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// ---- Children ----

bool Node::canAdopt(Node* child) const {
    if (!child) {
        log("Node: addChild with no child");
        return false;
    }
    if (child->parent_) {
        log("Node: addChild of a node that already has a parent (\"%s\")", child->name_.c_str());
        return false;
    }
    // Starts at this node itself, so adding a node to itself is refused too. A loop in the tree
    // would make the walks up and down it endless.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == child) {
            log("Node: addChild would make \"%s\" its own ancestor", child->name_.c_str());
            return false;
        }
    }
    return true;
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!canAdopt(child)) return;
    // InvalidTag stands for no tag given, and leaves one set on the child earlier in place.
    if (tag != InvalidTag) child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!canAdopt(child)) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    // The tree's own reference, given back by removeChild or the destructor.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->arrivalOrder_ = nextArrivalOrder++;
    children_.push_back(child);
    childrenNeedSorting_ = true;
    // Last, because the handler may look at its parent or siblings, or even remove itself again.
    if (running_) child->onEnter();
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenNeedSorting_) return;
    // std::sort does not keep equal elements in order, so the arrival number settles ties:
    // children added with z 1, 0, 1 come out as the second, the first, the third.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->arrivalOrder_ < b->arrivalOrder_;
    });
    childrenNeedSorting_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

// The copy holds a reference to each child, so a handler may remove or release children while a
// caller is still walking the list.
std::vector<RefPtr<Node>> Node::childrenSnapshot() const {
    sortChildrenIfNeeded();
    return {children_.begin(), children_.end()};
}

Node* Node::getChildByTag(int tag) const {
    // Untagged children all carry InvalidTag: it names none of them.
    if (tag == InvalidTag) return nullptr;
    // If several children share a tag, the first in drawing order is returned.
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // Children without a name have an empty one, and would otherwise match.
    if (name.empty()) return nullptr;
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// Searches depth first and starts with this node, so a match deep inside an earlier child comes
// before a later child itself.
Node* Node::findDescendantByName(const std::string& name) {
    if (name.empty()) return nullptr;
    if (name_ == name) return this;
    for (Node* child : getChildren()) {
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) {
        log("Node: removeChild of a node that is not a child");
        return;
    }
    // The exit handler or cleanup may drop the last other reference, and child is still used
    // below.
    RefPtr<Node> keepAlive(child);
    // The child leaves the screen while it is still linked, so its exit handler can still reach
    // its parent.
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    // An exit handler may already have taken it away.
    if (child->parent_ != this) return;
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChildren) {
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        // Removing one child may run a handler that moves or removes another, so membership is
        // checked again each time.
        if (child->parent_ == this) removeChild(child, cleanupChildren);
    }
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) {
        log("Node: reorderChild of a node that is not a child");
        return;
    }
    child->localZOrder_ = localZOrder;
    // A fresh number puts the child after its equals, even if its z-order is the same as before.
    child->arrivalOrder_ = nextArrivalOrder++;
    childrenNeedSorting_ = true;
}

void Node::setLocalZOrder(int localZOrder) {
    // Unlike reorderChild, setting the same value keeps the node's place among its equals.
    if (localZOrder == localZOrder_) return;
    if (parent_) {
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

// ---- Geometry ----

void Node::setPosition(Vec2 position) {
    position_ = position;
    toParentStale_ = true;
}
void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    toParentStale_ = true;
}
void Node::setContentSize(Size size) {
    // A size set outright replaces one still waiting to be worked out, which would otherwise
    // overwrite it later.
    contentSizePending_ = false;
    contentSize_ = size;
    toParentStale_ = true;
}
void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    toParentStale_ = true;
}
void Node::setScaleX(float scale) {
    scaleX_ = scale;
    toParentStale_ = true;
}
void Node::setScaleY(float scale) {
    scaleY_ = scale;
    toParentStale_ = true;
}
void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
    toParentStale_ = true;
}

const AffineTransform& Node::nodeToParentTransform() const {
    if (toParentStale_) {
        // Fetched first, since settling a pending size goes through setContentSize, which marks
        // the transform stale again; the flag is therefore cleared only at the end.
        const Size size = getContentSize();
        const Vec2 anchorInPoints(anchor_.x * size.width, anchor_.y * size.height);
        // Applied from the last line up: anchor to the origin, scale, rotate, then move to the
        // position. With size 100 by 40, anchor (0.5, 0.5), scale 2 and position (10, 10), the
        // corner (100, 40) goes to (50, 20), (100, 40) and then (110, 50).
        toParent_ = AffineTransform::translation(position_.x, position_.y)
                        .after(AffineTransform::rotationDegreesClockwise(rotation_))
                        .after(AffineTransform::scale(scaleX_, scaleY_))
                        .after(AffineTransform::translation(-anchorInPoints.x, -anchorInPoints.y));
        toParentStale_ = false;
    }
    return toParent_;
}

// Multiplied up the parent chain on each call and not cached, so the cost grows with the node's
// depth.
AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform toWorld = nodeToParentTransform();
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        toWorld = ancestor->nodeToParentTransform().after(toWorld);
    }
    return toWorld;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

// In the parent's coordinates, and for this node's own size only; children that stick out are not
// counted.
Rect Node::getBoundingBox() const {
    const Size size = getContentSize();
    return nodeToParentTransform().apply(Rect(0.0f, 0.0f, size.width, size.height));
}

// ---- Life on screen ----

void Node::onEnter() {
    // Set before the children are walked, so a child added by a handler enters through
    // insertChild; the running check below keeps it from entering twice.
    running_ = true;
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
    // Resumes only after the children have entered, and needs running_ to be set already.
    resume();
}

void Node::onExit() {
    // Cleared first so that a removal from inside an exit handler does not exit twice.
    running_ = false;
    pause();
    for (const RefPtr<Node>& child : childrenSnapshot()) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    for (const RefPtr<Node>& child : childrenSnapshot()) child->cleanup();
    scheduler().unscheduleAllForTarget(this);
    touchDispatcher().removeListenersForNode(this);
    // Last: the actions may hold the only references to this node.
    actionManager().removeAllActionsFromTarget(this);
}

void Node::pause() {
    // Remembered so that actions and timers started while paused begin paused as well. Children
    // are not touched.
    paused_ = true;
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
    touchDispatcher().pauseNode(this);
}

void Node::resume() {
    // Off screen nothing of the node runs; onEnter resumes it.
    if (!running_) return;
    paused_ = false;
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
    touchDispatcher().resumeNode(this);
}

// ---- Actions ----

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node: runAction with no action on \"%s\"", name_.c_str());
        return nullptr;
    }
    // An action started off screen is stored paused and begins to run when onEnter resumes the
    // node.
    actionManager().addAction(action, this, paused_);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // An action that belongs to another node is left alone.
    if (action && action->getTarget() == this) actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const { return actionManager().numberOfRunningActionsInTarget(this); }

// ---- Schedules ----

void Node::scheduleUpdate() { scheduler().scheduleUpdate(this, paused_); }

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

bool Node::isUpdateScheduled() const { return scheduler().isUpdateScheduled(this); }

void Node::schedule(ScheduleCallback callback, const std::string& key, float interval, unsigned repeat, float delay) {
    scheduler().schedule(std::move(callback), this, key, interval, repeat, delay, paused_);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    // No interval and no repeats: the callback runs a single time once the delay has passed.
    schedule(std::move(callback), key, 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

// ---- Drawing ----

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, const DrawInherited& inherited) {
    // Skips the whole subtree, so the children of a hidden node are not drawn either.
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld.after(nodeToParentTransform());
    const Color3B displayedColor = multiplyColor(color_, inherited.color);
    const std::uint8_t displayedOpacity = multiplyChannel(opacity_, inherited.opacity);
    // Without cascading the children start again from the defaults, although this node itself is
    // still tinted by what it inherited.
    const DrawInherited passedOn =
        cascades_ ? DrawInherited{displayedColor, displayedOpacity} : DrawInherited{};

    sortChildrenIfNeeded();
    // Drawing is not meant to change the tree; walking by index keeps a draw
    // that adds a child from invalidating the walk.
    std::size_t child = 0;
    // Children below zero are drawn behind the node. With z-orders -1, 0 and 3 the order is the
    // first child, the node, then the other two.
    for (; child < children_.size() && children_[child]->localZOrder_ < 0; ++child) {
        children_[child]->visit(renderer, toWorld, passedOn);
    }
    draw(renderer, toWorld, Color4B(displayedColor, displayedOpacity));
    for (; child < children_.size(); ++child) children_[child]->visit(renderer, toWorld, passedOn);
}

}  // namespace engine
