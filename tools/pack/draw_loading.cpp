// The loading screen's waiting pictures: one per screen shape (height over
// width about 1.2, 1.33, 1.6, 1.78 and 2), each full size and small.

#include <cmath>
#include <string>

#include "drawings.h"

namespace pack {

namespace {

// Paints sky, grass, goal posts, a tilted ball and two captions at whatever size is asked for,
// placing things by fractions of the width and height and sizing them by a unit tied to the width.
// drawLoadingScreens calls it twice per shape, so the small picture is drawn anew and not shrunk
// from the large one.
Canvas waitingPicture(int width, int height) {
    Canvas c(width, height);
    cairo_rectangle(c.cr(), 0, 0, width, height);
    // The stops at 0.55 and 0.56 almost touch, which makes a sharp horizon. The posts stand at
    // 0.555, between them: 444 in a picture 800 high.
    c.fillGradient(0, 0, 0, height, {{0, rgb(13, 26, 77)}, {0.55, rgb(51, 89, 166)}, {0.56, rgb(77, 148, 61)},
                                     {1, rgb(56, 115, 46)}});
    // One unit is 1/320 of the width: 1.5 pixels at width 480, 0.375 at 120.
    const double u = width / 320.0;
    // goal posts on the horizon
    const double horizon = height * 0.555;
    for (int i = 0; i < 4; ++i) {
        // i - 1.5 gives -1.5, -0.5, 0.5 and 1.5, so the posts stand 60 and 20 units either side of
        // the middle.
        const double x = width / 2.0 + (i - 1.5) * 40 * u;
        const double tall = (i == 1 || i == 2) ? 110 : 70;
        c.fillRect(x - 2 * u, horizon - tall * u, 4 * u, tall * u, rgb(245, 245, 245));
    }
    // a ball in flight
    cairo_save(c.cr());
    // Shift and turn apply only until the restore; without it the captions would be moved and
    // tilted too.
    cairo_translate(c.cr(), width * 0.62, height * 0.3);
    cairo_rotate(c.cr(), 0.7);
    c.fillEllipse(0, 0, 16 * u, 26 * u, rgb(190, 32, 28));
    c.line(0, -8 * u, 0, 8 * u, 2 * u, rgb(250, 248, 235));
    cairo_restore(c.cr());
    c.centredText("footyplay", width / 2.0, height * 0.16, 40 * u, rgb(255, 255, 255), true);
    c.centredText("Loading...", width / 2.0, height * 0.85, 18 * u, rgb(255, 255, 255));
    return c;
}

}  // namespace

void drawLoadingScreens(PackOutput& output) {
    struct Shape {
        const char* name;
        int width, height;
    };
    for (Shape shape : {Shape{"background_1_1", 480, 576}, Shape{"background_1_3", 480, 640},
                        Shape{"background_1_5", 480, 768}, Shape{"background_1_7", 450, 800},
                        Shape{"background_1_9", 400, 800}}) {
        output.jpeg(std::string(shape.name) + ".jpg", waitingPicture(shape.width, shape.height));
        // Integer division drops the remainder: 450 x 800 becomes 112 x 200.
        output.jpeg(std::string(shape.name) + "_small.jpg", waitingPicture(shape.width / 4, shape.height / 4));
    }
}

}  // namespace pack
