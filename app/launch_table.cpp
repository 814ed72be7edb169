/*
 * Turns the entry point list into a table of names and scene builders, and launches one of them on
 * request. A launch looks at the director's end count, builds the scene, and hands it to the
 * director only if there is a scene and the run did not end meanwhile.
 */
#include "app/launch_table.h"

#include <cstdint>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "scenes/defense_spoil_scene.h"
#include "scenes/free_kick_scene.h"
#include "scenes/goal_defence_scene.h"
#include "scenes/loose_ball_scene.h"
#include "scenes/marking_forward_scene.h"
#include "scenes/select_fight_scene.h"
#include "scenes/tackle_scene.h"
#include "sidegames/horse_racing_game_scene.h"
#include "sidegames/roulette_game_scene.h"
#include "training/fitness_training_game_scene.h"
#include "training/mark_forward_training_game_scene.h"
#include "training/pace_training_game_scene.h"
#include "training/power_training_game_scene.h"
#include "training/skill_training_game_scene.h"
#include "training/vision_training_game_scene.h"

std::span<const LaunchEntry> launchTable() {
    // Each list line becomes a lambda, so its build expression runs at launch and not when the
    // table is made. The cast gives every lambda the same return type.
    static const std::vector<LaunchEntry> table = {
#define FOOTY_ENTRY_POINT(name, build) LaunchEntry{#name, [] { return static_cast<engine::Scene*>(build); }},
#include "app/entry_point_list.h"
#undef FOOTY_ENTRY_POINT
    };
    return table;
}

const LaunchEntry* findLaunchEntry(std::string_view name) {
    for (const LaunchEntry& entry : launchTable()) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

void launch(const LaunchEntry& entry) {
    engine::Director* director = engine::Director::getInstance();
    // Must be read before the build, since the build itself may end the run. A count of 4 before
    // and 5 after means the new scene must not be shown.
    const std::uint64_t endsBefore = director->getEndCount();
    engine::Scene* scene = entry.buildScene ? entry.buildScene() : nullptr;
    if (!scene) {
        engine::log("entry point %.*s built no scene; the running one stays", static_cast<int>(entry.name.size()),
                    entry.name.data());
        return;
    }
    // A scene that handed the screen back while it was built (a race with no
    // horses) is not put on screen: the run ends as the scene asked.
    if (director->getEndCount() != endsBefore) {
        engine::log("entry point %.*s handed the screen back while its scene was built",
                    static_cast<int>(entry.name.size()), entry.name.data());
        return;
    }
    director->replaceScene(scene);
}

engine::Scene* wrapInFreshScene(engine::Node* node) {
    // Passing null on, before any scene is made, lets launch() report the failure and keep the
    // running scene instead of showing an empty one.
    if (!node) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(node);
    return scene;
}
