#include "engine/c_random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Seeds at the edges of the seed's range and in between: 0 (taken as 1),
// the largest seed that is a positive int, the first that is not, the last.
const std::vector<unsigned> seeds = {0u, 1u, 7u, 11u, 12345u, 2147483647u, 2147483648u, 3000000000u, 4294967295u};

// The GNU C library's own rand(), where the tests run on it: the whole start
// of each seed's sequence is the same, draw for draw.
TEST(CRandom, DrawsWhatTheGnuCLibraryDraws) {
#ifndef __GLIBC__
    GTEST_SKIP() << "the C library here is not the GNU C library";
#else
    for (unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        engine::seedCRandom(seed);
        for (int draw = 0; draw < 20000; ++draw) {
            const int expected = std::rand();
            ASSERT_EQ(engine::cRandom(), expected) << "draw " << draw;
        }
    }
#endif
}

// What the GNU C library draws, written down, so the sequence holds on any C
// library: the first draws of some seeds and a draw far along one.
TEST(CRandom, KnownDrawsHoldEverywhere) {
    struct Case {
        unsigned seed;
        std::vector<int> first;
    };
    const std::vector<Case> cases = {
        {0u, {1804289383, 846930886, 1681692777}},
        {1u, {1804289383, 846930886, 1681692777, 1714636915}},
        {7u, {1045618677, 1863967299, 1272579899}},
        {4294967295u, {254925627, 1205188300, 366127624}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        engine::seedCRandom(c.seed);
        for (int expected : c.first) EXPECT_EQ(engine::cRandom(), expected);
    }
    engine::seedCRandom(7);
    int draw = 0;
    for (int i = 0; i < 100000; ++i) draw = engine::cRandom();
    EXPECT_EQ(draw, 1673123431);
}

TEST(CRandom, DrawsStayInRange) {
    engine::seedCRandom(99);
    for (int i = 0; i < 100000; ++i) {
        const int draw = engine::cRandom();
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, engine::CRandomMax);
    }
}

}  // namespace
