#include "engine/random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& generator() {
    static std::mt19937 instance;
    return instance;
}

constexpr double MaxOutput = 4294967295.0;  // std::mt19937 yields 32 bits

}  // namespace

void seedRandom(std::uint32_t seed) { generator().seed(seed); }

float random0To1() { return static_cast<float>(static_cast<double>(generator()()) / MaxOutput); }

float randomMinus1To1() { return static_cast<float>(static_cast<double>(generator()()) / MaxOutput * 2.0 - 1.0); }

int randomInt(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    constexpr std::uint64_t outputs = std::uint64_t{1} << 32;
    // Draws in the incomplete last block are refused so every value is equally likely.
    const std::uint64_t limit = outputs - outputs % span;
    std::uint64_t draw = generator()();
    while (draw >= limit) draw = generator()();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

}  // namespace engine
