// The free kick's costs on the demo pack at 640 x 960, set up as the player
// does (in-process host with the player's default answers, silent renderer
// and audio): a whole undrawn frame with the ball in the air and the players
// running (the level's 5 players, and a crowded copy of the level with 30),
// the kick frame with the level's 5 players and crowded copies with 60 and
// 120 (its cost per player, to show it linear), one aiming prediction, scene
// construction, and the memory that repeated launches keep. Beside the frames and the prediction, the floor measured in
// the same run: the bare Box2D steps of the same worlds. Each figure is
// printed beside its target at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/app_delegate.h"
#include "bridge/host.h"
#include "bridge/in_process_host.h"
#include "engine/audio.h"
#include "engine/c_random.h"
#include "engine/director.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "engine/random.h"
#include "framework/physics_world.h"
#include "player/host_profile.h"
#include "support/property_list_writer.h"
#include "scenes/free_kick_scene.h"
#include "support/scene_probe.h"

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
// The longest flight the scene's prediction follows, in sub-steps.
constexpr int LongestFlight = 60 * 60;
// The drag of the demo's kick at goal, in window points.
const engine::Vec2 DemoDrag(0.0f, -150.0f);

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The crowded copies of the level: teammates (one fewer than half), then
// opponents, on a grid of 10 a row from the goal square down (design points,
// 320 x 480), 120 players at most.
constexpr int CrowdedPlayers = 30;
constexpr int KickCrowds[] = {60, 120};
// The demo level's first level: 2 teammates and 3 opponents.
constexpr int LevelPlayers = 5;

// A resource root holding a copy of the pack's "goal" level file whose first
// level has `players` players; removed with the object.
class CrowdedLevelRoot {
public:
    CrowdedLevelRoot(const std::string& pack, int players) {
        char folder[] = "/tmp/footy-crowded-XXXXXX";
        if (!mkdtemp(folder)) return;
        root_ = folder;
        engine::ValueMap level = engine::FileUtils::shared().getValueMapFromFile(pack + "/GameScenes/goal.plist");
        const int teammateCount = players / 2 - 1;
        engine::ValueVector teammates;
        engine::ValueVector opponents;
        for (int i = 0; i < players; ++i) {
            const int x = 25 + (i % 10) * 30;
            const int y = 130 + (i / 10) * 28;
            char point[32];
            std::snprintf(point, sizeof point, "{%d,%d}", x, y);
            (i < teammateCount ? teammates : opponents).emplace_back(std::string(point));
        }
        setFirstLevelPositions(level, "teammates", std::move(teammates));
        setFirstLevelPositions(level, "opponents", std::move(opponents));
        std::filesystem::create_directories(root_ / "GameScenes");
        std::ofstream(root_ / "GameScenes" / "goal.plist") << plistOf(level);
    }
    ~CrowdedLevelRoot() {
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }
    const std::filesystem::path& path() const { return root_; }

private:
    static void setFirstLevelPositions(engine::ValueMap& level, const std::string& section,
                                       engine::ValueVector points) {
        engine::ValueMap positions = level[section].asValueMap();
        positions["positions 1"] = std::move(points);
        level[section] = std::move(positions);
    }

    std::filesystem::path root_;
};

// The process-wide set-up the player makes before an entry point runs; an
// extra resource root, when given, is searched before the pack.
class FreeKickRig {
public:
    explicit FreeKickRig(const std::string& extraRoot = "") {
        director->reset();
        director->setWindowSize({640, 960});
        director->setFixedDeltaTime(FrameTime);
        std::vector<std::string> roots{engine::findResourcePack()};
        if (!extraRoot.empty()) roots.insert(roots.begin(), extraRoot);
        engine::FileUtils::shared().setResourceRoots(std::move(roots));
        engine::setAudioEngine(std::make_unique<engine::SilentAudioEngine>());
        installProfile(defaultHostProfile(), host);
        bridge::setCurrentHost(&host);
        engine::seedCRandom(7);
        engine::seedRandom(7);
        application.applicationDidFinishLaunching();
    }
    ~FreeKickRig() {
        director->reset();
        engine::AutoreleasePool::shared().drain();
        bridge::setCurrentHost(nullptr);
        engine::setAudioEngine(nullptr);
    }

    // The "goal" free kick on screen, after its first frame.
    FreeKickScene* launch() {
        host.clearCalls();
        engine::Scene* scene = FreeKickScene::createScene("goal");
        director->replaceScene(scene);
        director->runFrame(0);
        return dynamic_cast<FreeKickScene*>(scene->getChildren().front());
    }

    // Launched and kicked as the demo does (drag back, strike the close-up's
    // ball in the middle), run until the ball is in the air with its landing
    // marked; null if it never got there.
    FreeKickScene* launchWithTheBallInTheAir() {
        FreeKickScene* scene = launchAndStrike();
        if (!scene) return nullptr;
        for (int frame = 0; frame < 240; ++frame) {
            if (probe(scene).ball() && probe(scene).ball()->flightState == BallFlight::InAir &&
                probe(scene).landingMarked())
                return scene;
            director->runFrame(0);
        }
        return nullptr;
    }

    // Launched and aimed as the demo does, let go, and the close-up's ball
    // struck in the middle: the close-up pops and the scene kicks in the
    // frames that follow. Null if the close-up never came.
    FreeKickScene* launchAndStrike() {
        FreeKickScene* scene = launch();
        if (!aimDemoKick()) return nullptr;
        touch(engine::TouchPhase::Ended, namedPoint("ballTouchArea") + DemoDrag);
        for (int frame = 0; frame < 120 && !namedNode("closeupBall"); ++frame) director->runFrame(0);
        if (!namedNode("closeupBall")) return nullptr;
        const engine::Vec2 strike = namedPoint("closeupBall");
        touch(engine::TouchPhase::Began, strike);
        touch(engine::TouchPhase::Ended, strike);
        return scene;
    }

    // Launched, the finger down on the ball and drawn back as the demo does,
    // not let go: the aim's prediction has run once.
    FreeKickScene* launchAiming() {
        FreeKickScene* scene = launch();
        return aimDemoKick() ? scene : nullptr;
    }

    static bool inTheAir(const FreeKickScene* scene) {
        return scene && probe(scene).ball() && probe(scene).ball()->flightState == BallFlight::InAir &&
               probe(scene).gameState() == InGameScene::Playing;
    }

    engine::Director* director = engine::Director::getInstance();

private:
    bool aimDemoKick() {
        if (!namedNode("ballTouchArea")) return false;
        const engine::Vec2 start = namedPoint("ballTouchArea");
        touch(engine::TouchPhase::Began, start);
        constexpr int Moves = 30;
        for (int i = 1; i <= Moves; ++i) touch(engine::TouchPhase::Moved, start + DemoDrag * (float(i) / Moves));
        return true;
    }
    void touch(engine::TouchPhase phase, engine::Vec2 point) {
        director->queueTouch(phase, 0, point);
        director->runFrame(0);
    }
    engine::Node* namedNode(const std::string& name) const {
        engine::Scene* running = director->getRunningScene();
        return running ? running->findDescendantByName(name) : nullptr;
    }
    engine::Vec2 namedPoint(const std::string& name) const {
        engine::Node* node = namedNode(name);
        if (!node) return engine::Vec2();
        const engine::Size size = node->getContentSize();
        const engine::Vec2 anchor = node->getAnchorPoint();
        return node->convertToWorldSpace(engine::Vec2(anchor.x * size.width, anchor.y * size.height));
    }

    bridge::InProcessHost host;
    AppDelegate application;
};

// Seconds of timed frames a frame benchmark gathers: each 60 frames cost an
// untimed launch and kick of about 50 ms, so the default would take minutes.
constexpr double FrameMinTime = 0.1;

// Frames of the kick in flight, each timed alone; a fresh kick (untimed)
// whenever the ball has come down. Argument 0 of the benchmark is the
// number of players: the level's own, or the crowded copy's.
template <class Frame>
void timeFramesInTheAir(benchmark::State& state, Frame&& frame) {
    std::optional<CrowdedLevelRoot> crowdedLevel;
    if (state.range(0) != LevelPlayers) crowdedLevel.emplace(engine::findResourcePack(), state.range(0));
    FreeKickRig rig(crowdedLevel ? crowdedLevel->path().string() : std::string());
    FreeKickScene* scene = nullptr;
    int framesOfThisKick = 0;
    for (auto _ : state) {
        if (!FreeKickRig::inTheAir(scene) || framesOfThisKick >= 60) {
            scene = rig.launchWithTheBallInTheAir();
            framesOfThisKick = 0;
            if (!scene) {
                state.SkipWithError("the demo kick did not get the ball into the air");
                return;
            }
            if (probe(scene).players().size() != static_cast<std::size_t>(state.range(0))) {
                state.SkipWithError("the level did not have the players asked for");
                return;
            }
        }
        const Clock::time_point start = Clock::now();
        frame(rig, *scene);
        state.SetIterationTime(secondsSince(start));
        ++framesOfThisKick;
    }
}

void BM_FrameWithTheBallInTheAir(benchmark::State& state) {
    timeFramesInTheAir(state, [](FreeKickRig& rig, FreeKickScene&) { rig.director->runFrame(0); });
}
BENCHMARK(BM_FrameWithTheBallInTheAir)->Arg(LevelPlayers)->Arg(CrowdedPlayers)->MinTime(FrameMinTime)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The scene's own step alone (physics, heights, sprites, checks, players'
// running), without the engine's timers, actions and node visit around it:
// where the frame's cost above its floor lies.
void BM_FrameWithTheBallInTheAir_SceneStepOnly(benchmark::State& state) {
    timeFramesInTheAir(state, [](FreeKickRig&, FreeKickScene& scene) { scene.step(FrameTime); });
}
BENCHMARK(BM_FrameWithTheBallInTheAir_SceneStepOnly)->Arg(LevelPlayers)->Arg(CrowdedPlayers)->MinTime(FrameMinTime)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor: the frame's one step of the main world, as the scene makes it
// (the second world is stepped only by the landing prediction, once a kick),
// with no contact listener calling back into the scene.
void BM_FrameWithTheBallInTheAir_BareSteps(benchmark::State& state) {
    timeFramesInTheAir(state, [](FreeKickRig&, FreeKickScene& scene) {
        scene.world->SetContactListener(nullptr);
        scene.world->Step(FrameTime, VelocityIterations, PositionIterations);
    });
}
BENCHMARK(BM_FrameWithTheBallInTheAir_BareSteps)->Arg(LevelPlayers)->Arg(CrowdedPlayers)->MinTime(FrameMinTime)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The kick frame: launched, aimed and struck as the demo does (untimed), the
// frames run on until the one in which the close-up hands the screen back
// and the scene underneath kicks (every node of it resumed, the ball
// launched, its landing predicted, the players turned to it), which alone is
// timed. Argument 0 is the number of players, the level's own or a crowded
// copy's.
void BM_KickFrame(benchmark::State& state) {
    std::optional<CrowdedLevelRoot> crowdedLevel;
    if (state.range(0) != LevelPlayers) crowdedLevel.emplace(engine::findResourcePack(), state.range(0));
    FreeKickRig rig(crowdedLevel ? crowdedLevel->path().string() : std::string());
    for (auto _ : state) {
        FreeKickScene* scene = rig.launchAndStrike();
        if (!scene || probe(scene).players().size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the demo kick did not reach the close-up with the players asked for");
            return;
        }
        double kickFrame = -1.0;
        for (int frame = 0; frame < 240 && kickFrame < 0.0; ++frame) {
            const Clock::time_point start = Clock::now();
            rig.director->runFrame(0);
            const double seconds = secondsSince(start);
            if (probe(scene).ball() && probe(scene).ball()->flightState != BallFlight::Placed) kickFrame = seconds;
        }
        if (kickFrame < 0.0) {
            state.SkipWithError("the scene never kicked");
            return;
        }
        state.SetIterationTime(kickFrame);
    }
}
BENCHMARK(BM_KickFrame)
    ->Arg(LevelPlayers)
    ->Arg(KickCrowds[0])
    ->Arg(KickCrowds[1])
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The sub-steps the last prediction took: its body's height after the flight
// follows from the start height, the gravity per sub-step and the vertical
// speed left, as the prediction integrates them.
int subStepsOfTheLastPrediction(const FreeKickScene& scene) {
    const b2Body* body = probe(scene).predictionBall() ? probe(scene).predictionBall()->body : nullptr;
    if (!body) return 0;
    const double start = GetZPosition(probe(scene).ball()->body);
    const double end = GetZPosition(body);
    const double speedLeft = GetZVelocity(body);
    const double gravity = 0.13 * scene.scaleY;
    int best = 0;
    double bestError = INFINITY;
    for (int n = 1; n <= LongestFlight; ++n) {
        const double error = std::fabs(start + n * speedLeft + gravity * n * (n - 1) / 2.0 - end);
        if (error < bestError) {
            bestError = error;
            best = n;
        }
    }
    return best;
}

void BM_AimingPrediction(benchmark::State& state) {
    FreeKickRig rig;
    FreeKickScene* scene = rig.launchAiming();
    if (!scene) {
        state.SkipWithError("the ball was not there to aim");
        return;
    }
    const engine::Vec2 finger = probe(scene).swipePosition();
    for (auto _ : state) probe(scene).identifyBallDropPosition(finger);
    state.counters["sub_steps"] = subStepsOfTheLastPrediction(*scene);
}
BENCHMARK(BM_AimingPrediction)->Unit(benchmark::kMicrosecond);

// The floor: as many bare steps of the second world, holding the prediction's body.
void BM_AimingPrediction_BareSubSteps(benchmark::State& state) {
    FreeKickRig rig;
    FreeKickScene* scene = rig.launchAiming();
    if (!scene) {
        state.SkipWithError("the ball was not there to aim");
        return;
    }
    const int subSteps = subStepsOfTheLastPrediction(*scene);
    scene->secondWorld->SetContactListener(nullptr);
    for (auto _ : state) {
        for (int i = 0; i < subSteps; ++i) scene->secondWorld->Step(FrameTime, VelocityIterations, PositionIterations);
    }
    state.counters["sub_steps"] = subSteps;
}
BENCHMARK(BM_AimingPrediction_BareSubSteps)->Unit(benchmark::kMicrosecond);

// Building the scene (level file, field, ball, players, posts, kick menu)
// with the pack's pictures and atlases already cached by a first launch.
void BM_SceneConstructionWarm(benchmark::State& state) {
    FreeKickRig rig;
    rig.launch();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine::Scene* scene = FreeKickScene::createScene("goal");
        state.SetIterationTime(secondsSince(start));
        // Shown and then replaced by the next one, as the host's entry points
        // do: a scene that never comes on screen keeps itself alive.
        rig.director->replaceScene(scene);
        rig.director->runFrame(0);
    }
}
BENCHMARK(BM_SceneConstructionWarm)->UseManualTime()->Unit(benchmark::kMillisecond);

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Launches of the free kick one after another, each run for 30 frames; the
// growth of resident memory over the 1,000 after a warm-up of 20.
void BM_ThousandLaunchesResidentGrowth(benchmark::State& state) {
    FreeKickRig rig;
    bool played = true;
    const auto launchAndRun = [&rig, &played] {
        const FreeKickScene* scene = rig.launch();
        played = played && scene && !probe(scene).players().empty();
        for (int frame = 0; frame < 30; ++frame) rig.director->runFrame(0);
    };
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) launchAndRun();
        const long before = residentKilobytes();
        for (int i = 0; i < 1000; ++i) launchAndRun();
        state.counters["rss_growth_kB"] = static_cast<double>(residentKilobytes() - before);
    }
    if (!played) state.SkipWithError("a launch did not build its players");
}
BENCHMARK(BM_ThousandLaunchesResidentGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

// Keeps each run's time and counters by name and argument ("BM_Frame/30"),
// and prints as usual. With repetitions a figure is the median of its runs.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") medianTimes_[name] = run.GetAdjustedRealTime();
                continue;
            }
            times_[name].push_back(run.GetAdjustedRealTime());
            for (const auto& [counter, value] : run.counters) counters[name + "." + counter] = value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The figure of a benchmark, in its own unit; null when it did not run.
    std::optional<double> time(const std::string& name) const {
        if (const auto median = medianTimes_.find(name); median != medianTimes_.end()) return median->second;
        const auto found = times_.find(name);
        if (found == times_.end() || found->second.empty()) return std::nullopt;
        std::vector<double> sorted = found->second;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }

    std::map<std::string, double> counters;

private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medianTimes_;
};

void printAgainstTarget(const char* what, double measured, const char* unit, double target, const std::string& beside) {
    std::printf("%-44s %8.2f %s (target <= %g %s): %s%s\n", what, measured, unit, target, unit,
                measured <= target ? "met" : "missed", beside.c_str());
}

std::string besideTheFloor(const RecordingReporter& report, const std::string& floor) {
    const std::optional<double> bare = report.time(floor);
    if (!bare) return "";
    char text[64];
    std::snprintf(text, sizeof text, "; Box2D's bare step %.2f us", *bare);
    return text;
}

void printRatio(const RecordingReporter& report, const char* what, const std::string& measured, const std::string& floor,
                double target) {
    const std::optional<double> m = report.time(measured);
    const std::optional<double> f = report.time(floor);
    if (!m || !f || *f <= 0.0) return;
    const double ratio = *m / *f;
    std::printf("%-44s %8.2f x its bare steps (target <= %.1f): %s\n", what, ratio, target,
                ratio <= target ? "met" : "missed");
}

void printUndrawnFrames(const RecordingReporter& report) {
    const std::string frame = "BM_FrameWithTheBallInTheAir/";
    const std::string bare = "BM_FrameWithTheBallInTheAir_BareSteps/";
    const std::string level = std::to_string(LevelPlayers);
    const std::string crowded = std::to_string(CrowdedPlayers);
    const std::optional<double> levelFrame = report.time(frame + level);
    const std::optional<double> crowdedFrame = report.time(frame + crowded);
    if (levelFrame) {
        printAgainstTarget("undrawn frame, ball in the air", *levelFrame, "us", 4.0,
                           besideTheFloor(report, bare + level));
    }
    if (crowdedFrame) {
        printAgainstTarget("undrawn frame, ball in the air, 30 players", *crowdedFrame, "us", 16.0,
                           besideTheFloor(report, bare + crowded));
    }
    if (levelFrame && crowdedFrame) {
        printAgainstTarget("each extra player", (*crowdedFrame - *levelFrame) / (CrowdedPlayers - LevelPlayers),
                           "us", 0.4, "");
    }
}

// The kick frame's cost per player over each step of the crowd, and whether
// it stays linear: the step to the largest crowd costs each player no more
// than 1.25 times the step before (a loop over pairs of players would make it
// about twice as much).
void printKickFrames(const RecordingReporter& report) {
    const auto kickFrame = [&report](int players) { return report.time("BM_KickFrame/" + std::to_string(players)); };
    const std::optional<double> level = kickFrame(LevelPlayers);
    const std::optional<double> middle = kickFrame(KickCrowds[0]);
    const std::optional<double> largest = kickFrame(KickCrowds[1]);
    if (!level || !middle || !largest) return;
    const double firstStep = (*middle - *level) / (KickCrowds[0] - LevelPlayers);
    const double secondStep = (*largest - *middle) / (KickCrowds[1] - KickCrowds[0]);
    std::printf("%-44s %8.0f, %.0f, %.0f us at %d, %d, %d players\n", "kick frame", *level, *middle, *largest,
                LevelPlayers, KickCrowds[0], KickCrowds[1]);
    std::printf("%-44s %8.2f us from %d to %d, %.2f us from %d to %d (target: linear, <= 1.25 x): %s\n",
                "kick frame, each player", firstStep, LevelPlayers, KickCrowds[0], secondStep, KickCrowds[0],
                KickCrowds[1], secondStep <= 1.25 * firstStep ? "met" : "missed");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter report;
    benchmark::RunSpecifiedBenchmarks(&report);
    std::printf("\n");
    printUndrawnFrames(report);
    printKickFrames(report);
    printRatio(report, "aiming prediction", "BM_AimingPrediction", "BM_AimingPrediction_BareSubSteps", 1.2);
    if (const std::optional<double> built = report.time("BM_SceneConstructionWarm")) {
        printAgainstTarget("scene construction, warm", *built, "ms", 20.0, "");
    }
    if (const auto grown = report.counters.find("BM_ThousandLaunchesResidentGrowth.rss_growth_kB");
        grown != report.counters.end()) {
        std::printf("%-44s %8.0f kB (target < 1024 kB): %s\n", "resident growth over 1,000 launches", grown->second,
                    grown->second < 1024.0 ? "met" : "missed");
    }
    benchmark::Shutdown();
    return 0;
}
