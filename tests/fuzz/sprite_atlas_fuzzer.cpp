// The sprite-frame atlas reader on any file, as an atlas among the demo
// pack's pictures: every frame it takes is looked up by name and drawn as a
// sprite; then the cache is emptied for the next input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/file_utils.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/value.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    engine::FileUtils::shared().setResourceRoots({FOOTY_PACK_DIR});
    engine::FileUtils::shared().setSearchPaths({"Icons"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string atlas = fuzz::writeScratchFile("atlas.plist", data, size);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    if (cache.addSpriteFramesWithFile(atlas)) {
        const engine::ValueMap root = engine::FileUtils::shared().getValueMapFromFile(atlas);
        const auto frames = root.find("frames");
        fuzz::require(frames != root.end() && frames->second.type() == engine::Value::Type::Map,
                      "an atlas taken has its frames");
        for (const auto& [name, description] : frames->second.asValueMap()) {
            engine::SpriteFrame* frame = cache.getSpriteFrameByName(name);
            if (!frame) continue;
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
            fuzz::require(sprite != nullptr, "a frame taken makes a sprite");
            engine::SilentRenderer renderer;
            sprite->draw(renderer, engine::AffineTransform::identity(), engine::Color4B(255, 255, 255, 255));
        }
    }
    cache.removeAll();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
