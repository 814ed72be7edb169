#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Timers of nodes, keyed by (node, key). Every timer advances by the dt of the
// frame it runs in, never by the wall clock. Within a frame the per-frame
// updates run first, then the keyed timers, each group in the order it was
// scheduled. A timer scheduled during a frame first runs in the next one; a
// timer unscheduled during a frame (even from inside its own callback) never
// runs again.
//
// The scheduler does not own its targets: a node unschedules everything of
// its own when it is cleaned up or destroyed. While a callback runs, its
// target is kept alive, so a callback may remove its own node.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned RepeatForever = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Fires first after `delay` seconds (or after `interval` when there is no
    // delay), then every `interval` seconds, `repeat + 1` times in all
    // (RepeatForever: until unscheduled). Interval 0 fires once every frame,
    // with the frame's dt; otherwise a long frame catches up on every interval
    // it passed, each call getting the time since the previous one. Scheduling
    // a key the target already has replaces its interval (the next firing
    // comes one new interval after the last one); its callback, repeat count
    // and pending delay stay.
    void schedule(Callback callback, Node* target, const std::string& key, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(const std::string& key, const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;

    // Calls target->update(dt) once every frame.
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(const Node* target);
    bool isUpdateScheduled(const Node* target) const;

    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();

    // A paused target's timers keep their progress and do not advance.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Number of live timers (updates included), for checks.
    std::size_t timerCount() const;

    void update(float dt);

private:
    struct Timer;

    Timer* findTimer(const std::string& key, const Node* target, bool isUpdate) const;
    void fire(Timer& timer, float dt);
    // Marks a timer dead; sweepRemoved drops it once no update is walking the list.
    void retire(Timer& timer);
    void sweepRemoved();

    std::vector<std::unique_ptr<Timer>> timers_;  // in order of scheduling
    std::size_t removedCount_ = 0;
    int updating_ = 0;
};

}  // namespace engine
