/*
 * Turns text into numbers, giving a value only when the parser has consumed all of it, so "12px"
 * yields nothing instead of 12.
 */
#include "player/number_text.h"

#include <charconv>

#include "engine/decimal_text.h"

std::optional<double> parseDecimal(std::string_view text) {
    const auto read = engine::readDoublePrefix(text);
    if (!read || read->length != text.size()) return std::nullopt;
    return read->value;
}

std::optional<std::int64_t> parseWholeNumber(std::string_view text, std::int64_t min, std::int64_t max) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits too long for 64 bits fail here through the error code.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
    return value;
}
