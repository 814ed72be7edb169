// The level-file reader on any file, read the way the scenes read theirs:
// every section of every entry point's table, in table order, then the field
// length of the ground the file names. Whatever the file holds, each answer
// keeps to the reader's ranges (points within the layout's, numbers finite
// and within their section's), and a file is refused once at most.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "app/entry_points.h"
#include "engine/bounded_number.h"
#include "fuzz_support.h"
#include "match/level_file_reader.h"

namespace {

// Bounds each coordinate's magnitude, both ends included: -10000 and 10000 pass.
constexpr double DesignPointLimit = 10000.0;
constexpr double RealLimit = 1e6;
// Given to the reader as the range to enforce and used again to check its answer, so the two
// cannot disagree.
constexpr engine::NumberRange FieldMetres{1.0, 10000.0};

bool withinLayout(engine::Vec2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::fabs(point.x) <= DesignPointLimit &&
           std::fabs(point.y) <= DesignPointLimit;
}

// A limited section is held to its own minimum and maximum, both included; any other only to
// RealLimit. So 2000000 fails in an unlimited section, yet passes in a limited one whose maximum
// is 3000000.
bool withinSection(const LevelSection& section, double value) {
    if (!std::isfinite(value)) return false;
    return section.limited ? value >= section.minimum && value <= section.maximum : std::fabs(value) <= RealLimit;
}

// One reader serves the whole table, so a refusal met in one section is still in force for those
// after it. An absent answer is accepted everywhere; only values that do come back are checked.
void readAsTheScenesDo(const std::string& file, const LevelSections& sections) {
    int refusals = 0;
    // The handler counts through a reference, so the counter is declared before the reader and
    // outlives it.
    LevelFileReader reader(file, 1, [&](const std::string&, const std::string&, const std::string&, const std::string&) {
        ++refusals;
    });
    std::optional<std::string> ground;
    for (const LevelSection& section : sections) {
        // The answer is dropped: the call only has to return, whatever the file holds.
        static_cast<void>(reader.hasSection(section));
        switch (section.type) {
        case LevelEntryType::Dictionary:
            static_cast<void>(reader.dictionary(section));
            break;
        case LevelEntryType::Points:
            if (const auto points = reader.points(section)) {
                for (const engine::Vec2& point : *points) fuzz::require(withinLayout(point), "points within the layout");
            }
            break;
        case LevelEntryType::Point:
            if (const auto point = reader.point(section)) fuzz::require(withinLayout(*point), "a point within the layout");
            break;
        case LevelEntryType::Bool:
            static_cast<void>(reader.flag(section));
            break;
        case LevelEntryType::Int:
            if (const auto value = reader.integer(section)) {
                // Unlike a Float, an Int of an unlimited section is not held to RealLimit: 2000000
                // is accepted here.
                fuzz::require(!section.limited || withinSection(section, *value), "an integer within its section's range");
            }
            break;
        case LevelEntryType::Float:
            if (const auto value = reader.number(section)) {
                fuzz::require(withinSection(section, *value), "a real finite and within its section's range");
            }
            break;
        case LevelEntryType::String:
            // The text is read before ground is tested, so every String section goes through the
            // reader though only the first text found is kept.
            if (auto text = reader.text(section); text && !ground) ground = std::move(text);
            break;
        }
    }
    if (ground) {
        // The text found above serves as the key of this lookup, so the key too comes from the
        // input.
        if (const auto metres = reader.rootInteger(*ground, FieldMetres)) {
            fuzz::require(FieldMetres.contains(*metres), "a field length within its range");
        }
    }
    fuzz::require(refusals <= 1, "a file refused once at most");
    // With the count now 0 or 1, this ties the reader's flag to the handler in both directions: no
    // silent refusal, and no call without the flag set.
    fuzz::require(reader.refused() == (refusals == 1), "refused() tells of the refusal");
    if (reader.refused()) {
        for (const LevelSection& section : sections) {
            // This covers sections that gave a text before the refusal as well: asked again, they
            // must give nothing.
            if (section.type == LevelEntryType::String) fuzz::require(!reader.text(section), "nothing after a refusal");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = fuzz::writeScratchFile("level.plist", data, size);
    // Tables are told apart by address, so entry points that share one have it read once per
    // input.
    std::set<const LevelSections*> read;
    for (const EntryPoint& guide : entryPoints()) {
        // An entry point without a table is skipped before sections() is called on it.
        if (!guide.sections || !read.insert(&guide.sections()).second) continue;
        // Each table gets a new reader on the same file, so a refusal under one table does not
        // carry over to the next.
        readAsTheScenesDo(file, guide.sections());
    }
    return 0;
}
