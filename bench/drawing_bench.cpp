// One 640 x 960 frame of the drawing demo's scene (sprites, labels, a tile
// map, particles, a progress bar, a streak), drawn offscreen by SDL's software
// renderer and by the phone's OpenGL ES 2.0 renderer (here on Mesa's
// llvmpipe through headless EGL): clear, every node's triangles, done. The
// ratio of the two is printed after the table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "demo_scene.h"
#include "engine/director.h"
#include "engine/offscreen.h"
#include "engine/ref.h"
#include "engine/renderer.h"

namespace {

using SurfaceFactory = std::unique_ptr<engine::OffscreenSurface> (*)(int width, int height);

void drawDemoFrame(benchmark::State& state, SurfaceFactory makeSurface) {
    constexpr int Width = 640, Height = 960;
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setWindowSize(engine::Size(Width, Height));
    director->setFixedDeltaTime(1.0f / 60.0f);
    auto surface = makeSurface(Width, Height);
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

// The console table, and each run's time a frame kept for the ratio.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred) seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    double time(const std::string& name) const {
        const auto found = seconds_.find(name);
        return found == seconds_.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

BENCHMARK_CAPTURE(drawDemoFrame, software, &engine::OffscreenSurface::create)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawDemoFrame, gles, &engine::createGlesOffscreenSurface)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double software = reporter.time("drawDemoFrame/software");
    const double gles = reporter.time("drawDemoFrame/gles");
    if (software > 0.0 && gles > 0.0) {
        std::printf("GL ES (llvmpipe) frame / software frame: %.2f\n", gles / software);
    }
    return 0;
}
