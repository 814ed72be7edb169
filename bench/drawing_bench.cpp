// One 640 x 960 frame of the drawing demo's scene through the offscreen
// software renderer: clear, every node's triangles, done.
#include <benchmark/benchmark.h>

#include "demo_scene.h"
#include "engine/director.h"
#include "engine/offscreen.h"
#include "engine/ref.h"
#include "engine/renderer.h"

namespace {

void drawDemoFrame(benchmark::State& state) {
    constexpr int Width = 640, Height = 960;
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setWindowSize(engine::Size(Width, Height));
    director->setFixedDeltaTime(1.0f / 60.0f);
    auto surface = engine::OffscreenSurface::create(Width, Height);
    if (!surface) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    director->setRenderer(&surface->renderer());
    director->runWithScene(demo::createScene(engine::Size(Width, Height)));
    for (int frame = 0; frame < demo::WarmUpFrames; ++frame) director->runFrame(0.0f);

    engine::Scene* scene = director->getRunningScene();
    engine::Renderer& renderer = surface->renderer();
    for (auto _ : state) {
        renderer.beginFrame(engine::Color4B(0, 0, 0, 255));
        scene->visit(renderer, engine::AffineTransform::identity(), engine::DrawInherited{});
        renderer.endFrame();
        benchmark::ClobberMemory();
    }
    director->reset();
    director->setRenderer(nullptr);
    engine::AutoreleasePool::shared().drain();
}

}  // namespace

BENCHMARK(drawDemoFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
