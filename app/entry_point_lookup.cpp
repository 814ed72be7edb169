/*
 * Looks up rows of entryPoints() and words them for people. findEntryPoint() returns a pointer
 * into that table, or null, and describeEntryPoint() builds its line from the row found, wording
 * each report through nameOf(). Nothing is stored here, so a new row shows up without a change to
 * this code.
 */
#include "app/entry_points.h"

std::string_view EntryPoint::nameOf(const HostOutcome& outcome) const {
    for (const OwnName& own : ownNames) {
        if (own.outcome == &outcome) return own.name;
    }
    return outcome.name;
}

const EntryPoint* findEntryPoint(std::string_view name) {
    for (const EntryPoint& entry : entryPoints()) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

std::string describeEntryPoint(std::string_view name) {
    std::string line(name);
    const EntryPoint* entry = findEntryPoint(name);
    if (!entry) return line;
    line += ": " + std::string(entry->plays);
    if (!entry->levelFile.empty()) line += " (level file " + std::string(entry->levelFile) + ")";
    line += "; reports";
    std::string_view lastCall;
    for (const HostOutcome* report : entry->reports) {
        const std::string_view said = entry->nameOf(*report);
        if (report->code == HostOutcome::NoCode) {
            line += (lastCall.empty() ? " " : "; ") + std::string(report->call);
            if (said != report->call) line += " (" + std::string(said) + ")";
        } else {
            // Codes of the same call follow each other after commas; a different call starts a new
            // group after "; ".
            line += report->call == lastCall ? ", " : (lastCall.empty() ? " " : "; ") + std::string(report->call) + " ";
            line += std::to_string(report->code) + " " + std::string(said);
        }
        lastCall = report->call;
    }
    return line;
}
