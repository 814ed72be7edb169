// The football: its spin cycles for the three kick styles and the big
// close-up ball, all drawn by one shaded-ball painter.

#include <cmath>

#include "atlas_writer.h"
#include "drawings.h"

namespace pack {

namespace {

const Colour kLeather = rgb(190, 32, 28);
const Colour kLeatherDark = rgb(110, 14, 12);
const Colour kSeam = rgb(70, 8, 6);
const Colour kLace = rgb(250, 248, 235);

// A ball of semi-axes (rx, ry) around (cx, cy), long axis turned `axis`
// degrees clockwise from upright, rolled `spin` degrees about that axis (the
// seams and the laces move across as it rolls).
void paintBall(const Canvas& c, double cx, double cy, double rx, double ry, double axis, double spin) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, axis * M_PI / 180);

    cairo_pattern_t* shade = cairo_pattern_create_radial(-rx * 0.35, -ry * 0.35, rx * 0.1, 0, 0, ry * 1.05);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.95, 0.45, 0.40);
    cairo_pattern_add_color_stop_rgb(shade, 0.5, kLeather.r, kLeather.g, kLeather.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, kLeatherDark.r, kLeatherDark.g, kLeatherDark.b);
    cairo_save(cr);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);

    const double seamWidth = std::max(1.0, rx / 14);
    for (int k = 0; k < 4; ++k) {
        const double angle = (spin + k * 90) * M_PI / 180;
        if (std::cos(angle) <= 0.05) continue;  // behind the ball
        const double u = std::sin(angle);
        cairo_save(cr);
        cairo_scale(cr, std::max(std::abs(u) * rx, 0.01), ry);
        if (u >= 0) cairo_arc(cr, 0, 0, 1, -M_PI / 2, M_PI / 2);
        else cairo_arc_negative(cr, 0, 0, 1, -M_PI / 2, M_PI / 2);
        cairo_restore(cr);
        c.setColour(kSeam);
        cairo_set_line_width(cr, seamWidth);
        cairo_stroke(cr);
        if (k == 0) {
            const double laceX = u * rx * 0.97;
            c.line(laceX, -ry * 0.32, laceX, ry * 0.32, seamWidth * 1.6, kLace);
            for (int s = -3; s <= 3; ++s) {
                const double y = s * ry * 0.1;
                c.line(laceX - rx * 0.12, y, laceX + rx * 0.12, y, seamWidth * 1.2, kLace);
            }
        }
    }
    cairo_save(cr);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    c.setColour(kLeatherDark);
    cairo_set_line_width(cr, seamWidth);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The in-field ball frame: 48 x 56 with the ball 31 x 47 in its middle.
Canvas spinFrame(const std::string& style, int number) {
    Canvas c(48, 56);
    const double step = 360.0 / (style == "snapkick" ? 6 : 10);
    const double t = (number - 1) * step;
    if (style == "droppunt") {
        paintBall(c, 24, 28, 15.5, 23.5, t, 40);  // end over end
    } else if (style == "snapkick") {
        paintBall(c, 24, 28, 15.5, 23.5, 20, t);  // rolls about a near-upright axis
    } else {
        paintBall(c, 24, 28, 15.5, 23.5, 60, t);  // spirals about a slanted axis
    }
    return c;
}

}  // namespace

void drawBalls(PackOutput& output) {
    for (const KickStyle& style : kickStyles()) {
        AtlasWriter atlas(atlasEntry(ballAtlasFile(style.name)), 256);
        for (int i = 1; i <= style.frameCount; ++i) {
            atlas.addWhole(ballFrame(style.name, i), spinFrame(style.name, i));
        }
        atlas.write(output);
    }

    // The close-up ball, upright, laces a little right of centre over the
    // sweet spot; its frame is untrimmed so the touch ellipse fits it. Its
    // outline stays inside the frame, which cut the ball flat at its sides.
    Canvas closeUp(172, 300);
    paintBall(closeUp, 86, 150, 81, 139, 0, 16);
    AtlasWriter atlas(atlasEntry(kCloseUpBallAtlas), 256);
    atlas.addWhole(kCloseUpBallFrame, closeUp);
    atlas.write(output);

    Canvas shadow(172, 60);
    shadow.fillEllipse(86, 30, 84, 28, rgb(0, 0, 0, 0.45));
    output.picture("shadow.png", shadow);
}

}  // namespace pack
