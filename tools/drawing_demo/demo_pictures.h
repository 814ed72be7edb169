#pragma once

#include <functional>
#include <string>

#include <cairo.h>

#include "engine/texture.h"

namespace demo {

// A picture painted with cairo (0,0 top-left, one unit a pixel) and handed to
// the engine as a texture with straight alpha.
engine::Texture* paintTexture(int width, int height, const std::function<void(cairo_t*)>& paint);
// The same picture written as a PNG file; false when it cannot be written.
bool paintPng(int width, int height, const std::function<void(cairo_t*)>& paint, const std::string& path);

// The demo's pictures.
void paintShirt(cairo_t* cr, double width, double height, double red, double green, double blue);
void paintArrow(cairo_t* cr, double width, double height);
void paintBall(cairo_t* cr, double width, double height);
void paintFlag(cairo_t* cr, double width, double height);
// Four 16 x 16 tiles side by side: light grass, dark grass, a white line, a post.
void paintGroundTiles(cairo_t* cr);

}  // namespace demo
