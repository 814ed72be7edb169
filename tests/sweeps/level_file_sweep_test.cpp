// Every level file of the demo pack, played through the player by each entry
// point that reads it, damaged one way at a time: each section and each
// level's entry the scene reads removed, and each value (a section, an entry,
// a point of a list) turned into a value of every other kind a property list
// holds. What the scene's section table requires and every value of the wrong
// kind is refused with one log line naming the file, section, key and level,
// and the host gets just `back`; what it may do without plays on or is
// refused, and every line it logs about the file names the key. Then each
// level entry at the extremes of its own kind (numbers at their type's ends
// and not finite, points far off or unreadable, empty and long lists and
// texts): played or refused the same clear way, no report carrying a number
// that is not finite. Nothing crashes. The files are found in the built
// pack, so a new scene's level file is swept as soon as its entry point's
// guide names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

#include "app/entry_points.h"
#include "engine/executable_path.h"
#include "engine/file_utils.h"
#include "support/log_lines.h"
#include "support/play_run.h"

namespace {

namespace fs = std::filesystem;

// The sweep's two halves, each its own tests: values removed or of another
// kind, which the scene's table tells it to refuse or do without, and values
// of the right kind at the extremes, which it plays or refuses.
enum class Damage { RemovedOrOfAnotherKind, Extreme };

// One entry point and a level file it reads.
struct EntryOnLevelFile {
    std::string entry;
    std::string levelFile;
    const LevelSections& (*sections)();
    Damage damage;
};

void PrintTo(const EntryOnLevelFile& entry, std::ostream* out) { *out << entry.entry << " on " << entry.levelFile; }

fs::path pack() { return fs::path(engine::findResourcePack()); }

// Every property list in the pack's GameScenes read by an entry point, with
// each entry point that reads it. The pack's other lists (the sound list,
// the help texts, the field lengths) are no entry point's level file; the
// level check's test holds that every other file in the folder is one.
std::vector<EntryOnLevelFile> shippedLevelFilesByEntry(Damage damage) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(pack() / "GameScenes", error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".plist") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    std::vector<EntryOnLevelFile> readers;
    for (const fs::path& file : files) {
        for (const EntryPoint& guide : entryPoints()) {
            if (guide.levelFile == file.stem().string() && guide.sections) {
                readers.push_back({std::string(guide.name), file.stem().string(), guide.sections, damage});
            }
        }
    }
    return readers;
}

// A kind of value a property list holds, made from the value it replaces.
struct ValueKind {
    const char* name;
    engine::Value::Type type;
    std::function<engine::Value(const engine::Value&)> make;
};

std::string textOf(const engine::Value& value) {
    if (value.type() == engine::Value::Type::Vector) {
        return value.asValueVector().empty() ? "" : textOf(value.asValueVector().front());
    }
    return value.type() == engine::Value::Type::Map ? "" : value.asString();
}

const std::vector<ValueKind>& valueKinds() {
    static const std::vector<ValueKind> kinds = {
        {"a text", engine::Value::Type::String, [](const engine::Value& was) { return engine::Value(textOf(was)); }},
        {"an integer", engine::Value::Type::Int, [](const engine::Value&) { return engine::Value(7); }},
        {"a real", engine::Value::Type::Double, [](const engine::Value&) { return engine::Value(0.5); }},
        {"a bool", engine::Value::Type::Bool, [](const engine::Value&) { return engine::Value(true); }},
        {"an array", engine::Value::Type::Vector,
         [](const engine::Value& was) { return engine::Value(engine::ValueVector{was}); }},
        {"a dictionary", engine::Value::Type::Map,
         [](const engine::Value& was) { return engine::Value(engine::ValueMap{{"value", was}}); }},
    };
    return kinds;
}

bool isNumber(engine::Value::Type type) {
    return type == engine::Value::Type::Int || type == engine::Value::Type::Float || type == engine::Value::Type::Double;
}

// Whether `kind` is another kind of value than `was` for an entry of `type`
// (an integer and a real are the same kind where the scene reads a number).
bool changesKind(const ValueKind& kind, const engine::Value& was, LevelEntryType type) {
    if (type == LevelEntryType::Float && isNumber(kind.type) && isNumber(was.type())) return false;
    return kind.type != was.type();
}

// The level of a section's key "<word> <N>" for the section's own word.
std::optional<int> levelOf(const LevelSection& section, const std::string& key) {
    const std::string word = std::string(section.keyWord) + " ";
    if (key.rfind(word, 0) != 0 || key.size() == word.size()) return std::nullopt;
    const std::string number = key.substr(word.size());
    if (number.find_first_not_of("0123456789") != std::string::npos || number.size() > 6) return std::nullopt;
    return std::stoi(number);
}

// One damaged copy of a level file and what the scene must make of it.
struct Variant {
    std::string what;
    engine::ValueMap root;
    int level;
    const LevelSection* section;
    std::string key;
    bool refused;  // whether the scene must refuse it
};

// Every damaged copy of `root` for the scene's `sections`, one at a time.
void forEachVariant(const engine::ValueMap& root, const LevelSections& sections,
                    const std::function<void(const Variant&)>& play) {
    for (const LevelSection& section : sections) {
        const auto found = root.find(section.name);
        if (found == root.end()) continue;
        const std::string name = std::string("section \"") + section.name + "\"";
        const std::string firstKey = std::string(section.keyWord) + " 1";

        Variant without{name + " removed", root, 1, &section, firstKey, section.need == LevelEntryNeed::Required};
        without.root.erase(section.name);
        play(without);
        for (const ValueKind& kind : valueKinds()) {
            if (kind.type == engine::Value::Type::Map) continue;
            Variant changed{name + " as " + kind.name, root, 1, &section, firstKey, true};
            changed.root[section.name] = kind.make(found->second);
            play(changed);
        }
        if (found->second.type() != engine::Value::Type::Map) continue;

        for (const auto& item : found->second.asValueMap()) {
            const std::string& key = item.first;
            const engine::Value& value = item.second;
            const std::optional<int> level = levelOf(section, key);
            if (!level) continue;
            const std::string entry = name + ", key \"" + key + "\"";
            const auto entryOf = [&](Variant& variant) -> engine::Value& {
                return variant.root[section.name].asValueMap()[key];
            };

            Variant removed{entry + " removed", root, *level, &section, key,
                            section.need == LevelEntryNeed::Required || section.need == LevelEntryNeed::IfSectionPresent};
            removed.root[section.name].asValueMap().erase(key);
            play(removed);
            for (const ValueKind& kind : valueKinds()) {
                if (!changesKind(kind, value, section.type)) continue;
                Variant changed{entry + " as " + kind.name, root, *level, &section, key, true};
                entryOf(changed) = kind.make(value);
                play(changed);
            }
            if (section.type != LevelEntryType::Points || value.type() != engine::Value::Type::Vector) continue;
            for (std::size_t i = 0; i < value.asValueVector().size(); ++i) {
                const engine::Value& point = value.asValueVector()[i];
                for (const ValueKind& kind : valueKinds()) {
                    if (kind.type == point.type()) continue;
                    Variant changed{entry + ", point " + std::to_string(i + 1) + " as " + kind.name, root, *level,
                                    &section, key, true};
                    entryOf(changed).asValueVector()[i] = kind.make(point);
                    play(changed);
                }
            }
        }
    }
}

// Values of an entry's own kind at the extremes: numbers at the ends of
// their type and not finite, points far off, unreadable or not finite,
// empty and long lists and texts.
std::vector<engine::Value> extremesOf(LevelEntryType type, const engine::Value& was) {
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<engine::Value> points = {
        "{0,0}", "{-1,-1}", "{10000,10000}", "{-10000,-10000}", "{3.4e38,-3.4e38}", "{nan,nan}", "{inf,0}",
        "{1e400,0}", "", "{,}", "{1,2,3}", std::string(10240, '{')};
    switch (type) {
    case LevelEntryType::Int: return {0, -1, INT_MAX, INT_MIN};
    case LevelEntryType::Float:
        return {0, -1, INT_MAX, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN(), infinity, -infinity};
    case LevelEntryType::Point: return points;
    case LevelEntryType::Points: {
        // The empty list as one value (a braced ValueVector alone would copy it).
        std::vector<engine::Value> lists;
        lists.emplace_back(engine::ValueVector{});
        if (was.type() != engine::Value::Type::Vector || was.asValueVector().empty()) return lists;
        lists.emplace_back(engine::ValueVector(50, was.asValueVector().front()));
        for (const engine::Value& point : points) {
            engine::ValueVector changed = was.asValueVector();
            changed.front() = point;
            lists.emplace_back(std::move(changed));
        }
        return lists;
    }
    case LevelEntryType::String: return {"", std::string(10240, 'x'), "../ground.plist", "ground_3.png "};
    case LevelEntryType::Dictionary: return {engine::ValueMap{}};
    case LevelEntryType::Bool: break;
    }
    return {};
}

std::string describe(const engine::Value& value) {
    if (value.type() == engine::Value::Type::Vector) {
        const engine::ValueVector& list = value.asValueVector();
        return "a list of " + std::to_string(list.size()) + (list.empty() ? "" : " from " + describe(list.front()));
    }
    if (value.type() == engine::Value::Type::Map) return "an empty dictionary";
    const std::string text = value.asString();
    return text.size() <= 20 ? "\"" + text + "\"" : "\"" + text.substr(0, 20) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

// Every copy of `root` with one level entry of the scene's `sections` at one of its extremes.
void forEachExtreme(const engine::ValueMap& root, const LevelSections& sections,
                    const std::function<void(const Variant&)>& play) {
    for (const LevelSection& section : sections) {
        const auto found = root.find(section.name);
        if (found == root.end() || found->second.type() != engine::Value::Type::Map) continue;
        for (const auto& item : found->second.asValueMap()) {
            const std::optional<int> level = levelOf(section, item.first);
            if (!level) continue;
            for (const engine::Value& extreme : extremesOf(section.type, item.second)) {
                Variant changed{std::string("section \"") + section.name + "\", key \"" + item.first + "\" as " +
                                    describe(extreme),
                                root, *level, &section, item.first, false};
                changed.root[section.name].asValueMap()[item.first] = extreme;
                play(changed);
            }
        }
    }
}

// The host profile the pack keeps for playing this level file (arcade
// levels want a host in arcade mode), or the player's defaults; on `level`.
engine::ValueMap hostProfileFor(const std::string& levelFile, int level) {
    engine::ValueMap profile;
    const fs::path kept = pack() / "demo" / (levelFile + ".host.plist");
    if (fs::exists(kept)) profile = engine::FileUtils::shared().getValueMapFromFile(kept.string());
    profile["getLevel"] = level;
    return profile;
}

// The outcome of one run of the entry point on a copy of its level file:
// two seconds of its demo script, enough for the first touches to land.
struct Played {
    int status;
    bool refused;
    std::vector<std::string> reports;
    std::vector<std::string> refusals;     // the log lines of a refused level file
    std::vector<std::string> aboutTheFile;  // every log line about the level file
    std::string log;
};

Played playOn(const EntryOnLevelFile& entry, const engine::ValueMap& root, int level) {
    PlayRun run;
    run.writeResource("GameScenes/" + entry.levelFile + ".plist", plistOf(root));
    run.writeResource("host.plist", plistOf(hostProfileFor(entry.levelFile, level)));
    LogLines log;
    Played played;
    played.status =
        run.play(entry.entry, {"--host", (run.resourceRoot() / "host.plist").string(), "--max-seconds", "2"});
    played.reports = run.reports();
    played.refused = played.reports == std::vector<std::string>{"hideLoadingScene()", "back()"};
    played.refusals = log.containing("the scene is not played");
    played.aboutTheFile = log.containing("level file " + entry.levelFile + ".plist");
    played.log = log.text() + run.hostLogText();
    return played;
}

class LevelFileSweep : public ::testing::TestWithParam<EntryOnLevelFile> {};

TEST_P(LevelFileSweep, EachDamageIsRefusedClearlyOrPlayedAndNothingCrashes) {
    const EntryOnLevelFile& entry = GetParam();
    const fs::path shipped = pack() / "GameScenes" / (entry.levelFile + ".plist");
    engine::ReadStatus status = engine::ReadStatus::Ok;
    const engine::ValueMap root = engine::FileUtils::shared().getValueMapFromFile(shipped.string(), &status);
    ASSERT_EQ(status, engine::ReadStatus::Ok) << shipped;

    // The file as shipped, written anew, plays: what is refused below is the damage's doing.
    const Played whole = playOn(entry, root, 1);
    ASSERT_FALSE(whole.refused) << whole.log;
    ASSERT_TRUE(whole.refusals.empty()) << whole.log;

    int variants = 0;
    int refused = 0;
    const auto sweep = entry.damage == Damage::Extreme ? forEachExtreme : forEachVariant;
    sweep(root, entry.sections(), [&](const Variant& variant) {
        ++variants;
        SCOPED_TRACE(entry.levelFile + ".plist, level " + std::to_string(variant.level) + ": " + variant.what);
        const Played played = playOn(entry, variant.root, variant.level);
        refused += played.refused;
        // Handed back, out of time, the demo script's target gone with the
        // damage, or the level file refused.
        EXPECT_TRUE(played.status == 0 || played.status == 3 || played.status == 4 || played.status == 5)
            << "status " << played.status << "\n" << played.log;
        if (played.refused) {
            EXPECT_EQ(played.status, 5) << played.log;
        }
        const std::string names = std::string("section \"") + variant.section->name + "\", key \"" + variant.key +
                                  "\", level " + std::to_string(variant.level) + ":";
        if (variant.refused) {
            EXPECT_TRUE(played.refused) << played.log;
            ASSERT_EQ(played.refusals.size(), 1u) << played.log;
            EXPECT_EQ(played.refusals[0].rfind("level file " + entry.levelFile + ".plist: " + names, 0), 0u)
                << played.log;
        } else {
            EXPECT_LE(played.refusals.size(), 1u) << played.log;
            EXPECT_EQ(played.refused, played.refusals.size() == 1) << played.log;
        }
        for (const std::string& line : played.aboutTheFile) {
            EXPECT_NE(line.find("key \"" + variant.key + "\""), std::string::npos) << line << "\n" << played.log;
        }
        for (const std::string& report : played.reports) {
            EXPECT_EQ(report.find("null"), std::string::npos) << "a number that is not finite: " << report;
        }
    });
    EXPECT_GT(variants, 0);
    std::cout << entry.entry << " on " << entry.levelFile << ".plist: " << variants << " damaged copies, "
              << refused << " refused\n";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevelFiles, LevelFileSweep,
                         ::testing::ValuesIn(shippedLevelFilesByEntry(Damage::RemovedOrOfAnotherKind)),
                         [](const auto& info) { return info.param.entry + "_" + info.param.levelFile; });
INSTANTIATE_TEST_SUITE_P(ExtremeValues, LevelFileSweep, ::testing::ValuesIn(shippedLevelFilesByEntry(Damage::Extreme)),
                         [](const auto& info) { return info.param.entry + "_" + info.param.levelFile; });

}  // namespace
