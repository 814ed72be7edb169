/*
 * Drives an action manager directly: actions are added to nodes, time passes through explicit
 * update calls, and a counting action records its starts, steps, stops and elapsed time. Most
 * actions also append a name to a log owned by the test, from which the order of steps is read.
 * The manager belongs to the fixture, so nothing here depends on a running scene or on the
 * director's frames.
 */
#include "engine/action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node.h"
#include "scene_graph_fixture.h"

namespace engine {
namespace {

// A manager of its own, stepped by hand, over nodes that are never on screen.
class ActionManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Removing the actions first makes the manager let go of them and their targets, so the
        // drain can then free what only the pool still holds.
        manager.removeAllActions();
        AutoreleasePool::shared().drain();
    }

    // With the default of -1 the action does not finish by itself. The log is kept as a plain
    // pointer, so it must outlive the last update that steps the action.
    CountingAction* start(Node* target, const std::string& name, std::vector<std::string>* log,
                          int stepsToFinish = -1) {
        CountingAction* action = CountingAction::create(stepsToFinish);
        action->onStep = [log, name] { log->push_back(name); };
        manager.addAction(action, target, false);
        return action;
    }

    ActionManager manager;
    RefPtr<Node> node = Node::create();
};

// Starting happens inside addAction, before any update. "a" finishes in its second step, so the
// third update logs only "b" and "c", and its elapsed time stays at 2 * 0.1.
TEST_F(ActionManagerTest, StepsInStartOrderAndStopsFinishedActionsOnce) {
    std::vector<std::string> log;
    RefPtr<Node> other = Node::create();
    CountingAction* a = start(node, "a", &log, 2);
    start(other, "b", &log);
    start(node, "c", &log);
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(a->getTarget(), node.get());

    manager.update(0.1f);
    manager.update(0.1f);
    manager.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "b", "c", "b", "c"}));
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(a->getTarget(), nullptr);
    // Only "c" is left on this node; "b" runs on the other one and is not counted.
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(node), 1u);
    EXPECT_FLOAT_EQ(a->elapsed, 0.2f);
}

TEST_F(ActionManagerTest, RemovalsFromInsideAStepActAtOnceAndStartsWaitForTheNextUpdate) {
    std::vector<std::string> log;
    CountingAction* first = start(node, "first", &log);
    CountingAction* later = start(node, "later", &log);
    // Replaces the callback set by start, so the name has to be logged by hand. The step counter
    // has already been raised when the callback runs, so the first step sees 1.
    first->onStep = [&] {
        log.push_back("first");
        if (first->steps == 1) {
            manager.removeAction(later);                 // not stepped again, this frame included
            start(node, "started in a step", &log);      // steps from the next frame on
        }
        // The action is removed while its own callback is still executing, so it has to stay alive
        // until that step returns.
        if (first->steps == 2) manager.removeAction(first);  // itself
    };
    manager.update(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(later->stops, 1);
    manager.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "started in a step"}));
    EXPECT_EQ(first->stops, 1) << "removed in its own step, stopped once";
    manager.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "started in a step", "started in a step"}));
}

TEST_F(ActionManagerTest, ATargetLivesWhileItHasActions) {
    // Lives outside the node, because a member of the node could not be read once it has been
    // destroyed.
    bool freed = false;
    struct Mortal : Node {
        bool* freed = nullptr;
        ~Mortal() override { *freed = true; }
    };
    Mortal* mortal = engine::create<Mortal>();
    mortal->freed = &freed;
    CountingAction* action = CountingAction::create(2);
    manager.addAction(action, mortal, false);
    // Takes away the pool's hold, so from here on only the manager keeps the node alive.
    AutoreleasePool::shared().drain();
    EXPECT_FALSE(freed);
    manager.update(0.1f);
    EXPECT_FALSE(freed);
    manager.update(0.1f);  // finishes and lets go
    EXPECT_TRUE(freed);
}

TEST_F(ActionManagerTest, AStepMayRemoveItsTargetsOtherActions) {
    std::vector<std::string> log;
    CountingAction* killer = start(node, "killer", &log);
    CountingAction* victim = start(node, "victim", &log);
    // The killer's new callback logs nothing, so an empty log proves that the victim was not
    // stepped later in the same update. The killer is among the removed actions and must still be
    // stopped only once.
    killer->onStep = [&] { manager.removeAllActionsFromTarget(node); };
    manager.update(0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(killer->stops, 1);
    EXPECT_EQ(victim->stops, 1);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(node), 0u);
}

// Pausing holds for a target as a whole: the other node's action goes on, and one resume releases
// both the action paused later and the one added as paused. After it, steps follow the start order
// again.
TEST_F(ActionManagerTest, PausedTargetsKeepTheirActionsStill) {
    std::vector<std::string> log;
    RefPtr<Node> other = Node::create();
    start(node, "mine", &log);
    start(other, "theirs", &log);
    CountingAction* startedPaused = CountingAction::create();
    manager.addAction(startedPaused, node, true);
    manager.pauseTarget(node);
    manager.update(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"theirs"});
    manager.resumeTarget(node);
    manager.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"theirs", "mine", "theirs"}));
    EXPECT_EQ(startedPaused->steps, 1);
}

TEST_F(ActionManagerTest, LookupByTagAndRefusals) {
    CountingAction* tagged = CountingAction::create();
    tagged->setTag(5);
    manager.addAction(tagged, node, false);
    EXPECT_EQ(manager.getActionByTag(5, node), tagged);
    EXPECT_EQ(manager.getActionByTag(6, node), nullptr);
    RefPtr<Node> other = Node::create();
    EXPECT_EQ(manager.getActionByTag(5, other), nullptr);

    // An action runs on one target at a time. The second add is refused without a restart, so
    // starts stays at 1 and the other node gets nothing.
    manager.addAction(tagged, other, false);  // already running
    manager.addAction(nullptr, node, false);
    manager.addAction(CountingAction::create(), nullptr, false);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(node), 1u);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(other), 0u);
    EXPECT_EQ(tagged->starts, 1);

    manager.removeActionByTag(5, other);  // wrong target: nothing
    EXPECT_EQ(tagged->stops, 0);
    manager.removeActionByTag(5, node);
    EXPECT_EQ(tagged->stops, 1);
    EXPECT_EQ(manager.getActionByTag(5, node), nullptr);
}

}  // namespace
}  // namespace engine
