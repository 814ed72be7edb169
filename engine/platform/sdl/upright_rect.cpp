#include "sdl/upright_rect.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr float PixelTolerance = 1e-3f;
constexpr float TexCoordTolerance = 1e-6f;

enum Corner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

bool near(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }
bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// One edge of the texture rectangle in pixels; empty unless it is a whole pixel inside the texture.
std::optional<int> wholePixel(float texCoord, int size) {
    const float pixel = texCoord * static_cast<float>(size);
    const float rounded = std::round(pixel);
    if (!near(pixel, rounded, PixelTolerance) || rounded < 0.0f || rounded > static_cast<float>(size)) return {};
    return static_cast<int>(rounded);
}

// The four corners two triangles stand on. `place` names the corner of a
// vertex, or gives none; `mark` is what the vertex brings to its corner (a
// point), the same for every vertex on that corner. Empty unless each
// triangle stands on three corners and the two leave out opposite ones, so
// that together they tile the rectangle.
template <class Place, class Mark>
std::optional<std::array<SDL_FPoint, 4>> cornersOfTwoTriangles(const SDL_Vertex* six, Place place, Mark mark,
                                                               float tolerance) {
    std::array<bool, 4> seen{};
    std::array<SDL_FPoint, 4> marks{};
    int missingSum = 0;
    for (int triangle = 0; triangle < 2; ++triangle) {
        std::array<bool, 4> used{};
        int cornerSum = 0;
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& v = six[triangle * 3 + k];
            const std::optional<int> corner = place(v);
            if (!corner || used[*corner]) return {};
            used[*corner] = true;
            cornerSum += *corner;
            const SDL_FPoint m = mark(v);
            if (seen[*corner] && (!near(marks[*corner].x, m.x, tolerance) || !near(marks[*corner].y, m.y, tolerance))) {
                return {};
            }
            seen[*corner] = true;
            marks[*corner] = m;
        }
        missingSum += (TopLeft + TopRight + BottomLeft + BottomRight) - cornerSum;
    }
    // Opposite corners are (0, 3) and (1, 2): both pairs add up to 3.
    if (missingSum != 3) return {};
    return marks;
}

// The corner of a box a point lies on; none when it lies on none.
std::optional<int> cornerOfBox(SDL_FPoint p, float minX, float maxX, float minY, float maxY, float tolerance) {
    const bool left = near(p.x, minX, tolerance), right = near(p.x, maxX, tolerance);
    const bool top = near(p.y, minY, tolerance), bottom = near(p.y, maxY, tolerance);
    if (left == right || top == bottom) return {};
    return (bottom ? BottomLeft : TopLeft) + (right ? 1 : 0);
}

}  // namespace

std::optional<TurnedRect> findTurnedRect(const SDL_Vertex* six, int textureWidth, int textureHeight) {
    if (textureWidth <= 0 || textureHeight <= 0) return {};
    float minU = six[0].tex_coord.x, maxU = minU, minV = six[0].tex_coord.y, maxV = minV;
    for (int i = 1; i < 6; ++i) {
        if (!sameColor(six[i].color, six[0].color)) return {};
        minU = std::min(minU, six[i].tex_coord.x), maxU = std::max(maxU, six[i].tex_coord.x);
        minV = std::min(minV, six[i].tex_coord.y), maxV = std::max(maxV, six[i].tex_coord.y);
    }
    // Each vertex shows a corner of the texture rectangle; the same corner always lies at the same point.
    const auto corners = cornersOfTwoTriangles(
        six, [&](const SDL_Vertex& v) { return cornerOfBox(v.tex_coord, minU, maxU, minV, maxV, TexCoordTolerance); },
        [](const SDL_Vertex& v) { return v.position; }, PixelTolerance);
    if (!corners) return {};
    const std::array<SDL_FPoint, 4>& at = *corners;

    // Screen directions of the texture's u and v; a rectangle has them at right angles.
    const double ux = at[TopRight].x - at[TopLeft].x, uy = at[TopRight].y - at[TopLeft].y;
    const double vx = at[BottomLeft].x - at[TopLeft].x, vy = at[BottomLeft].y - at[TopLeft].y;
    const double width = std::hypot(ux, uy), height = std::hypot(vx, vy);
    if (width < 1.0 || height < 1.0 || std::abs(ux * vx + uy * vy) > 1e-3 * width * height) return {};
    if (!near(at[BottomRight].x, static_cast<float>(at[TopLeft].x + ux + vx), PixelTolerance * 10) ||
        !near(at[BottomRight].y, static_cast<float>(at[TopLeft].y + uy + vy), PixelTolerance * 10)) {
        return {};
    }
    // With y down, u turned a quarter clockwise gives v; otherwise u runs
    // against the unturned rectangle's width: mirrored.
    const bool mirrored = ux * vy - uy * vx < 0.0;
    const double radians = mirrored ? std::atan2(-uy, -ux) : std::atan2(uy, ux);
    if (std::abs(std::sin(2.0 * radians)) < 1e-4) return {};

    const auto left = wholePixel(minU, textureWidth), right = wholePixel(maxU, textureWidth);
    const auto top = wholePixel(minV, textureHeight), bottom = wholePixel(maxV, textureHeight);
    if (!left || !right || !top || !bottom || *left == *right || *top == *bottom) return {};

    TurnedRect rect;
    const double centreX = at[TopLeft].x + (ux + vx) / 2.0, centreY = at[TopLeft].y + (uy + vy) / 2.0;
    rect.destination = SDL_FRect{static_cast<float>(centreX - width / 2.0), static_cast<float>(centreY - height / 2.0),
                                 static_cast<float>(width), static_cast<float>(height)};
    rect.degrees = radians * 180.0 / 3.14159265358979323846;
    rect.source = SDL_Rect{*left, *top, *right - *left, *bottom - *top};
    rect.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    rect.color = six[0].color;
    return rect;
}

std::optional<UprightRect> findUprightRect(const SDL_Vertex* six, int textureWidth, int textureHeight) {
    float minX = six[0].position.x, maxX = minX, minY = six[0].position.y, maxY = minY;
    for (int i = 1; i < 6; ++i) {
        if (!sameColor(six[i].color, six[0].color)) return {};
        minX = std::min(minX, six[i].position.x);
        maxX = std::max(maxX, six[i].position.x);
        minY = std::min(minY, six[i].position.y);
        maxY = std::max(maxY, six[i].position.y);
    }
    if (maxX - minX <= PixelTolerance || maxY - minY <= PixelTolerance) return {};

    // Every vertex on a corner of the box, showing the same texture point as the others there.
    const auto corners = cornersOfTwoTriangles(
        six, [&](const SDL_Vertex& v) { return cornerOfBox(v.position, minX, maxX, minY, maxY, PixelTolerance); },
        [](const SDL_Vertex& v) { return v.tex_coord; }, TexCoordTolerance);
    if (!corners) return {};
    const std::array<SDL_FPoint, 4>& texCoords = *corners;

    UprightRect rect;
    rect.destination = SDL_FRect{minX, minY, maxX - minX, maxY - minY};
    rect.color = six[0].color;
    if (textureWidth <= 0 || textureHeight <= 0) return rect;

    // The texture must stand upright: u runs along x only, v along y only.
    const SDL_FPoint tl = texCoords[TopLeft], tr = texCoords[TopRight], bl = texCoords[BottomLeft],
                     br = texCoords[BottomRight];
    if (!near(tl.y, tr.y, TexCoordTolerance) || !near(bl.y, br.y, TexCoordTolerance) ||
        !near(tl.x, bl.x, TexCoordTolerance) || !near(tr.x, br.x, TexCoordTolerance)) {
        return {};
    }
    const auto left = wholePixel(tl.x, textureWidth), right = wholePixel(tr.x, textureWidth);
    const auto top = wholePixel(tl.y, textureHeight), bottom = wholePixel(bl.y, textureHeight);
    if (!left || !right || !top || !bottom || *left == *right || *top == *bottom) return {};
    rect.source = SDL_Rect{std::min(*left, *right), std::min(*top, *bottom), std::abs(*right - *left),
                           std::abs(*bottom - *top)};
    int flip = SDL_FLIP_NONE;
    if (*left > *right) flip |= SDL_FLIP_HORIZONTAL;
    if (*top > *bottom) flip |= SDL_FLIP_VERTICAL;
    rect.flip = static_cast<SDL_RendererFlip>(flip);
    return rect;
}

}  // namespace engine::sdl
