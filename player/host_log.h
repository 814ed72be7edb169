#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "bridge/in_process_host.h"

// The host log: every call into the host as one JSON object a line, e.g.
//   {"frame":141,"time":2.350,"call":"finishGameSceneWithStatus","args":[10]}
// Keys in this order: "frame" (frames run since the entry call), "time"
// (scene seconds, three decimals), "call" (the DataWrapperJava method name, or
// the ManagerWrapper name of a call the phone host has no method for),
// "args" (always there), then "result" for an answered getter, "absent":true
// for a method the host lacks, "ignored":true for a call with no host method.

// The call as one line, without the line break.
std::string formatHostCall(const bridge::HostCall& call, bool absent, std::uint64_t frame, double seconds);

// A JSON string literal: quotes, backslashes and control characters escaped,
// UTF-8 kept; bytes that are not UTF-8 become U+FFFD.
std::string jsonText(std::string_view text);
// The shortest decimal that reads back as the same float ("10", "2.35",
// "1e+20"); null when it is not finite, which JSON cannot say.
std::string jsonFloat(float value);

// Writes formatted calls to a stream, one a line, flushed at each line so a
// reader following a window run sees each call as it happens.
class HostLog {
public:
    explicit HostLog(std::ostream& out) : out_(out) {}
    void write(const bridge::HostCall& call, bool absent, std::uint64_t frame, double seconds);

private:
    std::ostream& out_;
};
