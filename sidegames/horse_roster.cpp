/*
 * Keeps the host's horses for the life of the process and turns a finishing order back into host
 * entries. The first getHorses call reads the host's list; later calls hand out the same objects,
 * so coat and gait carry over between races.
 */
#include "sidegames/horse_roster.h"

#include "bridge/data_wrapper_android.h"
#include "engine/log.h"
#include "engine/ref.h"

namespace {

struct Roster {
    // Kept apart from the list, so an empty host list is not read again.
    bool filled = false;
    std::vector<engine::RefPtr<Horse>> horses;
};

Roster& roster() {
    static Roster cache;
    return cache;
}

void fill(Roster& cache) {
    cache.filled = true;
    int nameless = 0;
    for (const bridge::HorseEntry& entry : bridge::DataWrapperAndroid::getHorses()) {
        if (entry.name.empty()) {
            ++nameless;
            continue;
        }
        // Condition 100 leaves the speed rating equal to the stars. The new horse is autoreleased;
        // the RefPtr below keeps it.
        Horse* horse = Horse::horseWithName(entry.name, entry.stars, 100);
        if (!horse) continue;
        horse->number = entry.number;
        horse->highlighted = entry.highlighted;
        horse->colour = entry.colour;
        cache.horses.emplace_back(horse);
    }
    if (nameless > 0) engine::log("race field: %d entries without a name left out", nameless);
}

}  // namespace

std::vector<Horse*> HorseRoster::getHorses() {
    Roster& cache = roster();
    if (!cache.filled) fill(cache);
    std::vector<Horse*> horses;
    for (const auto& horse : cache.horses) horses.push_back(horse.get());
    return horses;
}

// The place is told by position in the list alone.
void HorseRoster::finishRaceHorses(std::span<Horse* const> finishingOrder) {
    std::vector<bridge::HorseEntry> entries;
    for (const Horse* horse : finishingOrder) {
        bridge::HorseEntry entry;
        entry.name = horse->name;
        entry.stars = horse->stars;
        entry.number = horse->number;
        entry.highlighted = horse->highlighted;
        entry.colour = horse->colour;
        entries.push_back(std::move(entry));
    }
    bridge::DataWrapperAndroid::finishRaceHorses(entries);
}
