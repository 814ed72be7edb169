/*
 * Builds a tile map from the XML of a map file. Tilesets are read first, because the gids of each
 * layer are checked against them; then the map's children are walked in document order, giving
 * drawn layers and object groups. Tile data passes through text decoding, optional decompression
 * and conversion to gids before a layer is created. Any fault in a tileset or a layer is logged
 * with the map's path and comes back as null, which drops the half-built map.
 */
#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "engine/bounded_number.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/resource_name.h"
#include "engine/texture_cache.h"
#include "engine/tile_map.h"
#include "tile_map_data.h"

namespace engine {

namespace {

// More tiles than any map a scene scrolls; a file claiming more is refused
// before its data is read.
constexpr std::uint64_t MaxTiles = 1u << 24;
// Spacing and margin, in pixels of a tileset's picture.
constexpr NumberRange PixelRange{0.0, 100000.0};

// A tile width or height: positive, finite, and far below what a float can hold.
bool isPositiveSize(float pixels) {
    // NaN fails the first comparison and infinity the second, so neither gets through.
    return pixels > 0.0f && pixels <= PixelRange.high;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // The slash is kept, so a file name can be appended directly: "maps/a.tmx" gives "maps/". A
    // path without a slash gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Typed map-file properties: int, float and bool become numbers and bools,
// every other type (string, color, file, object) stays text.
ValueMap readProperties(const pugi::xml_node& owner) {
    ValueMap properties;
    for (const pugi::xml_node& property : owner.child("properties").children("property")) {
        const std::string type = property.attribute("type").as_string("string");
        const pugi::xml_attribute valueAttribute = property.attribute("value");
        // A property may carry its value as the element's text instead of an attribute. Strings
        // and bools accept both forms; int and float read the attribute alone and become 0 without
        // it.
        const std::string text = valueAttribute ? valueAttribute.as_string() : property.text().as_string();
        Value value;
        if (type == "int") {
            value = Value(property.attribute("value").as_int());
        } else if (type == "float") {
            value = Value(property.attribute("value").as_float());
        } else if (type == "bool") {
            value = Value(text == "true" || text == "1");
        } else {
            value = Value(text);
        }
        // When a name occurs twice, the later property replaces the earlier one.
        properties[property.attribute("name").as_string()] = std::move(value);
    }
    return properties;
}

}  // namespace

// Turns the XML of a map file into a TileMap; the first fault ends the read.
class TileMapReader {
public:
    explicit TileMapReader(std::string path) : path_(std::move(path)), folder_(folderOf(path_)) {}

    // Returns an autoreleased map, or null after logging the first fault. Sizes are checked before
    // anything is computed from them or loaded for them.
    TileMap* read(const std::string& xml) {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
        if (!parsed) return fail(std::string("XML is broken: ") + parsed.description());
        const pugi::xml_node mapNode = document.child("map");
        if (!mapNode) return fail("there is no <map> element");

        const std::string orientation = mapNode.attribute("orientation").as_string("orthogonal");
        if (orientation != "orthogonal") return fail("orientation \"" + orientation + "\" is not supported");
        // A missing or unreadable number comes back as 0, which the check below refuses along with
        // negative ones.
        const int columns = mapNode.attribute("width").as_int();
        const int rows = mapNode.attribute("height").as_int();
        const float tileWidth = mapNode.attribute("tilewidth").as_float();
        const float tileHeight = mapNode.attribute("tileheight").as_float();
        if (columns <= 0 || rows <= 0 || !isPositiveSize(tileWidth) || !isPositiveSize(tileHeight)) {
            return fail("the map's width, height, tilewidth and tileheight must be positive");
        }
        // Multiplied in 64 bits, since two large ints could overflow 32. A map of 4096 x 4096 is
        // exactly 16777216 tiles and passes; 5000 x 4000 is 20000000 and is refused.
        if (static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rows) > MaxTiles) {
            return fail("the map's " + std::to_string(columns) + " x " + std::to_string(rows) + " tiles are more than " +
                        std::to_string(MaxTiles));
        }

        // Shared between the map and all its layers. The list is complete before the first layer
        // is created; layers keep pointers to its elements while drawing, so growing it later
        // would leave those dangling.
        auto tilesets = std::make_shared<std::vector<Tileset>>();
        for (const pugi::xml_node& tilesetNode : mapNode.children("tileset")) {
            std::optional<Tileset> tileset = readTileset(tilesetNode);
            if (!tileset) return nullptr;
            tilesets->push_back(std::move(*tileset));
        }

        // Held by a RefPtr so that the early return on a bad layer frees the map and what was
        // already added to it.
        RefPtr<TileMap> map(new TileMap());
        map->release();  // the RefPtr holds the only reference until the end
        map->init();
        map->mapSize_ = Size(static_cast<float>(columns), static_cast<float>(rows));
        map->tileSize_ = Size(tileWidth, tileHeight);
        map->setContentSize(Size(tileWidth * static_cast<float>(columns), tileHeight * static_cast<float>(rows)));
        map->properties_ = readProperties(mapNode);
        map->tilesets_ = tilesets;

        // Counts drawn layers, not elements: with an object group between two layers, the layers
        // still get 0 and 1. Later layers in the file therefore get the higher order.
        int zOrder = 0;
        for (const pugi::xml_node& child : mapNode.children()) {
            if (std::strcmp(child.name(), "layer") == 0) {
                TileLayer* layer = readLayer(child, columns, rows, map->tileSize_, map->tilesets_);
                if (!layer) return nullptr;
                map->addChild(layer, zOrder++);
                map->layers_.push_back(layer);
            } else if (std::strcmp(child.name(), "objectgroup") == 0) {
                // Object groups need the map's height in pixels to turn the file's downward y into
                // the upward y of node space.
                map->objectGroups_.push_back(readObjectGroup(child, map->getContentSize().height));
            } else if (std::strcmp(child.name(), "imagelayer") == 0 || std::strcmp(child.name(), "group") == 0) {
                // Reported but not treated as a fault. Layers nested inside a <group> are not
                // visited, so they are missing from the map too.
                log("tile map %s: <%s> \"%s\" is not drawn", path_.c_str(), child.name(),
                    child.attribute("name").as_string());
            }
        }
        // The extra reference outlives the RefPtr, which lets go on return, and is handed to the
        // autorelease pool. The caller must retain the map to keep it.
        map->retain();
        map->autorelease();
        return map.get();
    }

private:
    // Returning nullptr_t lets the same call end functions that return a TileMap pointer and ones
    // that return a TileLayer pointer.
    std::nullptr_t fail(const std::string& what) {
        log("tile map %s: %s", path_.c_str(), what.c_str());
        return nullptr;
    }

    // Reads a tileset written inside the map or in a file of its own, and loads its picture. The
    // first gid is taken from the map's element in both cases, as it depends on the map and not on
    // the tileset.
    std::optional<Tileset> readTileset(const pugi::xml_node& reference) {
        Tileset tileset;
        tileset.firstGid = reference.attribute("firstgid").as_uint(1);
        // Owns the nodes of an external file. It must live as long as `node`, which is merely a
        // handle into it once redirected below.
        pugi::xml_document external;
        pugi::xml_node node = reference;
        std::string imageFolder = folder_;
        // The null default tells a missing attribute, meaning an inline tileset, from one that is
        // present.
        if (const char* source = reference.attribute("source").as_string(nullptr)) {
            // An external tileset file: its picture is relative to that file.
            const std::string tsxName = resourceNameFrom(path_, "tileset source", source);
            if (tsxName.empty()) return failTileset(std::string("tileset file ") + source + " cannot be read");
            const std::string tsxPath = folder_ + tsxName;
            const std::optional<std::string> text = FileUtils::shared().readText(tsxPath);
            if (!text) return failTileset("tileset file " + tsxPath + " cannot be read");
            if (!external.load_buffer(text->data(), text->size())) return failTileset("tileset file " + tsxPath + " is broken");
            node = external.child("tileset");
            if (!node) return failTileset("tileset file " + tsxPath + " has no <tileset> element");
            // For a tileset at "maps/sets/b.tsx" this gives "maps/sets/", so its picture is looked
            // up there and not beside the map.
            imageFolder = folderOf(tsxPath);
        }
        tileset.name = node.attribute("name").as_string();
        tileset.tileSize = Size(node.attribute("tilewidth").as_float(), node.attribute("tileheight").as_float());
        tileset.spacing = node.attribute("spacing").as_float();
        tileset.margin = node.attribute("margin").as_float();
        // A missing firstgid was read as 1, but an explicit 0 is refused: gid 0 marks an empty
        // cell and cannot belong to a tileset.
        if (tileset.firstGid == 0 || !isPositiveSize(tileset.tileSize.width) || !isPositiveSize(tileset.tileSize.height)) {
            return failTileset("tileset \"" + tileset.name + "\" needs a positive firstgid, tilewidth and tileheight");
        }
        if (!PixelRange.contains(tileset.spacing) || !PixelRange.contains(tileset.margin)) {
            return failTileset("tileset \"" + tileset.name + "\" needs a spacing and a margin of 0 to 100000 pixels");
        }
        const char* image = node.child("image").attribute("source").as_string(nullptr);
        if (!image) return failTileset("tileset \"" + tileset.name + "\" has no image");
        const std::string imageName = resourceNameFrom(path_, "tileset \"" + tileset.name + "\" image source", image);
        tileset.imagePath = imageFolder + imageName;
        // An empty name skips the cache and fails below like a picture that did not load. The
        // cache may have read just the picture's header at this point, so a texture here does not
        // prove that its pixels decode.
        tileset.texture = imageName.empty() ? nullptr : TextureCache::shared().addImage(tileset.imagePath);
        if (!tileset.texture) return failTileset("tileset \"" + tileset.name + "\" picture " + tileset.imagePath + " cannot be loaded");
        return tileset;
    }

    std::optional<Tileset> failTileset(const std::string& what) {
        fail(what);
        return std::nullopt;
    }

    // Reads one layer, taking the map's size where the layer gives none. Returns null after
    // logging when the size, the data or a gid is wrong.
    TileLayer* readLayer(const pugi::xml_node& node, int mapColumns, int mapRows, Size tileSize,
                         const TileLayer::Tilesets& tilesets) {
        TileLayerInfo info;
        info.name = node.attribute("name").as_string();
        info.columns = node.attribute("width").as_int(mapColumns);
        info.rows = node.attribute("height").as_int(mapRows);
        // Held to 0..1; NaN draws the layer opaque.
        const double opacity = clampToRange(node.attribute("opacity").as_float(1.0f), NumberRange{0.0, 1.0}, 1.0);
        // Adding 0.5 rounds to the nearest step: an opacity of 0.5 gives 127.5 + 0.5 = 128. Full
        // opacity gives 255.5, which ends as 255 whether the cast truncates it or falls back.
        info.opacity = checkedCast<std::uint8_t>(opacity * 255.0 + 0.5).value_or(255);
        info.visible = node.attribute("visible").as_int(1) != 0;
        info.properties = readProperties(node);
        const std::string where = "layer \"" + info.name + "\": ";

        // The layer's own size may differ from the map's, so it is checked again. This also bounds
        // the product below and its four bytes a tile to 64 MiB.
        if (info.columns <= 0 || info.rows <= 0 ||
            static_cast<std::uint64_t>(info.columns) * static_cast<std::uint64_t>(info.rows) > MaxTiles) {
            return fail(where + "its width and height must be positive, at most " + std::to_string(MaxTiles) + " tiles");
        }
        const auto expected = static_cast<std::size_t>(info.columns) * static_cast<std::size_t>(info.rows);
        std::string error;
        // Four bytes a tile is all a compressed layer may grow to.
        std::optional<std::vector<std::uint32_t>> gids = readLayerData(node.child("data"), expected * 4, &error);
        if (!gids) return fail(where + error);
        // The byte limit applies to compressed data alone; this count catches a wrong length in
        // every encoding. TileLayer::create also demands exactly one gid per cell.
        if (gids->size() != expected) {
            return fail(where + "has " + std::to_string(gids->size()) + " tiles, expected " + std::to_string(expected));
        }
        // Flip flags share the number with the gid and are stripped for the lookup. The raw
        // values, flags included, are what the layer stores.
        for (std::uint32_t raw : *gids) {
            const std::uint32_t gid = TileGid::gid(raw);
            if (gid != 0 && !holdsGid(*tilesets, gid)) return fail(where + "gid " + std::to_string(gid) + " is in no tileset");
        }
        info.rawGids = std::move(*gids);
        return TileLayer::create(std::move(info), tileSize, tilesets);
    }

    static bool holdsGid(const std::vector<Tileset>& tilesets, std::uint32_t gid) {
        for (const Tileset& tileset : tilesets) {
            // The first comparison keeps the unsigned subtraction from wrapping. A tileset of 64
            // tiles starting at 101 holds 101 to 164; for 165 the difference is 64, and it is
            // refused.
            if (gid >= tileset.firstGid && gid - tileset.firstGid < static_cast<std::uint32_t>(tileset.tileCount())) return true;
        }
        return false;
    }

    // Turns a <data> element into raw gids, or returns nothing with the reason in `error`. It does
    // not check the number of tiles; the caller does.
    static std::optional<std::vector<std::uint32_t>> readLayerData(const pugi::xml_node& data, std::size_t maxBytes,
                                                                   std::string* error) {
        if (!data) {
            *error = "has no <data>";
            return std::nullopt;
        }
        const std::string encoding = data.attribute("encoding").as_string();
        const std::string compression = data.attribute("compression").as_string();
        // Without an encoding, each tile is a child element. One without a gid counts as 0, an
        // empty cell.
        if (encoding.empty()) {
            std::vector<std::uint32_t> gids;
            for (const pugi::xml_node& tile : data.children("tile")) gids.push_back(tile.attribute("gid").as_uint());
            return gids;
        }
        if (encoding == "csv") return tile_data::gidsFromCsv(data.text().as_string(), error);
        if (encoding != "base64") {
            *error = "encoding \"" + encoding + "\" is not supported";
            return std::nullopt;
        }
        std::optional<std::vector<std::uint8_t>> bytes = tile_data::decodeBase64(data.text().as_string(), error);
        // The decoder has already put its reason in `error`, so nothing is added here.
        if (!bytes) return std::nullopt;
        if (compression == "zlib" || compression == "gzip") {
            bytes = tile_data::inflate(*bytes, maxBytes, error);
            if (!bytes) return std::nullopt;
        } else if (!compression.empty()) {
            *error = "compression \"" + compression + "\" is not supported";
            return std::nullopt;
        }
        // Reached with inflated bytes or, when no compression is named, with the decoded ones as
        // they are.
        return tile_data::gidsFromBytes(*bytes, error);
    }

    static ObjectGroup readObjectGroup(const pugi::xml_node& node, float mapPixelHeight) {
        ValueVector objects;
        for (const pugi::xml_node& objectNode : node.children("object")) {
            // Starts from the custom properties, so the built-in fields set below win over a
            // property of the same name, such as "x".
            ValueMap object = readProperties(objectNode);
            const float x = objectNode.attribute("x").as_float();
            const float y = objectNode.attribute("y").as_float();
            const float width = objectNode.attribute("width").as_float();
            const float height = objectNode.attribute("height").as_float();
            object["name"] = objectNode.attribute("name").as_string();
            // The type is taken from "class" when there is no "type" attribute.
            object["type"] = objectNode.attribute("type").as_string(objectNode.attribute("class").as_string());
            object["id"] = objectNode.attribute("id").as_int();
            object["x"] = x;
            object["width"] = width;
            object["height"] = height;
            // The file measures y down from the top to the object's top edge,
            // except for tile objects, whose y is their bottom edge.
            if (const pugi::xml_attribute gid = objectNode.attribute("gid")) {
                // The flip flags are dropped here, so a flipped tile object is stored with its
                // plain gid.
                object["gid"] = static_cast<int>(TileGid::gid(gid.as_uint()));
                object["y"] = mapPixelHeight - y;
            } else {
                // In a map 320 pixels high, an object at y 64 with height 32 gets 320 - 64 - 32 =
                // 224, its bottom edge measured from the map's bottom. A tile object at y 64 gets
                // 256.
                object["y"] = mapPixelHeight - y - height;
            }
            objects.emplace_back(std::move(object));
        }
        return ObjectGroup(node.attribute("name").as_string(), readProperties(node), std::move(objects));
    }

    // Must stay declared before `folder_`: members are initialised in this order, and the folder
    // is computed from the stored path.
    std::string path_;
    std::string folder_;
};

// Finds and reads the map file, then parses it. Returns null after logging if either step fails.
TileMap* TileMap::create(const std::string& tmxFile) {
    const std::string fullPath = FileUtils::shared().fullPathForFilename(tmxFile);
    if (fullPath.empty()) {
        log("tile map %s: file not found", tmxFile.c_str());
        return nullptr;
    }
    const std::optional<std::string> xml = FileUtils::shared().readText(fullPath);
    if (!xml) {
        log("tile map %s: file cannot be read", fullPath.c_str());
        return nullptr;
    }
    // The resolved path is passed on, not the name asked for, since the folder for tilesets and
    // pictures is cut from it.
    return createWithXml(*xml, fullPath);
}

// The path names the map in log messages and gives the folder that relative file names start from;
// the map's XML itself is not read from it.
TileMap* TileMap::createWithXml(const std::string& xml, const std::string& path) {
    return TileMapReader(path).read(xml);
}

}  // namespace engine
