/*
 * Objects count their references and delete themselves when the last is released; autorelease puts
 * off one release until the shared pool drains.
 */
#include "engine/ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(references_ > 0);
    ++references_;
}

void Ref::release() {
    assert(references_ > 0);
    if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

AutoreleasePool::~AutoreleasePool() {
    while (!pending_.empty()) drain();
}

void AutoreleasePool::add(Ref* object) { pending_.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> draining;
    // Releases may add objects to the pool; swapping first leaves those for the next drain and
    // keeps this loop's list unchanged.
    draining.swap(pending_);
    for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(pending_.begin(), pending_.end(), object) != pending_.end();
}

}  // namespace engine
