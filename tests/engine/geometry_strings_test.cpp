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
    };
    const std::vector<Case> cases = {
        {"{3,4}", {3, 4}},
        {"{ 1.5 , -2 }", {1.5f, -2}},
        {"  {-0.25,+7.5}\n", {-0.25f, 7.5f}},
        {"{1e2,.5}", {100, 0.5f}},
        {"{\t10 ,\t20\t}", {10, 20}},
        // Malformed text gives zero.
        {"", {}},
        {"3,4", {}},
        {"{3,4", {}},
        {"{3;4}", {}},
        {"{3,4,5}", {}},
        {"{3,4} trailing", {}},
        {"{a,4}", {}},
        {"{,4}", {}},
        {"{{3,4}}", {}},
        {"{nan,1}", {}},
        {"{inf,1}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::pointFromString(c.text), c.expected);
        EXPECT_EQ(engine::sizeFromString(c.text), Size(c.expected.x, c.expected.y));
    }
}

TEST(GeometryStrings, Rectangles) {
    struct Case {
        const char* text;
        Rect expected;
    };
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
