/*
 * Runs the player in this process on a temporary resource folder and compares the host calls it
 * logged with expected patterns. Resources, profile and input script are written first; play()
 * then passes on the paths of those that were set and keeps the output. reports() and answerOf()
 * read the output of the latest play().
 */
#include "support/play_run.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "player/host_methods.h"
#include "player/player.h"

namespace {

std::string fieldOf(const std::string& line, const std::regex& pattern) {
    std::smatch match;
    return std::regex_search(line, match, pattern) ? match[1].str() : std::string();
}

const std::regex callField("\"call\":\"([^\"]*)\"");
const std::regex argsField("\"args\":\\[([^\\]]*)\\]");
// Stops at the first comma or closing brace and keeps the quotes, so a text answer comes back
// quoted and a list only in part.
const std::regex resultField("\"result\":([^,}]*)");

bool isGetter(const std::string& call) {
    const HostMethod* method = findHostMethod(call);
    return method && method->answer != HostAnswer::Nothing;
}

// A star accepts anything, a plus any number above 0, and bars separate choices: "0|2" accepts 0
// or 2 but not 1.
bool argumentMatches(const std::string& actual, const std::string& expected) {
    if (expected == "*" || expected == actual) return true;
    if (expected == "+") {
        char* end = nullptr;
        const double value = std::strtod(actual.c_str(), &end);
        // The whole text must be a number, so "0.5" passes while "0", "1x" and an empty argument
        // do not.
        return end && *end == '\0' && !actual.empty() && value > 0.0;
    }
    std::istringstream choices(expected);
    for (std::string choice; std::getline(choices, choice, '|');) {
        if (choice == actual) return true;
    }
    return false;
}

// Names must be equal, and only the part in parentheses is a pattern. "playResult(0|1)" matches
// "playResult(1)"; an expectation without parentheses needs an exact match.
bool reportMatches(const std::string& actual, const std::string& expected) {
    const auto open = expected.find('(');
    const auto actualOpen = actual.find('(');
    if (open == std::string::npos || actualOpen == std::string::npos) return actual == expected;
    if (actual.substr(0, actualOpen) != expected.substr(0, open)) return false;
    // The 2 takes off both parentheses, so the pattern must end with its closing one.
    const std::string want = expected.substr(open + 1, expected.size() - open - 2);
    const std::string got = actual.substr(actualOpen + 1, actual.size() - actualOpen - 2);
    return argumentMatches(got, want);
}

}  // namespace

// The process id keeps parallel test programs apart, and the counter keeps apart several runs
// within one.
PlayRun::PlayRun() {
    static std::atomic<int> serial{0};
    root_ = std::filesystem::temp_directory_path() /
            ("footy_play_run_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(root_ / "GameScenes");
}

// Uses the overload with an error code, because a failed removal must not throw from a destructor.
PlayRun::~PlayRun() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void PlayRun::writeResource(const std::string& relative, const std::string& content) const {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << content;
}

// Takes only the inside of the dictionary. The flag makes the next play() pass the file with
// --host.
void PlayRun::setProfile(const std::string& dictBody) {
    std::ofstream(root_ / "profile.plist") << plistDict(dictBody);
    hasProfile_ = true;
}

void PlayRun::setInput(const std::string& script) {
    std::ofstream(root_ / "run.input") << script;
    hasInput_ = true;
}

// The seed is fixed at 7 so that runs repeat, and the extra arguments go last. Each call replaces
// the text and log of the one before.
int PlayRun::play(const std::string& entry, const std::vector<std::string>& extra) {
    std::vector<std::string> arguments = {entry, "--headless", "--seed", "7", "--resources", root_.string()};
    if (hasProfile_) arguments.insert(arguments.end(), {"--host", (root_ / "profile.plist").string()});
    if (hasInput_) arguments.insert(arguments.end(), {"--input", (root_ / "run.input").string()});
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::ostringstream out;
    const int status = runPlayer(arguments, out);
    text_ = out.str();
    log_.clear();
    std::istringstream lines(text_);
    for (std::string line; std::getline(lines, line);) log_.push_back(line);
    return status;
}

std::vector<std::string> PlayRun::reports() const { return reportsIn(log_); }

std::vector<std::string> reportsIn(const std::vector<std::string>& hostLog) {
    std::vector<std::string> out;
    for (const std::string& line : hostLog) {
        const std::string call = fieldOf(line, callField);
        // Lines without a call field are other output and are skipped, as are calls that only ask
        // the host for something.
        if (call.empty() || isGetter(call)) continue;
        out.push_back(call + "(" + fieldOf(line, argsField) + ")");
    }
    return out;
}

// Gives the answer to the first such call, or an empty text if the getter was not called.
std::string PlayRun::answerOf(const std::string& getter) const {
    for (const std::string& line : log_) {
        if (fieldOf(line, callField) == getter) return fieldOf(line, resultField);
    }
    return {};
}

// The order and the number of reports must both agree, so an extra report fails as surely as a
// missing one.
bool reportsMatch(const std::vector<std::string>& reports, const std::vector<std::string>& expected) {
    if (reports.size() != expected.size()) return false;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (!reportMatches(reports[i], expected[i])) return false;
    }
    return true;
}

// Builds the input script for one shot. Each wait holds the script until its target is there, so
// the tap on the close-up ball comes only after the drag has brought it up.
std::string kick(int dx, int dy, int tapX, int tapY) {
    return "wait ballTouchArea\ndrag ballTouchArea " + std::to_string(dx) + " " + std::to_string(dy) +
           " 0.5\nwait closeupBall\ntap closeupBall " + std::to_string(tapX) + " " + std::to_string(tapY) + "\n";
}
