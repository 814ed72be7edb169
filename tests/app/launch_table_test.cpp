/*
 * Checks how launch turns an entry point into the running scene, then checks the table of entry
 * points itself. An entry's buildScene runs inside the launch call, but the director swaps scenes
 * at the next frame, so the tests look both before and after runFrame. The director is shared by
 * all tests, and the fixture resets it around each one. The closing tests compare the table's
 * names with its lookup and with the list used for the exports.
 */
#include "app/launch_table.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app_test_support.h"
#include "support/log_lines.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/ref.h"

namespace {

class LaunchTest : public ::testing::Test {
protected:
    // Drops any scene that an earlier test left in the shared director.
    void SetUp() override { director->reset(); }
    void TearDown() override {
        director->reset();
        // Scenes from create() that no one retained are held by the pool; draining it keeps them
        // from living on into the next test.
        engine::AutoreleasePool::shared().drain();
    }

    // An entry that counts its builds and gives `scene`.
    EntryPoint entryFor(engine::Scene* scene, int& builds) {
        // The counter is captured by reference, so it must outlive the entry; the scene is
        // captured as a plain pointer and is not kept alive by it.
        return EntryPoint{"goTest", [scene, &builds] {
                               ++builds;
                               return scene;
                           }};
    }

    engine::Director* director = engine::Director::getInstance();
};

TEST_F(LaunchTest, BuildsDuringTheCallAndReplacesTheRunningSceneAtTheNextFrame) {
    engine::Scene* before = engine::Scene::create();
    director->runWithScene(before);
    director->runFrame(0);
    // Takes a reference of its own, so the old scene can still be examined after the director lets
    // go of it.
    const engine::RefPtr<engine::Scene> watched = before;

    int builds = 0;
    engine::Scene* launched = engine::Scene::create();
    launch(entryFor(launched, builds));
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(director->getRunningScene(), before);

    director->runFrame(0);
    EXPECT_EQ(director->getRunningScene(), launched);
    EXPECT_FALSE(watched->isRunning());
    // A higher count would mean that the director or the launch still holds the old scene.
    EXPECT_EQ(watched->referenceCount(), 1u) << "only this test holds the replaced scene";
}

TEST_F(LaunchTest, TheFirstLaunchShowsItsSceneAndOfTwoBeforeAFrameTheSecondWins) {
    int firstBuilds = 0;
    int secondBuilds = 0;
    engine::Scene* first = engine::Scene::create();
    engine::Scene* second = engine::Scene::create();
    launch(entryFor(first, firstBuilds));
    launch(entryFor(second, secondBuilds));
    director->runFrame(0);
    // Both scenes are built, since building happens in the call; only the swap is overwritten by
    // the later launch.
    EXPECT_EQ(firstBuilds, 1);
    EXPECT_EQ(secondBuilds, 1);
    EXPECT_EQ(director->getRunningScene(), second);
}

TEST_F(LaunchTest, AWrappedLayerIsTheOnlyChildOfAFreshScene) {
    engine::Layer* layer = engine::Layer::create();
    launch(EntryPoint{"goWrapped", [layer] { return wrapInFreshScene(layer); }});
    director->runFrame(0);
    engine::Scene* running = director->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_EQ(running->getChildren().front(), layer);
    EXPECT_TRUE(layer->isRunning());
}

TEST_F(LaunchTest, AnEntryThatBuildsNothingLeavesTheRunningSceneAndLogs) {
    engine::Scene* before = engine::Scene::create();
    director->runWithScene(before);
    director->runFrame(0);
    LogLines log;
    // Wrapping a null layer gives no scene, and launch must then leave the director alone and name
    // the entry in the log.
    launch(EntryPoint{"goBroken", [] { return wrapInFreshScene(nullptr); }});
    director->runFrame(0);
    EXPECT_EQ(director->getRunningScene(), before);
    EXPECT_EQ(log.countContaining("goBroken"), 1u);
}

TEST(LaunchTable, NamesAreUniqueAndEachIsFoundByName) {
    std::set<std::string_view> names;
    for (const EntryPoint& entry : entryPoints()) {
        EXPECT_TRUE(entry.name.starts_with("go")) << entry.name;
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " twice";
        // Compares addresses: the lookup must return the table's own row, not an equal copy.
        EXPECT_EQ(findEntryPoint(entry.name), &entry);
        EXPECT_TRUE(entry.buildScene) << entry.name;
    }
    EXPECT_EQ(findEntryPoint("goNowhere"), nullptr);
}

// The names the build read for the JNI exports are every row's, in order:
// a row written so that the build misses it would have no export.
TEST(LaunchTable, TheExportedNamesAreEveryRowsInOrder) {
    // The included header is a list of FOOTY_ENTRY_POINT lines. With the macro defined as below,
    // each becomes a quoted name and a comma, which fills this initialiser in the header's order.
    const std::vector<std::string_view> exported = {
#define FOOTY_ENTRY_POINT(name) #name,
#include "app/entry_point_names.h"
#undef FOOTY_ENTRY_POINT
    };
    std::vector<std::string_view> rows;
    for (const EntryPoint& entry : entryPoints()) rows.push_back(entry.name);
    EXPECT_EQ(exported, rows);
}

}  // namespace
