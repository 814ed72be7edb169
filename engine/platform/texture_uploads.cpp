/*
 * Keeps the list of live back ends and holds Texture's destruction observer while the list has
 * entries.
 */
#include "texture_uploads.h"

#include <algorithm>
#include <vector>

#include "engine/texture.h"

namespace engine::platform {

namespace {

// Never destroyed: back ends that live until the process exits still reach it.
std::vector<TextureUploadOwner*>& owners() {
    static auto* const live = new std::vector<TextureUploadOwner*>();
    return *live;
}

// Walks the live list itself, so a forgetUpload() must not add or remove owners.
void onTextureDestroyed(std::uint64_t textureId) {
    for (TextureUploadOwner* owner : owners()) owner->forgetUpload(textureId);
}

}  // namespace

void addTextureUploadOwner(TextureUploadOwner* owner) {
    owners().push_back(owner);
    Texture::setDestructionObserver(&onTextureDestroyed);
}

void removeTextureUploadOwner(TextureUploadOwner* owner) {
    auto& live = owners();
    // Erases every copy of the pointer, so one removal undoes repeated adds.
    live.erase(std::remove(live.begin(), live.end(), owner), live.end());
    if (live.empty()) Texture::setDestructionObserver(nullptr);
}

}  // namespace engine::platform
