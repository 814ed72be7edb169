/*
 * Measures how far two RGBA frames differ, with alpha ignored throughout. One pass sums the
 * channel differences and picks out the pixels beyond PixelThreshold; just those go on to a search
 * of their neighbours, which tells a shifted edge from a wrong picture. The counts end as shares
 * from 0 to 1, turned into percentages for the failure text.
 */
#include "renderers/frame_difference.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace renderers_test {

namespace {

bool near(const std::uint8_t* a, const std::uint8_t* b) {
    for (int c = 0; c < 3; ++c) {
        // The threshold itself still passes: 100 against 148 is near, 100 against 149 is not.
        if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > PixelThreshold) return false;
    }
    return true;
}

// A pixel of `a` that matches none of `b`'s pixels within one pixel of it.
bool unmatched(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width, int height, int x,
               int y) {
    const auto at = [width](int px, int py) {
        return (static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)) * 4;
    };
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            // Neighbours beyond the frame are skipped, so a corner pixel has four candidates
            // instead of nine.
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            if (near(&a[at(x, y)], &b[at(nx, ny)])) return false;
        }
    }
    return true;
}

}  // namespace

std::string Difference::describe(const Limits& limits) const {
    char text[256];
    std::snprintf(text, sizeof text,
                  "mean channel difference %.3f (limit %.3f), differing %.4f%% (limit %.4f%%), unmatched %.4f%% "
                  "(limit %.4f%%)",
                  meanChannel, limits.meanChannel, differingShare * 100.0, limits.differingShare * 100.0,
                  unmatchedShare * 100.0, limits.unmatchedShare * 100.0);
    return text;
}

Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width, int height) {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Also keeps the indexing below in bounds and the divisions away from zero.
    if (pixels == 0 || a.size() != pixels * 4 || b.size() != pixels * 4) return Difference{255.0, 1.0, 1.0};
    std::uint64_t total = 0;
    std::size_t differing = 0;
    std::size_t unmatchedCount = 0;
    for (std::size_t p = 0; p < pixels; ++p) {
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int d = std::abs(static_cast<int>(a[p * 4 + c]) - static_cast<int>(b[p * 4 + c]));
            total += static_cast<std::uint64_t>(d);
            largest = std::max(largest, d);
        }
        // Small differences have already been added to the total, so they count in the mean alone.
        if (largest <= PixelThreshold) continue;
        ++differing;
        const int x = static_cast<int>(p % static_cast<std::size_t>(width));
        const int y = static_cast<int>(p / static_cast<std::size_t>(width));
        // Both directions are needed: a lone dot present in b alone leaves a's background pixel
        // matched by b's background beside it, and only the search from b finds nothing.
        if (unmatched(a, b, width, height, x, y) || unmatched(b, a, width, height, x, y)) ++unmatchedCount;
    }
    Difference result;
    result.meanChannel = static_cast<double>(total) / static_cast<double>(pixels * 3);
    result.differingShare = static_cast<double>(differing) / static_cast<double>(pixels);
    result.unmatchedShare = static_cast<double>(unmatchedCount) / static_cast<double>(pixels);
    return result;
}

bool showsSomething(const std::vector<std::uint8_t>& rgba) {
    // Starts at the second pixel, as each is compared with the first; an empty or one-pixel frame
    // gives false.
    for (std::size_t at = 4; at + 4 <= rgba.size(); at += 4) {
        if (!std::equal(rgba.begin(), rgba.begin() + 3, rgba.begin() + static_cast<std::ptrdiff_t>(at))) return true;
    }
    return false;
}

}  // namespace renderers_test
