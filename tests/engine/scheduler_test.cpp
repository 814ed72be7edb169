/*
 * Checks keyed timers and per-frame updates by running the director frame by frame with chosen dt
 * values and noting the frame in which each callback ran. The fixture puts one node into a running
 * scene, and the tests schedule lambdas on it that write to local variables by reference. Plain
 * timing cases share one table; the tests after it cover unscheduling, rescheduling, pausing, huge
 * frames, order within a frame and node lifetime.
 */
#include "engine/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node.h"
#include "scene_graph_fixture.h"

namespace engine {
namespace {

class SchedulerTest : public SceneGraphTest {
protected:
    void SetUp() override {
        // The base SetUp resets the director, so the frame limit and the scene have to come after
        // it.
        SceneGraphTest::SetUp();
        // Frames here run up to a second: the timers' catching up is under test.
        director().setLongestFrame(1e9f);
        // This already runs one frame of zero dt, so the scene is live before a test schedules its
        // first timer.
        Scene* scene = startScene();
        node = Node::create();
        scene->addChild(node);
    }

    // A plain pointer that owns nothing; the scene keeps the node alive.
    Node* node = nullptr;
};

// One firing: the frame it happened in (1 = the first frame after
// scheduling) and the dt the callback was given.
struct Firing {
    int frame;
    float dt;
};

[[maybe_unused]] void PrintTo(const Firing& f, std::ostream* os) { *os << "{frame " << f.frame << ", dt " << f.dt << "}"; }

// One row of the timing table, with times in seconds. `repeat` leaves out the first firing, so 2
// expects three firings. `expected` is in firing order and names a frame twice when the timer
// fires twice in it.
struct TimerCase {
    const char* label;
    float interval;
    unsigned repeat;
    float delay;
    float frameDt;
    int frames;
    std::vector<Firing> expected;
};

class TimerTableTest : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTableTest, FiresOnTheFramesItsTimingGives) {
    const TimerCase& c = GetParam();
    std::vector<Firing> firings;
    // The callback reads this variable by reference, so the loop must count with it and not with
    // one of its own. A firing during schedule() itself would show up as frame 0.
    int frame = 0;
    node->schedule([&](float dt) { firings.push_back({frame, dt}); }, "timer", c.interval, c.repeat, c.delay);
    for (frame = 1; frame <= c.frames; ++frame) director().runFrame(c.frameDt);
    // Stops here on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(firings.size(), c.expected.size());
    for (std::size_t i = 0; i < firings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(firings[i].frame, c.expected[i].frame);
        EXPECT_NEAR(firings[i].dt, c.expected[i].dt, 1e-5f);
    }
}

constexpr unsigned Forever = Node::RepeatForever;

// In "delay then interval" the 1.0 s delay ends on frame 4 (4 x 0.25), that firing gets the whole
// delay as its dt, and the next follow every two frames. With a zero interval the firing that ends
// the delay gets the frame's 0.25 instead. In "long frames catch up" 0.6 s holds two intervals and
// leaves 0.1, so the next frame has 0.7 and fires twice again. The sixtieths must fire on frame 30
// even if their float sum lands a hair under 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerTableTest,
    ::testing::Values(
        TimerCase{"every frame", 0, Forever, 0, 0.25f, 3, {{1, 0.25f}, {2, 0.25f}, {3, 0.25f}}},
        TimerCase{"interval", 0.5f, Forever, 0, 0.25f, 6, {{2, 0.5f}, {4, 0.5f}, {6, 0.5f}}},
        TimerCase{"repeat counts firings after the first", 0.5f, 1, 0, 0.25f, 8, {{2, 0.5f}, {4, 0.5f}}},
        TimerCase{"delay then interval", 0.5f, 2, 1.0f, 0.25f, 12, {{4, 1.0f}, {6, 0.5f}, {8, 0.5f}}},
        TimerCase{"delay then every frame", 0, Forever, 0.5f, 0.25f, 4, {{2, 0.25f}, {3, 0.25f}, {4, 0.25f}}},
        TimerCase{"long frames catch up", 0.25f, Forever, 0, 0.6f, 2,
                  {{1, 0.25f}, {1, 0.25f}, {2, 0.25f}, {2, 0.25f}}},
        TimerCase{"sixtieths add up to half seconds", 0.5f, 3, 0, 1.0f / 60.0f, 150,
                  {{30, 0.5f}, {60, 0.5f}, {90, 0.5f}, {120, 0.5f}}},
        TimerCase{"zero dt frames never fire an interval", 0.5f, Forever, 0, 0.0f, 5, {}}),
    NameFromLabel());

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelay) {
    std::vector<int> frames;
    int frame = 0;
    node->scheduleOnce([&](float) { frames.push_back(frame); }, 0.75f, "once");
    // Three frames of 0.25 s make up the delay; the other three would reveal a second firing.
    for (frame = 1; frame <= 6; ++frame) director().runFrame(0.25f);
    EXPECT_EQ(frames, std::vector<int>{3});
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, UnscheduleFromInsideItsOwnCallbackStopsIt) {
    int calls = 0;
    node->schedule(
        [&](float) {
            ++calls;
            node->unschedule("self");
        },
        "self", 0.1f);
    // A catching-up frame would fire it ten times; it stops after the first.
    director().runFrame(1.0f);
    // A second long frame shows that the key is gone for good, not merely cut short for one frame.
    director().runFrame(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isScheduled("self"));
}

TEST_F(SchedulerTest, ATimerUnscheduledLaterInTheFrameSkipsItAndOneAddedWaitsForTheNext) {
    std::vector<std::string> calls;
    node->schedule(
        [&](float) {
            calls.push_back("first");
            node->unschedule("second");
            // The check keeps the second frame from scheduling the key again. The new timer has no
            // interval, so it would fire in this very frame if new timers were not held back.
            if (!node->isScheduled("added")) node->schedule([&](float) { calls.push_back("added"); }, "added");
        },
        "first");
    node->schedule([&](float) { calls.push_back("second"); }, "second");
    director().runFrame(0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"first"}) << "unscheduled later in the frame, added for the next";
    director().runFrame(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST_F(SchedulerTest, ReschedulingAKeyChangesItsIntervalFromTheLastFiring) {
    std::vector<int> frames;
    int frame = 0;
    node->schedule([&](float) { frames.push_back(frame); }, "tick", 1.0f);
    for (frame = 1; frame <= 2; ++frame) director().runFrame(0.25f);
    node->schedule([&](float) { frames.push_back(-1); }, "tick", 0.75f);  // the first callback stays
    for (; frame <= 6; ++frame) director().runFrame(0.25f);
    // Two frames had gathered 0.5 s, so the new 0.75 s is reached on frame 3; counting afresh
    // would give frame 5. No -1 appears, since the second callback is dropped.
    EXPECT_EQ(frames, (std::vector<int>{3, 6}));

    // From every frame to an interval: counted from the last frame it ran in.
    node->unschedule("tick");
    frames.clear();
    node->schedule([&](float) { frames.push_back(frame); }, "fast");
    for (; frame <= 8; ++frame) director().runFrame(0.25f);
    node->schedule([](float) {}, "fast", 0.5f);
    for (; frame <= 12; ++frame) director().runFrame(0.25f);
    // It ran in frames 7 and 8, and 0.5 s counted from frame 8 falls on frames 10 and 12. Had the
    // empty callback replaced the first, those two would be missing.
    EXPECT_EQ(frames, (std::vector<int>{7, 8, 10, 12}));
}

TEST_F(SchedulerTest, PauseKeepsProgressAndResumeContinuesIt) {
    std::vector<int> frames;
    int frame = 0;
    node->schedule([&](float) { frames.push_back(frame); }, "tick", 1.0f);
    for (frame = 1; frame <= 2; ++frame) director().runFrame(0.25f);  // half way
    node->pause();
    for (; frame <= 10; ++frame) director().runFrame(0.25f);
    EXPECT_TRUE(frames.empty());
    node->resume();
    for (; frame <= 12; ++frame) director().runFrame(0.25f);
    // Half a second was gathered before the pause, the eight paused frames add nothing, and frames
    // 11 and 12 supply the other half.
    EXPECT_EQ(frames, std::vector<int>{12});
}

// Records each update with its dt cut to four characters, so 0.5 reads "0.50". The list belongs to
// the test and must outlive the node's updates.
class UpdatingNode : public Node {
public:
    static UpdatingNode* create(std::vector<std::string>* calls) {
        UpdatingNode* node = engine::create<UpdatingNode>();
        node->calls_ = calls;
        return node;
    }
    void update(float dt) override {
        calls_->push_back("update " + std::to_string(dt).substr(0, 4));
    }

private:
    std::vector<std::string>* calls_ = nullptr;
};

// A frame of years catches up on a bounded number of firings, drops the
// rest, and the timer goes on at its interval from there.
TEST_F(SchedulerTest, AHugeFrameEndsAtOnceAndTheTimerGoesOn) {
    // A frame of 1e8 s holds about a billion intervals of 0.1 s, far above the 100 firings
    // allowed, and 3e38 is close to the largest float.
    for (const float huge : {1e8f, 3e38f}) {
        SCOPED_TRACE(huge);
        int calls = 0;
        node->schedule([&](float) { ++calls; }, "timer", 0.1f);
        director().runFrame(huge);
        EXPECT_GT(calls, 0);
        EXPECT_LE(calls, 100);
        node->unschedule("timer");
    }
    int calls = 0;
    node->schedule([&](float) { ++calls; }, "timer", 0.1f);
    director().runFrame(1e8f);
    // Only what follows the huge frame counts: ten frames of one interval each must give ten
    // firings, so no dropped time may carry over.
    calls = 0;
    for (int frame = 0; frame < 10; ++frame) director().runFrame(0.1f);
    EXPECT_EQ(calls, 10);
}

TEST_F(SchedulerTest, PerFrameUpdatesRunBeforeKeyedTimers) {
    std::vector<std::string> calls;
    // The timer is scheduled before the update, so the order seen below cannot come from the order
    // of scheduling.
    node->schedule([&](float) { calls.push_back("timer"); }, "timer");
    UpdatingNode* updating = UpdatingNode::create(&calls);
    node->addChild(updating);
    updating->scheduleUpdate();
    updating->scheduleUpdate();  // once is enough
    EXPECT_TRUE(updating->isUpdateScheduled());
    director().runFrame(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"update 0.50", "timer"}));

    updating->unscheduleUpdate();
    calls.clear();
    director().runFrame(0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"timer"});
}

TEST_F(SchedulerTest, ACallbackMayRemoveAndFreeItsOwnNode) {
    int destroyed = 0;
    // Reports its own destruction through a pointer, which must be set before the node can die
    // because the destructor writes through it.
    struct Mortal : Node {
        int* destroyed = nullptr;
        ~Mortal() override { ++*destroyed; }
    };
    Mortal* doomed = engine::create<Mortal>();
    doomed->destroyed = &destroyed;
    node->addChild(doomed);
    AutoreleasePool::shared().drain();  // the parent holds the only reference now
    int calls = 0;
    doomed->schedule(
        [&calls, doomed](float) {
            ++calls;
            doomed->removeFromParent();
            // Still alive here: the scheduler holds it for the call.
            doomed->setPosition(1, 1);
        },
        "leave", 0.1f);
    // One second covers ten intervals, yet the removal ends the catching up after the first call.
    director().runFrame(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, UnscheduleAllCallbacksKeepsOtherNodesTimers) {
    Node* other = Node::create();
    node->addChild(other);
    int mine = 0, theirs = 0;
    node->schedule([&](float) { ++mine; }, "a");
    node->schedule([&](float) { ++mine; }, "b");
    node->scheduleUpdate();
    // The same key on another node: timers are told apart by node and key together.
    other->schedule([&](float) { ++theirs; }, "a");
    node->unscheduleAllCallbacks();
    EXPECT_FALSE(node->isScheduled("a"));
    EXPECT_FALSE(node->isUpdateScheduled());
    EXPECT_TRUE(other->isScheduled("a"));
    director().runFrame(0.1f);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(theirs, 1);
}

TEST_F(SchedulerTest, TimersWithoutCallbackOrTargetAreRefused) {
    // Goes to the scheduler directly, where the target is an ordinary argument and can be null.
    Scheduler& scheduler = director().getScheduler();
    const std::size_t before = scheduler.timerCount();
    scheduler.schedule(nullptr, node, "nothing", 0, Forever, 0, false);
    scheduler.schedule([](float) {}, nullptr, "nobody", 0, Forever, 0, false);
    EXPECT_EQ(scheduler.timerCount(), before);
}

}  // namespace
}  // namespace engine
