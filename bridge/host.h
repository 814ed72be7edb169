#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace bridge {

// One value crossing the host boundary: an argument or a result.
using HostValue = std::variant<int, float, bool, std::string>;

// The host application as the module sees it: static methods named by class
// and method, one call per signature shape. A getter gives std::nullopt when
// the host lacks the method or the call failed; the caller picks the default.
class Host {
public:
    virtual ~Host() = default;

    virtual std::optional<int> callInt(std::string_view className, std::string_view method) = 0;            // ()I
    virtual std::optional<float> callFloat(std::string_view className, std::string_view method) = 0;        // ()F
    virtual std::optional<bool> callBool(std::string_view className, std::string_view method) = 0;          // ()Z
    virtual std::optional<std::string> callString(std::string_view className, std::string_view method) = 0; // ()Ljava/lang/String;

    virtual void callVoid(std::string_view className, std::string_view method) = 0;                         // ()V
    virtual void callVoidWithInt(std::string_view className, std::string_view method, int argument) = 0;    // (I)V
    virtual void callVoidWithFloat(std::string_view className, std::string_view method, float argument) = 0;// (F)V
    virtual void callVoidWithString(std::string_view className, std::string_view method,
                                    std::string_view argument) = 0;                                         // (Ljava/lang/String;)V

    // A call of the module's contract that the phone host has no method for
    // (displayInstruction, finishTutorial). A host may note it; it answers nothing.
    virtual void ignoredCall(std::string_view method, std::span<const HostValue> arguments) = 0;
};

// The host every bridge call goes to; not owned. With none installed (the
// start, or after setCurrentHost(nullptr)) every call gives its default.
void setCurrentHost(Host* host);
Host* currentHost();

}  // namespace bridge
