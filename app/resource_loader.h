#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Preloads sound effects in batches of three on a worker thread, one batch
// at a time, while the caller waits. Every name ever requested is kept, in
// order, and a new request preloads the whole list again.
class ResourceLoader {
public:
    // Called with true once the last name of a request is preloaded, on the
    // thread that preloaded it (the caller's own for an empty list), outside
    // the loader's lock: it may ask the loader anything, even start another request.
    using Callback = std::function<void(bool)>;

    // The process's loader, made on first use. Further loaders serve tests.
    static ResourceLoader* getInstance();

    ResourceLoader() = default;
    virtual ~ResourceLoader() = default;
    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    // Appends `names` to the list and preloads the whole list through the
    // audio engine; returns when every batch is done. While a request runs,
    // another is dropped with the log line "Loader is busy". A request that
    // leaves the list empty completes at once.
    void preLoadEffect(const std::vector<std::string>& names, Callback callback);

    virtual int getTotal() const;
    virtual int getCurrent() const;
    virtual bool getIsBusy() const;

private:
    // Counts one name of the running request; the callback to run when it was the last.
    Callback countFinished();
    // Ends the running request: not busy, and hands back its callback. Needs the lock held.
    Callback completeLocked();

    mutable std::mutex mutex_;
    int total_ = 0;
    int current_ = 0;
    bool isBusy_ = false;
    std::vector<std::string> effectNames_;
    Callback callback_;
};
