#pragma once

#include <cstdint>

namespace engine::platform {

// A drawing back end that keeps uploads of engine textures. Texture has one
// destruction observer; this list passes each destruction on to every live
// back end, so a software and a GL renderer can live side by side.
class TextureUploadOwner {
public:
    // The texture with this id is gone: drop its upload.
    virtual void forgetUpload(std::uint64_t textureId) = 0;

protected:
    ~TextureUploadOwner() = default;
};

void addTextureUploadOwner(TextureUploadOwner* owner);
void removeTextureUploadOwner(TextureUploadOwner* owner);

}  // namespace engine::platform
