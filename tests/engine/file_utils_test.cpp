/*
 * Checks how names become full paths and file contents, through the one shared FileUtils object
 * and real files written under root(). A single table of search cases drives two tests, first with
 * plain folders as roots and then with the same files packed as app packages. The remaining tests
 * cover absolute paths, names that must not be found, remembered names and exact bytes. Since a
 * found name is remembered until roots or folders are set, the table tests write their files first
 * and set both afterwards.
 */
#include "engine/file_utils.h"

#include <gtest/gtest.h>

#include "app_package_fixture.h"
#include "resource_fixture.h"

namespace {

using engine::FileUtils;
using resources_test::ResourceTest;

class FileUtilsTest : public ResourceTest {
protected:
    // Tests that set no roots of their own count on root() already being one.
    FileUtils& files = FileUtils::shared();
};

// Which copy of a name wins when several roots (a and b) and folders hold one.
struct SearchCase {
    const char* description;
    std::vector<std::string> copies;  // files written, relative to the test folder
    const char* expected;             // the copy found, "" for none
};
// A copy's path must start with "a/" or "b/": the package test takes the root from the first
// character and skips two to get the path inside it.
const std::vector<SearchCase> searchCases = {
    {"first folder beats later folders and the root", {"a/GameScenes/x", "a/fonts/x", "a/x"}, "a/GameScenes/x"},
    {"later folder when the first lacks it", {"a/fonts/x", "a/x"}, "a/fonts/x"},
    {"root itself after its folders", {"a/x", "b/GameScenes/x"}, "a/x"},
    {"second root when the first has none", {"b/x", "b/fonts/x"}, "b/fonts/x"},
    {"folders not listed are not searched", {"a/Other/x"}, ""},
    {"nothing anywhere", {}, ""},
};

TEST_F(FileUtilsTest, SearchesEachRootThroughItsFoldersThenItselfInOrder) {
    for (const SearchCase& c : searchCases) {
        SCOPED_TRACE(c.description);
        // Copies left by the previous case could otherwise win this one.
        std::filesystem::remove_all(root() / "a");
        std::filesystem::remove_all(root() / "b");
        // Each file holds its own path, so the text read back tells which copy was found.
        for (const std::string& copy : c.copies) write(copy, copy);
        // Setting the roots also drops the "x" remembered from the previous case.
        files.setResourceRoots({(root() / "a").string(), (root() / "b").string()});
        files.setSearchPaths({"GameScenes", "fonts"});

        const std::string expected = *c.expected ? (root() / c.expected).string() : std::string();
        EXPECT_EQ(files.fullPathForFilename("x"), expected);
        EXPECT_EQ(files.isFileExist("x"), !expected.empty());
        EXPECT_EQ(files.readText("x").value_or("<none>"), *c.expected ? c.expected : "<none>");
    }
}

// The same cases with either root, or both, an app package of the same files:
// the package's assets folder is searched as the folder is.
TEST_F(FileUtilsTest, SearchesAppPackagesAsFolders) {
    const std::vector<std::vector<bool>> packaged = {{true, false}, {false, true}, {true, true}};
    // rootName('a', true) is "a.apk" and rootName('a', false) is "a".
    const auto rootName = [](char root, bool isPackage) { return std::string(1, root) + (isPackage ? ".apk" : ""); };
    for (const SearchCase& c : searchCases) {
        for (const std::vector<bool>& which : packaged) {
            SCOPED_TRACE(std::string(c.description) + (which[0] ? ", a packaged" : "") + (which[1] ? ", b packaged" : ""));
            for (const char* folder : {"a", "b", "a.apk", "b.apk"}) std::filesystem::remove_all(root() / folder);
            for (const std::string& copy : c.copies) write(copy, copy);
            std::vector<std::string> roots;
            for (const char folder : {'a', 'b'}) {
                const bool isPackage = which[static_cast<std::size_t>(folder - 'a')];
                // A case may write nothing under this root, and packing still needs a folder to
                // pack.
                std::filesystem::create_directories(root() / rootName(folder, false));
                // The plain folder stays beside its package but is not among the roots, so an
                // answer from it would show as a wrong path.
                if (isPackage) resources_test::packFolder(root() / rootName(folder, false), root() / rootName(folder, true));
                roots.push_back((root() / rootName(folder, isPackage)).string());
            }
            files.setResourceRoots(roots);
            files.setSearchPaths({"GameScenes", "fonts"});

            std::string expected;
            if (*c.expected) {
                const bool inPackage = which[static_cast<std::size_t>(c.expected[0] - 'a')];
                // With a packaged, "a/GameScenes/x" is expected as a.apk/assets/GameScenes/x under
                // root(); adding 2 skips the "a/".
                expected = inPackage ? (root() / rootName(c.expected[0], true) / "assets" / (c.expected + 2)).string()
                                     : (root() / c.expected).string();
            }
            const std::string full = files.fullPathForFilename("x");
            EXPECT_EQ(full, expected);
            EXPECT_EQ(files.isFileExist("x"), !expected.empty());
            EXPECT_EQ(files.readText("x").value_or("<none>"), *c.expected ? c.expected : "<none>");
            // A full path handed back reads the same entry.
            if (!full.empty()) {
                EXPECT_EQ(files.readText(full).value_or("<none>"), c.expected);
            }
        }
    }
}

TEST_F(FileUtilsTest, FullPathsAreAbsoluteAndFoundAgainAsGiven) {
    write("Icons/ball.png", "png");
    files.setSearchPaths({"Icons"});
    const std::string full = files.fullPathForFilename("ball.png");
    ASSERT_FALSE(full.empty());
    EXPECT_TRUE(std::filesystem::path(full).is_absolute());
    // An absolute path is taken as it is, not joined to a root or folder.
    EXPECT_EQ(files.fullPathForFilename(full), full);

    // A name with its folder is joined to the root like any other.
    EXPECT_EQ(files.fullPathForFilename("Icons/ball.png"), full);
}

TEST_F(FileUtilsTest, RelativeRootsGiveAbsolutePaths) {
    write("pack/level.plist", "x");
    const std::filesystem::path previous = std::filesystem::current_path();
    // "pack" only means something against the current directory, so both setting the root and
    // looking up happen while that is root().
    std::filesystem::current_path(root());
    files.setResourceRoots({"pack"});
    const std::string full = files.fullPathForFilename("level.plist");
    // Put back before the check, so that later tests run where they started.
    std::filesystem::current_path(previous);
    EXPECT_EQ(full, (root() / "pack" / "level.plist").string());
}

TEST_F(FileUtilsTest, OnlyExistingFilesAreFound) {
    write("fonts/Marker/readme", "x");
    files.setSearchPaths({"fonts"});
    // In order: no name, a folder inside a search folder, a missing name, a missing absolute path
    // and an absolute path to a folder. A folder exists on disk but does not count as a file.
    for (const std::string& name :
         std::vector<std::string>{"", "Marker", "missing.png", (root() / "missing.png").string(), root().string()}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files.fullPathForFilename(name), "");
        EXPECT_FALSE(files.isFileExist(name));
        EXPECT_FALSE(files.readText(name).has_value());
        EXPECT_FALSE(files.readBytes(name).has_value());
    }
}

TEST_F(FileUtilsTest, AFoundNameIsRememberedUntilTheRootsOrFoldersChange) {
    write("b/x", "b");
    files.setResourceRoots({(root() / "a").string(), (root() / "b").string()});
    files.setSearchPaths({"fonts"});
    EXPECT_EQ(files.fullPathForFilename("later"), "") << "nothing yet";
    write("b/later", "written after it was missed");
    EXPECT_EQ(files.readText("later"), "written after it was missed") << "a miss is not remembered";

    EXPECT_EQ(files.readText("x"), "b");
    write("a/x", "a");
    EXPECT_EQ(files.readText("x"), "b") << "still where it was found";
    // The folders are the same as before; the call alone makes the name be searched again, and a
    // comes before b.
    files.setSearchPaths({"fonts"});
    EXPECT_EQ(files.readText("x"), "a") << "searched again after the folders were set";

    write("a/fonts/x", "a's fonts");
    files.setResourceRoots({(root() / "a").string(), (root() / "b").string()});
    EXPECT_EQ(files.readText("x"), "a's fonts") << "searched again after the roots were set";
    std::filesystem::remove(root() / "a" / "fonts" / "x");
    // a/x and b/x still exist, but the remembered path is read without a new search.
    EXPECT_FALSE(files.readText("x").has_value()) << "a file removed since reads as missing";
}

TEST_F(FileUtilsTest, ReadsEveryByteIncludingZerosAndLineEnds) {
    // The length is given because a plain literal would end at its zero byte, after "a". The seven
    // bytes are a, 0, b, CR, LF, 0xff and 1.
    const std::string content("a\0b\r\n\xff\x01", 7);
    write("blob.bin", content);
    EXPECT_EQ(files.readText("blob.bin"), content);
    const auto bytes = files.readBytes("blob.bin");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);

    write("empty.txt", "");
    // An empty file gives a value that is empty, where a missing one gives no value.
    EXPECT_EQ(files.readText("empty.txt"), std::string());
    EXPECT_EQ(files.readBytes("empty.txt"), std::vector<std::uint8_t>());
}

}  // namespace
