#pragma once

#include <cstdint>

namespace engine {

// The engine's random helpers over one std::mt19937. The engine never seeds
// it: tests and hosts do. The arithmetic from the generator's output is the
// engine's own, so a seed gives the same sequence with every standard library.
void seedRandom(std::uint32_t seed);
// Uniform in [0, 1].
float random0To1();
// Uniform in [-1, 1].
float randomMinus1To1();
// Uniform in [min, max], both included; min when max < min.
int randomInt(int min, int max);

}  // namespace engine
