#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace renderers_test {

// A pixel differs when one of its channels is off by more than this.
inline constexpr int PixelThreshold = 48;

// How far a frame drawn by the two renderers may differ, from what they were
// seen to agree on, with some room (the agreement tests print the figures):
// - the mean absolute difference a channel (red, green, blue; 0..255);
// - the share of pixels that differ;
// - the share that match nothing within one pixel in the other frame: edges
//   placed a pixel apart match, a wrong tint, flip, blend or a missing
//   picture does not. Leaving out the vertex colour, for one, puts this
//   share of the free kick at 1.25%, eight times its limit.
struct Limits {
    double meanChannel;
    double differingShare;
    double unmatchedShare;
};
// Upright pictures, scaled, mirrored and scrolled: the frames of every scene
// stay under a mean of 0.7, 0.45% differing and 0.03% unmatched.
inline constexpr Limits UprightLimits{1.5, 0.015, 0.0015};
// A large, finely drawn picture turned at an angle (the roulette wheel and
// its one-pixel pocket dividers): each sampler picks its own texels along
// every divider (seen: a mean of 3.6, 3.5% differing, 1.1% unmatched).
inline constexpr Limits TurnedPictureLimits{5.0, 0.05, 0.02};

struct Difference {
    double meanChannel = 0.0;
    double differingShare = 0.0;
    double unmatchedShare = 0.0;

    bool within(const Limits& limits) const {
        return meanChannel <= limits.meanChannel && differingShare <= limits.differingShare &&
               unmatchedShare <= limits.unmatchedShare;
    }
    // The figures and their limits, for a failure message.
    std::string describe(const Limits& limits) const;
};

// Two RGBA8 frames of `width` x `height`, rows from the top; frames of
// another size differ entirely.
Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width, int height);

// Not one colour all over: something was drawn.
bool showsSomething(const std::vector<std::uint8_t>& rgba);

}  // namespace renderers_test
