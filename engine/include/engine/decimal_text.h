#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// A decimal number at the start of a text, read alike in every locale and by
// every C++ library: an optional '-', digits with an optional '.' among or
// after them, and an optional exponent ('e' or 'E', an optional sign,
// digits). The longest such start is read and rounded to the nearest value.
// Nothing when the text does not start with a number, or when its value is
// beyond the type's range (too large, or so small it would read as zero).
template <typename Number>
struct DecimalPrefix {
    Number value;
    std::size_t length;  // of the text read
};

std::optional<DecimalPrefix<float>> readFloatPrefix(std::string_view text);
std::optional<DecimalPrefix<double>> readDoublePrefix(std::string_view text);

}  // namespace engine
