#pragma once

// The host calls the module on its rendering thread only. A call that
// arrives from another thread while one is inside the module would run
// beside it over the same scenes: it is refused instead, with one error
// line naming both calls, and does nothing. A call made from inside another
// on the same thread (the host calling back while it is called) and calls
// one after the other from any threads run as usual.
class HostCallGate {
public:
    // Enters the module for the call named `name` (a string that outlives
    // the call, e.g. a literal); admitted() says whether it may run.
    explicit HostCallGate(const char* name);
    ~HostCallGate();
    HostCallGate(const HostCallGate&) = delete;
    HostCallGate& operator=(const HostCallGate&) = delete;

    bool admitted() const { return admitted_; }

private:
    bool admitted_ = false;
};

// Runs `body` as the call named `name` when the gate admits it.
template <class Body>
void runHostCall(const char* name, Body&& body) {
    const HostCallGate gate(name);
    if (gate.admitted()) body();
}
