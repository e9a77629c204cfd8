/*
 * Turns one chapter's map file into a tree of sprites and a list of records that can be queried by
 * name, level or group. Init parses the file, attaches a root sprite, registers the tileset
 * pictures, places the tiles by the map's orientation and then stores the objects. Pictures must
 * be registered before tiles are placed, because placing finds them by the keys made there. Back
 * textures handed over beforehand replace loading by path. Later the slice pictures can be dropped
 * and restored while the sprites stay in place.
 */
#include "game/map/loader/TMXLoader.h"

#include <cstdio>
#include <cstdlib>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/buffer/Buffer.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/ui/FxSprites.h"
#include "halvex/core/MPTK.h"

namespace {

float Factor(bool windowFlag) { return Kivo::TInstances::GetTInst().GetFactorMap(windowFlag); }

// Gives an empty image when there is no app or image manager, which ReadTilesets then handles like
// a missing picture.
TMXLoader::Image SharedImage(const std::string& path) {
  if (!Kivo::gKivoAppBase || !Kivo::gKivoAppBase->GetImageManager()) return TMXLoader::Image();
  return Kivo::gKivoAppBase->GetImageManager()->GetSharedImage(path, "");
}

// A property read as a decimal number; absent or not a number reads as 0.
float Number(const sProps& p, const std::string& key) {
  return static_cast<float>(std::atof(p.GetString(key).c_str()));
}

int ParseOrZero(const std::string& text) {
  int n = 0;
  return Kivo::StringToInt(text, &n) ? n : 0;
}

}  // namespace

std::string sProps::GetString(const std::string& key) const {
  auto it = properties.find(key);
  return it == properties.end() ? std::string() : it->second;
}

// The two sprites handed to Init are shared and may outlive the loader, so their children and
// textures are taken off here. Either can be null, for instance when Init was not called.
TMXLoader::~TMXLoader() {
  for (auto& land : mLand) land->SetTexture(Image());
  mObjects.clear();
  for (auto* sprite : {mMapSprite.get(), mOverlaySprite.get()}) {
    if (!sprite) continue;
    sprite->RemoveChildren();
    sprite->SetTexture(Image());
  }
}

void TMXLoader::SetBacMTextures(const Image (&handles)[kBackTextures]) {
  // Index 0 fills "map1" and index 6 "map7". An empty handle leaves an earlier texture of that
  // name in place, and the flag below is raised even if all the handles are empty.
  for (int i = 0; i < kBackTextures; ++i)
    if (handles[i].Get()) mBackTextures["map" + std::to_string(i + 1)] = handles[i];
  mBackTexturesGiven = true;
}

void TMXLoader::Init(const std::string& path, std::shared_ptr<TSprite> mapSprite, int rootLayer,
                     const std::string& folder, std::shared_ptr<TSprite> overlaySprite) {
  // Both sprites are stored before the file is read, so their getters return them even when
  // loading fails.
  mMapSprite = std::move(mapSprite);
  mOverlaySprite = std::move(overlaySprite);

  Tmx::Map map;
  Kivo::Buffer buffer;
  bool read = Kivo::Buffer::ReadBufferFromFile(Kivo::StringToKivoString(path), buffer);
  if (read) {
    const char* data = reinterpret_cast<const char*>(buffer.GetDataPtr());
    // A std::string must not be built from a null pointer, so a buffer without data becomes an
    // empty text.
    map.ParseText(std::string(data ? data : "", data ? buffer.GetDataLen() : 0));
  }
  if (!read || map.hasError) {
    MPTK::logMessage("File not found %s", path.c_str());
    return;
  }

  const float f = Factor(true);
  // The size is in tiles, divided by the factor and cut to a whole number: a width of 15 with a
  // factor of 2 gives 7.
  mMapWidth = static_cast<int>(map.width / f);
  mMapHeight = static_cast<int>(map.height / f);
  mTileWidth = map.tileWidth;
  mTileHeight = map.tileHeight;

  mRoot = TSprite::Create(rootLayer);
  if (mMapSprite) {
    mMapSprite->AddChild(mRoot, true);
    mMapSprite->ResortSprites();
  }
  // By now the new root hangs under the map sprite, so a missing picture leaves it there without
  // tiles, and no objects are read. An orientation other than 1 or 2 places no tiles but still
  // reads the objects.
  if (!ReadTilesets(map, folder)) return;
  if (map.orientation == 1)
    PlaceOrthogonal(map);
  else if (map.orientation == 2)
    PlaceIsometric(map);
  ReadObjects(map);
}

bool TMXLoader::ReadTilesets(const Tmx::Map& map, const std::string& folder) {
  mTilesetCount = static_cast<int>(map.tilesets.size());
  for (int i = 0; i < mTilesetCount; ++i) {
    const Tmx::Tileset* set = map.tilesets[i];
    // The underscore alone tells the two kinds apart: "map3" is a base tileset, while "map3_top"
    // is an overlay filed under "map3", the name its base tiles look it up by. A base name must
    // therefore hold no underscore.
    const size_t underscore = set->name.find('_');
    if (underscore == std::string::npos) {
      const std::string texture = folder + set->name;
      mTexturePaths[i] = texture;
      Image picture;
      if (!mBackTexturesGiven) {
        picture = SharedImage(texture);
        if (!picture.Get()) {
          MPTK::logMessage("Texture not found %s", texture.c_str());
          return false;
        }
      } else {
        // With given textures, a name that is not among them gets an empty picture and loading
        // goes on, unlike a failed load by path.
        auto it = mBackTextures.find(set->name);
        if (it != mBackTextures.end()) picture = it->second;
      }
      mTilesetPictures[set->name] = picture;
      mTilePictures[set->firstGid - 1] = std::make_pair(set->name, picture);
    } else {
      mOverlayTextures[set->name.substr(0, underscore)] = folder + set->name;
    }
  }
  return true;
}

void TMXLoader::PlaceOrthogonal(const Tmx::Map& map) {
  const float f = Factor(true), overlayF = Factor(false);
  const bool nativeWidth = Kivo::gKivoAppBase && Kivo::gKivoAppBase->GetWidth() == 750;
  // At a screen width of 750 the tiles keep their size. Otherwise the scale follows the factor: 2
  // gives 1.0 and 4 gives 0.5.
  const float scale = nativeWidth ? 1.0f : 2.0f / f;
  for (size_t l = 0; l < map.layers.size(); ++l) {
    const Tmx::Layer* layer = map.layers[l];
    if (!layer->visible) continue;
    auto layerSprite = TSprite::Create(static_cast<int>(l) + 1);
    mRoot->AddChild(layerSprite);
    for (int row = 0; row < layer->height; ++row) {
      for (int col = 0; col < layer->width; ++col) {
        const Tmx::MapTile cell = layer->GetTile(col, row);
        // The upper bound also protects the index into map.tilesets on the next line.
        if (cell.tilesetId < 0 || cell.tilesetId >= mTilesetCount) continue;  // gid 0: empty
        const Tmx::Tileset* set = map.tilesets[cell.tilesetId];
        // ReadTilesets files a base picture under firstGid - 1, which this key equals for tile 0:
        // firstGid 5 gives 4 in both places. A key not filed there gets an empty name and picture
        // from operator[], so that tile is blank and has no overlay.
        const int key = set->firstGid + cell.id - 1;
        const auto& picture = mTilePictures[key];
        auto tile = TSprite::Create(2, picture.second);
        const float nx = static_cast<float>(col * map.tileWidth + set->tileOffsetX);
        // A picture stands on the bottom edge of its cell and reaches upwards. With 32-high cells,
        // a 256-high picture in row 7 starts at 8 * 32 - 256 = 0, before the tileset's offset.
        const float ny =
            static_cast<float>((row + 1) * map.tileHeight - set->tileHeight + set->tileOffsetY);
        match3fx::SetPos(*tile, nx / f, ny / f);
        match3fx::SetScale(*tile, scale);
        layerSprite->AddChild(tile, true);
        // The overlay copy uses the same map position but its own factor, and goes straight under
        // the overlay sprite instead of the layer's.
        auto overlay = mOverlayTextures.find(picture.first);
        if (overlay != mOverlayTextures.end() && mOverlaySprite) {
          auto top = TSprite::Create(2, SharedImage(overlay->second));
          match3fx::SetPos(*top, nx / overlayF, ny / overlayF);
          match3fx::SetScale(*top, 2.0f / overlayF);
          mOverlaySprite->AddChild(top, true);
        }
        // Both lists grow together, so index j names the base tileset of slice j; RestoreTextures
        // relies on this.
        if (layer->name == "Land") {
          mLand.push_back(tile);
          mLandNames.push_back(picture.first);
        }
      }
    }
    layerSprite->ResortSprites();
    if (mOverlaySprite) mOverlaySprite->ResortSprites();
  }
}

void TMXLoader::PlaceIsometric(const Tmx::Map& map) {
  const float f = Factor(true);
  for (size_t l = 0; l < map.layers.size(); ++l) {
    const Tmx::Layer* layer = map.layers[l];
    // Hidden layers are placed too: isometric chapters use them for records.
    auto layerSprite = TSprite::Create(static_cast<int>(l) + 1);
    mRoot->AddChild(layerSprite);
    for (int y = 0; y < layer->height; ++y) {
      for (int x = 0; x < layer->width; ++x) {
        const Tmx::MapTile cell = layer->GetTile(x, y);
        if (cell.tilesetId < 0 || cell.tilesetId >= mTilesetCount) continue;
        const Tmx::Tileset* set = map.tilesets[cell.tilesetId];
        const Tmx::Tile* typed = set->GetTile(cell.id);
        // A tile type with properties leaves a record for each cell that uses it, besides its
        // sprite. The record's x and y come from the cell's column and row, not from pixels.
        if (typed && !typed->properties.properties.empty()) {
          auto record = std::make_unique<sProps>();
          record->name = typed->properties.GetLiteralProperty("type");
          record->x = static_cast<int>(x / f);
          record->y = static_cast<int>(y / f);
          record->layer = layer->name;
          record->properties = typed->properties.properties;
          record->tile = *typed;
          mObjects.push_back(std::move(record));
        }
        auto tile = TSprite::Create(2, mTilePictures[set->firstGid + cell.id - 1].second);
        // Cells form a diamond: a step in x moves half a tile right and down, a step in y half a
        // tile left and down. With mMapWidth 10 and tiles 64 wide, cell (0, 0) lies at 320 + 32 =
        // 352 and cell (1, 0) at 384.
        match3fx::SetPos(*tile,
                         static_cast<float>(mMapWidth * map.tileWidth) / 2 +
                             map.tileWidth / 2.0f * static_cast<float>(x - y + 1),
                         map.tileHeight / 2.0f * static_cast<float>(x + y));
        tile->spec.centerX = static_cast<float>(-set->tileOffsetX);
        tile->spec.centerY = static_cast<float>(set->tileHeight - set->tileOffsetY);
        layerSprite->AddChild(tile, true);
      }
    }
    layerSprite->ResortSprites();
  }
}

void TMXLoader::ReadObjects(const Tmx::Map& map) {
  const float f = Factor(true);
  for (const Tmx::ObjectGroup* group : map.objectGroups) {
    const bool scaled = group->name == "animations";
    for (const Tmx::Object* object : group->objects) {
      auto record = std::make_unique<sProps>();
      record->group = group->name;
      record->name = object->name;
      record->properties = object->properties.properties;
      // Boxes in the "animations" group are divided by the factor here, cut to whole numbers;
      // other groups keep raw map numbers for the queries to divide.
      auto value = [&](int v) { return scaled ? static_cast<int>(v / f) : v; };
      record->x = value(object->x);
      record->y = value(object->y);
      record->w = value(object->width);
      record->h = value(object->height);
      // "path12" gives level 12. The length test skips a bare "path", a suffix that is not a
      // number is ignored, and a repeated level keeps its last position.
      if (group->name == "path" && object->name.size() > 4) {
        int level = 0;
        if (Kivo::StringToInt(object->name.substr(4), &level))
          mPathPositions[level] = Kivo::KivoVector2(record->x / f, record->y / f);
      }
      mObjects.push_back(std::move(record));
    }
  }
}

Kivo::KivoVector2 TMXLoader::GetPiecePos(int level) const {
  const float f = Factor(true);
  // The scan covers the records of all groups, and the first match wins. On an isometric map the
  // tile records come first, as they are stored before the objects.
  for (const auto& record : mObjects)
    if (ParseOrZero(record->name) == level) return Kivo::KivoVector2(record->x / f, record->y / f);
  return Kivo::KivoVector2();
}

Kivo::KivoVector2 TMXLoader::GetPathPos(int level) const {
  // No division here: ReadObjects already divided these positions by the factor.
  auto it = mPathPositions.find(level);
  return it == mPathPositions.end() ? Kivo::KivoVector2() : it->second;
}

Kivo::KivoVector2 TMXLoader::GetBuildPos(const Kivo::KivoString& name, Kivo::KivoVector2* shine,
                                         Kivo::KivoVector2* field) const {
  const std::string wanted = Kivo::KivoStringToString(name);
  const float f = Factor(true);
  for (const auto& record : mObjects) {
    if (record->group != "builds" || record->name != wanted) continue;
    Kivo::KivoVector2 s(Number(*record, "shine_x") / f, Number(*record, "shine_y") / f);
    const Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
    // On a retina phone the shine offset loses its x and half its y: a shine_y of 40 with a factor
    // of 2 becomes 20, then 10. The field offset is not changed.
    if (inst.mIsPhone && inst.mIsRetina) {
      s.x = 0;
      s.y /= 2;
    }
    if (shine) *shine = s;
    if (field) *field = Kivo::KivoVector2(Number(*record, "field_x") / f, Number(*record, "field_y") / f);
    return Kivo::KivoVector2(record->x / f, record->y / f);
  }
  return Kivo::KivoVector2();
}

TMXLoader::BuildingRect TMXLoader::GetBuildingRect(const Kivo::KivoString& name) const {
  const std::string wanted = Kivo::KivoStringToString(name);
  const float f = Factor(true);
  BuildingRect rect;
  for (const auto& record : mObjects) {
    if (record->group != "builds2" || record->name != wanted) continue;
    // The box is cut to whole numbers, so a width of 301 with a factor of 2 gives 150. The first
    // record of that name is used.
    rect.x = static_cast<int>(record->x / f);
    rect.y = static_cast<int>(record->y / f);
    rect.w = static_cast<int>(record->w / f);
    rect.h = static_cast<int>(record->h / f);
    const std::string scale = record->GetString("scale");
    rect.scale = scale.empty() ? 1.0f : static_cast<float>(std::atof(scale.c_str()));
    break;
  }
  return rect;
}

// The list is allocated for the caller, who must delete it but not the records in it. Their
// pointers go stale once the loader is destroyed.
std::list<sProps*>* TMXLoader::GroupList(const char* group) const {
  auto* list = new std::list<sProps*>;
  for (const auto& record : mObjects)
    if (record->group == group) list->push_back(record.get());
  return list;
}

void TMXLoader::UnloadTextures() {
  // Sprites and maps each hold a shared reference, so all of them must let go before a picture can
  // be freed.
  for (auto& land : mLand) land->SetTexture(Image());
  for (auto& entry : mBackTextures) entry.second = Image();
  for (auto& entry : mTilesetPictures) entry.second = Image();
  for (auto& entry : mTilePictures) entry.second.second = Image();
}

void TMXLoader::RestoreTextures() {
  Image handles[kBackTextures];
  // Slot i becomes "map<i+1>" in SetBacMTextures, so the base tilesets must come in the file in
  // that order: the one at index 2 is restored as "map3". An overlay tileset has no path and
  // leaves its slot empty.
  for (int i = 0; i < mTilesetCount && i < kBackTextures; ++i) {
    auto it = mTexturePaths.find(i);
    if (it != mTexturePaths.end()) handles[i] = SharedImage(it->second);
  }
  SetBacMTextures(handles);
  // Each slice gets back the picture it was placed with: its base picture,
  // else the chapter's texture of that name. (Numbering the slices by their
  // place gave a slice another one's picture on any map not laid out in
  // exactly that order.)
  for (size_t j = 0; j < mLand.size(); ++j) {
    const std::string& name = j < mLandNames.size() ? mLandNames[j] : std::string();
    Image image = GetBackTexture(name);
    if (!image && !name.empty()) image = TResourceManager::GetInstance()->GetTexture(name);
    mLand[j]->SetTexture(image);
  }
}
