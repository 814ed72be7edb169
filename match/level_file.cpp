/*
 * Reads one level's entries from a level file into the scene's fields, and takes the scene down
 * when the file cannot be used. getInfoFromFile looks every entry up through one LevelFileReader,
 * holds the results in locals and assigns the fields only if nothing was refused. Refusals reach
 * refuseLevelFile, which acts on the first alone: it logs, calls the shared listener and leaves
 * the scene. setupGroundMeterHeight relies on the level and file name that getInfoFromFile stored,
 * so it belongs after it.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "bridge/manager_wrapper.h"
#include "engine/file_utils.h"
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
        // A folder already listed is skipped, so this can run before every reading without the
        // list growing.
        if (std::find(paths.begin(), paths.end(), folder) == paths.end()) {
            paths.emplace_back(folder);
            changed = true;
        }
    }
    if (changed) files.setSearchPaths(std::move(paths));
}

// Metres of field a ground picture can show.
constexpr engine::NumberRange FieldMetresRange{1.0, 10000.0};

// The sections every match scene reads, in reading order.
constexpr LevelSection Teammates{"teammates", "positions", LevelEntryType::Points, LevelEntryNeed::Optional};
constexpr LevelSection Opponents{"opponents", "positions", LevelEntryType::Points, LevelEntryNeed::Optional};
constexpr LevelSection Ball{"ball", "position", LevelEntryType::Point, LevelEntryNeed::IfSectionPresent};
constexpr LevelSection HaveGoal{"haveGoal", "haveGoal", LevelEntryType::Bool, LevelEntryNeed::Required};
constexpr LevelSection GroundImage{"groundImage", "ground", LevelEntryType::String, LevelEntryNeed::Required};
// The limits are inclusive: -5 and 5 are accepted, 6 refuses the file. A file without the section
// leaves the scene's wind as it was.
constexpr LevelSection Wind{"wind", "position", LevelEntryType::Int, LevelEntryNeed::IfSectionPresent, true, -5, 5};

// One listener serves all scenes. The local static is built on first use, so it can be set at any
// point of start-up.
std::function<void()>& refusalListener() {
    static std::function<void()> listener;
    return listener;
}

}  // namespace

void InGameScene::setLevelRefusalListener(std::function<void()> listener) {
    refusalListener() = std::move(listener);
}

// This table does not drive the reading: getInfoFromFile names the same constants itself, so a
// section added to one must be added to the other.
const LevelSections& InGameScene::levelSections() {
    static const LevelSections sections = {Teammates, Opponents, Ball, HaveGoal, GroundImage, Wind};
    return sections;
}

void InGameScene::refuseLevelFile(const std::string& file, const std::string& section, const std::string& key,
                                  const std::string& problem) {
    if (levelFileRefused) return;
    // Set before the listener and back() run, so a further refusal raised from within them, or by
    // another reader of this scene, stops at the check above.
    levelFileRefused = true;
    if (section.empty()) {
        engine::log("level file %s, level %d: %s; the scene is not played", file.c_str(), levelOfFile,
                    problem.c_str());
    } else {
        engine::log("level file %s: section \"%s\", key \"%s\", level %d: %s; the scene is not played", file.c_str(),
                    section.c_str(), key.c_str(), levelOfFile, problem.c_str());
    }
    if (refusalListener()) refusalListener()();
    // A host may show its loading screen until it hears this, even of a scene that never played.
    hideHostLoadingScreen();
    back();
}

// The returned reader calls back into this scene and must not outlive it. A missing file is
// refused while the reader is being built, so the scene may already be refused when this returns.
LevelFileReader InGameScene::openLevelFile(const std::string& name, const std::string& extension) {
    addLevelFolders();
    return LevelFileReader(name + "." + extension, levelOfFile,
                           [this](const std::string& file, const std::string& section, const std::string& key,
                                  const std::string& problem) { refuseLevelFile(file, section, key, problem); });
}

void InGameScene::getInfoFromFile(const std::string& name, const std::string& extension) {
    addLevelFolders();
    levelFileName = name + "." + extension;
    // The level is asked once per reading, after the file's folders are searched.
    levelOfFile = bridge::ManagerWrapper::getLevel();
    LevelFileReader reader = openLevelFile(name, extension);

    // Nothing comes back both for an entry that may be absent and for a refused file; the
    // fallbacks only carry the code on to the refused() check that tells them apart.
    std::vector<engine::Vec2> teammates = reader.points(Teammates).value_or(std::vector<engine::Vec2>{});
    std::vector<engine::Vec2> opponents = reader.points(Opponents).value_or(std::vector<engine::Vec2>{});
    const engine::Vec2 ballPoint = reader.point(Ball).value_or(ballStartPosition);
    const std::optional<bool> goal = reader.flag(HaveGoal);
    const std::optional<std::string> ground = reader.text(GroundImage);
    const int levelWind = reader.integer(Wind).value_or(wind);
    // Must stay ahead of the assignments: a refused file then changes none of the fields below. It
    // also guarantees that goal and ground hold values, since both sections are required.
    if (reader.refused()) return;

    teammatePositions = std::move(teammates);
    opponentPositions = std::move(opponents);
    ballStartPosition = ballPoint;
    haveGoal = *goal;
    groundImageName = *ground;
    wind = levelWind;
    // Before the sprite exists there is nothing to redraw; the stored wind is enough.
    if (windSprite) refreshWind();
}

void InGameScene::setupGroundMeterHeight(const std::string& key, const std::string& fileName,
                                         const std::string& extension) {
    addLevelFolders();
    // A picture the field-length file lacks is the fault of the level file
    // that names it: the refusal points at that entry.
    LevelFileReader reader(fileName + "." + extension, levelOfFile,
                           [this](const std::string& file, const std::string& section, const std::string& picture,
                                  const std::string& problem) {
                               // With no picture the field-length file itself is at fault, and
                               // with no level file name there is no entry to blame, so the
                               // problem passes through unchanged. Otherwise, at level 3, it is
                               // reported under section "groundImage", key "ground 3".
                               if (picture.empty() || levelFileName.empty()) {
                                   refuseLevelFile(file, section, picture, problem);
                                   return;
                               }
                               refuseLevelFile(levelFileName, GroundImage.name,
                                               std::string(GroundImage.keyWord) + " " + std::to_string(levelOfFile),
                                               "the ground picture \"" + picture + "\" has no field length in " +
                                                   file + " (" + problem + ")");
                           });
    // A refused lookup leaves fieldMeters at its earlier value.
    if (const std::optional<int> meters = reader.rootInteger(key, FieldMetresRange)) fieldMeters = *meters;
}
