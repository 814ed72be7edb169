#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/bounded_number.h"
#include "engine/geometry.h"
#include "engine/value.h"

// What a section of a level file holds for each level.
enum class LevelEntryType { Dictionary, Points, Point, Bool, Int, Float, String };

// Whether a scene can play without the entry.
enum class LevelEntryNeed {
    // The section and its entry for the level are both there.
    Required,
    // The section may be left out; a section that is there has the level's entry.
    IfSectionPresent,
    // Section and entry may both be left out; the scene keeps what it had.
    Optional,
    // Section and entry may both be left out, but a level designer is warned:
    // the scene plays on without them (with the default it documents).
    Expected,
};

// One section of a level file that a scene reads. The section is a
// dictionary keyed "<keyWord> <level>" ("positions 3" in "teammates"). Plain
// data, so that a level-file checker reads a scene's table without building
// the scene.
struct LevelSection {
    const char* name;
    const char* keyWord;
    LevelEntryType type;
    LevelEntryNeed need;
    // Int and Float entries: the inclusive range the scene accepts, when it limits one.
    bool limited = false;
    double minimum = 0.0;
    double maximum = 0.0;
};

// The sections one scene reads, in the order it reads them.
using LevelSections = std::vector<LevelSection>;

// A derived scene's table: its base's sections, then its own.
LevelSections joinSections(const LevelSections& base, std::initializer_list<LevelSection> own);
// "dictionary", "points", "point", "bool", "int", "float", "string".
const char* levelEntryTypeName(LevelEntryType type);

// Typed lookups of the entries of one level in one level file. The first
// problem (a missing file, a missing required entry, a value of the wrong
// type or out of its range, a point that is not "{x,y}") refuses the file
// through the one refusal given, naming file, section, key and the problem;
// from then on every lookup answers nothing. A required entry missing
// because the file has no such level at all is refused as that, with the
// file's highest level and no section or key.
class LevelFileReader {
public:
    using Refusal = std::function<void(const std::string& file, const std::string& section, const std::string& key,
                                       const std::string& problem)>;

    // Reads `file` through the resource search paths. A file that is missing
    // or not a property list is refused at once, with an empty section and key.
    LevelFileReader(std::string file, int level, Refusal refuse);

    const std::string& file() const { return file_; }
    int level() const { return level_; }
    bool refused() const { return refused_; }
    // The section's key for this reader's level: "positions 3".
    std::string keyOf(const LevelSection& section) const;
    // Whether the file has the section at all.
    bool hasSection(const LevelSection& section) const;

    // The level's entry of `section`, of the lookup's type (the section's
    // `type` must be that type). Nothing when the entry may be absent and is,
    // or once the file is refused.
    std::optional<engine::ValueMap> dictionary(const LevelSection& section);
    // A list of point texts "{x,y}", each number within -10000..10000 (design
    // points); a text that is no point, or one beyond that, refuses the file.
    std::optional<std::vector<engine::Vec2>> points(const LevelSection& section);
    // A point text "{x,y}", held as the points are.
    std::optional<engine::Vec2> point(const LevelSection& section);
    std::optional<bool> flag(const LevelSection& section);
    std::optional<int> integer(const LevelSection& section);
    // A real or an integer; without a range of its own within -1e6..1e6.
    std::optional<float> number(const LevelSection& section);
    std::optional<std::string> text(const LevelSection& section);
    // A required integer at the top of the file, keyed by `key` (the ground
    // file's field lengths), within `range`; refusals name the section "(root)".
    std::optional<int> rootInteger(const std::string& key, engine::NumberRange range);

    // Refuses the file for a problem the scene finds in a value it read.
    void refuse(const std::string& section, const std::string& key, const std::string& problem);

private:
    // The entry of `section` for the level, checked against `type`; null when
    // absent and allowed to be, or refused.
    const engine::Value* find(const LevelSection& section, LevelEntryType type);
    bool withinRange(const LevelSection& section, double value);
    // The one line a level designer sees for an `Expected` entry that is absent.
    void warn(const LevelSection& section, const std::string& problem) const;
    bool withinRange(const std::string& section, const std::string& key, double value,
                     std::optional<engine::NumberRange> range);
    std::optional<engine::Vec2> readPoint(const LevelSection& section, const std::string& text);
    // The highest level any section has an entry for; whether one has this reader's.
    std::optional<int> highestLevel() const;
    bool hasLevel() const;

    std::string file_;
    int level_;
    Refusal refuse_;
    engine::ValueMap root_;
    bool refused_ = false;
};
