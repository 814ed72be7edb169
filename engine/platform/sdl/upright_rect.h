#pragma once

#include <SDL.h>

#include <array>
#include <optional>

namespace engine::sdl {

// Two triangles that together fill an upright rectangle of the target with
// one colour, showing (when textured) a whole-pixel rectangle of the texture
// upright or mirrored. SDL copies or fills such a rectangle many times faster
// than it rasterizes the triangles, which is most of what a 2-D scene draws:
// sprites, tiles, text, particles, colour layers.
struct UprightRect {
    SDL_FRect destination;
    SDL_Rect source;  // texture pixels; unused untextured
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color;
};

// Reads six vertices (two triangles) in target pixels. Textured ones need the
// texture's pixel size; pass 0 x 0 for an untextured fill. Empty when the
// triangles are anything else: turned, skewed, overlapping, shaded, or
// showing part of a texture pixel.
std::optional<UprightRect> findUprightRect(const SDL_Vertex* six, int textureWidth, int textureHeight);

// Two triangles that together fill a turned rectangle with one colour,
// showing a whole-pixel rectangle of the texture upright in it, or mirrored
// across its width: what SDL copies as a turned picture. `destination` is
// the rectangle before it is turned about its centre by `degrees`
// clockwise. Empty for anything else, and for a rectangle turned a whole
// number of quarters (upright ones are copied; quarter-turned ones keep the
// triangles' exact edges).
struct TurnedRect {
    SDL_FRect destination;
    double degrees = 0.0;
    SDL_Rect source;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color;
};
std::optional<TurnedRect> findTurnedRect(const SDL_Vertex* six, int textureWidth, int textureHeight);

}  // namespace engine::sdl
