// Every entry point of the launch table played in a player session over the
// demo pack, its demo script driving it, with the host changed one way at a
// time: each DataWrapperJava method absent, and each getter answering the
// extremes of its type (0, negative, the float's limits, NaN and the
// infinities; empty, 10 kB and number-damaged texts). Each run plays or
// refuses: it hands the screen back or runs out of time, a refused level
// file hands back with `back` alone, a scene that ends on its own (with the
// usual host and no touch at all it hands back) never runs out of time
// without a report, and no report carries a number that is not finite. Nothing crashes (the sanitizer build aborts on undefined
// behaviour too).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "app/app_delegate.h"
#include "app/launch_table.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "player/host_methods.h"
#include "player/play_session.h"
#include "support/log_lines.h"
#include "support/play_run.h"

namespace {

// One way the host differs from the player's defaults: one method absent or
// answering otherwise.
struct HostVariant {
    std::string what;
    std::string method;
    HostProfile profile;
};

std::string describe(const bridge::HostValue& answer) {
    if (const float* number = std::get_if<float>(&answer)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(*number));
        return text;
    }
    if (const int* number = std::get_if<int>(&answer)) return std::to_string(*number);
    if (const bool* flag = std::get_if<bool>(&answer)) return *flag ? "true" : "false";
    const std::string& text = std::get<std::string>(answer);
    if (text.size() <= 40) return "\"" + text + "\"";
    return "\"" + text.substr(0, 40) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

// `text` with every number in it (digits, points, a leading minus) written as `number`.
std::string withNumbersAs(const std::string& text, const std::string& number) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto isPart = [&](std::size_t at) {
            return at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.');
        };
        const bool starts = isPart(i) || (text[i] == '-' && isPart(i + 1));
        if (!starts) {
            out += text[i++];
            continue;
        }
        for (++i; isPart(i);) ++i;
        out += number;
    }
    return out;
}

// `piece` repeated, separated by ';', to 10 kB.
std::string tenKilobytesOf(const std::string& piece) {
    std::string text = piece;
    while (text.size() + 1 + piece.size() <= 10240) text += ";" + piece;
    return text;
}

// The extremes a getter of this kind may answer, made from its default.
std::vector<bridge::HostValue> extremesOf(HostAnswer kind, const std::optional<bridge::HostValue>& usual) {
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    switch (kind) {
    case HostAnswer::Int: return {0, -1, INT_MIN, INT_MAX};
    case HostAnswer::Float:
        return {0.0f, -1.0f, -3.4e38f, 3.4e38f, std::numeric_limits<float>::quiet_NaN(), Infinity, -Infinity};
    case HostAnswer::Bool: return {true, false};
    case HostAnswer::Text: {
        const std::string text = usual ? std::get<std::string>(*usual) : "1";
        std::vector<bridge::HostValue> texts = {std::string(), std::string(10240, 'x'), tenKilobytesOf(text)};
        for (const char* number : {"0", "-1", "3.4e38", "-3.4e38", "nan", "inf", "99999999999"}) {
            texts.emplace_back(withNumbersAs(text, number));
        }
        return texts;
    }
    case HostAnswer::Nothing: break;
    }
    return {};
}

// The sweep's two halves, each its own test: the methods absent, the getters' extreme answers.
enum class HostChange { Absent, Answers };

std::vector<HostVariant> hostVariants(HostChange change) {
    const HostProfile usual = defaultHostProfile();
    std::vector<HostVariant> variants;
    for (const HostMethod& method : dataWrapperMethods()) {
        const std::string name(method.name);
        if (change == HostChange::Absent) {
            HostVariant absent{name + " absent", name, usual};
            absent.profile.absent.insert(name);
            variants.push_back(std::move(absent));
            continue;
        }
        const auto found = usual.answers.find(name);
        const std::optional<bridge::HostValue> answer =
            found == usual.answers.end() ? std::nullopt : std::optional<bridge::HostValue>(found->second);
        for (const bridge::HostValue& extreme : extremesOf(method.answer, answer)) {
            HostVariant changed{name + " answering " + describe(extreme), name, usual};
            changed.profile.answers.insert_or_assign(name, extreme);
            variants.push_back(std::move(changed));
        }
    }
    return variants;
}

// One run of an entry point: its demo script over the pack, half a minute of
// scene time at most (each demo script and the race end within it).
struct EntryRun {
    std::optional<ExitCode> status;  // none when the run did not end by itself
    std::string ending;              // how the run's process ended, when not of itself
    std::set<std::string> methodsCalled;
    std::vector<std::string> reports;
    std::vector<std::string> log;
    std::string text;
};

// Whether a run is driven by the entry point's demo script or by no touch at all.
enum class Input { DemoScript, None };

// What one session leaves: its exit status, host log and log text, apart by NULs.
std::string playSession(const EntryPoint& entry, const HostProfile& profile, Input input) {
    engine::FileUtils::shared().setResourceRoots({engine::findResourcePack()});
    SessionSettings settings;
    settings.seed = 7;
    settings.maxSeconds = 30.0;
    settings.profile = profile;
    const std::string demo = engine::FileUtils::shared().fullPathForFilename("demo/" + std::string(entry.name) + ".input");
    if (!demo.empty() && input == Input::DemoScript) settings.script = readInputScript(demo).script;

    LogLines log;
    std::ostringstream hostLog;
    AppDelegate application;
    PlayTarget target;
    target.startUp = [&application] { application.applicationDidFinishLaunching(); };
    target.enter = [&entry] { launch(entry); };
    ExitCode status;
    {
        PlaySession session(std::move(settings), hostLog);
        status = session.run(target);
    }
    return std::to_string(exitStatus(status)) + '\0' + hostLog.str() + '\0' + log.text();
}

// What `work` gives when run in a child process, and how the child ended
// when it did not end of itself ("" when it did).
struct ChildOutput {
    std::string output;
    std::string ending;
};

ChildOutput inChildProcess(const std::function<std::string()>& work) {
    std::cout.flush();
    std::fflush(nullptr);
    int channel[2];
    if (pipe(channel) != 0) return {"", "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const std::string output = work();
        for (std::size_t written = 0; written < output.size();) {
            const ssize_t n = write(channel[1], output.data() + written, output.size() - written);
            if (n <= 0) _exit(3);
            written += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(channel[1]);
    ChildOutput result;
    char buffer[65536];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) {
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(channel[0]);
    int ended = 0;
    if (child < 0 || waitpid(child, &ended, 0) != child) return {"", "no child process"};
    if (WIFSIGNALED(ended)) result.ending = std::string("killed by ") + strsignal(WTERMSIG(ended));
    if (WIFEXITED(ended) && WEXITSTATUS(ended) != 0) result.ending = "exit " + std::to_string(WEXITSTATUS(ended));
    return result;
}

EntryRun runOf(const std::string& played) {
    EntryRun run;
    const auto first = played.find('\0');
    const auto second = first == std::string::npos ? first : played.find('\0', first + 1);
    if (second == std::string::npos) {
        run.ending = "nothing reported";
        return run;
    }
    run.status = static_cast<ExitCode>(std::stoi(played.substr(0, first)));
    const std::string hostLog = played.substr(first + 1, second - first - 1);
    const std::string logText = played.substr(second + 1);

    std::vector<std::string> lines;
    std::istringstream in(hostLog);
    for (std::string line; std::getline(in, line);) {
        const std::string callField = "\"call\":\"";
        const auto call = line.find(callField);
        if (call != std::string::npos) {
            const auto from = call + callField.size();
            run.methodsCalled.insert(line.substr(from, line.find('"', from) - from));
        }
        lines.push_back(line);
    }
    run.reports = reportsIn(lines);
    std::istringstream logLines(logText);
    for (std::string line; std::getline(logLines, line);) run.log.push_back(line);
    run.text = logText + hostLog;
    return run;
}

// Where a run plays: in this process, or in a child process that starts
// from the module as this process holds it, so that a run of an entry point
// that keeps what it read for the process (the race keeps its field) starts
// as the module does when loaded. A run that crashes a child is named.
enum class RunIn { ThisProcess, ChildProcess };

EntryRun playEntry(const EntryPoint& entry, const HostProfile& profile, RunIn where,
                   Input input = Input::DemoScript) {
    if (where == RunIn::ThisProcess) return runOf(playSession(entry, profile, input));
    const ChildOutput child = inChildProcess([&] { return playSession(entry, profile, input); });
    if (!child.ending.empty()) {
        EntryRun crashed;
        crashed.ending = child.ending;
        return crashed;
    }
    return runOf(child.output);
}

// Whether the entry point's second run in a process, on the same host, seed
// and script, differs from its first: then each run wants a process of its own.
bool playsOtherwiseTheSecondTime(const EntryPoint& entry) {
    const ChildOutput child = inChildProcess([&] {
        const EntryRun first = runOf(playSession(entry, defaultHostProfile(), Input::DemoScript));
        const EntryRun second = runOf(playSession(entry, defaultHostProfile(), Input::DemoScript));
        return std::string(first.reports == second.reports && first.methodsCalled == second.methodsCalled ? "same"
                                                                                                          : "other");
    });
    return child.output != "same";
}

// Whether the host heard of the scene's outcome: any report but the one
// that hides its loading screen.
bool reportsAnOutcome(const std::vector<std::string>& reports) {
    return std::any_of(reports.begin(), reports.end(),
                       [](const std::string& report) { return !report.starts_with("hideLoadingScene("); });
}

struct SweptEntry {
    const EntryPoint* entry;
    HostChange change;
};

void PrintTo(const SweptEntry& swept, std::ostream* out) { *out << swept.entry->name; }

class HostSweep : public ::testing::TestWithParam<SweptEntry> {};

TEST_P(HostSweep, EachChangePlaysOrRefusesCleanly) {
    const EntryPoint& entry = *GetParam().entry;
    // A method the entry never calls with the default answers cannot change
    // its run (seeded, the same up to that method's first call): only the
    // methods it calls are changed.
    const RunIn where = playsOtherwiseTheSecondTime(entry) ? RunIn::ChildProcess : RunIn::ThisProcess;
    const EntryRun usual = playEntry(entry, defaultHostProfile(), where);
    ASSERT_TRUE(usual.status == ExitCode::HandedBack || usual.status == ExitCode::OutOfTime)
        << usual.ending << "\n" << usual.text;
    // A countdown, a spin, a race: the scene ends with no touch at all.
    const bool endsOnItsOwn =
        playEntry(entry, defaultHostProfile(), where, Input::None).status == ExitCode::HandedBack;
    int played = 0;
    int refused = 0;
    for (const HostVariant& variant : hostVariants(GetParam().change)) {
        if (!usual.methodsCalled.contains(variant.method)) continue;
        ++played;
        SCOPED_TRACE(std::string(entry.name) + " with " + variant.what);
        const EntryRun run = playEntry(entry, variant.profile, where);
        ASSERT_TRUE(run.status) << "the run crashed: " << run.ending;
        EXPECT_TRUE(run.status == ExitCode::HandedBack || run.status == ExitCode::OutOfTime ||
                    run.status == ExitCode::ScriptStuck)
            << "status " << exitStatus(*run.status) << "\n" << run.text;
        for (const std::string& report : run.reports) {
            EXPECT_EQ(report.find("null"), std::string::npos) << "a number that is not finite: " << report;
        }
        if (endsOnItsOwn && run.status == ExitCode::OutOfTime) {
            EXPECT_TRUE(reportsAnOutcome(run.reports)) << "ran out of time without a report\n" << run.text;
        }
        bool levelFileRefused = false;
        for (const std::string& line : run.log) {
            levelFileRefused = levelFileRefused || line.find("the scene is not played") != std::string::npos;
        }
        if (levelFileRefused) {
            ++refused;
            EXPECT_EQ(run.reports, (std::vector<std::string>{"hideLoadingScene()", "back()"})) << run.text;
            // A host without `back` is handed nothing back: the scene waits.
            if (!variant.profile.isAbsent("back")) {
                EXPECT_EQ(run.status, ExitCode::HandedBack) << run.text;
            }
        }
    }
    // Every entry point calls the host; the roulette asks it nothing.
    if (GetParam().change == HostChange::Absent) {
        EXPECT_GT(played, 0);
    }
    std::cout << entry.name << (where == RunIn::ChildProcess ? " (a process a run)" : "") << ": "
              << usual.methodsCalled.size() << " host methods called, " << played
              << " hosts played, " << refused << " refused the level file\n";
}

std::vector<SweptEntry> everyEntryPoint(HostChange change) {
    std::vector<SweptEntry> entries;
    for (const EntryPoint& entry : entryPoints()) entries.push_back({&entry, change});
    return entries;
}

INSTANTIATE_TEST_SUITE_P(AbsentMethods, HostSweep, ::testing::ValuesIn(everyEntryPoint(HostChange::Absent)),
                         [](const auto& info) { return std::string(info.param.entry->name); });
INSTANTIATE_TEST_SUITE_P(ExtremeAnswers, HostSweep, ::testing::ValuesIn(everyEntryPoint(HostChange::Answers)),
                         [](const auto& info) { return std::string(info.param.entry->name); });

}  // namespace
