#include "engine/decimal_text.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace engine {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a whole decimal number read by a stream in the classic locale,
// whose decimal point is '.' whatever the process's locale says, rounded as
// the C library's strtod rounds; nothing when the stream refuses it. One
// stream a thread serves every number: making a stream and giving it a
// locale costs more than reading the number (a level's sprite frames hold
// thousands).
template <typename Number>
std::optional<Number> classicValue(const std::string& number) {
    thread_local std::istringstream stream = [] {
        std::istringstream classic;
        classic.imbue(std::locale::classic());
        return classic;
    }();
    stream.clear();
    stream.str(number);
    Number value{};
    stream >> value;
    if (stream.fail()) return std::nullopt;
    return value;
}

template <typename Number>
std::optional<DecimalPrefix<Number>> readPrefix(std::string_view text) {
    std::size_t at = 0;
    std::size_t digits = 0;
    bool nonZero = false;
    const auto skipDigits = [&] {
        for (; at < text.size() && isDigit(text[at]); ++at) {
            ++digits;
            nonZero = nonZero || text[at] != '0';
        }
    };
    if (at < text.size() && text[at] == '-') ++at;
    skipDigits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        skipDigits();
    }
    if (digits == 0) return std::nullopt;
    // An 'e' without digits after it is no exponent, and is left unread.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        if (exponent < text.size() && isDigit(text[exponent])) {
            for (at = exponent; at < text.size() && isDigit(text[at]); ++at) {
            }
        }
    }
    const std::string number(text.substr(0, at));
    auto value = classicValue<Number>(number);
    // libc++ refuses a value below the type's normal range (its strtod
    // reports a range error there), where libstdc++ gives the subnormal: read
    // wider and narrowed, such a value reads the same with both.
    if (!value) {
        const auto wide = classicValue<long double>(number);
        if (wide && std::fabs(*wide) < std::numeric_limits<Number>::min()) value = static_cast<Number>(*wide);
    }
    if (!value || !std::isfinite(*value) || (*value == 0 && nonZero)) return std::nullopt;
    return DecimalPrefix<Number>{*value, at};
}

}  // namespace

std::optional<DecimalPrefix<float>> readFloatPrefix(std::string_view text) { return readPrefix<float>(text); }
std::optional<DecimalPrefix<double>> readDoublePrefix(std::string_view text) { return readPrefix<double>(text); }

}  // namespace engine
