#pragma once

#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/scene.h"

namespace engine::testing {

// A node on the running scene, so that its actions run, with the director's
// action manager stepped by hand (any dt) or whole frames at a fixed 1/60 s.
class ActionTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Director& director = *Director::getInstance();
        director.reset();
        director.setFixedDeltaTime(kFrame);
        director.runWithScene(Scene::create());
        director.runFrame(kFrame);
        node = Node::create();
        director.getRunningScene()->addChild(node);
    }

    void TearDown() override {
        node.reset();
        Director::getInstance()->reset();
        Director::getInstance()->setFixedDeltaTime(0.0f);
        AutoreleasePool::shared().drain();
    }

    // One action-manager update, outside the frame loop.
    static void step(float dt) { Director::getInstance()->getActionManager().update(dt); }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) Director::getInstance()->runFrame(kFrame);
    }

    // Runs on the node; the action's first step comes with the next update.
    template <class A>
    A* run(A* action) {
        node->runAction(action);
        return action;
    }

    bool running() const { return node->getNumberOfRunningActions() > 0; }

    RefPtr<Node> node;
};

}  // namespace engine::testing
