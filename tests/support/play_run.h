#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/property_list_writer.h"

// One headless run of the desktop player, as the command line would make it,
// with a resource root of the test's own searched before the demo pack.
class PlayRun {
public:
    PlayRun();
    ~PlayRun();
    PlayRun(const PlayRun&) = delete;
    PlayRun& operator=(const PlayRun&) = delete;

    // Files of the run's own resource root (e.g. "GameScenes/goal.plist").
    void writeResource(const std::string& relative, const std::string& content) const;
    const std::filesystem::path& resourceRoot() const { return root_; }
    // A host profile of these getter answers (the inside of a <dict>).
    void setProfile(const std::string& dictBody);
    void setInput(const std::string& script);

    // Runs `entry` headless with seed 7 and the extra arguments; returns the exit status.
    int play(const std::string& entry, const std::vector<std::string>& extra = {});

    // The host log, one JSON object a line.
    const std::vector<std::string>& hostLog() const { return log_; }
    const std::string& hostLogText() const { return text_; }
    // The calls that report to the host or act on it, as "name(args)" in
    // order: every call but the getters.
    std::vector<std::string> reports() const;
    // The answer the host gave `getter`, as logged; "" when it was not asked.
    std::string answerOf(const std::string& getter) const;

private:
    std::filesystem::path root_;
    bool hasProfile_ = false;
    bool hasInput_ = false;
    std::vector<std::string> log_;
    std::string text_;
};

// The reports of a host log (one JSON object a line): every call but the
// getters, as "name(args)" in order.
std::vector<std::string> reportsIn(const std::vector<std::string>& hostLog);

// The host-log matchers. Whether `reports` are `expected`, one for one. An expected entry matches
// exactly, except "name(+)" (one number above 0), "name(*)" (any arguments)
// and "name(a|b)" (either argument).
bool reportsMatch(const std::vector<std::string>& reports, const std::vector<std::string>& expected);

// The input script of one kick: draw back from the ball by (dx, dy) window
// points, let go, tap the close-up ball at an offset from its centre.
std::string kick(int dx, int dy, int tapX = 0, int tapY = 0);
