// Aiming marks, effects, the close-up background and the heads-up display.
// Boxes the scenes tint (rectangles, stars' grey twin aside) are white.

#include <cmath>
#include <string>

#include "drawings.h"

namespace pack {

namespace {

// Each helper draws one picture with cairo on a fresh Canvas and returns it, and drawHud passes
// each result to the PackOutput under its file name. The helpers share no state, so the order of
// the calls has no effect on what is drawn. Sizes and coordinates are fixed pixels with y pointing
// down, so changing a canvas size means moving its shapes too.
Canvas landingCross() {
    Canvas c(256, 256);
    // Both white strokes go down before either red one, so no white edge cuts through the red
    // where the arms cross. The widths 64 and 40 leave a rim of 12 on each side.
    for (int pass = 0; pass < 2; ++pass) {
        const double width = pass == 0 ? 64 : 40;
        const Colour colour = pass == 0 ? rgb(255, 255, 255) : rgb(220, 30, 30);
        c.line(40, 40, 216, 216, width, colour);
        c.line(216, 40, 40, 216, width, colour);
    }
    return c;
}

// Points right at rotation 0 and grows from its left end.
Canvas aimArrow() {
    Canvas c(62, 32);
    // Shaft (y 11 to 21) and head (y 2 to 30) are both centred on y = 16, half the canvas height,
    // so the arrow stays on its aiming line when turned about the middle of its left end.
    cairo_move_to(c.cr(), 1, 11);
    cairo_line_to(c.cr(), 40, 11);
    cairo_line_to(c.cr(), 40, 2);
    cairo_line_to(c.cr(), 61, 16);
    cairo_line_to(c.cr(), 40, 30);
    cairo_line_to(c.cr(), 40, 21);
    cairo_line_to(c.cr(), 1, 21);
    cairo_close_path(c.cr());
    c.outlineAndFill(rgb(255, 210, 30), rgb(60, 40, 0), 2);
    return c;
}

Canvas touchArea() {
    Canvas c(80, 80);
    c.fillEllipse(40, 40, 38, 38, rgb(255, 240, 120, 0.25));
    c.strokeEllipse(40, 40, 36, 36, 4, rgb(255, 230, 60, 0.9));
    c.strokeEllipse(40, 40, 24, 24, 2, rgb(255, 255, 255, 0.8));
    return c;
}

Canvas splash() {
    Canvas c(128, 128);
    c.star(64, 64, 62, 30, 12);
    c.setColour(rgb(255, 200, 40));
    // cairo_fill empties the path, so the smaller star that follows starts afresh and lies on top
    // as the bright core.
    cairo_fill(c.cr());
    c.star(64, 64, 42, 20, 12);
    c.setColour(rgb(255, 255, 210));
    cairo_fill(c.cr());
    return c;
}

Canvas star(bool grey) {
    Canvas c(90, 90);
    c.star(45, 47, 43, 18, 5);
    // Both twins share one outline, so swapping grey for gold does not shift the star on screen.
    c.outlineAndFill(grey ? rgb(160, 160, 160) : rgb(255, 200, 30), grey ? rgb(90, 90, 90) : rgb(150, 90, 0), 4);
    return c;
}

Canvas closeCross() {
    Canvas c(48, 48);
    c.fillEllipse(24, 24, 23, 23, rgb(200, 30, 30));
    c.line(15, 15, 33, 33, 6, rgb(255, 255, 255));
    c.line(33, 15, 15, 33, 6, rgb(255, 255, 255));
    return c;
}

// Blows to the right at rotation 0.
Canvas windArrow() {
    Canvas c(100, 60);
    // The lines lie at y = 14, 30 and 46, the middle one on the head's axis. They run to x = 60,
    // past the head's back edge at 56, and the head drawn afterwards hides their ends.
    for (int i = 0; i < 3; ++i) c.line(4, 14 + i * 16, 60, 14 + i * 16, 5, rgb(200, 230, 255));
    cairo_move_to(c.cr(), 56, 4);
    cairo_line_to(c.cr(), 98, 30);
    cairo_line_to(c.cr(), 56, 56);
    cairo_close_path(c.cr());
    c.setColour(rgb(235, 245, 255));
    cairo_fill(c.cr());
    return c;
}

// The countdown: the scenes centre it 50 points from the window's left edge
// and do not scale it, so it is at most 100 points wide to show whole.
Canvas progressBar() {
    Canvas c(96, 16);
    c.roundedRect(1, 1, 94, 14, 6);
    c.fillGradient(0, 0, 96, 0, {{0, rgb(217, 38, 26)}, {0.5, rgb(242, 204, 26)}, {1, rgb(51, 191, 51)}});
    // The outline is traced anew for the stroke. Set in by 1, the stroke of width 2 just reaches
    // the canvas edges: 1 + 94 + 1 = 96.
    c.roundedRect(1, 1, 94, 14, 6);
    c.setColour(rgb(30, 30, 30));
    cairo_set_line_width(c.cr(), 2);
    cairo_stroke(c.cr());
    return c;
}

Canvas softDot(int size, Colour colour) {
    Canvas c(size, size);
    cairo_pattern_t* glow = cairo_pattern_create_radial(size / 2.0, size / 2.0, 0, size / 2.0, size / 2.0, size / 2.0);
    cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, colour.a);
    // The last stop has the same colour at zero alpha, so the dot fades out at half the size and
    // the corners beyond it stay empty.
    cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0);
    cairo_rectangle(c.cr(), 0, 0, size, size);
    cairo_set_source(c.cr(), glow);
    cairo_fill(c.cr());
    // The context holds its own reference to the source, so this gives up only the one from the
    // create call.
    cairo_pattern_destroy(glow);
    return c;
}

// The close-up: a blurred stadium behind a strip of turf, with speed lines.
Canvas closeUpBackground() {
    Canvas c(320, 480);
    cairo_rectangle(c.cr(), 0, 0, 320, 300);
    c.fillGradient(0, 0, 0, 300, {{0, rgb(41, 56, 107)}, {1, rgb(115, 140, 191)}});
    // The dots and the speed lines draw from this one sequence, so an extra next() in the first
    // loop also changes every speed line.
    Dice dice(21);
    for (int i = 0; i < 500; ++i) {
        const double x = dice.next() * 320, y = 160 + dice.next() * 140;
        c.fillEllipse(x, y, 4, 4, mix(rgb(180, 60, 60, 0.5), rgb(230, 230, 240, 0.5), dice.next()));
    }
    // Painted after the crowd, because dots near y = 300 reach 4 lower and the turf must cut them
    // off in a straight edge.
    c.fillRect(0, 300, 320, 180, rgb(80, 150, 60));
    for (int i = 0; i < 6; ++i) c.fillRect(0, 300 + i * 30, 320, 15, rgb(70, 136, 52));
    for (int i = 0; i < 14; ++i) {
        const double y = 20 + i * 34;
        c.line(0, y, 40 + dice.next() * 60, y, 2, rgb(255, 255, 255, 0.25));
        // Lines from the right sit 17 lower, half the spacing of 34, so they fall between those
        // from the left.
        c.line(320, y + 17, 280 - dice.next() * 60, y + 17, 2, rgb(255, 255, 255, 0.25));
    }
    return c;
}

}  // namespace

void drawHud(PackOutput& output) {
    output.picture("game_cross.png", landingCross());
    output.picture("ballArrow.png", aimArrow());
    output.picture("balltoucharea1.png", touchArea());
    output.picture("splash.png", splash());
    output.picture("Star.png", star(false));
    output.picture("Star_Grey.png", star(true));
    output.picture("Cross48.png", closeCross());
    for (auto [width, height] : {std::pair{21, 21}, std::pair{80, 50}, std::pair{320, 80}, std::pair{1280, 320}}) {
        // The name is built from the size, as in "rectangle 80x50.png", so changing a pair also
        // renames the picture.
        output.picture("rectangle " + std::to_string(width) + "x" + std::to_string(height) + ".png",
                       Canvas::filled(width, height, rgb(255, 255, 255)));
    }
    output.picture("Wind.png", windArrow());
    output.picture("progressbar.png", progressBar());
    output.picture("smokeParticle.png", softDot(64, rgb(200, 190, 170, 0.9)));
    output.picture("streak.png", softDot(16, rgb(255, 255, 255, 1)));
    output.picture("ballTouchSceneBg.png", closeUpBackground());
}

}  // namespace pack
