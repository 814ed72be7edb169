// Reading a level file that carries one long extra array, as XML and as its
// binary twin: the demo pack's "goal.plist" with 100,000 and 200,000 more
// integers. A binary list reads within 3 x the time of its XML twin
// (binary_over_xml <= 3).
#include <benchmark/benchmark.h>

#include <plist/plist.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/executable_path.h"
#include "engine/file_utils.h"

namespace {

namespace fs = std::filesystem;

enum class Format { Xml, Binary };

const fs::path& scratchFolder() {
    // Never destroyed, so that the removal at exit still has it.
    static const fs::path* folder = [] {
        std::string pattern = (fs::temp_directory_path() / "footy-plist-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(scratchFolder(), ignored);
        });
        return new fs::path(pattern);
    }();
    return *folder;
}

// The demo's goal level with an array of `length` integers under "crowd",
// written in `format`; its path.
std::string longGoalLevel(long length, Format format) {
    const fs::path path = scratchFolder() / ("goal_" + std::to_string(length) +
                                             (format == Format::Xml ? ".plist" : ".bplist"));
    if (fs::exists(path)) return path.string();
    const std::optional<std::vector<std::uint8_t>> goal =
        engine::FileUtils::shared().readBytes(engine::findResourcePack() + "/GameScenes/goal.plist");
    if (!goal) {
        std::fprintf(stderr, "no goal.plist in the demo pack\n");
        std::abort();
    }
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(goal->data()), static_cast<std::uint32_t>(goal->size()), &root);
    plist_t crowd = plist_new_array();
    for (long i = 0; i < length; ++i) plist_array_append_item(crowd, plist_new_uint(static_cast<std::uint64_t>(i)));
    plist_dict_set_item(root, "crowd", crowd);
    char* bytes = nullptr;
    std::uint32_t size = 0;
    if (format == Format::Xml) {
        plist_to_xml(root, &bytes, &size);
    } else {
        plist_to_bin(root, &bytes, &size);
    }
    std::ofstream(path, std::ios::binary).write(bytes, size);
    std::free(bytes);
    plist_free(root);
    return path.string();
}

// Each iteration reads both twins; the counters give each one's time and
// the binary list's share of the XML twin's (the target: <= 3).
void BM_BinaryLevelAgainstItsXmlTwin(benchmark::State& state) {
    const std::string xml = longGoalLevel(state.range(0), Format::Xml);
    const std::string binary = longGoalLevel(state.range(0), Format::Binary);
    using Clock = std::chrono::steady_clock;
    Clock::duration xmlTime{}, binaryTime{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(engine::FileUtils::shared().getValueMapFromFile(xml).size());
        const Clock::time_point between = Clock::now();
        benchmark::DoNotOptimize(engine::FileUtils::shared().getValueMapFromFile(binary).size());
        xmlTime += between - start;
        binaryTime += Clock::now() - between;
    }
    const auto milliseconds = [&](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations());
    };
    state.counters["xml_ms"] = milliseconds(xmlTime);
    state.counters["binary_ms"] = milliseconds(binaryTime);
    state.counters["binary_over_xml"] = milliseconds(binaryTime) / milliseconds(xmlTime);
}
BENCHMARK(BM_BinaryLevelAgainstItsXmlTwin)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
