#include "engine/scheduler.h"

#include <utility>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace engine {

namespace {
// Frame dts summed in floating point drift by a few ulps from the interval
// they should add up to; this keeps a 0.5 s timer from slipping a frame.
constexpr double TimeTolerance = 1e-6;
// Firings of one timer a frame at most.
constexpr int MostFiringsAFrame = 100;
}  // namespace

struct Scheduler::Timer {
    Node* target = nullptr;
    std::string key;
    bool isUpdate = false;
    Callback callback;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = RepeatForever;
    // Seconds the timer has run (paused time excluded), and when it fires next.
    double clock = 0.0;
    double nextFire = 0.0;
    double lastFire = 0.0;
    unsigned timesFired = 0;
    bool paused = false;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Node* target, bool isUpdate) const {
    for (const auto& timer : timers_) {
        if (!timer->removed && timer->target == target && timer->isUpdate == isUpdate &&
            (isUpdate || timer->key == key)) {
            return timer.get();
        }
    }
    return nullptr;
}

void Scheduler::schedule(Callback callback, Node* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target || !callback) {
        log("Scheduler: ignored a timer \"%s\" without %s", key.c_str(), target ? "callback" : "target");
        return;
    }
    const double safeInterval = interval > 0.0f ? interval : 0.0;
    if (Timer* existing = findTimer(key, target, false)) {
        existing->interval = safeInterval;
        const bool waitingForDelay = existing->timesFired == 0 && existing->delay > 0.0;
        if (!waitingForDelay) existing->nextFire = existing->lastFire + safeInterval;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = safeInterval;
    timer->delay = delay > 0.0f ? static_cast<double>(delay) : 0.0;
    timer->repeat = repeat;
    timer->nextFire = timer->delay > 0.0 ? timer->delay : safeInterval;
    timer->paused = paused;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    if (Timer* timer = findTimer(key, target, false)) retire(*timer);
    sweepRemoved();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return findTimer(key, target, false) != nullptr;
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    if (!target || findTimer({}, target, true)) return;
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->isUpdate = true;
    timer->paused = paused;
    timers_.push_back(std::move(timer));
}

void Scheduler::unscheduleUpdate(const Node* target) {
    if (Timer* timer = findTimer({}, target, true)) retire(*timer);
    sweepRemoved();
}

bool Scheduler::isUpdateScheduled(const Node* target) const { return findTimer({}, target, true) != nullptr; }

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) retire(*timer);
    }
    sweepRemoved();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) retire(*timer);
    sweepRemoved();
}

void Scheduler::pauseTarget(const Node* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) timer->paused = true;
    }
}

void Scheduler::resumeTarget(const Node* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) timer->paused = false;
    }
}

std::size_t Scheduler::timerCount() const { return timers_.size() - removedCount_; }

void Scheduler::retire(Timer& timer) {
    if (timer.removed) return;
    timer.removed = true;
    ++removedCount_;
}

void Scheduler::fire(Timer& timer, float dt) {
    if (timer.isUpdate) {
        timer.target->update(dt);
        return;
    }
    timer.clock += dt;
    // Catch up on every firing this frame passed; stop as soon as the timer
    // is unscheduled or its target paused from inside a callback.
    for (int firing = 1; !timer.removed && !timer.paused && timer.clock + TimeTolerance >= timer.nextFire; ++firing) {
        if (firing > MostFiringsAFrame) {
            // A frame that long would take for ever to catch up: the firings it
            // still owes are dropped, and the timer goes on from now.
            timer.lastFire = timer.clock;
            timer.nextFire = timer.clock + timer.interval;
            break;
        }
        const bool everyFrame = timer.interval == 0.0;
        const double firedAt = everyFrame ? timer.clock : timer.nextFire;
        const float sinceLast = everyFrame ? dt : static_cast<float>(firedAt - timer.lastFire);
        timer.lastFire = firedAt;
        timer.nextFire = firedAt + timer.interval;
        ++timer.timesFired;
        if (timer.repeat != RepeatForever && timer.timesFired > timer.repeat) retire(timer);
        timer.callback(sinceLast);
        if (everyFrame) break;
    }
}

void Scheduler::update(float dt) {
    ++updating_;
    // Timers added during this frame sit past `count` and wait for the next one.
    const std::size_t count = timers_.size();
    for (bool updates : {true, false}) {
        for (std::size_t i = 0; i < count; ++i) {
            Timer& timer = *timers_[i];
            if (timer.isUpdate != updates || timer.removed || timer.paused) continue;
            // The callback may remove its own node; it dies after the call.
            RefPtr<Node> keepAlive(timer.target);
            fire(timer, dt);
        }
    }
    --updating_;
    sweepRemoved();
}

void Scheduler::sweepRemoved() {
    if (updating_ > 0 || removedCount_ == 0) return;
    // Move the dead timers out before destroying them: their callbacks may own
    // the last reference to something whose destructor unschedules.
    std::vector<std::unique_ptr<Timer>> dead;
    dead.reserve(removedCount_);
    std::size_t kept = 0;
    for (auto& timer : timers_) {
        if (timer->removed) {
            dead.push_back(std::move(timer));
        } else {
            timers_[kept++] = std::move(timer);
        }
    }
    timers_.resize(kept);
    removedCount_ = 0;
}

}  // namespace engine
