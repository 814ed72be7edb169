/*
 * Reads the host's race field into horse entries and writes the race result back as text. Reading
 * cuts the text into entries, takes the colour from the end of each and the other fields from the
 * front, and counts incomplete entries for one log line. The result text has no sign field, so the
 * two formats differ.
 */
#include "bridge/horse_list.h"

#include "bridge/colour_list.h"
#include "bridge/host_text.h"
#include "engine/log.h"

namespace bridge {
namespace {

constexpr std::string_view fieldSeparator = "__";

struct ParsedHorse {
    HorseEntry entry;
    bool complete = true;
};

ParsedHorse parseHorse(std::string_view text, int index) {
    // There is at least one piece even for an empty text, which back() and pop_back() below rely
    // on.
    std::vector<std::string> pieces = splitText(text, fieldSeparator);
    const ParsedColour colour = parseColour(pieces.back());
    pieces.pop_back();
    // Taken after the colour is removed, so the indexes below count only the fields before it.
    // "Ann__3__1,2,3" leaves "Ann" and "3": the colour is still read, but the sign is missing and
    // the entry is incomplete.
    const std::span<const std::string> fields(pieces);

    ParsedHorse parsed;
    parsed.entry.number = index + 1;
    parsed.entry.colour = colour.colour;
    parsed.complete = colour.complete && fields.size() >= 3;
    if (fields.size() > 0) {
        parsed.entry.name = fields[0];
    }
    if (fields.size() > 1) {
        const std::optional<int> stars = readLeadingInt(fields[1]);
        parsed.entry.stars = stars.value_or(0);
        parsed.complete = parsed.complete && stars.has_value();
    }
    if (fields.size() > 2) {
        const std::optional<int> sign = readLeadingInt(fields[2]);
        // Any number other than 1 means not highlighted, yet it still counts as a complete field.
        parsed.entry.highlighted = sign == 1;
        parsed.complete = parsed.complete && sign.has_value();
    }
    return parsed;
}

}  // namespace

std::vector<HorseEntry> parseHorseList(std::string_view text) {
    std::vector<HorseEntry> horses;
    int incomplete = 0;
    for (const std::string& piece : splitText(text, ";")) {
        // The size before the push is the entry's index, so the first horse gets number 1.
        ParsedHorse parsed = parseHorse(piece, static_cast<int>(horses.size()));
        horses.push_back(std::move(parsed.entry));
        incomplete += parsed.complete ? 0 : 1;
    }
    if (incomplete > 0) {
        engine::log("horse list \"%.*s\": %d of %zu entries lack a field, channel or number; "
                    "they read as name \"\", 0 stars, no sign, channel 0",
                    static_cast<int>(text.size()), text.data(), incomplete, horses.size());
    }
    return horses;
}

std::string raceResultText(std::span<const HorseEntry> finishingOrder) {
    std::string text;
    for (const HorseEntry& horse : finishingOrder) {
        text += horse.name;
        text += fieldSeparator;
        text += std::to_string(horse.stars);
        text += fieldSeparator;
        text += std::to_string(horse.colour.r);
        text += ',';
        text += std::to_string(horse.colour.g);
        text += ',';
        text += std::to_string(horse.colour.b);
        // Written after every horse, the last one included; no horses give an empty text.
        text += ';';
    }
    return text;
}

}  // namespace bridge
