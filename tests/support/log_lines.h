#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The engine's log lines written while it is alive, from any thread, in
// order (one capture at a time).
class LogLines {
public:
    LogLines();
    ~LogLines();
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> lines() const;
    std::size_t countContaining(const std::string& text) const;
    // The lines that hold `text`.
    std::vector<std::string> containing(const std::string& text) const;
    std::string text() const;
};
