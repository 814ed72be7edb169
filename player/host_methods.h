#pragma once

#include <span>
#include <string_view>

// What a DataWrapperJava method answers, by its signature.
enum class HostAnswer { Int, Float, Bool, Text, Nothing };

struct HostMethod {
    std::string_view name;
    HostAnswer answer;
};

// Every static method of DataWrapperJava that the module calls.
std::span<const HostMethod> dataWrapperMethods();
// Null when the module calls no DataWrapperJava method of that name.
const HostMethod* findHostMethod(std::string_view name);
// "an int", "a float", "a bool", "a text", "nothing".
const char* describe(HostAnswer answer);
