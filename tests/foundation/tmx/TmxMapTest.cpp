/*
 * Feeds whole maps as text to Tmx::Map::ParseText and checks the tilesets, layers, groups and
 * error state it leaves, then tries the inflate and Base64 helpers by themselves. A map's text is
 * built in order: header() opens the map and its two tilesets, dataElement() has Python encode the
 * gids, and mapText() wraps them in a layer and closes the map. Encoding outside the parser gives
 * its decoding something independent to agree with. Python must therefore be at hand when the
 * tests run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/foundation/tmx/TmxMap.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::output;
using testsupport::python;
using testsupport::shellQuote;

// The three top bits of a gid are flip flags and the rest is the tile's number. 105 | H is
// 2147483753, more than a signed 32-bit int holds; without the flag it is 105, which is id 4 in
// the tileset that starts at 101.
constexpr uint32_t H = 0x80000000u, V = 0x40000000u, D = 0x20000000u;

// A 3 x 2 board over two tilesets (first gids 1 and 101), with flip bits.
const std::vector<uint32_t> kGids = {1, 105 | H, 100, 0, 102 | V | D, 3};

// Leaves the map element open, so the caller has to add its layers and the closing tag.
std::string header() {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="3" height="2" tilewidth="64" tileheight="64">
 <properties><property name="goal" value="score"/></properties>
 <tileset firstgid="1" name="pieces" tilewidth="64" tileheight="64" spacing="2" margin="1">
  <tileoffset x="4" y="-3"/>
  <image source="pieces.png" width="640" height="640" trans="ff00ff"/>
  <tile id="4"><properties><property name="kind" value="ice"/></properties></tile>
 </tileset>
 <tileset firstgid="101" name="cells" tilewidth="64" tileheight="64">
  <image source="cells.png" width="256" height="64"/>
 </tileset>
)";
}

// The layer's data element in one of the four forms, made with Python's own
// zlib, gzip and base64 modules.
std::string dataElement(const std::string& form, const std::vector<uint32_t>& gids) {
  // The trailing comma this leaves is dropped by the script's filter on empty pieces. The script
  // packs each gid as four little-endian bytes, the raw form under plain base64, zlib and gzip
  // alike.
  std::string list;
  for (uint32_t g : gids) list += std::to_string(g) + ",";
  const std::string script =
      "import base64, gzip, struct, sys, zlib\n"
      "form = sys.argv[1]\n"
      "gids = [int(g) for g in sys.argv[2].split(',') if g]\n"
      "raw = b''.join(struct.pack('<I', g) for g in gids)\n"
      "if form == 'xml':\n"
      "    print('<data>' + ''.join('<tile gid=\"%d\"/>' % g for g in gids) + '</data>')\n"
      "elif form == 'csv':\n"
      "    rows = [gids[i:i + 3] for i in range(0, len(gids), 3)]\n"
      "    print('<data encoding=\"csv\">\\n' + ',\\n'.join(','.join(map(str, r)) for r in rows) + "
      "'\\n</data>')\n"
      "elif form == 'base64':\n"
      "    print('<data encoding=\"base64\">\\n   ' + base64.b64encode(raw).decode() + '\\n  "
      "</data>')\n"
      "elif form == 'zlib':\n"
      "    print('<data encoding=\"base64\" compression=\"zlib\">' + "
      "base64.b64encode(zlib.compress(raw)).decode() + '</data>')\n"
      "elif form == 'gzip':\n"
      "    print('<data encoding=\"base64\" compression=\"gzip\">' + "
      "base64.b64encode(gzip.compress(raw, mtime=0)).decode() + '</data>')\n"
      "elif form == 'zlib-cut':\n"
      "    print('<data encoding=\"base64\" compression=\"zlib\">' + "
      "base64.b64encode(zlib.compress(raw)[:-6]).decode() + '</data>')\n"
      "elif form == 'base64-cut':\n"
      "    print('<data encoding=\"base64\">' + base64.b64encode(raw[:9]).decode() + '</data>')\n";
  // form and list go in without quotes, which works while they are plain words, digits and commas.
  // An empty gids would leave the script without its second argument.
  return output(python() + " -c " + shellQuote(script) + " " + form + " " + list);
}

// layerSize changes only the attributes, never the data, so a case can claim a size that its ids
// don't fit.
std::string mapText(const std::string& form, const std::vector<uint32_t>& gids = kGids,
                    const std::string& layerSize = R"(width="3" height="2")") {
  return header() + R"( <layer name="board" )" + layerSize + ">\n" + dataElement(form, gids) +
         " </layer>\n</map>\n";
}

TEST(TmxMapTest, EveryEncodingGivesTheSameTiles) {
  for (const char* form : {"xml", "csv", "base64", "zlib", "gzip"}) {
    SCOPED_TRACE(form);
    Tmx::Map map;
    map.ParseText(mapText(form));
    ASSERT_FALSE(map.hasError) << map.errorText;
    ASSERT_EQ(map.layers.size(), 1u);
    const Tmx::Layer& layer = *map.layers[0];
    ASSERT_EQ(layer.tiles.size(), 6u);
    // The ids are stored row by row, so 1,1 is entry 1 * 3 + 1 = 4 of kGids, 102 | V | D: id 1 of
    // the second tileset with two flips. 100 is still id 99 of the first tileset, as the second
    // starts at 101. A gid of 0 gives tileset -1.
    struct Cell {
      int x, y, tileset, id;
      bool h, v, d;
    } cells[] = {
        {0, 0, 0, 0, false, false, false},  {1, 0, 1, 4, true, false, false},
        {2, 0, 0, 99, false, false, false}, {0, 1, -1, 0, false, false, false},
        {1, 1, 1, 1, false, true, true},    {2, 1, 0, 2, false, false, false},
    };
    for (const Cell& c : cells) {
      SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
      Tmx::MapTile t = layer.GetTile(c.x, c.y);
      EXPECT_EQ(layer.GetTileId(c.x, c.y), c.id);
      EXPECT_EQ(t.tilesetId, c.tileset);
      EXPECT_EQ(t.flippedHorizontally, c.h);
      EXPECT_EQ(t.flippedVertically, c.v);
      EXPECT_EQ(t.flippedDiagonally, c.d);
    }
    // Encoding is 0 for tile elements, 1 for base64 and 2 for csv. Compression is told apart from
    // it and stays 0 for plain base64.
    EXPECT_EQ(layer.encoding, std::string(form) == "xml" ? 0 : std::string(form) == "csv" ? 2 : 1);
    EXPECT_EQ(layer.compression, std::string(form) == "zlib"   ? 1
                                 : std::string(form) == "gzip" ? 2
                                                               : 0);
    // Outside the layer: nothing, never a read beyond the tiles.
    for (auto xy : {std::pair<int, int>{3, 0}, {0, 2}, {-1, 0}, {0, -1}, {1 << 30, 1 << 30}})
      EXPECT_EQ(layer.GetTileId(xy.first, xy.second), 0);
  }
}

TEST(TmxMapTest, MapTilesetsAndProperties) {
  Tmx::Map map;
  map.ParseText(mapText("csv"));
  ASSERT_FALSE(map.hasError);
  EXPECT_DOUBLE_EQ(map.version, 1.0);
  EXPECT_EQ(map.orientation, 1);
  EXPECT_EQ(map.width, 3);
  EXPECT_EQ(map.tileHeight, 64);
  EXPECT_EQ(map.properties.GetLiteralProperty("goal"), "score");
  EXPECT_EQ(map.properties.GetLiteralProperty("missing"), "");
  ASSERT_EQ(map.tilesets.size(), 2u);
  const Tmx::Tileset* pieces = map.GetTileset(0);
  EXPECT_EQ(pieces->name, "pieces");
  EXPECT_EQ(pieces->margin, 1);
  EXPECT_EQ(pieces->spacing, 2);
  EXPECT_EQ(pieces->tileOffsetX, 4);
  EXPECT_EQ(pieces->tileOffsetY, -3);
  ASSERT_NE(pieces->image, nullptr);
  EXPECT_EQ(pieces->image->source, "pieces.png");
  EXPECT_EQ(pieces->image->transparentColor, "ff00ff");
  ASSERT_NE(pieces->GetTile(4), nullptr);
  EXPECT_EQ(pieces->GetTile(4)->properties.GetLiteralProperty("kind"), "ice");
  EXPECT_EQ(pieces->GetTile(5), nullptr);
  EXPECT_EQ(map.GetTileset(1)->image->transparentColor, "");
  // The -1 that FindTilesetIndex gives for gid 0 would throw here too, so it has to be checked
  // before it is used as an index.
  EXPECT_THROW(map.GetTileset(2), std::out_of_range);
  EXPECT_THROW(map.GetTileset(-1), std::out_of_range);

  struct Case {
    uint32_t gid;
    int index;
  } cases[] = {{105, 1}, {100, 0}, {101, 1}, {1, 0}, {0, -1}, {105 | H, 1}, {1 | V, 0}};
  // 105 | H turns into a negative int in this cast, so the search has to drop the flag bits before
  // it compares with the first gids.
  for (const Case& c : cases)
    EXPECT_EQ(map.FindTilesetIndex(static_cast<int>(c.gid)), c.index) << c.gid;
  // The whole-gid search keeps the flag bits in the comparison.
  EXPECT_EQ(map.FindTileset(105), map.tilesets[1]);
  EXPECT_EQ(map.FindTileset(0), nullptr);
}

TEST(TmxMapTest, LayersGroupsAndShapes) {
  Tmx::Map map;
  map.ParseText(header() + R"(
 <objectgroup name="goals" width="3" height="2" visible="0">
  <properties><property name="a" value="1"/><property name="a" value="2"/></properties>
  <object name="e" type="bot" x="10" y="20" width="7" height="4"><ellipse/></object>
  <object name="p" x="1" y="2"><polygon points="0,0 10,5 -3,8"/></object>
  <object name="l" gid="7"><polyline points="1,1  2,2"/></object>
  <object name="n"><polygon/></object>
 </objectgroup>
 <imagelayer name="sky" opacity="0.5"><image source="sky.png" width="10" height="20"/></imagelayer>
 <something/>
 <layer name="later" width="2" height="1" opacity="0.25" visible="0"/>
</map>)");
  ASSERT_FALSE(map.hasError) << map.errorText;
  ASSERT_EQ(map.objectGroups.size(), 1u);
  const Tmx::ObjectGroup& g = *map.objectGroups[0];
  // The order runs through groups, image layers and tile layers together as they stand in the
  // text: goals 0, sky 1, later 2. The unknown element between the last two takes no number.
  EXPECT_EQ(g.zOrder, 0);
  EXPECT_FALSE(g.visible);
  // A name given twice keeps its last value.
  EXPECT_EQ(g.properties.GetLiteralProperty("a"), "2");
  ASSERT_EQ(g.objects.size(), 4u);
  ASSERT_NE(g.objects[0]->ellipse, nullptr);
  EXPECT_EQ(g.objects[0]->type, "bot");
  // Worked out in whole numbers: half the width of 7 is 3, so the centre is 10 + 3 = 13 and the
  // radius 3. The height of 4 gives 20 + 2 = 22 and 2.
  EXPECT_EQ(g.objects[0]->ellipse->centerX, 13);
  EXPECT_EQ(g.objects[0]->ellipse->centerY, 22);
  EXPECT_EQ(g.objects[0]->ellipse->radiusX, 3);
  EXPECT_EQ(g.objects[0]->ellipse->radiusY, 2);
  ASSERT_NE(g.objects[1]->polygon, nullptr);
  ASSERT_EQ(g.objects[1]->polygon->points.size(), 3u);
  EXPECT_EQ(g.objects[1]->polygon->points[2].x, -3);
  EXPECT_EQ(g.objects[1]->polygon->points[2].y, 8);
  ASSERT_NE(g.objects[2]->polyline, nullptr);
  EXPECT_EQ(g.objects[2]->gid, 7);
  EXPECT_EQ(g.objects[2]->polyline->points.size(), 2u);
  ASSERT_NE(g.objects[3]->polygon, nullptr);
  EXPECT_TRUE(g.objects[3]->polygon->points.empty());

  ASSERT_EQ(map.imageLayers.size(), 1u);
  EXPECT_EQ(map.imageLayers[0]->zOrder, 1);
  EXPECT_FLOAT_EQ(map.imageLayers[0]->opacity, 0.5f);
  EXPECT_TRUE(map.imageLayers[0]->visible);
  EXPECT_EQ(map.imageLayers[0]->image->height, 20);

  ASSERT_EQ(map.layers.size(), 1u);
  const Tmx::Layer& later = *map.layers[0];
  EXPECT_EQ(later.zOrder, 2);
  EXPECT_FLOAT_EQ(later.opacity, 0.25f);
  EXPECT_FALSE(later.visible);
  // No data: every tile stays unset.
  ASSERT_EQ(later.tiles.size(), 2u);
  // An unset tile reads tileset 0, unlike a cell whose gid is 0, which reads -1.
  EXPECT_EQ(later.GetTile(1, 0).tilesetId, 0);
}

TEST(TmxMapTest, BrokenAndOutsizedInput) {
  {
    Tmx::Map map;
    map.ParseText("this is <not xml");
    EXPECT_TRUE(map.hasError);
    // A UTF-8 lead byte as the last byte: the parser stays inside the text.
    Tmx::Map cut;
    cut.ParseText(std::string("<map version=\"1.0\" orientation=\"orthogonal\"><p") + "\xd6");
    EXPECT_TRUE(cut.hasError);
    EXPECT_EQ(map.errorCode, 2);
    EXPECT_FALSE(map.errorText.empty());
    EXPECT_TRUE(map.layers.empty());
    EXPECT_TRUE(map.tilesets.empty());
  }
  // Short or surplus data is no error; a size the parser refuses is. The ids count from the
  // tileset's first gid, so gids 1 to 6 become 0 to 5, and the second id in the nine bytes, 105 |
  // H, becomes 4.
  struct Case {
    const char* name;
    std::string text;
    bool error;
    std::vector<int> ids;  // by entry; -1: unset
  } cases[] = {
      // A cut stream inflates to nothing: the layer stays empty.
      {"zlib cut short", mapText("zlib-cut"), false, {-1, -1, -1, -1, -1, -1}},
      // Nine bytes hold two whole ids; the rest is never read.
      {"base64 cut short", mapText("base64-cut"), false, {0, 4, -1, -1, -1, -1}},
      // More data than the layer has cells: the rest is ignored.
      {"more ids than cells",
       mapText("zlib", {1, 2, 3, 4, 5, 6, 7, 8, 9}),
       false,
       {0, 1, 2, 3, 4, 5}},
      {"csv beyond the layer",
       mapText("csv", {1, 2, 3, 4, 5, 6, 7, 8, 9}),
       false,
       {0, 1, 2, 3, 4, 5}},
      {"fewer csv ids", mapText("csv", {1, 2}), false, {0, 1, -1, -1, -1, -1}},
      {"huge layer", mapText("csv", kGids, R"(width="100000" height="100000")"), true, {}},
      {"negative layer", mapText("csv", kGids, R"(width="-3" height="-2")"), true, {}},
      {"overflowing layer", mapText("csv", kGids, R"(width="99999999999" height="2")"), true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tmx::Map map;
    map.ParseText(c.text);
    EXPECT_EQ(map.hasError, c.error) << map.errorText;
    if (c.error) {
      EXPECT_EQ(map.errorCode, Tmx::Map::kErrorLayerSize);
      // The refused layer stays in the map but without tiles, so a lookup at 0,0 has to give 0
      // instead of reading an empty list.
      ASSERT_EQ(map.layers.size(), 1u);
      EXPECT_TRUE(map.layers[0]->tiles.empty());
      EXPECT_EQ(map.layers[0]->GetTileId(0, 0), 0);
      continue;
    }
    ASSERT_EQ(map.layers.size(), 1u);
    ASSERT_EQ(map.layers[0]->tiles.size(), c.ids.size());
    for (size_t i = 0; i < c.ids.size(); ++i) {
      const Tmx::MapTile& t = map.layers[0]->tiles[i];
      // -1 is this table's own mark for a cell that got no id; such a tile reads 0 and 0.
      if (c.ids[i] < 0) {
        EXPECT_EQ(t.tilesetId, 0) << i;
        EXPECT_EQ(t.id, 0) << i;
      } else {
        EXPECT_EQ(t.id, c.ids[i]) << i;
      }
    }
  }
}

TEST(TmxMapTest, InflationIsBounded) {
  // 4 MB of zeros: beyond the 1 MB the caller allows.
  const std::string script =
      "import sys, zlib; sys.stdout.buffer.write(zlib.compress(bytes(4 << 20)))";
  // Zeros shrink to a few kilobytes, so the limit has to hold for the output and can't be judged
  // from the input's size.
  const std::string bomb = output(python() + " -c " + shellQuote(script));
  ASSERT_FALSE(bomb.empty());
  std::vector<unsigned char> out;
  auto data = reinterpret_cast<const unsigned char*>(bomb.data());
  // 16 is the first guess at the size and 1 << 20 the most that may come out. Going over it
  // returns false and leaves out empty.
  EXPECT_FALSE(Tmx::Util::DecompressGZIP(data, bomb.size(), 16, 1 << 20, out));
  EXPECT_TRUE(out.empty());
  // Growing from a small first guess up to the whole stream.
  ASSERT_TRUE(Tmx::Util::DecompressGZIP(data, bomb.size(), 16, 8 << 20, out));
  EXPECT_EQ(out.size(), 4u << 20);
  // Bytes after the stream's end are refused.
  std::string trailing = bomb + "x";
  // The 8 MB limit was enough just above, so the extra byte alone causes the refusal.
  EXPECT_FALSE(Tmx::Util::DecompressGZIP(reinterpret_cast<const unsigned char*>(trailing.data()),
                                         trailing.size(), 16, 8 << 20, out));
}

// Padding may be left out: TWE and TWE= both give Ma. Decoding stops at the first blank or line
// break, so TWFu TWFu gives Man once, where TWFuTWFu gives ManMan. A single letter carries 6 bits,
// too few for a byte, and gives nothing.
TEST(TmxMapTest, Base64) {
  struct Case {
    const char* text;
    const char* bytes;
  } cases[] = {
      {"", ""},      {"TWFu", "Man"},       {"TWE=", "Ma"},
      {"TWE", "Ma"}, {"TQ==", "M"},         {"TWFu TWFu", "Man"},
      {"T", ""},     {"TWFu\nTWFu", "Man"}, {"TWFuTWFu", "ManMan"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tmx::Util::DecodeBase64(c.text), c.bytes) << c.text;
}

}  // namespace
