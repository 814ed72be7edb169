/*
 * Holds the text primitives under the list parsers: cutting a text at a separator and reading a
 * number from its start. The readers ignore whatever follows the number and answer nullopt when
 * there is none, so callers can tell a real 0 from a missing one.
 */
#include "bridge/host_text.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace bridge {
namespace {

bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::vector<std::string> splitText(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        // Every position would match: the text stays whole.
        pieces.emplace_back(text);
        return pieces;
    }
    // The view shrinks past each match, so matches never overlap: "a___b" cut at "__" gives "a"
    // and "_b".
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::optional<int> readLeadingInt(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && isCSpace(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // A sign with no digit after it, such as "-", ends here too.
    if (at == text.size() || !isDigit(text[at])) {
        return std::nullopt;
    }
    // Clamped one past INT_MAX so that INT_MIN itself stays reachable.
    constexpr long long limit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        // Clamping at each digit keeps the product far inside long long however many digits
        // follow. "99999999999" stops at 2147483648 and is returned as 2147483647, or as
        // -2147483648 with a minus sign.
        magnitude = std::min(magnitude * 10 + (text[at] - '0'), limit);
    }
    if (negative) {
        return static_cast<int>(-magnitude);
    }
    return static_cast<int>(std::min(magnitude, limit - 1));
}

std::optional<float> readLeadingFloat(std::string_view text) {
    const std::string terminated(text);  // strtod needs the terminator
    char* end = nullptr;
    const double value = std::strtod(terminated.c_str(), &end);
    if (end == terminated.c_str()) {
        return std::nullopt;
    }
    // Converting a finite double beyond the float range is undefined in C++, so "1e39" becomes
    // infinity here; infinities and NaN from strtod pass through the cast below.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        return value > 0 ? HUGE_VALF : -HUGE_VALF;
    }
    return static_cast<float>(value);
}

}  // namespace bridge
