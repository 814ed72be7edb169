#include "match/level_file_reader.h"

#include <cassert>
#include <cstdio>
#include <utility>

#include "engine/file_utils.h"
#include "engine/geometry_strings.h"
#include "engine/log.h"

namespace {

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
    if (type == LevelEntryType::Float) {
        return actual == engine::Value::Type::Float || actual == engine::Value::Type::Double ||
               actual == engine::Value::Type::Int;
    }
    return actual == valueTypeOf(type);
}

std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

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

LevelFileReader::LevelFileReader(std::string file, int level, Refusal refuse)
    : file_(std::move(file)), level_(level), refuse_(std::move(refuse)) {
    engine::ReadStatus status = engine::ReadStatus::Ok;
    root_ = engine::FileUtils::shared().getValueMapFromFile(file_, &status);
    if (status == engine::ReadStatus::Missing) {
        this->refuse("", "", "the file is missing");
    } else if (status == engine::ReadStatus::Broken) {
        this->refuse("", "", "the file is not a property list holding a dictionary");
    }
}

std::string LevelFileReader::keyOf(const LevelSection& section) const {
    return std::string(section.keyWord) + " " + std::to_string(level_);
}

bool LevelFileReader::hasSection(const LevelSection& section) const {
    return root_.count(section.name) != 0;
}

void LevelFileReader::refuse(const std::string& section, const std::string& key, const std::string& problem) {
    if (refused_) return;
    refused_ = true;
    if (refuse_) refuse_(file_, section, key, problem);
}

void LevelFileReader::warn(const LevelSection& section, const std::string& problem) const {
    engine::log("level file %s: section \"%s\", key \"%s\", level %d: %s; played without it (warning)", file_.c_str(),
                section.name, keyOf(section).c_str(), level_, problem.c_str());
}

const engine::Value* LevelFileReader::find(const LevelSection& section, LevelEntryType type) {
    // A lookup of another type than the table says is the scene's own mistake.
    assert(section.type == type);
    if (refused_) return nullptr;
    const std::string key = keyOf(section);
    const auto found = root_.find(section.name);
    if (found == root_.end()) {
        if (section.need == LevelEntryNeed::Required) refuse(section.name, key, "the section is missing");
        if (section.need == LevelEntryNeed::Expected) warn(section, "the section is missing");
        return nullptr;
    }
    if (found->second.type() != engine::Value::Type::Map) {
        refuse(section.name, key,
               std::string("the section is a ") + engine::typeName(found->second.type()) + ", not a dictionary");
        return nullptr;
    }
    const engine::ValueMap& entries = found->second.asValueMap();
    const auto entry = entries.find(key);
    if (entry == entries.end()) {
        if (section.need == LevelEntryNeed::Expected) {
            warn(section, "the entry is missing");
        } else if (section.need != LevelEntryNeed::Optional) {
            refuse(section.name, key, "the entry is missing");
        }
        return nullptr;
    }
    if (!hasType(entry->second, type)) {
        refuse(section.name, key,
               std::string("the value is a ") + engine::typeName(entry->second.type()) + ", not a " +
                   engine::typeName(valueTypeOf(type)));
        return nullptr;
    }
    return &entry->second;
}

bool LevelFileReader::withinRange(const LevelSection& section, double value) {
    if (!section.limited || (value >= section.minimum && value <= section.maximum)) return true;
    refuse(section.name, keyOf(section),
           "the value " + numberText(value) + " is outside " + numberText(section.minimum) + ".." +
               numberText(section.maximum));
    return false;
}

std::optional<engine::ValueMap> LevelFileReader::dictionary(const LevelSection& section) {
    const engine::Value* value = find(section, LevelEntryType::Dictionary);
    if (!value) return std::nullopt;
    return value->asValueMap();
}

std::optional<std::vector<engine::Vec2>> LevelFileReader::points(const LevelSection& section) {
    const engine::Value* value = find(section, LevelEntryType::Points);
    if (!value) return std::nullopt;
    std::vector<engine::Vec2> points;
    for (const engine::Value& point : value->asValueVector()) {
        if (point.type() != engine::Value::Type::String) {
            refuse(section.name, keyOf(section),
                   std::string("a position is a ") + engine::typeName(point.type()) + ", not a string");
            return std::nullopt;
        }
        points.push_back(engine::pointFromString(point.asString()));
    }
    return points;
}

std::optional<engine::Vec2> LevelFileReader::point(const LevelSection& section) {
    const engine::Value* value = find(section, LevelEntryType::Point);
    if (!value) return std::nullopt;
    return engine::pointFromString(value->asString());
}

std::optional<bool> LevelFileReader::flag(const LevelSection& section) {
    const engine::Value* value = find(section, LevelEntryType::Bool);
    if (!value) return std::nullopt;
    return value->asBool();
}

std::optional<int> LevelFileReader::integer(const LevelSection& section) {
    const engine::Value* value = find(section, LevelEntryType::Int);
    if (!value || !withinRange(section, value->asInt())) return std::nullopt;
    return value->asInt();
}

std::optional<float> LevelFileReader::number(const LevelSection& section) {
    const engine::Value* value = find(section, LevelEntryType::Float);
    if (!value || !withinRange(section, value->asDouble())) return std::nullopt;
    return static_cast<float>(value->asDouble());
}

std::optional<std::string> LevelFileReader::text(const LevelSection& section) {
    const engine::Value* value = find(section, LevelEntryType::String);
    if (!value) return std::nullopt;
    return value->asString();
}

std::optional<int> LevelFileReader::rootInteger(const std::string& key) {
    if (refused_) return std::nullopt;
    const auto found = root_.find(key);
    if (found == root_.end()) {
        refuse("(root)", key, "the entry is missing");
        return std::nullopt;
    }
    if (found->second.type() != engine::Value::Type::Int) {
        refuse("(root)", key, std::string("the value is a ") + engine::typeName(found->second.type()) + ", not an integer");
        return std::nullopt;
    }
    return found->second.asInt();
}
