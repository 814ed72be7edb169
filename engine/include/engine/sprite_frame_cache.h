#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/ref.h"
#include "engine/sprite_frame.h"

namespace engine {

// Frames of sprite atlases, by frame name.
//
// An atlas is a property list whose "frames" dictionary maps each frame name
// to "frame" (rect string, texture pixels), "offset" (point string), "rotated"
// (bool) and "sourceSize" (size string); "metadata" names the picture in
// "textureFileName", looked for next to the atlas first, then through FileUtils.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // False (and logged) when the atlas or its picture cannot be read. Adding
    // an atlas already loaded keeps its frames as they are; a frame name that
    // another atlas already holds keeps its first frame.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Null for an unknown name; each unknown name is logged once.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeAll();

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> loadedAtlases_;
    mutable std::set<std::string> reportedMissing_;
};

}  // namespace engine
