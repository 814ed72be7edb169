/*
 * Carries out one table row as a headless player run, and builds the names and profiles that rows
 * use.
 */
#include "support/play_row.h"

#include <gtest/gtest.h>

#include "support/play_run.h"

void expectPlay(const PlayRow& row) {
    PlayRun run;
    for (const auto& [relative, content] : row.resources) run.writeResource(relative, content);
    if (!row.profile.empty()) run.setProfile(row.profile);
    if (row.script) run.setInput(*row.script);
    // Both checks are EXPECT, so a wrong exit status does not hide wrong reports.
    EXPECT_EQ(run.play(row.entry, row.extra), row.exitStatus) << row.name << "\n" << run.hostLogText();
    EXPECT_TRUE(reportsMatch(run.reports(), row.expected)) << row.name << "\n" << run.hostLogText();
}

// GoogleTest finds this overload and names the row in its messages.
void PrintTo(const PlayRow& row, std::ostream* out) { *out << row.name; }

std::string levelProfile(int level) {
    return "<key>getLevel</key><integer>" + std::to_string(level) + "</integer>";
}

std::string levelAtSize(int level, const std::string& size) {
    return "level " + std::to_string(level) + " at " + size;
}
