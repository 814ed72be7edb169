#pragma once

#include <span>
#include <vector>

#include "sidegames/horse.h"

// The process-wide field of horses. The bridge reads the host's text into
// plain entries; this turns them into Horse objects once and keeps them, so
// every race of the process shows the same horses and the host is asked once.
class HorseRoster {
public:
    HorseRoster() = delete;

    // The cached horses in host order; the first call asks the host and makes
    // them. An entry without a name (what an empty or missing field gives) is
    // no horse. The roster owns one reference to each horse.
    static std::vector<Horse*> getHorses();
    // Sends the race result of `finishingOrder` (first past the post first).
    static void finishRaceHorses(std::span<Horse* const> finishingOrder);
};
