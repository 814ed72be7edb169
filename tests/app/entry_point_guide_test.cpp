// The table of what the module reports to the host, against the launch
// table and against itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/entry_points.h"
#include "app/launch_table.h"

namespace {

// Each row must say what it plays and report at least one outcome.
TEST(EntryPoints, DescribeEveryEntryPointOfTheLaunchTableInItsOrder) {
    const auto guides = entryPoints();
    ASSERT_EQ(guides.size(), entryPoints().size()) << "an entry point without a guide, or a guide without one";
    for (std::size_t i = 0; i < guides.size(); ++i) {
        EXPECT_EQ(guides[i].name, entryPoints()[i].name);
        EXPECT_FALSE(guides[i].plays.empty()) << guides[i].name;
        EXPECT_FALSE(guides[i].reports.empty()) << guides[i].name;
        // Reports are pointers to rows of the outcome table, and a null one stands for an outcome
        // that the table lacks. The assertion stops before anything reads through it.
        for (const HostOutcome* report : guides[i].reports) {
            ASSERT_NE(report, nullptr) << guides[i].name << " names an outcome the table does not have";
        }
    }
}

// Because reports point into the table, comparing addresses compares row positions. Strictly
// rising addresses rule out both a wrong order and a repeated row. This relies on hostOutcomes()
// referring to the same storage at every call.
TEST(EntryPoints, ListTheirReportsInTheTablesOrderEachOnce) {
    const auto outcomes = hostOutcomes();
    for (const EntryPoint& guide : entryPoints()) {
        const HostOutcome* previous = nullptr;
        for (const HostOutcome* report : guide.reports) {
            // Checked before the comparison below, since ordering two pointers means something
            // only when both lie in the same array.
            ASSERT_TRUE(report >= outcomes.data() && report < outcomes.data() + outcomes.size()) << guide.name;
            if (previous) {
                EXPECT_LT(previous, report) << guide.name << ": " << report->call << " " << report->code;
            }
            previous = report;
        }
    }
}

TEST(HostOutcomes, NameEachCallAndCodeOnce) {
    // The key is the call together with its code, so one call may fill several rows, such as
    // finishGameSceneWithStatus with 15, 16, 18 and 21.
    std::set<std::pair<std::string, int>> seen;
    for (const HostOutcome& outcome : hostOutcomes()) {
        EXPECT_TRUE(seen.insert({std::string(outcome.call), outcome.code}).second) << outcome.call << " " << outcome.code;
        EXPECT_FALSE(outcome.name.empty());
        EXPECT_FALSE(outcome.meaning.empty());
    }
}

// An entry point may reword an outcome, but only one that is among its own reports, and the
// wording must differ from the table's name, or it would add nothing.
TEST(EntryPoints, NameInTheirOwnWordsOnlyWhatTheyReport) {
    for (const EntryPoint& guide : entryPoints()) {
        for (const OwnName& own : guide.ownNames) {
            ASSERT_NE(own.outcome, nullptr) << guide.name;
            EXPECT_NE(std::find(guide.reports.begin(), guide.reports.end(), own.outcome), guide.reports.end())
                << guide.name << ": " << own.name;
            EXPECT_NE(own.name, own.outcome->name) << guide.name;
        }
    }
}

TEST(HostOutcomes, EveryOutcomeIsReportedBySomeEntryPoint) {
    // Collects row addresses from all entry points; a table row whose address is absent here is
    // one that the host would be told about in vain.
    std::set<const HostOutcome*> reported;
    for (const EntryPoint& guide : entryPoints()) reported.insert(guide.reports.begin(), guide.reports.end());
    for (const HostOutcome& outcome : hostOutcomes()) {
        EXPECT_TRUE(reported.contains(&outcome)) << outcome.call << " " << outcome.code << " is reported by no entry point";
    }
}

// The text is the name, a colon, what it plays and then the reports. Codes of one call are joined
// by commas behind it, and different calls are separated by semicolons.
TEST(EntryPoints, ADescriptionIsTheNameWhatItPlaysAndItsReports) {
    EXPECT_EQ(describeEntryPoint("goHorseRacing"),
              "goHorseRacing: a horse race over the host's field; nothing to touch; reports finishRaceHorses "
              "(finishing order); finishHorseRacing");
    // An outcome an entry point makes for a reason of its own is named in its own words.
    const std::pair<const char*, const char*> ownWords[] = {
        {"goTackle", "; reports finishGameSceneWithStatus 15 tackle, 18 turnover, 21 receiver over the limit line; "
                     "calculateBallFly (metres flown); back"},
        {"goDefensiveSpoil", "; reports finishGameSceneWithStatus 16 spoil or mark, 18 turnover, 21 fail to catch; "
                             "calculateBallFly (metres flown, not after the close-up); back"},
        {"goMarkForward", "; reports finishGameSceneWithStatus 16 spoil or mark, 18 turnover, 21 fail to catch; "
                          "calculateBallFly (metres flown, not after the close-up); back"},
    };
    for (const auto& [entry, reports] : ownWords) {
        const std::string line = describeEntryPoint(entry);
        // Compares only the tail, so the part about what is played can change without touching
        // this test.
        EXPECT_TRUE(line.ends_with(reports)) << line;
    }
    // An unknown name comes back unchanged, with no colon or reports.
    EXPECT_EQ(describeEntryPoint("goNowhere"), "goNowhere");
}

}  // namespace
