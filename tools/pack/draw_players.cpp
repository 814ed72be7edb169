// The footballer: seven layers (skin, shirt, two shirt patterns, shorts,
// boots, three hair styles) for every pose. Everything the scene tints is
// drawn white or light grey so that the tint gives the team colour.
//
// Poses are drawn in the figure's own coordinates: x centred on 4, y up from
// the player sprite's bottom edge, ground at y = 4 (the middle of the 8 x 8
// "blank.png" the layers hang from). Each layer's frame is trimmed, and its
// untrimmed picture is centred on the layer's position inside the player
// sprite, so that the layers placed there compose one figure.

#include <cmath>
#include <map>

#include "atlas_writer.h"
#include "drawings.h"

namespace pack {

namespace {

// Turns a direction and frame number into a Pose of joint points, then draws each layer of that
// pose separately and collects the layers in two atlases. drawLayer picks the drawing function for
// a layer's suffix, and addLayerFrame adds the result to an AtlasWriter with the position it must
// be centred on. Every layer starts from the same pose values on a canvas of the same size, and
// that makes shirt, shorts, boots and hair fit the body. drawPlayers fills and writes both
// atlases, then adds tinted previews to the sheet.
constexpr int kCanvasWidth = 104;
constexpr int kCanvasHeight = 188;
// Puts the figure's centre, x = 4, at canvas x 52, half of the 104 width, so both sides have equal
// room.
constexpr double kOriginX = 48;  // canvas x of figure x = 0
constexpr double kGround = 4;

struct Point {
    double x = 0, y = 0;
};

enum class View { Front, Back, Side };

// A two-part limb: hip, knee and ankle, or shoulder, elbow and hand. limb() draws it as one bent
// line from root to end.
struct Limb {
    Point root, joint, end;
};

struct Pose {
    View view = View::Front;
    // Already included in the head, hip and shoulder points. Shapes with fixed heights, such as
    // the torso, shorts and collar, must add it themselves or they come apart from the body.
    double bob = 0;
    Point head{4, 142};
    Limb legs[2];  // side view: [0] far leg, [1] near leg
    // Indexed like the legs; in the front and back views, index 0 is the side with the smaller x.
    Limb arms[2];
    bool holdsBall = false;
};

// Where each layer sits inside the player sprite.
const std::map<std::string, Point>& layerPositions() {
    // This is also the list of valid suffixes: addLayerFrame looks them up with at(), which throws
    // for one that is not here.
    static const std::map<std::string, Point> positions = {
        {"", {4, 70}},         {"_shirt", {4, 86}},     {"_shirt_1", {5, 89}},   {"_shirt_2", {5, 87}},
        {"_short", {4, 102}},  {"_boots", {4, 18}},     {"_hair_1", {4.5, 143}}, {"_hair_2", {4.5, 143}},
        {"_hair_3", {4.5, 143}}};
    return positions;
}

// A t of 0 gives a and 1 gives b; t is not clamped, so values outside that range run past the
// ends.
Point along(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The limb's upper part, root to a fraction of the way to the joint: a
// sleeve or a shorts leg.
Limb upperPart(const Limb& l, double fraction) {
    // The middle point stays on the same straight line, so the piece has no bend. With fraction
    // 0.6 the points lie at 0, 0.5 and 0.6 of the way to the joint.
    return {l.root, along(l.root, l.joint, fraction - 0.1), along(l.root, l.joint, fraction)};
}

// Angle 0 hangs straight down and positive angles swing towards larger x, the way the side view
// faces. From {4, 64}, length 26 at angle 0 gives {4, 38}.
Point polar(Point from, double length, double degreesFromDown) {
    const double a = degreesFromDown * M_PI / 180.0;
    return {from.x + length * std::sin(a), from.y - length * std::cos(a)};
}

Pose frontOrBack(View view, double bob, double liftLeft, double liftRight, double armLeft, double armRight) {
    Pose pose;
    pose.view = view;
    pose.bob = bob;
    pose.head = {4, 142 + bob};
    const double lift[2] = {liftLeft, liftRight};
    const double arm[2] = {armLeft, armRight};
    for (int i = 0; i < 2; ++i) {
        const double side = i == 0 ? -1 : 1;
        Point hip{4 + side * 9, 64 + bob};
        // The ankle follows the lift but not the bob, so a planted foot stays on the ground while
        // the body moves. With bob 0 and lift 14 the ankle is at 28 and the knee at 46 + 8.4 =
        // 54.4.
        Point ankle{4 + side * 10, kGround + 10 + lift[i]};
        Point knee{4 + side * 11, (hip.y + ankle.y) / 2 + lift[i] * 0.6};
        pose.legs[i] = {hip, knee, ankle};
        Point shoulder{4 + side * 21, 116 + bob};
        Point hand{4 + side * 27, 76 + bob + arm[i]};
        // At 29 from the centre the elbow lies outside both shoulder (21) and hand (27), so the
        // arm bows outwards.
        Point elbow{4 + side * 29, (shoulder.y + hand.y) / 2};
        pose.arms[i] = {shoulder, elbow, hand};
    }
    return pose;
}

Pose side(double phase, double bob) {
    Pose pose;
    pose.view = View::Side;
    pose.bob = bob;
    pose.head = {8, 142 + bob};
    for (int i = 0; i < 2; ++i) {
        // The far limbs run half a stride behind the near ones, so the two legs swing in opposite
        // directions.
        const double p = phase + (i == 0 ? M_PI : 0);
        Point hip{4, 64 + bob};
        const double thigh = 38 * std::sin(p);
        // The flex stays between 0 and 45 degrees and is subtracted from the thigh angle, so the
        // shin only folds backwards. It is greatest at p = 0, as the thigh swings forward through
        // the vertical, and zero half a stride later. A straight leg is 26 + 24 = 50 long, which
        // puts the ankle at 14, as in the front view.
        const double flex = 45 * (0.5 + 0.5 * std::cos(p));
        Point knee = polar(hip, 26, thigh);
        Point ankle = polar(knee, 24, thigh - flex);
        pose.legs[i] = {hip, knee, ankle};
        Point shoulder{4, 116 + bob};
        // The minus sign swings each arm against the leg of the same index; the forearm is bent 70
        // degrees further forward.
        const double swing = -40 * std::sin(p);
        Point elbow = polar(shoulder, 20, swing);
        Point hand = polar(elbow, 18, swing + 70);
        pose.arms[i] = {shoulder, elbow, hand};
    }
    return pose;
}

// Run frame k of six: legs and arms go round one stride; the whole body bobs
// twice per stride so neighbouring frames always differ.
Pose runPose(const std::string& direction, int number) {
    const double phase = (number - 1) * M_PI / 3;
    // Numbers start at 1 and are 60 degrees apart, so the bob runs 0, 2.6, -2.6 and then repeats.
    const double bob = 3 * std::sin(2 * phase);
    if (direction == "right") return side(phase, bob);
    // Any direction other than "right" and "down" is drawn from behind.
    const View view = direction == "down" ? View::Front : View::Back;
    // The two max() calls let only one foot rise at a time: frame 2 lifts the first leg by about
    // 12 and the other by 0. Frames 1 and 4 have no lift or bob and differ by the arms, whose
    // offsets of 10 and -10 change sides.
    return frontOrBack(view, bob, 14 * std::max(0.0, std::sin(phase)), 14 * std::max(0.0, -std::sin(phase)),
                       10 * std::cos(phase), -10 * std::cos(phase));
}

Pose standPose(const std::string& direction) {
    // With phase and bob 0 this is the same pose as run frame 1 to the right.
    if (direction == "right") return side(0, 0);
    return frontOrBack(direction == "down" ? View::Front : View::Back, 0, 0, 0, 0, 0);
}

// Catch frames, facing the viewer: arms reach higher frame by frame, the
// jump lifts the whole body, and frame 5 holds the ball overhead.
Pose catchPose(int number) {
    // Both tables are indexed by number - 1, so number must be 1 to 5; anything else reads outside
    // them.
    static const double lifts[] = {0, 2, 4, 10, 1};
    static const double reach[] = {20, 40, 52, 56, 58};
    Pose pose = frontOrBack(View::Front, lifts[number - 1], 0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        const double side = i == 0 ? -1 : 1;
        // A reference, so the hand and elbow set by frontOrBack are replaced in place while the
        // shoulder is kept.
        Limb& arm = pose.arms[i];
        // The hands close in frame by frame: 20, 18, 16 and 14 from the centre, then 10 to hold
        // the ball.
        const double spread = number == 5 ? 10 : 22 - number * 2;
        // Reach counts from the shoulder, which already includes the jump: frame 4 puts the hands
        // at 116 + 10 + 56 = 182.
        arm.end = {4 + side * spread, arm.root.y + reach[number - 1]};
        arm.joint = {4 + side * (spread + 12), (arm.root.y + arm.end.y) / 2};
        // frontOrBack leaves the ankles at ground height whatever the bob, so the highest jump has
        // to raise the feet and spread the knees here.
        if (number == 4) {
            pose.legs[i].end.y += 6;
            pose.legs[i].joint.x += side * 3;
        }
    }
    pose.holdsBall = number == 5;
    return pose;
}

class FigureCanvas {
public:
    FigureCanvas() : canvas(kCanvasWidth, kCanvasHeight) {
        // Moves the origin to the bottom edge first, then flips y, so that larger y means higher
        // up. The head at {4, 142} lands on canvas (52, 46). In the opposite order the shift would
        // push the figure off the canvas.
        cairo_translate(canvas.cr(), kOriginX, kCanvasHeight);
        cairo_scale(canvas.cr(), 1, -1);
    }
    Canvas canvas;
    cairo_t* cr() const { return canvas.cr(); }
};

// The preview pastes the body untinted, so it carries real skin colours; the layers that get a
// tint use only white and greys.
const Colour kSkin = rgb(236, 190, 152);
const Colour kSkinShade = rgb(196, 146, 112);
const Colour kWhite = rgb(255, 255, 255);
const Colour kLight = rgb(222, 222, 222);
const Colour kOutline = rgb(90, 90, 90);

void limb(const Canvas& c, const Limb& l, double width, Colour colour, Colour outline) {
    // The whole limb is stroked in the outline colour, 2 wider, and then in its own, leaving a rim
    // of 1 and no outline across the joint. The path is rebuilt each pass because cairo_stroke
    // clears it. Round caps reach half the width past both ends.
    for (int pass = 0; pass < 2; ++pass) {
        const double w = pass == 0 ? width + 2 : width;
        const Colour col = pass == 0 ? outline : colour;
        cairo_move_to(c.cr(), l.root.x, l.root.y);
        cairo_line_to(c.cr(), l.joint.x, l.joint.y);
        cairo_line_to(c.cr(), l.end.x, l.end.y);
        c.setColour(col);
        cairo_set_line_width(c.cr(), w);
        cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(c.cr());
    }
}

// Only leaves a path on the context. drawShirt fills it and drawShirtPattern clips to it, so the
// pattern always keeps to the shirt's shape.
void torsoPath(const Canvas& c, const Pose& pose) {
    const double top = 122 + pose.bob, waist = 72 + pose.bob;
    if (pose.view == View::Side) {
        c.roundedRect(-10, waist, 28, top - waist, 8);
    } else {
        cairo_move_to(c.cr(), 4 - 23, top);
        cairo_line_to(c.cr(), 4 + 23, top);
        cairo_line_to(c.cr(), 4 + 17, waist);
        cairo_line_to(c.cr(), 4 - 17, waist);
        cairo_close_path(c.cr());
    }
}

void ballShape(const Canvas& c, double cx, double cy) {
    c.fillEllipse(cx, cy, 12, 8, rgb(170, 30, 30));
    c.strokeEllipse(cx, cy, 12, 8, 1.5, rgb(80, 10, 10));
    c.line(cx - 4, cy, cx + 4, cy, 1.5, kWhite);
}

Canvas drawBody(const Pose& pose) {
    FigureCanvas f;
    const Canvas& c = f.canvas;
    // Index 0 is drawn first, so in the side view the near leg covers the far one, which is also
    // darker to set it back.
    for (int i = 0; i < 2; ++i) limb(c, pose.legs[i], 9, i == 0 && pose.view == View::Side ? kSkinShade : kSkin, kOutline);
    for (int i = 0; i < 2; ++i) limb(c, pose.arms[i], 7, i == 0 && pose.view == View::Side ? kSkinShade : kSkin, kOutline);
    for (int i = 0; i < 2; ++i) c.fillEllipse(pose.arms[i].end.x, pose.arms[i].end.y, 4.5, 4.5, kSkin);
    c.fillRect(pose.head.x - 5, pose.head.y - 20, 10, 10, kSkin);  // neck
    // One unit larger than the skin ellipse on top, which leaves the outline; together they cover
    // the upper end of the neck.
    c.fillEllipse(pose.head.x, pose.head.y, 13, 14, kOutline);
    c.fillEllipse(pose.head.x, pose.head.y, 12, 13, kSkin);
    if (pose.view == View::Front) {
        c.fillEllipse(pose.head.x - 5, pose.head.y + 1, 2, 2.5, rgb(40, 40, 40));
        c.fillEllipse(pose.head.x + 5, pose.head.y + 1, 2, 2.5, rgb(40, 40, 40));
        c.line(pose.head.x - 4, pose.head.y - 7, pose.head.x + 4, pose.head.y - 7, 1.5, rgb(150, 60, 60));
    } else if (pose.view == View::Side) {
        c.fillEllipse(pose.head.x + 6, pose.head.y + 1, 2, 2.5, rgb(40, 40, 40));
        c.fillEllipse(pose.head.x + 12, pose.head.y - 2, 3, 3, kSkin);  // nose
    }
    // catchPose raises both hands to the same height, so either would do for placing the ball.
    // Drawn last, it lies over the hands.
    if (pose.holdsBall) ballShape(c, 4, pose.arms[0].end.y + 6);
    return c;
}

Canvas drawShirt(const Pose& pose) {
    FigureCanvas f;
    const Canvas& c = f.canvas;
    // Sleeves come before the torso so that the shirt body hides their shoulder ends.
    for (const Limb& arm : pose.arms) limb(c, upperPart(arm, 0.6), 12, kLight, kOutline);
    torsoPath(c, pose);
    c.outlineAndFill(kWhite, kOutline, 2);
    if (pose.view == View::Front) {  // collar
        c.line(4 - 7, 122 + pose.bob, 4, 114 + pose.bob, 2, kOutline);
        c.line(4 + 7, 122 + pose.bob, 4, 114 + pose.bob, 2, kOutline);
    } else if (pose.view == View::Back) {  // number
        // The figure's y axis points up, which would turn the digit upside down. Moving to its
        // centre and flipping y again sets it upright, and the restore brings the figure's axes
        // back.
        cairo_save(c.cr());
        cairo_translate(c.cr(), 4, 97 + pose.bob);
        cairo_scale(c.cr(), 1, -1);
        c.centredText("7", 0, 0, 22, kLight, true);
        cairo_restore(c.cr());
    }
    return c;
}

// Style 2's layer: vertical stripes; style 1's: hoops.
Canvas drawShirtPattern(const Pose& pose, bool stripes) {
    FigureCanvas f;
    const Canvas& c = f.canvas;
    cairo_save(c.cr());
    torsoPath(c, pose);
    // The bands below are wider or taller than the torso and this clip trims them; it lasts until
    // the restore.
    cairo_clip(c.cr());
    if (stripes) {
        for (double x = -20; x < 30; x += 12) c.fillRect(x, 60 + pose.bob, 6, 70, kWhite);
    } else {
        // Gives three hoops, starting at 80, 96 and 112. Adding the bob makes them move with the
        // shirt.
        for (double y = 80; y < 122; y += 16) c.fillRect(-30, y + pose.bob, 70, 8, kWhite);
    }
    cairo_restore(c.cr());
    return c;
}

Canvas drawShorts(const Pose& pose) {
    FigureCanvas f;
    const Canvas& c = f.canvas;
    for (const Limb& leg : pose.legs) limb(c, upperPart(leg, 0.5), 14, kLight, kOutline);
    const double halfWidth = pose.view == View::Side ? 13 : 19;
    // Spans y 58 to 76 and so overlaps the shirt, whose waist is at 72; with the shirt on top no
    // gap shows between them.
    c.roundedRect(4 - halfWidth, 58 + pose.bob, halfWidth * 2, 18, 4);
    c.outlineAndFill(kWhite, kOutline, 2);
    return c;
}

Canvas drawBoots(const Pose& pose) {
    FigureCanvas f;
    const Canvas& c = f.canvas;
    for (int i = 0; i < 2; ++i) {
        const Point ankle = pose.legs[i].end;
        const Point knee = pose.legs[i].joint;
        c.line(ankle.x, ankle.y, along(ankle, knee, 0.45).x, along(ankle, knee, 0.45).y, 9, kLight);  // sock
        // The side view faces larger x, so the boot is longer and moved 7 forward of the ankle.
        const double toe = pose.view == View::Side ? 7 : 0;
        c.fillEllipse(ankle.x + toe, ankle.y - 3, pose.view == View::Side ? 10 : 7, 6, kOutline);
        // Its centre is 1 higher and its radii 1 smaller than the dark ellipse, so the rim is 2
        // thick below and vanishes at the top.
        c.fillEllipse(ankle.x + toe, ankle.y - 2, pose.view == View::Side ? 9 : 6, 5, kWhite);
        c.line(ankle.x + toe - 7, ankle.y - 7, ankle.x + toe + 7, ankle.y - 7, 2, rgb(60, 60, 60));  // sole
    }
    return c;
}

Canvas drawHair(const Pose& pose, int style) {
    FigureCanvas f;
    const Canvas& c = f.canvas;
    const Point h = pose.head;
    const Colour strand = rgb(200, 200, 200);
    cairo_save(c.cr());
    if (pose.view == View::Back) {
        c.fillEllipse(h.x, h.y + 1, 13, 13, kWhite);
    } else {
        // Without this, cairo would draw a line from any current point to the start of the arc.
        cairo_new_sub_path(c.cr());
        // With y pointing up, 0 to pi is the upper half, so this caps the head and leaves the face
        // free.
        cairo_arc(c.cr(), h.x, h.y + 2, 13, 0, M_PI);
        c.setColour(kWhite);
        cairo_fill(c.cr());
        if (pose.view == View::Side) c.fillEllipse(h.x - 6, h.y, 8, 10, kWhite);
    }
    if (style == 2) {  // spikes
        for (int i = -2; i <= 2; ++i) {
            cairo_move_to(c.cr(), h.x + i * 5 - 4, h.y + 10);
            // Tips rise 22 above the head's centre in the middle, then 20 and 18 towards the
            // sides, and lean outwards because they are spaced 6 apart on bases spaced 5.
            cairo_line_to(c.cr(), h.x + i * 6, h.y + 22 - std::abs(i) * 2);
            cairo_line_to(c.cr(), h.x + i * 5 + 4, h.y + 10);
            cairo_close_path(c.cr());
        }
        c.setColour(kWhite);
        cairo_fill(c.cr());
    } else if (style == 3) {  // long, down to the shoulders
        const double backX = pose.view == View::Side ? h.x - 8 : h.x;
        const double width = pose.view == View::Side ? 8 : (pose.view == View::Back ? 14 : 15);
        // From the front the hair is two locks 6 wide, starting 9 from the centre, so the face
        // stays visible; other views get one block.
        if (pose.view == View::Front) {
            c.fillRect(h.x - 15, h.y - 16, 6, 20, kWhite);
            c.fillRect(h.x + 9, h.y - 16, 6, 20, kWhite);
        } else {
            c.fillRect(backX - width, h.y - 18, width * 2, 20, kWhite);
        }
    }
    for (int i = -1; i <= 1; ++i) c.line(h.x + i * 5, h.y + 12, h.x + i * 6, h.y + 6, 1, strand);
    cairo_restore(c.cr());
    return c;
}

Canvas drawLayer(const Pose& pose, const std::string& suffix) {
    if (suffix.empty()) return drawBody(pose);
    if (suffix == "_shirt") return drawShirt(pose);
    if (suffix == "_shirt_1") return drawShirtPattern(pose, true);
    if (suffix == "_shirt_2") return drawShirtPattern(pose, false);
    if (suffix == "_short") return drawShorts(pose);
    if (suffix == "_boots") return drawBoots(pose);
    // The last character is the style number, so "_hair_2" gives 2. This works for single digits
    // only, and any suffix not matched above also ends up here.
    return drawHair(pose, suffix.back() - '0');
}

void addLayerFrame(AtlasWriter& atlas, const std::string& name, const Pose& pose, const std::string& suffix) {
    const Point position = layerPositions().at(suffix);
    const double canvasX = kOriginX + position.x;
    const double canvasY = kCanvasHeight - position.y;
    // The source picture is centred on the layer's position, so it takes twice the longer distance
    // to a canvas edge to hold the whole canvas. The body at {4, 70} lies at canvas (52, 118),
    // which gives 104 x 236; hair at {4.5, 143} gives 106 x 286.
    const int sourceWidth = 2 * static_cast<int>(std::ceil(std::max(canvasX, kCanvasWidth - canvasX)));
    const int sourceHeight = 2 * static_cast<int>(std::ceil(std::max(canvasY, kCanvasHeight - canvasY)));
    atlas.addTrimmed(name, drawLayer(pose, suffix), sourceWidth, sourceHeight, canvasX, canvasY);
}

void addAllPoses(AtlasWriter& atlas, const std::vector<std::string>& suffixes) {
    for (const std::string& suffix : suffixes) {
        // Poses are computed again for every suffix. They depend only on direction and number, so
        // layers put in different atlases still match.
        for (const std::string& direction : playerDirections()) {
            addLayerFrame(atlas, playerStandFrame(direction, suffix), standPose(direction), suffix);
            for (int number : playerRunFrameNumbers()) {
                addLayerFrame(atlas, playerRunFrame(direction, number, suffix), runPose(direction, number), suffix);
            }
        }
        // Outside the direction loop because catch frames exist only facing the viewer.
        for (int number : playerCatchFrameNumbers()) {
            addLayerFrame(atlas, playerCatchFrame(number, suffix), catchPose(number), suffix);
        }
    }
}

// The marker over a teammate who may receive a pass: a downward arrow.
Canvas passingBallSign() {
    Canvas c(40, 40);
    // This is a plain Canvas with y pointing down, so the tip at y = 34 is the lowest point.
    cairo_move_to(c.cr(), 8, 6);
    cairo_line_to(c.cr(), 32, 6);
    cairo_line_to(c.cr(), 20, 34);
    cairo_close_path(c.cr());
    c.outlineAndFill(rgb(255, 220, 40), rgb(40, 40, 40), 3);
    return c;
}

// The layers stacked in the scene's order and tinted as a team: how a
// person checks that they make one footballer.
Canvas preview(const Pose& pose, int shirtStyle, Colour shirt, Colour pattern, Colour shorts, Colour boots,
               Colour hair, int hairStyle) {
    Canvas c(kCanvasWidth, kCanvasHeight);
    // Layers come out already the right way up and equal in size, so all are pasted at 0, 0. The
    // order matters: shorts go under the shirt, the pattern over it and hair on top.
    c.paste(drawLayer(pose, ""), 0, 0);
    c.paste(drawLayer(pose, "_short").tinted(shorts), 0, 0);
    c.paste(drawLayer(pose, "_shirt").tinted(shirt), 0, 0);
    // Style and suffix numbers are crossed: style 1 uses "_shirt_2" and style 2 uses "_shirt_1".
    if (shirtStyle == 1) c.paste(drawLayer(pose, "_shirt_2").tinted(pattern), 0, 0);
    if (shirtStyle == 2) c.paste(drawLayer(pose, "_shirt_1").tinted(pattern), 0, 0);
    c.paste(drawLayer(pose, "_boots").tinted(boots), 0, 0);
    c.paste(drawLayer(pose, "_hair_" + std::to_string(hairStyle)).tinted(hair), 0, 0);
    return c;
}

void addPreviews(PackOutput& output) {
    const Colour red = rgb(200, 20, 30), white = rgb(255, 255, 255), navy = rgb(20, 30, 90),
                 yellow = rgb(255, 210, 0), black = rgb(20, 20, 20);
    for (const std::string& direction : playerDirections()) {
        for (int number : playerRunFrameNumbers()) {
            // number % 3 + 1 rotates the hair styles: frames 1, 2 and 3 show styles 2, 3 and 1.
            output.addToSheet("preview: run " + direction + " " + std::to_string(number) + ", hoops",
                              preview(runPose(direction, number), 1, red, white, white, black, yellow, number % 3 + 1));
        }
    }
    for (int number : playerCatchFrameNumbers()) {
        output.addToSheet("preview: catch " + std::to_string(number) + ", stripes",
                          preview(catchPose(number), 2, navy, yellow, navy, red, black, number % 3 + 1));
    }
    for (const std::string& direction : playerDirections()) {
        output.addToSheet("preview: stand " + direction + ", plain",
                          preview(standPose(direction), 0, yellow, white, black, white, rgb(166, 166, 166), 2));
    }
}

}  // namespace

void drawPlayers(PackOutput& output) {
    AtlasWriter body(atlasEntry("player.plist"), 1024);
    addAllPoses(body, playerBodyLayerSuffixes());
    // Added whole, without the trimming and centring that the figure layers get.
    body.addWhole(kPassingBallSign, passingBallSign());
    body.write(output);

    AtlasWriter bootsHair(atlasEntry("boots_hair.plist"), 1024);
    addAllPoses(bootsHair, playerBootsHairLayerSuffixes());
    bootsHair.write(output);
    // Previews go to the sheet only and add nothing to either atlas.
    addPreviews(output);
}

}  // namespace pack
