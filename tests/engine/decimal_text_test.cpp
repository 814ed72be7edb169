#include "engine/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

namespace {

template <typename Number>
struct Case {
    const char* text;
    Number value;
    std::size_t length;  // 0: nothing is read
};

// Each case read by `read`: its value exactly, the sign of a zero too.
template <typename Number, typename Read>
void expectReads(const std::vector<Case<Number>>& cases, Read read) {
    for (const Case<Number>& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = read(c.text);
        if (c.length == 0) {
            EXPECT_FALSE(result.has_value());
            continue;
        }
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->value, c.value);
        EXPECT_EQ(std::signbit(result->value), std::signbit(c.value));
        EXPECT_EQ(result->length, c.length);
    }
}

const std::vector<Case<float>>& floatCases() {
    static const std::vector<Case<float>> cases = {
        {"12", 12.0f, 2},
        {"-0.5", -0.5f, 4},
        {"-0", -0.0f, 2},
        {"00012", 12.0f, 5},
        {".5", 0.5f, 2},
        {"5.", 5.0f, 2},
        {"-.5", -0.5f, 3},
        {"1e2", 100.0f, 3},
        {"1E+2", 100.0f, 4},
        {"25e-1", 2.5f, 5},
        {"0.1", 0.1f, 3},
        {"16777217", 16777216.0f, 8},  // halfway between two floats: to the even one
        {"3.4028235e38", std::numeric_limits<float>::max(), 12},
        {"1e-45", std::numeric_limits<float>::denorm_min(), 5},
        {"1e-40", 9.99994610e-41f, 5},
        {"0e-999", 0.0f, 6},
        // The longest number at the start is read, and no more.
        {"1.5,2", 1.5f, 3},
        {"1..2", 1.0f, 2},
        {"1e", 1.0f, 1},
        {"1e+", 1.0f, 1},
        {"2e-x", 2.0f, 1},
        {"0x10", 0.0f, 1},
        {"7 ", 7.0f, 1},
        // No number, or one beyond a float's range.
        {"", 0, 0},
        {"-", 0, 0},
        {".", 0, 0},
        {"-.e1", 0, 0},
        {"--1", 0, 0},
        {"+1", 0, 0},
        {" 1", 0, 0},
        {"e5", 0, 0},
        {"inf", 0, 0},
        {"nan", 0, 0},
        {"3.4028236e38", 0, 0},
        {"1e39", 0, 0},
        {"7e-46", 0, 0},
        {"1e-400", 0, 0},
    };
    return cases;
}

void expectFloatCases() { expectReads(floatCases(), engine::readFloatPrefix); }

TEST(DecimalText, FloatsAreReadToTheNearestValue) { expectFloatCases(); }

// A decimal comma, as a German or a French locale has.
class DecimalComma : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Level files and scripts are written with '.' whatever locale the process
// that reads them runs in.
TEST(DecimalText, TheProcessLocaleChangesNothing) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    expectFloatCases();
    const auto wide = engine::readDoublePrefix("1234.5");
    std::locale::global(previous);
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->value, 1234.5);
}

TEST(DecimalText, DoublesKeepTheirPrecisionAndRange) {
    expectReads<double>(
        {
            {"0.1", 0.1, 3},
            {"2.35", 2.35, 4},
            {"1e39", 1e39, 4},
            {"1e-46", 1e-46, 5},
            {"1.7976931348623157e308", std::numeric_limits<double>::max(), 22},
            {"9007199254740993", 9007199254740992.0, 16},  // halfway: to the even one
            {"1e309", 0, 0},
            {"1e-400", 0, 0},
            {"nan", 0, 0},
        },
        engine::readDoublePrefix);
}

}  // namespace
