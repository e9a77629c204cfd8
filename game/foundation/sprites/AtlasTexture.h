// Texture atlases and the sprites drawn from them. A TAtlasTexture is one
// atlas image with its named frames, read from a Sparrow XML description or
// the moving-part form, and the list of batch sprites showing its frames.
// A TBatchSprite draws nothing while its tree is walked: it records its
// composed state, and its atlas then draws every registered sprite in one
// batch (DrawTexture), so batch sprites show over the tree's plain sprites.
// Main (rendering) thread only.
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "KivoRavez/graphics/KivoAtlasPart.h"
#include "game/foundation/sprites/Sprite.h"

namespace Kivo {
class KivoAtlas;
}

class TBatchSprite;

// One frame: its rectangle in the atlas image and the Sparrow trim values
// (kept, not used by batch drawing).
struct sAtlasRect {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
};

class TAtlasTexture {
 public:
  // Empty when the file cannot be parsed.
  static std::shared_ptr<TAtlasTexture> Create(std::string atlasFile, bool useMapFactor);
  explicit TAtlasTexture(bool useMapFactor);
  ~TAtlasTexture();
  TAtlasTexture(const TAtlasTexture&) = delete;
  TAtlasTexture& operator=(const TAtlasTexture&) = delete;

  // Reads a "TextureAtlas" element, then a "root" element (the second
  // replaces what the first loaded). False only when the file does not parse.
  bool LoadAtlas(std::string atlasFile);
  void LoadSparrowAtlas(pugi::xml_node node, std::string atlasFile);
  void Load2DGAAtlas(pugi::xml_node node, std::string atlasFile);
  void ParseMP(pugi::xml_node element);

  // The first frame of that exact name, or null.
  sAtlasRect* GetAtlasRect(std::string name);

  void AddSprite(TBatchSprite* sprite);
  void RemoveSprite(TBatchSprite* sprite);
  void ClearSprites();
  // Stable, by layer: the order DrawTexture draws in.
  void ResortSprites();

  // The first call draws nothing; each later one draws every registered
  // sprite with a frame, at its last recorded state, in one atlas batch.
  void DrawTexture(Kivo::Graphics* g);

  // Lets the image go, and takes it again; the frames stay valid.
  void Free();
  void Restore();

  const std::vector<TBatchSprite*>& GetSprites() const { return sprites; }

  Kivo::KivoAtlas* atlas = nullptr;
  std::vector<std::unique_ptr<sAtlasRect>> frames;
  std::vector<TBatchSprite*> sprites;
  std::string imagePath;
  bool drawnOnce = false;
  float mapFactor = 1.0f;
  bool useMapFactor = false;
  int drawMode = 0;

 private:
  // Forgets the frames, the sprites and the image, and opens path's image.
  void Reset(const std::string& path);

  std::unordered_map<std::string, size_t> mFrameIndex;  // first frame of each name
  std::vector<Kivo::KivoAtlasPart*> mParts;             // reused by each draw
};

class TBatchSprite : public TSprite {
 public:
  static std::shared_ptr<TBatchSprite> Create(int layer);
  static std::shared_ptr<TBatchSprite> Create(int layer, std::shared_ptr<TAtlasTexture> atlas,
                                              std::string frameName);
  explicit TBatchSprite(int layer);
  ~TBatchSprite() override;

  // Records the composed state for the atlas's draw; draws nothing.
  void DrawSprite(Kivo::Graphics* g, const Kivo::TDrawSpec& composed) override;
  void SetCenterAuto() override;

  // Leaves the old atlas and shows the frame of the new one; a frame the
  // atlas lacks leaves the sprite without a part, unregistered.
  void ApplyAtlas(std::shared_ptr<TAtlasTexture> atlas, std::string name);
  using TSprite::SetTexture;
  // Another frame of the same atlas.
  void SetTexture(std::string name);
  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  // Also re-sorts the atlas's sprites, unless noResort.
  void SetLayer(int newLayer, bool noResort = false);

  Kivo::KivoAtlasPart* part = nullptr;
  std::shared_ptr<TAtlasTexture> atlasTexture;
  std::string frameName;
  Kivo::TDrawSpec drawSpec;
  int width = 0;
  int height = 0;
};
