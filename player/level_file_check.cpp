/*
 * Checks a parsed level file against a table of the sections its scenes read, and gives the
 * problems as data for the caller to print. A first pass over the file warns of sections and keys
 * nobody reads and gathers the set of levels; a second pass goes section by section, using that
 * set to tell a gap in one section from a level missing everywhere, and then checks each value's
 * type, range, point or picture. Ground pictures are held against a list filled from the
 * field-length file, so that file has to be checked first. Problems with level 0 belong to no
 * single level.
 */
#include "player/level_file_check.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/geometry_strings.h"
#include "player/number_text.h"

std::string formatProblem(const LevelProblem& problem) {
    std::string line = problem.file + ":";
    if (problem.line > 0) line += std::to_string(problem.line) + ":";
    if (problem.column > 0) line += std::to_string(problem.column) + ":";
    line += " ";
    if (problem.severity == LevelProblem::Severity::Warning) line += "warning: ";
    std::string where;
    if (!problem.section.empty()) where += "section \"" + problem.section + "\"";
    if (!problem.key.empty()) where += (where.empty() ? "" : ", ") + std::string("key \"") + problem.key + "\"";
    if (problem.level > 0) where += (where.empty() ? "" : ", ") + std::string("level ") + std::to_string(problem.level);
    if (!where.empty()) line += where + ": ";
    return line + problem.text;
}

namespace {

using Severity = LevelProblem::Severity;

// Edits between two names, for a suggestion when a section is misspelt.
std::size_t editDistance(const std::string& a, const std::string& b) {
    // One row of the usual distance table is enough: after round i, row[j] is the number of edits
    // between the first i letters of a and the first j of b. "bal" to "ball" gives 1; two swapped
    // letters, as in "gaol" for "goal", give 2.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous round's value at j - 1, which the loop has already overwritten in the
        // row by the time it is needed.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The level of a key "<keyWord> <N>" as the scene forms it; nothing for any other key.
std::optional<int> levelOfKey(const std::string& key, const std::string& keyWord) {
    if (!key.starts_with(keyWord + " ")) return std::nullopt;
    const std::string number = key.substr(keyWord.size() + 1);
    const auto level = parseWholeNumber(number, 0, INT_MAX);
    // Writing the number back out accepts only the spelling a scene would form: "level 3" gives 3,
    // while "level 03" does not match "3" and gives nothing. So each level has one possible key
    // per section. Level 0 does come back, and callers must deal with it.
    if (!level || std::to_string(*level) != number) return std::nullopt;
    return static_cast<int>(*level);
}

std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Serves for one call of run or unread, since both move the gathered problems out. It keeps
// references to the file name, sections and pictures, which must outlive it.
class FileCheck {
public:
    FileCheck(const std::string& file, const LevelSections& sections, const GroundPictures& ground)
        : file_(file), sections_(sections), ground_(ground) {}

    std::vector<LevelProblem> run(const PlistNode& root) {
        if (root.kind != PlistNode::Kind::Dict) {
            report(Severity::Error, root.line, {}, {}, 0,
                   std::string("the file holds ") + describeKind(root.kind) + ", not a dictionary of sections");
            return std::move(problems_);
        }
        unreadSections(root);
        // Must run before checkSection, which needs both the highest level and the held_ set
        // filled here.
        const int highest = levels(root);
        for (const LevelSection& section : sections_) checkSection(root, section, highest);
        // The checks go section by section, not in file order, so the result is sorted by line.
        // The stable sort keeps problems on one line in the order they were found.
        std::stable_sort(problems_.begin(), problems_.end(),
                         [](const LevelProblem& a, const LevelProblem& b) { return a.line < b.line; });
        return std::move(problems_);
    }

    // Gives only the warnings about unread sections; a root that is no dictionary yields nothing
    // here, where run would report it.
    std::vector<LevelProblem> unread(const PlistNode& root) {
        if (root.kind == PlistNode::Kind::Dict) unreadSections(root);
        return std::move(problems_);
    }

private:
    void report(Severity severity, int line, const std::string& section, const std::string& key, int level,
                std::string text) {
        // The column is always 0, which formatProblem leaves out; only a file that cannot be
        // parsed has a column to show.
        problems_.push_back({severity, file_, line, 0, section, key, level, std::move(text)});
    }

    const LevelSection* sectionNamed(const std::string& name) const {
        for (const LevelSection& section : sections_) {
            if (name == section.name) return &section;
        }
        return nullptr;
    }

    void unreadSections(const PlistNode& root) {
        for (const PlistEntry& entry : root.entries) {
            if (sectionNamed(entry.key)) continue;
            std::string text = "no scene reads this section";
            // Starting at 3 limits suggestions to names at most two edits away. With equal
            // distances the earlier section wins, and one the file already has is not suggested:
            // "bal" brings up "ball" only when there is no "ball" section.
            std::size_t nearest = 3;
            for (const LevelSection& section : sections_) {
                const std::size_t distance = editDistance(entry.key, section.name);
                if (distance < nearest && !root.find(section.name)) {
                    nearest = distance;
                    text = std::string("no scene reads this section; is it \"") + section.name + "\"?";
                }
            }
            report(Severity::Warning, entry.line, entry.key, {}, 0, text);
        }
    }

    // Every level the sections hold, each one's absence from all of them
    // reported; gives the highest.
    int levels(const PlistNode& root) {
        std::set<int> held;
        for (const LevelSection& section : sections_) {
            const PlistEntry* found = root.find(section.name);
            // A section that is missing or of the wrong kind is passed over quietly, because
            // checkSection reports it.
            if (!found || found->value.kind != PlistNode::Kind::Dict) continue;
            for (const PlistEntry& entry : found->value.entries) {
                const auto level = levelOfKey(entry.key, section.keyWord);
                if (level) {
                    held.insert(*level);
                } else {
                    report(Severity::Warning, entry.line, section.name, entry.key, 0,
                           std::string("the scene reads no such key; its keys here are \"") + section.keyWord +
                               " N\" for level N");
                }
            }
        }
        // Level 0 is a key the scene could form but counts as no level, so a file holding nothing
        // else is reported as having none.
        held.erase(0);
        held_ = held;
        if (held.empty()) {
            report(Severity::Error, root.line, {}, {}, 0, "the file has no level: no section holds a level 1 or above");
            // A highest level of 0 keeps checkSection from looking for missing entries, while its
            // checks of the sections and of existing values still run.
            return 0;
        }
        const int highest = *held.rbegin();
        // With levels 1, 2 and 4 held the highest is 4, and level 3 is reported once here. The
        // highest itself needs no test, being taken from the set.
        for (int level = 1; level < highest; ++level) {
            if (!held.contains(level)) {
                report(Severity::Error, root.line, {}, {}, level,
                       "no section has this level, though the file goes up to level " + std::to_string(highest));
            }
        }
        return highest;
    }

    void checkSection(const PlistNode& root, const LevelSection& section, int highest) {
        const PlistEntry* found = root.find(section.name);
        if (!found) {
            // An Optional section may be missing without a word; the other needs decide between an
            // error and a warning.
            if (section.need == LevelEntryNeed::Required) {
                report(Severity::Error, root.line, section.name, {}, 0, "the section is missing; the scene needs it for every level");
            } else if (section.need == LevelEntryNeed::Expected) {
                report(Severity::Warning, root.line, section.name, {}, 0,
                       "the section is missing; the scene plays every level on its default");
            }
            return;
        }
        if (found->value.kind != PlistNode::Kind::Dict) {
            report(Severity::Error, found->line, section.name, {}, 0,
                   std::string("the section is ") + describeKind(found->value.kind) + ", not a dictionary of levels");
            return;
        }
        std::map<int, const PlistEntry*> entries;
        for (const PlistEntry& entry : found->value.entries) {
            // The map points into the parsed file, which must stay unchanged while it is in use.
            // If a key occurs twice, the first entry is kept.
            if (const auto level = levelOfKey(entry.key, section.keyWord)) entries.emplace(*level, &entry);
        }
        for (int level = 1; level <= highest; ++level) {
            // A level no section has is reported once, as the file's.
            if (entries.contains(level) || section.need == LevelEntryNeed::Optional || !held_.contains(level)) continue;
            // Optional has been skipped above, so what is not Expected is Required and makes an
            // error. If this section has levels 1 and 3 and another has 2, then level 2 is
            // reported here at the section's own line.
            const bool expected = section.need == LevelEntryNeed::Expected;
            report(expected ? Severity::Warning : Severity::Error, found->line, section.name,
                   std::string(section.keyWord) + " " + std::to_string(level), level,
                   expected ? "the entry is missing; the scene plays the level on its default"
                            : "the entry is missing, though the file goes up to level " + std::to_string(highest));
        }
        // Goes over the entries themselves rather than the range 1 to highest, so a level 0 entry
        // has its value checked as well.
        for (const auto& [level, entry] : entries) checkValue(section, level, *entry);
    }

    void checkValue(const LevelSection& section, int level, const PlistEntry& entry) {
        const PlistNode& value = entry.value;
        // Takes the node to blame, so that a bad item in an array is reported at its own line and
        // not at the line of the entry.
        const auto wrong = [&](const PlistNode& node, const char* wanted) {
            report(Severity::Error, node.line, section.name, entry.key, level,
                   std::string("the value is ") + describeKind(node.kind) + "; the scene reads " + wanted + " here");
        };
        switch (section.type) {
        case LevelEntryType::Dictionary:
            if (value.kind != PlistNode::Kind::Dict) wrong(value, "a dictionary");
            break;
        case LevelEntryType::Points:
            if (value.kind != PlistNode::Kind::Array) {
                wrong(value, "an array of points \"{x,y}\"");
                break;
            }
            // Each item is judged on its own, so one bad point does not hide the next. An empty
            // array passes.
            for (const PlistNode& item : value.items) {
                if (item.kind != PlistNode::Kind::String) {
                    wrong(item, "a point \"{x,y}\"");
                } else {
                    checkPoint(section, level, entry.key, item);
                }
            }
            break;
        case LevelEntryType::Point:
            if (value.kind != PlistNode::Kind::String) {
                wrong(value, "a point \"{x,y}\"");
            } else {
                checkPoint(section, level, entry.key, value);
            }
            break;
        case LevelEntryType::Bool:
            if (value.kind != PlistNode::Kind::Bool) wrong(value, "<true/> or <false/>");
            break;
        case LevelEntryType::Int:
            if (value.kind != PlistNode::Kind::Integer) {
                wrong(value, "an integer");
            } else {
                // The parsed number is used without a check, so this relies on an Integer node's
                // text being a whole number that fits 64 bits.
                checkRange(section, level, entry.key, value, static_cast<double>(*parseWholeNumber(value.text, INT64_MIN, INT64_MAX)));
            }
            break;
        case LevelEntryType::Float:
            // A float may be written as an integer too, so a plain 3 is accepted where 3.0 would
            // be.
            if (value.kind != PlistNode::Kind::Integer && value.kind != PlistNode::Kind::Real) {
                wrong(value, "a number");
            } else {
                checkRange(section, level, entry.key, value, *parseDecimal(value.text));
            }
            break;
        case LevelEntryType::String:
            if (value.kind != PlistNode::Kind::String) {
                wrong(value, "a string");
            } else if (std::string_view(section.name) == GroundPictureSection) {
                checkGroundPicture(section, level, entry.key, value);
            }
            break;
        }
    }

    void checkPoint(const LevelSection& section, int level, const std::string& key, const PlistNode& text) {
        const auto point = engine::parsePointString(text.text);
        if (!point) {
            report(Severity::Error, text.line, section.name, key, level,
                   "\"" + text.text + "\" is not a point; write it {x,y}, e.g. {160,240}");
            return;
        }
        // The edges belong to the picture, so 0 and the full width or height pass. A point outside
        // is only a warning, unlike text that is no point at all.
        if (point->x < 0.0f || point->x > DesignWidth || point->y < 0.0f || point->y > DesignHeight) {
            report(Severity::Warning, text.line, section.name, key, level,
                   "the point " + text.text + " lies off the ground picture, whose design points run 0 to " +
                       numberText(DesignWidth) + " across and 0 to " + numberText(DesignHeight) + " up");
        }
    }

    void checkRange(const LevelSection& section, int level, const std::string& key, const PlistNode& node, double value) {
        // Both ends of the range are allowed, and a section without limits accepts every number of
        // the right type.
        if (!section.limited || (value >= section.minimum && value <= section.maximum)) return;
        report(Severity::Error, node.line, section.name, key, level,
               node.text + " is outside " + numberText(section.minimum) + " to " + numberText(section.maximum));
    }

    void checkGroundPicture(const LevelSection& section, int level, const std::string& key, const PlistNode& name) {
        // This and the next check are independent: a name that is neither listed nor among the
        // resources brings both an error and a warning.
        if (!ground_.listed.contains(name.text)) {
            report(Severity::Error, name.line, section.name, key, level,
                   "the ground picture \"" + name.text + "\" has no field length in " + ground_.fieldLengthFile);
        }
        // The lookup may be unset, and calling an empty std::function would throw; without one the
        // check is skipped.
        if (ground_.exists && !ground_.exists(name.text)) {
            report(Severity::Warning, name.line, section.name, key, level,
                   "no picture \"" + name.text + "\" in the resources");
        }
    }

    const std::string& file_;
    const LevelSections& sections_;
    const GroundPictures& ground_;
    std::set<int> held_;  // the levels some section has
    std::vector<LevelProblem> problems_;
};

LevelProblem brokenFile(const std::string& file, const LocatedPlist& plist) {
    LevelProblem problem;
    problem.file = file;
    problem.line = plist.line;
    problem.column = plist.column;
    problem.text = plist.problem;
    return problem;
}

}  // namespace

std::vector<LevelProblem> checkLevelFile(const std::string& file, const LocatedPlist& plist,
                                         const LevelSections& sections, const GroundPictures& ground) {
    // With no tree to walk, the parse failure is the only problem reported.
    if (!plist.root) return {brokenFile(file, plist)};
    return FileCheck(file, sections, ground).run(*plist.root);
}

std::vector<LevelProblem> unreadSections(const std::string& file, const LocatedPlist& plist,
                                         const LevelSections& sections) {
    // A file that cannot be parsed gives no warnings here; only checkLevelFile reports it.
    if (!plist.root) return {};
    // FileCheck keeps a reference to this, so it needs a name that lives through the call; unread
    // does not look at it.
    const GroundPictures noPictures;
    return FileCheck(file, sections, noPictures).unread(*plist.root);
}

// Collects levels by the same key rule as the check but reports nothing. Level 0 is dropped, and
// sections that are no dictionary are passed over.
std::set<int> levelsOf(const PlistNode& root, const LevelSections& sections) {
    std::set<int> levels;
    for (const LevelSection& section : sections) {
        const PlistEntry* found = root.find(section.name);
        if (!found || found->value.kind != PlistNode::Kind::Dict) continue;
        for (const PlistEntry& entry : found->value.entries) {
            if (const auto level = levelOfKey(entry.key, section.keyWord); level && *level > 0) levels.insert(*level);
        }
    }
    return levels;
}

std::vector<LevelProblem> checkFieldLengths(const std::string& file, const LocatedPlist& plist, GroundPictures& ground) {
    // Set before the parse result is looked at, so later messages about unlisted pictures can name
    // the file even when it is broken.
    ground.fieldLengthFile = file;
    if (!plist.root) return {brokenFile(file, plist)};
    std::vector<LevelProblem> problems;
    const PlistNode& root = *plist.root;
    if (root.kind != PlistNode::Kind::Dict) {
        problems.push_back({Severity::Error, file, root.line, 0, {}, {}, 0,
                            std::string("the file holds ") + describeKind(root.kind) +
                                ", not a dictionary of ground pictures"});
        return problems;
    }
    for (const PlistEntry& entry : root.entries) {
        // Only an integer from 1 to INT_MAX will do: 0, a negative number and a real such as 90.0
        // are all refused.
        const auto metres = entry.value.kind == PlistNode::Kind::Integer
                                ? parseWholeNumber(entry.value.text, 1, INT_MAX)
                                : std::nullopt;
        if (!metres) {
            problems.push_back({Severity::Error, file, entry.value.line, 0, {}, entry.key, 0,
                                std::string("the field length is ") + describeKind(entry.value.kind) +
                                    (entry.value.text.empty() ? "" : " " + entry.value.text) +
                                    "; it is whole metres above 0"});
            continue;
        }
        // Only pictures with a valid length get this far, so a level naming one with a bad length
        // is reported as well. A picture missing from the resources still counts as listed, and
        // brings just the warning below.
        ground.listed.insert(entry.key);
        if (ground.exists && !ground.exists(entry.key)) {
            problems.push_back(
                {Severity::Warning, file, entry.line, 0, {}, entry.key, 0, "no such picture in the resources"});
        }
    }
    return problems;
}
