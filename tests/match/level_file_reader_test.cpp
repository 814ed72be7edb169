// The level-file reader on real files: every typed lookup, the three needs,
// the one refusal per file, ranges, and files that are missing or broken.
#include "match/level_file_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "match_stage.h"
#include "support/scene_probe.h"

namespace {

// One call of the reader's refusal handler, kept as copies. Members follow the order of the
// handler's arguments; as all four are strings, a swapped order would compile and mix them up
// silently.
struct Refusal {
    std::string file, section, key, problem;
};

// A reader of "reader.plist" at level 2 that notes its refusals.
class ReaderTest : public ::testing::Test {
protected:
    // Writes the file first, then reads it back, so every case passes through a real property
    // list. The handler can run while the reader is being constructed, so a test that reuses
    // refusals has to clear it before calling this. The handler points at the fixture, which
    // outlives the readers of its test.
    LevelFileReader open(const engine::ValueMap& root, const std::string& name = "reader") {
        stage.writeLevelFile(name, root);
        return LevelFileReader(name + ".plist", 2,
                               [this](const std::string& file, const std::string& section, const std::string& key,
                                      const std::string& problem) {
                                   refusals.push_back({file, section, key, problem});
                               });
    }

    // No scene is started on it here; it supplies the file writing and the log that the tests look
    // into.
    MatchStage stage;
    // Grows over all the readers of one test, in the order of their refusals.
    std::vector<Refusal> refusals;
};

// Fields are the section's name, the stem of its key, the type and the need, then optionally a
// limit flag with minimum and maximum. The key is stem, space and level: at level 2 this one reads
// "positions 2" inside "spots".
constexpr LevelSection Spots{"spots", "positions", LevelEntryType::Points, LevelEntryNeed::Optional};
constexpr LevelSection Start{"start", "position", LevelEntryType::Point, LevelEntryNeed::IfSectionPresent};
constexpr LevelSection Lit{"lit", "lit", LevelEntryType::Bool, LevelEntryNeed::Required};
// Limited to 1..4, so the tests can step just outside at 0 and 5.
constexpr LevelSection Count{"count", "count", LevelEntryType::Int, LevelEntryNeed::Required, true, 1, 4};
constexpr LevelSection Speed{"speed", "speed", LevelEntryType::Float, LevelEntryNeed::Optional, true, 0.5, 2.0};
constexpr LevelSection Title{"title", "title", LevelEntryType::String, LevelEntryNeed::Required};
constexpr LevelSection Extra{"extra", "extra", LevelEntryType::Dictionary, LevelEntryNeed::Optional};
// Sets no range of its own, which leaves it to the general limit of -1000000..1000000 for real
// numbers.
constexpr LevelSection Gap{"gap", "gap", LevelEntryType::Float, LevelEntryNeed::Optional};

// A file with a valid level 2 entry for each section above; a test spoils one spot and can put a
// refusal down to it. Each section holds a single key, which the test of wrong values relies on
// when it replaces the first one.
engine::ValueMap fullFile() {
    return {{"spots", engine::ValueMap{{"positions 2", engine::ValueVector{engine::Value("{1,2}"), engine::Value("{3,4}")}}}},
            {"start", engine::ValueMap{{"position 2", "{5,6}"}}},
            {"lit", engine::ValueMap{{"lit 2", true}}},
            {"count", engine::ValueMap{{"count 2", 3}}},
            {"speed", engine::ValueMap{{"speed 2", 1.25}}},
            {"title", engine::ValueMap{{"title 2", "Quarter"}}},
            {"extra", engine::ValueMap{{"extra 2", engine::ValueMap{{"a", 1}}}}},
            {"gap", engine::ValueMap{{"gap 2", -2.5}}}};
}

TEST_F(ReaderTest, ReadsEachTypeOfTheLevelsEntry) {
    LevelFileReader reader = open(fullFile());
    EXPECT_EQ(reader.points(Spots), (std::vector<engine::Vec2>{{1, 2}, {3, 4}}));
    EXPECT_EQ(reader.point(Start), engine::Vec2(5, 6));
    EXPECT_EQ(reader.flag(Lit), true);
    EXPECT_EQ(reader.integer(Count), 3);
    // 1.25 has an exact binary form, so the stored number and the float can be compared without a
    // tolerance.
    EXPECT_EQ(reader.number(Speed), 1.25f);
    EXPECT_EQ(reader.text(Title), std::string("Quarter"));
    const std::optional<engine::ValueMap> extra = reader.dictionary(Extra);
    ASSERT_TRUE(extra.has_value());
    EXPECT_EQ(extra->at("a").asInt(), 1);
    EXPECT_FALSE(reader.refused());
    EXPECT_TRUE(refusals.empty());
    EXPECT_EQ(reader.keyOf(Spots), "positions 2");
}

// What each need makes of a section or an entry that is not there.
TEST_F(ReaderTest, AbsenceIsRefusedOnlyWhereTheNeedSaysSo) {
    struct Case {
        const char* name;
        LevelSection section;
        bool dropSection;  // else only the level's entry goes
        bool refused;
        const char* problem;
    };
    // An absence is refused in two situations: the entry is required, or its section is there and
    // the need is IfSectionPresent. The same Start section is fine when left out whole and refused
    // when it is there but empty.
    const Case cases[] = {
        {"optional section", Spots, true, false, ""},
        {"optional entry", Spots, false, false, ""},
        {"section that may be left out", Start, true, false, ""},
        {"entry of a section that is there", Start, false, true, "the entry is missing"},
        {"required section", Title, true, true, "the section is missing"},
        {"required entry", Title, false, true, "the entry is missing"},
    };
    for (const Case& c : cases) {
        refusals.clear();
        engine::ValueMap root = fullFile();
        // Either way the other sections keep their level 2 keys. Otherwise the reader would refuse
        // the whole file for having no level 2, and not this one entry.
        if (c.dropSection) root.erase(c.section.name);
        else root[c.section.name].asValueMap().clear();
        LevelFileReader reader = open(root);
        // Picks the lookup that fits the section's type. The cases use points, point and string
        // only; a case of another type needs a branch of its own here, or it would be read as
        // text.
        const bool found = c.section.type == LevelEntryType::Points ? reader.points(c.section).has_value()
                           : c.section.type == LevelEntryType::Point ? reader.point(c.section).has_value()
                                                                     : reader.text(c.section).has_value();
        EXPECT_FALSE(found) << c.name;
        EXPECT_EQ(reader.refused(), c.refused) << c.name;
        // An ASSERT, because refusals[0] is read below and must exist.
        ASSERT_EQ(refusals.size(), c.refused ? 1u : 0u) << c.name;
        if (!c.refused) continue;
        EXPECT_EQ(refusals[0].file, "reader.plist");
        EXPECT_EQ(refusals[0].section, c.section.name);
        EXPECT_EQ(refusals[0].key, reader.keyOf(c.section));
        EXPECT_EQ(refusals[0].problem, c.problem) << c.name;
    }
}

constexpr LevelSection Time{"time", "time", LevelEntryType::Float, LevelEntryNeed::Expected};

// An expected entry that is not there is played without, as an optional one,
// but the level designer reads one warning naming file, section, key and level.
TEST_F(ReaderTest, AnExpectedEntryLeftOutIsWarnedOnceNotRefused) {
    // fullFile() has no "time" section, which covers the first round. The second adds one with an
    // entry for level 3 only, so the section is there but the key "time 2" is not.
    for (const bool dropSection : {true, false}) {
        engine::ValueMap root = fullFile();
        if (!dropSection) root["time"] = engine::ValueMap{{"time 3", 4.0}};
        // The log runs on through both rounds, so each round counts from where the last one ended.
        const std::size_t before = stage.logLinesContaining("played without it");
        LevelFileReader reader = open(root);
        EXPECT_FALSE(reader.number(Time).has_value());
        EXPECT_FALSE(reader.refused());
        EXPECT_TRUE(refusals.empty());
        ASSERT_EQ(stage.logLinesContaining("played without it"), before + 1) << "section dropped " << dropSection;
        // The full text differs between the rounds in its reason, so each version is found once
        // even though the log holds both by the end.
        EXPECT_EQ(stage.logLinesContaining(std::string("level file reader.plist: section \"time\", key \"time 2\", level 2: ") +
                                           (dropSection ? "the section is missing" : "the entry is missing")),
                  1u);
    }
    // The counterpart: with the entry present, Expected reads like any other need.
    LevelFileReader reader = open(engine::ValueMap{{"time", engine::ValueMap{{"time 2", 2.5}}}});
    EXPECT_EQ(reader.number(Time), 2.5f);
}

TEST_F(ReaderTest, WrongTypesAndValuesOutsideTheRangeAreRefused) {
    struct Case {
        const char* name;
        const char* section;
        engine::Value value;
        const char* problem;
    };
    // Values are not converted to fit: the text "3" is no integer and true is no real. Messages
    // name the type found and the type wanted, or the value and its limits, or quote a malformed
    // point as it was written. The value -3.5e+38 exceeds what a float can hold, yet the message
    // shows it intact, so the limit is applied before the number is narrowed.
    const Case cases[] = {
        {"int as text", "count", engine::Value("3"), "the value is a string, not an integer"},
        {"int below", "count", engine::Value(0), "the value 0 is outside 1..4"},
        {"int above", "count", engine::Value(5), "the value 5 is outside 1..4"},
        {"float above", "speed", engine::Value(2.5), "the value 2.5 is outside 0.5..2"},
        {"float as bool", "speed", engine::Value(true), "the value is a bool, not a real"},
        {"point as int", "start", engine::Value(7), "the value is an integer, not a string"},
        {"position not text", "spots", engine::Value(engine::ValueVector{engine::Value(1)}),
         "a position is an integer, not a string"},
        // Numbers no body or sprite can take, and texts that are no point.
        {"point beyond the physics", "start", engine::Value("{2e38,0}"), "the point {2e38,0} lies outside -10000..10000"},
        {"point just beyond the layout", "start", engine::Value("{0,-10000.5}"),
         "the point {0,-10000.5} lies outside -10000..10000"},
        {"point not a point", "start", engine::Value("{12;40}"), "\"{12;40}\" is not a point {x,y}"},
        {"empty point", "start", engine::Value(""), "\"\" is not a point {x,y}"},
        {"position beyond the physics", "spots",
         engine::Value(engine::ValueVector{engine::Value("{1,2}"), engine::Value("{1,-3e38}")}),
         "the point {1,-3e38} lies outside -10000..10000"},
        {"position not a point", "spots", engine::Value(engine::ValueVector{engine::Value("{1,2,3}")}),
         "\"{1,2,3}\" is not a point {x,y}"},
        {"float without a range, huge", "gap", engine::Value(1e300), "the value 1e+300 is outside -1000000..1000000"},
        {"float without a range, beyond a float", "gap", engine::Value(-3.5e38), "the value -3.5e+38 is outside -1000000..1000000"},
    };
    for (const Case& c : cases) {
        refusals.clear();
        engine::ValueMap root = fullFile();
        engine::ValueMap& section = root[c.section].asValueMap();
        // Replaces the section's only entry and keeps its key, so the reader finds the entry and
        // stumbles over the value alone.
        section[section.begin()->first] = c.value;
        LevelFileReader reader = open(root);
        // All five lookups run in each case and their results are ignored. Those ahead of the
        // spoiled entry must pass, and those after it must stay quiet, which leaves exactly one
        // refusal.
        reader.points(Spots);
        reader.point(Start);
        reader.integer(Count);
        reader.number(Speed);
        reader.number(Gap);
        ASSERT_EQ(refusals.size(), 1u) << c.name;
        EXPECT_EQ(refusals[0].section, c.section) << c.name;
        EXPECT_EQ(refusals[0].problem, c.problem) << c.name;
    }
}

// A property list writes 2 and 2.0 as different types, and a level designer may well leave out the
// fraction. The value is also the upper end of 0.5..2, so it shows that the limit itself is
// allowed.
TEST_F(ReaderTest, AnIntegerEntryIsAFloatToo) {
    engine::ValueMap root = fullFile();
    root["speed"] = engine::ValueMap{{"speed 2", 2}};
    LevelFileReader reader = open(root);
    EXPECT_EQ(reader.number(Speed), 2.0f);
    EXPECT_FALSE(reader.refused());
}

// After its first refusal a reader answers each lookup with nothing, even for entries that are
// present and valid. An empty result may thus mean an absent optional entry or a refused file;
// refused() tells them apart.
TEST_F(ReaderTest, OneRefusalPerFileAndNothingAnsweredAfterIt) {
    engine::ValueMap root = fullFile();
    root.erase("lit");
    LevelFileReader reader = open(root);
    EXPECT_FALSE(reader.flag(Lit).has_value());
    EXPECT_FALSE(reader.text(Title).has_value()) << "a refused file answers nothing";
    EXPECT_FALSE(reader.points(Spots).has_value());
    // A scene can refuse a file for reasons of its own through the same call. Coming second, it is
    // dropped like any other later refusal.
    reader.refuse("title", "title 2", "a scene's own problem");
    EXPECT_EQ(refusals.size(), 1u);
}

TEST_F(ReaderTest, AMissingOrBrokenFileIsRefusedAsAWhole) {
    // Built by hand, because open() writes the file first and so cannot leave it missing.
    LevelFileReader missing("nosuchfile.plist", 1, [this](const std::string& file, const std::string& section,
                                                          const std::string& key, const std::string& problem) {
        refusals.push_back({file, section, key, problem});
    });
    // Refused by the constructor already, before any lookup.
    EXPECT_TRUE(missing.refused());
    EXPECT_FALSE(missing.text(Title).has_value());
    // The text breaks off inside the dictionary. It is written raw, since a ValueMap would come
    // out as a complete file.
    stage.writeText("broken.plist", "<plist><dict><key>lit</key>");
    LevelFileReader broken("broken.plist", 1, [this](const std::string& file, const std::string& section,
                                                     const std::string& key, const std::string& problem) {
        refusals.push_back({file, section, key, problem});
    });
    EXPECT_TRUE(broken.refused());
    // Two readers, one refusal each: the lookup on the missing file added none. Section and key
    // stay empty, as the trouble lies with the file as a whole.
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0].file, "nosuchfile.plist");
    EXPECT_EQ(refusals[0].section, "");
    EXPECT_EQ(refusals[0].problem, "the file is missing");
    EXPECT_EQ(refusals[1].file, "broken.plist");
    EXPECT_EQ(refusals[1].problem, "the file is not a property list holding a dictionary");
}

// A host whose level the file does not have at all learns which levels it has.
TEST_F(ReaderTest, ALevelBeyondTheFileIsRefusedWithTheHighestLevel) {
    struct Case {
        const char* name;
        engine::ValueMap root;
        const char* problem;
    };
    // Level 2 is a gap between 1 and 3, so a level can be absent without lying above the highest
    // one. The highest is taken over all sections: "start" alone would give 1.
    const engine::ValueMap levels1To3 = {{"title", engine::ValueMap{{"title 1", "a"}, {"title 3", "c"}}},
                                         {"start", engine::ValueMap{{"position 1", "{1,1}"}}}};
    const Case cases[] = {
        {"levels 1 and 3", levels1To3, "the file has no level 2; its highest level is 3"},
        {"no levels", engine::ValueMap{{"title", engine::ValueMap{}}}, "the file has no level 2; it has no levels"},
    };
    for (const Case& c : cases) {
        refusals.clear();
        LevelFileReader reader = open(c.root);
        EXPECT_FALSE(reader.text(Title).has_value()) << c.name;
        ASSERT_EQ(refusals.size(), 1u) << c.name;
        // Section and key are empty although a required title was asked for: the missing level is
        // the finding, not the title.
        EXPECT_EQ(refusals[0].section, "") << c.name;
        EXPECT_EQ(refusals[0].key, "") << c.name;
        EXPECT_EQ(refusals[0].problem, c.problem) << c.name;
    }
}

TEST_F(ReaderTest, RootIntegersNameTheRoot) {
    const engine::NumberRange metres{1.0, 10000.0};
    // The keys stand at the root, outside any section, and carry no level. The file holds no entry
    // for level 2, yet the first lookup succeeds, so a root integer does not depend on the
    // reader's level.
    LevelFileReader reader = open({{"ground_3.png", 120}, {"ground_8.png", "110"}});
    EXPECT_EQ(reader.rootInteger("ground_3.png", metres), 120);
    EXPECT_FALSE(reader.rootInteger("ground_8.png", metres).has_value());
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].section, "(root)");
    EXPECT_EQ(refusals[0].key, "ground_8.png");

    // Just below, negative, just above and far above 1..10000. The last still fits a 32-bit int,
    // so it tests the limit and not an overflow; the message must spell it out in digits, without
    // an exponent.
    for (const int outside : {0, -120, 10001, 2000000000}) {
        refusals.clear();
        LevelFileReader far = open({{"ground_3.png", outside}});
        EXPECT_FALSE(far.rootInteger("ground_3.png", metres).has_value()) << outside;
        ASSERT_EQ(refusals.size(), 1u) << outside;
        EXPECT_EQ(refusals[0].problem, "the value " + std::to_string(outside) + " is outside 1..10000");
    }
}

// The tables a level-file checker reads: plain data, the base's first.
TEST(LevelSections, TheMatchTableAndADerivedOne) {
    const LevelSections& match = InGameScene::levelSections();
    std::vector<std::string> names;
    // Section names are C strings, whose == compares addresses; as std::string they compare by
    // their text.
    for (const LevelSection& section : match) names.emplace_back(section.name);
    EXPECT_EQ(names, (std::vector<std::string>{"teammates", "opponents", "ball", "haveGoal", "groundImage", "wind"}));
    // Relies on wind being the last entry, as the list above has just checked. A section added
    // behind it means changing both places.
    const LevelSection& wind = match.back();
    EXPECT_EQ(wind.type, LevelEntryType::Int);
    EXPECT_EQ(wind.need, LevelEntryNeed::IfSectionPresent);
    EXPECT_TRUE(wind.limited);
    EXPECT_EQ(wind.minimum, -5.0);
    EXPECT_EQ(wind.maximum, 5.0);

    // The base's sections come first and keep their places: with six of them, title lands at index
    // 6 and count at 7.
    const LevelSections derived = joinSections(match, {Title, Count});
    ASSERT_EQ(derived.size(), match.size() + 2);
    EXPECT_STREQ(derived[match.size()].name, "title");
    EXPECT_STREQ(derived.back().name, "count");
    EXPECT_STREQ(levelEntryTypeName(derived.back().type), "int");
}

// A scene whose level file is missing says so, once, and goes back.
TEST(LevelFile, AMissingLevelFileIsReportedAsMissing) {
    MatchStage stage;
    TestMatchScene* scene = stage.start("nosuchlevel");
    // Time for later frames to repeat the report or the way back; the counts below must still be
    // one.
    stage.seconds(1.0f);
    EXPECT_TRUE(probe(scene).levelFileRefused());
    // The loading screen is taken down before the scene leaves, and these two are all the host
    // hears.
    EXPECT_EQ(stage.reportNames(), (std::vector<std::string>{"hideLoadingScene", "back"}));
    ASSERT_EQ(stage.logLinesContaining("not played"), 1u);
    EXPECT_EQ(stage.logLinesContaining("level file nosuchlevel.plist, level 1: the file is missing"), 1u);
    // A missing file must not be followed by complaints about the entries it would have held.
    EXPECT_EQ(stage.logLinesContaining("haveGoal"), 0u);
}

}  // namespace
