#pragma once

// A cairo picture that owns its surface and context, with the few shape
// helpers every drawing file uses.

#include <cairo.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace pack {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};
Colour rgb(int r, int g, int b, double a = 1.0);
Colour mix(Colour a, Colour b, double t);

struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// A fixed-seed generator for scattered detail (crowds, grass), so every run
// draws the same pictures.
class Dice {
public:
    explicit Dice(unsigned seed) : state_(seed) {}
    double next() {  // in [0, 1)
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0;
    }

private:
    unsigned state_;
};

class Canvas {
public:
    Canvas(int width, int height);
    // A picture of one colour all over.
    static Canvas filled(int width, int height, Colour colour);
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas& other);
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    ~Canvas();

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Pixels whose alpha is above zero; empty for a clear picture.
    PixelBox contentBounds() const;
    Canvas crop(PixelBox box) const;
    // `other` drawn with its top-left at (x, y).
    void paste(const Canvas& other, double x, double y);
    bool savePng(const std::string& path) const;
    // The picture multiplied by `colour`, as a sprite's tint shows it.
    Canvas tinted(Colour colour) const;

    // Shapes in the current transform.
    void setColour(Colour colour) const;
    void fillRect(double x, double y, double w, double h, Colour colour) const;
    void fillEllipse(double cx, double cy, double rx, double ry, Colour colour) const;
    void strokeEllipse(double cx, double cy, double rx, double ry, double width, Colour colour) const;
    void line(double x1, double y1, double x2, double y2, double width, Colour colour) const;
    // The current path outlined, then filled inside the outline.
    void outlineAndFill(Colour fill, Colour outline, double width) const;
    // The current path filled with a linear gradient from (x0, y0) to (x1, y1).
    void fillGradient(double x0, double y0, double x1, double y1,
                      std::initializer_list<std::pair<double, Colour>> stops) const;
    void roundedRect(double x, double y, double w, double h, double radius) const;  // path only
    void star(double cx, double cy, double outer, double inner, int points) const;   // path only
    // Text centred on (cx, cy) in the sans-serif face.
    void centredText(const std::string& text, double cx, double cy, double size, Colour colour,
                     bool bold = false) const;

private:
    void release();
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace pack
