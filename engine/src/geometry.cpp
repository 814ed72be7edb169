/*
 * Rectangle union and the 2D affine transforms that place nodes. A point maps to x' = a*x + c*y +
 * tx and y' = b*x + d*y + ty; the factories fill in parts of an identity matrix, and composition
 * and inversion keep to that layout.
 */
#include "engine/geometry.h"

#include <algorithm>

namespace engine {

// An empty rectangle still counts as a point: joining a zero one at the origin stretches the
// result to reach (0, 0).
Rect Rect::unionWith(const Rect& o) const {
    const float minX = std::min(getMinX(), o.getMinX());
    const float minY = std::min(getMinY(), o.getMinY());
    const float maxX = std::max(getMaxX(), o.getMaxX());
    const float maxY = std::max(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::translation(float x, float y) {
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t;
}

AffineTransform AffineTransform::scale(float sx, float sy) {
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    return t;
}

// The angle is negated because y points up: 90 degrees gives b = -1 and c = 1, turning (1, 0) into
// (0, -1).
AffineTransform AffineTransform::rotationDegreesClockwise(float degrees) {
    if (degrees == 0.0f) {
        // Most nodes never turn: no trigonometry, and the same zeros (signs
        // included) as the sine of the negated angle would give.
        AffineTransform t;
        t.b = std::signbit(degrees) ? 0.0f : -0.0f;
        t.c = -t.b;
        return t;
    }
    const double radians = -static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));
    AffineTransform t;
    t.a = cosine;
    t.b = sine;
    t.c = -sine;
    t.d = cosine;
    return t;
}

// The argument acts first, then this transform. Moving by 10 after scaling by 2 takes x = 3 to 16;
// the opposite order gives 26.
AffineTransform AffineTransform::after(const AffineTransform& first) const {
    AffineTransform t;
    t.a = a * first.a + c * first.b;
    t.b = b * first.a + d * first.b;
    t.c = a * first.c + c * first.d;
    t.d = b * first.c + d * first.d;
    t.tx = a * first.tx + c * first.ty + tx;
    t.ty = b * first.tx + d * first.ty + ty;
    return t;
}

AffineTransform AffineTransform::inverted() const {
    const float determinant = a * d - b * c;
    // A transform that flattens the plane, such as a zero scale, has no inverse; the identity is
    // returned instead.
    if (determinant == 0.0f) return {};
    const float inv = 1.0f / determinant;
    AffineTransform t;
    t.a = d * inv;
    t.b = -b * inv;
    t.c = -c * inv;
    t.d = a * inv;
    t.tx = (c * ty - d * tx) * inv;
    t.ty = (b * tx - a * ty) * inv;
    return t;
}

// The result is the upright box round the four moved corners, so under rotation it grows: a unit
// square turned by 45 degrees gets sides of about 1.41.
Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 corners[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                             apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
