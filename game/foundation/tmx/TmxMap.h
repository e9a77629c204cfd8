// The subset of the Tiled editor's TMX format that the game's level boards
// and map chapters use: map attributes, tilesets with per-tile properties,
// tile layers (XML, CSV, base64 with zlib or gzip), image layers, object
// groups with shaped objects, and properties everywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TiXmlElement;

namespace Tmx {

class PropertySet {
 public:
  // Empty when the name is absent.
  std::string GetLiteralProperty(const std::string& name) const;
  void Parse(const TiXmlElement* propertiesElement);

  std::map<std::string, std::string> properties;
};

struct Image {
  std::string source;
  int width = 0;
  int height = 0;
  std::string transparentColor;
};

struct Tile {
  int id = 0;
  PropertySet properties;
};

class Tileset {
 public:
  Tileset() = default;
  ~Tileset();
  Tileset(const Tileset&) = delete;
  Tileset& operator=(const Tileset&) = delete;

  // The first tile with that id, or null.
  const Tile* GetTile(int id) const;

  int firstGid = 0;
  std::string name;
  int tileWidth = 0;
  int tileHeight = 0;
  int margin = 0;
  int spacing = 0;
  int tileOffsetX = 0;
  int tileOffsetY = 0;
  Image* image = nullptr;
  std::vector<Tile*> tiles;
  PropertySet properties;
};

// One cell of a tile layer; an unset cell has every field 0.
struct MapTile {
  int tilesetId = 0;  // index in the map's tileset list, -1 when none holds the tile
  int id = 0;         // the global id without its flag bits, minus the tileset's first gid
  bool flippedHorizontally = false;
  bool flippedVertically = false;
  bool flippedDiagonally = false;
};

class Map;

class Layer {
 public:
  explicit Layer(Map* owner) : map(owner) {}
  // The id of the tile at (x, y); 0 outside the layer.
  int GetTileId(int x, int y) const;
  // The whole cell at (x, y); an unset cell outside the layer.
  MapTile GetTile(int x, int y) const;

  Map* map;
  std::string name;
  int width = 0;
  int height = 0;
  float opacity = 1.0f;
  bool visible = true;
  int zOrder = 0;
  PropertySet properties;
  std::vector<MapTile> tiles;  // entry x + y * width
  int encoding = 0;            // 0 XML, 1 base64, 2 csv
  int compression = 0;         // 0 none, 1 zlib, 2 gzip
};

class ImageLayer {
 public:
  explicit ImageLayer(Map* owner) : map(owner) {}
  ~ImageLayer();
  ImageLayer(const ImageLayer&) = delete;
  ImageLayer& operator=(const ImageLayer&) = delete;

  Map* map;
  std::string name;
  int width = 0;
  int height = 0;
  float opacity = 1.0f;
  bool visible = true;
  int zOrder = 0;
  Image* image = nullptr;
  PropertySet properties;
};

struct Point {
  int x = 0;
  int y = 0;
};

struct Ellipse {
  int centerX = 0;
  int centerY = 0;
  int radiusX = 0;
  int radiusY = 0;
};

struct Polygon {
  std::vector<Point> points;
};

struct Polyline {
  std::vector<Point> points;
};

class Object {
 public:
  Object() = default;
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;
  std::string type;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int gid = 0;
  Ellipse* ellipse = nullptr;
  Polygon* polygon = nullptr;
  Polyline* polyline = nullptr;
  PropertySet properties;
};

class ObjectGroup {
 public:
  ObjectGroup() = default;
  ~ObjectGroup();
  ObjectGroup(const ObjectGroup&) = delete;
  ObjectGroup& operator=(const ObjectGroup&) = delete;

  std::string name;
  int width = 0;
  int height = 0;
  bool visible = true;
  int zOrder = 0;
  PropertySet properties;
  std::vector<Object*> objects;
};

class Map {
 public:
  // Error codes: the text is not XML; a layer's size is beyond what the
  // reader takes.
  static constexpr int8_t kErrorParse = 2;
  static constexpr int8_t kErrorLayerSize = 3;
  // The most cells a tile layer may have (a 1024 x 1024 board).
  static constexpr int64_t kMaxLayerTiles = 1 << 20;

  Map() = default;
  ~Map();
  Map(const Map&) = delete;
  Map& operator=(const Map&) = delete;

  void ParseText(const std::string& text);

  // From the last tileset to the first: the first whose first gid is not
  // above the gid without its flag bits; -1 when none.
  int FindTilesetIndex(int gid) const;
  // The same search comparing the whole gid, flag bits included.
  const Tileset* FindTileset(int gid) const;
  // Throws std::out_of_range outside the list.
  const Tileset* GetTileset(int index) const;

  double version = 0;
  int orientation = 1;  // 1 orthogonal, 2 isometric, 3 staggered
  int width = 0;
  int height = 0;
  int tileWidth = 0;
  int tileHeight = 0;
  std::vector<Layer*> layers;
  std::vector<ImageLayer*> imageLayers;
  std::vector<ObjectGroup*> objectGroups;
  std::vector<Tileset*> tilesets;
  bool hasError = false;
  int8_t errorCode = 0;
  std::string errorText;
  PropertySet properties;

 private:
  void Clear();
  bool ParseLayer(const TiXmlElement* element, Layer* layer);
};

namespace Util {
// RFC 4648 alphabet; stops at the first "=" or other character outside it.
std::string DecodeBase64(const std::string& text);
// Inflates a zlib or gzip stream (the header tells which), starting with a
// buffer of `expected` bytes and doubling it as needed up to `limit` bytes.
// False on a broken or cut stream, input left over after its end, or output
// beyond the limit.
bool DecompressGZIP(const unsigned char* data, size_t length, size_t expected, size_t limit,
                    std::vector<unsigned char>& out);
}  // namespace Util

}  // namespace Tmx
