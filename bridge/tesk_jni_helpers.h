#pragma once

#include <string>
#include <string_view>

namespace bridge {

// Generic static-method calls to the host, one per signature shape, method
// name and class name first. A method the host lacks (or a host that is not
// installed) gives 0, 0.0f, false or the empty text; a call without result
// then does nothing. A float answer that is not finite gives 0.0f, logged.
class TeskJNIHelpers {
public:
    TeskJNIHelpers() = delete;

    static int callStaticIntMethod(std::string_view method, std::string_view className);
    static float callStaticFloatMethod(std::string_view method, std::string_view className);
    static bool callStaticBooleanMethod(std::string_view method, std::string_view className);
    static std::string callStaticStringMethod(std::string_view method, std::string_view className);

    static void callStaticVoidMethod(std::string_view method, std::string_view className);
    static void callStaticVoidMethodWithInt(std::string_view method, std::string_view className, int argument);
    static void callStaticVoidMethodWithFloat(std::string_view method, std::string_view className, float argument);
    static void callStaticVoidMethodWithString(std::string_view method, std::string_view className,
                                               std::string_view argument);
};

}  // namespace bridge
