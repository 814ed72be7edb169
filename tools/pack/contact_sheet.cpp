// One PNG showing every picture and atlas frame the generator wrote, each
// fitted into a cell over a checkerboard (so white and clear parts show)
// with its name and pixel size below it.

#include <algorithm>
#include <cmath>

#include "drawings.h"

namespace pack {

namespace {

// Lays the collected pictures out row by row in a grid of fixed-size cells and saves the grid as
// one image. The sheet's size comes from the item count, so everything to be shown must be in the
// output before the call. Each cell is drawn back to front: checkerboard, scaled picture, two text
// lines, then grid lines.
constexpr int kColumns = 14;
constexpr int kCellWidth = 200;
constexpr int kPictureHeight = 150;
constexpr int kLabelHeight = 34;
constexpr int kCellHeight = kPictureHeight + kLabelHeight;

void checkerboard(const Canvas& sheet, double x, double y, double w, double h) {
    for (double cy = 0; cy < h; cy += 8) {
        for (double cx = 0; cx < w; cx += 8) {
            const bool dark = (static_cast<int>(cx / 8) + static_cast<int>(cy / 8)) % 2 == 0;
            // The last column and row are cut short so the squares never spill past the picture's
            // area.
            sheet.fillRect(x + cx, y + cy, std::min(8.0, w - cx), std::min(8.0, h - cy),
                           dark ? rgb(96, 100, 112) : rgb(132, 136, 148));
        }
    }
}

void label(const Canvas& sheet, const std::string& text, double cx, double cy, double maxSize) {
    cairo_select_font_face(sheet.cr(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    double size = maxSize;
    cairo_text_extents_t extents;
    do {
        cairo_set_font_size(sheet.cr(), size);
        cairo_text_extents(sheet.cr(), text.c_str(), &extents);
        // Lowered before the width test, so the size just measured is size + 0.5, which is what
        // gets drawn. From 12 the smallest drawn is 6.5, even if the text is still too wide.
        size -= 0.5;
    } while (extents.width > kCellWidth - 6 && size > 6);
    sheet.centredText(text, cx, cy, size + 0.5, rgb(20, 20, 20));
}

}  // namespace

void writeContactSheet(PackOutput& output, const std::filesystem::path& path) {
    const auto& items = output.sheetItems();
    // Rounds up: 14 items give 27 / 14 = 1 row, 15 give 28 / 14 = 2.
    const int rows = static_cast<int>((items.size() + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kCellWidth, rows * kCellHeight);
    sheet.fillRect(0, 0, sheet.width(), sheet.height(), rgb(245, 245, 240));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double x = static_cast<double>(i % kColumns) * kCellWidth;
        const double y = static_cast<double>(i / kColumns) * kCellHeight;
        const Canvas& picture = items[i].picture;
        // Keeps the proportions and enlarges at most twice: 320 x 480 gets min(0.594, 0.292, 2),
        // about 93 x 140.
        const double scale = std::min({1.0 * (kCellWidth - 10) / picture.width(),
                                       1.0 * (kPictureHeight - 10) / picture.height(), 2.0});
        const double w = picture.width() * scale, h = picture.height() * scale;
        const double left = x + (kCellWidth - w) / 2, top = y + (kPictureHeight - h) / 2 + 2;
        checkerboard(sheet, left, top, w, h);
        // Without the save and restore, this scale would also distort the labels and pile up from
        // cell to cell.
        cairo_save(sheet.cr());
        cairo_translate(sheet.cr(), left, top);
        cairo_scale(sheet.cr(), scale, scale);
        // Set after the transform, because cairo fixes a source's placement when it is set.
        cairo_set_source_surface(sheet.cr(), picture.surface(), 0, 0);
        cairo_paint(sheet.cr());
        cairo_restore(sheet.cr());
        label(sheet, items[i].label, x + kCellWidth / 2.0, y + kPictureHeight + 9, 12);
        label(sheet, std::to_string(picture.width()) + " x " + std::to_string(picture.height()),
              x + kCellWidth / 2.0, y + kPictureHeight + 25, 10);
        sheet.line(x, y, x, y + kCellHeight, 1, rgb(210, 210, 205));
        sheet.line(x, y, x + kCellWidth, y, 1, rgb(210, 210, 205));
    }
    if (!sheet.savePng(path.string())) output.fail("cannot write " + path.string());
}

}  // namespace pack
