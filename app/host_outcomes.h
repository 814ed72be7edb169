#pragma once

#include <span>
#include <string_view>
#include <vector>

// What the module reports to the host, as the host sees it: the
// DataWrapperJava method and the value it carries. The README's table of
// outcomes is checked against this one.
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

// One entry point as the host and a level designer meet it.
struct EntryPointGuide {
    std::string_view entry;
    std::string_view plays;                  // what the host's call puts on screen
    std::vector<const HostOutcome*> reports;  // what it can report, in the order of hostOutcomes()
};

// A guide for every entry point of the launch table, in its order.
std::span<const EntryPointGuide> entryPointGuides();
// Null when the entry point has no guide.
const EntryPointGuide* findEntryPointGuide(std::string_view entry);

// The entry point on one line, as `footy-play --list` prints it: its name,
// what it plays and what it reports; the bare name when it has no guide.
std::string describeEntryPoint(std::string_view entry);
