#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Numbers written by people in command lines, profiles and scripts. The whole
// text must be the number: no blanks, no trailing characters.

// A finite decimal number ("12", "-0.5", "2.35", "1e3").
std::optional<double> parseDecimal(std::string_view text);
// A whole decimal number, optionally signed, within [min, max].
std::optional<std::int64_t> parseWholeNumber(std::string_view text, std::int64_t min, std::int64_t max);
