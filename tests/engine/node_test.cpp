/*
 * Pins down how nodes behave as a tree: child order and lookup, ownership, transforms, drawing
 * order and tint, and what happens on entering and leaving the running scene. Nodes come from
 * create() autoreleased, so something such as a RefPtr or a parent must hold them once the pool is
 * drained; the tests outside the scene fixture drain the shared pool themselves. Small subclasses
 * record destruction, drawing or enter and exit calls through pointers to a test's local
 * variables, which must outlive the nodes. Parameterised suites carry the cases for z-order,
 * placement, bounds and tint.
 */
#include "engine/node.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/layer.h"
#include "scene_graph_fixture.h"

namespace engine {
namespace {

constexpr float Tolerance = 1e-4f;

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
}

void expectNear(const Rect& actual, const Rect& expected) {
    expectNear(actual.origin, expected.origin);
    EXPECT_NEAR(actual.size.width, expected.size.width, Tolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, Tolerance);
}

// Joins the names in the order the parent stores its children, so one-letter names turn a whole
// order into a short string such as "bdca".
std::string childNames(const Node* parent) {
    std::string names;
    for (const Node* child : parent->getChildren()) names += child->getName();
    return names;
}

Node* namedNode(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

// ---- Children and z-order ----

struct ZOrderCase {
    const char* label;
    std::vector<std::pair<char, int>> added;      // name, z-order, in arrival order
    std::vector<std::pair<char, int>> reordered;  // then reordered, in this order
    const char* expectedOrder;
};

class ZOrderTest : public ::testing::TestWithParam<ZOrderCase> {};

TEST_P(ZOrderTest, ChildrenAreOrderedByZThenByArrival) {
    const ZOrderCase& c = GetParam();
    RefPtr<Node> parent = Node::create();
    for (auto [name, z] : c.added) parent->addChild(namedNode(std::string(1, name)), z);
    for (auto [name, z] : c.reordered) parent->reorderChild(parent->getChildByName(std::string(1, name)), z);
    EXPECT_EQ(childNames(parent), c.expectedOrder);
    // The parent still holds the tree here, so only the pool's references go; the tree itself
    // falls with the RefPtr when the test returns.
    AutoreleasePool::shared().drain();
}

// In the mixed case b and d share -1 and keep arrival order, then come c at 0 and a at 1: "bdca".
// A reorder counts as a new arrival even at the same z, so a moves behind b and c. In the last
// case c joins the ties at 2 behind a and b, then a rises to 3, which leaves "bca".
INSTANTIATE_TEST_SUITE_P(
    Cases, ZOrderTest,
    ::testing::Values(ZOrderCase{"ties keep arrival", {{'a', 0}, {'b', 0}, {'c', 0}}, {}, "abc"},
                      ZOrderCase{"mixed z", {{'a', 1}, {'b', -1}, {'c', 0}, {'d', -1}}, {}, "bdca"},
                      ZOrderCase{"reorder to same z goes last among equals",
                                 {{'a', 0}, {'b', 0}, {'c', 0}},
                                 {{'a', 0}},
                                 "bca"},
                      ZOrderCase{"reorder below", {{'a', 0}, {'b', 0}, {'c', 0}}, {{'c', -1}}, "cab"},
                      ZOrderCase{"reorder among ties then above",
                                 {{'a', 2}, {'b', 2}, {'c', 0}},
                                 {{'c', 2}, {'a', 3}},
                                 "bca"}),
    NameFromLabel());

TEST(NodeChildren, SetLocalZOrderReordersWithinTheParent) {
    RefPtr<Node> parent = Node::create();
    for (const char* name : {"a", "b", "c"}) parent->addChild(namedNode(name));
    parent->getChildByName("a")->setLocalZOrder(1);
    parent->getChildByName("c")->setLocalZOrder(-1);
    EXPECT_EQ(childNames(parent), "cba");
    // Setting the z-order it already has keeps its place among equals.
    parent->getChildByName("b")->setLocalZOrder(0);
    EXPECT_EQ(childNames(parent), "cba");
    AutoreleasePool::shared().drain();
}

TEST(NodeChildren, LookupByTagAndNameAndDeepSearch) {
    RefPtr<Node> root = namedNode("root");
    Node* tagged = Node::create();
    root->addChild(tagged, 0, 7);
    Node* named = Node::create();
    root->addChild(named, 0, std::string("menu"));
    Node* deep = namedNode("button");
    named->addChild(deep);

    EXPECT_EQ(tagged->getTag(), 7);
    EXPECT_EQ(root->getChildByTag(7), tagged);
    EXPECT_EQ(root->getChildByTag(8), nullptr);
    EXPECT_EQ(root->getChildByName("menu"), named);
    EXPECT_EQ(root->getChildByName("button"), nullptr) << "children only, not grandchildren";
    EXPECT_EQ(root->findDescendantByName("button"), deep);
    // The search starts with the node itself, unlike getChildByName, which looks at direct
    // children alone.
    EXPECT_EQ(root->findDescendantByName("root"), root.get());
    EXPECT_EQ(root->findDescendantByName("nothing"), nullptr);
    // Untagged and unnamed children are not found by the tag or name they share.
    EXPECT_EQ(named->getChildByTag(Node::InvalidTag), nullptr);
    EXPECT_EQ(root->getChildByName(""), nullptr);
    EXPECT_EQ(named->findDescendantByName(""), nullptr);
    // The child called menu was never given a tag, so removing by InvalidTag has a possible match
    // and must still take nothing away.
    root->removeChildByTag(Node::InvalidTag);
    EXPECT_EQ(root->getChildrenCount(), 2u);

    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    AutoreleasePool::shared().drain();
}

// A refused call returns normally and leaves the tree as it was, so the checks look at parent
// pointers and child counts.
TEST(NodeChildren, RefusesChildrenThatWouldBreakTheTree) {
    RefPtr<Node> first = Node::create();
    RefPtr<Node> second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    second->addChild(child);  // already has a parent
    EXPECT_EQ(child->getParent(), first.get());
    EXPECT_EQ(second->getChildrenCount(), 0u);

    // Accepting this would close a loop in which each node owns the other: neither would be freed,
    // and a walk down the children would not end.
    child->addChild(first);  // its own ancestor
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    first->addChild(first);
    first->addChild(nullptr);
    EXPECT_EQ(first->getChildrenCount(), 1u);
    AutoreleasePool::shared().drain();
}

// Counts its own destruction, to see who keeps nodes alive.
class MortalNode : public Node {
public:
    // The counter is set only after construction, and the destructor writes through it unchecked,
    // so nodes of this type must be made here, with a pointer that stays valid until they die.
    static MortalNode* create(int* destroyed) {
        MortalNode* node = engine::create<MortalNode>();
        node->destroyed_ = destroyed;
        return node;
    }
    ~MortalNode() override { ++*destroyed_; }

private:
    int* destroyed_ = nullptr;
};

TEST(NodeChildren, ParentOwnsItsChildren) {
    int destroyed = 0;
    RefPtr<Node> parent = Node::create();
    Node* child = MortalNode::create(&destroyed);
    child->addChild(MortalNode::create(&destroyed));
    parent->addChild(child);
    // Drops the pool's references, so from here the parent alone keeps the child alive, and the
    // child alone its own child.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(destroyed, 0);

    // A second reference lets the child outlive its removal; resetting it frees the child, which
    // in turn releases the grandchild, so two are counted at once.
    RefPtr<Node> kept = child;
    child->removeFromParent();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(destroyed, 0) << "still held";
    kept.reset();
    EXPECT_EQ(destroyed, 2) << "the removed child and its own child";

    parent->addChild(MortalNode::create(&destroyed));
    parent->addChild(MortalNode::create(&destroyed));
    AutoreleasePool::shared().drain();
    parent.reset();
    EXPECT_EQ(destroyed, 4);
}

// ---- Geometry ----

struct ParentCornerCase {
    // The parent's corner is its position minus anchor times size times scale, and the child's
    // offset, times the same scale, is added to it. With anchor (0.5, 0.5) and scale 1 that is 200
    // - 50 + 10 = 160 and 100 - 25 + 20 = 95.
    Vec2 parentAnchor;
    float parentScale;
    Vec2 expectedChildWorld;
};

class ChildPositionTest : public ::testing::TestWithParam<ParentCornerCase> {};

// A 100 x 50 parent at (200, 100); its child at (10, 20).
TEST_P(ChildPositionTest, ChildIsPlacedFromTheParentsBottomLeftCorner) {
    const ParentCornerCase& c = GetParam();
    RefPtr<Node> parent = Node::create();
    parent->setContentSize(Size(100, 50));
    parent->setPosition(200, 100);
    parent->setAnchorPoint(c.parentAnchor);
    parent->setScale(c.parentScale);
    Node* child = Node::create();
    child->setPosition(10, 20);
    parent->addChild(child);

    // Vec2() is the child's own origin. Mapping the expected world point back into the parent must
    // give the child's position whatever the anchor and scale.
    expectNear(child->convertToWorldSpace(Vec2()), c.expectedChildWorld);
    expectNear(parent->convertToNodeSpace(c.expectedChildWorld), Vec2(10, 20));
    AutoreleasePool::shared().drain();
}

INSTANTIATE_TEST_SUITE_P(Anchors, ChildPositionTest,
                         ::testing::Values(ParentCornerCase{{0, 0}, 1, {210, 120}},
                                           ParentCornerCase{{0.5f, 0.5f}, 1, {160, 95}},
                                           ParentCornerCase{{1, 1}, 1, {110, 70}},
                                           // corner at 200 - 100, 100 - 50; child offset doubled
                                           ParentCornerCase{{0.5f, 0.5f}, 2, {120, 90}}));

struct BoundsCase {
    const char* label;
    Size size;
    Vec2 anchor;
    Vec2 position;
    float scaleX, scaleY, rotation;
    Rect expected;
};

class BoundingBoxTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(BoundingBoxTest, IsTheContentRectInTheParentsSpace) {
    const BoundsCase& c = GetParam();
    RefPtr<Node> node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    expectNear(node->getBoundingBox(), c.expected);
    AutoreleasePool::shared().drain();
}

// Centred boxes stay around (100, 100): scaling 40 x 20 by 2 and 3 gives 80 x 60 from (60, 70).
// Turning clockwise about the corner at (100, 100) sends the far end of the 40 side down to y = 60
// and that of the 20 side right to x = 120. At 45 degrees the 10 x 10 square spans its diagonal,
// 10 times the square root of 2. Mirroring flips the content to the left, from x = 60 to 100, and
// the width stays positive.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBoxTest,
    ::testing::Values(BoundsCase{"plain", {40, 20}, {0, 0}, {100, 100}, 1, 1, 0, {100, 100, 40, 20}},
                      BoundsCase{"centred", {40, 20}, {0.5f, 0.5f}, {100, 100}, 1, 1, 0, {80, 90, 40, 20}},
                      BoundsCase{"scaled about the anchor", {40, 20}, {0.5f, 0.5f}, {100, 100}, 2, 3, 0,
                                 {60, 70, 80, 60}},
                      BoundsCase{"rotated about the anchor", {40, 20}, {0.5f, 0.5f}, {100, 100}, 1, 1, 90,
                                 {90, 80, 20, 40}},
                      BoundsCase{"rotated about a corner", {40, 20}, {0, 0}, {100, 100}, 1, 1, 90,
                                 {100, 60, 20, 40}},
                      BoundsCase{"rotated 45", {10, 10}, {0.5f, 0.5f}, {0, 0}, 1, 1, 45,
                                 {-7.0710678f, -7.0710678f, 14.142136f, 14.142136f}},
                      BoundsCase{"mirrored", {40, 20}, {0, 0}, {100, 100}, -1, 1, 0, {60, 100, 40, 20}}),
    NameFromLabel());

// The y axis points up, so a clockwise quarter turn takes (1, 0) to (0, -1), and 30 degrees gives
// (cos 30, -sin 30).
TEST(NodeGeometry, RotationIsClockwiseInDegrees) {
    const std::pair<float, Vec2> cases[] = {{90, {0, -1}}, {-90, {0, 1}}, {180, {-1, 0}}, {30, {0.8660254f, -0.5f}}};
    for (auto [degrees, expected] : cases) {
        SCOPED_TRACE(degrees);
        RefPtr<Node> node = Node::create();
        node->setRotation(degrees);
        expectNear(node->convertToWorldSpace(Vec2(1, 0)), expected);
    }
    AutoreleasePool::shared().drain();
}

TEST(NodeGeometry, NestedTransformsComposeAndInvert) {
    RefPtr<Node> root = Node::create();
    root->setPosition(100, 100);
    root->setScale(2);
    Node* arm = Node::create();
    arm->setPosition(10, 0);
    arm->setRotation(90);
    root->addChild(arm);

    // (5, 0) turns clockwise to (0, -5), moves to (10, -5), then doubles and moves.
    expectNear(arm->convertToWorldSpace(Vec2(5, 0)), Vec2(120, 90));
    expectNear(arm->convertToNodeSpace(Vec2(120, 90)), Vec2(5, 0));
    const AffineTransform there = arm->nodeToWorldTransform();
    const AffineTransform back = arm->worldToNodeTransform();
    for (Vec2 p : {Vec2(0, 0), Vec2(-3, 7), Vec2(250, -40)}) expectNear(back.apply(there.apply(p)), p);
    AutoreleasePool::shared().drain();
}

// ---- Drawing ----

// Writes its name and the colour it is drawn with into a shared log.
class DrawProbe : public Node {
public:
    // colors may be left out when a test cares only for the order. Both logs belong to the test
    // and are not owned here.
    static DrawProbe* create(const std::string& name, std::vector<std::string>* drawn,
                             std::vector<Color4B>* colors = nullptr) {
        DrawProbe* probe = engine::create<DrawProbe>();
        probe->setName(name);
        probe->drawn_ = drawn;
        probe->colors_ = colors;
        return probe;
    }
    void draw(Renderer&, const AffineTransform& toWorld, Color4B displayedColor) override {
        drawn_->push_back(getName());
        if (colors_) colors_->push_back(displayedColor);
        lastToWorld = toWorld;
    }
    void setCascades(bool cascades) { setCascadesColorAndOpacity(cascades); }

    AffineTransform lastToWorld;

private:
    std::vector<std::string>* drawn_ = nullptr;
    std::vector<Color4B>* colors_ = nullptr;
};

// A node draws its negative-z children first, then itself, then the rest. Under root that gives
// furthest (-2), back (-1), root, middle (0) and front (1), and the same rule inside front puts
// its -1 child ahead of it. A hidden node takes its whole subtree out of the drawing.
TEST(NodeDrawing, NegativeZDrawsBeforeTheNodeAndHiddenSubtreesAreSkipped) {
    std::vector<std::string> drawn;
    RefPtr<DrawProbe> root = DrawProbe::create("root", &drawn);
    DrawProbe* front = DrawProbe::create("front", &drawn);
    root->addChild(front, 1);
    root->addChild(DrawProbe::create("middle", &drawn), 0);
    root->addChild(DrawProbe::create("back", &drawn), -1);
    root->addChild(DrawProbe::create("furthest", &drawn), -2);
    front->addChild(DrawProbe::create("under front", &drawn), -1);
    DrawProbe* hidden = DrawProbe::create("hidden", &drawn);
    hidden->addChild(DrawProbe::create("inside hidden", &drawn));
    hidden->setVisible(false);
    root->addChild(hidden);

    SilentRenderer renderer;
    root->visit(renderer, AffineTransform::identity(), DrawInherited{});
    EXPECT_EQ(drawn, (std::vector<std::string>{"furthest", "back", "root", "middle", "under front", "front"}));

    drawn.clear();
    root->setVisible(false);
    root->visit(renderer, AffineTransform::identity(), DrawInherited{});
    EXPECT_TRUE(drawn.empty());
    AutoreleasePool::shared().drain();
}

TEST(NodeDrawing, DrawGetsTheNodesWorldTransform) {
    std::vector<std::string> drawn;
    RefPtr<Node> root = Node::create();
    root->setPosition(30, 40);
    root->setRotation(30);
    DrawProbe* probe = DrawProbe::create("probe", &drawn);
    probe->setPosition(5, 6);
    probe->setScaleX(2);
    probe->setContentSize(Size(10, 10));
    probe->setAnchorPoint(Vec2(0.5f, 0.5f));
    root->addChild(probe);

    SilentRenderer renderer;
    root->visit(renderer, AffineTransform::identity(), DrawInherited{});
    // The matrix handed down during the visit has to match the one the node reports for itself,
    // here with a rotated parent and a child that has an anchor and an uneven scale.
    const AffineTransform expected = probe->nodeToWorldTransform();
    for (Vec2 p : {Vec2(0, 0), Vec2(10, 10)}) expectNear(probe->lastToWorld.apply(p), expected.apply(p));
    AutoreleasePool::shared().drain();
}

struct TintCase {
    const char* label;
    bool parentCascades;
    bool middleCascades;
    // The colour the leaf is drawn with; the leaf sets no tint, so anything but opaque white came
    // from above.
    Color4B expectedLeaf;
};

class TintTest : public ::testing::TestWithParam<TintCase> {};

// A red parent at opacity 128 over a plain-white middle node at opacity 128
// over a leaf: only cascading nodes pass their tint and opacity on.
TEST_P(TintTest, ColourAndOpacityApplyToTheNodeUnlessItCascades) {
    const TintCase& c = GetParam();
    std::vector<std::string> drawn;
    std::vector<Color4B> colors;
    RefPtr<DrawProbe> parent = DrawProbe::create("parent", &drawn, &colors);
    parent->setColor(Color3B::Red);
    parent->setOpacity(128);
    parent->setCascades(c.parentCascades);
    DrawProbe* middle = DrawProbe::create("middle", &drawn, &colors);
    middle->setOpacity(128);
    middle->setCascades(c.middleCascades);
    parent->addChild(middle);
    middle->addChild(DrawProbe::create("leaf", &drawn, &colors));

    SilentRenderer renderer;
    parent->visit(renderer, AffineTransform::identity(), DrawInherited{});
    // An assert, since the lines below index into the list. Entries follow drawing order: parent,
    // middle, leaf.
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[0], Color4B(255, 0, 0, 128)) << "a node always shows its own tint";
    EXPECT_EQ(colors[2], c.expectedLeaf);
    AutoreleasePool::shared().drain();
}

// Opacities multiply as fractions of 255. With both cascading, 128 * 128 / 255 is about 64 and the
// red carries through the white middle. With the middle alone, the leaf gets white at 128. When
// the middle does not cascade, it also blocks what the parent passed down.
INSTANTIATE_TEST_SUITE_P(
    Cases, TintTest,
    ::testing::Values(TintCase{"plain", false, false, Color4B(255, 255, 255, 255)},
                      TintCase{"cascades stop at a plain node", true, false, Color4B(255, 255, 255, 255)},
                      TintCase{"only the middle cascades", false, true, Color4B(255, 255, 255, 128)},
                      TintCase{"both cascade", true, true, Color4B(255, 0, 0, 64)}),
    NameFromLabel());

// ---- Life on screen ----

class NodeLifeTest : public SceneGraphTest {};

// Logs enter and exit, so a test sees the order of the calls.
class LifeProbe : public Node {
public:
    static LifeProbe* create(const std::string& name, std::vector<std::string>* events) {
        LifeProbe* probe = engine::create<LifeProbe>();
        probe->setName(name);
        probe->events_ = events;
        return probe;
    }
    // Node::onEnter enters the children, so logging after it puts a leaf ahead of its branch.
    void onEnter() override {
        Node::onEnter();
        events_->push_back(getName() + " enter");
    }
    // Logs before the base call, which takes the children out, so a branch comes ahead of its
    // leaf. Swapping the two lines would change the sequence the test expects.
    void onExit() override {
        events_->push_back(getName() + " exit");
        Node::onExit();
    }

private:
    std::vector<std::string>* events_ = nullptr;
};

TEST_F(NodeLifeTest, EnterAndExitFollowTheRunningScene) {
    std::vector<std::string> events;
    RefPtr<Node> branch = LifeProbe::create("branch", &events);
    branch->addChild(LifeProbe::create("leaf", &events));
    EXPECT_TRUE(events.empty()) << "nothing enters off screen";

    Scene* scene = startScene();
    scene->addChild(branch);
    EXPECT_EQ(events, (std::vector<std::string>{"leaf enter", "branch enter"}));
    EXPECT_TRUE(branch->getChildByName("leaf")->isRunning());

    events.clear();
    branch->removeFromParent(false);
    EXPECT_EQ(events, (std::vector<std::string>{"branch exit", "leaf exit"}));
    EXPECT_FALSE(branch->getChildByName("leaf")->isRunning());
}

TEST_F(NodeLifeTest, ActionsAndSchedulesRunOnlyWhileInTheRunningScene) {
    Scene* scene = startScene();
    RefPtr<Node> node = Node::create();
    CountingAction* action = CountingAction::create();
    node->runAction(action);
    int ticks = 0;
    // The callback captures ticks by reference, so the counter must outlive the schedule.
    node->schedule([&](float) { ++ticks; }, "tick");
    runFrames(2, 0.1f);
    EXPECT_EQ(action->steps, 0);
    EXPECT_EQ(ticks, 0);

    scene->addChild(node);
    runFrames(2, 0.1f);
    EXPECT_EQ(action->steps, 2);
    EXPECT_EQ(ticks, 2);

    // Taken off without cleanup: held, then resumed where they were.
    node->removeFromParent(false);
    runFrames(2, 0.1f);
    EXPECT_EQ(action->steps, 2);
    EXPECT_EQ(ticks, 2);
    scene->addChild(node);
    runFrames(1, 0.1f);
    EXPECT_EQ(action->steps, 3);
    EXPECT_EQ(ticks, 3);
    // Three steps of 0.1: the frames spent off screen added no time.
    EXPECT_FLOAT_EQ(action->elapsed, 0.3f);
}

TEST_F(NodeLifeTest, PauseHoldsActionsAndSchedulesUntilResume) {
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    CountingAction* action = CountingAction::create();
    node->runAction(action);
    node->pause();
    int ticks = 0;
    // Added after pause(), so a new schedule must start out held, like the action that was there
    // before.
    node->schedule([&](float) { ++ticks; }, "scheduled while paused");
    runFrames(2, 0.1f);
    EXPECT_EQ(action->steps, 0);
    EXPECT_EQ(ticks, 0);
    node->resume();
    runFrames(1, 0.1f);
    EXPECT_EQ(action->steps, 1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(NodeLifeTest, RemovalWithCleanupStopsTheSubtreesActionsAndSchedules) {
    Scene* scene = startScene();
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    CountingAction* parentAction = CountingAction::create();
    CountingAction* childAction = CountingAction::create();
    parent->runAction(parentAction);
    child->runAction(childAction);
    child->schedule([](float) {}, "tick", 1.0f);
    child->scheduleUpdate();

    // Only the parent is removed, yet the child's action, named timer and update must go too. One
    // stop each shows that cleanup does not reach an action twice.
    parent->removeFromParent(true);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(parentAction->stops, 1);
    EXPECT_EQ(childAction->stops, 1);
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_FALSE(child->isUpdateScheduled());
}

// Neither node is in a scene or a RefPtr. Once the pool lets go, the running action's hold is the
// last one on the orphan, so cleanup() drops it while the node's own method is still running, and
// the node must last until that call is done. The pointer is dead afterwards and only the counter
// is read.
TEST_F(NodeLifeTest, CleanupOfANodeHeldOnlyByItsActionsIsSafe) {
    int destroyed = 0;
    Node* orphan = MortalNode::create(&destroyed);
    orphan->addChild(MortalNode::create(&destroyed));
    orphan->runAction(CountingAction::create());
    AutoreleasePool::shared().drain();  // its action holds it now
    EXPECT_EQ(destroyed, 0);
    orphan->cleanup();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(NodeLifeTest, ActionLookupAndStopping) {
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    CountingAction* first = CountingAction::create();
    first->setTag(1);
    CountingAction* second = CountingAction::create();
    second->setTag(2);
    // runAction returns the action it was given; a null one, tried further down, comes back as
    // null.
    EXPECT_EQ(node->runAction(first), first);
    node->runAction(second);
    EXPECT_EQ(node->getActionByTag(2), second);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);

    node->stopActionByTag(2);
    EXPECT_EQ(node->getActionByTag(2), nullptr);
    EXPECT_EQ(second->stops, 1);
    node->stopAction(first);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->runAction(nullptr), nullptr);

    node->runAction(CountingAction::create());
    node->runAction(CountingAction::create());
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeLifeTest, DestroyedNodeTakesItsTimersAndListenersAlong) {
    int destroyed = 0;
    Scene* scene = startScene();
    Node* node = MortalNode::create(&destroyed);
    scene->addChild(node);
    node->schedule([](float) {}, "tick");
    TouchListener* listener = TouchListener::create();
    director().getTouchDispatcher().addListener(listener, node);
    // Counted after scheduling, so the node's own timer is included and must be the one missing
    // later.
    const std::size_t timersBefore = director().getScheduler().timerCount();

    node->removeFromParent(false);  // no cleanup: the destructor has to do it
    EXPECT_EQ(destroyed, 0) << "the pool still holds it";
    AutoreleasePool::shared().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(director().getScheduler().timerCount(), timersBefore - 1);
    EXPECT_FALSE(director().getTouchDispatcher().hasListener(listener));
    // Runs one more frame so that anything still tied to the destroyed node would be reached.
    runFrames(1, 0.1f);
}

}  // namespace
}  // namespace engine
