#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Action;
class Renderer;

// Colour and opacity a node passes to its children when it draws. Plain nodes
// pass white and 255: their own tint and opacity apply to themselves alone.
// Menus and menu items cascade theirs to what they show.
struct DrawInherited {
    Color3B color = Color3B::White;
    std::uint8_t opacity = 255;
};

// A node of the scene graph.
//
// Geometry: a child's position is measured from its parent's bottom-left
// content corner, whatever the parent's anchor. The node's own anchor point
// (0..1 of its content size) is the point placed at its position and the
// centre of its scale and rotation. Rotation is in degrees, clockwise positive.
//
// Lifetime: a parent retains its children. Actions, schedules and touch
// listeners run only while the node is in the running scene; they are paused
// on exit and resumed on enter, and go away with the node or its cleanup.
class Node : public Ref {
public:
    static constexpr int InvalidTag = -1;
    static constexpr unsigned RepeatForever = 0xffffffffu;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Children. The parent retains the child; a running parent makes it enter.
    // Null, a node that has a parent already, or an ancestor is refused with a
    // log line. A tag or name given here replaces the child's own.
    virtual void addChild(Node* child, int localZOrder = 0, int tag = InvalidTag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return parent_; }
    // In drawing order: by local z-order; equal z-orders keep their order of arrival.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    // The first child in drawing order with the tag or name; null for
    // InvalidTag and the empty name, which untagged and unnamed nodes share.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree, this node included.
    Node* findDescendantByName(const std::string& name);
    // A running child exits first. Cleanup stops the child's actions,
    // schedules and touch listeners (and its subtree's). A node that is not a
    // child is refused with a log line.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }

    // Identity.
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Geometry.
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const {
        if (contentSizePending_) settleContentSize();
        return contentSize_;
    }
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    float getScale() const { return scaleX_; }  // x scale; equal to y unless set apart
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }

    // Appearance.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    // Transforms. Node space has its origin at the node's bottom-left content corner.
    // Computed when position, anchor, content size, scale or rotation last changed.
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // Life on screen.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions, schedules and touch listeners of this node and its subtree.
    virtual void cleanup();

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Schedules (see Scheduler::schedule). Timers advance by the frame's dt; a
    // callback with interval 0 runs every frame; `repeat` counts the firings
    // after the first. Keys are unique per node: scheduling a key again
    // replaces its interval. Off screen they wait, like actions.
    using ScheduleCallback = std::function<void(float dt)>;
    void scheduleUpdate();  // calls update(dt) every frame
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float dt) {}
    void schedule(ScheduleCallback callback, const std::string& key, float interval = 0.0f,
                  unsigned repeat = RepeatForever, float delay = 0.0f);
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's actions, schedules and touch listeners
    // (the node alone, not its children). A node off screen stays paused:
    // resume takes effect only while it is running.
    void pause();
    void resume();

    // Drawing: draws the subtree in z-order. Children with negative z-order
    // draw before the node itself.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, const DrawInherited& inherited);
    // Draws the node alone; `toWorld` maps its node space to world points.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) {}

protected:
    Node() = default;
    template <class T, class... Args>
    friend T* engine::create(Args&&... args);
    // Menus and menu items pass their colour and opacity on to what they show.
    void setCascadesColorAndOpacity(bool cascades) { cascades_ = cascades; }
    bool cascadesColorAndOpacity() const { return cascades_; }
    // For a node whose content size costs work to know (a label's text must
    // be laid out): the size is made by settleContentSize, which calls
    // setContentSize, only when it is first asked for (the size, the
    // bounding box, a transform), never when nothing does.
    void markContentSizePending() {
        contentSizePending_ = true;
        toParentStale_ = true;
    }
    virtual void settleContentSize() const {}

private:
    // Logs and refuses a null child, one with a parent, or an ancestor.
    bool canAdopt(Node* child) const;
    void insertChild(Node* child, int localZOrder);
    void sortChildrenIfNeeded() const;
    // The children in drawing order, held: callbacks run while walking it may
    // change the tree.
    std::vector<RefPtr<Node>> childrenSnapshot() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenNeedSorting_ = false;
    std::uint64_t arrivalOrder_ = 0;
    int localZOrder_ = 0;
    int tag_ = InvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    mutable AffineTransform toParent_;
    mutable bool toParentStale_ = true;
    mutable bool contentSizePending_ = false;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_ = Color3B::White;
    bool cascades_ = false;

    bool running_ = false;
    // Holds actions, schedules and listeners: set while off screen or paused.
    bool paused_ = true;
};

}  // namespace engine
