#pragma once

// Collects frames, lays them out on one texture and writes the texture with
// its XML property list ("frames" and "metadata").

#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "manifest.h"
#include "output.h"

namespace pack {

class AtlasWriter {
public:
    // Writes `atlas`'s files; write() fails the output unless exactly the
    // frames the atlas lists were added.
    AtlasWriter(const AtlasEntry& atlas, int textureWidth);

    // The whole canvas is the frame, untrimmed.
    void addWhole(const std::string& name, const Canvas& canvas);
    // Only the drawn pixels are stored; the frame's untrimmed picture is
    // sourceWidth x sourceHeight with its centre on canvas point (centreX, centreY),
    // so a sprite showing it puts the drawing where it was on the canvas.
    void addTrimmed(const std::string& name, const Canvas& canvas, int sourceWidth, int sourceHeight,
                    double centreX, double centreY);
    // As addWhole, at a fixed place of the texture (top-left, texture pixels).
    void addWholeAt(const std::string& name, const Canvas& canvas, int x, int y);

    void write(PackOutput& output);

private:
    struct Frame {
        std::string name;
        Canvas pixels;
        int sourceWidth = 0, sourceHeight = 0;
        double offsetX = 0, offsetY = 0;
        std::optional<std::pair<int, int>> fixedAt;
        int x = 0, y = 0;
    };

    const AtlasEntry& atlas_;
    int textureWidth_;
    std::vector<Frame> frames_;
};

}  // namespace pack
