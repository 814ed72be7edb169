#pragma once

#include <map>
#include <string>

#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

class Renderer;

// Pictures (PNG, JPEG), keyed by full path, kept until removeAll. A picture
// is sized by its header when added and decoded when its pixels are first
// asked for (drawn), once a process.
// Used from the rendering thread only.
class TextureCache {
public:
    static TextureCache& shared();

    // The texture for a bare name (found through FileUtils) or a path. Null
    // when missing or neither sized by its header nor decodable, logged
    // naming the file; one whose pixels then fail to decode is logged then
    // and drawn transparent.
    Texture* addImage(const std::string& nameOrPath);
    Texture* getTextureForKey(const std::string& fullPath) const;
    // Decodes now every picture not decoded yet: for a waiting screen with
    // time to spare before the scenes that will draw them.
    void decodeAll();
    // Has `renderer` prepare (decode and upload) every picture it holds, so
    // that a scene built with the pictures it will show draws none for the
    // first time while it plays. Nothing for a silent renderer: a scene that
    // never draws never decodes.
    void prepareAll(Renderer& renderer);
    void removeAll();

private:
    std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
