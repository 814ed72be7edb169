/*
 * Gathers named pictures, places them on one texture and writes that texture as a PNG along with a
 * property list saying where each picture lies. The add calls only store frames with their source
 * size and offset. Writing then checks the names, takes over the fixed positions, packs the other
 * frames on shelves, and pastes and describes each frame. Positions are stored in the frames
 * themselves, so the layout has to be complete before the drawing pass.
 */
#include "atlas_writer.h"

#include <plist/plist.h>

#include <algorithm>
#include <set>
#include <cstdlib>
#include <sstream>

namespace pack {

namespace {

constexpr int kPadding = 2;

// Stream formatting leaves out a needless fraction: 12.0 becomes 12, while 0.5 stays 0.5.
std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string pointString(double x, double y) { return "{" + number(x) + "," + number(y) + "}"; }

std::string rectString(int x, int y, int w, int h) {
    return "{" + pointString(x, y) + "," + pointString(w, h) + "}";
}

}  // namespace

// Only a reference to the entry is kept, so the entry must outlive the writer.
AtlasWriter::AtlasWriter(const AtlasEntry& atlas, int textureWidth) : atlas_(atlas), textureWidth_(textureWidth) {}

void AtlasWriter::addWhole(const std::string& name, const Canvas& canvas) {
    frames_.push_back({name, canvas, canvas.width(), canvas.height(), 0, 0, std::nullopt});
}

void AtlasWriter::addWholeAt(const std::string& name, const Canvas& canvas, int x, int y) {
    frames_.push_back({name, canvas, canvas.width(), canvas.height(), 0, 0, std::make_pair(x, y)});
}

// The offset runs from the picture's centre to the box's centre, with y turned to point up. With
// the centre at (50,50) and a 20 x 10 box at (60,20), the box centre is (70,25) and the offset is
// (20,25).
void AtlasWriter::addTrimmed(const std::string& name, const Canvas& canvas, int sourceWidth, int sourceHeight,
                             double centreX, double centreY) {
    PixelBox box = canvas.contentBounds();
    if (box.empty()) {
        // A blank canvas still gets a frame: one pixel at the picture's centre.
        box = {static_cast<int>(centreX), static_cast<int>(centreY), 1, 1};
    }
    const double boxCentreX = box.x + box.width / 2.0;
    const double boxCentreY = box.y + box.height / 2.0;
    frames_.push_back({name, canvas.crop(box), sourceWidth, sourceHeight, boxCentreX - centreX,
                       centreY - boxCentreY, std::nullopt});
}

void AtlasWriter::write(PackOutput& output) {
    std::set<std::string> added, listed(atlas_.frames.begin(), atlas_.frames.end());
    for (const Frame& frame : frames_) added.insert(frame.name);
    // The set merges equal names, so comparing the counts is what catches a frame added twice.
    if (added != listed || added.size() != frames_.size()) {
        output.fail(atlas_.file + ": the frames drawn differ from the frames listed");
    }
    // Shelves of frames sorted by height, below every fixed frame's band start.
    std::vector<Frame*> packed;
    int textureHeight = 0;
    // Larger than any real row, so without fixed frames the overlap check below cannot fail.
    int firstFixedY = 1 << 30;
    for (Frame& frame : frames_) {
        if (frame.fixedAt) {
            frame.x = frame.fixedAt->first;
            frame.y = frame.fixedAt->second;
            firstFixedY = std::min(firstFixedY, frame.y);
            textureHeight = std::max(textureHeight, frame.y + frame.pixels.height());
        } else {
            // Points into frames_, which must not grow until the layout is done.
            packed.push_back(&frame);
        }
    }
    // Tallest first keeps the heights on a shelf close together. The stable sort leaves equal
    // heights in the order they were added, so the layout is repeatable.
    std::stable_sort(packed.begin(), packed.end(),
                     [](const Frame* a, const Frame* b) { return a->pixels.height() > b->pixels.height(); });
    int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;
    for (Frame* frame : packed) {
        // Opens a new shelf when the frame and its right-hand padding do not fit. On a 64 pixel
        // texture two 30 pixel frames do not share a shelf: the second would start at 34 and need
        // 34 + 30 + 2 = 66.
        if (shelfX + frame->pixels.width() + kPadding > textureWidth_) {
            shelfY += shelfHeight + kPadding;
            shelfX = kPadding;
            shelfHeight = 0;
        }
        frame->x = shelfX;
        frame->y = shelfY;
        shelfX += frame->pixels.width() + kPadding;
        shelfHeight = std::max(shelfHeight, frame->pixels.height());
        textureHeight = std::max(textureHeight, shelfY + frame->pixels.height() + kPadding);
    }
    // The last shelf reaches furthest down, so it alone is compared with the topmost fixed row.
    if (!packed.empty() && shelfY + shelfHeight > firstFixedY) {
        output.fail(atlas_.file + ": packed frames run into the fixed rows");
    }

    Canvas texture(textureWidth_, textureHeight);
    plist_t frames = plist_new_dict();
    for (const Frame& frame : frames_) {
        texture.paste(frame.pixels, frame.x, frame.y);
        plist_t entry = plist_new_dict();
        plist_dict_set_item(entry, "frame",
                            plist_new_string(rectString(frame.x, frame.y, frame.pixels.width(),
                                                        frame.pixels.height()).c_str()));
        plist_dict_set_item(entry, "offset", plist_new_string(pointString(frame.offsetX, frame.offsetY).c_str()));
        plist_dict_set_item(entry, "rotated", plist_new_bool(0));
        // Turns the offset back into a top-left corner with y pointing down. For a 100 x 100
        // source, the 20 x 10 box with offset (20,25) gives 50 + 20 - 10 = 60 and 50 - 25 - 5 =
        // 20.
        const double colourX = frame.sourceWidth / 2.0 + frame.offsetX - frame.pixels.width() / 2.0;
        const double colourY = frame.sourceHeight / 2.0 - frame.offsetY - frame.pixels.height() / 2.0;
        plist_dict_set_item(entry, "sourceColorRect",
                            plist_new_string(("{" + pointString(colourX, colourY) + "," +
                                              pointString(frame.pixels.width(), frame.pixels.height()) + "}")
                                                 .c_str()));
        plist_dict_set_item(entry, "sourceSize",
                            plist_new_string(pointString(frame.sourceWidth, frame.sourceHeight).c_str()));
        plist_dict_set_item(frames, frame.name.c_str(), entry);
        output.addToSheet(frame.name, frame.pixels);
    }
    plist_t metadata = plist_new_dict();
    plist_dict_set_item(metadata, "format", plist_new_uint(2));
    plist_dict_set_item(metadata, "textureFileName", plist_new_string(atlas_.texture.c_str()));
    plist_dict_set_item(metadata, "realTextureFileName", plist_new_string(atlas_.texture.c_str()));
    plist_dict_set_item(metadata, "size", plist_new_string(pointString(textureWidth_, textureHeight).c_str()));
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "frames", frames);
    plist_dict_set_item(root, "metadata", metadata);

    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    output.text(Folder::Icons, atlas_.file, std::string(xml, length));
    plist_to_xml_free(xml);
    // Each dictionary owns the nodes put into it, so freeing the root frees the whole tree.
    plist_free(root);

    if (!texture.savePng(output.pathFor(Folder::Icons, atlas_.texture).string())) {
        output.fail("cannot write " + atlas_.texture);
    }
}

}  // namespace pack
