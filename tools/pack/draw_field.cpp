// The field: ground pictures with their lines, the crowd strips, posts, the
// goal umpire and the small field furniture (shadow, cone, line, rain).
//
// Ground pictures are drawn in their own coordinates, origin bottom-left,
// y up, which is how the match scene gives the posts and boundary lines.

#include <cmath>
#include <string>
#include <vector>

#include "drawings.h"

namespace pack {

namespace {

constexpr int kGroundWidth = 320;
constexpr int kGroundHeight = 480;

struct P {
    double x, y;
};

const Colour kLine = rgb(255, 255, 255, 0.9);
const Colour kOutOfBounds = rgb(52, 96, 40);

enum class Mowing { Bands, Checks, Diagonal };

// A canvas whose user space is the ground picture's, y up.
Canvas groundCanvas(Mowing mowing, unsigned seed) {
    Canvas c(kGroundWidth, kGroundHeight);
    const Colour light = rgb(92, 160, 64), dark = rgb(78, 142, 54);
    c.fillRect(0, 0, kGroundWidth, kGroundHeight, light);
    for (int row = 0; row < kGroundHeight / 40; ++row) {
        for (int col = 0; col < kGroundWidth / 40; ++col) {
            const bool shade = mowing == Mowing::Bands ? row % 2 == 0
                               : mowing == Mowing::Checks ? (row + col) % 2 == 0
                                                          : false;
            if (shade) c.fillRect(col * 40, row * 40, 40, 40, dark);
        }
    }
    if (mowing == Mowing::Diagonal) {
        cairo_save(c.cr());
        cairo_rotate(c.cr(), M_PI / 6);
        for (int k = -20; k < 20; k += 2) c.fillRect(k * 30, -400, 30, 1400, dark);
        cairo_restore(c.cr());
    }
    Dice dice(seed);
    for (int i = 0; i < 1400; ++i) {  // tufts
        const double x = dice.next() * kGroundWidth, y = dice.next() * kGroundHeight;
        c.fillRect(x, y, 1, 2, dice.next() < 0.5 ? rgb(60, 120, 40, 0.5) : rgb(130, 190, 90, 0.5));
    }
    cairo_translate(c.cr(), 0, kGroundHeight);
    cairo_scale(c.cr(), 1, -1);
    return c;
}

void polyline(const Canvas& c, const std::vector<P>& points, double width, Colour colour) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0) cairo_move_to(c.cr(), points[i].x, points[i].y);
        else cairo_line_to(c.cr(), points[i].x, points[i].y);
    }
    c.setColour(colour);
    cairo_set_line_width(c.cr(), width);
    cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(c.cr());
}

void fillPolygon(const Canvas& c, const std::vector<P>& points, Colour colour) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0) cairo_move_to(c.cr(), points[i].x, points[i].y);
        else cairo_line_to(c.cr(), points[i].x, points[i].y);
    }
    cairo_close_path(c.cr());
    c.setColour(colour);
    cairo_fill(c.cr());
}

// One goal end: goal line through the four posts at `postY`, the goal
// square between the goal posts (9 m deep, the posts 6.4 m apart) facing
// `into` (+1 up, -1 down), and the 50 m arc.
void goalEnd(const Canvas& c, const double (&postsX)[4], double postY, double into) {
    const double metre = (postsX[2] - postsX[1]) / 6.4;
    c.line(postsX[0], postY, postsX[3], postY, 2, kLine);
    const double depth = 9 * metre * into;
    polyline(c, {{postsX[1], postY}, {postsX[1], postY + depth}, {postsX[2], postY + depth}, {postsX[2], postY}}, 2,
             kLine);
    const double centre = (postsX[1] + postsX[2]) / 2;
    cairo_new_sub_path(c.cr());
    if (into > 0) cairo_arc_negative(c.cr(), centre, postY, 50 * metre, M_PI, 0);
    else cairo_arc(c.cr(), centre, postY, 50 * metre, M_PI, 0);
    c.setColour(kLine);
    cairo_set_line_width(c.cr(), 2);
    cairo_stroke(c.cr());
    for (double x : postsX) c.fillEllipse(x, postY, 2.5, 2.5, rgb(240, 240, 240));  // post footings
}

// A goal end as the match scene lays it out in ground-picture coordinates:
// the four posts on one line and the boundary polylines that run from the
// picture's sides towards the behind posts. Beyond them is out of bounds.
struct GoalEndLayout {
    std::string name;
    Mowing mowing;
    double posts[4];
    double postY;
    double into;  // +1: the field lies above the goal line, -1: below it
    std::vector<std::vector<P>> boundaries;
};

const std::vector<GoalEndLayout>& goalEndLayouts() {
    const double eight = 0.72 * 320 + 10;
    static const std::vector<GoalEndLayout> layouts = {
        {"ground_3.png", Mowing::Bands, {158.5 - 57.6, 158.5 - 19.44, 158.5 + 18.72, 158.5 + 61.2}, 444, -1,
         {{{0, 377}, {45, 415}, {100, 443}}, {{320, 379}, {278, 414}, {222, 443}}}},
        {"ground_8.png", Mowing::Checks, {eight - 46.8, eight - 14.76, eight + 32.76, eight + 68.4}, 442, -1,
         {{{0, 230}, {37, 305}, {94, 377}, {140, 414}, {185, 438}}}},
        {"ground_9.png", Mowing::Bands, {160 - 61.2, 160 - 19.8, 160 + 19.08, 160 + 57.6}, 10, 1,
         {{{0, 85}, {42, 51}, {95, 24}}, {{320, 85}, {280, 51}, {220, 20}}}},
    };
    return layouts;
}

double nearestBehindPost(const GoalEndLayout& layout, P point) {
    return std::abs(point.x - layout.posts[0]) < std::abs(point.x - layout.posts[3]) ? layout.posts[0] : layout.posts[3];
}

Canvas groundWithGoalEnd(const GoalEndLayout& layout, unsigned seed) {
    Canvas c = groundCanvas(layout.mowing, seed);
    const double edgeY = layout.into < 0 ? kGroundHeight : 0;
    double lineFrom = layout.posts[0], lineTo = layout.posts[3];
    bool leftClosed = false, rightClosed = false;
    for (const std::vector<P>& boundary : layout.boundaries) {
        // Each polyline runs from a side of the picture to the behind post nearest its end.
        const double postX = nearestBehindPost(layout, boundary.back());
        (postX == layout.posts[0] ? leftClosed : rightClosed) = true;
        std::vector<P> outside = boundary;
        outside.push_back({postX, layout.postY});
        outside.push_back({postX, edgeY});
        outside.push_back({boundary.front().x, edgeY});
        fillPolygon(c, outside, kOutOfBounds);
    }
    if (!leftClosed) lineFrom = 0;
    if (!rightClosed) lineTo = kGroundWidth;
    c.fillRect(lineFrom, std::min(layout.postY, edgeY), lineTo - lineFrom, std::abs(edgeY - layout.postY), kOutOfBounds);
    goalEnd(c, layout.posts, layout.postY, layout.into);
    c.line(lineFrom, layout.postY, lineTo, layout.postY, 2, kLine);
    for (const std::vector<P>& boundary : layout.boundaries) {
        std::vector<P> withPost = boundary;
        withPost.push_back({nearestBehindPost(layout, boundary.back()), layout.postY});
        polyline(c, withPost, 3, kLine);
    }
    return c;
}

// Midfield views: the centre square and circles, a wing with the boundary,
// and open ground.
Canvas groundMidfield(int number) {
    if (number == 1) {
        Canvas c = groundCanvas(Mowing::Bands, 1);
        c.setColour(kLine);
        cairo_set_line_width(c.cr(), 2);
        cairo_rectangle(c.cr(), 10, 90, 300, 300);
        cairo_stroke(c.cr());
        c.strokeEllipse(160, 240, 30, 30, 2, kLine);
        c.strokeEllipse(160, 240, 9, 9, 2, kLine);
        c.line(130, 240, 190, 240, 2, kLine);
        return c;
    }
    if (number == 2) {
        Canvas c = groundCanvas(Mowing::Checks, 2);
        fillPolygon(c, {{320, 0}, {270, 0}, {250, 160}, {250, 320}, {270, 480}, {320, 480}}, kOutOfBounds);
        polyline(c, {{270, 0}, {250, 160}, {250, 320}, {270, 480}}, 3, kLine);
        cairo_new_sub_path(c.cr());
        cairo_arc(c.cr(), 120, 520, 200, M_PI * 1.05, M_PI * 1.95);
        c.setColour(kLine);
        cairo_stroke(c.cr());
        return c;
    }
    Canvas c = groundCanvas(Mowing::Diagonal, 4);
    c.line(0, 240, 320, 240, 2, rgb(255, 255, 255, 0.5));
    for (int i = 0; i < 4; ++i) c.fillRect(20 + i * 8, 236, 4, 8, kLine);  // interchange marks
    return c;
}

// Tiers of spectators: `fenceAtTop` puts the fence on the field side above
// them (the stand behind the near goal), otherwise below them.
Canvas crowd(int width, int height, bool fenceAtTop, unsigned seed) {
    Canvas c(width, height);
    c.fillRect(0, 0, width, height, rgb(70, 72, 84));
    const int fence = height / 7;
    const int seatsTop = fenceAtTop ? fence : 0, seatsBottom = fenceAtTop ? height : height - fence;
    Dice dice(seed);
    const Colour scarves[] = {rgb(200, 40, 40), rgb(40, 60, 170), rgb(240, 200, 40), rgb(240, 240, 240),
                              rgb(30, 30, 30), rgb(40, 140, 70), rgb(120, 40, 120)};
    const double radius = std::max(4.0, height / 34.0);
    for (double y = seatsTop + radius; y < seatsBottom - radius; y += radius * 2.6) {
        c.fillRect(0, y + radius * 0.9, width, radius * 0.6, rgb(50, 52, 60));
        for (double x = (static_cast<int>(y) % 2) * radius; x < width; x += radius * 2.3) {
            const Colour body = scarves[static_cast<int>(dice.next() * 7)];
            c.fillEllipse(x, y + radius * 1.3, radius * 1.1, radius * 0.9, body);
            const Colour skin = mix(rgb(240, 200, 170), rgb(120, 80, 60), dice.next());
            c.fillEllipse(x, y, radius * 0.75, radius * 0.8, skin);
        }
    }
    const int fenceY = fenceAtTop ? 0 : height - fence;
    c.fillRect(0, fenceY, width, fence, rgb(245, 245, 245));
    for (int x = 0; x < width; x += 80) {
        c.fillRect(x + 6, fenceY + fence * 0.2, 68, fence * 0.6, scarves[(x / 80) % 7]);
    }
    return c;
}

Canvas post() {
    Canvas c(16, 82);
    c.roundedRect(3, 1, 10, 81, 4);
    c.fillGradient(2, 0, 14, 0, {{0, rgb(199, 199, 204)}, {0.4, rgb(255, 255, 255)}, {1, rgb(178, 178, 184)}});
    c.fillRect(3, 66, 10, 8, rgb(220, 40, 40));  // padding band
    return c;
}

// The goal umpire: white coat and hat, both arms forward (signalling a goal).
Canvas umpire() {
    Canvas c(40, 50);
    const Colour coat = rgb(250, 250, 250), outline = rgb(70, 70, 70), skin = rgb(236, 190, 152);
    c.line(16, 48, 17, 30, 4, rgb(30, 30, 40));
    c.line(24, 48, 23, 30, 4, rgb(30, 30, 40));
    c.roundedRect(11, 14, 18, 20, 4);
    c.outlineAndFill(coat, outline, 1.5);
    c.line(12, 18, 4, 24, 3, coat);
    c.line(28, 18, 36, 24, 3, coat);
    c.fillEllipse(20, 9, 5, 5.5, skin);
    c.fillRect(13, 2, 14, 4, coat);
    c.fillRect(16, 0, 8, 4, coat);
    c.line(4, 24, 2, 26, 2, skin);
    c.line(36, 24, 38, 26, 2, skin);
    return c;
}

Canvas cone() {
    Canvas c(44, 51);
    c.fillEllipse(22, 38, 21, 8, rgb(200, 90, 10));
    cairo_move_to(c.cr(), 8, 38);
    cairo_line_to(c.cr(), 19, 3);
    cairo_line_to(c.cr(), 25, 3);
    cairo_line_to(c.cr(), 36, 38);
    cairo_close_path(c.cr());
    c.setColour(rgb(255, 130, 20));
    cairo_fill(c.cr());
    c.fillRect(13, 22, 18, 5, rgb(255, 255, 255));
    return c;
}

}  // namespace

void drawField(PackOutput& output) {
    output.picture("ground_1.png", groundMidfield(1));
    output.picture("ground_2.png", groundMidfield(2));
    output.picture("ground_4.png", groundMidfield(4));
    unsigned seed = 3;
    for (const GoalEndLayout& layout : goalEndLayouts()) output.picture(layout.name, groundWithGoalEnd(layout, seed++));
    output.picture("crowd.png", crowd(640, 136, false, 11));
    output.picture("crowd_defense.png", crowd(582, 367, true, 12));
    output.picture("post.png", post());
    output.picture("umpire.png", umpire());
    output.picture("cone.png", cone());

    output.picture("white_background.png", Canvas::filled(32, 32, rgb(255, 255, 255)));

    Canvas shadow(28, 14);
    shadow.fillEllipse(14, 7, 13.5, 6.5, rgb(0, 0, 0, 0.5));
    output.picture("actor_shadow.png", shadow);

    output.picture("blank.png", Canvas(8, 8));

    output.picture("white_line.png", Canvas::filled(64, 4, rgb(255, 255, 255)));

    Canvas rain(16, 32);
    rain.fillEllipse(8, 18, 4, 13, rgb(210, 230, 255, 0.85));
    output.picture("rain.png", rain);
}

}  // namespace pack
