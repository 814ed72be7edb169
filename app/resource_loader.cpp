/*
 * Carries a preload request from claim to callback. preLoadEffect marks the loader busy and resets
 * the counters under the mutex, then releases it and gives slices of the list to one short-lived
 * thread after another. countFinished tallies each name, and the one that reaches the total frees
 * the loader and yields the callback. Audio work and callbacks run without the mutex, so other
 * threads can poll the getters meanwhile.
 */
#include "app/resource_loader.h"

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/audio.h"
#include "engine/log.h"

namespace {

constexpr std::size_t BatchSize = 3;

}  // namespace

ResourceLoader* ResourceLoader::getInstance() {
    static ResourceLoader loader;
    return &loader;
}

void ResourceLoader::preLoadEffect(const std::vector<std::string>& names, Callback callback) {
    std::vector<std::string> request;
    Callback doneAtOnce;
    {
        std::lock_guard lock(mutex_);
        if (isBusy_) {
            engine::log("Loader is busy");
            return;
        }
        effectNames_.insert(effectNames_.end(), names.begin(), names.end());
        total_ = static_cast<int>(effectNames_.size());
        current_ = 0;
        isBusy_ = true;
        callback_ = std::move(callback);
        // The batches walk this copy: a callback that starts the next request
        // grows the list while the last batch is still on its way out.
        request = effectNames_;
        // Nothing to count, so nothing would ever end the request.
        if (request.empty()) doneAtOnce = completeLocked();
    }
    if (doneAtOnce) doneAtOnce(true);
    for (std::size_t start = 0; start < request.size(); start += BatchSize) {
        // The last batch may be short: seven names give 0-3, 3-6 and 6-7.
        const std::size_t end = std::min(start + BatchSize, request.size());
        // Borrowing request by reference relies on the join below, which ends the thread before
        // the vector goes away.
        auto preloadBatch = [this, &request, start, end] {
            for (std::size_t i = start; i < end; ++i) {
                engine::audio().preloadEffect(request[i]);
                if (Callback done = countFinished()) done(true);
            }
        };
        try {
            std::thread worker(preloadBatch);
            worker.join();
        } catch (const std::system_error& error) {
            // A thread that fails to start has counted nothing, so running the batch here still
            // counts each name once.
            engine::log("resource loader: no worker thread (%s); preloading on this one", error.what());
            preloadBatch();
        }
    }
}

ResourceLoader::Callback ResourceLoader::countFinished() {
    std::lock_guard lock(mutex_);
    ++current_;
    if (current_ != total_) return nullptr;
    return completeLocked();
}

ResourceLoader::Callback ResourceLoader::completeLocked() {
    isBusy_ = false;
    // Emptied before the callback runs, so a request started from inside it can store its own.
    return std::exchange(callback_, nullptr);
}

int ResourceLoader::getTotal() const {
    std::lock_guard lock(mutex_);
    return total_;
}

int ResourceLoader::getCurrent() const {
    std::lock_guard lock(mutex_);
    return current_;
}

bool ResourceLoader::getIsBusy() const {
    std::lock_guard lock(mutex_);
    return isBusy_;
}
