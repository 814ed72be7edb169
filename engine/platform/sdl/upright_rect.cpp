#include "sdl/upright_rect.h"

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

}  // namespace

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

    // Every vertex on a corner; each triangle on three corners; the corners
    // they leave out opposite each other, so the two tile the rectangle.
    std::array<bool, 4> seen{};
    std::array<SDL_FPoint, 4> texCoords{};
    int missingSum = 0;
    for (int triangle = 0; triangle < 2; ++triangle) {
        std::array<bool, 4> used{};
        int cornerSum = 0;
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& v = six[triangle * 3 + k];
            const bool left = near(v.position.x, minX, PixelTolerance);
            const bool right = near(v.position.x, maxX, PixelTolerance);
            const bool top = near(v.position.y, minY, PixelTolerance);
            const bool bottom = near(v.position.y, maxY, PixelTolerance);
            if (left == right || top == bottom) return {};
            const int corner = (bottom ? BottomLeft : TopLeft) + (right ? 1 : 0);
            if (used[corner]) return {};
            used[corner] = true;
            cornerSum += corner;
            if (seen[corner] && (!near(texCoords[corner].x, v.tex_coord.x, TexCoordTolerance) ||
                                 !near(texCoords[corner].y, v.tex_coord.y, TexCoordTolerance))) {
                return {};
            }
            seen[corner] = true;
            texCoords[corner] = v.tex_coord;
        }
        missingSum += (TopLeft + TopRight + BottomLeft + BottomRight) - cornerSum;
    }
    // Opposite corners are (0, 3) and (1, 2): both pairs add up to 3.
    if (missingSum != 3) return {};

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
