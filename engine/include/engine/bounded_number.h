#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace engine {

// Numbers from outside the module (the host's answers, level files, maps,
// scripts) are held where they enter to a range the scenes can use, so that
// nothing non-finite or huge reaches a physics body, a sprite or a cast.
struct NumberRange {
    double low;
    double high;

    // False for NaN.
    bool contains(double value) const { return value >= low && value <= high; }
};

// `value` held to `range`: below it gives the low end, above it the high
// end, and NaN gives `ifNotANumber`.
inline double clampToRange(double value, NumberRange range, double ifNotANumber) {
    if (std::isnan(value)) return ifNotANumber;
    return value < range.low ? range.low : value > range.high ? range.high : value;
}

// `value` cut towards zero into the integer type, or empty when it is NaN or
// its whole part lies outside the type (where a plain cast is undefined).
template <class Integer>
std::optional<Integer> checkedCast(double value) {
    static_assert(std::is_integral_v<Integer>);
    const double whole = std::trunc(value);
    // Both ends as doubles: the low end exactly, the high end one past the largest value.
    constexpr double low = static_cast<double>(std::numeric_limits<Integer>::min());
    constexpr double pastHigh = static_cast<double>(std::numeric_limits<Integer>::max() / 2 + 1) * 2.0;
    if (!(whole >= low && whole < pastHigh)) return std::nullopt;
    return static_cast<Integer>(whole);
}

}  // namespace engine
