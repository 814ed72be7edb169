/*
 * Drives preLoadEffect and checks, against a recording of the audio preloads, which names were
 * preloaded in which order, how they were shared out among threads, and how many were done when
 * the callback ran. A request adds its names to those the loader already holds and the run starts
 * again from the first, so expected lists and totals grow over several calls on one loader.
 * Results are read as soon as preLoadEffect returns, so the tests count on preloads and callbacks
 * having finished by then.
 */
#include "app/resource_loader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_test_support.h"
#include "support/log_lines.h"

namespace {

using app_test::AudioRecording;
using app_test::Preload;
using Names = std::vector<std::string>;

// Each loader test has a loader of its own: the process's one keeps every name it was ever given.
class ResourceLoaderTest : public ::testing::Test {
protected:
    // The callback's calls: the value passed and how many names were preloaded by then.
    struct Completion {
        bool value;
        std::size_t preloadedBefore;
    };
    // The returned callback holds the list by reference, so the list must outlive the last call.
    // The preload count is read when the callback runs, which is what shows whether it came too
    // early.
    ResourceLoader::Callback recordCompletion(std::vector<Completion>& completions) {
        return [this, &completions](bool value) { completions.push_back({value, audio.preloads().size()}); };
    }

    // Declared before the loader, so it is constructed first and destroyed last.
    AudioRecording audio;
    ResourceLoader loader;
};

TEST_F(ResourceLoaderTest, SevenNamesGoInBatchesOfThreeThreeOneWithOneCallbackAfterTheLast) {
    const Names names = {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3", "f.mp3", "g.mp3"};
    std::vector<Completion> completions;
    loader.preLoadEffect(names, recordCompletion(completions));

    const std::vector<Preload> preloads = audio.preloads();
    EXPECT_EQ(audio.preloadedFiles(), names);
    std::vector<int> indexes;
    for (const Preload& preload : preloads) {
        EXPECT_FALSE(preload.onTestThread) << preload.file;
        indexes.push_back(preload.indexOnItsThread);
    }
    // The index starts at 0 on each new thread, so 3 + 3 + 1 names give 0,1,2 twice and then 0; a
    // single worker would give 0 to 6.
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 0, 1, 2, 0})) << "a fresh worker for each batch of three";
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_TRUE(completions[0].value);
    EXPECT_EQ(completions[0].preloadedBefore, 7u);
    EXPECT_EQ(loader.getTotal(), 7);
    EXPECT_EQ(loader.getCurrent(), 7);
    EXPECT_FALSE(loader.getIsBusy());
}

TEST_F(ResourceLoaderTest, ALaterRequestPreloadsTheEarlierNamesAgainThenItsOwn) {
    std::vector<Completion> first;
    std::vector<Completion> second;
    loader.preLoadEffect({"a.mp3", "b.mp3"}, recordCompletion(first));
    loader.preLoadEffect({"c.mp3", "d.mp3"}, recordCompletion(second));

    EXPECT_EQ(audio.preloadedFiles(), (Names{"a.mp3", "b.mp3", "a.mp3", "b.mp3", "c.mp3", "d.mp3"}));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].preloadedBefore, 2u);
    ASSERT_EQ(second.size(), 1u);
    // Two preloads from the first request plus all four held names in the second make 6, while the
    // total counts the held names only and is 4.
    EXPECT_EQ(second[0].preloadedBefore, 6u);
    EXPECT_EQ(loader.getTotal(), 4);
    EXPECT_EQ(loader.getCurrent(), 4);
}

TEST_F(ResourceLoaderTest, ARequestWhileBusyIsDroppedWithALogLine) {
    LogLines log;
    std::vector<Completion> refused;
    bool busyInside = false;
    audio.onPreload([&](const std::string& file) {
        // Only the first file triggers the nested request, so exactly one refusal and one log line
        // are expected.
        if (file != "a.mp3") return;
        busyInside = loader.getIsBusy();
        loader.preLoadEffect({"late.mp3"}, recordCompletion(refused));
    });
    std::vector<Completion> accepted;
    loader.preLoadEffect({"a.mp3", "b.mp3", "c.mp3", "d.mp3"}, recordCompletion(accepted));

    EXPECT_TRUE(busyInside);
    EXPECT_EQ(log.countContaining("Loader is busy"), 1u);
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(accepted.size(), 1u);
    EXPECT_EQ(loader.getTotal(), 4) << "the dropped names are not kept";

    // The hook must go before the next run, which preloads a.mp3 again and would repeat the nested
    // request. The empty request then replays just the held names, showing that late.mp3 was not
    // among them.
    audio.onPreload(nullptr);
    loader.preLoadEffect({}, nullptr);
    EXPECT_EQ(audio.preloadedFiles(), (Names{"a.mp3", "b.mp3", "c.mp3", "d.mp3", "a.mp3", "b.mp3", "c.mp3", "d.mp3"}));
}

TEST_F(ResourceLoaderTest, AnEmptyRequestCompletesAtOnceAndLeavesTheLoaderFree) {
    std::vector<Completion> empty;
    loader.preLoadEffect({}, recordCompletion(empty));
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty[0].value);
    EXPECT_FALSE(loader.getIsBusy());
    EXPECT_EQ(loader.getTotal(), 0);

    LogLines log;
    std::vector<Completion> next;
    loader.preLoadEffect({"a.mp3"}, recordCompletion(next));
    EXPECT_EQ(log.countContaining("Loader is busy"), 0u);
    EXPECT_EQ(audio.preloadedFiles(), Names{"a.mp3"});
    EXPECT_EQ(next.size(), 1u);
    // Still one call: the first request's callback is not run again when a later request
    // completes.
    EXPECT_EQ(empty.size(), 1u);
}

TEST_F(ResourceLoaderTest, ACallbackMayStartTheNextRequest) {
    std::vector<Completion> second;
    int firstCalls = 0;
    loader.preLoadEffect({"a.mp3", "b.mp3", "c.mp3", "d.mp3"}, [&](bool) {
        ++firstCalls;
        // Busy must already be cleared when the callback runs, or the nested request would be
        // dropped. Its run replays the four held names and adds e.mp3, hence nine preloads but a
        // total of 5.
        EXPECT_FALSE(loader.getIsBusy());
        loader.preLoadEffect({"e.mp3"}, recordCompletion(second));
    });

    EXPECT_EQ(firstCalls, 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(audio.preloadedFiles(),
              (Names{"a.mp3", "b.mp3", "c.mp3", "d.mp3", "a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}));
    EXPECT_EQ(loader.getTotal(), 5);
    EXPECT_EQ(loader.getCurrent(), 5);
    EXPECT_FALSE(loader.getIsBusy());
}

}  // namespace
