/*
 * Turns a cairo drawing callback into an engine texture or a PNG file, and holds the drawing
 * routines for the demo. Both outputs go through one helper that hands back a finished surface,
 * which its caller must destroy. The picture routines, apart from the ground tiles, draw in
 * fractions of the given width and height, so they fit whatever size is asked for. They leave
 * their last colour and line width set on the context, so a caller that draws on afterwards has to
 * set its own.
 */
#include "demo_pictures.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace demo {

namespace {

// Runs `paint` on a fresh transparent ARGB surface; null when cairo fails.
cairo_surface_t* painted(int width, int height, const std::function<void(cairo_t*)>& paint) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the surface's status and not with a null pointer, and even a
    // failed surface has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    paint(cr);
    cairo_destroy(cr);
    // Pending drawing must reach the pixel memory before paintTexture reads it directly.
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace

engine::Texture* paintTexture(int width, int height, const std::function<void(cairo_t*)>& paint) {
    cairo_surface_t* surface = painted(width, height, paint);
    if (!surface) return nullptr;
    // Cairo keeps premultiplied native-endian ARGB words; the engine wants straight RGBA bytes.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride is in bytes and cairo chooses it, so rows are found through it and not by
    // assuming width * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = row[x];
            const unsigned alpha = argb >> 24;
            // Undoes the premultiplication, with alpha / 2 added to round to nearest: a stored 64
            // at alpha 128 gives (64 * 255 + 64) / 128 = 128. A premultiplied channel is at most
            // alpha, so the result stays within 255; a fully transparent pixel becomes 0 without
            // dividing by zero.
            const auto unpremultiply = [alpha](unsigned channel) {
                return static_cast<std::uint8_t>(alpha ? (channel * 255 + alpha / 2) / alpha : 0);
            };
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // The shifts work on the word's value, so the red, green, blue, alpha byte order comes
            // out the same on either endianness.
            out[0] = unpremultiply((argb >> 16) & 0xff);
            out[1] = unpremultiply((argb >> 8) & 0xff);
            out[2] = unpremultiply(argb & 0xff);
            out[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    // The pixel data belongs to the surface, so it can go only after the loop has copied it.
    cairo_surface_destroy(surface);
    return engine::Texture::createWithPixels(width, height, std::move(rgba));
}

// False covers both a surface that could not be made and a file that could not be written. No
// conversion is needed here, as cairo's PNG writer makes the alpha straight itself.
bool paintPng(int width, int height, const std::function<void(cairo_t*)>& paint, const std::string& path) {
    cairo_surface_t* surface = painted(width, height, paint);
    if (!surface) return false;
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

void paintShirt(cairo_t* cr, double w, double h, double red, double green, double blue) {
    // A guernsey: body, sleeves and a V neck.
    cairo_move_to(cr, w * 0.30, h * 0.06);
    cairo_line_to(cr, w * 0.42, h * 0.06);
    // The bottom of the V, on the centre line the outline is mirrored about; at 40 x 40 it lies at
    // (20, 7.2).
    cairo_line_to(cr, w * 0.50, h * 0.18);
    cairo_line_to(cr, w * 0.58, h * 0.06);
    cairo_line_to(cr, w * 0.70, h * 0.06);
    cairo_line_to(cr, w * 0.96, h * 0.26);
    cairo_line_to(cr, w * 0.84, h * 0.42);
    cairo_line_to(cr, w * 0.76, h * 0.36);
    cairo_line_to(cr, w * 0.76, h * 0.94);
    cairo_line_to(cr, w * 0.24, h * 0.94);
    cairo_line_to(cr, w * 0.24, h * 0.36);
    cairo_line_to(cr, w * 0.16, h * 0.42);
    cairo_line_to(cr, w * 0.04, h * 0.26);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, red, green, blue);
    // Keeps the path so the same outline can be stroked over the fill.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The outline is symmetric about half its height, so it shows a left-right flip but would look the
// same after an up-down one.
void paintArrow(cairo_t* cr, double w, double h) {
    // Points right, so a flip shows at once.
    cairo_move_to(cr, w * 0.05, h * 0.38);
    cairo_line_to(cr, w * 0.55, h * 0.38);
    cairo_line_to(cr, w * 0.55, h * 0.15);
    cairo_line_to(cr, w * 0.95, h * 0.50);
    cairo_line_to(cr, w * 0.55, h * 0.85);
    cairo_line_to(cr, w * 0.55, h * 0.62);
    cairo_line_to(cr, w * 0.05, h * 0.62);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.2);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.4, 0.25, 0.0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void paintBall(cairo_t* cr, double w, double h) {
    // An oval footy ball with its seam.
    cairo_save(cr);
    // The unit circle becomes an ellipse through the scale; at 24 x 16 its radii are 11.04 and
    // 4.8. Restoring before the stroke keeps the path but not the scale, otherwise the outline
    // would be stretched along with it. The path must be empty on entry, since cairo_arc draws a
    // line from an existing current point.
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w * 0.46, h * 0.30);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.65, 0.2, 0.12);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.3, 0.08, 0.04);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, w * 0.30, h * 0.5);
    cairo_line_to(cr, w * 0.70, h * 0.5);
    cairo_stroke(cr);
    // Five stitches from 0.34 to 0.66 of the width, centred on 0.50 and gathered into one path for
    // a single stroke.
    for (int i = 0; i < 5; ++i) {
        const double x = w * (0.34 + 0.08 * i);
        cairo_move_to(cr, x, h * 0.44);
        cairo_line_to(cr, x, h * 0.56);
    }
    cairo_stroke(cr);
}

void paintFlag(cairo_t* cr, double w, double h) {
    // A goal umpire's flag: the pole on the left, the cloth waving right; the
    // top half red, the bottom white, so any turn or flip is plain to see.
    cairo_set_source_rgb(cr, 0.35, 0.2, 0.1);
    cairo_rectangle(cr, w * 0.08, h * 0.04, w * 0.08, h * 0.92);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
    // The cloth starts where the pole ends, at 0.08 + 0.08 = 0.16 of the width, and its halves
    // meet at 0.06 + 0.25 = 0.31 of the height.
    cairo_rectangle(cr, w * 0.16, h * 0.06, w * 0.78, h * 0.25);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
    cairo_rectangle(cr, w * 0.16, h * 0.31, w * 0.78, h * 0.25);
    cairo_fill(cr);
}

// Sizes are fixed here, so the surface must be 64 x 16. The left-to-right order matters too:
// addTileMap picks the tiles by number, 1 to 4.
void paintGroundTiles(cairo_t* cr) {
    const double tile = 16;
    cairo_set_source_rgb(cr, 0.30, 0.62, 0.25);
    cairo_rectangle(cr, 0, 0, tile, tile);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.22, 0.50, 0.19);
    cairo_rectangle(cr, tile, 0, tile, tile);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.30, 0.62, 0.25);
    cairo_rectangle(cr, 2 * tile, 0, tile, tile);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    // Runs the full width of the tile so that neighbouring line tiles join into one unbroken line.
    cairo_rectangle(cr, 2 * tile, 6, tile, 4);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.22, 0.50, 0.19);
    cairo_rectangle(cr, 3 * tile, 0, tile, tile);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 3 * tile + 6, 0, 4, tile);
    cairo_fill(cr);
}

}  // namespace demo
