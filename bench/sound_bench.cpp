// A frame's cost with sound on beside the same frame silent: the entry
// points that play the most sound (the free kick's kick and crowd, the
// roulette's spin, the race's crowd and gallop) play their demo scripts
// headless, once with the device's audio engine (OpenAL mixing on its own
// thread, to its null output unless ALSOFT_DRIVERS names another) and once
// with the silent one. A frame's time is the wall time from the end of one
// frame to the end of the next; a play's figure is its median frame (a
// play's first sound opens the output and uploads what it plays, once),
// and the best of ten plays counts. Each entry's cost with sound is printed beside its
// target at the end. Apart, the cost of a scene change to the sound: the
// end of one scene's sound and the next scene's first effect.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/launch_table.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "engine/ref.h"
#include "player/input_script.h"
#include "player/play_session.h"

namespace {

constexpr double TargetPercent = 5.0;
// Plays of each entry each way: an iteration is a whole play.
constexpr int Plays = 10;
const char* const Entries[] = {"goFreeKickGoal", "goRouletteGame", "goHorseRacing"};

using Clock = std::chrono::steady_clock;

// A play's frames: its median and its mean frame, in seconds.
struct FrameFigures {
    double median = 0.0;
    double mean = 0.0;
};

// The best play's figures, by entry and whether sound was on.
std::map<std::pair<std::string, bool>, FrameFigures>& bestFrames() {
    static std::map<std::pair<std::string, bool>, FrameFigures> best;
    return best;
}

// Plays the entry's demo once, headless, as the phone's module starts: the
// device's audio engine (when `sound`) installed before the application
// starts up. `afterFrame` sees every frame.
void play(const EntryPoint& entry, bool sound, const std::function<void(std::uint64_t)>& afterFrame) {
    SessionSettings settings;
    settings.windowSize = engine::Size(640, 960);
    settings.seed = 7;
    settings.maxSeconds = 120.0;
    if (const std::string demo = demoScriptPath(entry.name); !demo.empty()) {
        if (ParsedScript script = readInputScript(demo); script.script) settings.script = std::move(script.script);
    }
    settings.afterFrame = afterFrame;
    AppDelegate application;
    PlayTarget target;
    target.startUp = [&application, sound] {
        if (sound) engine::setAudioEngine(engine::createDeviceAudioEngine());
        application.applicationDidFinishLaunching();
    };
    target.enter = [&entry] { launch(entry); };
    std::ostringstream hostLog;
    PlaySession(std::move(settings), hostLog).run(target);
    engine::AutoreleasePool::shared().drain();
}

void playedFrame(benchmark::State& state, const EntryPoint* entry, bool sound) {
    for (auto _ : state) {
        std::vector<double> frames;
        Clock::time_point last = Clock::now();
        play(*entry, sound, [&](std::uint64_t) {
            const Clock::time_point now = Clock::now();
            frames.push_back(std::chrono::duration<double>(now - last).count());
            last = Clock::now();
        });
        if (frames.empty()) continue;
        FrameFigures figures;
        for (const double frame : frames) figures.mean += frame / static_cast<double>(frames.size());
        std::nth_element(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2), frames.end());
        figures.median = frames[frames.size() / 2];
        state.SetIterationTime(figures.median);
        auto [at, added] = bestFrames().emplace(std::make_pair(std::string(entry->name), sound), figures);
        if (!added && figures.median < at->second.median) at->second = figures;
    }
}

// A scene change as the sound sees it: the leaving scene ends the sound
// (in the frame that hands the screen back) and the next scene plays its
// first effect (in its first frame), on the device's engine.
void sceneChange(benchmark::State& state) {
    auto engine = engine::createDeviceAudioEngine();
    const std::string effect = "Sounds/Bounce_1.wav";
    engine->playEffect(effect, false, 1.0f, 0.0f, 1.0f);
    for (auto _ : state) {
        engine->end();
        benchmark::DoNotOptimize(engine->playEffect(effect, false, 1.0f, 0.0f, 1.0f));
    }
}

}  // namespace

int main(int argc, char** argv) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::FileUtils::shared().setResourceRoots({engine::findResourcePack()});
    engine::Director::getInstance()->reset();
    for (const char* name : Entries) {
        const EntryPoint* entry = findEntryPoint(name);
        if (!entry) continue;
        for (const bool sound : {false, true}) {
            benchmark::RegisterBenchmark((std::string("playedFrame/") + name + (sound ? "/sound" : "/silent")).c_str(),
                                         playedFrame, entry, sound)
                ->UseManualTime()
                ->Iterations(Plays)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RegisterBenchmark("sceneChange/endAndNextScenesFirstEffect", sceneChange)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* name : Entries) {
        const auto silent = bestFrames().find({name, false});
        const auto sound = bestFrames().find({name, true});
        if (silent == bestFrames().end() || sound == bestFrames().end() || silent->second.median <= 0.0) continue;
        const FrameFigures& on = sound->second;
        const FrameFigures& off = silent->second;
        std::printf("%s: median frame with sound %.2f us, silent %.2f us: %+.1f %% (target <= %.0f %%); "
                    "mean frame %.2f us against %.2f us\n",
                    name, on.median * 1e6, off.median * 1e6, (on.median / off.median - 1.0) * 100.0, TargetPercent,
                    on.mean * 1e6, off.mean * 1e6);
    }
    engine::FileUtils::shared().setResourceRoots({});
    return 0;
}
