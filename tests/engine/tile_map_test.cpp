/*
 * Checks how tile maps are loaded and drawn, using pictures, XML and compressed data built in the
 * code itself. Helpers turn a list of gids into CSV, base64, compressed or element form, and
 * mapXml and layerXml wrap the result in a map. The fixture's load writes that text into the
 * resource folder and creates the map from it. Loading tests then query layers, tilesets and
 * objects, or read the captured log when a map must be refused. Drawing tests render to an
 * offscreen surface and compare pixels counted from the bottom, while tile cells count their rows
 * from the top.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "engine/offscreen.h"
#include "engine/renderer.h"
#include "engine/tile_map.h"
#include "engine/value.h"
#include "resource_fixture.h"

namespace {

using engine::TileFlags;
using engine::TileLayer;
using engine::TileMap;
using engine::Vec2;
using resources_test::Picture;

// The tileset picture: 2 × 2 tiles of 8 × 8 pixels with a 1-pixel margin and
// 2-pixel spacing. Each tile has its own colour and a marker pixel at its
// top-left, so flips show.
constexpr int TileSide = 8;
constexpr int Margin = 1;
constexpr int Spacing = 2;
// The margin lies on both sides but the spacing only between the two tiles, so 2 + 16 + 2 = 20.
// The map XML states width and height 20 for this picture, so a change here must be made there
// too.
constexpr int ImageSide = 2 * Margin + 2 * TileSide + Spacing;  // 20
const engine::Color4B TileColours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
const engine::Color4B Marker{255, 255, 255, 255};

// Tile index 0 to 3 runs left to right, then down, so with firstgid 1 a tile's gid is its index
// plus 1. Index 3 starts at 1 + 1 * 10 = 11 on both axes. Margin and spacing stay fully
// transparent, which the layering test relies on to see a lower layer through them.
Picture tilesetPicture() {
    Picture picture = Picture::filled(ImageSide, ImageSide, engine::Color4B(0, 0, 0, 0));
    for (int tile = 0; tile < 4; ++tile) {
        const int left = Margin + (tile % 2) * (TileSide + Spacing);
        const int top = Margin + (tile / 2) * (TileSide + Spacing);
        for (int y = 0; y < TileSide; ++y)
            for (int x = 0; x < TileSide; ++x) picture.at(left + x, top + y) = TileColours[tile];
        // Set after the fill, which would otherwise paint over it. Only one corner differs, so
        // each combination of mirrors puts the marker in a different corner.
        picture.at(left, top) = Marker;
    }
    return picture;
}

// Flip bits are ORed into the stored gid, so one 32-bit number carries both tile and orientation.
// The tests expect the loader to split them again: 2 | H must read back as gid 2 with only the
// horizontal flag set.
constexpr std::uint32_t H = engine::TileGid::FlippedHorizontally;
constexpr std::uint32_t V = engine::TileGid::FlippedVertically;
constexpr std::uint32_t D = engine::TileGid::FlippedDiagonally;
// A 3 × 2 layer, row by row from the top.
const std::vector<std::uint32_t> LayerGids = {1, 2 | H, 0, 3 | V, 4 | D, 1 | H | V | D};

// Writes the byte layout of base64 layer data: four bytes a gid, lowest byte first, whatever the
// host's own byte order. Gid 1 becomes 1, 0, 0, 0, and the six gids of LayerGids become 24 bytes.
std::vector<std::uint8_t> littleEndian(const std::vector<std::uint32_t>& gids) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t gid : gids)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(gid >> shift));
    return bytes;
}

// Packs three bytes into 24 bits and emits them as four 6-bit characters. A short last group is
// filled with zero bits and its unused characters become '='. The bytes 1, 2, 3, 4, 5 give "AQID"
// and then "BAU=".
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The bounds checks keep the last group from reading past the vector when the length is no
        // multiple of three.
        const std::uint32_t chunk = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                    (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += alphabet[(chunk >> 18) & 63];
        out += alphabet[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[chunk & 63] : '=';
    }
    return out;
}

// windowBits 15 writes a zlib stream, 15 + 16 a gzip one.
std::vector<std::uint8_t> deflateBytes(const std::vector<std::uint8_t>& bytes, int windowBits) {
    // Zeroed first because zlib reads the allocator fields during initialisation, and null there
    // selects its default allocator.
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The bound depends on the stream's settings, so it is asked for after deflateInit2. With that
    // much room a single deflate call with Z_FINISH reaches Z_STREAM_END, and no output loop is
    // needed.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // The buffer was sized for the worst case. Trimming it to the bytes really written matters to
    // the truncation test, which takes the packed size as the length of the whole stream.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Breaks the line after each third gid, the width of the 3 × 2 layer, and puts line breaks around
// the whole list, so the parser must accept white space between numbers. There is no comma after
// the last gid, and an empty list gives just a line break.
std::string csv(const std::vector<std::uint32_t>& gids) {
    std::string out = "\n";
    for (std::size_t i = 0; i < gids.size(); ++i) out += std::to_string(gids[i]) + (i + 1 < gids.size() ? (i % 3 == 2 ? ",\n" : ",") : "\n");
    return out;
}

// Gives a whole map whose size and tileset fit LayerGids and tilesetPicture: 3 × 2 cells and gids
// 1 to 4. The layers go after the tileset, and extra elements such as object groups follow them
// before the closing tag.
std::string mapXml(const std::string& layers, const std::string& extra = "") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.2" orientation="orthogonal" renderorder="right-down" width="3" height="2" tilewidth="8" tileheight="8">
 <properties><property name="theme" value="grass"/></properties>
 <tileset firstgid="1" name="ground" tilewidth="8" tileheight="8" spacing="2" margin="1">
  <image source="pictures/ground.png" width="20" height="20"/>
 </tileset>
)" + layers + extra + "</map>\n";
}

// The attributes are pasted in as they stand, so they must already be quoted XML. An empty string
// leaves a plain data element, the form that holds tile elements.
std::string layerXml(const std::string& dataAttributes, const std::string& data) {
    return R"( <layer name="ground" width="3" height="2"><data )" + dataAttributes + ">" + data + "</data></layer>\n";
}

std::string xmlTiles(const std::vector<std::uint32_t>& gids) {
    std::string out;
    for (std::uint32_t gid : gids) out += "<tile gid=\"" + std::to_string(gid) + "\"/>";
    return out;
}

// Puts the tileset picture beside the default map file, so the relative source
// "pictures/ground.png" in mapXml resolves to it. Tests that need other files add them under
// root() themselves.
class TileMapTest : public resources_test::ResourceTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the next line already uses root().
        ResourceTest::SetUp();
        resources_test::writePng(root() / "maps/pictures/ground.png", tilesetPicture());
    }
    // Writes the text and then creates the map from the same name. Loops reuse one name with new
    // content, so they depend on create reading the file as it is now rather than as it was at an
    // earlier load. The result is null when the map is refused, and callers check for that.
    TileMap* load(const std::string& xml, const std::string& name = "maps/field.tmx") {
        write(name, xml);
        return TileMap::create(name);
    }
};

struct EncodingCase {
    const char* name;
    std::string layer;
};

// Stores the same six gids in five ways and expects the same answers from each, so an encoding
// cannot differ in byte order, in white space handling or in how it splits off the flip bits.
TEST_F(TileMapTest, EveryEncodingGivesTheSameGidsAndFlipBits) {
    const std::vector<std::uint8_t> raw = littleEndian(LayerGids);
    const std::vector<EncodingCase> cases = {
        {"csv", layerXml(R"(encoding="csv")", csv(LayerGids))},
        {"base64", layerXml(R"(encoding="base64")", "\n   " + base64(raw) + "\n  ")},
        {"base64 zlib", layerXml(R"(encoding="base64" compression="zlib")", base64(deflateBytes(raw, 15)))},
        {"base64 gzip", layerXml(R"(encoding="base64" compression="gzip")", base64(deflateBytes(raw, 15 + 16)))},
        {"xml tiles", layerXml("", xmlTiles(LayerGids))},
    };
    struct Cell {
        Vec2 coordinate;
        std::uint32_t gid;
        TileFlags flags;
    };
    // The flags are listed as horizontal, vertical, diagonal. The last two cells lie outside the 3
    // × 2 layer, one past the right edge and one above the top, and must answer gid 0 with no
    // flags.
    const std::vector<Cell> cells = {
        {{0, 0}, 1, {}},
        {{1, 0}, 2, {true, false, false}},
        {{2, 0}, 0, {}},
        {{0, 1}, 3, {false, true, false}},
        {{1, 1}, 4, {false, false, true}},
        {{2, 1}, 1, {true, true, true}},
        {{3, 0}, 0, {}},   // outside
        {{0, -1}, 0, {}},  // outside
    };
    for (const EncodingCase& encoding : cases) {
        SCOPED_TRACE(encoding.name);
        TileMap* map = load(mapXml(encoding.layer));
        ASSERT_NE(map, nullptr);
        engine::TileLayer* layer = map->getLayer("ground");
        ASSERT_NE(layer, nullptr);
        for (const Cell& cell : cells) {
            // Starts with all flags set so that a call which leaves the output alone fails. Cells
            // without flips, empty cells and cells outside the layer must clear them.
            TileFlags flags{true, true, true};
            EXPECT_EQ(layer->getTileGIDAt(cell.coordinate, &flags), cell.gid)
                << cell.coordinate.x << "," << cell.coordinate.y;
            EXPECT_EQ(flags, cell.flags) << cell.coordinate.x << "," << cell.coordinate.y;
        }
    }
}

// The content size is cells times tile size: 3 * 8 by 2 * 8 = 24 × 16. The tileset rectangles are
// counted from the picture's top-left: gid 4 is column 1, row 1, so it starts at 1 + 1 * (8 + 2) =
// 11 on both axes.
TEST_F(TileMapTest, MapGeometryTilesetAndProperties) {
    TileMap* map = load(mapXml(layerXml(R"(encoding="csv")", csv(LayerGids))));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), engine::Size(3, 2));
    EXPECT_EQ(map->getTileSize(), engine::Size(8, 8));
    EXPECT_EQ(map->getContentSize(), engine::Size(24, 16));
    EXPECT_EQ(map->getProperties().at("theme").asString(), "grass");
    ASSERT_EQ(map->getTilesets().size(), 1u);
    const engine::Tileset& tileset = map->getTilesets().front();
    EXPECT_EQ(tileset.columns(), 2);
    EXPECT_EQ(tileset.tileCount(), 4);
    EXPECT_EQ(tileset.rectForGid(1), engine::Rect(1, 1, 8, 8));
    EXPECT_EQ(tileset.rectForGid(4), engine::Rect(11, 11, 8, 8));
    ASSERT_EQ(map->getLayers().size(), 1u);
    EXPECT_EQ(map->getLayers().front(), map->getLayer("ground"));
    EXPECT_EQ(map->getLayer("ground")->getParent(), map);
    EXPECT_EQ(map->getLayer("sky"), nullptr);
}

// Object positions in the XML count down from the map's top, while the loaded ones count up from
// its bottom. The map is 2 * 8 = 16 high, which is the 16 in the expected values.
TEST_F(TileMapTest, ObjectsAreFoundByNameWithPositionsFromTheBottomAndTypedProperties) {
    const std::string objects = R"(
 <objectgroup name="objects">
  <object id="1" name="destObject" type="finish" x="20" y="2" width="3" height="4">
   <properties>
    <property name="lane" type="int" value="7"/>
    <property name="speed" type="float" value="2.5"/>
    <property name="open" type="bool" value="true"/>
    <property name="label" value="Finish"/>
   </properties>
  </object>
  <object id="2" name="post" x="4" y="10"/>
  <object id="3" name="flag" gid="3" x="8" y="12" width="8" height="8"/>
 </objectgroup>
 <objectgroup name="empty"/>
)";
    TileMap* map = load(mapXml(layerXml(R"(encoding="csv")", csv(LayerGids)), objects));
    ASSERT_NE(map, nullptr);
    const engine::ObjectGroup* group = map->getObjectGroup("objects");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getObjects().size(), 3u);

    const engine::ValueMap finish = group->getObject("destObject");
    EXPECT_EQ(finish.at("name").asString(), "destObject");
    EXPECT_EQ(finish.at("type").asString(), "finish");
    EXPECT_FLOAT_EQ(finish.at("x").asFloat(), 20.0f);
    EXPECT_FLOAT_EQ(finish.at("y").asFloat(), 16.0f - 2.0f - 4.0f);  // map height − y − height
    EXPECT_FLOAT_EQ(finish.at("width").asFloat(), 3.0f);
    EXPECT_FLOAT_EQ(finish.at("height").asFloat(), 4.0f);
    // The type attribute decides the kind of value stored, so lane must be a true Int and not text
    // that happens to convert to 7. The label has no type and is expected back as a string.
    EXPECT_EQ(finish.at("lane").type(), engine::Value::Type::Int);
    EXPECT_EQ(finish.at("lane").asInt(), 7);
    EXPECT_FLOAT_EQ(finish.at("speed").asFloat(), 2.5f);
    EXPECT_TRUE(finish.at("open").asBool());
    EXPECT_EQ(finish.at("label").asString(), "Finish");

    // This object has no height, so nothing more is taken off: 16 - 10 = 6.
    EXPECT_FLOAT_EQ(group->getObject("post").at("y").asFloat(), 6.0f);
    // A tile object's y is its bottom edge already.
    EXPECT_FLOAT_EQ(group->getObject("flag").at("y").asFloat(), 4.0f);
    EXPECT_EQ(group->getObject("flag").at("gid").asInt(), 3);
    // An unknown object name gives an empty map of values, whereas an unknown group gives null. A
    // group that exists but holds nothing is still returned, so callers can tell the two apart.
    EXPECT_TRUE(group->getObject("nobody").empty());
    ASSERT_NE(map->getObjectGroup("empty"), nullptr);
    EXPECT_TRUE(map->getObjectGroup("empty")->getObjects().empty());
    EXPECT_EQ(map->getObjectGroup("missing"), nullptr);
}

// The tileset file sits in maps/sets and the map in maps. Its picture source must be joined to the
// tileset's own folder. Joined to the map's folder it would name a file that does not exist, and
// the map would come back null.
TEST_F(TileMapTest, ExternalTilesetPictureIsRelativeToTheTilesetFile) {
    // Beside the tileset file only: the map's folder has no such picture.
    resources_test::writePng(root() / "maps/sets/pictures/set_ground.png", tilesetPicture());
    write("maps/sets/ground.tsx", R"(<?xml version="1.0"?>
<tileset name="ground" tilewidth="8" tileheight="8" spacing="2" margin="1">
 <image source="pictures/set_ground.png" width="20" height="20"/>
</tileset>)");
    const std::string xml = R"(<map orientation="orthogonal" width="3" height="2" tilewidth="8" tileheight="8">
 <tileset firstgid="10" source="sets/ground.tsx"/>
)" + layerXml(R"(encoding="csv")", "10,11,0,12,13,10") + "</map>";
    TileMap* map = load(xml);
    ASSERT_NE(map, nullptr);
    // The firstgid comes from the map, not from the tileset file, which holds none. Starting at
    // 10, the four tiles have gids 10 to 13, and cell (1, 1) is entry 1 * 3 + 1 = 4 of the list,
    // which is 13.
    EXPECT_EQ(map->getTilesets().front().firstGid, 10u);
    EXPECT_EQ(map->getLayer("ground")->getTileGIDAt(Vec2(1, 1)), 13u);
}

// A picture or tileset file named outside the resources (absolute, through
// "..", or cut by a NUL) is refused, naming the map and the entry, and is
// never read: the map, whose picture is missing, is not made.
TEST_F(TileMapTest, NamesOutsideTheResourcesAreRefusedAndNeverRead) {
    // A sibling of the resource root, named after it. Real files are put there so that a name
    // reaching them would load: the refusal has to come from the name itself and not from a
    // missing file.
    const std::filesystem::path outside = root().parent_path() / (root().filename().string() + "_outside");
    resources_test::writePng(outside / "ground.png", tilesetPicture());
    resources_test::writeFile(outside / "ground.tsx",
                              R"(<tileset name="ground" tilewidth="8" tileheight="8"><image source="ground.png"/></tileset>)");
    // The map lies in maps, so the first ".." reaches the root and the second its parent, where
    // the outside folder is.
    const std::string climb = "../../" + outside.filename().string();
    struct Case {
        const char* what;
        std::string tileset;
        const char* entry;
    };
    const auto withImage = [](const std::string& image) {
        return R"(<tileset firstgid="1" name="ground" tilewidth="8" tileheight="8"><image source=")" + image +
               R"("/></tileset>)";
    };
    const Case cases[] = {
        {"absolute picture", withImage((outside / "ground.png").string()), "tileset \"ground\" image source"},
        {"picture through ..", withImage(climb + "/ground.png"), "tileset \"ground\" image source"},
        {"absolute tileset file", R"(<tileset firstgid="1" source=")" + (outside / "ground.tsx").string() + R"("/>)",
         "tileset source"},
        {"tileset file through ..", R"(<tileset firstgid="1" source=")" + climb + R"(/ground.tsx"/>)", "tileset source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a count of 1 belongs to that case's load alone.
        resources_test::LogCapture log;
        const std::string xml = R"(<map orientation="orthogonal" width="3" height="2" tilewidth="8" tileheight="8">)" +
                                c.tileset + layerXml(R"(encoding="csv")", "1,1,1,1,1,1") + "</map>";
        EXPECT_EQ(load(xml, "maps/hostile.tmx"), nullptr);
        EXPECT_EQ(log.countContaining("hostile.tmx: " + std::string(c.entry) + " names"), 1u);
        EXPECT_EQ(log.countContaining("not a relative name inside the resources; treated as missing"), 1u);
    }
    // The folder lies beside root() and not in it, so the test that made it also removes it.
    std::filesystem::remove_all(outside);
}

// The complaint is a piece of text that the map's log line must contain, not the whole message.
struct BrokenCase {
    const char* name;
    std::string xml;
    const char* complaint;
};

TEST_F(TileMapTest, BrokenMapsGiveNullAndSayWhatIsWrong) {
    // Shared by the cases that break something after the tileset. With a sound tileset, loading
    // gets as far as the fault each case is about.
    const std::string goodTileset = R"(<tileset firstgid="1" name="ground" tilewidth="8" tileheight="8" spacing="2" margin="1"><image source="pictures/ground.png"/></tileset>)";
    const auto mapWith = [&](const std::string& body, const std::string& orientation = "orthogonal") {
        return "<map orientation=\"" + orientation + "\" width=\"3\" height=\"2\" tilewidth=\"8\" tileheight=\"8\">" +
               body + "</map>";
    };
    // Each case is broken in one way, so its complaint points at one check. A short layer has 3
    // gids where 3 * 2 = 6 are needed, and gid 5 follows a tileset that ends at 4. Data for 6
    // tiles takes 6 * 4 = 24 bytes, so 28 bytes is exactly one tile too many. A map of 100000 ×
    // 100000 cells is 10000000000 tiles, far above the limit of 16777216.
    const std::vector<BrokenCase> cases = {
        {"not xml", "<map><layer>", "XML is broken"},
        {"no map", "<world/>", "no <map>"},
        {"isometric", mapWith(goodTileset, "isometric"), "isometric"},
        {"zero size", "<map width=\"0\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"/>", "must be positive"},
        {"missing picture", mapWith(R"(<tileset firstgid="1" name="ground" tilewidth="8" tileheight="8"><image source="nothing.png"/></tileset>)"),
         "nothing.png"},
        {"missing tileset file", mapWith(R"(<tileset firstgid="1" source="gone.tsx"/>)"), "gone.tsx"},
        {"short layer", mapWith(goodTileset + layerXml(R"(encoding="csv")", "1,2,3")), "has 3 tiles, expected 6"},
        {"gid beyond tileset", mapWith(goodTileset + layerXml(R"(encoding="csv")", "1,2,3,4,5,1")), "gid 5 is in no tileset"},
        {"csv word", mapWith(goodTileset + layerXml(R"(encoding="csv")", "1,2,x,4,1,1")), "other than a number"},
        {"bad base64", mapWith(goodTileset + layerXml(R"(encoding="base64")", "AQ*A")), "alphabet"},
        {"damaged zlib", mapWith(goodTileset + layerXml(R"(encoding="base64" compression="zlib")", base64({1, 2, 3, 4, 5}))),
         "damaged"},
        {"zstd", mapWith(goodTileset + layerXml(R"(encoding="base64" compression="zstd")", "AAAA")), "zstd"},
        {"no data", mapWith(goodTileset + R"(<layer name="ground" width="3" height="2"/>)"), "no <data>"},
        // A stream that grows past the 24 bytes its 6 tiles take stops there, however far it would go.
        {"zlib bomb", mapWith(goodTileset + layerXml(R"(encoding="base64" compression="zlib")",
                                                     base64(deflateBytes(std::vector<std::uint8_t>(4 << 20), 15)))),
         "past the 24 bytes"},
        {"one tile too many", mapWith(goodTileset + layerXml(R"(encoding="base64" compression="gzip")",
                                                             base64(deflateBytes(std::vector<std::uint8_t>(28), 15 + 16)))),
         "past the 24 bytes"},
        // Numbers no picture or cast can take.
        {"nan tile width", "<map width=\"3\" height=\"2\" tilewidth=\"nan\" tileheight=\"8\"/>", "must be positive"},
        {"huge tile height", "<map width=\"3\" height=\"2\" tilewidth=\"8\" tileheight=\"3e38\"/>", "must be positive"},
        {"more tiles than a map has", "<map width=\"100000\" height=\"100000\" tilewidth=\"8\" tileheight=\"8\"/>",
         "more than 16777216"},
        {"layer too large", mapWith(goodTileset + R"(<layer name="ground" width="2147483647" height="2147483647"><data/></layer>)"),
         "at most 16777216 tiles"},
        {"nan spacing", mapWith(R"(<tileset firstgid="1" name="ground" tilewidth="8" tileheight="8" spacing="nan"><image source="pictures/ground.png"/></tileset>)"),
         "spacing and a margin"},
        {"huge margin", mapWith(R"(<tileset firstgid="1" name="ground" tilewidth="8" tileheight="8" margin="1e30"><image source="pictures/ground.png"/></tileset>)"),
         "spacing and a margin"},
        // Tiles too small to count: the tileset holds none.
        {"tiny tiles", mapWith(R"(<tileset firstgid="1" name="ground" tilewidth="1e-30" tileheight="1e-30"><image source="pictures/ground.png"/></tileset>)" +
                               layerXml(R"(encoding="csv")", "1,1,1,1,1,1")),
         "gid 1 is in no tileset"},
    };
    for (const BrokenCase& broken : cases) {
        SCOPED_TRACE(broken.name);
        // Made before the load and renewed for each case, so lines of an earlier case are not
        // counted here.
        resources_test::LogCapture log;
        EXPECT_EQ(load(broken.xml, "maps/broken.tmx"), nullptr);
        // One line of the map's own names the file and the fault (the texture
        // cache may add its own about a picture).
        std::size_t mapLines = 0;
        for (const std::string& line : log.lines()) {
            if (line.find("tile map") == std::string::npos) continue;
            ++mapLines;
            EXPECT_NE(line.find("broken.tmx"), std::string::npos) << line;
            EXPECT_NE(line.find(broken.complaint), std::string::npos) << line;
        }
        // Exactly one line: none would leave the failure unexplained, and a second would mean
        // loading went on after the fault or reported it twice.
        EXPECT_EQ(mapLines, 1u);
    }
    // A file that is not there takes its own path and message, so it is checked apart from the
    // cases whose file exists but is broken.
    resources_test::LogCapture log;
    EXPECT_EQ(TileMap::create("maps/absent.tmx"), nullptr);
    EXPECT_EQ(log.countContaining("absent.tmx: file not found"), 1u);
}

// Opacity is stored as a byte, so it has to be brought into 0 to 1 before it is scaled. Half of
// 255 is 127.5 and is expected as 128, not cut to 127. The text 1e39 is beyond what a float can
// hold and must still end at 255. NaN compares false with both limits, so a plain pair of
// comparisons would let it through.
TEST_F(TileMapTest, ALayerOpacityBeyondZeroToOneIsHeldThereAndNaNIsOpaque) {
    struct Case {
        const char* opacity;
        std::uint8_t expected;
    };
    const Case cases[] = {{"nan", 255}, {"-3", 0}, {"7", 255}, {"1e39", 255}, {"0.5", 128}};
    for (const Case& c : cases) {
        const std::string layer = std::string(R"( <layer name="ground" width="3" height="2" opacity=")") + c.opacity +
                                  R"("><data encoding="csv">)" + csv(LayerGids) + "</data></layer>\n";
        TileMap* map = load(mapXml(layer));
        ASSERT_NE(map, nullptr) << c.opacity;
        EXPECT_EQ(map->getLayer("ground")->getOpacity(), c.expected) << c.opacity;
    }
}

// Tries damage in two ways, on both stream formats: first each possible shortening, then single
// changed bytes.
TEST_F(TileMapTest, CutOrScrambledCompressedDataIsRefusedNotMisread) {
    const std::vector<std::uint8_t> raw = littleEndian(LayerGids);
    // A fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int windowBits : {15, 15 + 16}) {
        const std::vector<std::uint8_t> packed = deflateBytes(raw, windowBits);
        const char* compression = windowBits == 15 ? "zlib" : "gzip";
        const auto mapWithData = [&](const std::vector<std::uint8_t>& data) {
            return mapXml(layerXml(std::string(R"(encoding="base64" compression=")") + compression + "\"", base64(data)));
        };
        // Runs from an empty stream to one byte short of the whole. A zlib stream ends with a
        // 4-byte checksum and a gzip one with 8 bytes of checksum and length, so the last few cuts
        // may still hold all 24 bytes of tile data. They must be refused all the same, since the
        // stream never reached its end.
        for (std::size_t length = 0; length < packed.size(); ++length) {
            SCOPED_TRACE(std::string(compression) + " cut to " + std::to_string(length));
            resources_test::LogCapture log;
            EXPECT_EQ(load(mapWithData(std::vector<std::uint8_t>(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(length)))), nullptr);
        }
        for (int round = 0; round < 50; ++round) {
            std::vector<std::uint8_t> scrambled = packed;
            // The value XORed in is between 1 and 255, never 0, so the chosen byte is sure to
            // change.
            scrambled[random() % scrambled.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
            resources_test::LogCapture log;
            // Null is allowed here, but not required: some bytes of a gzip header, such as its
            // time field, are not covered by the checksum, and changing them leaves the tile data
            // whole.
            TileMap* map = load(mapWithData(scrambled));
            // Damage is caught by the stream's checksum, or it still decodes to valid gids.
            if (map) { EXPECT_EQ(map->getLayer("ground")->getTileGIDAt(Vec2(1, 1)), 4u); }
        }
    }
}

// Elements the map cannot draw must not make it fail. Only the tile layer is counted, and each
// skipped element is logged once with its kind and name.
TEST_F(TileMapTest, LayerKindsItDoesNotDrawAreNamedAndSkipped) {
    resources_test::LogCapture log;
    TileMap* map = load(mapXml(layerXml(R"(encoding="csv")", csv(LayerGids)),
                               R"(<imagelayer name="sky"><image source="sky.png"/></imagelayer><group name="extras"/>)"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getLayers().size(), 1u);
    EXPECT_EQ(log.countContaining("<imagelayer> \"sky\" is not drawn"), 1u);
    EXPECT_EQ(log.countContaining("<group> \"extras\" is not drawn"), 1u);
}

// Pixels of the map drawn by the real software renderer, one world point a pixel.
class TileMapDrawingTest : public TileMapTest {
protected:
    // Turns a height counted from the bottom into a row of the buffer, which starts at the top: on
    // a surface 40 high, 0 becomes row 39. Outside the surface it returns transparent black, which
    // equals none of the opaque colours the tests expect, so a wrong position fails instead of
    // reading past the buffer.
    engine::Color4B pixel(int x, int yFromBottom) const {
        const int y = surface_->height() - 1 - yFromBottom;
        if (x < 0 || y < 0 || x >= surface_->width() || y >= surface_->height()) return engine::Color4B(0, 0, 0, 0);
        const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * surface_->width() + x) * 4];
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }
    // Draws one frame and leaves its pixels in pixels_, replacing those of the frame before. A
    // caller that wants to compare two frames must copy the first. If the surface cannot be made,
    // the assertion ends only this method and the test goes on.
    void draw(TileMap* map, int width, int height) {
        // The surface is kept while the size stays the same. It keeps its back end too, so
        // createSurface_ has to be set before the first draw.
        if (!surface_ || surface_->width() != width || surface_->height() != height) {
            surface_ = createSurface_(width, height);
        }
        ASSERT_NE(surface_, nullptr);
        surface_->setWorldSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        engine::Renderer& renderer = surface_->renderer();
        // Clears to opaque black, so places without a tile compare equal to (0, 0, 0, 255) and
        // nothing of an earlier frame remains on a reused surface.
        renderer.beginFrame(engine::Color4B(0, 0, 0, 255));
        map->visit(renderer, engine::AffineTransform::identity(), engine::DrawInherited{});
        renderer.endFrame();
        pixels_ = surface_->readPixels();
    }
    std::unique_ptr<engine::OffscreenSurface> surface_;
    // A pointer to the function that makes the surface, so the tests with a back end parameter can
    // swap it while draw stays the same.
    std::unique_ptr<engine::OffscreenSurface> (*createSurface_)(int, int) = &engine::OffscreenSurface::create;
    std::vector<std::uint8_t> pixels_;  // read once a drawing: reading a GL surface pixel by pixel is slow
};

TEST_F(TileMapDrawingTest, TilesLandInTheirCellsWithTheirFlips) {
    TileMap* map = load(mapXml(layerXml(R"(encoding="csv")", csv(LayerGids))));
    ASSERT_NE(map, nullptr);
    // At scale 2 a tile covers 16 × 16 pixels and its marker 2 × 2, so a probe one pixel from a
    // corner lies well within the marker. Moved by (4, 2), the map spans x 4 to 52 and y 2 to 34,
    // which fits the 64 × 40 surface.
    map->setScale(2.0f);
    map->setPosition(4.0f, 2.0f);
    draw(map, 64, 40);
    // Cell (column, row from the top) → the drawn tile's bottom-left in surface
    // pixels from the bottom: 4 + 16 column, 2 + 16 (1 − row).
    struct Expectation {
        const char* what;
        int x, y;  // a pixel inside the cell, from the bottom-left
        engine::Color4B colour;
    };
    // Some body probes sit where the marker would be without the flip, such as the top-left of
    // tile 2. They show that the marker has moved and is not merely drawn in a second place.
    const std::vector<Expectation> expectations = {
        {"tile 1 body", 4 + 8, 18 + 8, TileColours[0]},
        {"tile 1 marker top-left", 4 + 1, 18 + 14, Marker},
        {"tile 2 flipped horizontally: marker top-right", 20 + 14, 18 + 14, Marker},
        {"tile 2 body", 20 + 1, 18 + 14, TileColours[1]},
        {"empty cell", 36 + 8, 18 + 8, engine::Color4B(0, 0, 0, 255)},
        {"tile 3 flipped vertically: marker bottom-left", 4 + 1, 2 + 1, Marker},
        {"tile 4 diagonal: marker stays top-left", 20 + 1, 2 + 14, Marker},
        {"tile 4 body", 20 + 8, 2 + 8, TileColours[3]},
        // All three: the diagonal swap keeps the corner, both mirrors take it to bottom-right.
        {"tile 1 all flips: marker bottom-right", 36 + 14, 2 + 1, Marker},
        {"tile 1 all flips body", 36 + 1, 2 + 14, TileColours[0]},
        {"left of the moved map", 2, 10, engine::Color4B(0, 0, 0, 255)},
    };
    for (const Expectation& e : expectations) {
        EXPECT_EQ(pixel(e.x, e.y), e.colour) << e.what;
    }
}

// The upper layer has an empty left cell and gid 13 on the right, so one drawing shows both an
// empty cell letting the lower layer through and a tile partly covering it.
TEST_F(TileMapDrawingTest, LaterLayersDrawOverEarlierOnesAndEachGidUsesItsTileset) {
    // The same picture twice: gids 1-4 and 11-14; the second set without margin
    // or spacing, so its tile 11 is the picture's top-left 8 × 8 pixels.
    const std::string xml = R"(<map orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8">
 <tileset firstgid="1" name="a" tilewidth="8" tileheight="8" spacing="2" margin="1"><image source="pictures/ground.png"/></tileset>
 <tileset firstgid="11" name="b" tilewidth="8" tileheight="8"><image source="pictures/ground.png"/></tileset>
 <layer name="below" width="2" height="1"><data encoding="csv">2,2</data></layer>
 <layer name="above" width="2" height="1"><data encoding="csv">0,13</data></layer>
</map>)";
    TileMap* map = load(xml);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getLayers().size(), 2u);
    // Drawing order follows the local z-order, so the layer that comes later in the XML must have
    // the higher one.
    EXPECT_LT(map->getLayer("below")->getLocalZOrder(), map->getLayer("above")->getLocalZOrder());
    draw(map, 16, 8);
    EXPECT_EQ(pixel(4, 4), TileColours[1]);  // only the lower layer
    // Tileset b's gid 13 is the picture's pixels x 0..8, y 8..16 (from the top):
    // red's last row, two transparent spacing rows, then blue.
    EXPECT_EQ(pixel(8 + 4, 7), TileColours[0]);
    // One row below the top of the cell is picture row 9, the first of the two spacing rows. It is
    // transparent, so the green of gid 2 in the lower layer must appear.
    EXPECT_EQ(pixel(8 + 4, 6), TileColours[1]);  // the spacing lets the lower layer show
    EXPECT_EQ(pixel(8 + 4, 1), TileColours[2]);
}

TEST_F(TileMapDrawingTest, ChangedTileAndLayerOpacityShow) {
    TileMap* map = load(mapXml(layerXml(R"(encoding="csv")", csv(LayerGids))));
    ASSERT_NE(map, nullptr);
    // Done before the first drawing, so it only shows that a set gid reaches the screen. A change
    // after drawing is tested separately.
    map->getLayer("ground")->setTileGID(4, Vec2(0, 0));
    draw(map, 24, 16);
    EXPECT_EQ(pixel(4, 12), TileColours[3]);
    EXPECT_EQ(map->getLayer("ground")->getTileGIDAt(Vec2(0, 0)), 4u);

    // The second drawing uses the same surface. With the layer invisible only the clear colour may
    // be left where the tile was.
    map->getLayer("ground")->setOpacity(0);
    draw(map, 24, 16);
    EXPECT_EQ(pixel(4, 12), engine::Color4B(0, 0, 0, 255));
}

// A layer drawn from pictures of its blocks shows a cell changed after it
// was first drawn, as a layer loaded with that cell does, also when the
// change brings a tile that cannot be drawn from a block (a larger one) or
// empties the cell. Seeded rounds of changes, each compared with a fresh map.
TEST_F(TileMapDrawingTest, CellsChangedAfterDrawingShowAsInAMapLoadedWithThem) {
    const std::string tall = R"(<tileset firstgid="21" name="tall" tilewidth="8" tileheight="16"><image source="pictures/ground.png"/></tileset>)";
    // Writes the whole 5 × 4 map anew from the current gids, flip bits included, so the fresh map
    // goes through the loader while the changed one goes through setTileGID.
    auto xmlWith = [&](const std::vector<std::uint32_t>& gids) {
        std::string text = "\n";
        for (std::size_t i = 0; i < gids.size(); ++i) {
            if (i) text += ",";
            text += std::to_string(gids[i]);
        }
        return R"(<map orientation="orthogonal" width="5" height="4" tilewidth="8" tileheight="8">
 <tileset firstgid="1" name="ground" tilewidth="8" tileheight="8" spacing="2" margin="1"><image source="pictures/ground.png"/></tileset>
 )" + tall + R"(
 <layer name="ground" width="5" height="4"><data encoding="csv">)" + text + R"(</data></layer>
</map>)";
    };
    constexpr std::uint32_t Flips = engine::TileGid::FlippedHorizontally | engine::TileGid::FlippedVertically |
                                    engine::TileGid::FlippedDiagonally;
    std::mt19937 random(41);
    std::vector<std::uint32_t> gids(20);
    for (std::uint32_t& gid : gids) gid = 1 + random() % 4;
    TileMap* changed = load(xmlWith(gids));
    ASSERT_NE(changed, nullptr);
    changed->setScale(2.0f);
    // Draws once before any change, so the layer has been shown in its first state and later
    // changes have something stale to replace. At scale 2 the map is 80 × 64 pixels and fills the
    // surface exactly.
    draw(changed, 80, 64);
    for (int round = 0; round < 12; ++round) {
        // Mostly tiles of the map's size, flipped any way; now and then an empty cell or a tall tile.
        const int column = static_cast<int>(random() % 5), row = static_cast<int>(random() % 4);
        const std::uint32_t pick = random() % 8;
        // Of eight equally likely picks, 0 empties the cell and 1 sets the tall tile. The other
        // six choose gid 1 to 4 and take a random set of flip bits, since the mask keeps only
        // those bits of the random number.
        const std::uint32_t raw = pick == 0 ? 0u : pick == 1 ? 21u : (1 + random() % 4) | (random() & Flips);
        // Keeps the list in step with the layer: row times 5 plus column, rows from the top.
        // Changes pile up over the rounds, so the fresh map has to contain all earlier ones as
        // well.
        gids[static_cast<std::size_t>(row * 5 + column)] = raw;
        // The raw number is split here because setTileGID takes the gid and the flags apart, while
        // the XML holds them joined.
        changed->getLayer("ground")->setTileGID(engine::TileGid::gid(raw), Vec2(column, row), engine::TileGid::flags(raw));
        draw(changed, 80, 64);
        // A copy, since drawing the fresh map overwrites pixels_.
        const std::vector<std::uint8_t> shown = pixels_;

        TileMap* fresh = load(xmlWith(gids));
        ASSERT_NE(fresh, nullptr);
        fresh->setScale(2.0f);
        draw(fresh, 80, 64);
        EXPECT_EQ(shown, pixels_) << "round " << round << ": cell " << column << "," << row << " set to " << raw;
    }
}

// A tileset of 3 × 3 tiles with no spacing, each its own colour, and a map
// of the middle one only: wherever the map is drawn, every pixel inside it
// must be that tile's colour. A gap between tiles shows the black clear
// colour; a neighbour in the picture sampled across a tile's edge shows one
// of the other colours.
engine::Color4B seamTileColour(int tile) {
    // The numbers stay within a byte for tiles 0 to 8: red rises from 40 to 240 and green falls
    // from 220 to 60. The middle tile, 4, is (140, 140, 60), while the four tiles that share an
    // edge with it have blue 200, so even slight mixing shows.
    return engine::Color4B(static_cast<std::uint8_t>(40 + 25 * tile), static_cast<std::uint8_t>(220 - 20 * tile),
                           static_cast<std::uint8_t>(tile % 2 ? 200 : 60), 255);
}

// Joins the drawing fixture with a back end parameter. Each test first copies the parameter's
// create function into createSurface_.
class TileSeams : public TileMapDrawingTest, public ::testing::WithParamInterface<drawing_test::BackEnd> {};

// The map of the middle tile only, `columns` × `rows` tiles of `side` pixels.
std::string seamMapXml(const std::filesystem::path& root, int side, int columns, int rows) {
    // Three by three solid tiles with no gap between them. Index 4 is the middle one, the only
    // tile with neighbours on all sides, so reading past any of its edges picks up another colour.
    Picture picture = Picture::filled(3 * side, 3 * side, engine::Color4B(0, 0, 0, 0));
    for (int y = 0; y < 3 * side; ++y)
        for (int x = 0; x < 3 * side; ++x) picture.at(x, y) = seamTileColour((y / side) * 3 + x / side);
    resources_test::writePng(root / "maps/pictures/solid.png", picture);
    std::string gids = "\n";
    // Gid 5 is firstgid 1 plus index 4. The comma goes before each entry but the first, so none
    // trails at the end.
    for (int i = 0; i < columns * rows; ++i) gids += std::string(i ? "," : "") + "5";
    const std::string size = "width=\"" + std::to_string(columns) + "\" height=\"" + std::to_string(rows) + "\"";
    const std::string tile = "tilewidth=\"" + std::to_string(side) + "\" tileheight=\"" + std::to_string(side) + "\"";
    return R"(<map orientation="orthogonal" )" + size + " " + tile + R"(>
 <tileset firstgid="1" name="solid" )" + tile + R"(><image source="pictures/solid.png"/></tileset>
 <layer name="ground" )" + size + R"(><data encoding="csv">)" + gids + R"(</data></layer>
</map>)";
}

// Odd scales put tile edges between pixels, where rounding could open gaps or overlap a neighbour.
// At scale 3.14 the map is 72 * 3.14 = about 226 pixels across and starts below 3, so it still
// fits the surface of 240.
TEST_P(TileSeams, TilesMeetEdgeToEdgeAtAnyScaleAndNoNeighbourBleedsIn) {
    createSurface_ = GetParam().create;
    constexpr int Side = 8;
    constexpr int Columns = 9, Rows = 6;
    const std::string xml = seamMapXml(root(), Side, Columns, Rows);
    const engine::Color4B expected = seamTileColour(4);

    std::mt19937 placement(23);
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    // Upright, the tiles go out as picture copies; turned a quarter, as triangles.
    for (const bool turned : {false, true}) {
        for (const float scale : {0.77f, 1.3f, 1.7f, 2.1756f, 2.37f, 3.14f}) {
            TileMap* map = load(xml);
            ASSERT_NE(map, nullptr);
            // A start between 2 and 3 on each axis, with a random fraction from a fixed seed, so
            // that edges fall at varied places within a pixel but the same ones on each run.
            const Vec2 origin(2.0f + fraction(placement), 2.0f + fraction(placement));
            const float across = Columns * Side * scale, along = Rows * Side * scale;
            // Turned clockwise about its bottom-left corner, the map hangs below it.
            const float width = turned ? along : across, height = turned ? across : along;
            map->setAnchorPoint(Vec2(0.0f, 0.0f));
            map->setScale(scale);
            map->setRotation(turned ? 90.0f : 0.0f);
            // The turned map is raised by its drawn height to make up for hanging down. Both cases
            // then cover the same kind of box, from origin to origin plus width and height, and
            // one scan serves for both.
            map->setPosition(turned ? origin + Vec2(0.0f, height) : origin);
            // One surface for every case: a GL ES one is slow to make.
            constexpr int Surface = 240;
            ASSERT_LT(origin.x + width, Surface);
            ASSERT_LT(origin.y + height, Surface);
            draw(map, Surface, Surface);
            // Wrong pixels are counted and only the first place is kept, so a bad seam gives one
            // readable failure instead of one for each pixel.
            int wrong = 0;
            std::string first;
            // Pixels whose centre lies at least a pixel inside the map.
            for (int y = static_cast<int>(origin.y + 1.0f); y + 0.5f < origin.y + height - 1.0f; ++y) {
                for (int x = static_cast<int>(origin.x + 1.0f); x + 0.5f < origin.x + width - 1.0f; ++x) {
                    if (pixel(x, y) == expected) continue;
                    if (wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y);
                }
            }
            EXPECT_EQ(wrong, 0) << (turned ? "turned" : "upright") << ", scale " << scale << " at (" << origin.x
                                << ", " << origin.y << "): pixels that are not the tile's colour, the first at "
                                << first;
        }
    }
}

// A layer larger than one block of cells is drawn a block at a time: where
// blocks meet, as where tiles meet, every pixel is the tile's colour. The
// map's meeting point of four blocks is placed near the surface's centre;
// the pixels checked are those inside the map and on the surface.
TEST_P(TileSeams, BlocksOfALargeLayerMeetEdgeToEdgeAtAnyScale) {
    createSurface_ = GetParam().create;
    constexpr int Side = 32, Cells = 9;
    // Stops the build if a change to BlockPixels or Side made the map fit into one block, as the
    // test would then pass without a meeting point to look at.
    static_assert(TileLayer::BlockPixels / Side < Cells, "the map spans more than one block each way");
    const std::string xml = seamMapXml(root(), Side, Cells, Cells);
    const engine::Color4B expected = seamTileColour(4);
    // The blocks meet this far from the map's left and bottom (blocks count rows from the top).
    const float acrossMeet = static_cast<float>(TileLayer::BlockPixels / Side * Side);
    // Blocks fill from the top, so from the bottom the boundary lies at the rows left over. If a
    // block held 8 cells, the meeting point would be 8 * 32 = 256 from the left and (9 - 8) * 32 =
    // 32 from the bottom.
    const float upMeet = static_cast<float>((Cells - TileLayer::BlockPixels / Side) * Side);
    constexpr int Surface = 240;
    constexpr float Centre = Surface / 2.0f;

    std::mt19937 placement(29);
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    for (const bool turned : {false, true}) {
        for (const float scale : {0.77f, 1.3f, 2.1756f, 3.14f}) {
            TileMap* map = load(xml);
            ASSERT_NE(map, nullptr);
            const float extent = Cells * Side * scale;
            const Vec2 meet(Centre + fraction(placement), Centre + fraction(placement));
            map->setAnchorPoint(Vec2(0.0f, 0.0f));
            map->setScale(scale);
            map->setRotation(turned ? 90.0f : 0.0f);
            // Turned clockwise about its bottom-left corner: map x runs down, map y runs right.
            const Vec2 position = turned ? Vec2(meet.x - upMeet * scale, meet.y + acrossMeet * scale)
                                         : Vec2(meet.x - acrossMeet * scale, meet.y - upMeet * scale);
            map->setPosition(position);
            // The map is square, so one extent serves both axes. Turned, it hangs from its
            // position, which makes the position the top of the box and puts the bottom one extent
            // lower.
            const float left = position.x, bottom = turned ? position.y - extent : position.y;
            draw(map, Surface, Surface);
            int wrong = 0;
            std::string first;
            // The map is 288 units a side, which is 374 pixels at scale 1.3 and so larger than the
            // surface. The scan is therefore held to the surface, since pixel() answers
            // transparent outside it and each such place would count as wrong.
            for (int y = std::max(0, static_cast<int>(bottom + 1.0f)); y < Surface && y + 0.5f < bottom + extent - 1.0f; ++y) {
                for (int x = std::max(0, static_cast<int>(left + 1.0f)); x < Surface && x + 0.5f < left + extent - 1.0f; ++x) {
                    if (pixel(x, y) == expected) continue;
                    if (wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y);
                }
            }
            EXPECT_EQ(wrong, 0) << (turned ? "turned" : "upright") << ", scale " << scale
                                << ": pixels that are not the tile's colour, the first at " << first;
        }
    }
}

// Runs the TileSeams tests once for each back end and puts its name in the test's name. GoogleTest
// needs these names to be unique and made of letters, digits and underscores only, which a new
// entry in BackEnds has to respect.
INSTANTIATE_TEST_SUITE_P(TileMapDrawing, TileSeams, ::testing::ValuesIn(drawing_test::BackEnds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
