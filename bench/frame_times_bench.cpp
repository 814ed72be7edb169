// Every frame of every entry point's demo, each played by footy-play as a
// fresh process (a new scene, nothing decoded or cached before it) at the
// phones' two common window sizes with --frame-times: drawn by the software
// renderer, and undrawn (the silent renderer). Each play runs three times
// and each frame's fastest time counts, since the machine is shared. Printed
// per entry point and size: the first frame, the worst later frame and the
// 99th percentile of the later frames, each beside its target.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/launch_table.h"
#include "support/player_process.h"

namespace {

constexpr int Runs = 3;
constexpr std::uint32_t Seed = 7;
constexpr int WindowSizes[][2] = {{640, 960}, {640, 1136}};
// Microseconds.
constexpr double FirstFrameTarget = 16000.0;
constexpr double DrawnFrameTarget = 4000.0;
constexpr double UndrawnFrameTarget = 50.0;

// The fastest time of each frame over the runs, in microseconds; empty when a run failed.
std::vector<double> fastestFrames(const std::vector<std::string>& arguments) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("footy-frame-times-" + std::to_string(getpid()) + ".txt")).string();
    std::vector<std::string> withFile = arguments;
    withFile.insert(withFile.end(), {"--frame-times", file});
    std::vector<double> fastest;
    for (int run = 0; run < Runs; ++run) {
        const int status = runProcess(FOOTY_PLAYER_PATH, withFile);
        if (status < 0 || status == 2) return {};
        std::ifstream in(file);
        std::vector<double> frames;
        unsigned long long frame = 0;
        double microseconds = 0.0;
        while (in >> frame >> microseconds) frames.push_back(microseconds);
        // A run that played otherwise (it should not, seeded) counts as far as the runs agree.
        if (run == 0) {
            fastest = frames;
        } else {
            fastest.resize(std::min(fastest.size(), frames.size()));
            for (std::size_t i = 0; i < fastest.size(); ++i) fastest[i] = std::min(fastest[i], frames[i]);
        }
    }
    std::filesystem::remove(file);
    return fastest;
}

struct FrameFigures {
    double first = 0.0;
    double worstLater = 0.0;
    std::size_t worstFrame = 0;  // its number, from 1
    double percentile99 = 0.0;   // of the later frames
};

FrameFigures figuresOf(const std::vector<double>& frames) {
    FrameFigures figures;
    figures.first = frames.front();
    std::vector<double> later(frames.begin() + 1, frames.end());
    if (later.empty()) return figures;
    const auto worst = std::max_element(later.begin(), later.end());
    figures.worstLater = *worst;
    figures.worstFrame = static_cast<std::size_t>(worst - later.begin()) + 2;
    std::sort(later.begin(), later.end());
    figures.percentile99 = later[std::min(later.size() - 1, later.size() * 99 / 100)];
    return figures;
}

struct Row {
    std::string name;
    bool drawn = false;
    FrameFigures figures;
};
std::vector<Row> rows;

void playDemo(benchmark::State& state, const std::string& entry, const std::string& size, bool drawn) {
    std::vector<std::string> arguments = {entry, "--headless", "--seed", std::to_string(Seed), "--size", size};
    if (drawn) arguments.insert(arguments.end(), {"--renderer", "software"});
    for (auto _ : state) {
        const std::vector<double> frames = fastestFrames(arguments);
        if (frames.size() < 2) {
            state.SkipWithError("footy-play did not play the demo");
            return;
        }
        const FrameFigures figures = figuresOf(frames);
        state.SetIterationTime(figures.worstLater / 1e6);
        state.counters["first_us"] = figures.first;
        state.counters["p99_us"] = figures.percentile99;
        state.counters["worst_frame"] = static_cast<double>(figures.worstFrame);
        rows.push_back({entry + " " + size, drawn, figures});
    }
}

const char* verdict(double measured, double target) { return measured <= target ? "met" : "missed"; }

void printRows() {
    std::printf("\n%-34s %-8s %22s %30s %22s\n", "entry point and size", "", "first frame", "worst later frame (number)",
                "99th percentile");
    int missed = 0;
    for (const Row& row : rows) {
        const FrameFigures& f = row.figures;
        const double laterTarget = row.drawn ? DrawnFrameTarget : UndrawnFrameTarget;
        char first[64] = "-";
        if (row.drawn) {
            std::snprintf(first, sizeof first, "%.0f us (<= %.0f) %s", f.first, FirstFrameTarget,
                          verdict(f.first, FirstFrameTarget));
            missed += f.first > FirstFrameTarget;
        }
        char worst[64], p99[64];
        std::snprintf(worst, sizeof worst, "%.0f us (%zu) (<= %.0f) %s", f.worstLater, f.worstFrame, laterTarget,
                      verdict(f.worstLater, laterTarget));
        std::snprintf(p99, sizeof p99, "%.0f us (<= %.0f) %s", f.percentile99, laterTarget,
                      verdict(f.percentile99, laterTarget));
        missed += f.worstLater > laterTarget;
        std::printf("%-34s %-8s %22s %30s %22s\n", row.name.c_str(), row.drawn ? "drawn" : "undrawn", first, worst, p99);
    }
    std::printf("\n%d of the targets above missed\n", missed);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (const auto& [width, height] : WindowSizes) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        for (const EntryPoint& entry : entryPoints()) {
            for (const bool drawn : {true, false}) {
                const std::string name = std::string(entry.name) + "/" + size + (drawn ? "/drawn" : "/undrawn");
                benchmark::RegisterBenchmark(("demoFrames/" + name).c_str(), playDemo, std::string(entry.name), size, drawn)
                    ->UseManualTime()
                    ->Iterations(1)
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRows();
    return 0;
}
