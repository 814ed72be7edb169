#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/scene.h"

namespace engine {

// Test names for parameterised cases from their `label` field, blanks as underscores.
struct NameFromLabel {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& info) const {
        std::string name = info.param.label;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    }
};

// A clean director for every test: no scenes, timers, actions or listeners,
// the default window and no fixed dt. Whatever a test leaves behind is taken
// down and the pool drained, so leaks show under the sanitizer build.
class SceneGraphTest : public ::testing::Test {
protected:
    void SetUp() override { restoreDirector(); }
    void TearDown() override { restoreDirector(); }

    static Director& director() { return *Director::getInstance(); }

    // A new scene, running once one frame has passed.
    static Scene* startScene() {
        Scene* scene = Scene::create();
        director().runWithScene(scene);
        director().runFrame(0.0f);
        return scene;
    }

    static void runFrames(int count, float dt) {
        for (int i = 0; i < count; ++i) director().runFrame(dt);
    }

private:
    static void restoreDirector() {
        director().reset();
        director().setRenderer(nullptr);
        director().setFixedDeltaTime(0.0f);
        director().setWindowSize(Size(320.0f, 480.0f));
        director().setClearColor(Color4B(0, 0, 0, 255));
        AutoreleasePool::shared().drain();
    }
};

// An action that counts its steps and stops, finishing after `stepsToFinish`
// steps (never when negative). `onStep` runs inside each step.
class CountingAction : public Action {
public:
    static CountingAction* create(int stepsToFinish = -1) {
        CountingAction* action = engine::create<CountingAction>();
        action->stepsToFinish_ = stepsToFinish;
        return action;
    }
    bool init() { return true; }

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        ++starts;
    }
    void stop() override {
        ++stops;
        Action::stop();
    }
    void step(float dt) override {
        ++steps;
        elapsed += dt;
        if (onStep) onStep();
    }
    bool isDone() const override { return stepsToFinish_ >= 0 && steps >= stepsToFinish_; }

    std::function<void()> onStep;
    int starts = 0;
    int steps = 0;
    int stops = 0;
    float elapsed = 0.0f;

private:
    int stepsToFinish_ = -1;
};

// Keeps what the scene graph draws: clear colours and triangle batches.
class RecordingRenderer : public Renderer {
public:
    struct Batch {
        const Texture* texture;
        std::vector<Vertex> vertices;
    };

    void beginFrame(Color4B clearColor) override { clearColors.push_back(clearColor); }
    void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count) override {
        batches.push_back({texture, std::vector<Vertex>(vertices, vertices + count)});
    }
    void endFrame() override { ++endedFrames; }

    std::vector<Color4B> clearColors;
    std::vector<Batch> batches;
    int endedFrames = 0;
};

}  // namespace engine
