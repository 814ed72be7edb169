// Finding the resource pack from a program's folder, whatever the working
// folder: up through the parents, stopping after the build root.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/executable_path.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own empty folder tree under the system's temporary folder, removed again
// afterwards.
class PackLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Unique per process: other builds may run these tests at the same time.
        root = fs::temp_directory_path() / ("pack-lookup-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can be reused, so a tree left by an interrupted run is removed first; a
        // missing one is no error.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // Parent folders are made first because opening an ofstream does not create them.
    static void touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "";
    }
    fs::path root;
};

TEST_F(PackLookupTest, FindsTheNearestPackAtOrAboveTheStartFolder) {
    // CMakeCache.txt is what marks a folder as the build root.
    touch(root / "build" / "CMakeCache.txt");
    fs::create_directories(root / "build" / "pack" / "GameScenes");
    fs::create_directories(root / "build" / "tests" / "assets");
    fs::create_directories(root / "build" / "tests" / "pack" / "GameScenes");

    struct Case {
        fs::path start;
        fs::path expected;
    };
    // The first case finds the pack beside the marker. The second climbs from assets to tests and
    // must stop there, not go on to build/pack. The third needs no climb.
    for (const Case& c : {Case{root / "build", root / "build" / "pack"},
                          Case{root / "build" / "tests" / "assets", root / "build" / "tests" / "pack"},
                          Case{root / "build" / "tests", root / "build" / "tests" / "pack"}}) {
        EXPECT_EQ(fs::path(engine::findResourcePackFrom(c.start.string())), c.expected) << c.start;
    }
}

TEST_F(PackLookupTest, APackFolderWithoutGameScenesDoesNotCount) {
    touch(root / "build" / "CMakeCache.txt");
    // This pack is nearer but holds only Icons, so the search must pass over it and reach
    // build/pack.
    fs::create_directories(root / "build" / "player" / "pack" / "Icons");
    fs::create_directories(root / "build" / "pack" / "GameScenes");
    EXPECT_EQ(fs::path(engine::findResourcePackFrom((root / "build" / "player").string())), root / "build" / "pack");
}

TEST_F(PackLookupTest, StopsAfterTheBuildRoot) {
    // This pack is valid but lies one level above the build root, so a search from build/bin ends
    // at build with an empty result.
    fs::create_directories(root / "pack" / "GameScenes");
    touch(root / "build" / "CMakeCache.txt");
    fs::create_directories(root / "build" / "bin");
    EXPECT_EQ(engine::findResourcePackFrom((root / "build" / "bin").string()), "");
    EXPECT_EQ(engine::findResourcePackFrom(""), "");
}

TEST(ExecutableDirectory, IsTheFolderHoldingThisTestProgram) {
    const fs::path folder = engine::executableDirectory();
    // With an empty folder the check below would look in the working folder instead, so the test
    // stops here.
    ASSERT_FALSE(folder.empty());
    // The file name must match the name the test program is built under.
    EXPECT_TRUE(fs::exists(folder / "footy_engine_tests"));
}

}  // namespace
