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

// A stretched copy that reaches past the target's edge, cut into copies that
// each lie wholly on it: the source pixels that land on the target, and at
// each cut edge the one source pixel the edge passes through, over the part
// of it that shows. (SDL's software renderer copies a stretched picture
// that reaches past the edge through a temporary surface as large as the
// whole destination, made and filled on every copy: a map's block of tiles
// across the window's edge would cost more than the whole window.) Source
// pixels land where the whole copy puts them, give or take a pixel where the
// stretch restarts. `destination` is in whole pixels; `flip` mirrors the
// source as the copy does.
struct CopyPiece {
    SDL_Rect source;
    SDL_Rect destination;
};
struct CopyPieces {
    std::array<CopyPiece, 9> pieces;
    int count = 0;
};
CopyPieces cutToTarget(const SDL_Rect& source, const SDL_Rect& destination, SDL_RendererFlip flip, int targetWidth,
                       int targetHeight);

}  // namespace engine::sdl
