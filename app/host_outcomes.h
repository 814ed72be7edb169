#pragma once

#include <span>
#include <string_view>

// What the module reports to the host, as the host sees it: the
// DataWrapperJava method and the value it carries. The table of outcomes in
// docs/host.md is checked against this one.
struct HostOutcome {
    // Calls whose argument is a measure or a text carry no code.
    static constexpr int NoCode = -1;

    std::string_view call;     // the DataWrapperJava method
    int code;                  // the value passed, or NoCode
    std::string_view name;     // a few words, as --list prints them
    std::string_view meaning;  // what happened, and what the host does about it
};

// Every outcome the module reports, each (call, code) once.
std::span<const HostOutcome> hostOutcomes();
// The outcome of `call` with `code`; null when the module reports no such one.
const HostOutcome* findHostOutcome(std::string_view call, int code = HostOutcome::NoCode);
