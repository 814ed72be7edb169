/*
 * Loads one property list and answers typed questions about the entries of one level. The public
 * lookups go through find(), which settles whether section and entry exist and have the right
 * type, and then check ranges or parse points themselves; rootInteger does its own search at the
 * top of the file. Failures meet in refuse(), which reports the first and sets refused_, after
 * which the lookups return nothing. Callers can therefore read a whole table and test refused()
 * once at the end.
 */
#include "match/level_file_reader.h"

#include <cassert>
#include <cstdio>
#include <utility>

#include "engine/bounded_number.h"
#include "engine/file_utils.h"
#include "engine/geometry_strings.h"
#include "engine/log.h"

namespace {

// Design points (320 x 480) a layout can use: a few screens around the field.
constexpr engine::NumberRange DesignPointRange{-10000.0, 10000.0};
// What a real entry without a range of its own may hold: finite, and small
// enough for a float, a body and a sprite.
constexpr engine::NumberRange LevelRealRange{-1e6, 1e6};

// Points are stored as text, so Point maps to String, while Points maps to the list around such
// texts. Float maps to Double for the wording of messages; hasType decides what is really
// accepted.
engine::Value::Type valueTypeOf(LevelEntryType type) {
    switch (type) {
    case LevelEntryType::Dictionary: return engine::Value::Type::Map;
    case LevelEntryType::Points: return engine::Value::Type::Vector;
    case LevelEntryType::Point:
    case LevelEntryType::String: return engine::Value::Type::String;
    case LevelEntryType::Bool: return engine::Value::Type::Bool;
    case LevelEntryType::Int: return engine::Value::Type::Int;
    case LevelEntryType::Float: return engine::Value::Type::Double;
    }
    return engine::Value::Type::None;
}

bool hasType(const engine::Value& value, LevelEntryType type) {
    const engine::Value::Type actual = value.type();
    // A whole number written as an integer also serves as a real. The reverse does not hold: an
    // Int entry stored as a real is refused.
    if (type == LevelEntryType::Float) {
        return actual == engine::Value::Type::Float || actual == engine::Value::Type::Double ||
               actual == engine::Value::Type::Int;
    }
    return actual == valueTypeOf(type);
}

// The level of a key "<word> <N>"; nothing for a key without one.
std::optional<int> levelOfKey(const std::string& key) {
    // The last blank splits the key, so a key word may contain blanks itself: "positions 12" gives
    // 12, while "positions", "positions " and "positions x" give nothing.
    const auto blank = key.rfind(' ');
    if (blank == std::string::npos || blank + 1 == key.size()) return std::nullopt;
    int level = 0;
    for (std::size_t i = blank + 1; i < key.size(); ++i) {
        // The size is tested before each further digit, so the result cannot pass 1000009 and the
        // multiplication cannot overflow an int.
        if (key[i] < '0' || key[i] > '9' || level > 100000) return std::nullopt;
        level = level * 10 + (key[i] - '0');
    }
    return level;
}

// "a string", "an integer": a type's name as a sentence takes it.
std::string aType(engine::Value::Type type) {
    const std::string name = engine::typeName(type);
    return (std::string("aeiou").find(name.front()) != std::string::npos ? "an " : "a ") + name;
}

std::string numberText(double value) {
    char text[32];
    // Twelve significant digits without trailing zeros: 10000.0 prints as "10000" and 0.5 as
    // "0.5". The longest such text fits the buffer.
    std::snprintf(text, sizeof text, "%.12g", value);
    return text;
}

std::string rangeText(engine::NumberRange range) {
    return numberText(range.low) + ".." + numberText(range.high);
}

}  // namespace

// Works on a copy, so the base table, which other scenes may share, is not changed.
LevelSections joinSections(const LevelSections& base, std::initializer_list<LevelSection> own) {
    LevelSections joined = base;
    joined.insert(joined.end(), own.begin(), own.end());
    return joined;
}

const char* levelEntryTypeName(LevelEntryType type) {
    switch (type) {
    case LevelEntryType::Dictionary: return "dictionary";
    case LevelEntryType::Points: return "points";
    case LevelEntryType::Point: return "point";
    case LevelEntryType::Bool: return "bool";
    case LevelEntryType::Int: return "int";
    case LevelEntryType::Float: return "float";
    case LevelEntryType::String: return "string";
    }
    return "?";
}

// A missing or broken file is reported from inside the constructor, so the callback can run before
// the caller holds the reader.
LevelFileReader::LevelFileReader(std::string file, int level, Refusal refuse)
    : file_(std::move(file)), level_(level), refuse_(std::move(refuse)) {
    engine::ReadStatus status = engine::ReadStatus::Ok;
    root_ = engine::FileUtils::shared().getValueMapFromFile(file_, &status);
    if (status == engine::ReadStatus::Missing) {
        // The this-> is needed: the parameter of the same name hides the method and has already
        // been moved from.
        this->refuse("", "", "the file is missing");
    } else if (status == engine::ReadStatus::Broken) {
        this->refuse("", "", "the file is not a property list holding a dictionary");
    }
}

// The spelling must match the file exactly, with one blank and no leading zeros, because find()
// compares whole keys.
std::string LevelFileReader::keyOf(const LevelSection& section) const {
    return std::string(section.keyWord) + " " + std::to_string(level_);
}

bool LevelFileReader::hasSection(const LevelSection& section) const {
    return root_.count(section.name) != 0;
}

void LevelFileReader::refuse(const std::string& section, const std::string& key, const std::string& problem) {
    // Later problems are dropped, as they often follow from the first. The flag is set before the
    // callback runs, so a callback that leads back here does not report twice.
    if (refused_) return;
    refused_ = true;
    if (refuse_) refuse_(file_, section, key, problem);
}

// Leaves refused_ alone, so reading goes on after a warning.
void LevelFileReader::warn(const LevelSection& section, const std::string& problem) const {
    engine::log("level file %s: section \"%s\", key \"%s\", level %d: %s; played without it (warning)", file_.c_str(),
                section.name, keyOf(section).c_str(), level_, problem.c_str());
}

// The result points into root_, so it is valid only while this reader lives; the public lookups
// copy the value out. Null has two meanings, absent but allowed or refused, and refused() tells
// them apart.
const engine::Value* LevelFileReader::find(const LevelSection& section, LevelEntryType type) {
    // A lookup of another type than the table says is the scene's own mistake.
    assert(section.type == type);
    if (refused_) return nullptr;
    const std::string key = keyOf(section);
    const auto found = root_.find(section.name);
    if (found == root_.end()) {
        // Optional and IfSectionPresent pass in silence when the whole section is absent.
        if (section.need == LevelEntryNeed::Required) refuse(section.name, key, "the section is missing");
        if (section.need == LevelEntryNeed::Expected) warn(section, "the section is missing");
        return nullptr;
    }
    // A section of the wrong type is refused whatever its need: being optional excuses absence,
    // not a wrong value.
    if (found->second.type() != engine::Value::Type::Map) {
        refuse(section.name, key,
               "the section is " + aType(found->second.type()) + ", not a dictionary");
        return nullptr;
    }
    const engine::ValueMap& entries = found->second.asValueMap();
    const auto entry = entries.find(key);
    if (entry == entries.end()) {
        // From here IfSectionPresent is as strict as Required, since the section does exist.
        if (section.need == LevelEntryNeed::Optional) return nullptr;
        if (section.need == LevelEntryNeed::Expected) {
            warn(section, "the entry is missing");
            return nullptr;
        }
        // Separates a level nobody wrote from a gap in one section. Asked for level 12 in a file
        // that ends at 10, the message is "the file has no level 12; its highest level is 10"; if
        // another section has an entry for 12, this section and key are named instead.
        const std::optional<int> highest = highestLevel();
        if (!hasLevel()) {
            refuse("", "", "the file has no level " + std::to_string(level_) +
                               (highest ? "; its highest level is " + std::to_string(*highest) : "; it has no levels"));
        } else {
            refuse(section.name, key, "the entry is missing");
        }
        return nullptr;
    }
    if (!hasType(entry->second, type)) {
        refuse(section.name, key,
               "the value is " + aType(entry->second.type()) + ", not " + aType(valueTypeOf(type)));
        return nullptr;
    }
    return &entry->second;
}

// Looks through each dictionary in the file, also those the scene does not read. The result is
// empty when no key ends in a level number.
std::optional<int> LevelFileReader::highestLevel() const {
    std::optional<int> highest;
    for (const auto& [name, section] : root_) {
        if (section.type() != engine::Value::Type::Map) continue;
        for (const auto& [key, value] : section.asValueMap()) {
            if (const auto level = levelOfKey(key); level && (!highest || *level > *highest)) highest = level;
        }
    }
    return highest;
}

bool LevelFileReader::hasLevel() const {
    for (const auto& [name, section] : root_) {
        if (section.type() != engine::Value::Type::Map) continue;
        for (const auto& [key, value] : section.asValueMap()) {
            // A key without a level compares unequal to any number, so it needs no test of its
            // own.
            if (levelOfKey(key) == level_) return true;
        }
    }
    return false;
}

// An unlimited section passes an empty range, which accepts every value; its minimum and maximum
// are then ignored.
bool LevelFileReader::withinRange(const LevelSection& section, double value) {
    return withinRange(section.name, keyOf(section), value, section.limited ? engine::NumberRange{section.minimum, section.maximum}
                                                                            : std::optional<engine::NumberRange>());
}

bool LevelFileReader::withinRange(const std::string& section, const std::string& key, double value,
                                  std::optional<engine::NumberRange> range) {
    if (!range || range->contains(value)) return true;
    // For a wind of 6 the text is "the value 6 is outside -5..5".
    refuse(section, key, "the value " + numberText(value) + " is outside " + rangeText(*range));
    return false;
}

std::optional<engine::Vec2> LevelFileReader::readPoint(const LevelSection& section, const std::string& text) {
    const std::optional<engine::Vec2> point = engine::parsePointString(text);
    if (!point) {
        refuse(section.name, keyOf(section), "\"" + text + "\" is not a point {x,y}");
        return std::nullopt;
    }
    // Each coordinate is tested by itself, so one that is too large refuses the point even if the
    // other fits.
    if (!DesignPointRange.contains(point->x) || !DesignPointRange.contains(point->y)) {
        refuse(section.name, keyOf(section), "the point " + text + " lies outside " + rangeText(DesignPointRange));
        return std::nullopt;
    }
    return point;
}

std::optional<engine::ValueMap> LevelFileReader::dictionary(const LevelSection& section) {
    const engine::Value* value = find(section, LevelEntryType::Dictionary);
    if (!value) return std::nullopt;
    // Returned as a copy, so the caller may keep it after the reader is gone.
    return value->asValueMap();
}

// All or nothing: one bad position refuses the file and drops those read before it. An empty list
// in the file gives an empty vector, which differs from the nothing of an absent entry.
std::optional<std::vector<engine::Vec2>> LevelFileReader::points(const LevelSection& section) {
    const engine::Value* value = find(section, LevelEntryType::Points);
    if (!value) return std::nullopt;
    std::vector<engine::Vec2> points;
    for (const engine::Value& point : value->asValueVector()) {
        if (point.type() != engine::Value::Type::String) {
            refuse(section.name, keyOf(section),
                   "a position is " + aType(point.type()) + ", not a string");
            return std::nullopt;
        }
        const std::optional<engine::Vec2> read = readPoint(section, point.asString());
        if (!read) return std::nullopt;
        points.push_back(*read);
    }
    return points;
}

std::optional<engine::Vec2> LevelFileReader::point(const LevelSection& section) {
    const engine::Value* value = find(section, LevelEntryType::Point);
    if (!value) return std::nullopt;
    return readPoint(section, value->asString());
}

std::optional<bool> LevelFileReader::flag(const LevelSection& section) {
    const engine::Value* value = find(section, LevelEntryType::Bool);
    if (!value) return std::nullopt;
    return value->asBool();
}

std::optional<int> LevelFileReader::integer(const LevelSection& section) {
    const engine::Value* value = find(section, LevelEntryType::Int);
    // The null test comes first, as the range check needs the value. Widening an int to double is
    // exact, so the limits compare precisely.
    if (!value || !withinRange(section, value->asInt())) return std::nullopt;
    return value->asInt();
}

std::optional<float> LevelFileReader::number(const LevelSection& section) {
    const engine::Value* value = find(section, LevelEntryType::Float);
    if (!value || !withinRange(section, value->asDouble())) return std::nullopt;
    // The general range applies only where the section sets none, so a section's own limits may be
    // wider. Both checks come before the cast to float.
    if (!section.limited && !withinRange(section.name, keyOf(section), value->asDouble(), LevelRealRange)) {
        return std::nullopt;
    }
    return static_cast<float>(value->asDouble());
}

std::optional<std::string> LevelFileReader::text(const LevelSection& section) {
    const engine::Value* value = find(section, LevelEntryType::String);
    if (!value) return std::nullopt;
    return value->asString();
}

// The key is used as given, with no level added, and an absent entry is always refused. The
// section name "(root)" is not empty, so the report counts as one about an entry and not about the
// whole file.
std::optional<int> LevelFileReader::rootInteger(const std::string& key, engine::NumberRange range) {
    if (refused_) return std::nullopt;
    const auto found = root_.find(key);
    if (found == root_.end()) {
        refuse("(root)", key, "the entry is missing");
        return std::nullopt;
    }
    if (found->second.type() != engine::Value::Type::Int) {
        refuse("(root)", key, "the value is " + aType(found->second.type()) + ", not an integer");
        return std::nullopt;
    }
    if (!withinRange("(root)", key, found->second.asInt(), range)) return std::nullopt;
    return found->second.asInt();
}
