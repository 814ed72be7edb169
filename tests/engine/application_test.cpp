/*
 * Checks which application object counts as current as several are built and destroyed, and that
 * hooks called through it reach the overrides of a derived class. The counters in the derived
 * class show which hooks ran.
 */
#include "engine/application.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class CountingApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }

    int launches = 0;
    int backgrounds = 0;
};

TEST(Application, TheLatestConstructedIsCurrentUntilItIsDestroyed) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        CountingApplication first;
        EXPECT_EQ(Application::getInstance(), &first);
        {
            CountingApplication second;
            EXPECT_EQ(Application::getInstance(), &second);
        }
        // The older object is still alive here but does not become current again: destroying the
        // current one leaves none.
        EXPECT_EQ(Application::getInstance(), nullptr) << "the current one went away";
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(Application, HooksReachTheGamesOverridesThroughTheCurrentOne) {
    CountingApplication app;
    Application* current = Application::getInstance();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->applicationDidFinishLaunching());
    current->applicationDidEnterBackground();
    current->applicationWillEnterForeground();  // optional hook: does nothing by default
    EXPECT_EQ(app.launches, 1);
    EXPECT_EQ(app.backgrounds, 1);
    const SurfaceAttributes surface = current->surfaceAttributes();
    // Only the sum of the colour bits is fixed, not how they are split among the channels.
    EXPECT_EQ(surface.red + surface.green + surface.blue + surface.alpha, 32);
    EXPECT_EQ(surface.depth, 24);
    EXPECT_EQ(surface.stencil, 8);
}

}  // namespace
}  // namespace engine
