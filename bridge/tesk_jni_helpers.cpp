/*
 * Makes the typed static calls on whichever host is installed and turns an absent answer into a
 * plain zero, false or empty text. The functions all go through withHost, which fetches the
 * current host, logs when there is none and otherwise runs the given lambda. Getters then unwrap
 * the optional answer, and the float getter also filters out values that are not finite.
 */
#include "bridge/tesk_jni_helpers.h"

#include "bridge/host.h"
#include "engine/log.h"

#include <cmath>
#include <optional>
#include <utility>

namespace bridge {
namespace {

// Runs `call` on the installed host; with no host the call is logged and
// `fallback` stands in for an absent answer.
template <class Call>
auto withHost(std::string_view method, std::string_view className, Call&& call) {
    using Answer = decltype(call(std::declval<Host&>()));
    // Fetched anew for each call, so a host installed or replaced later is used from the next call
    // on.
    Host* host = currentHost();
    if (host == nullptr) {
        engine::log("host call %.*s.%.*s: no host installed", static_cast<int>(className.size()), className.data(),
                    static_cast<int>(method.size()), method.data());
        // For a getter this is an empty optional, so having no host looks the same to the caller
        // as a host without the method. For the void calls Answer is void and the expression does
        // nothing.
        return Answer();
    }
    return call(*host);
}

}  // namespace

int TeskJNIHelpers::callStaticIntMethod(std::string_view method, std::string_view className) {
    // The parameters here run method first, class second, while the host takes the class first.
    // Both are string views, so the compiler would not notice a swap.
    return withHost(method, className, [&](Host& host) { return host.callInt(className, method); }).value_or(0);
}

float TeskJNIHelpers::callStaticFloatMethod(std::string_view method, std::string_view className) {
    const float answer =
        withHost(method, className, [&](Host& host) { return host.callFloat(className, method); }).value_or(0.0f);
    // An infinite or NaN answer would carry into the physics and the drawing.
    if (!std::isfinite(answer)) {
        // An absent answer has already become 0.0f, which is finite, so this line reports only
        // values the host really gave.
        engine::log("host call %.*s.%.*s answered %g; taken as 0", static_cast<int>(className.size()),
                    className.data(), static_cast<int>(method.size()), method.data(), static_cast<double>(answer));
        return 0.0f;
    }
    return answer;
}

bool TeskJNIHelpers::callStaticBooleanMethod(std::string_view method, std::string_view className) {
    return withHost(method, className, [&](Host& host) { return host.callBool(className, method); }).value_or(false);
}

std::string TeskJNIHelpers::callStaticStringMethod(std::string_view method, std::string_view className) {
    return withHost(method, className, [&](Host& host) { return host.callString(className, method); })
        .value_or(std::string());
}

// The lambda returns nothing, so no answer has to be unwrapped; the only trace of a missing host
// is the line withHost logs.
void TeskJNIHelpers::callStaticVoidMethod(std::string_view method, std::string_view className) {
    withHost(method, className, [&](Host& host) { host.callVoid(className, method); });
}

void TeskJNIHelpers::callStaticVoidMethodWithInt(std::string_view method, std::string_view className, int argument) {
    withHost(method, className, [&](Host& host) { host.callVoidWithInt(className, method, argument); });
}

void TeskJNIHelpers::callStaticVoidMethodWithFloat(std::string_view method, std::string_view className,
                                                   float argument) {
    withHost(method, className, [&](Host& host) { host.callVoidWithFloat(className, method, argument); });
}

void TeskJNIHelpers::callStaticVoidMethodWithString(std::string_view method, std::string_view className,
                                                    std::string_view argument) {
    // The lambda captures by reference, which is enough because withHost runs it before returning
    // and does not store it.
    withHost(method, className, [&](Host& host) { host.callVoidWithString(className, method, argument); });
}

}  // namespace bridge
