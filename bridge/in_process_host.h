#pragma once

#include "bridge/host.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bridge {

// One call the module made, as the in-process host saw it.
struct HostCall {
    std::string method;
    std::vector<HostValue> arguments;
    std::optional<HostValue> result;  // what a getter answered; empty for an absent method or a void call
    bool ignored = false;             // a call the phone host has no method for

    friend bool operator==(const HostCall&, const HostCall&) = default;
};

// A host inside the process (desktop player, tests). Every method exists
// unless made absent; a getter answers what was set for its name, else the
// zero value of its type. An answer of another type than the call expects
// counts as an absent method, as a different signature would on the phone.
// Class names are not looked at. Not thread-safe: one thread calls it.
class InProcessHost final : public Host {
public:
    using CallHook = std::function<void(const HostCall&)>;

    void setAnswer(std::string method, HostValue answer);  // also makes the method present again
    void setAbsent(std::string method);
    // Called after each call is recorded.
    void setCallHook(CallHook hook);

    const std::vector<HostCall>& calls() const { return recorded; }
    void clearCalls() { recorded.clear(); }

    std::optional<int> callInt(std::string_view className, std::string_view method) override;
    std::optional<float> callFloat(std::string_view className, std::string_view method) override;
    std::optional<bool> callBool(std::string_view className, std::string_view method) override;
    std::optional<std::string> callString(std::string_view className, std::string_view method) override;
    void callVoid(std::string_view className, std::string_view method) override;
    void callVoidWithInt(std::string_view className, std::string_view method, int argument) override;
    void callVoidWithFloat(std::string_view className, std::string_view method, float argument) override;
    void callVoidWithString(std::string_view className, std::string_view method,
                            std::string_view argument) override;
    void ignoredCall(std::string_view method, std::span<const HostValue> arguments) override;

private:
    template <class T>
    std::optional<T> answer(std::string_view method);
    void record(HostCall call);

    std::map<std::string, HostValue, std::less<>> answers;
    std::set<std::string, std::less<>> absent;
    std::vector<HostCall> recorded;
    CallHook hook;
};

}  // namespace bridge
