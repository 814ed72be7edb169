// Cold start: footy-play started as a new process that plays the free kick
// headless for 0.1 s of scene time and exits, timed from the spawn to its
// end, run several times; the median is printed beside the target. The
// files it reads are in the page cache after one unmeasured run, as they are
// for a module started again on a phone. Beside it, the same start with a
// screenshot of the last frame: the run that decodes and draws its pictures;
// and both again with the resources read from the build's app package
// (--resources demo.apk), whose start is held to 1.2 times the same start
// with the unpacked pack named as the root (--resources pack): both runs then
// have one root before the pack and the player's report of the files it
// replaces, and differ only in reading a package or a folder.
// The floor, run side by side: a program that only starts and quits SDL2,
// which the cold start is held to 1.5 times.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/player_process.h"

namespace {

constexpr double TargetMilliseconds = 20.0;
constexpr double PackageTargetRatio = 1.2;
constexpr double BareSdlTargetRatio = 1.5;
constexpr int Repetitions = 15;

// The player's status when its scene time ran out, as it does here.
constexpr int OutOfTimeStatus = 3;

// Runs footy-play with `arguments`, its output thrown away.
int runPlayer(const std::vector<std::string>& arguments) { return runProcess(FOOTY_PLAYER_PATH, arguments); }

const std::vector<std::string>& freeKick() {
    static const std::vector<std::string> arguments = {"goFreeKickGoal", "--headless", "--max-seconds", "0.1"};
    return arguments;
}

void timeRuns(benchmark::State& state, const std::vector<std::string>& arguments) {
    if (runPlayer(arguments) != OutOfTimeStatus) {
        state.SkipWithError("footy-play did not play the free kick until its time ran out");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = runPlayer(arguments);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (status != OutOfTimeStatus) state.SkipWithError("footy-play ended otherwise than by running out of time");
    }
}

void BM_ColdStartToTheFreeKick(benchmark::State& state) { timeRuns(state, freeKick()); }
BENCHMARK(BM_ColdStartToTheFreeKick)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(Repetitions)
    ->Unit(benchmark::kMillisecond);

void BM_BareSdlStartAndQuit(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = runProcess(FOOTY_BARE_SDL_PATH, {});
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (status != 0) state.SkipWithError("the bare SDL2 program failed");
    }
}
BENCHMARK(BM_BareSdlStartAndQuit)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(Repetitions)
    ->Unit(benchmark::kMillisecond);

std::vector<std::string> withRoot(std::vector<std::string> arguments, const char* root) {
    arguments.insert(arguments.end(), {"--resources", root});
    return arguments;
}
std::vector<std::string> fromThePackage(std::vector<std::string> arguments) {
    return withRoot(std::move(arguments), FOOTY_APP_PACKAGE_PATH);
}
std::vector<std::string> fromTheFolder(std::vector<std::string> arguments) {
    return withRoot(std::move(arguments), FOOTY_PACK_PATH);
}

void timeDrawnRuns(benchmark::State& state, std::vector<std::string> arguments) {
    const std::string picture = "/tmp/footy-cold-start-" + std::to_string(getpid()) + ".png";
    arguments.insert(arguments.end(), {"--screenshot", picture});
    timeRuns(state, arguments);
    std::remove(picture.c_str());
}

void BM_ColdStartToTheFreeKick_Drawn(benchmark::State& state) { timeDrawnRuns(state, freeKick()); }
BENCHMARK(BM_ColdStartToTheFreeKick_Drawn)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(Repetitions)
    ->Unit(benchmark::kMillisecond);

void BM_ColdStartToTheFreeKick_FromTheFolder(benchmark::State& state) { timeRuns(state, fromTheFolder(freeKick())); }
BENCHMARK(BM_ColdStartToTheFreeKick_FromTheFolder)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(Repetitions)
    ->Unit(benchmark::kMillisecond);

void BM_ColdStartToTheFreeKick_FromThePackage(benchmark::State& state) { timeRuns(state, fromThePackage(freeKick())); }
BENCHMARK(BM_ColdStartToTheFreeKick_FromThePackage)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(Repetitions)
    ->Unit(benchmark::kMillisecond);

void BM_ColdStartToTheFreeKick_Drawn_FromTheFolder(benchmark::State& state) {
    timeDrawnRuns(state, fromTheFolder(freeKick()));
}
BENCHMARK(BM_ColdStartToTheFreeKick_Drawn_FromTheFolder)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(Repetitions)
    ->Unit(benchmark::kMillisecond);

void BM_ColdStartToTheFreeKick_Drawn_FromThePackage(benchmark::State& state) {
    timeDrawnRuns(state, fromThePackage(freeKick()));
}
BENCHMARK(BM_ColdStartToTheFreeKick_Drawn_FromThePackage)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(Repetitions)
    ->Unit(benchmark::kMillisecond);

// Keeps each benchmark's median, and prints as usual.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter report;
    benchmark::RunSpecifiedBenchmarks(&report);
    std::printf("\n");
    if (const auto cold = report.medians.find("BM_ColdStartToTheFreeKick"); cold != report.medians.end()) {
        std::printf("cold start to the free kick, median of %d runs    %8.1f ms (target <= %.0f ms): %s\n",
                    Repetitions, cold->second, TargetMilliseconds, cold->second <= TargetMilliseconds ? "met" : "missed");
    }
    const auto cold = report.medians.find("BM_ColdStartToTheFreeKick");
    const auto bare = report.medians.find("BM_BareSdlStartAndQuit");
    if (cold != report.medians.end() && bare != report.medians.end() && bare->second > 0.0) {
        const double ratio = cold->second / bare->second;
        std::printf("beside a program that starts and quits SDL2 (%.1f ms) %5.2f x (target <= %.1f x): %s\n", bare->second,
                    ratio, BareSdlTargetRatio, ratio <= BareSdlTargetRatio ? "met" : "missed");
    }
    if (const auto drawn = report.medians.find("BM_ColdStartToTheFreeKick_Drawn"); drawn != report.medians.end()) {
        std::printf("the same with a screenshot, median of %d runs     %8.1f ms (no target: it decodes and draws)\n",
                    Repetitions, drawn->second);
    }
    // Each start from the package beside the same start from the folder.
    for (const char* name : {"BM_ColdStartToTheFreeKick", "BM_ColdStartToTheFreeKick_Drawn"}) {
        const auto folder = report.medians.find(std::string(name) + "_FromTheFolder");
        const auto package = report.medians.find(std::string(name) + "_FromThePackage");
        if (folder == report.medians.end() || package == report.medians.end()) continue;
        const double ratio = package->second / folder->second;
        const bool drawn = std::string(name) != "BM_ColdStartToTheFreeKick";
        std::printf("%-17s from the app package, median of %d runs %5.1f ms, %.2f x the folder's %.1f ms "
                    "(target <= %.1f x): %s\n",
                    drawn ? "with a screenshot" : "cold start", Repetitions, package->second, ratio, folder->second,
                    PackageTargetRatio, ratio <= PackageTargetRatio ? "met" : "missed");
    }
    benchmark::Shutdown();
    return 0;
}
