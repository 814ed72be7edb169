// The table of docs/host.md of what the module reports is the code's table of
// outcomes, row for row: the test prints the rows the document should hold
// when the two differ. Which entry points report each is theirs to say
// (`footy-play --list`), so a new entry point leaves the document as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/host_outcomes.h"

namespace {

std::string expectedRow(const HostOutcome& outcome) {
    const std::string value = outcome.code == HostOutcome::NoCode ? "—" : std::to_string(outcome.code);
    return "| `" + std::string(outcome.call) + "` | " + value + " | " + std::string(outcome.meaning) + " |";
}

// The rows of the table under "## What the module reports", in order.
std::vector<std::string> documentedRows() {
    std::ifstream in(std::filesystem::path(FOOTY_SOURCE_DIR) / "docs" / "host.md");
    std::vector<std::string> rows;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("#")) inSection = line == "## What the module reports";
        if (inSection && line.starts_with("| `")) rows.push_back(line);
    }
    return rows;
}

TEST(HostDocOutcomes, AreTheCodesTableRowForRow) {
    std::vector<std::string> expected;
    for (const HostOutcome& outcome : hostOutcomes()) expected.push_back(expectedRow(outcome));
    const std::vector<std::string> rows = documentedRows();
    std::string wanted;
    for (const std::string& row : expected) wanted += row + "\n";
    EXPECT_EQ(rows, expected) << "docs/host.md, under \"## What the module reports\", should hold these rows:\n" << wanted;
}

}  // namespace
