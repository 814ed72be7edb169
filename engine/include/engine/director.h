#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/touch.h"
#include "engine/touch_dispatcher.h"

namespace engine {

// The frame loop and the scene stack. One instance for the whole process.
//
// Scene changes (run, replace, push, pop) are queued and take effect at the
// start of the next frame, in the order they were asked for; only the scene
// on top at the end enters. A scene that leaves the stack gets onExit (if it
// was on screen) and its cleanup, and is released; a scene that another is
// pushed over gets onExit and stays, paused, until the one above it pops. A
// replace while scenes are pushed releases the whole stack, top first.
// Popping the last scene ends the run. A scene asked for was built with the
// pictures it shows: they are prepared (decoded, uploaded) for the current
// renderer then, so that none is drawn for the first time while it plays.
class Director {
public:
    static Director* getInstance();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }

    Size getWinSize() const { return winSize_; }
    // The whole window is visible: same as the window size, origin zero.
    Size getVisibleSize() const { return winSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    void setWindowSize(Size size);  // default 320 x 480

    // The scene on top of the stack, null before the first frame with a scene.
    Scene* getRunningScene() const;
    // The same as replaceScene: the first scene is a replace of none.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();

    // The interval the host's loop aims for between frames; default 1/60 s.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // A stopped director's frames run no scene change, touch, timer, action or
    // drawing; they only drain the pool. Timers and actions resume where they
    // were when it starts again.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Asks the run to end: the next frame takes off every scene stacked or
    // asked for before the end, and frames run nothing until a scene is asked
    // for again (a scene asked for after the end plays).
    void end();
    // True from an end (or a pop of the last scene) until a scene is asked for again.
    bool isEnded() const { return ended_; }
    // How many times the run was asked to end, for a caller that must know
    // whether an end came while it worked (a scene that ended in its own build).
    std::uint64_t getEndCount() const { return endCount_; }

    // World points, origin bottom-left; dispatched at the next frame's input step.
    void queueTouch(TouchPhase phase, int id, Vec2 location);
    struct QueuedTouch {
        TouchPhase phase;
        int id;
        Vec2 location;
    };
    // The touches waiting for the next frame, in the order they were queued.
    const std::vector<QueuedTouch>& getQueuedTouches() const { return queuedTouches_; }

    // One frame; with a fixed dt set, that dt is used instead. A negative or
    // non-finite dt counts as 0; one longer than the longest frame counts as
    // the longest (logged once), so a host passing nanoseconds or a clock that
    // jumped after a long sleep plays one long frame, not hours of them.
    void runFrame(float dt);
    void setFixedDeltaTime(float dt);  // 0 turns it off
    float getFixedDeltaTime() const { return fixedDeltaTime_; }
    // The longest frame time a frame runs; positive and finite, default 0.25 s.
    void setLongestFrame(float seconds);
    float getLongestFrame() const { return longestFrame_; }

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }  // not owned; null = silent
    Renderer& getRenderer() { return renderer_ ? *renderer_ : silentRenderer_; }
    void setClearColor(Color4B color) { clearColor_ = color; }
    Color4B getClearColor() const { return clearColor_; }

    // Pictures a scene being built shows later in its play (a result banner,
    // a close-up's), added to the texture cache and prepared for the current
    // renderer now, so that none is read, decoded or uploaded while it plays.
    // A silent renderer prepares nothing: a scene that never draws never
    // decodes (one drawn later decodes them when first drawn).
    void preparePictures(const std::vector<std::string>& names);

    // Draws the running scene once into `renderer`, cleared with the clear
    // colour, without running a frame (what a frame's drawing step does).
    void drawRunningScene(Renderer& renderer);

    // Frames that ran (stopped and ended frames do not count).
    std::uint64_t getTotalFrames() const { return totalFrames_; }

    // Drops every scene, pending change, timer, action, listener and queued
    // touch, and clears the stopped and ended states, the frame count and the
    // note that a long frame was logged. The settings stay: window size,
    // renderer, clear colour, intervals, fixed dt, longest frame.
    void reset();

private:
    Director() = default;

    enum class ChangeKind { Replace, Push, Pop, End };
    struct PendingChange {
        ChangeKind kind;
        RefPtr<Scene> scene;
    };

    void applyPendingChanges();
    // Takes every scene, stacked or pending, off: the running one exits.
    void takeDownStack();
    // Cleans up and releases, in the given order, the scenes that are no longer stacked.
    void releaseLeavingScenes(std::vector<RefPtr<Scene>> leaving);
    void dispatchQueuedTouches();

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    SilentRenderer silentRenderer_;
    Renderer* renderer_ = nullptr;

    std::vector<RefPtr<Scene>> stack_;  // bottom first; the back is running
    std::vector<PendingChange> pendingChanges_;
    std::vector<QueuedTouch> queuedTouches_;

    Size winSize_{320.0f, 480.0f};
    double animationInterval_ = 1.0 / 60.0;
    float fixedDeltaTime_ = 0.0f;
    float longestFrame_ = 0.25f;
    bool longFrameLogged_ = false;
    Color4B clearColor_{0, 0, 0, 255};
    bool animating_ = true;
    bool ended_ = false;
    std::uint64_t endCount_ = 0;
    std::uint64_t totalFrames_ = 0;
};

}  // namespace engine
