#include <algorithm>
#include <string>

#include "bridge/manager_wrapper.h"
#include "engine/file_utils.h"
#include "engine/geometry_strings.h"
#include "engine/log.h"
#include "match/in_game_scene.h"

namespace {

const char* const LevelFolders[] = {"GameScenes", "fonts", "Icons", "Sounds"};

// The level files' folders join the search path once.
void addLevelFolders() {
    engine::FileUtils& files = engine::FileUtils::shared();
    std::vector<std::string> paths = files.getSearchPaths();
    bool changed = false;
    for (const char* folder : LevelFolders) {
        if (std::find(paths.begin(), paths.end(), folder) == paths.end()) {
            paths.emplace_back(folder);
            changed = true;
        }
    }
    if (changed) files.setSearchPaths(std::move(paths));
}

std::string levelKey(const char* word, int level) {
    return std::string(word) + " " + std::to_string(level);
}

// The level file being read, and its name for the refusal line.
struct Entry {
    const engine::ValueMap& root;
    const std::string& file;
};

enum class Lookup { Absent, Found, Refused };

}  // namespace

void InGameScene::refuseLevelFile(const std::string& file, const std::string& section, const std::string& key,
                                  const std::string& problem) {
    if (levelFileRefused) return;
    levelFileRefused = true;
    engine::log("level file %s: section \"%s\", key \"%s\", level %d: %s; the scene is not played", file.c_str(),
                section.c_str(), key.c_str(), levelOfFile, problem.c_str());
    back();
}

namespace {

// The section's dictionary; absent when the root has no such key.
Lookup findSection(InGameScene& scene, const Entry& entry, const std::string& section, const std::string& key,
                   const engine::ValueMap*& found) {
    const auto it = entry.root.find(section);
    if (it == entry.root.end()) return Lookup::Absent;
    if (it->second.type() != engine::Value::Type::Map) {
        scene.refuseLevelFile(entry.file, section, key,
                              std::string("the section is a ") + engine::typeName(it->second.type()) +
                                  ", not a dictionary");
        return Lookup::Refused;
    }
    found = &it->second.asValueMap();
    return Lookup::Found;
}

// The section's entry for the level, of the given type.
Lookup findEntry(InGameScene& scene, const Entry& entry, const std::string& section, const std::string& key,
                 engine::Value::Type type, const engine::Value*& found) {
    const engine::ValueMap* map = nullptr;
    const Lookup sectionLookup = findSection(scene, entry, section, key, map);
    if (sectionLookup != Lookup::Found) return sectionLookup;
    const auto it = map->find(key);
    if (it == map->end()) return Lookup::Absent;
    if (it->second.type() != type) {
        scene.refuseLevelFile(entry.file, section, key,
                              std::string("the value is a ") + engine::typeName(it->second.type()) + ", not a " +
                                  engine::typeName(type));
        return Lookup::Refused;
    }
    found = &it->second;
    return Lookup::Found;
}

// A required entry: its absence refuses the file too.
const engine::Value* requireEntry(InGameScene& scene, const Entry& entry, const std::string& section,
                                  const std::string& key, engine::Value::Type type) {
    const engine::Value* found = nullptr;
    const Lookup lookup = findEntry(scene, entry, section, key, type, found);
    if (lookup == Lookup::Absent) {
        const bool sectionThere = entry.root.count(section) != 0;
        scene.refuseLevelFile(entry.file, section, key, sectionThere ? "the entry is missing" : "the section is missing");
    }
    return lookup == Lookup::Found ? found : nullptr;
}

// A list of point strings; false once refused.
bool readPositions(InGameScene& scene, const Entry& entry, const std::string& section, int level,
                   std::vector<engine::Vec2>& positions) {
    const std::string key = levelKey("positions", level);
    const engine::Value* list = nullptr;
    const Lookup lookup = findEntry(scene, entry, section, key, engine::Value::Type::Vector, list);
    if (lookup == Lookup::Refused) return false;
    if (lookup == Lookup::Absent) return true;
    for (const engine::Value& point : list->asValueVector()) {
        if (point.type() != engine::Value::Type::String) {
            scene.refuseLevelFile(entry.file, section, key,
                                  std::string("a position is a ") + engine::typeName(point.type()) + ", not a string");
            return false;
        }
        positions.push_back(engine::pointFromString(point.asString()));
    }
    return true;
}

}  // namespace

void InGameScene::getInfoFromFile(const std::string& name, const std::string& extension) {
    addLevelFolders();
    levelFileName = name + "." + extension;
    engine::ReadStatus status = engine::ReadStatus::Ok;
    const engine::ValueMap root = engine::FileUtils::shared().getValueMapFromFile(levelFileName, &status);
    const int level = bridge::ManagerWrapper::getLevel();
    levelOfFile = level;
    const Entry entry{root, levelFileName};

    std::vector<engine::Vec2> teammates;
    std::vector<engine::Vec2> opponents;
    if (!readPositions(*this, entry, "teammates", level, teammates)) return;
    if (!readPositions(*this, entry, "opponents", level, opponents)) return;

    engine::Vec2 ballPoint = ballStartPosition;
    if (root.count("ball")) {
        const engine::Value* point =
            requireEntry(*this, entry, "ball", levelKey("position", level), engine::Value::Type::String);
        if (!point) return;
        ballPoint = engine::pointFromString(point->asString());
    }
    const engine::Value* goal =
        requireEntry(*this, entry, "haveGoal", levelKey("haveGoal", level), engine::Value::Type::Bool);
    if (!goal) return;
    const engine::Value* ground =
        requireEntry(*this, entry, "groundImage", levelKey("ground", level), engine::Value::Type::String);
    if (!ground) return;
    int levelWind = wind;
    if (root.count("wind")) {
        const std::string key = levelKey("position", level);
        const engine::Value* value = requireEntry(*this, entry, "wind", key, engine::Value::Type::Int);
        if (!value) return;
        if (value->asInt() < -5 || value->asInt() > 5) {
            refuseLevelFile(levelFileName, "wind", key, "the wind " + std::to_string(value->asInt()) + " is outside -5..5");
            return;
        }
        levelWind = value->asInt();
    }

    teammatePositions = std::move(teammates);
    opponentPositions = std::move(opponents);
    ballStartPosition = ballPoint;
    haveGoal = goal->asBool();
    groundImageName = ground->asString();
    wind = levelWind;
    if (windSprite) refreshWind();
}

void InGameScene::setupGroundMeterHeight(const std::string& key, const std::string& fileName,
                                         const std::string& extension) {
    addLevelFolders();
    const std::string file = fileName + "." + extension;
    const engine::ValueMap root = engine::FileUtils::shared().getValueMapFromFile(file);
    const auto it = root.find(key);
    if (it == root.end()) {
        refuseLevelFile(file, "(root)", key, "the ground picture has no field length");
        return;
    }
    if (it->second.type() != engine::Value::Type::Int) {
        refuseLevelFile(file, "(root)", key,
                        std::string("the field length is a ") + engine::typeName(it->second.type()) + ", not an int");
        return;
    }
    fieldMeters = it->second.asInt();
}
