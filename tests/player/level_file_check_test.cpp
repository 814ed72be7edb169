// The level-file checker on small files of its own, for every kind of entry
// a scene's table can declare and for the field-length file.
#include <gtest/gtest.h>

#include "player/level_file_check.h"

namespace {

// The first text names the section in the file and the second is the start of its keys: level 1 of
// "spots" is the key "positions 1".
constexpr LevelSection Spots{"spots", "positions", LevelEntryType::Points, LevelEntryNeed::Optional};
// The last three values switch on a range and give its ends, which are themselves allowed: the
// integer 2 passes and 2.5 does not. A file that leaves the whole section out is accepted.
constexpr LevelSection Speed{"speed", "speed", LevelEntryType::Float, LevelEntryNeed::IfSectionPresent, true, 0.5, 2.0};
constexpr LevelSection Extra{"extra", "extra", LevelEntryType::Dictionary, LevelEntryNeed::Optional};
// Required sections must stand in a good file, which is why the valid cases below carry lit and
// groundImage.
constexpr LevelSection Lit{"lit", "lit", LevelEntryType::Bool, LevelEntryNeed::Required};
// Beyond being text, the values of this section are looked up in GroundPictures, for a field
// length and for the picture itself.
constexpr LevelSection Ground{GroundPictureSection, "ground", LevelEntryType::String, LevelEntryNeed::Required};

const LevelSections Table = {Spots, Speed, Extra, Lit, Ground};

// A file of one <dict>, each entry on its own line from line 3.
std::string file(const std::string& entries) {
    return "<?xml version=\"1.0\"?>\n<plist><dict>\n" + entries + "</dict></plist>\n";
}

const std::string GoodLevel1 =
    "<key>lit</key><dict><key>lit 1</key><true/></dict>\n"
    "<key>groundImage</key><dict><key>ground 1</key><string>grass.png</string></dict>\n";

// Runs a text through reading, checking and formatting, and returns the finished messages in the
// order the checker gives them. The only picture known is grass.png, both with a field length and
// in the resources.
std::vector<std::string> problemsOf(const std::string& text) {
    GroundPictures ground;
    ground.fieldLengthFile = "ground.plist";
    ground.listed = {"grass.png"};
    // A function answers for the resources, so the checks need no picture on disk.
    ground.exists = [](const std::string& picture) { return picture == "grass.png"; };
    std::vector<std::string> lines;
    for (const LevelProblem& problem : checkLevelFile("f.plist", readLocatedPlist("f.plist", text), Table, ground)) {
        lines.push_back(formatProblem(problem));
    }
    return lines;
}

// problems is the complete list of expected messages in order; an empty one means that the file is
// accepted without even a warning.
struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> problems;
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of Case.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class LevelFileCheck : public ::testing::TestWithParam<Case> {};

TEST_P(LevelFileCheck, FindsWhatIsWrongWhereItIs) { EXPECT_EQ(problemsOf(GetParam().text), GetParam().problems); }

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileCheck,
    ::testing::Values(
        Case{"AGoodFile", file(GoodLevel1 + "<key>speed</key><dict><key>speed 1</key><real>1.5</real></dict>\n"), {}},
        Case{"AnIntegerIsANumberToo", file(GoodLevel1 + "<key>speed</key><dict><key>speed 1</key><integer>2</integer></dict>\n"), {}},
        Case{"ANumberOutOfRange", file(GoodLevel1 + "<key>speed</key><dict><key>speed 1</key><real>2.5</real></dict>\n"),
             {"f.plist:5: section \"speed\", key \"speed 1\", level 1: 2.5 is outside 0.5 to 2"}},
        Case{"ANumberThatIsText", file(GoodLevel1 + "<key>speed</key><dict><key>speed 1</key><string>1</string></dict>\n"),
             {"f.plist:5: section \"speed\", key \"speed 1\", level 1: the value is a string; the scene reads a number here"}},
        Case{"ADictionaryThatIsNot", file(GoodLevel1 + "<key>extra</key><dict><key>extra 1</key><true/></dict>\n"),
             {"f.plist:5: section \"extra\", key \"extra 1\", level 1: the value is a boolean; the scene reads a dictionary here"}},
        Case{"APointInAListThatIsNotText",
             file(GoodLevel1 + "<key>spots</key><dict><key>positions 1</key><array>\n<string>{1,2}</string>\n<integer>3</integer>\n</array></dict>\n"),
             {"f.plist:7: section \"spots\", key \"positions 1\", level 1: the value is an integer; the scene reads a point \"{x,y}\" here"}},
        Case{"ASectionThatIsNotADictionary", file(GoodLevel1 + "<key>spots</key><array/>\n"),
             {"f.plist:5: section \"spots\": the section is an array, not a dictionary of levels"}},
        Case{"AnOptionalSectionMayMissALevel",
             file("<key>lit</key><dict><key>lit 1</key><true/><key>lit 2</key><false/></dict>\n"
                  "<key>groundImage</key><dict><key>ground 1</key><string>grass.png</string>"
                  "<key>ground 2</key><string>grass.png</string></dict>\n"
                  "<key>spots</key><dict><key>positions 1</key><array/></dict>\n"),
             {}},
        Case{"APictureNotInTheResources",
             file("<key>lit</key><dict><key>lit 1</key><true/></dict>\n"
                  "<key>groundImage</key><dict><key>ground 1</key><string>mud.png</string></dict>\n"),
             {"f.plist:4: section \"groundImage\", key \"ground 1\", level 1: the ground picture \"mud.png\" has no field "
              "length in ground.plist",
              "f.plist:4: warning: section \"groundImage\", key \"ground 1\", level 1: no picture \"mud.png\" in the resources"}},
        Case{"NoLevelAtAll", file("<key>lit</key><dict/>\n<key>groundImage</key><dict/>\n"),
             {"f.plist:2: the file has no level: no section holds a level 1 or above"}},
        Case{"ARootThatIsNotADictionary", "<plist><array/></plist>",
             {"f.plist:1: the file holds an array, not a dictionary of sections"}},
        Case{"BrokenXmlAndNothingAfter", "<plist><dict>\n<key>lit</key><dict>\n</plist>\n",
             {"f.plist:3:3: the XML is broken: Start-end tags mismatch"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An expected section the scene plays on without is warned of, never an error.
TEST(LevelFileCheck, AnExpectedSectionOrEntryLeftOutIsAWarning) {
    constexpr LevelSection Countdown{"countdown", "time", LevelEntryType::Float, LevelEntryNeed::Expected, true, 0, 60};
    const LevelSections table = {Lit, Ground, Countdown};
    // No exists function is set here, and the checker then says nothing about pictures in the
    // resources.
    GroundPictures ground;
    ground.fieldLengthFile = "ground.plist";
    ground.listed = {"grass.png"};
    // Does the work of problemsOf, but with the local table that has the Expected section.
    const auto problems = [&](const std::string& text) {
        std::vector<std::string> lines;
        for (const LevelProblem& problem : checkLevelFile("f.plist", readLocatedPlist("f.plist", text), table, ground)) {
            lines.push_back(formatProblem(problem));
        }
        return lines;
    };
    const std::string twoLevels =
        "<key>lit</key><dict><key>lit 1</key><true/><key>lit 2</key><true/></dict>\n"
        "<key>groundImage</key><dict><key>ground 1</key><string>grass.png</string>"
        "<key>ground 2</key><string>grass.png</string></dict>\n";
    EXPECT_EQ(problems(file(twoLevels)),
              std::vector<std::string>{
                  "f.plist:2: warning: section \"countdown\": the section is missing; the scene plays every level on its default"});
    // Level 1 has its entry and level 2 does not. The warning names the key that was looked for,
    // "time 2", at the line of the section.
    EXPECT_EQ(problems(file(twoLevels + "<key>countdown</key><dict><key>time 1</key><real>5</real></dict>\n")),
              std::vector<std::string>{"f.plist:5: warning: section \"countdown\", key \"time 2\", level 2: the entry is "
                                       "missing; the scene plays the level on its default"});
}

// checkFieldLengths reports problems and also fills the GroundPictures it is given, which is the
// same type that checkLevelFile reads; both results are checked.
TEST(FieldLengths, ListWholeMetresAbove0ForPicturesThatAreThere) {
    GroundPictures ground;
    ground.exists = [](const std::string& picture) { return picture != "gone.png"; };
    const std::string text = file("<key>grass.png</key><integer>80</integer>\n"
                                  "<key>mud.png</key><integer>0</integer>\n"
                                  "<key>sand.png</key><real>60.5</real>\n"
                                  "<key>gone.png</key><integer>70</integer>\n");
    std::vector<std::string> lines;
    for (const LevelProblem& problem : checkFieldLengths("ground.plist", readLocatedPlist("ground.plist", text), ground)) {
        lines.push_back(formatProblem(problem));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "ground.plist:4: key \"mud.png\": the field length is an integer 0; it is whole metres above 0",
                         "ground.plist:5: key \"sand.png\": the field length is a real 60.5; it is whole metres above 0",
                         "ground.plist:6: warning: key \"gone.png\": no such picture in the resources"}));
    // A picture is listed when its length is valid, even if the picture itself is missing, since
    // that is only a warning. The two with refused lengths stay out of the list.
    EXPECT_EQ(ground.listed, (std::set<std::string>{"grass.png", "gone.png"}));
    // The name was not set beforehand: the call stores it, and a level file's message about a
    // missing field length quotes it.
    EXPECT_EQ(ground.fieldLengthFile, "ground.plist");
}

// The line is left at its default, so neither a number nor a second colon follows the file name.
// The default is also an error, as the message has no "warning:" in it.
TEST(LevelProblems, AFileWithoutLinesIsNamedAlone) {
    LevelProblem problem;
    problem.file = "binary.plist";
    problem.section = "ball";
    problem.key = "position 1";
    problem.level = 1;
    problem.text = "wrong";
    EXPECT_EQ(formatProblem(problem), "binary.plist: section \"ball\", key \"position 1\", level 1: wrong");
}

}  // namespace
