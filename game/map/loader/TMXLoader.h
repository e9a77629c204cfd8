// One chapter of the map, read from its TMX file: the background as a tree
// of tile sprites (one child of the root per tile layer), the overlay
// sprites the scene draws above carriages and bots, and every object of the
// object groups as an sProps record that position and list queries read.
//
// Chapter conventions: a base tileset holds one picture and is named
// "map<N>" (1 to 7) after the chapter's slice textures; an overlay tileset
// is named after its base, an underscore and a suffix; the tile layer
// "Land" holds the slices that drop and restore their textures; group
// "path" names "path<L>" give level L's path position. Map-space numbers
// are divided by the map factor before use. Main thread only.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "game/foundation/tmx/TmxMap.h"

class TSprite;

// One kept object of the map (or one typed tile of an isometric map).
struct sProps {
  int x = 0, y = 0, w = 0, h = 0;
  std::string layer;  // tile records only
  std::string name;
  std::string group;  // empty for tile records
  std::map<std::string, std::string> properties;
  Tmx::Tile tile;  // tile records only
  // Empty when the record lacks the property.
  std::string GetString(const std::string& key) const;
};

class TMXLoader {
 public:
  using Image = Kivo::SharedItemRef<Kivo::KivoImage>;
  static constexpr int kBackTextures = 7;

  struct BuildingRect {
    int x = 0, y = 0, w = 0, h = 0;
    float scale = 0.0f;
  };

  TMXLoader() = default;
  ~TMXLoader();
  TMXLoader(const TMXLoader&) = delete;
  TMXLoader& operator=(const TMXLoader&) = delete;

  // handles[i] becomes back texture "map<i+1>" when it holds an image; from
  // then on Init takes base pictures from these instead of loading them.
  void SetBacMTextures(const Image (&handles)[kBackTextures]);
  // Reads the map at path (searched like every asset), builds the root
  // sprite of layer rootLayer under mapSprite, and the records. folder
  // prefixes the tilesets' texture names.
  void Init(const std::string& path, std::shared_ptr<TSprite> mapSprite, int rootLayer,
            const std::string& folder, std::shared_ptr<TSprite> overlaySprite);

  int GetMapWidth() const { return mMapWidth; }
  int GetMapHeight() const { return mMapHeight; }
  int GetTileWidth() const { return mTileWidth; }
  int GetTileHeight() const { return mTileHeight; }

  // The top-left corner of the first record whose name reads as level (a
  // name that is not a number reads as 0); (0, 0) without one.
  Kivo::KivoVector2 GetPiecePos(int level) const;
  // (0, 0) when the map gives the level no path position.
  Kivo::KivoVector2 GetPathPos(int level) const;
  // A "builds" object's position, writing its shine and field offsets; (0, 0)
  // with shine and field untouched for an absent name.
  Kivo::KivoVector2 GetBuildPos(const Kivo::KivoString& name, Kivo::KivoVector2* shine,
                                Kivo::KivoVector2* field) const;
  // A "builds2" object's box and scale (1 unless given); all zero when absent.
  BuildingRect GetBuildingRect(const Kivo::KivoString& name) const;

  // New lists of the records of one group, in load order; the records stay
  // the loader's.
  std::list<sProps*>* GetAnimList() const { return GroupList("animations"); }
  std::list<sProps*>* GetAmbientList() const { return GroupList("ambients"); }
  std::list<sProps*>* GetImageList() const { return GroupList("images"); }
  std::list<sProps*>* GetCoversList() const { return GroupList("covers"); }

  // Lets every slice picture go (the entries stay, empty), and takes the
  // base pictures back, each "Land" slice its own.
  void UnloadTextures();
  void RestoreTextures();

  const std::vector<std::unique_ptr<sProps>>& GetObjects() const { return mObjects; }
  const std::vector<std::shared_ptr<TSprite>>& GetLandSprites() const { return mLand; }
  std::shared_ptr<TSprite> GetRootSprite() const { return mRoot; }
  // The sprites Init was given: the map's and the overlay's.
  std::shared_ptr<TSprite> GetMapSprite() const { return mMapSprite; }
  std::shared_ptr<TSprite> GetOverlaySprite() const { return mOverlaySprite; }
  // The back texture "map<N>", empty when none was given.
  Image GetBackTexture(const std::string& name) const {
    auto it = mBackTextures.find(name);
    return it == mBackTextures.end() ? Image() : it->second;
  }

 private:
  std::list<sProps*>* GroupList(const char* group) const;
  // False (logged) when a base picture is missing and loading must stop.
  bool ReadTilesets(const Tmx::Map& map, const std::string& folder);
  void PlaceOrthogonal(const Tmx::Map& map);
  void PlaceIsometric(const Tmx::Map& map);
  void ReadObjects(const Tmx::Map& map);

  std::vector<std::unique_ptr<sProps>> mObjects;
  int mMapWidth = 0, mMapHeight = 0, mTileWidth = 0, mTileHeight = 0;
  std::shared_ptr<TSprite> mMapSprite, mOverlaySprite, mRoot;
  std::map<int, std::pair<std::string, Image>> mTilePictures;
  std::map<std::string, Image> mTilesetPictures;
  std::map<std::string, std::string> mOverlayTextures;
  std::map<int, std::string> mTexturePaths;
  int mTilesetCount = 0;
  std::vector<std::shared_ptr<TSprite>> mLand;
  std::vector<std::string> mLandNames;  // each slice's base tileset
  std::map<std::string, Image> mBackTextures;
  bool mBackTexturesGiven = false;
  std::map<int, Kivo::KivoVector2> mPathPositions;
};
