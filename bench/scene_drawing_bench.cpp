// The drawn frame of every entry point of the launch table at its busiest
// moment, on the phones' two common window sizes, drawn offscreen by SDL's
// software renderer: clear, every node's triangles, done. Each entry plays
// its demo script from the pack with seed 7, as the look test does.
//
// The busiest moment is found first: a whole play is drawn, every few
// frames timed, and the slowest frame is the one benchmarked (the play runs
// again to it, undrawn, and that frame is drawn over and over). The
// worst entry point of each window size is printed beside the target after
// the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/launch_table.h"
#include "engine/director.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "engine/offscreen.h"
#include "engine/ref.h"
#include "player/entry_play.h"
#include "player/input_script.h"
#include "player/play_session.h"

namespace {

constexpr std::uint32_t Seed = 7;
constexpr double TargetMilliseconds = 4.0;
// Frames between two timed ones while the busiest moment is looked for.
constexpr std::uint64_t SampleEvery = 10;
constexpr int WindowSizes[][2] = {{640, 960}, {640, 1136}};

using Clock = std::chrono::steady_clock;

// Plays the entry once, headless and silent; `afterFrame` sees every frame.
void play(const EntryPoint& entry, engine::Size window, const std::function<void(std::uint64_t)>& afterFrame) {
    SessionSettings settings;
    settings.windowSize = window;
    settings.seed = Seed;
    settings.maxSeconds = 120.0;
    const std::string demo = demoScriptPath(entry.name);
    if (!demo.empty()) {
        ParsedScript script = readInputScript(demo);
        if (script.script) settings.script = std::move(script.script);
    }
    settings.afterFrame = afterFrame;
    std::ostringstream hostLog;
    playEntryPoint(entry, std::move(settings), hostLog);
    engine::AutoreleasePool::shared().drain();
}

double drawOnce(engine::OffscreenSurface& surface) {
    const Clock::time_point start = Clock::now();
    engine::Director::getInstance()->drawRunningScene(surface.renderer());
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The frame whose drawing took longest among the sampled ones. Every frame
// is drawn, as in a window, so that what the renderer keeps from frame to
// frame is there; a sampled one is drawn twice and the better time counts,
// to keep a moment of a loaded machine from deciding it.
std::uint64_t busiestFrame(const EntryPoint& entry, engine::Size window) {
    auto surface = engine::OffscreenSurface::create(static_cast<int>(window.width), static_cast<int>(window.height));
    if (!surface) return 0;
    std::uint64_t busiest = 0;
    double slowest = 0.0;
    play(entry, window, [&](std::uint64_t frame) {
        const double first = drawOnce(*surface);
        if (frame % SampleEvery != 0) return;
        const double seconds = std::min(first, drawOnce(*surface));
        if (seconds > slowest) {
            slowest = seconds;
            busiest = frame;
        }
    });
    return busiest;
}

void drawBusiestFrame(benchmark::State& state, const EntryPoint* entry, engine::Size window) {
    // Looked for once per run of the program, on the benchmark's first call.
    static std::map<std::string, std::uint64_t> busiest;
    const std::string key = std::string(entry->name) + " " + std::to_string(window.width) + " " + std::to_string(window.height);
    if (!busiest.count(key)) busiest[key] = busiestFrame(*entry, window);
    const std::uint64_t frame = busiest[key];
    auto surface = engine::OffscreenSurface::create(static_cast<int>(window.width), static_cast<int>(window.height));
    if (!surface || frame == 0) {
        state.SkipWithError(surface ? "no frame was drawn" : "no offscreen surface");
        return;
    }
    bool reached = false;
    play(*entry, window, [&](std::uint64_t at) {
        if (at != frame) return;
        reached = true;
        // Drawn twice first, as the frames before it would have left the renderer.
        drawOnce(*surface);
        drawOnce(*surface);
        for (auto _ : state) {
            engine::Director::getInstance()->drawRunningScene(surface->renderer());
            benchmark::ClobberMemory();
        }
    });
    if (!reached) state.SkipWithError("the play ended before its busiest frame");
    state.counters["frame"] = static_cast<double>(frame);
}

// The console table, and each run's time a frame kept for the summary.
class WorstReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred) milliseconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    // The slowest run whose name ends with `suffix`; empty when there is none.
    std::pair<std::string, double> worst(const std::string& suffix) const {
        std::pair<std::string, double> found;
        for (const auto& [name, ms] : milliseconds_) {
            const bool matches = name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
            if (matches && ms > found.second) found = {name, ms};
        }
        return found;
    }

private:
    std::map<std::string, double> milliseconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::FileUtils::shared().setResourceRoots({engine::findResourcePack()});
    engine::Director::getInstance()->reset();

    std::vector<std::string> suffixes;
    for (const auto& [width, height] : WindowSizes) {
        const engine::Size window(static_cast<float>(width), static_cast<float>(height));
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        suffixes.push_back("/" + size);
        for (const EntryPoint& entry : entryPoints()) {
            benchmark::RegisterBenchmark(("drawnFrame/" + std::string(entry.name) + "/" + size).c_str(),
                                         drawBusiestFrame, &entry, window)
                ->Unit(benchmark::kMillisecond);
        }
    }
    WorstReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string& suffix : suffixes) {
        const auto [name, ms] = reporter.worst(suffix);
        if (!name.empty()) std::printf("worst drawn frame: %s %.2f ms (target <= %.0f ms)\n", name.c_str(), ms, TargetMilliseconds);
    }
    engine::FileUtils::shared().setResourceRoots({});
    return 0;
}
