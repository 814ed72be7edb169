#include "engine/director.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log.h"
#include "engine/texture_cache.h"

namespace engine {

// The frame, in this order (runFrame):
//   1. pending scene changes: the leaving scene exits and is released, the new top enters;
//   2. queued touches, in arrival order, through the touch dispatcher to the running scene;
//   3. the scheduler: per-frame updates, then keyed timers;
//   4. the action manager;
//   5. drawing the running scene (skipped for a silent renderer);
//   6. draining the autorelease pool.
// A stopped director runs step 6 alone and keeps its queued changes and
// touches; an ended one, once step 1 has taken its scenes down, drops the
// touches and runs step 6 alone. A scene
// change or touch asked for during a frame waits for the next one; a timer or
// action added while its own step runs waits for the next frame, one added by
// an earlier step runs in this one. No list changes under the loop walking it.

Director* Director::getInstance() {
    // Never destroyed: nodes that die at process exit still reach it.
    static Director* const instance = new Director();
    return instance;
}

void Director::setWindowSize(Size size) {
    if (!(size.width > 0.0f && size.height > 0.0f && std::isfinite(size.width) && std::isfinite(size.height))) {
        log("Director: ignored window size %g x %g", static_cast<double>(size.width),
            static_cast<double>(size.height));
        return;
    }
    winSize_ = size;
}

Scene* Director::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: ignored a scene change to no scene");
        return;
    }
    TextureCache::shared().prepareAll(getRenderer());
    pendingChanges_.push_back({ChangeKind::Replace, scene});
    ended_ = false;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director: ignored a push of no scene");
        return;
    }
    TextureCache::shared().prepareAll(getRenderer());
    pendingChanges_.push_back({ChangeKind::Push, scene});
    ended_ = false;
}

void Director::popScene() { pendingChanges_.push_back({ChangeKind::Pop, nullptr}); }

void Director::end() {
    pendingChanges_.push_back({ChangeKind::End, nullptr});
    ended_ = true;
    ++endCount_;
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0 && std::isfinite(seconds))) {
        log("Director: ignored animation interval %g", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::setFixedDeltaTime(float dt) {
    if (!(dt >= 0.0f && std::isfinite(dt))) {
        log("Director: ignored fixed dt %g", static_cast<double>(dt));
        return;
    }
    fixedDeltaTime_ = dt;
}

void Director::setLongestFrame(float seconds) {
    if (!(seconds > 0.0f && std::isfinite(seconds))) {
        log("Director: ignored longest frame %g", static_cast<double>(seconds));
        return;
    }
    longestFrame_ = seconds;
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 location) { queuedTouches_.push_back({phase, id, location}); }

void Director::runFrame(float dt) {
    if (fixedDeltaTime_ > 0.0f) dt = fixedDeltaTime_;
    if (!(dt >= 0.0f && std::isfinite(dt))) {
        log("Director: frame dt %g counted as 0", static_cast<double>(dt));
        dt = 0.0f;
    }
    if (dt > longestFrame_) {
        if (!longFrameLogged_) {
            log("Director: frame dt %g counted as %g (logged once)", static_cast<double>(dt),
                static_cast<double>(longestFrame_));
        }
        longFrameLogged_ = true;
        dt = longestFrame_;
    }
    if (animating_) applyPendingChanges();
    if (ended_) {
        queuedTouches_.clear();
    } else if (animating_) {
        dispatchQueuedTouches();
        scheduler_.update(dt);
        actionManager_.update(dt);
        drawRunningScene(getRenderer());
        ++totalFrames_;
    }
    AutoreleasePool::shared().drain();
}

void Director::applyPendingChanges() {
    if (pendingChanges_.empty()) return;
    // Changes asked for while entering or exiting wait for the next frame.
    std::vector<PendingChange> changes = std::exchange(pendingChanges_, {});

    std::vector<RefPtr<Scene>> stack = stack_;
    std::vector<RefPtr<Scene>> leaving;  // in the order they leave, top first
    bool poppedToEmpty = false;          // the last change popped the last scene
    for (PendingChange& change : changes) {
        switch (change.kind) {
        case ChangeKind::Replace:
            leaving.insert(leaving.end(), stack.rbegin(), stack.rend());
            stack.clear();
            stack.push_back(change.scene);
            poppedToEmpty = false;
            break;
        case ChangeKind::Push:
            stack.push_back(change.scene);
            poppedToEmpty = false;
            break;
        case ChangeKind::End:  // counted when it was asked for
            leaving.insert(leaving.end(), stack.rbegin(), stack.rend());
            stack.clear();
            poppedToEmpty = false;
            break;
        case ChangeKind::Pop:
            if (stack.empty()) {
                log("Director: ignored a pop with no scene");
                break;
            }
            leaving.push_back(stack.back());
            stack.pop_back();
            poppedToEmpty = stack.empty();
            break;
        }
    }
    changes.clear();

    Scene* oldTop = getRunningScene();
    std::vector<RefPtr<Scene>> oldStack = std::exchange(stack_, std::move(stack));
    Scene* newTop = getRunningScene();
    if (oldTop && oldTop != newTop && oldTop->isRunning()) oldTop->onExit();
    oldStack.clear();
    releaseLeavingScenes(std::move(leaving));
    if (newTop && newTop != oldTop) newTop->onEnter();
    if (poppedToEmpty) {
        ended_ = true;
        ++endCount_;
    }
}

void Director::releaseLeavingScenes(std::vector<RefPtr<Scene>> leaving) {
    std::vector<const Scene*> cleaned;
    for (const RefPtr<Scene>& scene : leaving) {
        const bool stillStacked = std::any_of(stack_.begin(), stack_.end(),
                                              [&](const RefPtr<Scene>& s) { return s.get() == scene.get(); });
        const bool alreadyCleaned = std::find(cleaned.begin(), cleaned.end(), scene.get()) != cleaned.end();
        if (stillStacked || alreadyCleaned) continue;
        // Actions retain their nodes: without the cleanup a scene would never die.
        scene->cleanup();
        cleaned.push_back(scene.get());
    }
    for (RefPtr<Scene>& scene : leaving) scene.reset();
}

void Director::takeDownStack() {
    std::vector<RefPtr<Scene>> leaving(stack_.rbegin(), stack_.rend());
    for (PendingChange& change : pendingChanges_) {
        if (change.scene) leaving.push_back(change.scene);
    }
    pendingChanges_.clear();
    Scene* oldTop = getRunningScene();
    stack_.clear();
    if (oldTop && oldTop->isRunning()) oldTop->onExit();
    releaseLeavingScenes(std::move(leaving));
}

void Director::dispatchQueuedTouches() {
    std::vector<QueuedTouch> touches = std::exchange(queuedTouches_, {});
    // Scene changes asked for by a handler wait for the next frame, so one
    // scene takes this frame's touches.
    Scene* scene = getRunningScene();
    if (!scene) return;
    for (const QueuedTouch& touch : touches) touchDispatcher_.dispatch(touch.phase, touch.id, touch.location, scene);
}

void Director::preparePictures(const std::vector<std::string>& names) {
    Renderer& renderer = getRenderer();
    for (const std::string& name : names) {
        const Texture* texture = TextureCache::shared().addImage(name);
        if (texture && !renderer.isSilent()) renderer.prepare(*texture);
    }
}

void Director::drawRunningScene(Renderer& renderer) {
    renderer.beginFrame(clearColor_);
    Scene* scene = renderer.isSilent() ? nullptr : getRunningScene();
    if (scene) scene->visit(renderer, AffineTransform::identity(), DrawInherited{});
    renderer.endFrame();
}

void Director::reset() {
    takeDownStack();
    queuedTouches_.clear();
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    touchDispatcher_.clear();
    animating_ = true;
    ended_ = false;
    totalFrames_ = 0;
    longFrameLogged_ = false;
}

}  // namespace engine
