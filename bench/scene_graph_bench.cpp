// Frame-loop cost of the scene graph with the silent renderer: a tree of
// colour layers, each with a per-frame timer and a running action, and the
// scene swap that a host's entry point triggers.
#include <benchmark/benchmark.h>

#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/scene.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// `count` colour layers in rows of ten under one holder each.
engine::Scene* busyScene(int count, int* ticks) {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* holder = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) {
            holder = engine::Node::create();
            holder->setPosition(static_cast<float>(i % 320), static_cast<float>(i / 10));
            scene->addChild(holder, i % 3);
        }
        engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(200, 100, 50, 255), 8, 8);
        layer->setPosition(static_cast<float>((i % 10) * 10), 0);
        layer->setRotation(static_cast<float>(i));
        layer->schedule([ticks](float) { ++*ticks; }, "tick");
        layer->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
        holder->addChild(layer, -(i % 2));
    }
    return scene;
}

void BM_FrameOfABusyScene(benchmark::State& state) {
    engine::Director& director = *engine::Director::getInstance();
    director.reset();
    int ticks = 0;
    director.runWithScene(busyScene(static_cast<int>(state.range(0)), &ticks));
    director.runFrame(Frame);
    for (auto _ : state) director.runFrame(Frame);
    benchmark::DoNotOptimize(ticks);
    director.reset();
    engine::AutoreleasePool::shared().drain();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfABusyScene)->Arg(100)->Arg(1000);

void BM_ReplaceTheRunningScene(benchmark::State& state) {
    engine::Director& director = *engine::Director::getInstance();
    director.reset();
    int ticks = 0;
    for (auto _ : state) {
        director.replaceScene(busyScene(static_cast<int>(state.range(0)), &ticks));
        director.runFrame(Frame);
    }
    director.reset();
    engine::AutoreleasePool::shared().drain();
}
BENCHMARK(BM_ReplaceTheRunningScene)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
