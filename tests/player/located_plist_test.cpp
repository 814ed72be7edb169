// Property lists read with their lines: the tree of an XML file with the line
// of every key and value, and the place and reason where a broken one stops.
#include <gtest/gtest.h>

#include "player/located_plist.h"

namespace {

// The number at the end of each row is its line in the text. The XML declaration and the comment
// count as lines, so the <dict> is on 4.
TEST(LocatedPlist, GivesEveryKeyAndValueItsLine) {
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"  // 1
                             "<plist version=\"1.0\">\n"                     // 2
                             "<!-- a comment -->\n"                          // 3
                             "<dict>\n"                                      // 4
                             "\t<key>ball</key>\n"                           // 5
                             "\t<dict><key>position 1</key>\n"               // 6
                             "\t\t<string>{160,230}</string></dict>\n"       // 7
                             "\t<key>list</key>\n"                           // 8
                             "\t<array>\n"                                   // 9
                             "\t\t<integer>-4</integer>\n"                   // 10
                             "\t\t<real>2.5</real> <true/>\n"                // 11
                             "\t</array>\n"                                  // 12
                             "</dict>\n"                                     // 13
                             "</plist>\n";
    const LocatedPlist plist = readLocatedPlist("test.plist", text);
    // On failure the root is empty and line, column and problem say why, so they are printed
    // before the test stops short of dereferencing it.
    ASSERT_TRUE(plist.root) << plist.line << ":" << plist.column << ": " << plist.problem;
    const PlistNode& root = *plist.root;
    EXPECT_EQ(root.kind, PlistNode::Kind::Dict);
    EXPECT_EQ(root.line, 4);
    ASSERT_EQ(root.entries.size(), 2u);
    const PlistEntry* ball = root.find("ball");
    ASSERT_TRUE(ball);
    // An entry keeps two lines, its key's and its value's. Here they differ, as the key is on 5
    // and the <dict> it leads to begins on 6.
    EXPECT_EQ(ball->line, 5);
    EXPECT_EQ(ball->value.line, 6);
    const PlistEntry* position = ball->value.find("position 1");
    ASSERT_TRUE(position);
    EXPECT_EQ(position->line, 6);
    EXPECT_EQ(position->value.kind, PlistNode::Kind::String);
    EXPECT_EQ(position->value.text, "{160,230}");
    EXPECT_EQ(position->value.line, 7);
    const PlistNode& list = root.find("list")->value;
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].kind, PlistNode::Kind::Integer);
    // A number keeps the text it was written with, so the sign can be checked here as characters.
    EXPECT_EQ(list.items[0].text, "-4");
    EXPECT_EQ(list.items[0].line, 10);
    EXPECT_EQ(list.items[1].kind, PlistNode::Kind::Real);
    // <true/> and <false/> share the kind Bool, and truth tells them apart.
    EXPECT_EQ(list.items[2].kind, PlistNode::Kind::Bool);
    EXPECT_TRUE(list.items[2].truth);
    EXPECT_EQ(list.items[2].line, 11);
    // A key that is not there gives a null pointer, not an error.
    EXPECT_EQ(root.find("none"), nullptr);
}

// A text that must be refused, with the place and the message. Lines and columns both count from
// 1.
struct Broken {
    const char* label;
    const char* text;
    int line;
    int column;
    const char* problem;
};

// Names the case in a failure instead of dumping the struct's bytes.
void PrintTo(const Broken& broken, std::ostream* out) { *out << broken.label; }

class BrokenPlist : public ::testing::TestWithParam<Broken> {};

// A broken text leaves no partial tree: the root must be empty, whatever was read before the
// break.
TEST_P(BrokenPlist, StopsWhereItBreaksAndSaysWhy) {
    const LocatedPlist plist = readLocatedPlist("broken.plist", GetParam().text);
    EXPECT_FALSE(plist.root);
    EXPECT_EQ(plist.line, GetParam().line);
    EXPECT_EQ(plist.column, GetParam().column);
    EXPECT_EQ(plist.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPlist,
    ::testing::Values(
        Broken{"UnclosedElement", "<plist>\n<dict>\n  <key>a</key>\n  <string>x</dict>\n</plist>\n", 4, 14,
               "the XML is broken: Start-end tags mismatch"},
        Broken{"NotXml", "hello", 1, 6, "the XML is broken: No document element found"},
        Broken{"NotAPlist", "<dict/>\n", 1, 1, "the root element is not <plist>"},
        Broken{"TwoValues", "<plist>\n<dict/>\n<dict/>\n</plist>", 3, 1, "<plist> must hold one value"},
        Broken{"KeyWithoutValue", "<plist><dict>\n<key>a</key>\n</dict></plist>", 2, 1, "the key \"a\" has no value"},
        Broken{"TwoKeys", "<plist><dict>\n<key>a</key>\n<key>b</key><true/>\n</dict></plist>", 3, 1,
               "the key \"a\" has no value"},
        Broken{"KeyGivenTwice",
               "<plist><dict>\n<key>a</key><true/>\n<key>a</key><false/>\n</dict></plist>", 3, 1,
               "the key \"a\" is given twice (first on line 2)"},
        Broken{"ValueWithoutKey", "<plist><dict>\n<string>x</string>\n</dict></plist>", 2, 1,
               "<string> where a <key> belongs"},
        Broken{"UnknownElement", "<plist><array>\n  <number>3</number>\n</array></plist>", 2, 3,
               "<number> is not a property-list value"},
        Broken{"IntegerThatIsNot", "<plist><array>\n<integer>3.5</integer>\n</array></plist>", 2, 1,
               "<integer>3.5</integer> is not a whole number"},
        Broken{"RealThatIsNot", "<plist><array>\n<real>fast</real>\n</array></plist>", 2, 1,
               "<real>fast</real> is not a number"},
        Broken{"TrueWithText", "<plist><array>\n<true>yes</true>\n</array></plist>", 2, 1, "<true/> holds nothing"},
        Broken{"ElementInAString", "<plist><array>\n<string>a<b/></string>\n</array></plist>", 2, 10,
               "<string> holds <b>; it holds text only"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
