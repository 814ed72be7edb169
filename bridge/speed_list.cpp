#include "bridge/speed_list.h"

#include "bridge/host_text.h"
#include "engine/log.h"

#include <cmath>
#include <string>

namespace bridge {

std::vector<float> parseSpeedList(std::string_view text) {
    std::vector<float> speeds;
    int unreadable = 0;
    for (const std::string& piece : splitText(text, ";")) {
        // A speed beyond float range or not a number would carry into the physics: it reads as 0 too.
        const std::optional<float> speed = readLeadingFloat(piece);
        const bool usable = speed && std::isfinite(*speed);
        speeds.push_back(usable ? *speed : 0.0f);
        unreadable += usable ? 0 : 1;
    }
    if (unreadable > 0) {
        engine::log("speed list \"%.*s\": %d of %zu entries hold no finite number; they read as 0",
                    static_cast<int>(text.size()), text.data(), unreadable, speeds.size());
    }
    return speeds;
}

}  // namespace bridge
