// The in-process host's answers: defaults every scene can play with, profile
// files read strictly with line numbers, absent methods, and the log lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "bridge/colour_list.h"
#include "bridge/horse_list.h"
#include "bridge/speed_list.h"
#include "player/host_log.h"
#include "player/host_methods.h"
#include "player/host_profile.h"
#include "support/property_list_writer.h"

namespace {

// Reads one stored answer strictly. at() throws when the method has no entry, and std::get throws
// when the entry holds another alternative than T, so asking for a float where an int is stored
// fails the test rather than converting. The value is returned by copy, which lets a caller pass a
// temporary profile.
template <class T>
T answer(const HostProfile& profile, const std::string& method) {
    return std::get<T>(profile.answers.at(method));
}

// Checks the default profile in two ways: the loop compares its set of answers with the method
// table, then single answers are checked for their value or their form.
TEST(DefaultHostProfile, AnswersEveryGetterWithWhatTheScenesNeed) {
    const HostProfile profile = defaultHostProfile();
    // The comparison runs both ways: a getter without a default fails, and so does an answer given
    // for a method that answers Nothing. A getter added to the table therefore needs a default as
    // well, and the failure prints its name.
    for (const HostMethod& method : dataWrapperMethods()) {
        EXPECT_EQ(profile.answers.contains(std::string(method.name)), method.answer != HostAnswer::Nothing)
            << method.name;
    }
    EXPECT_EQ(answer<int>(profile, "getLevel"), 1);
    // Only the value 1 is ruled out here, so the default may change to another number without
    // breaking this test.
    EXPECT_NE(answer<int>(profile, "getWeather"), 1) << "dry";
    EXPECT_EQ(answer<float>(profile, "getBallDropSpeed"), 10.0f);
    // The text goes through the bridge's own parser instead of being compared as a string, so what
    // counts is that it splits into three colours, not how it is spelled.
    for (const char* colours : {"getTeammateColors", "getOpponentColors"}) {
        const auto list = bridge::parseColourList(answer<std::string>(profile, colours));
        EXPECT_EQ(list.size(), 3u) << colours << ": shirt, second shirt colour, shorts";
    }
    EXPECT_EQ(bridge::parseSpeedList(answer<std::string>(profile, "getTeamSpeed")).size(), 2u);
    const auto horses = bridge::parseHorseList(answer<std::string>(profile, "getHorses"));
    ASSERT_EQ(horses.size(), 6u);
    // One horse of the six is highlighted, neither none nor several.
    EXPECT_EQ(std::count_if(horses.begin(), horses.end(), [](const auto& h) { return h.highlighted; }), 1);
    EXPECT_TRUE(profile.absent.empty());
}

// A profile file written for one test, removed after it.
class ProfileFile : public ::testing::Test {
protected:
    std::string write(const std::string& dictBody) {
        std::ofstream(path_) << plistDict(dictBody);
        return path_.string();
    }
    // Runs after a failed assertion too. Removing a path that does not exist is no error, so a
    // test that wrote nothing passes through here as well.
    void TearDown() override { std::filesystem::remove(path_); }

    // CTest runs each test in its own process, side by side: one file each.
    std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                  ("footy_player_profile_" + std::to_string(getpid()) + ".plist");
};

// One entry for each type of answer, laid over a full set of defaults. An <integer> is accepted
// for a float method (30 becomes 30.0f), an XML comment between entries is skipped, and an empty
// <string> counts as a real answer that replaces the default.
TEST_F(ProfileFile, AnswersOverTheDefaults) {
    const std::string path = write("  <key>getLevel</key><integer>4</integer>\n"
                                   "  <!-- a comment -->\n"
                                   "  <key>getUserPower</key><integer>30</integer>\n"
                                   "  <key>getBallDropSpeed</key><real>12.5</real>\n"
                                   "  <key>getIsTutorial</key><true/>\n"
                                   "  <key>getHorses</key><string>Solo__2__1__1,2,3</string>\n"
                                   "  <key>getTeamSpeed</key><string></string>\n");
    HostProfile profile = defaultHostProfile();
    // An empty optional means success; a failure would carry the message as its text.
    EXPECT_EQ(readHostProfile(path, profile), std::nullopt);
    EXPECT_EQ(answer<int>(profile, "getLevel"), 4);
    EXPECT_EQ(answer<float>(profile, "getUserPower"), 30.0f);
    EXPECT_EQ(answer<float>(profile, "getBallDropSpeed"), 12.5f);
    EXPECT_TRUE(answer<bool>(profile, "getIsTutorial"));
    EXPECT_EQ(answer<std::string>(profile, "getHorses"), "Solo__2__1__1,2,3");
    EXPECT_EQ(answer<std::string>(profile, "getTeamSpeed"), "");
    // getWeather is not in the file, so its default must survive the read.
    EXPECT_EQ(answer<int>(profile, "getWeather"), answer<int>(defaultHostProfile(), "getWeather"));
}

// One refused profile. The label becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores.
struct BadProfile {
    const char* label;
    const char* body;   // inside <dict>, which starts on line 4
    const char* error;  // after "PATH:"
};

// ProfileFile already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadProfileFile : public ProfileFile, public ::testing::WithParamInterface<BadProfile> {};

TEST_P(BadProfileFile, IsRefusedNamingLineAndProblem) {
    const std::string path = write(GetParam().body);
    HostProfile profile = defaultHostProfile();
    // An accepted file returns an empty optional, which never equals a string, so a case that
    // wrongly passes fails here too.
    EXPECT_EQ(readHostProfile(path, profile), path + ":" + GetParam().error);
}

// Lines count from 5, the first line of the body. In Twice, the blank line counts, so the second
// getLevel is on 7. In IntAsReal, the key is on 5 and its value on 6, and the value's line is
// reported; NoValue has only the key's line to give. 99999999999 is past the largest 32-bit int,
// 2147483647. In NotXml, the <key> left open on 6 is noticed one line later, at the next end tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadProfileFile,
    ::testing::Values(
        BadProfile{"UnknownMethod", "<key>getLevel</key><integer>1</integer>\n<key>getLevels</key><integer>2</integer>\n",
                   "6: getLevels is not a DataWrapperJava method"},
        BadProfile{"VoidMethod", "<key>back</key><true/>\n", "5: back answers nothing: it takes no answer"},
        BadProfile{"Twice", "<key>getLevel</key><integer>1</integer>\n\n<key>getLevel</key><integer>2</integer>\n",
                   "7: getLevel is given twice"},
        BadProfile{"IntAsReal", "<key>getLevel</key>\n<real>2.5</real>\n", "6: getLevel answers an int; this is <real> or out of range"},
        BadProfile{"IntOutOfRange", "<key>getLevel</key><integer>99999999999</integer>\n",
                   "5: getLevel answers an int; this is <integer> or out of range"},
        BadProfile{"IntWithBlanks", "<key>getLevel</key><integer> 3</integer>\n",
                   "5: getLevel answers an int; this is <integer> or out of range"},
        BadProfile{"FloatAsString", "<key>getUserPower</key><string>30</string>\n",
                   "5: getUserPower answers a float; this is <string> or out of range"},
        BadProfile{"BoolAsInteger", "<key>getIsArcade</key><integer>1</integer>\n",
                   "5: getIsArcade answers a bool; this is <integer> or out of range"},
        BadProfile{"TextWithElements", "<key>getHorses</key><string>a<b/></string>\n",
                   "5: getHorses answers a text; this is <string> or out of range"},
        BadProfile{"NoValue", "<key>getLevel</key>\n", "5: getLevel has no value"},
        BadProfile{"ValueWithoutKey", "<integer>1</integer>\n", "5: expected a <key> here"},
        BadProfile{"NotXml", "<key>getLevel</key><integer>1</integer>\n<key>\n", "7: not XML: Start-end tags mismatch"}),
    [](const auto& info) { return std::string(info.param.label); });

// Both files are written directly because write() would wrap the text in a well-formed dictionary.
// The second stream truncates the first file, so one path serves both checks.
TEST_F(ProfileFile, TheRootMustBeAPlistHoldingOneDictionary) {
    std::ofstream(path_) << "<plist>\n<array/>\n</plist>\n";
    HostProfile profile;
    EXPECT_EQ(readHostProfile(path_.string(), profile), path_.string() + ":2: <plist> must hold one <dict> and nothing else");
    std::ofstream(path_) << "<dict/>\n";
    EXPECT_EQ(readHostProfile(path_.string(), profile), path_.string() + ":1: the root element is not <plist>");
}

// With no file there is no line to name, so the path is followed directly by the problem.
TEST(HostProfile, AMissingFileIsNamed) {
    HostProfile profile;
    EXPECT_EQ(readHostProfile("/nonexistent/host.plist", profile), "/nonexistent/host.plist: cannot read the host profile");
}

// A method that answers nothing, such as back, may be absent although a profile file may not give
// it an answer. A name outside the method table is refused with the option and the name in the
// message.
TEST(HostProfile, AbsentMethodsMustBeDataWrapperJavaMethods) {
    HostProfile profile = defaultHostProfile();
    EXPECT_EQ(makeAbsent({"getLevel", "back"}, profile), std::nullopt);
    EXPECT_TRUE(profile.isAbsent("getLevel"));
    EXPECT_TRUE(profile.isAbsent("back"));
    EXPECT_EQ(makeAbsent({"displayInstruction"}, profile), "--absent displayInstruction: not a DataWrapperJava method");
}

TEST(HostProfile, TheInstalledHostAnswersFromTheProfileAndLacksTheAbsentMethods) {
    HostProfile profile = defaultHostProfile();
    profile.answers["getLevel"] = 3;
    // The absent methods are settled before installProfile hands the profile to the host.
    ASSERT_EQ(makeAbsent({"getWeather"}, profile), std::nullopt);
    bridge::InProcessHost host;
    installProfile(profile, host);
    EXPECT_EQ(host.callInt("DataWrapperJava", "getLevel"), 3);
    // An absent method yields an empty optional, even though the defaults hold an answer for
    // getWeather.
    EXPECT_EQ(host.callInt("DataWrapperJava", "getWeather"), std::nullopt);
    EXPECT_EQ(host.callFloat("DataWrapperJava", "getBallDropSpeed"), 10.0f);
    // Takes the profile and the host together, and the host answers the new level, 3 + 1 = 4,
    // without a second installProfile.
    raiseLevel(profile, host);
    EXPECT_EQ(host.callInt("DataWrapperJava", "getLevel"), 4);
}

TEST(HostLogLine, HasItsKeysInOrderWithEveryValueType) {
    using bridge::HostCall;
    // HostCall is filled in the order method, arguments, result, ignored. The result is optional:
    // when empty, the line has no "result" key, while a result of false is still written. "absent"
    // and "ignored" appear only when true.
    struct Case {
        HostCall call;
        bool absent;
        std::uint64_t frame;
        const char* line;
    };
    // Time is the frame divided by 60, with three decimals: 141 gives 2.350, 1 gives 0.017 and 2
    // gives 0.033. Floats have no padding, so 1.0f prints as 1 and 0.1f as 0.1.
    const Case cases[] = {
        {{"finishGameSceneWithStatus", {10}, std::nullopt, false}, false, 141,
         R"({"frame":141,"time":2.350,"call":"finishGameSceneWithStatus","args":[10]})"},
        {{"getUserPower", {}, 42.5f, false}, false, 0, R"({"frame":0,"time":0.000,"call":"getUserPower","args":[],"result":42.5})"},
        {{"getIsArcade", {}, false, false}, false, 1, R"({"frame":1,"time":0.017,"call":"getIsArcade","args":[],"result":false})"},
        {{"getLevel", {}, std::nullopt, false}, true, 2, R"({"frame":2,"time":0.033,"call":"getLevel","args":[],"absent":true})"},
        {{"calculateBallFly", {0.1f}, std::nullopt, false}, false, 60,
         R"({"frame":60,"time":1.000,"call":"calculateBallFly","args":[0.1]})"},
        {{"displayInstruction", {std::string("Drag \"back\"\n"), 1.0f, 2.5f, 3e20f, -4.0f, 2, 0}, std::nullopt, true}, false, 3,
         R"({"frame":3,"time":0.050,"call":"displayInstruction","args":["Drag \"back\"\n",1,2.5,3e+20,-4,2,0],"ignored":true})"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatHostCall(c.call, c.absent, c.frame, c.frame / 60.0), c.line);
}

TEST(HostLogLine, TextsAreEscapedAndKeepUtf8) {
    // The input is a std::string, not a char pointer, because one case has a zero byte in the
    // middle.
    struct Case {
        std::string text;
        const char* json;
    };
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"back\\slash \"q\"", R"("back\\slash \"q\"")"},
        {"tab\tcr\rnl\n", R"("tab\tcr\rnl\n")"},
        {std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
        {"Gehöft — ☂", "\"Gehöft — ☂\""},
        {"bad \xff byte", "\"bad \xef\xbf\xbd byte\""},
    };
    for (const Case& c : cases) EXPECT_EQ(jsonText(c.text), c.json) << c.text;
}

TEST(HostLogLine, FloatsAreTheShortestTextThatReadsBackTheSameFloat) {
    // Exact comparison is intended: the text must lead back to the very same float, also for 1/3,
    // which has no finite binary form.
    for (const float value : {0.0f, 1.0f / 3.0f, 2.35f, 16777216.0f, 1e-7f, -123.456f}) {
        const std::string text = jsonFloat(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
    // Reading back alone would also accept longer texts such as 2.3499999, so these two pin the
    // short form.
    EXPECT_EQ(jsonFloat(2.35f), "2.35");
    EXPECT_EQ(jsonFloat(10.0f), "10");
    // JSON has no number for infinity or NaN, so both are written as null.
    EXPECT_EQ(jsonFloat(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(jsonFloat(std::numeric_limits<float>::quiet_NaN()), "null");
}

}  // namespace
