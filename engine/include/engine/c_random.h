#pragma once

namespace engine {

// The C generator: rand() and srand() as the GNU C library computes them,
// the same on every C library (Android's computes another sequence), so a
// seeded run draws the same numbers on a phone as on the desktop. Nothing in
// the module seeds it: tests and hosts do. Unseeded it starts as seed 1.
constexpr int CRandomMax = 2147483647;
void seedCRandom(unsigned seed);
// In [0, CRandomMax].
int cRandom();

}  // namespace engine
