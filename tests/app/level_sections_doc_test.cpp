// The tables of docs/level-files.md are the scenes' own tables: every
// section an entry point's scene reads has its row there, with its key, value, need and range as the scene reads them. The
// test prints the rows it expects when one is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/entry_points.h"

namespace {

std::string valueOf(const LevelSection& section) {
    const auto number = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return std::string(text);
    };
    const auto range = [&](std::string kind) {
        if (!section.limited) return kind;
        return kind + ", " + number(section.minimum) + " to " + number(section.maximum);
    };
    switch (section.type) {
    case LevelEntryType::Dictionary: return "dictionary";
    case LevelEntryType::Points: return "array of points";
    case LevelEntryType::Point: return "point";
    case LevelEntryType::Bool: return "`<true/>` or `<false/>`";
    case LevelEntryType::Int: return range("integer");
    case LevelEntryType::Float: return range("number");
    case LevelEntryType::String: return "string";
    }
    return "?";
}

std::string needOf(const LevelSection& section) {
    switch (section.need) {
    case LevelEntryNeed::Required: return "required";
    case LevelEntryNeed::IfSectionPresent: return "if the section is there";
    case LevelEntryNeed::Optional: return "optional";
    case LevelEntryNeed::Expected: return "expected";
    }
    return "?";
}

// "| `name` | `keyWord N` | value | need |": a row's start, before what the section sets.
std::string rowStart(const LevelSection& section) {
    return "| `" + std::string(section.name) + "` | `" + section.keyWord + " N` | " + valueOf(section) + " | " +
           needOf(section) + " | ";
}

TEST(LevelFilesDocSections, HoldARowForEverySectionASceneReads) {
    std::ifstream in(std::filesystem::path(FOOTY_SOURCE_DIR) / "docs" / "level-files.md");
    std::set<std::string> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("| `")) rows.insert(line);
    }
    std::set<std::string> sections;
    for (const EntryPoint& guide : entryPoints()) {
        if (!guide.sections) continue;
        for (const LevelSection& section : guide.sections()) {
            const std::string start = rowStart(section);
            if (!sections.insert(start).second) continue;
            const bool found = std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
                return row.starts_with(start) && row.size() > start.size() + 2;
            });
            EXPECT_TRUE(found) << guide.name << " reads a section docs/level-files.md does not show as\n"
                               << start << "what it sets |";
        }
    }
    EXPECT_FALSE(sections.empty());
}

}  // namespace
