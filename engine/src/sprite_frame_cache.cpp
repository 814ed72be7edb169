/*
 * Loads sprite atlases, which are property lists naming a picture and the rectangles of its
 * frames, and keeps the frames in one table by name. Loading resolves the atlas path, reads it,
 * finds its picture and loads the texture before adding any frame, so a failure up to that point
 * leaves the cache unchanged and a later call tries again. Lookups read the same table, whichever
 * atlas or caller filled it.
 */
#include "engine/sprite_frame_cache.h"

#include <filesystem>

#include "engine/file_utils.h"
#include "engine/geometry_strings.h"
#include "engine/log.h"
#include "engine/resource_name.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {

const Value& entry(const ValueMap& map, const std::string& key) {
    // A static null Value lets the function return a reference for an absent key too. A found
    // entry refers into the map, which must outlive its use.
    static const Value none;
    const auto found = map.find(key);
    return found == map.end() ? none : found->second;
}

// The atlas names its picture; it is looked for beside the atlas first. An
// atlas that names none uses the picture with its own name and ".png".
struct Picture {
    std::string name;
    std::string path;  // "" when not found
};

// For ui/hero.plist without a textureFileName the name is hero.png, tried as ui/hero.png and then
// as hero.png. The name is kept even when no path is found, for the caller's log line.
Picture findPicture(const std::string& atlasPath, const ValueMap& atlas) {
    const std::filesystem::path atlasFile(atlasPath);
    Picture picture{entry(entry(atlas, "metadata").asValueMap(), "textureFileName").asString(), {}};
    if (picture.name.empty()) picture.name = atlasFile.stem().string() + ".png";
    // An absolute name or one with a ".." part comes back empty, already logged, and is not looked
    // up.
    const std::string name = resourceNameFrom(atlasPath, "metadata textureFileName", picture.name);
    if (name.empty()) return picture;
    const FileUtils& files = FileUtils::shared();
    const std::string beside = files.fullPathForFilename((atlasFile.parent_path() / name).string());
    picture.path = beside.empty() ? files.fullPathForFilename(name) : beside;
    return picture;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const FileUtils& files = FileUtils::shared();
    const std::string atlasPath = files.fullPathForFilename(plist);
    if (atlasPath.empty()) {
        log("sprite atlas not found: %s", plist.c_str());
        return false;
    }
    // Keyed by the resolved path, so different names that resolve to the same path load the atlas
    // once.
    if (loadedAtlases_.count(atlasPath)) return true;

    ReadStatus status = ReadStatus::Ok;
    const ValueMap atlas = files.getValueMapFromFile(atlasPath, &status);
    if (status != ReadStatus::Ok) return false;
    const Value& frames = entry(atlas, "frames");
    if (frames.type() != Value::Type::Map) {
        log("sprite atlas has no frames dictionary: %s", atlasPath.c_str());
        return false;
    }
    const Picture picture = findPicture(atlasPath, atlas);
    Texture* texture = picture.path.empty() ? nullptr : TextureCache::shared().addImage(picture.path);
    if (!texture) {
        log("sprite atlas %s: picture %s unavailable", atlasPath.c_str(), picture.name.c_str());
        return false;
    }

    for (const auto& [name, description] : frames.asValueMap()) {
        const ValueMap& fields = description.asValueMap();
        const Value& frameRect = entry(fields, "frame");
        if (frameRect.type() != Value::Type::String) {
            log("sprite atlas %s: frame %s has no rectangle", atlasPath.c_str(), name.c_str());
            // A bad frame is skipped alone; the atlas still counts as loaded.
            continue;
        }
        const Rect rect = rectFromString(frameRect.asString());
        const Value& sourceSize = entry(fields, "sourceSize");
        const Size originalSize = sourceSize.isNull() ? rect.size : sizeFromString(sourceSize.asString());
        // emplace leaves an existing name as it is, so the frame added first wins when two atlases
        // share a name; addSpriteFrame replaces instead.
        frames_.emplace(name, SpriteFrame::create(texture, rect, entry(fields, "rotated").asBool(),
                                                  pointFromString(entry(fields, "offset").asString()), originalSize));
    }
    loadedAtlases_.insert(atlasPath);
    return true;
}

// The cache keeps its reference to the frame returned. An unknown name gives null and is logged
// only the first time, so asking every frame does not flood the log.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = frames_.find(name);
    if (found != frames_.end()) return found->second.get();
    if (reportedMissing_.insert(name).second) log("sprite frame not found: %s", name.c_str());
    return nullptr;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_.insert_or_assign(name, RefPtr<SpriteFrame>(frame));
}

// The tables are cleared together: an atlas path left behind would make the next load return true
// without adding its frames.
void SpriteFrameCache::removeAll() {
    frames_.clear();
    loadedAtlases_.clear();
    reportedMissing_.clear();
}

}  // namespace engine
