/*
 * These tests reseed the engine's random helpers and check what comes back. Exact values are
 * predicted by a second std::mt19937 given the same seed, which works only while the helpers take
 * their draws from one generator in call order. The other tests draw many values to check the
 * bounds, then try the integer ranges most likely to break the arithmetic.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

TEST(Random, SeedRestartsTheSameSequence) {
    engine::seedRandom(42);
    std::vector<float> first;
    // Odd turns draw a float and even turns an integer, so the replay covers both helpers in mixed
    // order. Integers from -3 to 9 convert to float exactly, so the comparison can demand
    // equality.
    for (int i = 0; i < 20; ++i) first.push_back(i % 2 ? engine::random0To1() : static_cast<float>(engine::randomInt(-3, 9)));
    engine::seedRandom(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(first[static_cast<std::size_t>(i)],
                  i % 2 ? engine::random0To1() : static_cast<float>(engine::randomInt(-3, 9)));
}

// The helpers draw from std::mt19937, whose outputs the standard fixes, and
// map them with the engine's own arithmetic: the values below hold everywhere.
TEST(Random, ValuesFollowFromTheGeneratorOutput) {
    std::mt19937 reference(7);
    const std::uint32_t a = reference();
    const std::uint32_t b = reference();
    const std::uint32_t c = reference();
    engine::seedRandom(7);
    EXPECT_FLOAT_EQ(engine::random0To1(), static_cast<float>(a / 4294967295.0));
    EXPECT_FLOAT_EQ(engine::randomMinus1To1(), static_cast<float>(b / 4294967295.0 * 2.0 - 1.0));
    // 10 values divide 2^32 unevenly, but only draws in the last few thousand are refused.
    ASSERT_LT(c, 4294967290u);
    // The remainder picks one of ten values: a draw ending in the digit 3 gives 5 + 3 = 8.
    EXPECT_EQ(engine::randomInt(5, 14), 5 + static_cast<int>(c % 10));

    // Fixed by the standard: the 10000th output of a default-seeded mt19937.
    engine::seedRandom(5489);
    // This relies on one draw per call: 9999 are thrown away so that the next is the 10000th,
    // about 0.9601 once scaled.
    for (int i = 0; i < 9999; ++i) engine::random0To1();
    EXPECT_FLOAT_EQ(engine::random0To1(), static_cast<float>(4123659995.0 / 4294967295.0));
}

TEST(Random, RangesHoldAndIntegerEndsAreReached) {
    engine::seedRandom(2024);
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) {
        const float unit = engine::random0To1();
        EXPECT_GE(unit, 0.0f);
        EXPECT_LE(unit, 1.0f);
        const float signedUnit = engine::randomMinus1To1();
        EXPECT_GE(signedUnit, -1.0f);
        EXPECT_LE(signedUnit, 1.0f);
        const int value = engine::randomInt(-2, 3);
        EXPECT_GE(value, -2);
        EXPECT_LE(value, 3);
        ++seen[value];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [value, count] : seen) EXPECT_GT(count, 500) << value;  // about 667 each
}

TEST(Random, DegenerateAndExtremeIntegerRanges) {
    engine::seedRandom(1);
    struct Case {
        int min, max;
    };
    // The full range holds 2^32 values, one more than a 32-bit unsigned count can express. The
    // reversed range 9..2 must give its first argument, 9.
    for (const Case c : {Case{4, 4}, Case{9, 2}, Case{INT32_MIN, INT32_MAX}, Case{INT32_MAX - 1, INT32_MAX},
                         Case{INT32_MIN, INT32_MIN + 1}}) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        for (int i = 0; i < 50; ++i) {
            const int value = engine::randomInt(c.min, c.max);
            if (c.max <= c.min) {
                EXPECT_EQ(value, c.min);
            } else {
                EXPECT_GE(value, c.min);
                EXPECT_LE(value, c.max);
            }
        }
    }
}

}  // namespace
