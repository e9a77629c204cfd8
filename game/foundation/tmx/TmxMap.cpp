/*
 * Turns TMX text into a tree of tilesets, tile layers, image layers and object groups, held
 * through raw pointers that Map owns. Map::ParseText frees the previous tree, then walks the
 * root's children in document order and hands each known kind to a parse helper. Cell data may
 * come as XML, CSV or base64; ParseLayer gathers any of them into one list of 32-bit gids and only
 * then resolves each to a tileset index, local id and flips. That lookup sees just the tilesets
 * read so far, so a tileset must stand before the layers that use it.
 */
#include "game/foundation/tmx/TmxMap.h"
#include "game/foundation/tmx/TinyXmlText.h"

#include <tinyxml.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace Tmx {

namespace {

constexpr uint32_t kFlippedHorizontally = 0x80000000u;
constexpr uint32_t kFlippedVertically = 0x40000000u;
constexpr uint32_t kFlippedDiagonally = 0x20000000u;
// A gid holds its flips in the top three bits and the tile number in the other 29: 0x80000005 is
// tile 5 flipped horizontally. With these bits masked off, the value is at most 0x1FFFFFFF and
// fits an int.
constexpr uint32_t kFlagBits = kFlippedHorizontally | kFlippedVertically | kFlippedDiagonally;

// The leading decimal number of the text, held to the int range.
int leadingInt(const char* text) {
  if (!text) return 0;
  // Text after the number is ignored and text without one gives 0, so "12px" and "12.7" both read
  // 12. strtoll saturates on overflow, which the two tests below then narrow to int.
  long long v = std::strtoll(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Cell gids need this instead of leadingInt, whose clamp would destroy the flags: 2147483653 has
// to stay 0x80000005. A cell without the attribute reads as gid 0.
uint32_t leadingUnsigned(const char* text) {
  if (!text) return 0;
  // strtoull takes a minus sign and negates; a gid is never negative, so a
  // negative number reads as its 32-bit pattern, as the editor would write it.
  unsigned long long v = std::strtoull(text, nullptr, 10);
  return static_cast<uint32_t>(v);
}

// Leaves out alone when the attribute is absent, so the caller's default survives; an attribute
// that is present but holds no number sets 0.
void readInt(const TiXmlElement* e, const char* name, int& out) {
  if (const char* v = e->Attribute(name)) out = leadingInt(v);
}

void readText(const TiXmlElement* e, const char* name, std::string& out) {
  if (const char* v = e->Attribute(name)) out = v;
}

void readFloat(const TiXmlElement* e, const char* name, float& out) {
  if (const char* v = e->Attribute(name)) out = static_cast<float>(std::strtod(v, nullptr));
}

// The caller owns the result; it ends up in a Tileset or ImageLayer, whose destructor deletes it.
Image* parseImage(const TiXmlElement* e) {
  Image* image = new Image;
  readText(e, "source", image->source);
  readInt(e, "width", image->width);
  readInt(e, "height", image->height);
  readText(e, "trans", image->transparentColor);
  return image;
}

void parseProperties(const TiXmlElement* parent, PropertySet& set) {
  if (const TiXmlElement* p = parent->FirstChildElement("properties")) set.Parse(p);
}

Tileset* parseTileset(const TiXmlElement* e) {
  Tileset* t = new Tileset;
  readInt(e, "firstgid", t->firstGid);
  readText(e, "name", t->name);
  readInt(e, "tilewidth", t->tileWidth);
  readInt(e, "tileheight", t->tileHeight);
  readInt(e, "margin", t->margin);
  readInt(e, "spacing", t->spacing);
  if (const TiXmlElement* img = e->FirstChildElement("image")) t->image = parseImage(img);
  for (const TiXmlElement* c = e->FirstChildElement("tile"); c; c = c->NextSiblingElement("tile")) {
    Tile* tile = new Tile;
    // This id counts from 0 within the tileset, so it compares with MapTile::id and not with a
    // gid.
    readInt(c, "id", tile->id);
    parseProperties(c, tile->properties);
    t->tiles.push_back(tile);
  }
  parseProperties(e, t->properties);
  if (const TiXmlElement* off = e->FirstChildElement("tileoffset")) {
    readInt(off, "x", t->tileOffsetX);
    readInt(off, "y", t->tileOffsetY);
  }
  return t;
}

void parsePoints(const TiXmlElement* e, std::vector<Point>& points) {
  const char* text = e->Attribute("points");
  if (!text) return;
  const char* p = text;
  // Pairs are separated by spaces, and one that does not start with two integers joined by a comma
  // is dropped: "0,0 x 30,5" gives the points (0,0) and (30,5).
  while (*p) {
    while (*p == ' ') ++p;
    if (!*p) break;
    const char* end = std::strchr(p, ' ');
    std::string pair = end ? std::string(p, end) : std::string(p);
    Point point;
    if (std::sscanf(pair.c_str(), "%d,%d", &point.x, &point.y) == 2) points.push_back(point);
    if (!end) break;
    // p now rests on the space; the skip at the top of the next pass moves it on, and also copes
    // with repeated or trailing spaces.
    p = end;
  }
}

Object* parseObject(const TiXmlElement* e) {
  Object* o = new Object;
  readText(e, "name", o->name);
  readText(e, "type", o->type);
  readInt(e, "x", o->x);
  readInt(e, "y", o->y);
  readInt(e, "width", o->width);
  readInt(e, "height", o->height);
  readInt(e, "gid", o->gid);
  if (e->FirstChildElement("ellipse")) {
    // Objects store their top left corner, so the centre is half the size further on. The halves
    // are whole numbers: x 10 and width 25 give centerX 22 and radiusX 12.
    o->ellipse = new Ellipse;
    // 64-bit sums: the attributes may be anywhere in the int range.
    o->ellipse->centerX = static_cast<int>(o->x + static_cast<long long>(o->width / 2));
    o->ellipse->centerY = static_cast<int>(o->y + static_cast<long long>(o->height / 2));
    o->ellipse->radiusX = o->width / 2;
    o->ellipse->radiusY = o->height / 2;
  }
  if (const TiXmlElement* poly = e->FirstChildElement("polygon")) {
    o->polygon = new Polygon;
    parsePoints(poly, o->polygon->points);
  }
  if (const TiXmlElement* line = e->FirstChildElement("polyline")) {
    o->polyline = new Polyline;
    parsePoints(line, o->polyline->points);
  }
  parseProperties(e, o->properties);
  return o;
}

ObjectGroup* parseObjectGroup(const TiXmlElement* e) {
  ObjectGroup* g = new ObjectGroup;
  readText(e, "name", g->name);
  readInt(e, "width", g->width);
  readInt(e, "height", g->height);
  if (const char* v = e->Attribute("visible")) g->visible = leadingInt(v) != 0;
  parseProperties(e, g->properties);
  for (const TiXmlElement* c = e->FirstChildElement("object"); c;
       c = c->NextSiblingElement("object"))
    g->objects.push_back(parseObject(c));
  return g;
}

ImageLayer* parseImageLayer(Map* map, const TiXmlElement* e) {
  // The layer keeps map only as a back pointer; ownership runs the other way, through
  // Map::imageLayers.
  ImageLayer* l = new ImageLayer(map);
  readText(e, "name", l->name);
  readInt(e, "width", l->width);
  readInt(e, "height", l->height);
  readFloat(e, "opacity", l->opacity);
  if (const char* v = e->Attribute("visible")) l->visible = leadingInt(v) != 0;
  if (const TiXmlElement* img = e->FirstChildElement("image")) l->image = parseImage(img);
  parseProperties(e, l->properties);
  return l;
}

// The value of each base64 character, -1 outside the alphabet.
struct Base64Table {
  signed char value[256];
  Base64Table() {
    // memset works on bytes, and a byte of all ones is -1 in a signed char, so every entry starts
    // as "not in the alphabet".
    std::memset(value, -1, sizeof value);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
      value[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
  }
};
const Base64Table kBase64;

}  // namespace

std::string PropertySet::GetLiteralProperty(const std::string& name) const {
  // A property stored with an empty value gives the same result as an absent one; callers that
  // must tell them apart have to look in the map itself.
  auto it = properties.find(name);
  return it == properties.end() ? std::string() : it->second;
}

void PropertySet::Parse(const TiXmlElement* element) {
  for (const TiXmlElement* p = element->FirstChildElement("property"); p;
       p = p->NextSiblingElement("property")) {
    const char* name = p->Attribute("name");
    const char* value = p->Attribute("value");
    // A repeated name keeps its last value, and a property without a name goes under the empty
    // key. Nothing is cleared first, so a second Parse on the same set merges into it.
    properties[name ? name : ""] = value ? value : "";
  }
}

// image may still be null, which delete accepts. Each Tile belongs to exactly this tileset, which
// is why copying is disabled.
Tileset::~Tileset() {
  delete image;
  for (Tile* t : tiles) delete t;
}

const Tile* Tileset::GetTile(int id) const {
  for (const Tile* t : tiles)
    if (t->id == id) return t;
  return nullptr;
}

int Layer::GetTileId(int x, int y) const { return GetTile(x, y).id; }

MapTile Layer::GetTile(int x, int y) const {
  // width and height are public and may disagree with the tiles vector, so the index is checked
  // again below. In a layer 10 wide, cell (3, 2) is entry 23.
  if (x < 0 || y < 0 || x >= width || y >= height) return MapTile();
  size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width);
  return index < tiles.size() ? tiles[index] : MapTile();
}

ImageLayer::~ImageLayer() { delete image; }

Object::~Object() {
  delete ellipse;
  delete polygon;
  delete polyline;
}

ObjectGroup::~ObjectGroup() {
  for (Object* o : objects) delete o;
}

Map::~Map() { Clear(); }

// The vectors are emptied after the deletes so that no dangling pointer is left for the next parse
// or for the destructor, which also comes through here.
void Map::Clear() {
  for (ObjectGroup* g : objectGroups) delete g;
  for (Layer* l : layers) delete l;
  for (ImageLayer* l : imageLayers) delete l;
  for (Tileset* t : tilesets) delete t;
  objectGroups.clear();
  layers.clear();
  imageLayers.clear();
  tilesets.clear();
}

int Map::FindTilesetIndex(int gid) const {
  // The result is right only when tilesets are listed by rising first gid. With first gids 1 and
  // 101, gid 150 gives index 1, gid 100 gives 0, and gid 0, the empty cell, gives -1. The
  // comparison is in 64 bits because a first gid may be negative, which as unsigned would look
  // huge.
  const uint32_t plain = static_cast<uint32_t>(gid) & ~kFlagBits;
  for (int i = static_cast<int>(tilesets.size()) - 1; i >= 0; --i)
    if (static_cast<int64_t>(tilesets[i]->firstGid) <= static_cast<int64_t>(plain)) return i;
  return -1;
}

// For a flipped gid this can differ from FindTilesetIndex: 0x80000005 is negative as an int, so
// with first gids from 1 up nothing matches and the result is null.
const Tileset* Map::FindTileset(int gid) const {
  for (int i = static_cast<int>(tilesets.size()) - 1; i >= 0; --i)
    if (tilesets[i]->firstGid <= gid) return tilesets[i];
  return nullptr;
}

const Tileset* Map::GetTileset(int index) const {
  // A negative index is refused before the cast; at() covers the upper end. The -1 that
  // FindTilesetIndex returns for "none" therefore throws here.
  if (index < 0) throw std::out_of_range("Tmx::Map::GetTileset");
  return tilesets.at(static_cast<size_t>(index));
}

void Map::ParseText(const std::string& text) {
  // Pointers to layers, tilesets or objects taken from an earlier parse are invalid from this
  // point on.
  Clear();
  hasError = false;
  errorCode = 0;
  errorText.clear();

  TiXmlDocument doc;
  ParseTinyXml(doc, text);
  if (doc.Error()) {
    hasError = true;
    errorCode = kErrorParse;
    errorText = doc.ErrorDesc() ? doc.ErrorDesc() : "";
    return;
  }
  const TiXmlElement* root = doc.FirstChildElement("map");
  // A root element of another name is read as if it were the map. A document with no element at
  // all leaves the map empty without setting an error.
  if (!root) root = doc.RootElement();
  if (!root) return;

  if (const char* v = root->Attribute("version")) version = std::strtod(v, nullptr);
  if (const char* o = root->Attribute("orientation")) {
    if (!std::strcmp(o, "orthogonal"))
      orientation = 1;
    else if (!std::strcmp(o, "isometric"))
      orientation = 2;
    else if (!std::strcmp(o, "staggered"))
      orientation = 3;
  }
  readInt(root, "width", width);
  readInt(root, "height", height);
  readInt(root, "tilewidth", tileWidth);
  readInt(root, "tileheight", tileHeight);

  // One counter serves tile layers, image layers and object groups, so zOrder restores the
  // document order across the three separate vectors: a layer, an object group and another layer
  // get 0, 1 and 2. Tilesets and properties take no number.
  int counter = 0;
  for (const TiXmlElement* c = root->FirstChildElement(); c; c = c->NextSiblingElement()) {
    const std::string name = c->ValueStr();
    if (name == "properties") {
      properties.Parse(c);
    } else if (name == "tileset") {
      tilesets.push_back(parseTileset(c));
    } else if (name == "layer") {
      Layer* layer = new Layer(this);
      layer->zOrder = counter++;
      // The layer is stored before it is parsed so that the map already owns it if ParseLayer
      // fails. On failure the rest of the document is not read, while everything parsed before it
      // stays, the failed layer included with size 0 x 0.
      layers.push_back(layer);
      if (!ParseLayer(c, layer)) return;
    } else if (name == "imagelayer") {
      ImageLayer* layer = parseImageLayer(this, c);
      layer->zOrder = counter++;
      imageLayers.push_back(layer);
    } else if (name == "objectgroup") {
      ObjectGroup* group = parseObjectGroup(c);
      group->zOrder = counter++;
      objectGroups.push_back(group);
    }
  }
}

// False only for an unacceptable size, with the error fields set. Missing cell data or a failed
// inflation still returns true, so the map goes on to its next element.
bool Map::ParseLayer(const TiXmlElement* e, Layer* layer) {
  readText(e, "name", layer->name);
  readInt(e, "width", layer->width);
  readInt(e, "height", layer->height);
  readFloat(e, "opacity", layer->opacity);
  if (const char* v = e->Attribute("visible")) layer->visible = leadingInt(v) != 0;
  parseProperties(e, layer->properties);

  // The product is taken in 64 bits, where two ints cannot overflow. The signs need their own test
  // because -2 x -3 would pass as 6 cells. All of this comes before the allocation, so a huge size
  // never reaches assign.
  const int64_t cells = static_cast<int64_t>(layer->width) * layer->height;
  if (layer->width < 0 || layer->height < 0 || cells > kMaxLayerTiles) {
    hasError = true;
    errorCode = kErrorLayerSize;
    errorText = "layer \"" + layer->name + "\" is " + std::to_string(layer->width) + " x " +
                std::to_string(layer->height) + " tiles, beyond what a map may hold";
    layer->width = layer->height = 0;
    return false;
  }
  layer->tiles.assign(static_cast<size_t>(cells), MapTile());

  const TiXmlElement* data = e->FirstChildElement("data");
  if (!data) return true;
  if (const char* enc = data->Attribute("encoding")) {
    if (!std::strcmp(enc, "base64"))
      layer->encoding = 1;
    else if (!std::strcmp(enc, "csv"))
      layer->encoding = 2;
  }
  if (const char* comp = data->Attribute("compression")) {
    if (!std::strcmp(comp, "gzip"))
      layer->compression = 2;
    else if (!std::strcmp(comp, "zlib"))
      layer->compression = 1;
  }

  std::vector<uint32_t> gids;
  gids.reserve(layer->tiles.size());
  // An unknown encoding name leaves 0 and is read as XML too. Elements beyond the layer's cell
  // count are ignored.
  if (layer->encoding == 0) {
    for (const TiXmlElement* t = data->FirstChildElement("tile");
         t && gids.size() < layer->tiles.size(); t = t->NextSiblingElement("tile"))
      gids.push_back(leadingUnsigned(t->Attribute("gid")));
  } else if (layer->encoding == 2) {
    const char* text = data->GetText();
    std::string all = text ? text : "";
    size_t start = 0;
    // The bound is <= so that the empty piece after a trailing comma still counts: "7," gives gids
    // 7 and 0 when the layer has room. Line breaks between rows do no harm, since strtoull skips
    // leading white space.
    while (start <= all.size() && gids.size() < layer->tiles.size()) {
      size_t end = all.find(',', start);
      std::string piece =
          all.substr(start, end == std::string::npos ? std::string::npos : end - start);
      gids.push_back(leadingUnsigned(piece.c_str()));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  } else {
    // DecodeBase64 stops at a blank or newline, so text that begins with one would decode to
    // nothing. TinyXML's default white space handling drops the leading blanks.
    const char* text = data->GetText();
    std::string decoded = Util::DecodeBase64(text ? text : "");
    std::vector<unsigned char> bytes;
    // Each cell is one 32-bit gid, least significant byte first. The figure is only the first
    // buffer size for inflation; a stream that holds more is accepted and the surplus ignored.
    const size_t expected = layer->tiles.size() * 4;
    if (layer->compression == 0) {
      bytes.assign(decoded.begin(), decoded.end());
    } else if (!Util::DecompressGZIP(reinterpret_cast<const unsigned char*>(decoded.data()),
                                     decoded.size(), expected,
                                     static_cast<size_t>(kMaxLayerTiles) * 4, bytes)) {
      return true;  // a failed inflation leaves the layer empty
    }
    // Only whole ids that the data holds; the rest stay unset.
    const size_t count = std::min(bytes.size() / 4, layer->tiles.size());
    for (size_t i = 0; i < count; ++i) {
      const unsigned char* p = &bytes[i * 4];
      gids.push_back(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                     static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    }
  }

  // Each branch above stops at tiles.size(), which keeps this index in range. Cells past the last
  // gid read keep tilesetId 0, while a cell read as gid 0 normally gets -1, so id 0 alone does not
  // tell the two apart.
  for (size_t i = 0; i < gids.size(); ++i) {
    const uint32_t gid = gids[i];
    MapTile& tile = layer->tiles[i];
    const int plain = static_cast<int>(gid & ~kFlagBits);
    tile.tilesetId = FindTilesetIndex(static_cast<int>(gid));
    // With first gids 1 and 101, gid 0x80000069 has plain 105, so it becomes tileset 1, id 4,
    // flipped horizontally.
    tile.id = tile.tilesetId >= 0 ? plain - tilesets[tile.tilesetId]->firstGid : plain;
    tile.flippedHorizontally = (gid & kFlippedHorizontally) != 0;
    tile.flippedVertically = (gid & kFlippedVertically) != 0;
    tile.flippedDiagonally = (gid & kFlippedDiagonally) != 0;
  }
  return true;
}

namespace Util {

std::string DecodeBase64(const std::string& text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise index before
    // the table.
    const int v = kBase64.value[static_cast<unsigned char>(c)];
    if (v < 0) break;  // "=" and anything outside the alphabet end the data
    bits = bits << 6 | static_cast<uint32_t>(v);
    if (++count == 4) {
      out.push_back(static_cast<char>(bits >> 16 & 0xFF));
      out.push_back(static_cast<char>(bits >> 8 & 0xFF));
      out.push_back(static_cast<char>(bits & 0xFF));
      bits = 0;
      count = 0;
    }
  }
  // A final partial group gives its whole bytes.
  if (count == 2) {
    // Two characters carry 12 bits, one byte and 4 spare bits: "TQ==" gives "M". Three carry 18
    // bits, two bytes and 2 spare. A single leftover character has only 6 bits and is dropped.
    out.push_back(static_cast<char>(bits >> 4 & 0xFF));
  } else if (count == 3) {
    out.push_back(static_cast<char>(bits >> 10 & 0xFF));
    out.push_back(static_cast<char>(bits >> 2 & 0xFF));
  }
  return out;
}

bool DecompressGZIP(const unsigned char* data, size_t length, size_t expected, size_t limit,
                    std::vector<unsigned char>& out) {
  out.clear();
  // avail_in is an unsigned int, so a longer input would be silently shortened by the cast below.
  if (length > UINT_MAX) return false;
  size_t size = expected > 0 ? std::min(expected, limit) : std::min<size_t>(1024, limit);
  // Only a limit of 0 gets here with size 0, as an expected size of 0 falls back to 1024.
  if (size == 0) return false;
  std::vector<unsigned char> buffer(size);
  z_stream s;
  std::memset(&s, 0, sizeof s);
  s.next_in = const_cast<Bytef*>(data);
  s.avail_in = static_cast<uInt>(length);
  // 15 allows the largest window, and adding 32 makes zlib detect a zlib or gzip header by itself.
  if (inflateInit2(&s, 15 + 32) != Z_OK) return false;
  int rc = Z_OK;
  size_t produced = 0;
  while (true) {
    // Recomputed on every pass because the resize below may move the buffer.
    s.next_out = buffer.data() + produced;
    s.avail_out = static_cast<uInt>(buffer.size() - produced);
    rc = inflate(&s, Z_SYNC_FLUSH);
    produced = buffer.size() - s.avail_out;
    if (rc == Z_STREAM_END) break;
    // Z_BUF_ERROR is not in this list, since it may only mean that the output is full; the room
    // test that follows decides.
    if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) break;
    if (s.avail_out == 0) {
      if (buffer.size() >= limit) {
        rc = Z_BUF_ERROR;  // more than any layer may hold
        break;
      }
      buffer.resize(std::min(buffer.size() * 2, limit));
      continue;
    }
    // No room was missing, so the input ran out: the stream is cut short.
    rc = Z_BUF_ERROR;
    break;
  }
  inflateEnd(&s);
  // Reached on success and failure alike, after inflateEnd has released zlib's state. out was
  // cleared at the start and is filled only past this test, so a failed call never hands over
  // partial data.
  if (rc != Z_STREAM_END || s.avail_in != 0) return false;
  buffer.resize(produced);
  out.swap(buffer);
  return true;
}

}  // namespace Util

}  // namespace Tmx
