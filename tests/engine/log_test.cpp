// The log's levels: debug lines are formatted and delivered only while debug
// logging is on; warnings and errors always are, whole, however long.
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "resource_fixture.h"

namespace {

class LogLevels : public ::testing::Test {
protected:
    // The switch outlives a test, so it is turned off again; the first test relies on finding it
    // off.
    void TearDown() override { engine::setDebugLogging(false); }
    resources_test::LogCapture log_;
};

TEST_F(LogLevels, DebugLinesOnlyWhileDebugLoggingIsOn) {
    EXPECT_FALSE(engine::debugLogging()) << "off by default";
    engine::logDebug("Velocity: %f", 1.5);
    engine::log("picture not found: %s", "a.png");
    // The whole list is compared, so a debug line that slipped through would fail the test as an
    // extra entry.
    EXPECT_EQ(log_.lines(), (std::vector<std::string>{"picture not found: a.png"}));

    engine::setDebugLogging(true);
    engine::logDebug("Velocity: %f", 1.5);
    // By default %f writes six decimals, hence 1.500000 for 1.5.
    EXPECT_EQ(log_.lines().back(), "Velocity: 1.500000");
    engine::setDebugLogging(false);
    engine::logDebug("LOG 1");
    EXPECT_EQ(log_.lines().size(), 2u);
}

TEST_F(LogLevels, ErrorsAndPlainTextAreAlwaysWritten) {
    engine::logError("egl: cannot make a %dx%d pbuffer", 4, 2);
    engine::logText("footy-play: no entry point named x");
    EXPECT_EQ(log_.lines(), (std::vector<std::string>{"egl: cannot make a 4x2 pbuffer",
                                                      "footy-play: no entry point named x"}));
}

TEST_F(LogLevels, LongAndEmptyLinesAreWhole) {
    // Long enough to overrun a modest fixed buffer. The words after the long part show that the
    // end of the line survives.
    const std::string longText(1000, 'x');
    engine::log("tile map %s: file not found", longText.c_str());
    // An empty message still counts as a line and must not be dropped.
    engine::log("%s", "");
    ASSERT_EQ(log_.lines().size(), 2u);
    EXPECT_EQ(log_.lines()[0], "tile map " + longText + ": file not found");
    EXPECT_EQ(log_.lines()[1], "");
}

}  // namespace
