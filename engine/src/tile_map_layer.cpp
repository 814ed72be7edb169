#include <utility>

#include "engine/renderer.h"
#include "engine/tile_map.h"

#include <optional>

#include "engine/bounded_number.h"

namespace engine {

// The triangles of the tiles of one tileset, in the layer's node space.
struct TileLayer::Batch {
    const Tileset* tileset = nullptr;
    std::vector<Vertex> vertices;
};

TileLayer::TileLayer() = default;
TileLayer::~TileLayer() = default;

TileLayer* TileLayer::create(TileLayerInfo info, Size mapTileSize, Tilesets tilesets) {
    if (info.columns < 0 || info.rows < 0 ||
        info.rawGids.size() != static_cast<std::size_t>(info.columns) * static_cast<std::size_t>(info.rows) ||
        !tilesets) {
        return nullptr;
    }
    auto* layer = new TileLayer();
    layer->init();
    layer->mapTileSize_ = mapTileSize;
    layer->tilesets_ = std::move(tilesets);
    layer->setName(info.name);
    layer->setOpacity(info.opacity);
    layer->setVisible(info.visible);
    layer->setContentSize(Size(mapTileSize.width * static_cast<float>(info.columns),
                               mapTileSize.height * static_cast<float>(info.rows)));
    layer->info_ = std::move(info);
    layer->autorelease();
    return layer;
}

bool TileLayer::cellIndex(Vec2 tileCoordinate, std::size_t* index) const {
    const std::optional<int> column = checkedCast<int>(tileCoordinate.x);
    const std::optional<int> row = checkedCast<int>(tileCoordinate.y);
    if (!column || !row || tileCoordinate.x < 0.0f || tileCoordinate.y < 0.0f || *column >= info_.columns ||
        *row >= info_.rows) {
        return false;
    }
    *index = static_cast<std::size_t>(*row) * static_cast<std::size_t>(info_.columns) + static_cast<std::size_t>(*column);
    return true;
}

std::uint32_t TileLayer::getTileGIDAt(Vec2 tileCoordinate, TileFlags* flags) const {
    std::size_t index = 0;
    const std::uint32_t raw = cellIndex(tileCoordinate, &index) ? info_.rawGids[index] : 0;
    if (flags) *flags = TileGid::flags(raw);
    return TileGid::gid(raw);
}

void TileLayer::setTileGID(std::uint32_t gid, Vec2 tileCoordinate, TileFlags flags) {
    std::size_t index = 0;
    if (!cellIndex(tileCoordinate, &index)) return;
    std::uint32_t raw = TileGid::gid(gid);
    if (flags.horizontal) raw |= TileGid::FlippedHorizontally;
    if (flags.vertical) raw |= TileGid::FlippedVertically;
    if (flags.diagonal) raw |= TileGid::FlippedDiagonally;
    info_.rawGids[index] = raw;
    batchesDirty_ = true;
}

namespace {

// The tileset holding a gid: the one with the highest first gid not above it.
const Tileset* tilesetFor(const std::vector<Tileset>& tilesets, std::uint32_t gid) {
    const Tileset* best = nullptr;
    for (const Tileset& tileset : tilesets) {
        if (tileset.firstGid <= gid && (!best || tileset.firstGid > best->firstGid)) best = &tileset;
    }
    if (!best || !best->texture || gid - best->firstGid >= static_cast<std::uint32_t>(best->tileCount())) {
        return nullptr;
    }
    return best;
}

// Texture coordinates of one drawn corner. (u, v) is the corner in the drawn
// tile, 0..1 from its top-left; the flips are undone in reverse order to find
// the picture's point that lands there.
Vec2 sourcePoint(float u, float v, TileFlags flags, const Rect& rect, const Texture& texture) {
    if (flags.vertical) v = 1.0f - v;
    if (flags.horizontal) u = 1.0f - u;
    if (flags.diagonal) std::swap(u, v);
    return Vec2((rect.origin.x + u * rect.size.width) / static_cast<float>(texture.width()),
                (rect.origin.y + v * rect.size.height) / static_cast<float>(texture.height()));
}

}  // namespace

void TileLayer::rebuildBatches() {
    batches_.clear();
    const std::vector<Tileset>& tilesets = *tilesets_;
    for (int row = 0; row < info_.rows; ++row) {
        for (int column = 0; column < info_.columns; ++column) {
            const std::uint32_t raw = info_.rawGids[static_cast<std::size_t>(row * info_.columns + column)];
            const std::uint32_t gid = TileGid::gid(raw);
            if (gid == 0) continue;
            const Tileset* tileset = tilesetFor(tilesets, gid);
            if (!tileset) continue;
            Batch* batch = nullptr;
            for (Batch& candidate : batches_) {
                if (candidate.tileset == tileset) batch = &candidate;
            }
            if (!batch) batch = &batches_.emplace_back(Batch{tileset, {}});

            const TileFlags flags = TileGid::flags(raw);
            const Rect source = tileset->rectForGid(gid);
            // Tiles sit on the bottom-left corner of their cell; a diagonal flip
            // swaps the drawn width and height.
            const float width = flags.diagonal ? source.size.height : source.size.width;
            const float height = flags.diagonal ? source.size.width : source.size.height;
            const float left = static_cast<float>(column) * mapTileSize_.width;
            const float bottom = static_cast<float>(info_.rows - 1 - row) * mapTileSize_.height;
            const Texture& texture = *tileset->texture;
            const Vertex bottomLeft{Vec2(left, bottom), Color4B(), sourcePoint(0, 1, flags, source, texture)};
            const Vertex bottomRight{Vec2(left + width, bottom), Color4B(), sourcePoint(1, 1, flags, source, texture)};
            const Vertex topRight{Vec2(left + width, bottom + height), Color4B(), sourcePoint(1, 0, flags, source, texture)};
            const Vertex topLeft{Vec2(left, bottom + height), Color4B(), sourcePoint(0, 0, flags, source, texture)};
            batch->vertices.insert(batch->vertices.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
        }
    }
    batchesDirty_ = false;
}

void TileLayer::draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) {
    if (batchesDirty_) rebuildBatches();
    for (const Batch& batch : batches_) {
        worldVertices_.resize(batch.vertices.size());
        for (std::size_t i = 0; i < worldVertices_.size(); ++i) {
            worldVertices_[i] =
                Vertex{toWorld.apply(batch.vertices[i].position), displayedColor, batch.vertices[i].texCoord};
        }
        renderer.drawTriangles(batch.tileset->texture.get(), worldVertices_.data(), worldVertices_.size());
    }
}

}  // namespace engine
