// Every entry point's demo, played headless at both phone sizes the pack is
// made for, ends as its row of the entry points promises.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/launch_table.h"
#include "engine/executable_path.h"
#include "support/log_lines.h"
#include "support/play_run.h"

namespace {

namespace fs = std::filesystem;

// Checks the demo part of the entry point table twice: first a static look at each row, then a
// real run of each entry at 640x960 and 640x1136. The run list is built from the same table, so a
// new row is covered without touching the tests. A run passes when it exits with 0, its reports
// match the row and each logged line carries the player's prefix.
TEST(DemoPromises, EveryEntryPointHasOneAndItsProfileIsInThePack) {
    for (const EntryPoint& entry : entryPoints()) {
        EXPECT_FALSE(entry.demo.reports.empty()) << entry.name << " promises nothing";
        if (!entry.demo.hostProfile.empty()) {
            EXPECT_TRUE(fs::exists(fs::path(engine::findResourcePack()) / "demo" / entry.demo.hostProfile))
                << entry.name << ": " << entry.demo.hostProfile;
        }
    }
}

struct DemoRun {
    std::string entry;
    const char* size;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DemoRun; without it a failing parameter prints as raw bytes.
void PrintTo(const DemoRun& run, std::ostream* out) { *out << run.entry << " at " << run.size; }

class DemoScript : public ::testing::TestWithParam<DemoRun> {};

TEST_P(DemoScript, EndsAsItsEntryPointPromises) {
    const EntryPoint* entry = findEntryPoint(GetParam().entry);
    ASSERT_NE(entry, nullptr) << GetParam().entry;
    std::vector<std::string> extra = {"--size", GetParam().size};
    if (!entry->demo.hostProfile.empty()) {
        extra.insert(extra.end(),
                     {"--host", (fs::path(engine::findResourcePack()) / "demo" / entry->demo.hostProfile).string()});
    }
    // Stands before the play so that it is already there when the run starts logging.
    const LogLines log;
    PlayRun run;
    EXPECT_EQ(run.play(GetParam().entry, extra), 0) << run.hostLogText();
    EXPECT_TRUE(reportsMatch(run.reports(), {entry->demo.reports.begin(), entry->demo.reports.end()})) << run.hostLogText();
    // A demo plays cleanly: a warning from one (a touch begun twice) is a fault.
    for (const std::string& line : log.lines()) EXPECT_TRUE(line.starts_with("footy-play: ")) << line;
}

std::vector<DemoRun> everyEntryAtBothSizes() {
    std::vector<DemoRun> runs;
    for (const EntryPoint& entry : entryPoints()) {
        for (const char* size : {"640x960", "640x1136"}) runs.push_back({std::string(entry.name), size});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, DemoScript, ::testing::ValuesIn(everyEntryAtBothSizes()),
                         [](const auto& info) {
                             std::string size = info.param.size;
                             // goFreeKickGoal at 640x960 becomes goFreeKickGoal_640_960. A size
                             // without an x would make find() return npos and index past the
                             // string.
                             size[size.find('x')] = '_';
                             return info.param.entry + "_" + size;
                         });

}  // namespace
