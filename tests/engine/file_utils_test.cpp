/*
 * Checks how file names are resolved to full paths and how the files are then read. Tests write
 * small files below the fixture's root(), point the shared FileUtils at them through resource
 * roots and search paths, and compare the path, existence and contents it reports. A name that
 * finds no file has to give an empty path, a false existence check and no contents.
 */
#include "engine/file_utils.h"

#include <gtest/gtest.h>

#include "resource_fixture.h"

namespace {

using engine::FileUtils;
using resources_test::ResourceTest;

// files refers to the shared instance, so roots and search paths set through it are seen by every
// other user of that instance.
class FileUtilsTest : public ResourceTest {
protected:
    FileUtils& files = FileUtils::shared();
};

// Which copy of a name wins when several roots and folders hold one.
TEST_F(FileUtilsTest, SearchesEachRootThroughItsFoldersThenItselfInOrder) {
    struct Case {
        const char* description;
        std::vector<std::string> copies;  // files written, relative to the test folder
        const char* expected;             // the copy found, "" for none
    };
    // The order is a/GameScenes, a/fonts, a, then the same under b. So a/x beats b/GameScenes/x: a
    // whole root is tried before the next one.
    const std::vector<Case> cases = {
        {"first folder beats later folders and the root", {"a/GameScenes/x", "a/fonts/x", "a/x"}, "a/GameScenes/x"},
        {"later folder when the first lacks it", {"a/fonts/x", "a/x"}, "a/fonts/x"},
        {"root itself after its folders", {"a/x", "b/GameScenes/x"}, "a/x"},
        {"second root when the first has none", {"b/x", "b/fonts/x"}, "b/fonts/x"},
        {"folders not listed are not searched", {"a/Other/x"}, ""},
        {"nothing anywhere", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // Both roots are emptied so that copies from the previous case cannot be found.
        std::filesystem::remove_all(root() / "a");
        std::filesystem::remove_all(root() / "b");
        // Each file holds its own relative path, so the text read back tells which copy was
        // opened.
        for (const std::string& copy : c.copies) write(copy, copy);
        files.setResourceRoots({(root() / "a").string(), (root() / "b").string()});
        files.setSearchPaths({"GameScenes", "fonts"});

        // The first character is tested, so "" means no copy is expected and the full path must be
        // empty too.
        const std::string expected = *c.expected ? (root() / c.expected).string() : std::string();
        EXPECT_EQ(files.fullPathForFilename("x"), expected);
        EXPECT_EQ(files.isFileExist("x"), !expected.empty());
        EXPECT_EQ(files.readText("x").value_or("<none>"), *c.expected ? c.expected : "<none>");
    }
}

TEST_F(FileUtilsTest, FullPathsAreAbsoluteAndFoundAgainAsGiven) {
    write("Icons/ball.png", "png");
    files.setSearchPaths({"Icons"});
    const std::string full = files.fullPathForFilename("ball.png");
    ASSERT_FALSE(full.empty());
    EXPECT_TRUE(std::filesystem::path(full).is_absolute());
    EXPECT_EQ(files.fullPathForFilename(full), full);

    // A name with its folder is joined to the root like any other.
    EXPECT_EQ(files.fullPathForFilename("Icons/ball.png"), full);
}

TEST_F(FileUtilsTest, RelativeRootsGiveAbsolutePaths) {
    write("pack/level.plist", "x");
    // The working folder belongs to the whole process. It is changed only for the lookup and put
    // back before the check, so the path found must hold without it.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(root());
    files.setResourceRoots({"pack"});
    const std::string full = files.fullPathForFilename("level.plist");
    std::filesystem::current_path(previous);
    EXPECT_EQ(full, (root() / "pack" / "level.plist").string());
}

TEST_F(FileUtilsTest, OnlyExistingFilesAreFound) {
    write("fonts/Marker/readme", "x");
    files.setSearchPaths({"fonts"});
    // In turn: an empty name, a folder inside a search path, a missing relative name, a missing
    // absolute path and an existing absolute folder. Folders must be refused just like missing
    // files.
    for (const std::string& name :
         std::vector<std::string>{"", "Marker", "missing.png", (root() / "missing.png").string(), root().string()}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files.fullPathForFilename(name), "");
        EXPECT_FALSE(files.isFileExist(name));
        EXPECT_FALSE(files.readText(name).has_value());
        EXPECT_FALSE(files.readBytes(name).has_value());
    }
}

TEST_F(FileUtilsTest, ReadsEveryByteIncludingZerosAndLineEnds) {
    // The explicit length of 7 keeps the bytes after the zero; without it the string would end
    // after "a". The "\r\n" would show any line-end translation.
    const std::string content("a\0b\r\n\xff\x01", 7);
    write("blob.bin", content);
    EXPECT_EQ(files.readText("blob.bin"), content);
    const auto bytes = files.readBytes("blob.bin");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);

    // An empty file must give a present but empty value, which differs from the nullopt of a
    // missing file.
    write("empty.txt", "");
    EXPECT_EQ(files.readText("empty.txt"), std::string());
    EXPECT_EQ(files.readBytes("empty.txt"), std::vector<std::uint8_t>());
}

}  // namespace
