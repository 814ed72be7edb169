#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/value.h"

namespace engine {

// The three flip bits of a tile gid as stored in a map file. Drawing applies
// the diagonal flip (swap of x and y) first, then the horizontal, then the
// vertical one.
struct TileFlags {
    bool horizontal = false;
    bool vertical = false;
    bool diagonal = false;
    friend constexpr bool operator==(const TileFlags&, const TileFlags&) = default;
};

// Splits a raw gid from a map file into the tile's gid and its flip bits.
struct TileGid {
    static constexpr std::uint32_t FlippedHorizontally = 0x80000000u;
    static constexpr std::uint32_t FlippedVertically = 0x40000000u;
    static constexpr std::uint32_t FlippedDiagonally = 0x20000000u;
    static constexpr std::uint32_t FlipMask = FlippedHorizontally | FlippedVertically | FlippedDiagonally;

    static std::uint32_t gid(std::uint32_t raw) { return raw & ~FlipMask; }
    static TileFlags flags(std::uint32_t raw) {
        return {(raw & FlippedHorizontally) != 0, (raw & FlippedVertically) != 0, (raw & FlippedDiagonally) != 0};
    }
};

// One tileset of a map: a picture cut into tiles, numbered from firstGid.
struct Tileset {
    std::string name;
    std::uint32_t firstGid = 1;
    Size tileSize;          // pixels
    float spacing = 0.0f;   // pixels between tiles
    float margin = 0.0f;    // pixels around the tiles
    std::string imagePath;  // full path of the picture
    RefPtr<Texture> texture;

    int columns() const;
    int tileCount() const;
    // The picture's pixels (top-left origin) of a gid of this tileset.
    Rect rectForGid(std::uint32_t gid) const;
};

// A named group of objects placed on the map.
class ObjectGroup {
public:
    ObjectGroup(std::string name, ValueMap properties, ValueVector objects)
        : name_(std::move(name)), properties_(std::move(properties)), objects_(std::move(objects)) {}

    const std::string& getGroupName() const { return name_; }
    const ValueMap& getProperties() const { return properties_; }
    // Each object is a ValueMap: "name", "type", "id", "x", "y", "width",
    // "height" and its own properties. x and y are the object's bottom-left
    // corner in the map's node space (origin bottom-left, y up, map pixels).
    const ValueVector& getObjects() const { return objects_; }
    // The first object of that name; empty when there is none.
    ValueMap getObject(const std::string& name) const;

private:
    std::string name_;
    ValueMap properties_;
    ValueVector objects_;
};

// What a map file says about one layer of tiles.
struct TileLayerInfo {
    std::string name;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint32_t> rawGids;  // as stored, flip bits included, row by row from the top
    std::uint8_t opacity = 255;
    bool visible = true;
    ValueMap properties;
};

// One layer of tiles, drawn as a child of its map. Tile coordinates count
// columns from the left and rows from the top, as the map file does.
class TileLayer : public Node {
public:
    using Tilesets = std::shared_ptr<const std::vector<Tileset>>;
    // Null when the gid count does not match columns × rows.
    static TileLayer* create(TileLayerInfo info, Size mapTileSize, Tilesets tilesets);

    const std::string& getLayerName() const { return info_.name; }
    Size getLayerSize() const { return Size(static_cast<float>(info_.columns), static_cast<float>(info_.rows)); }
    // The gid at a tile coordinate with its flip bits masked off; 0 for an
    // empty cell or a coordinate outside the layer. `flags` gets the flip bits.
    std::uint32_t getTileGIDAt(Vec2 tileCoordinate, TileFlags* flags = nullptr) const;
    // Changes one cell (gid without flip bits); ignored outside the layer.
    void setTileGID(std::uint32_t gid, Vec2 tileCoordinate, TileFlags flags = {});
    const ValueMap& getProperties() const { return info_.properties; }

    // Where every tile fills its cell exactly (its tileset's tiles are the
    // map's tile size in whole pixels), the layer is drawn from pictures of
    // its tiles made once, one textured quad per block of cells: a scrolling
    // track of thousands of tiles costs a few quads a frame. A changed cell
    // makes its block's picture again at the next draw. Any other layer, and
    // one whose pictures could take more than 64 MB, is drawn tile by tile,
    // one batch of triangles per tileset.
    void draw(Renderer& renderer, const AffineTransform& toWorld, Color4B displayedColor) override;

    // Cells along each side of a block drawn as one picture: as many as fit
    // in BlockPixels, at least one.
    static constexpr int BlockPixels = 256;

private:
    struct Batch;
    struct Block;
    TileLayer();
    ~TileLayer() override;
    enum class Drawing { Unprepared, TileByTile, FromBlocks };
    using AlikeBlocks = std::map<std::vector<std::uint32_t>, RefPtr<Texture>>;
    // Chooses how the layer is drawn and makes what that needs.
    void prepare();
    bool fillsItsCell(std::uint32_t rawGid) const;
    void rebuildBatches();
    // `alike` holds the pictures made so far, keyed by the cells they show,
    // so that blocks of the same tiles share one; null: make a new one.
    void prepareBlock(Block& block, AlikeBlocks* alike) const;
    bool cellIndex(Vec2 tileCoordinate, std::size_t* index) const;

    TileLayerInfo info_;
    Size mapTileSize_;
    Tilesets tilesets_;
    Drawing drawing_ = Drawing::Unprepared;
    std::vector<Batch> batches_;  // drawn tile by tile
    std::vector<Block> blocks_;   // drawn from pictures, row by row from the top
    int blockColumns_ = 1;        // cells across a block
    int blockRows_ = 1;
    std::vector<Vertex> worldVertices_;  // reused each frame
};

// An orthogonal tile map read from a ".tmx" file. The map is a node whose
// content size is the map in pixels; its layers are its children, in file
// order, at z-orders 0, 1, 2 ... Image layers and group layers are skipped;
// objects keep only their rectangle, not their polygon or ellipse shape.
class TileMap : public Node {
public:
    // Found through FileUtils; tileset pictures are relative to the file.
    // Null (logged, naming the file and the fault) for a missing or broken map.
    static TileMap* create(const std::string& tmxFile);
    // Reads a map from text; `path` names the file in messages and anchors
    // the relative tileset pictures.
    static TileMap* createWithXml(const std::string& xml, const std::string& path);

    Size getMapSize() const { return mapSize_; }   // in tiles
    Size getTileSize() const { return tileSize_; }  // in pixels
    const ValueMap& getProperties() const { return properties_; }
    const std::vector<Tileset>& getTilesets() const { return *tilesets_; }

    TileLayer* getLayer(const std::string& name) const;
    // In file order. A layer removed from the map stays listed.
    const std::vector<RefPtr<TileLayer>>& getLayers() const { return layers_; }
    // Null when there is no group of that name.
    const ObjectGroup* getObjectGroup(const std::string& name) const;
    const std::vector<ObjectGroup>& getObjectGroups() const { return objectGroups_; }

private:
    friend class TileMapReader;
    TileMap() = default;

    Size mapSize_;
    Size tileSize_;
    ValueMap properties_;
    std::shared_ptr<const std::vector<Tileset>> tilesets_;  // shared with the layers
    std::vector<RefPtr<TileLayer>> layers_;                  // also children
    std::vector<ObjectGroup> objectGroups_;
};

}  // namespace engine
