// Every entry point's demo, played headless at both phone sizes the pack is
// made for, ends as assets/demo/README.md promises. The promises are read
// from its table, one row an entry point of the launch table, so a new
// scene's demo is played as soon as its row is written, and an entry point
// without a row fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "app/launch_table.h"
#include "engine/executable_path.h"
#include "support/log_lines.h"
#include "support/play_run.h"

namespace {

namespace fs = std::filesystem;

struct DemoPromise {
    std::string script;   // "" when the entry point takes no touches
    std::string profile;  // a file of the pack's demo folder, or ""
    std::vector<std::string> reports;
};

std::string unquoted(std::string cell) {
    cell = std::regex_replace(cell, std::regex("^ +| +$"), "");
    if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`') cell = cell.substr(1, cell.size() - 2);
    return std::regex_replace(cell, std::regex("\\\\\\|"), "|");
}

// The rows of the README's table "| `ENTRY` | SCRIPT | PROFILE | `call(args)`, ... |".
std::map<std::string, DemoPromise> readPromises() {
    std::ifstream in(fs::path(FOOTY_SOURCE_DIR) / "assets" / "demo" / "README.md");
    std::map<std::string, DemoPromise> promises;
    const std::regex row("^\\| (`go[A-Za-z0-9]+`) \\|([^|]*)\\|([^|]*)\\|(.*)\\|$");
    const std::regex report("`([A-Za-z]+\\((\\\\\\||[^`])*\\))`");
    for (std::string line; std::getline(in, line);) {
        std::smatch cells;
        if (!std::regex_match(line, cells, row)) continue;
        DemoPromise promise;
        promise.script = unquoted(cells[2]);
        if (promise.script == "none") promise.script.clear();
        promise.profile = unquoted(cells[3]);
        const std::string heard = cells[4];
        for (std::sregex_iterator it(heard.begin(), heard.end(), report), end; it != end; ++it) {
            promise.reports.push_back(unquoted((*it)[1]));
        }
        EXPECT_TRUE(promises.emplace(unquoted(cells[1]), promise).second) << "two rows for " << cells[1];
    }
    return promises;
}

const std::map<std::string, DemoPromise>& promises() {
    static const std::map<std::string, DemoPromise> read = readPromises();
    return read;
}

TEST(DemoPromises, EveryEntryPointHasOneAndEveryOneAnEntryPoint) {
    for (const LaunchEntry& entry : launchTable()) {
        EXPECT_TRUE(promises().contains(std::string(entry.name)))
            << "assets/demo/README.md promises nothing for " << entry.name;
    }
    for (const auto& [entry, promise] : promises()) {
        EXPECT_TRUE(findLaunchEntry(entry)) << entry << " is not an entry point";
        EXPECT_FALSE(promise.reports.empty()) << entry;
    }
}

TEST(DemoPromises, NameTheScriptsThePackHolds) {
    const fs::path demo = fs::path(engine::findResourcePack()) / "demo";
    for (const auto& [entry, promise] : promises()) {
        const bool scripted = fs::exists(demo / (entry + ".input"));
        EXPECT_EQ(promise.script, scripted ? entry + ".input" : "") << entry;
        if (!promise.profile.empty()) {
            EXPECT_TRUE(fs::exists(demo / promise.profile)) << entry << ": " << promise.profile;
        }
    }
}

struct DemoRun {
    std::string entry;
    const char* size;
};

void PrintTo(const DemoRun& run, std::ostream* out) { *out << run.entry << " at " << run.size; }

class DemoScript : public ::testing::TestWithParam<DemoRun> {};

TEST_P(DemoScript, EndsAsTheReadmePromises) {
    const auto found = promises().find(GetParam().entry);
    ASSERT_NE(found, promises().end()) << "no promise for " << GetParam().entry;
    const DemoPromise& promise = found->second;
    std::vector<std::string> extra = {"--size", GetParam().size};
    if (!promise.profile.empty()) {
        extra.insert(extra.end(), {"--host", (fs::path(engine::findResourcePack()) / "demo" / promise.profile).string()});
    }
    const LogLines log;
    PlayRun run;
    EXPECT_EQ(run.play(GetParam().entry, extra), 0) << run.hostLogText();
    EXPECT_TRUE(reportsMatch(run.reports(), promise.reports)) << run.hostLogText();
    // A demo plays cleanly: a warning from one (a touch begun twice) is a fault.
    for (const std::string& line : log.lines()) EXPECT_TRUE(line.starts_with("footy-play: ")) << line;
}

std::vector<DemoRun> everyEntryAtBothSizes() {
    std::vector<DemoRun> runs;
    for (const LaunchEntry& entry : launchTable()) {
        for (const char* size : {"640x960", "640x1136"}) runs.push_back({std::string(entry.name), size});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, DemoScript, ::testing::ValuesIn(everyEntryAtBothSizes()),
                         [](const auto& info) {
                             std::string size = info.param.size;
                             size[size.find('x')] = '_';
                             return info.param.entry + "_" + size;
                         });

}  // namespace
