// The horse race: the horse atlas (four coats, jockey shirt, shadow and the
// user's sign, eight gallop frames each), the two track tile maps with their
// tile sets, and the cash marker.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "atlas_writer.h"
#include "drawings.h"

namespace pack {

namespace {

constexpr int kFrameWidth = 248;
constexpr int kFrameHeight = 120;
// The horse frame's bottom centre is the horse node's origin; the other
// layers are centred on it, so their untrimmed pictures reach as far below it.
constexpr double kNodeX = kFrameWidth / 2.0;
constexpr double kNodeY = kFrameHeight;
constexpr double kShirtDrop = 2.5;
// The horses start 30 points from the window's left edge: drawn with the
// tail 30 frame pixels (12 s points at the race's 0.4 s) behind the node and
// the head ahead of it, the whole horse shows from the start. Every layer
// is drawn in the same coordinates, shifted as much.
constexpr double kShift = kNodeX - 40;
// The sign's pointer rides this far above the horse frame's top.
constexpr double kSignLift = 34;

struct Gait {
    double phase;
    double bob;
};

Gait gait(int frame) {
    const double phase = (frame - 1) * 2 * M_PI / kHorseGaitFrames;
    return {phase, 3 * std::sin(2 * phase)};
}

const Colour kCoats[kHorseCoatCount][2] = {
    {rgb(140, 78, 38), rgb(30, 20, 15)},     // bay, black mane
    {rgb(196, 104, 48), rgb(150, 70, 30)},   // chestnut
    {rgb(206, 206, 212), rgb(120, 120, 130)}, // grey
    {rgb(48, 42, 42), rgb(15, 15, 15)},      // black
};

void leg(const Canvas& c, double hipX, double hipY, double angle, double width, Colour colour) {
    const double kneeX = hipX + 18 * std::sin(angle), kneeY = hipY + 18 * std::cos(angle);
    const double bend = angle > 0 ? -0.6 : 0.4;
    const double hoofX = kneeX + 20 * std::sin(angle + bend), hoofY = kneeY + 20 * std::cos(angle + bend);
    cairo_move_to(c.cr(), hipX, hipY);
    cairo_line_to(c.cr(), kneeX, kneeY);
    cairo_line_to(c.cr(), hoofX, hoofY);
    c.setColour(colour);
    cairo_set_line_width(c.cr(), width);
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(c.cr());
    c.fillRect(hoofX - 3, hoofY - 2, 6, 4, rgb(30, 30, 30));
}

double legAngle(const Gait& g, int index) {
    static const double offsets[4] = {0, 0.6, M_PI, M_PI + 0.6};
    return 0.55 * std::sin(g.phase + offsets[index]);
}

// The jockey's seat, crouch and head in one frame, shared by the horse layer
// (breeches, boots, face) and the shirt layer (silks and cap), so that they
// meet pixel for pixel.
struct Jockey {
    double seatX, seatY;    // on the saddle
    double shoulderX, shoulderY;
    double headX, headY;
    double handX, handY;    // at the horse's withers
};

Jockey jockey(const Gait& g) {
    const double y = 62 - g.bob, lean = 1.5 * std::cos(g.phase);
    return {80, y - 19, 96 + lean, y - 40, 103 + lean, y - 48, 112, y - 24};
}

// The horse facing right, with the jockey's breeches, boot and face (the
// silks are their own layer).
Canvas horse(int coat, int frame) {
    Canvas c(kFrameWidth, kFrameHeight);
    cairo_translate(c.cr(), kShift, 0);
    const Gait g = gait(frame);
    const Jockey j = jockey(g);
    const Colour body = kCoats[coat][0], mane = kCoats[coat][1];
    const Colour far = mix(body, rgb(0, 0, 0), 0.3);
    const double y = 62 - g.bob;
    leg(c, 50, y + 8, legAngle(g, 1), 7, far);
    leg(c, 112, y + 8, legAngle(g, 3), 7, far);
    // tail
    cairo_move_to(c.cr(), 36, y - 8);
    cairo_curve_to(c.cr(), 20, y - 4 + 4 * std::sin(g.phase), 14, y + 16, 10, y + 24 + 4 * std::cos(g.phase));
    c.setColour(mane);
    cairo_set_line_width(c.cr(), 6);
    cairo_stroke(c.cr());
    c.fillEllipse(80, y, 46, 18, body);
    // neck and head
    cairo_move_to(c.cr(), 108, y - 14);
    cairo_line_to(c.cr(), 132, y - 40);
    cairo_line_to(c.cr(), 142, y - 34);
    cairo_line_to(c.cr(), 124, y + 4);
    cairo_close_path(c.cr());
    c.setColour(body);
    cairo_fill(c.cr());
    cairo_save(c.cr());
    cairo_translate(c.cr(), 144, y - 34);
    cairo_rotate(c.cr(), 0.5);
    c.fillEllipse(0, 0, 15, 7, body);
    cairo_restore(c.cr());
    c.line(110, y - 16, 130, y - 42, 4, mane);  // mane
    c.fillEllipse(140, y - 38, 1.8, 1.8, rgb(10, 10, 10));
    c.line(j.handX, j.handY, 140, y - 30, 1.2, rgb(60, 40, 20));  // reins
    leg(c, 54, y + 10, legAngle(g, 0), 8, body);
    leg(c, 108, y + 10, legAngle(g, 2), 8, body);
    // saddle cloth, then the jockey's leg folded on the horse's side: thigh
    // from the seat forward to the knee, boot back down from it
    c.fillRect(66, y - 19, 28, 12, rgb(245, 245, 245));
    c.line(j.seatX, j.seatY, 94, y - 12, 7, rgb(250, 250, 250));
    c.line(94, y - 12, 88, y + 2, 5, rgb(30, 30, 30));
    // the face, under the cap of the silks
    c.fillEllipse(j.headX + 1, j.headY + 1, 5, 5, rgb(236, 196, 160));
    return c;
}

// The jockey's silks and cap, crouched over the withers, white to be tinted.
// The canvas covers the whole untrimmed picture; its upper part matches the
// horse frame pixel for pixel.
Canvas shirt(int frame) {
    Canvas c(kFrameWidth, static_cast<int>(2 * (kNodeY + kShirtDrop)));
    cairo_translate(c.cr(), kShift, 0);
    const Jockey j = jockey(gait(frame));
    // body from the seat up to the shoulders, leaning towards the head
    cairo_move_to(c.cr(), j.seatX - 8, j.seatY + 1);
    cairo_line_to(c.cr(), j.seatX + 8, j.seatY + 1);
    cairo_line_to(c.cr(), j.shoulderX + 4, j.shoulderY + 4);
    cairo_line_to(c.cr(), j.shoulderX - 6, j.shoulderY - 3);
    cairo_close_path(c.cr());
    c.outlineAndFill(rgb(255, 255, 255), rgb(90, 90, 90), 2);
    c.line(j.shoulderX, j.shoulderY + 2, j.handX, j.handY, 5, rgb(240, 240, 240));  // arm to the reins
    // cap: a dome over the face with its peak forward
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), j.headX, j.headY, 6, M_PI, 2 * M_PI);
    cairo_close_path(c.cr());
    c.outlineAndFill(rgb(255, 255, 255), rgb(90, 90, 90), 1.5);
    c.line(j.headX + 4, j.headY, j.headX + 10, j.headY + 1, 2, rgb(230, 230, 230));
    return c;
}

Canvas shadow(int frame) {
    Canvas c(kFrameWidth, static_cast<int>(2 * kNodeY));
    cairo_translate(c.cr(), kShift, 0);
    const Gait g = gait(frame);
    c.fillEllipse(80, kNodeY - 4, 58, 7, rgb(0, 0, 0));
    for (int i = 0; i < 4; ++i) {
        const double x = (i < 2 ? 52 : 110) + 30 * std::sin(legAngle(g, i));
        c.fillEllipse(x, kNodeY + 3, 8, 4, rgb(0, 0, 0));  // hoof shadows outside the body's
    }
    return c;
}

// The user's horse: a pointer over the jockey that bobs with the stride, a
// star on it, and a dashed ring round the hooves. White, to be tinted in the
// horse's colour; the dark rim keeps it apart from a sky or turf of that colour.
Canvas sign(int frame) {
    Canvas c(kFrameWidth, static_cast<int>(2 * (kNodeY + kSignLift)));
    cairo_translate(c.cr(), kShift, kSignLift);
    const Gait g = gait(frame);
    const double bob = 2 * std::sin(g.phase), tipX = jockey(g).headX, tipY = jockey(g).headY - 12 + bob;
    cairo_move_to(c.cr(), tipX, tipY);
    cairo_line_to(c.cr(), tipX - 13, tipY - 16);
    cairo_line_to(c.cr(), tipX - 13, tipY - 34);
    cairo_line_to(c.cr(), tipX + 13, tipY - 34);
    cairo_line_to(c.cr(), tipX + 13, tipY - 16);
    cairo_close_path(c.cr());
    c.outlineAndFill(rgb(255, 255, 255), rgb(40, 40, 40), 2.5);
    c.star(tipX, tipY - 23, 8, 3.5, 5);
    c.setColour(rgb(40, 40, 40));
    cairo_fill(c.cr());
    const double dashes[] = {10, 6};
    cairo_set_dash(c.cr(), dashes, 2, 8 * g.phase);
    c.strokeEllipse(80, kNodeY - 4, 66, 12, 4, rgb(255, 255, 255));
    cairo_set_dash(c.cr(), nullptr, 0, 0);
    return c;
}

// Track tiles, 32 x 32, in a 4 x 4 set.
enum Tile { Roof, Crowd, FarRail, TurfLight, TurfDark, Finish, Pole, Infield, Sky, FinishFoot };

Canvas trackTiles() {
    Canvas c(128, 128);
    auto at = [](int tile) { return std::pair{(tile % 4) * 32.0, (tile / 4) * 32.0}; };
    auto [rx, ry] = at(Roof);
    c.fillRect(rx, ry, 32, 32, rgb(120, 130, 150));
    c.fillRect(rx, ry + 24, 32, 8, rgb(80, 86, 100));
    auto [cx, cy] = at(Crowd);
    c.fillRect(cx, cy, 32, 32, rgb(70, 72, 84));
    Dice dice(31);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            c.fillEllipse(cx + 4 + j * 8, cy + 5 + i * 8, 3, 3,
                          mix(rgb(230, 190, 160), rgb(200, 40, 40), dice.next()));
        }
    }
    for (Tile tile : {FarRail, TurfLight, TurfDark, Finish, Pole, FinishFoot}) {
        auto [x, y] = at(tile);
        c.fillRect(x, y, 32, 32, tile == TurfDark ? rgb(70, 140, 55) : rgb(84, 156, 66));
    }
    auto [fx, fy] = at(FarRail);
    c.fillRect(fx, fy + 18, 32, 5, rgb(250, 250, 250));
    c.fillRect(fx + 14, fy + 18, 4, 14, rgb(250, 250, 250));
    // The finish line; in the last row of turf it ends where the near rail's posts do.
    for (auto [tile, squares] : {std::pair{Finish, 8}, std::pair{FinishFoot, 6}}) {
        auto [lx, ly] = at(tile);
        for (int i = 0; i < squares; ++i) {
            c.fillRect(lx + 8 + (i % 2) * 8, ly + i * 4, 8, 4, rgb(250, 250, 250));
            c.fillRect(lx + 8 + ((i + 1) % 2) * 8, ly + i * 4, 8, 4, rgb(20, 20, 20));
        }
    }
    auto [px, py] = at(Pole);
    c.fillRect(px, py + 18, 32, 5, rgb(250, 250, 250));
    c.fillRect(px + 12, py, 8, 32, rgb(230, 40, 40));
    c.fillRect(px + 12, py + 8, 8, 6, rgb(250, 250, 250));
    auto [ix, iy] = at(Infield);
    c.fillRect(ix, iy, 32, 32, rgb(60, 120, 45));
    auto [sx, sy] = at(Sky);
    c.fillRect(sx, sy, 32, 32, rgb(150, 190, 230));
    return c;
}

// The rail tiles, 32 x 32 in a row: the near rail, the finish post above it
// and the post's foot standing on the rail. The rail's posts end 8 pixels
// above the tile's bottom, where the rank list's panel begins.
enum RailTile { NearRail, FinishPost, FinishPostFoot };
constexpr double kRailTop = 8, kPostFoot = 24;

void finishPost(const Canvas& c, double x, double top, double bottom) {
    for (double y = top; y < bottom; y += 8) {
        c.fillRect(x + 12, y, 8, std::min(8.0, bottom - y),
                   static_cast<int>(y / 8) % 2 ? rgb(250, 250, 250) : rgb(220, 30, 30));
    }
}

Canvas railTiles() {
    Canvas c(96, 32);
    for (RailTile tile : {NearRail, FinishPostFoot}) {
        const double x = static_cast<int>(tile) * 32.0;
        c.fillRect(x, kRailTop, 32, 6, rgb(250, 250, 250));
        if (tile == NearRail) {
            c.fillRect(x + 4, kRailTop, 5, kPostFoot - kRailTop, rgb(240, 240, 240));
            c.fillRect(x + 23, kRailTop, 5, kPostFoot - kRailTop, rgb(240, 240, 240));
        }
    }
    finishPost(c, static_cast<int>(FinishPost) * 32.0, 0, 32);
    finishPost(c, static_cast<int>(FinishPostFoot) * 32.0, 0, kPostFoot);
    return c;
}

// The map reaches 640 pixels up, so that it covers the window's height on
// the tallest phones (the race scales it by the square root of the window's
// two design scales, which leaves a window 640 x 1136 480 x 522 of it).
constexpr int kMapColumns = 200;
constexpr int kMapRows = 20;
constexpr int kTile = 32;
constexpr int kFinishX = 5800;
// Rows from the top: sky, the stand's roof and crowd, the far rail, six
// rows of turf (the lanes: the horses run from 375 × s down), then the
// infield behind the rank list, whose panel spans 20 to 200 pixels up.
constexpr int kRoofRow = 2, kFarRailRow = 7, kFirstTurfRow = 8, kLastTurfRow = 13;
std::string csv(const std::vector<int>& gids) {
    std::ostringstream out;
    for (std::size_t i = 0; i < gids.size(); ++i) {
        out << gids[i];
        if (i + 1 < gids.size()) out << (((i + 1) % kMapColumns) == 0 ? ",\n" : ",");
    }
    return out.str();
}

std::string tileMap(const std::string& tileSet, int tileSetWidth, int tileSetHeight, const std::vector<int>& gids) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.0\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << kMapColumns
        << "\" height=\"" << kMapRows << "\" tilewidth=\"" << kTile << "\" tileheight=\"" << kTile << "\">\n"
        << " <tileset firstgid=\"1\" name=\"track\" tilewidth=\"" << kTile << "\" tileheight=\"" << kTile
        << "\" tilecount=\"" << (tileSetWidth / kTile) * (tileSetHeight / kTile) << "\" columns=\""
        << tileSetWidth / kTile << "\">\n"
        << "  <image source=\"" << tileSet << "\" width=\"" << tileSetWidth << "\" height=\"" << tileSetHeight
        << "\"/>\n </tileset>\n"
        << " <layer name=\"track\" width=\"" << kMapColumns << "\" height=\"" << kMapRows << "\">\n"
        << "  <data encoding=\"csv\">\n" << csv(gids) << "\n  </data>\n </layer>\n"
        << " <objectgroup name=\"objects\">\n"
        << "  <object id=\"1\" name=\"destObject\" x=\"" << kFinishX << "\" y=\"" << kFirstTurfRow * kTile
        << "\" width=\"" << kTile << "\" height=\"" << (kLastTurfRow - kFirstTurfRow + 1) * kTile << "\"/>\n"
        << " </objectgroup>\n</map>\n";
    return out.str();
}

void writeTrack(PackOutput& output) {
    const int finishColumn = kFinishX / kTile;
    std::vector<int> background(kMapColumns * kMapRows), foreground(kMapColumns * kMapRows, 0);
    for (int row = 0; row < kMapRows; ++row) {
        for (int col = 0; col < kMapColumns; ++col) {
            int tile = Infield;
            if (row < kRoofRow) tile = Sky;
            else if (row == kRoofRow) tile = Roof;
            else if (row < kFarRailRow) tile = Crowd;
            else if (row == kFarRailRow) tile = col % 25 == 0 ? Pole : FarRail;
            else if (row <= kLastTurfRow && col == finishColumn) tile = row == kLastTurfRow ? FinishFoot : Finish;
            else if (row <= kLastTurfRow) tile = (col / 2) % 2 ? TurfDark : TurfLight;
            background[row * kMapColumns + col] = tile + 1;
        }
    }
    // The near rail along the last row of turf, the finish post on it.
    for (int col = 0; col < kMapColumns; ++col) foreground[kLastTurfRow * kMapColumns + col] = NearRail + 1;
    foreground[(kLastTurfRow - 1) * kMapColumns + finishColumn] = FinishPost + 1;
    foreground[kLastTurfRow * kMapColumns + finishColumn] = FinishPostFoot + 1;

    const Canvas track = trackTiles(), rails = railTiles();
    output.picture(tileSetPictures()[0], track);
    output.picture(tileSetPictures()[1], rails);
    output.text(Folder::Icons, kRaceBackgroundMap,
                tileMap(tileSetPictures()[0], track.width(), track.height(), background));
    output.text(Folder::Icons, kRaceForegroundMap,
                tileMap(tileSetPictures()[1], rails.width(), rails.height(), foreground));
}

Canvas cash() {
    Canvas c(48, 32);
    c.roundedRect(1, 3, 46, 26, 4);
    c.outlineAndFill(rgb(120, 200, 110), rgb(30, 90, 40), 2);
    c.strokeEllipse(24, 16, 9, 9, 2, rgb(30, 90, 40));
    c.centredText("$", 24, 16, 14, rgb(20, 70, 30), true);
    return c;
}

// A highlighted horse as the race stacks it: shadow, sign, horse, shirt.
Canvas preview(int coat, int frame, Colour colour) {
    Canvas c(kFrameWidth, static_cast<int>(kSignLift) + kFrameHeight + 12);
    Canvas shade = shadow(frame);
    c.paste(shade.tinted(rgb(0, 0, 0, 70 / 255.0)), 0, kSignLift);
    c.paste(sign(frame).tinted(colour), 0, 0);
    c.paste(horse(coat, frame), 0, kSignLift);
    c.paste(shirt(frame).tinted(colour), 0, kSignLift);  // drawn in the horse frame's own pixels
    return c;
}

}  // namespace

void drawHorseRace(PackOutput& output) {
    AtlasWriter atlas(atlasEntry(kHorseAtlas), kFrameWidth * kHorseGaitFrames);
    for (int coat = 0; coat < kHorseCoatCount; ++coat) {
        for (int frame = 1; frame <= kHorseGaitFrames; ++frame) {
            atlas.addWholeAt(horseRunFrame(coat, frame), horse(coat, frame), (frame - 1) * kFrameWidth,
                             horseCoatRowY(coat));
        }
    }
    for (int frame = 1; frame <= kHorseGaitFrames; ++frame) {
        const Canvas shirtCanvas = shirt(frame);
        atlas.addTrimmed(horseShirtFrame(frame), shirtCanvas, shirtCanvas.width(), shirtCanvas.height(), kNodeX,
                         kNodeY + kShirtDrop);
        const Canvas shadowCanvas = shadow(frame);
        atlas.addTrimmed(horseShadowFrame(frame), shadowCanvas, shadowCanvas.width(), shadowCanvas.height(), kNodeX,
                         kNodeY);
        const Canvas signCanvas = sign(frame);
        atlas.addTrimmed(horseSignFrame(frame), signCanvas, signCanvas.width(), signCanvas.height(), kNodeX,
                         kNodeY + kSignLift);
    }
    atlas.write(output);
    const Colour colours[kHorseCoatCount] = {rgb(220, 30, 30), rgb(30, 80, 220), rgb(250, 200, 0), rgb(30, 160, 60)};
    for (int coat = 0; coat < kHorseCoatCount; ++coat) {
        output.addToSheet("preview: coat " + std::to_string(coat) + ", frame " + std::to_string(coat * 2 + 1),
                          preview(coat, coat * 2 + 1, colours[coat]));
    }
    writeTrack(output);
    output.picture("Cash.png", cash());
}

}  // namespace pack
