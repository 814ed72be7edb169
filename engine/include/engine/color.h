/*
 * Three small value types hold a colour as opaque bytes, bytes with alpha, or floats. Conversion
 * runs one way: a Color3B gains an alpha to become a Color4B, which is then scaled into a Color4F.
 * Default construction gives white in each type, fully opaque where there is alpha.
 */
#pragma once

#include <cstdint>

namespace engine {

// Opaque colour, one byte a channel (tints, host team colours).
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    friend constexpr bool operator==(const Color3B&, const Color3B&) = default;

    // Only declared here, because Color3B is still incomplete inside its own body; the constexpr
    // definitions follow below.
    static const Color3B White;
    static const Color3B Black;
    static const Color3B Red;
    static const Color3B Green;
    static const Color3B Blue;
    static const Color3B Yellow;
};

// Colour with alpha, one byte a channel (colour layers, particles' byte form).
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(Color3B rgb, std::uint8_t alpha) : r(rgb.r), g(rgb.g), b(rgb.b), a(alpha) {}
    friend constexpr bool operator==(const Color4B&, const Color4B&) = default;
};

// Colour with alpha, 0..1 floats (particle colour ranges, streaks).
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color4F() = default;
    // Stores the values as given, without clamping to 0..1.
    constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    // Dividing by a float keeps the fraction: 255 becomes 1.0 and 51 becomes 0.2.
    explicit Color4F(Color4B c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    friend constexpr bool operator==(const Color4F&, const Color4F&) = default;
};

// Being inline, these definitions can sit in a header that several source files include.
inline constexpr Color3B Color3B::White{255, 255, 255};
inline constexpr Color3B Color3B::Black{0, 0, 0};
inline constexpr Color3B Color3B::Red{255, 0, 0};
inline constexpr Color3B Color3B::Green{0, 255, 0};
inline constexpr Color3B Color3B::Blue{0, 0, 255};
inline constexpr Color3B Color3B::Yellow{255, 255, 0};

}  // namespace engine
