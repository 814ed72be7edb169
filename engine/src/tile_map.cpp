/*
 * Works out where tiles lie in a tileset picture and finds a map's layers, object groups and
 * objects by name. Column and tile counts are computed from the texture on each call, not stored.
 * Name searches are linear and return the first match.
 */
#include "engine/tile_map.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/bounded_number.h"

namespace engine {

namespace {

int tilesAlong(float imageExtent, float tileExtent, float spacing, float margin) {
    if (!(tileExtent > 0.0f)) return 0;
    // The last tile has no spacing after it, so one spacing is added before dividing. Extent 69,
    // tile 16, spacing 1 and margin 1 give 68 / 17 = 4 tiles.
    const double usable = static_cast<double>(imageExtent) - 2.0 * margin + spacing;
    // A count no int holds (or NaN) gives no tiles.
    return std::max(0, checkedCast<int>(usable / (static_cast<double>(tileExtent) + spacing)).value_or(0));
}

}  // namespace

int Tileset::columns() const {
    return texture ? tilesAlong(static_cast<float>(texture->width()), tileSize.width, spacing, margin) : 0;
}

int Tileset::tileCount() const {
    if (!texture) return 0;
    // Multiplied in 64 bits, as the product of two ints can overflow an int; the result is capped
    // below.
    const std::int64_t count = static_cast<std::int64_t>(columns()) *
                               tilesAlong(static_cast<float>(texture->height()), tileSize.height, spacing, margin);
    return static_cast<int>(std::min<std::int64_t>(count, std::numeric_limits<int>::max()));
}

Rect Tileset::rectForGid(std::uint32_t gid) const {
    // At least 1, so a tileset with no columns does not divide by zero.
    const int perRow = std::max(1, columns());
    // Expects a gid without flip bits and not below firstGid. With 4 columns, firstGid 1 and the
    // sizes above, gid 6 is local 5: column 1, row 1, origin (18, 18).
    const auto local = static_cast<int>(gid - firstGid);
    const int column = local % perRow;
    const int row = local / perRow;
    return Rect(margin + static_cast<float>(column) * (tileSize.width + spacing),
                margin + static_cast<float>(row) * (tileSize.height + spacing), tileSize.width, tileSize.height);
}

ValueMap ObjectGroup::getObject(const std::string& name) const {
    for (const Value& object : objects_) {
        const ValueMap& fields = object.asValueMap();
        const auto found = fields.find("name");
        if (found != fields.end() && found->second.asString() == name) return fields;
    }
    return {};
}

TileLayer* TileMap::getLayer(const std::string& name) const {
    for (const RefPtr<TileLayer>& layer : layers_) {
        if (layer->getLayerName() == name) return layer.get();
    }
    return nullptr;
}

const ObjectGroup* TileMap::getObjectGroup(const std::string& name) const {
    for (const ObjectGroup& group : objectGroups_) {
        if (group.getGroupName() == name) return &group;
    }
    return nullptr;
}

}  // namespace engine
