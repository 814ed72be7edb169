// The table of what the module reports to the host, against the launch
// table and against itself.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/entry_point_guide.h"
#include "app/launch_table.h"

namespace {

TEST(EntryPointGuides, DescribeEveryEntryPointOfTheLaunchTableInItsOrder) {
    const auto guides = entryPointGuides();
    // Fatal, because the loop uses one index for both tables and would run past the end of a
    // shorter launch table.
    ASSERT_EQ(guides.size(), launchTable().size()) << "an entry point without a guide, or a guide without one";
    for (std::size_t i = 0; i < guides.size(); ++i) {
        EXPECT_EQ(guides[i].entry, launchTable()[i].name);
        EXPECT_FALSE(guides[i].plays.empty()) << guides[i].entry;
        EXPECT_FALSE(guides[i].reports.empty()) << guides[i].entry;
        for (const HostOutcome* report : guides[i].reports) {
            ASSERT_NE(report, nullptr) << guides[i].entry << " names an outcome the table does not have";
        }
    }
}

// Reports are pointers into the outcome table, so comparing addresses compares rows. Strictly
// rising addresses rule out a wrong order and a repeat at once: rows 2, 5, 5 fail at the third.
TEST(EntryPointGuides, ListTheirReportsInTheTablesOrderEachOnce) {
    const auto outcomes = hostOutcomes();
    for (const EntryPointGuide& guide : entryPointGuides()) {
        const HostOutcome* previous = nullptr;
        for (const HostOutcome* report : guide.reports) {
            // Checked before the comparison, since the order of two pointers means something only
            // within one array.
            ASSERT_TRUE(report >= outcomes.data() && report < outcomes.data() + outcomes.size()) << guide.entry;
            if (previous) {
                EXPECT_LT(previous, report) << guide.entry << ": " << report->call << " " << report->code;
            }
            previous = report;
        }
    }
}

TEST(HostOutcomes, NameEachCallAndCodeOnce) {
    // The key is the pair, so one call may have several rows as long as their codes differ.
    std::set<std::pair<std::string, int>> seen;
    for (const HostOutcome& outcome : hostOutcomes()) {
        EXPECT_TRUE(seen.insert({std::string(outcome.call), outcome.code}).second) << outcome.call << " " << outcome.code;
        EXPECT_FALSE(outcome.name.empty());
        EXPECT_FALSE(outcome.meaning.empty());
    }
}

// Matches by address, not by content: a guide has to point at the table's own row, and
// hostOutcomes() has to give the same storage on each call. An equal copy of an outcome would
// count as unreported.
TEST(HostOutcomes, EveryOutcomeIsReportedBySomeEntryPoint) {
    std::set<const HostOutcome*> reported;
    for (const EntryPointGuide& guide : entryPointGuides()) reported.insert(guide.reports.begin(), guide.reports.end());
    for (const HostOutcome& outcome : hostOutcomes()) {
        EXPECT_TRUE(reported.contains(&outcome)) << outcome.call << " " << outcome.code << " is reported by no entry point";
    }
}

TEST(EntryPointGuides, ADescriptionIsTheNameWhatItPlaysAndItsReports) {
    EXPECT_EQ(describeEntryPoint("goHorseRacing"),
              "goHorseRacing: a horse race over the host's field; nothing to touch; reports finishRaceHorses "
              "(finishing order); finishHorseRacing");
    // An unknown name comes back as it was given, with no colon or further parts, so callers get
    // printable text without looking the name up first.
    EXPECT_EQ(describeEntryPoint("goNowhere"), "goNowhere");
}

}  // namespace
