/*
 * Turns the host's colour text into engine colours. The list function cuts the text into entries
 * and has each one parsed on its own, so a bad entry still yields a colour and the result keeps
 * one colour per entry, in order. Gaps travel back as a flag, which is counted for a single log
 * line.
 */
#include "bridge/colour_list.h"

#include "bridge/host_text.h"
#include "engine/log.h"

#include <array>
#include <cstdint>
#include <string>

namespace bridge {

ParsedColour parseColour(std::string_view entry) {
    const std::vector<std::string> pieces = splitText(entry, ",");
    std::array<std::uint8_t, 3> channels{};
    bool complete = true;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // A missing piece and a piece without a number both end as nullopt: "300,x" gives 44, 0, 0
        // with `complete` false.
        const std::optional<int> value = i < pieces.size() ? readLeadingInt(pieces[i]) : std::nullopt;
        complete = complete && value.has_value();
        // Converting to an unsigned 8-bit type keeps the low 8 bits (300 gives 44, -1 gives 255).
        channels[i] = static_cast<std::uint8_t>(value.value_or(0));
    }
    return {engine::Color3B(channels[0], channels[1], channels[2]), complete};
}

std::vector<engine::Color3B> parseColourList(std::string_view text) {
    std::vector<engine::Color3B> colours;
    int incomplete = 0;
    for (const std::string& entry : splitText(text, ";")) {
        const ParsedColour parsed = parseColour(entry);
        colours.push_back(parsed.colour);
        incomplete += parsed.complete ? 0 : 1;
    }
    if (incomplete > 0) {
        engine::log("colour list \"%.*s\": %d of %zu entries lack a channel or number; those channels read as 0",
                    static_cast<int>(text.size()), text.data(), incomplete, colours.size());
    }
    return colours;
}

}  // namespace bridge
