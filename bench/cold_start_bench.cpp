// Cold start: footy-play started as a new process that plays the free kick
// headless for 0.1 s of scene time and exits, timed from the spawn to its
// end, run several times; the median is printed beside the target. The
// files it reads are in the page cache after one unmeasured run, as they are
// for a module started again on a phone. Beside it, the same start with a
// screenshot of the last frame: the run that decodes and draws its pictures.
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

void BM_ColdStartToTheFreeKick_Drawn(benchmark::State& state) {
    std::vector<std::string> arguments = freeKick();
    const std::string picture = "/tmp/footy-cold-start-" + std::to_string(getpid()) + ".png";
    arguments.insert(arguments.end(), {"--screenshot", picture});
    timeRuns(state, arguments);
    std::remove(picture.c_str());
}
BENCHMARK(BM_ColdStartToTheFreeKick_Drawn)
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
    if (const auto drawn = report.medians.find("BM_ColdStartToTheFreeKick_Drawn"); drawn != report.medians.end()) {
        std::printf("the same with a screenshot, median of %d runs     %8.1f ms (no target: it decodes and draws)\n",
                    Repetitions, drawn->second);
    }
    benchmark::Shutdown();
    return 0;
}
