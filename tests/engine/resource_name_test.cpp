// The one rule for resource names that data files give: relative, no ".."
// part, no NUL; anything else is logged once, naming the file and entry,
// and reads as missing.
#include "engine/resource_name.h"

#include <gtest/gtest.h>

#include <string>

#include "resource_fixture.h"

namespace {

TEST(ResourceName, RelativeNamesInsideTheResourcesPassAsTheyAre) {
    for (const std::string name : {"ground_3.png", "Icons/sheet.png", "a/./b.png", "..hidden.png", "a..b/c.png",
                                   "folder/", ""}) {
        resources_test::LogCapture log;
        EXPECT_EQ(engine::resourceNameFrom("goal.plist", "groundImage", name), name);
        EXPECT_TRUE(log.lines().empty()) << name;
    }
}

TEST(ResourceName, NamesOutsideTheResourcesAreRefusedWithOneLineNamingFileAndEntry) {
    const std::string cases[] = {"/etc/passwd", "../../../../etc/passwd", "Icons/../../secret.png", "a/..", "..",
                                 std::string("ground.png\0/../../etc/passwd", 27), std::string("a\0", 2)};
    for (const std::string& name : cases) {
        SCOPED_TRACE(name);
        resources_test::LogCapture log;
        EXPECT_EQ(engine::resourceNameFrom("goal.plist", "groundImage of level 2", name), "");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines().front().rfind("goal.plist: groundImage of level 2 names \"", 0), 0u) << log.lines().front();
        EXPECT_NE(log.lines().front().find("treated as missing"), std::string::npos);
    }
}

}  // namespace
