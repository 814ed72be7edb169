// The phone build's log: each line goes to Android's log library with its
// level's priority (debug 3, warning 5, error 6) and the module's tag, or to
// standard error where the library is not there. The first case runs with a
// stand-in library on the library path, the second without it. Debug lines
// are on from the start only when the tag is set to take them (the stand-in
// reads that setting from STAND_IN_TAG_PRIORITY).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

struct Written {
    int priority;
    std::string tag;
    std::string text;
    bool operator==(const Written&) const = default;
};

void PrintTo(const Written& w, std::ostream* out) { *out << w.priority << " " << w.tag << ": " << w.text; }

// The stand-in's records, or null when no log library is on the path.
class AndroidLogRecords {
public:
    AndroidLogRecords() : library_(dlopen("liblog.so", RTLD_NOW | RTLD_LOCAL)) {}
    ~AndroidLogRecords() {
        if (library_) dlclose(library_);
    }
    bool present() const { return library_ != nullptr; }
    std::vector<Written> all() const {
        const auto count = find<std::size_t (*)()>("footy_log_records");
        const auto priority = find<int (*)(std::size_t)>("footy_log_priority");
        const auto tag = find<const char* (*)(std::size_t)>("footy_log_tag");
        const auto text = find<const char* (*)(std::size_t)>("footy_log_text");
        std::vector<Written> written;
        if (!count || !priority || !tag || !text) return written;
        for (std::size_t i = 0; i < count(); ++i) written.push_back({priority(i), tag(i), text(i)});
        return written;
    }

private:
    template <typename Function>
    Function find(const char* name) const {
        return reinterpret_cast<Function>(dlsym(library_, name));
    }
    void* library_;
};

void writeOneOfEachLevel() {
    engine::setDebugLogging(true);
    engine::logDebug("LOG %d", 1);
    engine::log("picture not found: %s", "a.png");
    engine::logError("egl: %s", "OpenGL ES is not available");
    engine::logText("footy-play: plain text");
    engine::setDebugLogging(false);
    engine::logDebug("Velocity: %f", 2.0);
}

TEST(PhoneLog, LinesGoToAndroidsLogWithTheirLevelsPriority) {
    AndroidLogRecords android;
    ASSERT_TRUE(android.present()) << "no log library on the library path";
    EXPECT_FALSE(engine::debugLogging()) << "debug lines on with the tag at its default priority";
    testing::internal::CaptureStderr();
    writeOneOfEachLevel();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::vector<Written> expected = {{3, "footyplay", "LOG 1"},
                                           {5, "footyplay", "picture not found: a.png"},
                                           {6, "footyplay", "egl: OpenGL ES is not available"},
                                           {5, "footyplay", "footy-play: plain text"}};
    EXPECT_EQ(android.all(), expected);
}

TEST(PhoneLog, TagSetToDebugTurnsDebugLinesOnFromTheStart) {
    AndroidLogRecords android;
    ASSERT_TRUE(android.present()) << "no log library on the library path";
    ASSERT_TRUE(engine::debugLogging());
    engine::logDebug("BForce %d", 7);
    const std::vector<Written> expected = {{3, "footyplay", "BForce 7"}};
    EXPECT_EQ(android.all(), expected);
}

TEST(PhoneLog, WithoutAndroidsLogLinesGoToStandardError) {
    EXPECT_FALSE(engine::debugLogging());
    ASSERT_FALSE(AndroidLogRecords().present()) << "a log library is on the library path";
    testing::internal::CaptureStderr();
    writeOneOfEachLevel();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "LOG 1\npicture not found: a.png\negl: OpenGL ES is not available\nfooty-play: plain text\n");
}

}  // namespace
