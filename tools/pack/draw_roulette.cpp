// The roulette table, the outer wheel with its ball track, the pocket wheel
// and the ball. Radii follow the game's wheel bodies: the ball circles
// outside radius 120, the pockets lie between radius 58 and 75.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "drawings.h"

namespace pack {

namespace {

constexpr int kPocketCount = 38;
// Pocket colour codes in pocket order: 0 red, 1 black, 2 green.
constexpr std::array<int, kPocketCount> kPocketColours = {1, 0, 1, 0, 1, 0, 1, 0, 2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1,
                                                          0, 1, 0, 1, 0, 1, 0, 1, 2, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};

// The numbers round an American wheel, clockwise from "0"; the single zero
// sits in pocket 27 and the double zero in pocket 8, so that every number
// shows on its own colour (odd-looking sets like 28 black, 9 red hold).
constexpr std::array<const char*, kPocketCount> kWheelOrder = {
    "0",  "28", "9",  "26", "30", "11", "7",  "20", "32", "17", "5",  "22", "34", "15", "3",  "24", "36", "13", "1",
    "00", "27", "10", "25", "29", "12", "8",  "19", "31", "18", "6",  "21", "33", "16", "4",  "23", "35", "14", "2"};
constexpr int kSingleZeroPocket = 27;

const char* pocketNumber(int pocket) { return kWheelOrder[(pocket - kSingleZeroPocket + kPocketCount) % kPocketCount]; }

bool isRedNumber(int number) {
    constexpr std::array<int, 18> red = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    return std::find(red.begin(), red.end(), number) != red.end();
}

Colour pocketColour(int code) {
    if (code == 0) return rgb(200, 30, 30);
    if (code == 1) return rgb(25, 25, 25);
    return rgb(20, 140, 60);
}

// Angles clockwise from straight up, as the wheel's bars are laid out.
void ringSector(const Canvas& c, double cx, double cy, double inner, double outer, double fromDeg, double toDeg) {
    const double a0 = (fromDeg - 90) * M_PI / 180, a1 = (toDeg - 90) * M_PI / 180;
    cairo_new_sub_path(c.cr());
    cairo_arc(c.cr(), cx, cy, outer, a0, a1);
    cairo_arc_negative(c.cr(), cx, cy, inner, a1, a0);
    cairo_close_path(c.cr());
}

Canvas table() {
    Canvas c(320, 480);
    c.fillRect(0, 0, 320, 480, rgb(110, 60, 30));
    c.roundedRect(10, 10, 300, 460, 24);
    c.setColour(rgb(20, 110, 50));
    cairo_fill(c.cr());
    // the betting layout along the bottom: twelve columns of three numbers,
    // 1 to 36, the zeros above them
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 12; ++col) {
            const int number = 3 * col + 3 - row;
            const double x = 22 + col * 23, y = 400 + row * 18;
            c.fillRect(x, y, 22, 17, pocketColour(isRedNumber(number) ? 0 : 1));
            c.centredText(std::to_string(number), x + 11, y + 8.5, 9, rgb(250, 250, 245), true);
        }
    }
    c.fillRect(22, 378, 276, 20, rgb(20, 140, 60));
    c.line(160, 378, 160, 398, 1.5, rgb(240, 220, 150));
    c.centredText("0", 91, 388, 11, rgb(250, 250, 245), true);
    c.centredText("00", 229, 388, 11, rgb(250, 250, 245), true);
    c.setColour(rgb(240, 220, 150));
    cairo_set_line_width(c.cr(), 1.5);
    cairo_rectangle(c.cr(), 22, 378, 276, 74);
    cairo_stroke(c.cr());
    return c;
}

Canvas wheel() {
    Canvas c(330, 330);
    const double m = 165;
    c.fillEllipse(m, m, 164, 164, rgb(90, 48, 22));
    c.strokeEllipse(m, m, 160, 160, 4, rgb(210, 170, 80));
    c.fillEllipse(m, m, 150, 150, rgb(232, 214, 170));  // ball track
    c.strokeEllipse(m, m, 136, 136, 1.5, rgb(190, 160, 110));
    c.fillEllipse(m, m, 121, 121, rgb(70, 36, 16));
    for (int i = 0; i < 8; ++i) {  // deflectors on the track
        const double a = i * M_PI / 4;
        cairo_save(c.cr());
        cairo_translate(c.cr(), m + 128 * std::sin(a), m - 128 * std::cos(a));
        cairo_rotate(c.cr(), a);
        c.star(0, 0, 5, 2, 2);
        c.setColour(rgb(220, 200, 120));
        cairo_fill(c.cr());
        cairo_restore(c.cr());
    }
    return c;
}

// The game shows the pocket wheel turned 83° clockwise before it spins:
// drawn turned back by as much, its pockets lie between the game's bars and
// pocket i (colour kPocketColours[i]) over detect zone i.
constexpr double kRestingTurn = 83.0;

Canvas innerWheel() {
    Canvas c(240, 240);
    const double m = 120, step = 360.0 / kPocketCount, start = -kRestingTurn;
    c.fillEllipse(m, m, 118, 118, rgb(120, 66, 30));  // apron
    c.strokeEllipse(m, m, 100, 100, 2, rgb(210, 170, 80));
    for (int i = 0; i < kPocketCount; ++i) {  // number ring, same colours as the pockets
        ringSector(c, m, m, 77, 98, start + i * step, start + (i + 1) * step);
        c.setColour(pocketColour(kPocketColours[i]));
        cairo_fill(c.cr());
    }
    for (int i = 0; i < kPocketCount; ++i) {
        ringSector(c, m, m, 58, 75, start + i * step, start + (i + 1) * step);
        c.setColour(mix(pocketColour(kPocketColours[i]), rgb(0, 0, 0), 0.15));
        cairo_fill(c.cr());
    }
    for (int i = 0; i < kPocketCount; ++i) {  // the bars between pockets
        const double a = (start + i * step) * M_PI / 180;
        c.line(m + 58 * std::sin(a), m - 58 * std::cos(a), m + 98 * std::sin(a), m - 98 * std::cos(a), 1.5,
               rgb(225, 225, 230));
    }
    for (int i = 0; i < kPocketCount; ++i) {  // each number upright on its pocket's ring, its top outwards
        const double a = (start + (i + 0.5) * step) * M_PI / 180;
        cairo_save(c.cr());
        cairo_translate(c.cr(), m + 88 * std::sin(a), m - 88 * std::cos(a));
        cairo_rotate(c.cr(), a);
        c.centredText(pocketNumber(i), 0, 0, 8, rgb(250, 250, 245), true);
        cairo_restore(c.cr());
    }
    c.strokeEllipse(m, m, 75, 75, 1.5, rgb(225, 225, 230));
    c.fillEllipse(m, m, 57, 57, rgb(150, 90, 40));  // cone
    c.fillEllipse(m, m, 40, 40, rgb(170, 110, 50));
    c.fillEllipse(m, m, 12, 12, rgb(220, 190, 90));
    c.line(m - 26, m, m + 26, m, 5, rgb(220, 190, 90));
    c.line(m, m - 26, m, m + 26, 5, rgb(220, 190, 90));
    return c;
}

Canvas ball() {
    Canvas c(16, 16);
    cairo_pattern_t* shade = cairo_pattern_create_radial(5.5, 5.5, 1, 8, 8, 8);
    cairo_pattern_add_color_stop_rgb(shade, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.68, 0.68, 0.72);
    cairo_arc(c.cr(), 8, 8, 7.5, 0, 2 * M_PI);
    cairo_set_source(c.cr(), shade);
    cairo_fill(c.cr());
    cairo_pattern_destroy(shade);
    return c;
}

}  // namespace

void drawRoulette(PackOutput& output) {
    output.picture("casino_table.png", table());
    output.picture("Wheel.png", wheel());
    output.picture("Wheel_Inner.png", innerWheel());
    output.picture("roulette_ball.png", ball());
}

}  // namespace pack
