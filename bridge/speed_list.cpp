#include "bridge/speed_list.h"

#include "bridge/host_text.h"
#include "engine/log.h"

#include <string>

namespace bridge {

std::vector<float> parseSpeedList(std::string_view text) {
    std::vector<float> speeds;
    int unreadable = 0;
    for (const std::string& piece : splitText(text, ";")) {
        const std::optional<float> speed = readLeadingFloat(piece);
        speeds.push_back(speed.value_or(0.0f));
        unreadable += speed ? 0 : 1;
    }
    if (unreadable > 0) {
        engine::log("speed list \"%.*s\": %d of %zu entries hold no number; they read as 0",
                    static_cast<int>(text.size()), text.data(), unreadable, speeds.size());
    }
    return speeds;
}

}  // namespace bridge
