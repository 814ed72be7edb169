#pragma once

#include <map>
#include <string>

#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

// Decoded pictures (PNG, JPEG), keyed by full path, kept until removeAll.
// Used from the rendering thread only.
class TextureCache {
public:
    static TextureCache& shared();

    // The texture for a bare name (found through FileUtils) or a path; decoded
    // on first use. Null when missing or undecodable, logged naming the file.
    Texture* addImage(const std::string& nameOrPath);
    Texture* getTextureForKey(const std::string& fullPath) const;
    void removeAll();

private:
    std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
