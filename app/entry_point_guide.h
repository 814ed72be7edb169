#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/host_outcomes.h"
#include "match/level_file_reader.h"

// An outcome an entry point makes for a reason of its own, in its own words
// where the table's short name would mislead.
struct OwnName {
    const HostOutcome* outcome;
    std::string_view name;
};

// One entry point as the host and a level designer meet it.
struct EntryPointGuide {
    std::string_view entry;
    std::string_view plays;  // what the host's call puts on screen
    // The level file its scene reads, without ".plist" (empty when none), and
    // the sections the scene reads of it: what `footy-play --check` holds it to.
    std::string_view levelFile;
    const LevelSections& (*sections)();
    std::vector<const HostOutcome*> reports;  // what it can report, in the order of hostOutcomes()
    std::vector<OwnName> ownNames = {};       // of some of those

    // What `outcome` means here in a few words: its own name, else the table's.
    std::string_view nameOf(const HostOutcome& outcome) const;
};

// A guide for every entry point of the launch table, in its order.
std::span<const EntryPointGuide> entryPointGuides();
// Null when the entry point has no guide.
const EntryPointGuide* findEntryPointGuide(std::string_view entry);

// The entry point on one line, as `footy-play --list` prints it: its name,
// what it plays, its level file and what it reports; the bare name when it
// has no guide.
std::string describeEntryPoint(std::string_view entry);
