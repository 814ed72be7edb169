#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Reference-counted base of every engine object. A new object holds one
// reference, owned by whoever created it; autorelease() hands that reference
// to the pool, which gives it up at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return references_; }

protected:
    Ref() = default;

private:
    unsigned references_ = 1;
};

// Objects autoreleased since the last drain. The frame loop drains it once a
// frame, after drawing, so an object released by the pool is never freed
// under a caller that is still using it within the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();
    // What is still pending when the process exits is released then, so a
    // run that ends between frames frees its last frame's objects too.
    ~AutoreleasePool();

    void add(Ref* object);
    // Releases each pending object once. Objects autoreleased while draining
    // (by destructors) wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return pending_.size(); }

private:
    std::vector<Ref*> pending_;
};

// Holds one reference to an engine object for as long as it points at it.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { if (object_) object_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(T* object) {
        if (object) object->retain();
        reset();
        object_ = object;
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other.object_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }

    void reset() {
        if (T* old = std::exchange(object_, nullptr)) old->release();
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }  // NOLINT: reads like the raw pointer it holds

private:
    T* object_ = nullptr;
};

// Two-phase creation: construct, init(args...), autorelease. Null when init
// fails (the half-made object is freed).
template <class T, class... Args>
T* create(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
