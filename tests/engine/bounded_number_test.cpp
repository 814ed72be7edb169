/*
 * Tries number conversions at the edges of their ranges: clamping a double to a range, casting it
 * to an integer type with a refusal when it does not fit, and reading a Value as int. The three
 * treat bad input differently. Clamping answers NaN with the caller's fallback, the checked cast
 * answers with no value, and asInt saturates large numbers and turns NaN into 0.
 */
#include "engine/bounded_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/value.h"

namespace {

using engine::checkedCast;
using engine::clampToRange;
using engine::NumberRange;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

TEST(BoundedNumber, ClampingHoldsEveryValueToTheRangeAndNaNToItsFallback) {
    struct Case {
        double value;
        double expected;
    };
    const NumberRange range{-5.0, 100.0};
    const Case cases[] = {{50.0, 50.0},     {-5.0, -5.0},      {100.0, 100.0},        {100.5, 100.0},
                          {-5.5, -5.0},     {3.4e38, 100.0},   {-3.4e38, -5.0},       {Infinity, 100.0},
                          {-Infinity, -5.0}, {NaN, 7.0},        {-0.0, -0.0},          {1e-300, 1e-300}};
    for (const Case& c : cases) {
        EXPECT_EQ(clampToRange(c.value, range, 7.0), c.expected) << c.value;
        // A value is in the range exactly when clamping leaves it unchanged. The self-comparison
        // is false for NaN alone and makes the rule explicit for it.
        EXPECT_EQ(range.contains(c.value), c.value == c.expected && c.value == c.value) << c.value;
    }
}

TEST(BoundedNumber, CheckedCastsGiveTheWholePartOnlyWhereTheTypeHoldsIt) {
    struct Case {
        double value;
        // Both results are kept in 64 bits so that one table serves both types. An empty optional
        // means the cast must refuse.
        std::optional<std::int64_t> asInt;  // as int
        std::optional<std::int64_t> asByte; // as unsigned char
    };
    // A double holds every int exactly, so intMax + 0.5 is a real value between two integers. Its
    // whole part still fits, while intMax + 1.0 no longer does.
    const double intMax = std::numeric_limits<int>::max();
    const double intMin = std::numeric_limits<int>::min();
    const Case cases[] = {
        {0.0, 0, 0},
        {12.9, 12, 12},
        {-12.9, -12, std::nullopt},
        {-0.5, 0, 0},
        {255.99, 255, 255},
        {256.0, 256, std::nullopt},
        {intMax, std::numeric_limits<int>::max(), std::nullopt},
        {intMax + 0.5, std::numeric_limits<int>::max(), std::nullopt},
        {intMax + 1.0, std::nullopt, std::nullopt},
        {intMin, std::numeric_limits<int>::min(), std::nullopt},
        {intMin - 0.5, std::numeric_limits<int>::min(), std::nullopt},
        {intMin - 1.0, std::nullopt, std::nullopt},
        {3.4e38, std::nullopt, std::nullopt},
        {Infinity, std::nullopt, std::nullopt},
        {-Infinity, std::nullopt, std::nullopt},
        {NaN, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::optional<int> asInt = checkedCast<int>(c.value);
        const std::optional<unsigned char> asByte = checkedCast<unsigned char>(c.value);
        EXPECT_EQ(asInt ? std::optional<std::int64_t>(*asInt) : std::nullopt, c.asInt);
        EXPECT_EQ(asByte ? std::optional<std::int64_t>(*asByte) : std::nullopt, c.asByte);
    }
    // The 64-bit ends, where a double cannot hold the largest value itself.
    EXPECT_FALSE(checkedCast<std::uint64_t>(18446744073709551616.0));
    // Doubles just below 2^64 are 2048 apart, so this is the largest one that fits. Converting the
    // type's maximum to double rounds it up to 2^64, so a plain "not above the maximum" check
    // would let 2^64 through. The lower end has no such gap: -2^63 is exact.
    EXPECT_EQ(checkedCast<std::uint64_t>(18446744073709549568.0), 18446744073709549568ull);
    EXPECT_FALSE(checkedCast<std::int64_t>(9223372036854775808.0));
    EXPECT_EQ(checkedCast<std::int64_t>(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
}

TEST(BoundedNumber, ValueAsIntSaturatesNumbersBeyondTheIntRange) {
    struct Case {
        engine::Value value;
        int expected;
    };
    const Case cases[] = {
        {engine::Value(1e300), std::numeric_limits<int>::max()},
        {engine::Value(-1e300), std::numeric_limits<int>::min()},
        {engine::Value(5000000000.0), std::numeric_limits<int>::max()},
        {engine::Value(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max()},
        {engine::Value(NaN), 0},
        {engine::Value(-7.8), -7},
        {engine::Value(2.5f), 2},
    };
    // Fractions are cut towards zero, so -7.8 gives -7 and not -8.
    for (const Case& c : cases) EXPECT_EQ(c.value.asInt(), c.expected) << c.value.asDouble();
}

}  // namespace
