/*
 * Checks that FileUtils turns property lists, XML and binary alike, into Value trees, and that a
 * file it cannot use gives an empty result, a ReadStatus and one log line. The readable documents
 * are written once as XML and run in both formats, so the two have to agree on every value.
 * Contents that XML cannot express are put together byte by byte with binaryPlist and
 * dictionaryObject. Tests set the status to something other than the expected value before
 * reading, so a reader that leaves it untouched fails.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/file_utils.h"
#include "engine/geometry_strings.h"
#include "resource_fixture.h"
#include "support/property_list_writer.h"

namespace {

using engine::FileUtils;
using engine::ReadStatus;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using resources_test::LogCapture;
using resources_test::ResourceTest;

enum class Format { Xml, Binary };

std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

class PropertyListTest : public ResourceTest, public ::testing::WithParamInterface<Format> {
protected:
    // Writes the document in the format under test and returns its name.
    std::string writePlist(const std::string& name, const std::string& body) {
        // Both formats start from this XML, so one set of expected values serves them both. The
        // name goes back without the root folder, ready to pass to FileUtils.
        const std::string xml = plistDocument(body);
        if (GetParam() == Format::Xml)
            write(name, xml);
        else
            resources_test::writeBinaryPlist(root() / name, xml);
        return name;
    }
};

// Each entry stands for a kind of value or an awkward case: keys with spaces, mixed and empty
// containers, a number beyond 32 bits, an escaped ampersand, text outside ASCII and an empty
// string.
const char* const LevelDocument = R"(<dict>
  <key>level 1</key>
  <dict>
    <key>player</key><dict><key>position 1</key><string>{ 120.5 , -32 }</string></dict>
    <key>cones</key>
    <array><string>{1,2}</string><array><integer>7</integer><true/></array><dict/></array>
    <key>countdown</key><integer>-45</integer>
    <key>big</key><integer>5000000000</integer>
    <key>speed</key><real>2.75</real>
    <key>arcade</key><false/>
    <key>title</key><string>Kick &amp; run — ünïcode</string>
    <key>saved</key><date>2011-03-04T05:06:07Z</date>
    <key>blob</key><data>QUJD</data>
  </dict>
  <key>empty</key><string></string>
</dict>)";

TEST_P(PropertyListTest, NestedDocumentKeepsEveryValueAndItsKind) {
    ReadStatus status = ReadStatus::Broken;
    const ValueMap root = FileUtils::shared().getValueMapFromFile(writePlist("level.plist", LevelDocument), &status);
    EXPECT_EQ(status, ReadStatus::Ok);
    ASSERT_EQ(root.size(), 2u);
    EXPECT_EQ(root.at("empty"), Value(""));

    const ValueMap& level = root.at("level 1").asValueMap();
    const ValueMap& player = level.at("player").asValueMap();
    // Points are stored as text, and the spaces inside the braces must not disturb the parsing.
    EXPECT_EQ(engine::pointFromString(player.at("position 1").asString()), engine::Vec2(120.5f, -32.0f));

    const ValueVector& cones = level.at("cones").asValueVector();
    ASSERT_EQ(cones.size(), 3u);
    EXPECT_EQ(cones[0], Value("{1,2}"));
    EXPECT_EQ(cones[1], Value(ValueVector{Value(7), Value(true)}));
    // An empty dictionary has to remain a map and not turn into an empty value of another kind.
    EXPECT_EQ(cones[2].type(), Value::Type::Map);
    EXPECT_TRUE(cones[2].asValueMap().empty());

    struct Expected {
        const char* key;
        Value value;
        Value::Type type;
    };
    // Kinds without a counterpart in Value fall back to the nearest one: 5000000000 does not fit
    // an int and becomes a double, a date keeps its text, and data becomes a string of its bytes.
    const std::vector<Expected> scalars = {
        {"countdown", Value(-45), Value::Type::Int},
        {"big", Value(5000000000.0), Value::Type::Double},
        {"speed", Value(2.75), Value::Type::Double},
        {"arcade", Value(false), Value::Type::Bool},
        {"title", Value("Kick & run — ünïcode"), Value::Type::String},
        {"saved", Value("2011-03-04T05:06:07Z"), Value::Type::String},
        {"blob", Value("ABC"), Value::Type::String},
    };
    for (const Expected& e : scalars) {
        SCOPED_TRACE(e.key);
        // Stops here if the key is absent, as at() would otherwise throw.
        ASSERT_EQ(level.count(e.key), 1u);
        EXPECT_EQ(level.at(e.key).type(), e.type);
        EXPECT_EQ(level.at(e.key), e.value);
    }
}

TEST_P(PropertyListTest, ListRootReadsAsVector) {
    const std::string name = writePlist("sound_list.plist", "<array><string>Post.mp3</string><integer>3</integer></array>");
    ReadStatus status = ReadStatus::Broken;
    // The parentheses around the vector are needed: the macro would split its arguments at the
    // comma inside the braces.
    EXPECT_EQ(FileUtils::shared().getValueVectorFromFile(name, &status), (ValueVector{Value("Post.mp3"), Value(3)}));
    EXPECT_EQ(status, ReadStatus::Ok);
}

TEST_P(PropertyListTest, RootOfTheOtherKindIsBrokenAndLoggedOnce) {
    const std::string list = writePlist("list.plist", "<array><integer>1</integer></array>");
    const std::string dict = writePlist("dict.plist", "<dict><key>a</key><integer>1</integer></dict>");
    // Created after both files are written, so just the two reads below are counted.
    LogCapture log;
    ReadStatus status = ReadStatus::Ok;
    EXPECT_TRUE(FileUtils::shared().getValueMapFromFile(list, &status).empty());
    EXPECT_EQ(status, ReadStatus::Broken);
    status = ReadStatus::Ok;
    EXPECT_TRUE(FileUtils::shared().getValueVectorFromFile(dict, &status).empty());
    EXPECT_EQ(status, ReadStatus::Broken);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.countContaining("list.plist"), 1u);
    EXPECT_EQ(log.countContaining("dict.plist"), 1u);
}

// Runs each TEST_P above once per format. The lambda names the variants, and GoogleTest requires
// those names to be unique and made of plain identifier characters.
INSTANTIATE_TEST_SUITE_P(BothFormats, PropertyListTest, ::testing::Values(Format::Xml, Format::Binary),
                         [](const auto& info) { return info.param == Format::Xml ? "Xml" : "Binary"; });

class UnreadablePropertyListTest : public ResourceTest {};

// A binary property list written byte by byte, for what no XML can hold: each
// object's bytes in order, object 0 the root; references and offsets are one byte.
std::string binaryPlist(const std::vector<std::string>& objects) {
    std::string out = "bplist00";
    std::vector<std::size_t> offsets;
    for (const std::string& object : objects) {
        // The offset is the output's length before the object is added, so the first one is 8,
        // right after the header.
        offsets.push_back(out.size());
        out += object;
    }
    const std::size_t table = out.size();
    // One byte per offset means each object has to start within the first 256 bytes, so this suits
    // tiny documents only.
    for (std::size_t offset : offsets) out += static_cast<char>(offset);
    const auto bigEndian8 = [](std::size_t value) {
        std::string bytes(8, '\0');
        // Fills from the last byte backwards, taking the lowest eight bits each time: 258 ends in
        // the bytes 1 and 2, with zeros before them.
        for (int i = 7; i >= 0; --i, value >>= 8) bytes[static_cast<std::size_t>(i)] = static_cast<char>(value & 0xFF);
        return bytes;
    };
    // The 32-byte trailer: six zero bytes, the offset and reference sizes of one byte each, then
    // the object count, the root's index 0 and the offset table's position. The zeros need an
    // explicit length, since a literal would end at the first one.
    out += std::string(6, '\0') + "\x01\x01" + bigEndian8(objects.size()) + bigEndian8(0) + bigEndian8(table);
    return out;
}

// A one-entry dictionary object: key object `key`, value object `value`.
std::string dictionaryObject(int key, int value) {
    // The high half of 0xD1 marks a dictionary, the low half its single entry; the references to
    // key and value follow, one byte each.
    return std::string("\xD1") + static_cast<char>(key) + static_cast<char>(value);
}

// The length has to be passed, or the string would end at its first zero byte. 0x63 means UTF-16
// with three units, so 1 + 3 × 2 = 7 bytes.
const std::string UnicodeKeyWithNul("\x63\x00\x61\x00\x00\x00\x62", 7);  // "a", U+0000, "b" in UTF-16
const std::string IntegerOne("\x10\x01", 2);

TEST_F(UnreadablePropertyListTest, MissingOrDamagedGivesEmptyResultOneLogLineAndTheReason) {
    const std::string binaryCut = [&] {
        resources_test::writeBinaryPlist(root() / "whole.bplist",
                                         plistDocument("<dict><key>a</key><string>some text here</string></dict>"));
        const std::string whole = *FileUtils::shared().readText("whole.bplist");
        // Keeps the header but loses the trailer at the end, without which the objects cannot be
        // located.
        return whole.substr(0, whole.size() / 2);
    }();
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: no file at all
        ReadStatus expected;
    };
    // In the binary cases the damage sits in the key alone. The ASCII literal is split because "a"
    // would otherwise be read as another hex digit of \x52. The long key gives its length in a
    // separate integer, 16 units: fifteen letters and a closing NUL. The nested one hides the key
    // in an inner dictionary, so checking the root alone is not enough.
    const std::vector<Case> cases = {
        {"absent.plist", std::nullopt, ReadStatus::Missing},
        {"empty.plist", "", ReadStatus::Broken},
        {"text.plist", "just some words", ReadStatus::Broken},
        {"unclosed.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>", ReadStatus::Broken},
        {"cut.plist", binaryCut, ReadStatus::Broken},
        // Keys holding NUL, which libplist cannot read without aborting.
        {"unicode-nul-key.plist", binaryPlist({dictionaryObject(1, 2), UnicodeKeyWithNul, IntegerOne}),
         ReadStatus::Broken},
        {"ascii-nul-key.plist", binaryPlist({dictionaryObject(1, 2), std::string("\x52" "a\x00", 3), IntegerOne}),
         ReadStatus::Broken},
        {"long-nul-key.plist",
         binaryPlist({dictionaryObject(1, 2), std::string("\x6F\x10\x10", 3) + repeated(std::string("\x00x", 2), 15) +
                                                 std::string("\x00\x00", 2),
                      IntegerOne}),
         ReadStatus::Broken},
        {"nested-nul-key.plist",
         binaryPlist({dictionaryObject(1, 2), "\x55inner", dictionaryObject(3, 4), UnicodeKeyWithNul, IntegerOne}),
         ReadStatus::Broken},
        // Nesting no real file has is refused rather than recursed into.
        {"deep.plist", plistDocument("<dict><key>a</key>" + repeated("<array>", 2000) + repeated("</array>", 2000) + "</dict>"),
         ReadStatus::Broken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.content) write(c.name, *c.content);
        // A fresh capture per case, opened after the file is written, lets the count below be
        // exactly one. It is checked before the second read, which may log again.
        LogCapture log;
        ReadStatus status = ReadStatus::Ok;
        EXPECT_TRUE(FileUtils::shared().getValueMapFromFile(c.name, &status).empty());
        EXPECT_EQ(status, c.expected);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.countContaining(c.name), 1u);

        // Without the out-parameter the reader still answers empty.
        EXPECT_TRUE(FileUtils::shared().getValueVectorFromFile(c.name).empty());
    }
}

// Only keys are refused: a value's text is read (libplist ends it at the NUL).
TEST_F(UnreadablePropertyListTest, ANulInsideAStringValueLeavesTheFileReadable) {
    // The explicit length 4 keeps the zero byte and the "y" after it: one marker byte and three
    // characters.
    write("nul-value.plist", binaryPlist({dictionaryObject(1, 2), "\x51k", std::string("\x53x\x00y", 4)}));
    ReadStatus status = ReadStatus::Broken;
    const ValueMap root = FileUtils::shared().getValueMapFromFile("nul-value.plist", &status);
    EXPECT_EQ(status, ReadStatus::Ok);
    ASSERT_EQ(root.count("k"), 1u);
    // Compares the first character only, so the test does not depend on what becomes of the text
    // after the NUL.
    EXPECT_EQ(root.at("k").asString().substr(0, 1), "x");
}

// The file does not exist, so its name ends up in the log message. Used as a printf format, the
// name would fetch arguments nobody passed; it has to come out character for character.
TEST_F(UnreadablePropertyListTest, FileTextIsNeverTakenAsAFormat) {
    LogCapture log;
    EXPECT_TRUE(FileUtils::shared().getValueMapFromFile("%s%n%d.plist").empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.countContaining("%s%n%d.plist"), 1u);
}

}  // namespace
