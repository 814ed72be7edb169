// The tile-map reader on any text, as a map file beside the demo pack's
// tileset pictures: CSV, XML and base64 layers, zlib and gzip ones among
// them. A map it gives is drawn, its cells and tiles looked up inside and
// outside the layers, and its objects read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/file_utils.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/tile_map.h"
#include "fuzz_support.h"

namespace {

// Layers bigger than this are not drawn: drawing is the scenes' cost, not the reader's.
constexpr float MaxDrawnTiles = 65536.0f;

void useLayer(engine::TileLayer& layer) {
    const engine::Size size = layer.getLayerSize();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float huge = std::numeric_limits<float>::max();
    for (const engine::Vec2 cell : {engine::Vec2(0, 0), engine::Vec2(size.width - 1, size.height - 1),
                                    engine::Vec2(size.width, 0), engine::Vec2(-1, -1), engine::Vec2(nan, 0),
                                    engine::Vec2(huge, -huge)}) {
        engine::TileFlags flags;
        const std::uint32_t gid = layer.getTileGIDAt(cell, &flags);
        layer.setTileGID(gid, cell, flags);
    }
    if (size.width * size.height <= MaxDrawnTiles) {
        engine::SilentRenderer renderer;
        layer.draw(renderer, engine::AffineTransform::identity(), engine::Color4B(255, 255, 255, 255));
    }
}

void useMap(engine::TileMap& map) {
    for (const engine::RefPtr<engine::TileLayer>& layer : map.getLayers()) useLayer(*layer);
    for (const engine::Tileset& tileset : map.getTilesets()) {
        const int count = tileset.tileCount();
        fuzz::require(count >= 0, "a tileset holds no negative count of tiles");
        for (int tile = 0; tile < std::min(count, 16); ++tile) {
            const engine::Rect rect = tileset.rectForGid(tileset.firstGid + static_cast<std::uint32_t>(tile));
            fuzz::require(std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y), "tiles at finite places");
        }
    }
    for (const engine::ObjectGroup& group : map.getObjectGroups()) {
        for (const engine::Value& object : group.getObjects()) static_cast<void>(object.asValueMap().size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    engine::FileUtils::shared().setResourceRoots({FOOTY_PACK_DIR});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    if (engine::TileMap* map = engine::TileMap::createWithXml(xml, FOOTY_PACK_DIR "/Icons/fuzz.tmx")) useMap(*map);
    engine::AutoreleasePool::shared().drain();
    return 0;
}
