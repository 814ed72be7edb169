#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/host_outcomes.h"
#include "engine/scene.h"
#include "match/level_file_reader.h"

// An outcome an entry point makes for a reason of its own, in its own words
// where the table's short name would mislead.
struct OwnName {
    const HostOutcome* outcome;
    std::string_view name;
};

// What an entry point's demo hands the host, played headless with the pack's
// demo script of its name (where there is one) at 640x960 and 640x1136.
struct DemoExpectation {
    // A host profile of the pack's demo folder, or empty for the player's defaults.
    std::string_view hostProfile;
    // The host log's calls, in order: `(+)` stands for a number above 0,
    // `(a|b)` for either value, `(*)` for any.
    std::vector<std::string_view> reports;
};

// One native entry point of the host: everything about it in one row. The
// launch, the JNI export, the JVM tests' host activity, `footy-play --list`
// (the documentation's list of what each reports) and --check, and the
// tests over every entry point all read it.
struct EntryPoint {
    std::string_view name;  // letters and digits: the JNI export uses it unescaped
    // Builds its scene (already wrapped in a fresh scene where it shows a layer).
    std::function<engine::Scene*()> buildScene;
    std::string_view plays = {};  // what the host's call puts on screen
    // The level file its scene reads, without ".plist" (empty when none), and
    // the sections the scene reads of it: what `footy-play --check` holds it to.
    std::string_view levelFile = {};
    const LevelSections& (*sections)() = nullptr;
    std::vector<const HostOutcome*> reports = {};  // what it can report, in the order of hostOutcomes()
    std::vector<OwnName> ownNames = {};            // of some of those
    DemoExpectation demo = {};

    // What `outcome` means here in a few words: its own name, else the table's.
    std::string_view nameOf(const HostOutcome& outcome) const;
};

// Every entry point the module offers, in the host's order.
std::span<const EntryPoint> entryPoints();
// Null when there is no entry point of that name.
const EntryPoint* findEntryPoint(std::string_view name);

// The entry point on one line, as `footy-play --list` prints it: its name,
// what it plays, its level file and what it reports; the bare name when it
// is not an entry point.
std::string describeEntryPoint(std::string_view name);
