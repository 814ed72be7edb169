/*
 * Collects the engine's log lines in one process-wide list while a LogLines object is alive. The
 * constructor empties the list and installs the sink, and the destructor takes the sink out. A
 * mutex guards the list, as lines may come from several threads.
 */
#include "support/log_lines.h"

#include <mutex>

#include "engine/log.h"

namespace {

std::mutex linesMutex;
std::vector<std::string> captured;

void keep(std::string_view line) {
    std::lock_guard lock(linesMutex);
    captured.emplace_back(line);
}

}  // namespace

LogLines::LogLines() {
    {
        std::lock_guard lock(linesMutex);
        captured.clear();
    }
    engine::setLogSink(keep);
}

LogLines::~LogLines() { engine::setLogSink(nullptr); }

// Returns a copy made under the lock, so callers can search it while new lines arrive.
std::vector<std::string> LogLines::lines() const {
    std::lock_guard lock(linesMutex);
    return captured;
}

std::size_t LogLines::countContaining(const std::string& text) const { return containing(text).size(); }

std::vector<std::string> LogLines::containing(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& line : lines()) {
        if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
}

std::string LogLines::text() const {
    std::string all;
    for (const std::string& line : lines()) all += line + "\n";
    return all;
}
