/*
 * The shared lock is held only while a gate enters or leaves, not while the call itself runs, so a
 * second thread is turned away instead of waiting for the first.
 */
#include "app/host_call_gate.h"

#include <mutex>
#include <thread>

#include "engine/log.h"

namespace {

// Who is inside the module: the thread, how deep its calls are nested, and
// the outermost call's name.
struct Inside {
    std::mutex lock;
    std::thread::id thread;
    int depth = 0;
    const char* call = nullptr;
};

Inside& inside() {
    static Inside state;
    return state;
}

}  // namespace

HostCallGate::HostCallGate(const char* name) {
    Inside& state = inside();
    const char* running = nullptr;
    {
        const std::lock_guard<std::mutex> hold(state.lock);
        const std::thread::id self = std::this_thread::get_id();
        if (state.depth == 0) {
            state.thread = self;
            state.call = name;
        }
        admitted_ = state.thread == self;
        if (admitted_) {
            ++state.depth;
        } else {
            // Copied under the lock, since the other call may leave and a new one replace it
            // before the line is logged.
            running = state.call;
        }
    }
    if (!admitted_) {
        engine::logError("%s refused: called from another thread while %s runs in the module", name, running);
    }
}

HostCallGate::~HostCallGate() {
    // A refused gate never raised the depth, so lowering it would release the other thread's call.
    if (!admitted_) return;
    Inside& state = inside();
    const std::lock_guard<std::mutex> hold(state.lock);
    --state.depth;
}
