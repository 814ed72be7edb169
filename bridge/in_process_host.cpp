/*
 * Plays the host inside the process, with answers set beforehand and every call recorded. Getters
 * all go through `answer`, which looks the method up, and the other calls go straight to `record`,
 * which stores the call and then runs the hook. Class names are ignored, so two classes with a
 * method of the same name would share one answer.
 */
#include "bridge/in_process_host.h"

#include "engine/log.h"

#include <type_traits>
#include <utility>

namespace bridge {
namespace {

template <class T>
constexpr const char* typeName() {
    if constexpr (std::is_same_v<T, int>) {
        return "an int";
    } else if constexpr (std::is_same_v<T, float>) {
        return "a float";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "a bool";
    } else {
        return "a string";
    }
}

// Names the type the variant holds now, for the log line about a mismatched answer.
const char* typeNameOf(const HostValue& value) {
    return std::visit([](const auto& held) { return typeName<std::decay_t<decltype(held)>>(); }, value);
}

}  // namespace

void InProcessHost::setAnswer(std::string method, HostValue value) {
    // Setting an answer ends an earlier absence; otherwise the method would go on being reported
    // as absent.
    absent.erase(method);
    answers.insert_or_assign(std::move(method), std::move(value));
}

void InProcessHost::setAbsent(std::string method) {
    // A stored answer stays in place but is not consulted, since `answer` checks for absence
    // first.
    absent.insert(std::move(method));
}

void InProcessHost::setCallHook(CallHook callHook) {
    hook = std::move(callHook);
}

template <class T>
std::optional<T> InProcessHost::answer(std::string_view method) {
    std::optional<T> result;
    if (!absent.contains(method)) {
        const auto found = answers.find(method);
        if (found == answers.end()) {
            // A method nobody configured counts as present and answers 0, false or an empty
            // string; only an absent one gives nullopt.
            result = T{};
        } else if (const T* value = std::get_if<T>(&found->second)) {
            // The held type must match exactly, with no conversion: an int 3 set for a method
            // called as float is logged and treated as absent.
            result = *value;
        } else {
            engine::log("in-process host: %.*s answers %s where the call expects %s; taken as absent",
                        static_cast<int>(method.size()), method.data(), typeNameOf(found->second), typeName<T>());
        }
    }
    HostCall call{std::string(method), {}, std::nullopt, false};
    if (result) {
        // An absent method is still recorded, with no result.
        call.result = *result;
    }
    // The hook runs before the caller gets its answer, but the result is already fixed, so an
    // answer set from the hook counts from the next call on.
    record(std::move(call));
    return result;
}

void InProcessHost::record(HostCall call) {
    recorded.push_back(std::move(call));
    if (hook) {
        hook(recorded.back());
    }
}

std::optional<int> InProcessHost::callInt(std::string_view, std::string_view method) {
    return answer<int>(method);
}

std::optional<float> InProcessHost::callFloat(std::string_view, std::string_view method) {
    return answer<float>(method);
}

std::optional<bool> InProcessHost::callBool(std::string_view, std::string_view method) {
    return answer<bool>(method);
}

std::optional<std::string> InProcessHost::callString(std::string_view, std::string_view method) {
    return answer<std::string>(method);
}

void InProcessHost::callVoid(std::string_view, std::string_view method) {
    record({std::string(method), {}, std::nullopt, false});
}

void InProcessHost::callVoidWithInt(std::string_view, std::string_view method, int argument) {
    record({std::string(method), {argument}, std::nullopt, false});
}

void InProcessHost::callVoidWithFloat(std::string_view, std::string_view method, float argument) {
    record({std::string(method), {argument}, std::nullopt, false});
}

void InProcessHost::callVoidWithString(std::string_view, std::string_view method, std::string_view argument) {
    record({std::string(method), {std::string(argument)}, std::nullopt, false});
}

void InProcessHost::ignoredCall(std::string_view method, std::span<const HostValue> arguments) {
    // The arguments are copied because the span only borrows them from the caller; the final true
    // sets these calls apart from the ones a host method would take.
    record({std::string(method), {arguments.begin(), arguments.end()}, std::nullopt, true});
}

}  // namespace bridge
