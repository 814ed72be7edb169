#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/bounded_number.h"
#include "engine/renderer.h"
#include "engine/tile_map.h"

namespace engine {

// The triangles of the tiles of one tileset, in the layer's node space.
struct TileLayer::Batch {
    const Tileset* tileset = nullptr;
    std::vector<Vertex> vertices;
};

// A block of cells drawn as one picture. The picture covers the block's
// cells that show a tile and those between them; cells without a tile are
// transparent in it.
struct TileLayer::Block {
    int firstColumn = 0;  // the block's top-left cell
    int firstRow = 0;
    RefPtr<Texture> picture;  // null when no cell of the block shows a tile
    std::array<Vertex, 6> corners{};  // the picture's two triangles in node space
    bool stale = true;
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
    if (drawing_ == Drawing::FromBlocks && fillsItsCell(raw)) {
        const std::size_t column = index % static_cast<std::size_t>(info_.columns);
        const std::size_t row = index / static_cast<std::size_t>(info_.columns);
        const std::size_t blocksAcross =
            (static_cast<std::size_t>(info_.columns) + static_cast<std::size_t>(blockColumns_) - 1) /
            static_cast<std::size_t>(blockColumns_);
        blocks_[row / static_cast<std::size_t>(blockRows_) * blocksAcross + column / static_cast<std::size_t>(blockColumns_)]
            .stale = true;
    } else {
        drawing_ = Drawing::Unprepared;
    }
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

// The most bytes a layer's block pictures may take.
constexpr std::size_t BlockPictureBudget = 64u << 20;

// A picture side a block can be made of: whole pixels, and not so many that
// a block's picture could outgrow what a GPU takes.
bool wholePixels(float extent) { return extent >= 1.0f && extent <= 4096.0f && std::floor(extent) == extent; }
bool wholeOffset(float extent) { return extent >= 0.0f && extent <= 4096.0f && std::floor(extent) == extent; }

// The six corners of two triangles showing a whole texture upright over `area`.
std::array<Vertex, 6> quadCorners(const Rect& area) {
    const float left = area.origin.x, bottom = area.origin.y;
    const float right = left + area.size.width, top = bottom + area.size.height;
    const Vertex bottomLeft{Vec2(left, bottom), Color4B(), Vec2(0, 1)};
    const Vertex bottomRight{Vec2(right, bottom), Color4B(), Vec2(1, 1)};
    const Vertex topRight{Vec2(right, top), Color4B(), Vec2(1, 0)};
    const Vertex topLeft{Vec2(left, top), Color4B(), Vec2(0, 0)};
    return {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft};
}

// Copies one tile, its flips applied, into a picture `pitch` pixels wide
// with the tile's top-left at (x, y). The tile is `side` pixels both ways
// when it is flipped diagonally.
void copyTile(const Texture& tiles, const Rect& source, TileFlags flags, std::vector<std::uint8_t>& picture, int pitch,
              int x, int y) {
    const int width = static_cast<int>(source.size.width), height = static_cast<int>(source.size.height);
    const int left = static_cast<int>(source.origin.x), top = static_cast<int>(source.origin.y);
    const std::uint8_t* from = tiles.pixels().data();
    const std::size_t fromPitch = static_cast<std::size_t>(tiles.width());
    std::uint8_t* to = picture.data();
    const std::size_t toPitch = static_cast<std::size_t>(pitch);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int dy = 0; dy < height; ++dy) {
        std::uint8_t* row = to + ((static_cast<std::size_t>(y + dy)) * toPitch + static_cast<std::size_t>(x)) * 4;
        if (flags == TileFlags{}) {
            std::memcpy(row, from + (static_cast<std::size_t>(top + dy) * fromPitch + static_cast<std::size_t>(left)) * 4,
                        rowBytes);
            continue;
        }
        // The drawn pixel (dx, dy) shows the picture's pixel found by undoing
        // the flips in reverse order, as the corners of a drawn tile do.
        for (int dx = 0; dx < width; ++dx) {
            int u = dx, v = dy;
            if (flags.vertical) v = height - 1 - v;
            if (flags.horizontal) u = width - 1 - u;
            if (flags.diagonal) std::swap(u, v);
            std::memcpy(row + static_cast<std::size_t>(dx) * 4,
                        from + (static_cast<std::size_t>(top + v) * fromPitch + static_cast<std::size_t>(left + u)) * 4, 4);
        }
    }
}

}  // namespace

bool TileLayer::fillsItsCell(std::uint32_t rawGid) const {
    const std::uint32_t gid = TileGid::gid(rawGid);
    const Tileset* tileset = gid == 0 ? nullptr : tilesetFor(*tilesets_, gid);
    // A cell that shows nothing is drawn as nothing either way.
    if (!tileset) return true;
    const Size tile = tileset->tileSize;
    if (tile.width != mapTileSize_.width || tile.height != mapTileSize_.height || !wholePixels(tile.width) ||
        !wholePixels(tile.height) || !wholeOffset(tileset->margin) || !wholeOffset(tileset->spacing)) {
        return false;
    }
    const Rect source = tileset->rectForGid(gid);
    const bool inside = source.origin.x >= 0.0f && source.origin.y >= 0.0f &&
                        source.origin.x + source.size.width <= static_cast<float>(tileset->texture->width()) &&
                        source.origin.y + source.size.height <= static_cast<float>(tileset->texture->height());
    // A diagonal flip swaps the drawn width and height: only a square tile still fills its cell.
    return inside && (!TileGid::flags(rawGid).diagonal || tile.width == tile.height);
}

void TileLayer::prepare() {
    batches_.clear();
    blocks_.clear();
    bool blocks = wholePixels(mapTileSize_.width) && wholePixels(mapTileSize_.height);
    std::size_t shown = 0;
    for (std::size_t i = 0; blocks && i < info_.rawGids.size(); ++i) {
        const std::uint32_t gid = TileGid::gid(info_.rawGids[i]);
        blocks = fillsItsCell(info_.rawGids[i]);
        if (gid != 0 && tilesetFor(*tilesets_, gid)) ++shown;
    }
    // The pictures hold at most every shown tile's pixels; a layer that
    // could outgrow the budget is drawn tile by tile.
    const double pictureBytes = static_cast<double>(shown) * mapTileSize_.width * mapTileSize_.height * 4.0;
    if (!blocks || pictureBytes > static_cast<double>(BlockPictureBudget)) {
        rebuildBatches();
        drawing_ = Drawing::TileByTile;
        return;
    }
    blockColumns_ = std::max(1, BlockPixels / static_cast<int>(mapTileSize_.width));
    blockRows_ = std::max(1, BlockPixels / static_cast<int>(mapTileSize_.height));
    AlikeBlocks alike;
    for (int row = 0; row < info_.rows; row += blockRows_) {
        for (int column = 0; column < info_.columns; column += blockColumns_) {
            Block& block = blocks_.emplace_back();
            block.firstColumn = column;
            block.firstRow = row;
            prepareBlock(block, &alike);
        }
    }
    drawing_ = Drawing::FromBlocks;
}

void TileLayer::prepareBlock(Block& block, AlikeBlocks* alike) const {
    block.stale = false;
    block.picture = nullptr;
    const std::vector<Tileset>& tilesets = *tilesets_;
    const int lastColumn = std::min(info_.columns, block.firstColumn + blockColumns_) - 1;
    const int lastRow = std::min(info_.rows, block.firstRow + blockRows_) - 1;
    auto rawAt = [this](int column, int row) {
        return info_.rawGids[static_cast<std::size_t>(row) * static_cast<std::size_t>(info_.columns) +
                             static_cast<std::size_t>(column)];
    };
    auto shows = [&](std::uint32_t raw) { return TileGid::gid(raw) != 0 && tilesetFor(tilesets, TileGid::gid(raw)); };
    // The cells that show a tile, from the first to the last both ways.
    int left = lastColumn + 1, right = -1, top = lastRow + 1, bottom = -1;
    for (int row = block.firstRow; row <= lastRow; ++row) {
        for (int column = block.firstColumn; column <= lastColumn; ++column) {
            if (!shows(rawAt(column, row))) continue;
            left = std::min(left, column), right = std::max(right, column);
            top = std::min(top, row), bottom = std::max(bottom, row);
        }
    }
    if (right < 0) return;

    const int tileWidth = static_cast<int>(mapTileSize_.width), tileHeight = static_cast<int>(mapTileSize_.height);
    block.corners = quadCorners(Rect(static_cast<float>(left * tileWidth),
                                     static_cast<float>((info_.rows - 1 - bottom) * tileHeight),
                                     static_cast<float>((right - left + 1) * tileWidth),
                                     static_cast<float>((bottom - top + 1) * tileHeight)));
    // Keyed by the covered cells' size and gids: where the picture lies does not change it.
    std::vector<std::uint32_t> cells{static_cast<std::uint32_t>(right - left + 1), static_cast<std::uint32_t>(bottom - top + 1)};
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column) cells.push_back(rawAt(column, row));
    if (alike) {
        if (const auto found = alike->find(cells); found != alike->end()) {
            block.picture = found->second;
            return;
        }
    }
    const int width = (right - left + 1) * tileWidth, height = (bottom - top + 1) * tileHeight;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const std::uint32_t raw = rawAt(column, row);
            if (!shows(raw)) continue;
            const Tileset& tileset = *tilesetFor(tilesets, TileGid::gid(raw));
            copyTile(*tileset.texture, tileset.rectForGid(TileGid::gid(raw)), TileGid::flags(raw), rgba, width,
                     (column - left) * tileWidth, (row - top) * tileHeight);
        }
    }
    block.picture = Texture::createWithPixels(width, height, std::move(rgba), "tile layer " + info_.name);
    if (alike) alike->emplace(std::move(cells), block.picture);
}

void TileLayer::rebuildBatches() {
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
}

void TileLayer::draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) {
    if (drawing_ == Drawing::Unprepared) prepare();
    for (Block& block : blocks_) {
        if (block.stale) prepareBlock(block, nullptr);
        if (!block.picture) continue;
        worldVertices_.resize(block.corners.size());
        for (std::size_t i = 0; i < block.corners.size(); ++i) {
            worldVertices_[i] =
                Vertex{toWorld.apply(block.corners[i].position), displayedColor, block.corners[i].texCoord};
        }
        renderer.drawTriangles(block.picture.get(), worldVertices_.data(), worldVertices_.size());
    }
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
