#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// One row of a play test's table: an entry point played headless through
// the player (seed 7), over resource files of the test's own, and what the
// host must see. Every member has an initializer, so a row names only the
// fields it sets without gcc's missing-initializer warning.
struct PlayRow {
    std::string name{};
    std::string entry{};
    // Files of the run's own resource root: "GameScenes/goal.plist" and its text.
    std::vector<std::pair<std::string, std::string>> resources{};
    // The inside of the host profile's <dict>; empty: the default host.
    std::string profile{};
    // The input script; none: the entry point's demo script from the pack.
    std::optional<std::string> script{};
    // More arguments of the player, e.g. {"--size", "640x1136"}.
    std::vector<std::string> extra{};
    int exitStatus = 0;
    // The reports, as reportsMatch takes them.
    std::vector<std::string> expected{};
};

// The one runner of the play tables: plays the row and expects its exit
// status and its reports, with the host log when either differs.
void expectPlay(const PlayRow& row);

void PrintTo(const PlayRow& row, std::ostream* out);

// The host profile (the inside of its <dict>) answering `level` to getLevel.
std::string levelProfile(int level);

// "level 2 at 640x1136": a row's name for one shipped level at one size.
std::string levelAtSize(int level, const std::string& size);
