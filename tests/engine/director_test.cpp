/*
 * Drives the director one frame at a time and checks what a frame does, in which order, and what
 * survives a push, a stop, an end or a reset. Scene changes and touches are only queued when asked
 * for, so a test queues them, runs a frame and then compares the result. Probe scenes and layers
 * write their entering, leaving and freeing into one log that the fixture holds; taking the log
 * empties it, which ties each comparison to the steps since the last one. Other helpers log
 * updates and drawing or set a flag when freed, and a recording renderer stands in wherever
 * drawing has to be observed.
 */
#include "engine/director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/action_interval.h"
#include "engine/layer.h"
#include "engine/motion_streak.h"
#include "engine/particle_presets.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/touch_listener.h"
#include "resource_fixture.h"
#include "scene_graph_fixture.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Writes "<name> enter", "<name> exit" and "<name> freed" into a shared log.
template <class Base>
class Probe : public Base {
public:
    // The log has to outlive the probe, because the destructor still writes to it.
    static Probe* create(const std::string& name, Events* events) {
        Probe* probe = engine::create<Probe>();
        probe->setName(name);
        probe->events_ = events;
        return probe;
    }
    // The name is still readable here because the base class is destroyed after this body. For the
    // same reason a scene logs that it is freed before the layer it holds does.
    ~Probe() override { events_->push_back(this->getName() + " freed"); }
    // Logging after the base call lets the children enter first, so "A.layer enter" comes before
    // "A enter".
    void onEnter() override {
        Base::onEnter();
        events_->push_back(this->getName() + " enter");
    }
    // Logging before the base call puts the parent first on the way out: "A exit", then "A.layer
    // exit".
    void onExit() override {
        events_->push_back(this->getName() + " exit");
        Base::onExit();
    }

private:
    Events* events_ = nullptr;
};

using ProbeScene = Probe<Scene>;
using ProbeLayer = Probe<Layer>;

class DirectorTest : public SceneGraphTest {
protected:
    // Frames here run up to 5 s: the frame loop is under test, not its clamp.
    void SetUp() override {
        SceneGraphTest::SetUp();
        director().setLongestFrame(10.0f);
    }

    // A scene with one layer, both logging into `events`.
    ProbeScene* makeScene(const std::string& name) {
        ProbeScene* scene = ProbeScene::create(name, &events);
        scene->addChild(ProbeLayer::create(name + ".layer", &events));
        return scene;
    }

    // Returns the log and leaves an empty one in its place, so the next comparison sees new events
    // only.
    Events takeEvents() { return std::exchange(events, {}); }

    Events events;
};

// Two replaces are queued before one frame, and the later one decides what shows. The running
// scene stays the same until that frame starts.
TEST_F(DirectorTest, SceneChangesWaitForTheNextFrameAndOnlyTheLastReplaceShows) {
    ProbeScene* first = makeScene("A");
    director().runWithScene(first);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    director().runFrame(0.1f);
    EXPECT_EQ(director().getRunningScene(), first);
    EXPECT_EQ(takeEvents(), (Events{"A.layer enter", "A enter"}));

    // B and C are made after the first frame, so the pool holds them until the next frame's drain.
    // That is why B's freed lines come last, after C has entered, while A goes at the change
    // itself.
    ProbeScene* second = makeScene("B");
    ProbeScene* third = makeScene("C");
    director().replaceScene(second);
    director().replaceScene(third);
    EXPECT_EQ(director().getRunningScene(), first) << "still the old scene until the next frame";
    EXPECT_TRUE(takeEvents().empty());
    director().runFrame(0.1f);
    EXPECT_EQ(director().getRunningScene(), third);
    // B never enters; A leaves and is freed with its layer (the pool let go of
    // both at the end of the first frame).
    EXPECT_EQ(takeEvents(), (Events{"A exit", "A.layer exit", "A freed", "A.layer freed", "C.layer enter",
                                    "C enter", "B freed", "B.layer freed"}));
}

// A pushed scene freezes the one below: its action, its timer and its touch listener all stand
// still, and they carry on from the same point after the pop.
TEST_F(DirectorTest, APushedOverSceneIsPausedAndComesBackWhereItWas) {
    ProbeScene* below = makeScene("A");
    director().runWithScene(below);
    // A frame of zero length lets the queued scene enter without moving any clock.
    director().runFrame(0.0f);
    Node* layer = below->getChildByName("A.layer");
    CountingAction* action = CountingAction::create();
    layer->runAction(action);
    std::vector<float> firings;
    float clock = 0.0f;
    layer->schedule([&](float) { firings.push_back(clock); }, "tick", 1.0f);
    int touches = 0;
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*) { return ++touches > 0; };
    director().getTouchDispatcher().addListener(listener, layer);

    // The clock moves before the frame runs, so a timer that fires inside the frame records the
    // time at that frame's end.
    const auto frame = [&](float dt) {
        clock += dt;
        director().runFrame(dt);
    };
    frame(0.5f);
    takeEvents();
    director().pushScene(makeScene("B"));
    frame(0.5f);  // the push happens first: the timer and action do not move
    EXPECT_EQ(takeEvents(), (Events{"A exit", "A.layer exit", "B.layer enter", "B enter"}));
    EXPECT_EQ(action->steps, 1);
    // Both touches are dispatched in the next frame, while B is showing. The listener hangs on A's
    // layer, which is off screen, so it must not hear them.
    director().queueTouch(TouchPhase::Began, 1, Vec2(10, 10));
    director().queueTouch(TouchPhase::Ended, 1, Vec2(10, 10));
    for (int i = 0; i < 4; ++i) frame(0.5f);
    // Still the one step from the frame before the push, although five frames have run since.
    EXPECT_EQ(action->steps, 1);
    EXPECT_TRUE(firings.empty());
    EXPECT_EQ(touches, 0);
    EXPECT_FALSE(below->isRunning());

    director().popScene();
    // The pop is applied before timers and actions run, so this same frame already counts for A.
    frame(0.5f);
    EXPECT_EQ(takeEvents(), (Events{"B exit", "B.layer exit", "B freed", "B.layer freed", "A.layer enter", "A enter"}));
    EXPECT_EQ(director().getRunningScene(), below);
    EXPECT_EQ(action->steps, 2);
    // Half a second before the push and half after the pop make the second.
    ASSERT_EQ(firings.size(), 1u);
    // 0.5 s before the push, 0.5 s and four times 0.5 s under B, then 0.5 s after the pop make 3.5
    // s on the test's clock, of which the timer counted only 1 s.
    EXPECT_FLOAT_EQ(firings[0], 3.5f);
    director().queueTouch(TouchPhase::Began, 2, Vec2(10, 10));
    frame(0.0f);
    EXPECT_EQ(touches, 1);
}

// A close-up that hands its result to the scene below as it leaves.
class HandOverScene : public Scene {
public:
    // The callback must not be empty, since leaving calls it without a check and an empty
    // std::function throws. Whatever it captures has to live until the scene has left.
    static HandOverScene* create(std::function<void()> onLeave) {
        HandOverScene* scene = engine::create<HandOverScene>();
        scene->onLeave_ = std::move(onLeave);
        return scene;
    }
    void onExit() override {
        // The base class finishes leaving first, so the callback runs when this scene is already
        // off the stage.
        Scene::onExit();
        onLeave_();
    }

private:
    std::function<void()> onLeave_;
};

// Work started on a scene that is not yet back on screen must be kept, not lost, and must begin
// once that scene enters again.
TEST_F(DirectorTest, APoppedScenesExitHandlerMayStartWorkOnTheSceneBelow) {
    Scene* below = startScene();
    Node* ball = Node::create();
    below->addChild(ball);
    CountingAction* kick = nullptr;
    int followUps = 0;
    // The captured locals are changed later, inside the second frame, when the popped scene
    // leaves.
    director().pushScene(HandOverScene::create([&] {
        kick = CountingAction::create();
        ball->runAction(kick);
        ball->scheduleOnce([&](float) { ++followUps; }, 0.0f, "follow up");
    }));
    director().runFrame(0.1f);
    director().popScene();
    director().runFrame(0.1f);
    // Started while the scene below was still off screen, run once it is back.
    ASSERT_NE(kick, nullptr);
    // The pop, the callback, the return of the scene below and one round of timers and actions all
    // fall in that single frame, hence exactly one step and one follow-up.
    EXPECT_EQ(kick->steps, 1);
    EXPECT_EQ(followUps, 1);
}

TEST_F(DirectorTest, AReplaceOverPushedScenesReleasesTheWholeStackTopFirst) {
    director().runWithScene(makeScene("A"));
    director().runFrame(0.0f);
    director().pushScene(makeScene("B"));
    director().runFrame(0.0f);
    director().pushScene(makeScene("C"));
    director().runFrame(0.0f);
    takeEvents();

    // The replace clears the whole stack, not just its top, which leaves D alone; the pop further
    // down therefore ends the run instead of uncovering B.
    director().replaceScene(makeScene("D"));
    director().runFrame(0.0f);
    // B and A log no exit here because they already left when they were covered; they are only
    // freed, from the top of the stack down.
    EXPECT_EQ(takeEvents(), (Events{"C exit", "C.layer exit", "C freed", "C.layer freed", "B freed", "B.layer freed",
                                    "A freed", "A.layer freed", "D.layer enter", "D enter"}));
    director().popScene();
    director().runFrame(0.0f);
    EXPECT_TRUE(director().isEnded()) << "D was alone on the stack";
}

TEST_F(DirectorTest, ChangesQueuedInOneFrameApplyInOrder) {
    director().runWithScene(makeScene("A"));
    director().runFrame(0.0f);
    takeEvents();
    // Pushed and popped before a frame: B never shows, A never leaves.
    director().pushScene(makeScene("B"));
    // The pop works on the stack as the queued push will leave it, so it removes B and not A.
    director().popScene();
    director().runFrame(0.0f);
    EXPECT_EQ(takeEvents(), (Events{"B freed", "B.layer freed"}));
    EXPECT_EQ(director().getRunningScene()->getName(), "A");

    // Popping the last scene leaves nothing to run, and that counts as an end.
    director().popScene();
    director().runFrame(0.0f);
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(takeEvents(), (Events{"A exit", "A.layer exit", "A freed", "A.layer freed"}));
}

// While stopped, a call to run a frame does nothing at all: no steps, no ticks, no drawing, no
// frame count and no scene change.
TEST_F(DirectorTest, AStoppedDirectorRunsNothingAndResumesWhereItWas) {
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    CountingAction* action = CountingAction::create();
    node->runAction(action);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick", 1.0f);
    director().runFrame(0.5f);
    // Later checks compare against these saved counts, so it does not matter how many frames ran
    // before this point.
    const std::uint64_t framesBefore = director().getTotalFrames();
    const std::size_t drawnBefore = renderer.clearColors.size();

    director().stopAnimation();
    EXPECT_FALSE(director().isAnimating());
    director().replaceScene(Scene::create());
    // Ten frames of 0.5 s would be 5 s, enough to fire the 1 s timer if stopped frames counted.
    for (int i = 0; i < 10; ++i) director().runFrame(0.5f);
    EXPECT_EQ(action->steps, 1);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director().getTotalFrames(), framesBefore);
    EXPECT_EQ(renderer.clearColors.size(), drawnBefore);
    EXPECT_EQ(director().getRunningScene(), scene);

    director().startAnimation();
    director().runFrame(0.5f);  // the replace waited too
    EXPECT_NE(director().getRunningScene(), scene);
    EXPECT_EQ(director().getTotalFrames(), framesBefore + 1);
}

// The 0.75 s before the stop and the 0.25 s after it make exactly the 1 s interval, both being
// exact in binary, so the tick falls in the last frame.
TEST_F(DirectorTest, StoppedFramesKeepTimersWhereTheyWere) {
    Scene* scene = startScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick", 1.0f);
    director().runFrame(0.75f);
    director().stopAnimation();
    director().runFrame(5.0f);
    director().startAnimation();
    director().runFrame(0.25f);
    EXPECT_EQ(ticks, 1);
}

// The ended state is visible at once, but the scenes are taken down only when the next frame runs.
// Asking for a new scene clears the ended state straight away.
TEST_F(DirectorTest, EndTakesTheScenesDownAtTheNextFrameAndTheNextSceneAskedForPlays) {
    ProbeScene* scene = makeScene("A");
    director().runWithScene(scene);
    director().runFrame(0.0f);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    takeEvents();

    // The count is checked as a difference, so ends from earlier use of the director do not
    // matter.
    const std::uint64_t endsBefore = director().getEndCount();
    director().end();
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(director().getEndCount(), endsBefore + 1);
    director().queueTouch(TouchPhase::Began, 0, Vec2(1.0f, 1.0f));
    // This frame takes the scene down before timers run, so the scheduled tick stays at zero.
    director().runFrame(0.1f);
    EXPECT_EQ(takeEvents(), (Events{"A exit", "A.layer exit", "A freed", "A.layer freed"}));
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    const std::uint64_t framesWhenEnded = director().getTotalFrames();
    director().runFrame(0.1f);
    EXPECT_EQ(director().getTotalFrames(), framesWhenEnded) << "an ended run runs no frame";

    // The host's next entry point: its scene plays, with timers and frames, as the first did.
    ProbeScene* next = makeScene("B");
    director().runWithScene(next);
    EXPECT_FALSE(director().isEnded());
    int nextTicks = 0;
    next->schedule([&](float) { ++nextTicks; }, "tick");
    director().runFrame(0.1f);
    director().runFrame(0.1f);
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_EQ(takeEvents(), (Events{"B.layer enter", "B enter"}));
    // B enters at the start of the first of the two frames, so its timer already runs in that one
    // and reaches two.
    EXPECT_EQ(nextTicks, 2);
    EXPECT_EQ(director().getTotalFrames(), framesWhenEnded + 2);
}

// An end keeps its place among the queued changes: what was asked for before it goes, what was
// asked for after it plays.
TEST_F(DirectorTest, AnEndTakesDownWhatWasAskedForBeforeItAndNotWhatCameAfter) {
    director().runWithScene(makeScene("A"));
    director().runFrame(0.0f);
    takeEvents();
    const std::uint64_t endsBefore = director().getEndCount();
    // Asked for in one frame, in this order: the end takes A and B, C plays.
    director().pushScene(makeScene("B"));
    // The replace that follows cancels the ended state before any frame has run, though the end
    // itself is still carried out and counted.
    director().end();
    director().replaceScene(makeScene("C"));
    EXPECT_FALSE(director().isEnded());
    director().runFrame(0.0f);
    EXPECT_EQ(director().getRunningScene()->getName(), "C");
    EXPECT_FALSE(director().isEnded());
    const Events events = takeEvents();
    // Only the presence of these lines is checked; the order in which A and B go is left open.
    for (const char* gone : {"A exit", "A freed", "B freed"}) {
        EXPECT_NE(std::find(events.begin(), events.end(), gone), events.end()) << gone;
    }

    // A scene asked for before the end never shows.
    director().replaceScene(makeScene("D"));
    director().end();
    director().runFrame(0.0f);
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    // Both ends are counted, including the first, after which a new scene was already waiting.
    EXPECT_EQ(director().getEndCount(), endsBefore + 2);
}

// A fixed step stands in for whatever the host passes: 3 s arrives as 0.25 s. Setting it to zero
// turns it off, and the next frame's 0.5 s comes through unchanged.
TEST_F(DirectorTest, FixedDeltaTimeReplacesTheFramesDt) {
    Scene* scene = startScene();
    std::vector<float> dts;
    scene->schedule([&](float dt) { dts.push_back(dt); }, "every frame");
    director().setFixedDeltaTime(0.25f);
    EXPECT_FLOAT_EQ(director().getFixedDeltaTime(), 0.25f);
    director().runFrame(3.0f);
    director().setFixedDeltaTime(0.0f);
    director().runFrame(0.5f);
    // A negative or NaN length counts as zero. The frame still runs, so the timer is called with 0
    // both times.
    director().runFrame(-1.0f);
    director().runFrame(std::nanf(""));
    EXPECT_EQ(dts, (std::vector<float>{0.25f, 0.5f, 0.0f, 0.0f}));

    director().setFixedDeltaTime(-1.0f);  // refused
    EXPECT_FLOAT_EQ(director().getFixedDeltaTime(), 0.0f);
}

// A host that passes nanoseconds, or a clock that jumped after a long sleep,
// plays frames of the longest length; the first is logged, no other.
TEST_F(DirectorTest, AFrameLongerThanTheLongestCountsAsTheLongestLoggedOnce) {
    // Replaces the fixture's 10 s limit, under which frames of a second or more pass unclamped.
    director().setLongestFrame(0.25f);
    Scene* scene = startScene();
    std::vector<float> dts;
    scene->schedule([&](float dt) { dts.push_back(dt); }, "every frame");
    resources_test::LogCapture log;
    // 1e8, 3e38 and 0.26 are cut to 0.25, while 0.1 and 0.25 itself pass as they are. Three frames
    // are too long, yet one line is logged.
    for (const float dt : {1e8f, 3e38f, 0.1f, 0.25f, 0.26f}) director().runFrame(dt);
    EXPECT_EQ(dts, (std::vector<float>{0.25f, 0.25f, 0.1f, 0.25f, 0.25f}));
    EXPECT_EQ(log.countContaining("counted as 0.25"), 1u);

    // A limit has to be positive and finite; anything else leaves the old one in force.
    for (const float refused : {0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        director().setLongestFrame(refused);
        EXPECT_FLOAT_EQ(director().getLongestFrame(), 0.25f) << refused;
    }
    director().reset();
    // The reset dropped the old scene along with its timer, so a new scene is needed.
    startScene()->schedule([&](float dt) { dts.push_back(dt); }, "every frame");
    director().runFrame(1.0f);
    EXPECT_EQ(log.countContaining("counted as 0.25"), 2u) << "a reset logs the next long frame again";
}

// Logs the frame steps as they happen: its update, its action, its drawing.
class StepProbe : public Node {
public:
    // Updates are logged only once scheduleUpdate has been called on the probe; drawing is logged
    // when a frame visits it.
    static StepProbe* create(Events* events) {
        StepProbe* probe = engine::create<StepProbe>();
        probe->events_ = events;
        return probe;
    }
    void update(float) override { events_->push_back("update"); }
    // Hands nothing to the renderer, so the probe adds no batches of its own.
    void draw(Renderer&, const AffineTransform&, Color4B) override { events_->push_back("draw"); }

private:
    Events* events_ = nullptr;
};

// Everything is attached to B while A still runs. Since the scene change comes first in a frame,
// the touch queued beforehand already reaches B's listener.
TEST_F(DirectorTest, AFrameRunsSceneChangeTouchesTimersActionsThenDrawing) {
    RecordingRenderer renderer;  // the default silent one draws nothing
    director().setRenderer(&renderer);
    director().runWithScene(makeScene("A"));
    director().runFrame(0.0f);
    ProbeScene* next = makeScene("B");
    StepProbe* probe = StepProbe::create(&events);
    next->addChild(probe);
    probe->scheduleUpdate();
    CountingAction* action = CountingAction::create();
    action->onStep = [&] { events.push_back("action"); };
    probe->runAction(action);
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*) {
        events.push_back("touch");
        return true;
    };
    director().getTouchDispatcher().addListener(listener, probe);
    director().replaceScene(next);
    director().queueTouch(TouchPhase::Began, 1, Vec2(5, 5));
    takeEvents();

    director().runFrame(0.1f);
    EXPECT_EQ(takeEvents(), (Events{"A exit", "A.layer exit", "A freed", "A.layer freed", "B.layer enter", "B enter",
                                    "touch", "update", "action", "draw"}));
}

// The default renderer draws nothing, so a frame visits nothing to draw; what
// later frames depend on comes out of the frames exactly as when every frame
// is drawn: a moving streak's points, a moving emitter's particles.
TEST_F(DirectorTest, ASilentFrameDrawsNothingAndStreaksAndParticlesAdvanceAsWhenDrawn) {
    struct Run {
        Events drawn;
        std::vector<Vec2> streakPoints;
        std::vector<float> streakAges;
        std::vector<Vec2> particles;
    };
    // Plays the same scene from a clean director with the given renderer and copies out the state
    // that is to be compared.
    const auto play = [](Renderer* renderer, Run& run) {
        director().reset();
        director().setRenderer(renderer);
        // Both runs need the same seed, or the particles' random values would differ for reasons
        // unrelated to drawing.
        seedRandom(7);
        Scene* scene = Scene::create();
        scene->addChild(StepProbe::create(&run.drawn));
        MotionStreak* streak = MotionStreak::create(0.4f, 2.0f, 6.0f, Color3B::White, nullptr);
        scene->addChild(streak);
        ParticleSystem* emitter = ParticleSystem::create(particle_presets::Galaxy);
        scene->addChild(emitter);
        // The casts give both list entries one type, which the loop over a braced list requires.
        for (Node* mover : {static_cast<Node*>(streak), static_cast<Node*>(emitter)}) {
            mover->runAction(MoveBy::create(1.0f, Vec2(120.0f, 40.0f)));
        }
        director().runWithScene(scene);
        // 45 frames of 1/60 s are 0.75 s, so the 1 s move is still under way and both nodes are
        // moving in the last frame.
        runFrames(45, 1.0f / 60.0f);
        for (const MotionStreak::Point& point : streak->getPoints()) {
            run.streakPoints.push_back(point.position);
            run.streakAges.push_back(point.age);
        }
        // The positions are copied before the reset below, which drops the scene that holds the
        // emitter.
        for (const Particle& particle : emitter->getParticles()) run.particles.push_back(particle.position);
        director().reset();
        // The recorder is a local of the test, so the director must not keep pointing to it.
        director().setRenderer(nullptr);
    };
    Run silent;
    play(nullptr, silent);
    RecordingRenderer recorder;
    Run drawn;
    play(&recorder, drawn);

    EXPECT_TRUE(silent.drawn.empty());
    EXPECT_EQ(drawn.drawn.size(), 45u);
    EXPECT_FALSE(recorder.batches.empty());
    // These minimum sizes keep the comparisons below from passing on empty or nearly empty lists.
    ASSERT_GT(silent.streakPoints.size(), 2u);
    ASSERT_GT(silent.particles.size(), 10u);
    EXPECT_EQ(silent.streakPoints, drawn.streakPoints);
    EXPECT_EQ(silent.streakAges, drawn.streakAges);
    EXPECT_EQ(silent.particles, drawn.particles);
}

// Frees itself late, and says so.
class Tracked : public Ref {
public:
    // The flag is written from the destructor, so it must outlive the object.
    explicit Tracked(bool* freed) : freed_(freed) {}
    ~Tracked() override { *freed_ = true; }

private:
    bool* freed_;
};

// An object handed to the pool by a timer callback must survive the actions of that same frame and
// be gone when the frame returns.
TEST_F(DirectorTest, ObjectsLeftToThePoolLiveUntilTheEndOfTheFrame) {
    Scene* scene = startScene();
    bool freed = false;
    // Starts as true so that the check fails if the action never runs.
    bool freedWhenDrawn = true;
    scene->schedule(
        [&](float) {
            // The new object's one reference passes to the pool, so the drain is what frees it.
            if (!freed) (new Tracked(&freed))->autorelease();
        },
        "make garbage", 0, 0, 0);
    Events drawn;
    StepProbe* probe = StepProbe::create(&drawn);
    scene->addChild(probe);
    CountingAction* watcher = CountingAction::create();
    // Sampled in the action step, which comes after the timers, so the object has been made by
    // then.
    watcher->onStep = [&] { freedWhenDrawn = freed; };
    probe->runAction(watcher);

    director().runFrame(0.1f);
    EXPECT_FALSE(freedWhenDrawn) << "alive during the actions, after the callback that made it";
    EXPECT_TRUE(freed) << "freed by the drain at the end of the frame";
}

TEST_F(DirectorTest, DrawsTheRunningSceneWithTheClearColour) {
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    director().setClearColor(Color4B(10, 20, 30, 255));
    EXPECT_EQ(&director().getRenderer(), &renderer);
    // Without a scene the frame is still cleared and ended, which is why two clears but a single
    // batch are expected below.
    director().runFrame(0.0f);  // no scene yet: cleared all the same
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(200, 100, 50, 255), 10, 20));
    director().runWithScene(scene);
    director().runFrame(0.0f);

    EXPECT_EQ(renderer.clearColors, (std::vector<Color4B>{Color4B(10, 20, 30, 255), Color4B(10, 20, 30, 255)}));
    EXPECT_EQ(renderer.endedFrames, 2);
    ASSERT_EQ(renderer.batches.size(), 1u);
    // The coloured rectangle is two triangles of three vertices each.
    EXPECT_EQ(renderer.batches[0].vertices.size(), 6u);

    // Unsetting falls back to a silent renderer, so asking for the renderer still yields a valid
    // reference.
    director().setRenderer(nullptr);
    EXPECT_NE(&director().getRenderer(), &renderer);
    director().runFrame(0.0f);
    EXPECT_EQ(renderer.endedFrames, 2) << "silent drawing after the renderer is unset";

    // One more picture of the same scene, with no frame run.
    RecordingRenderer picture;
    const std::uint64_t frames = director().getTotalFrames();
    // Draws into the given renderer with its own clear and end of frame, without counting a frame.
    director().drawRunningScene(picture);
    EXPECT_EQ(picture.clearColors, std::vector<Color4B>{Color4B(10, 20, 30, 255)});
    EXPECT_EQ(picture.batches.size(), 1u);
    EXPECT_EQ(picture.endedFrames, 1);
    EXPECT_EQ(director().getTotalFrames(), frames);
}

TEST_F(DirectorTest, WindowSizeGivesScenesAndLayersTheirSize) {
    EXPECT_EQ(director().getWinSize(), Size(320, 480));
    director().setWindowSize(Size(480, 320));
    // One zero side is enough for a refusal; the valid height of 100 is not taken over either.
    director().setWindowSize(Size(0, 100));  // refused
    EXPECT_EQ(director().getWinSize(), Size(480, 320));
    EXPECT_EQ(director().getVisibleSize(), Size(480, 320));
    EXPECT_EQ(director().getVisibleOrigin(), Vec2());
    // Scenes and layers made without a size of their own take the window's size at that moment.
    EXPECT_EQ(Scene::create()->getContentSize(), Size(480, 320));
    EXPECT_EQ(Layer::create()->getContentSize(), Size(480, 320));
    EXPECT_EQ(LayerColor::create(Color4B(0, 0, 0, 255))->getContentSize(), Size(480, 320));

    director().setAnimationInterval(1.0 / 30.0);
    director().setAnimationInterval(0.0);  // refused
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 30.0);
    director().setAnimationInterval(1.0 / 60.0);
}

// Touches keep their order and are held until a frame runs; a touch that begins and ends between
// two frames still delivers both events.
TEST_F(DirectorTest, TouchesQueuedBetweenFramesArriveAtTheNextOne) {
    Scene* scene = startScene();
    Events received;
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch* t) {
        // The whole-number cast keeps the text short and exact: 40 gives "began 40".
        received.push_back("began " + std::to_string(static_cast<int>(t->getLocation().x)));
        return true;
    };
    listener->onTouchEnded = [&](Touch* t) {
        received.push_back("ended " + std::to_string(static_cast<int>(t->getLocation().x)));
    };
    director().getTouchDispatcher().addListener(listener, scene);
    director().queueTouch(TouchPhase::Began, 3, Vec2(40, 50));
    director().queueTouch(TouchPhase::Ended, 3, Vec2(45, 50));
    EXPECT_TRUE(received.empty());
    director().runFrame(0.0f);
    EXPECT_EQ(received, (Events{"began 40", "ended 45"}));
    director().runFrame(0.0f);
    EXPECT_EQ(received.size(), 2u) << "each touch is dispatched once";
}

TEST_F(DirectorTest, ResetDropsScenesTimersActionsAndListeners) {
    ProbeScene* scene = makeScene("A");
    director().runWithScene(scene);
    director().runFrame(0.0f);
    Node* layer = scene->getChildByName("A.layer");
    layer->schedule([](float) {}, "tick");
    layer->runAction(CountingAction::create());
    director().getTouchDispatcher().addListener(TouchListener::create(), layer);
    // This push is never applied, so the scene must be freed without ever logging an enter or an
    // exit.
    director().pushScene(makeScene("pending"));
    // Stopped on purpose, to show that a reset also sets the director running again.
    director().stopAnimation();
    takeEvents();

    director().reset();
    // No frame has run since the pending scene was made, so the pool still holds it, and its freed
    // lines appear only after this drain.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(takeEvents(), (Events{"A exit", "A.layer exit", "A freed", "A.layer freed", "pending freed",
                                    "pending.layer freed"}));
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getScheduler().timerCount(), 0u);
    EXPECT_EQ(director().getTouchDispatcher().listenerCount(), 0u);
    EXPECT_TRUE(director().isAnimating());
    EXPECT_FALSE(director().isEnded());
    EXPECT_EQ(director().getTotalFrames(), 0u);
}

}  // namespace
}  // namespace engine
