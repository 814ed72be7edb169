/*
 * Paints pictures in memory with cairo and reads them back for trimming, copying and saving. Each
 * canvas owns one surface and the context drawing on it, and copies get their own pixels. Some
 * calls draw a complete shape at once, while roundedRect and star only leave a path on the
 * context, to be used up by a later outlineAndFill or fillGradient. Colour, line width and path
 * are state of that context and carry over from call to call.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace pack {

Colour rgb(int r, int g, int b, double a) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

// Linear in all four channels, alpha included: t = 0 gives a, t = 1 gives b, and t is not clamped.
Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A new image surface starts fully transparent, which contentBounds and the copy constructor rely
// on.
Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
}

Canvas Canvas::filled(int width, int height, Colour colour) {
    Canvas c(width, height);
    c.fillRect(0, 0, width, height, colour);
    return c;
}

// Only the pixels are carried over; an unfinished path or line setting of the other canvas is not.
Canvas::Canvas(const Canvas& other) : Canvas(other.width_, other.height_) { paste(other, 0, 0); }

Canvas& Canvas::operator=(const Canvas& other) {
    if (this != &other) {
        // The copy is complete before the move releases this canvas's old surface.
        Canvas copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// The source is left with null handles, so its destructor releases nothing. It must not be drawn
// on until it is assigned again.
Canvas::Canvas(Canvas&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)),
      width_(other.width_),
      height_(other.height_) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        release();
        surface_ = std::exchange(other.surface_, nullptr);
        cr_ = std::exchange(other.cr_, nullptr);
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

Canvas::~Canvas() { release(); }

void Canvas::release() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
}

PixelBox Canvas::contentBounds() const {
    // Finishes pending drawing before the bytes are read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    int minX = width_, minY = height_, maxX = -1, maxY = -1;
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by the stride, which may be longer than the visible pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            // Alpha is the top byte of the native 32-bit pixel, so even a faint antialiased edge
            // counts as content.
            if ((row[x] >> 24) != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // maxX is still -1 when no pixel was found. Otherwise both ends are included: columns 3 to 5
    // give a width of 3.
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// The negative shift puts the box's corner at (0,0), and the new surface's edges cut off the rest.
// An empty box still yields one pixel.
Canvas Canvas::crop(PixelBox box) const {
    Canvas result(std::max(box.width, 1), std::max(box.height, 1));
    result.paste(*this, -box.x, -box.y);
    return result;
}

void Canvas::paste(const Canvas& other, double x, double y) {
    cairo_surface_flush(other.surface_);
    cairo_save(cr_);
    // Makes x and y plain pixels whatever transform is set; the restore brings the transform and
    // source back.
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, other.surface_, x, y);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

bool Canvas::savePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Multiplies a copy by the colour, using the original's alpha as the mask so that transparent
// pixels stay transparent. On an opaque pixel a channel of 0.5 tinted with 0.8 becomes 0.4.
Canvas Canvas::tinted(Colour colour) const {
    Canvas result(*this);
    cairo_surface_flush(surface_);
    cairo_save(result.cr_);
    cairo_identity_matrix(result.cr_);
    cairo_set_operator(result.cr_, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgba(result.cr_, colour.r, colour.g, colour.b, colour.a);
    cairo_mask_surface(result.cr_, surface_, 0, 0);
    cairo_restore(result.cr_);
    return result;
}

void Canvas::setColour(Colour c) const { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

void Canvas::fillRect(double x, double y, double w, double h, Colour colour) const {
    cairo_rectangle(cr_, x, y, w, h);
    setColour(colour);
    cairo_fill(cr_);
}

// Draws a unit circle under a scaled matrix. The matrix is restored before the caller strokes, so
// the line keeps an even width, and the tiny minimum radius keeps the matrix invertible.
static void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Colour colour) const {
    ellipsePath(cr_, cx, cy, rx, ry);
    setColour(colour);
    cairo_fill(cr_);
}

void Canvas::strokeEllipse(double cx, double cy, double rx, double ry, double width, Colour colour) const {
    ellipsePath(cr_, cx, cy, rx, ry);
    setColour(colour);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

void Canvas::line(double x1, double y1, double x2, double y2, double width, Colour colour) const {
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    setColour(colour);
    cairo_set_line_width(cr_, width);
    // The round cap stays set for later strokes on this canvas.
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

void Canvas::outlineAndFill(Colour fill, Colour outline, double width) const {
    setColour(outline);
    cairo_set_line_width(cr_, width);
    // The outline goes first and keeps the path, then an opaque fill covers its inner half: a
    // width of 4 shows 2 outside the shape.
    cairo_stroke_preserve(cr_);
    setColour(fill);
    cairo_fill(cr_);
}

void Canvas::fillGradient(double x0, double y0, double x1, double y1,
                          std::initializer_list<std::pair<double, Colour>> stops) const {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(gradient, at, c.r, c.g, c.b, c.a);
    cairo_set_source(cr_, gradient);
    cairo_fill(cr_);
    // The context holds its own reference to the pattern, so this drops only the local one.
    cairo_pattern_destroy(gradient);
}

void Canvas::roundedRect(double x, double y, double w, double h, double radius) const {
    // Caps the radius at half the shorter side: a 40 x 10 box with radius 8 gets 5. Cairo joins
    // the four arcs with straight edges.
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::star(double cx, double cy, double outer, double inner, int points) const {
    cairo_new_sub_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, as y points down, and alternates outer and inner corners; five
        // points give ten corners 36 degrees apart.
        const double angle = -M_PI / 2 + i * M_PI / points;
        const double radius = (i % 2 == 0) ? outer : inner;
        const double x = cx + radius * std::cos(angle);
        const double y = cy + radius * std::sin(angle);
        if (i == 0) cairo_move_to(cr_, x, y);
        else cairo_line_to(cr_, x, y);
    }
    cairo_close_path(cr_);
}

void Canvas::centredText(const std::string& text, double cx, double cy, double size, Colour colour,
                         bool bold) const {
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    // Centres the inked box, not the baseline or advance. With cx 50, width 20 and bearing 1 the
    // pen starts at 39 and the ink spans 40 to 60.
    cairo_move_to(cr_, cx - extents.width / 2 - extents.x_bearing, cy - extents.height / 2 - extents.y_bearing);
    setColour(colour);
    cairo_show_text(cr_, text.c_str());
}

}  // namespace pack
