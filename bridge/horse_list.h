#pragma once

#include "engine/color.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bridge {

// One horse of the host's race field, as the text gives it.
struct HorseEntry {
    std::string name;
    int stars = 0;
    int number = 0;            // position in the host list + 1
    bool highlighted = false;  // the user's horse: it shows its sign in the race
    engine::Color3B colour{0, 0, 0};

    friend bool operator==(const HorseEntry&, const HorseEntry&) = default;
};

// The race field "name__stars__sign__r,g,b;...": entries split at ";", each
// split at "__"; the last piece is the colour (as a colour-list entry), the
// pieces before it are name, star rating (atoi) and sign flag (atoi == 1).
// A missing field reads as "", 0 or false; incomplete entries are logged once
// per call. A trailing ";" adds an empty entry, as the host sent it.
std::vector<HorseEntry> parseHorseList(std::string_view text);

// The race result for horses in finishing order: "name__stars__r,g,b;" per
// horse, names copied as they are.
std::string raceResultText(std::span<const HorseEntry> finishingOrder);

}  // namespace bridge
