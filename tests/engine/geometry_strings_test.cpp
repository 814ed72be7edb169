/*
 * Reads points, sizes and rectangles from brace-delimited text and compares them with tables of
 * expected values. The lenient readers answer zero for malformed text, while the strict point
 * reader answers an empty optional, so each row of the point table is checked against both kinds.
 * Rows are independent, and the trace names the text that failed.
 */
#include "engine/geometry_strings.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

TEST(GeometryStrings, PointsAndSizes) {
    struct Case {
        const char* text;
        Vec2 expected;
        // Defaults to true so well-formed rows can leave it out. The lenient result cannot carry
        // this, because {0,0} and a failed read both give zero.
        bool wellFormed = true;
    };
    const std::vector<Case> cases = {
        {"{3,4}", {3, 4}},
        {"{ 1.5 , -2 }", {1.5f, -2}},
        {"  {-0.25,+7.5}\n", {-0.25f, 7.5f}},
        {"{1e2,.5}", {100, 0.5f}},
        {"{\t10 ,\t20\t}", {10, 20}},
        // Malformed text gives zero, and strictly read nothing.
        {"", {}, false},
        {"3,4", {}, false},
        {"{3,4", {}, false},
        {"{3;4}", {}, false},
        {"{3,4,5}", {}, false},
        {"{3,4} trailing", {}, false},
        {"{a,4}", {}, false},
        {"{,4}", {}, false},
        {"{{3,4}}", {}, false},
        {"{nan,1}", {}, false},
        {"{inf,1}", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::pointFromString(c.text), c.expected);
        EXPECT_EQ(engine::sizeFromString(c.text), Size(c.expected.x, c.expected.y));
        EXPECT_EQ(engine::parsePointString(c.text),
                  c.wellFormed ? std::optional<Vec2>(c.expected) : std::optional<Vec2>());
    }
}

TEST(GeometryStrings, Rectangles) {
    struct Case {
        const char* text;
        Rect expected;
    };
    // Origin comes first, then size: {{2,46},{40,38}} starts at 2,46 and is 40 wide and 38 high.
    // The nesting is required, so the flat {2,46,40,38} gives the zero rectangle.
    const std::vector<Case> cases = {
        {"{{2,46},{40,38}}", {2, 46, 40, 38}},
        {"{ { 1.5 , -2 } , { 30.25, 0 } }", {1.5f, -2, 30.25f, 0}},
        {"{{0,0},{0,0}}", {}},
        {"{{2,46},{40,38}", {}},
        {"{2,46,40,38}", {}},
        {"{{2,46}{40,38}}", {}},
        {"{{2,46},{40}}", {}},
        {"{3,4}", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::rectFromString(c.text), c.expected);
    }
}

}  // namespace
