// The map scene, as far as the level path needs it so far: the draw list
// the scene sorts its map sprites by (each with its height and y). One scene
// is current at a time; the map frame makes and deletes it.
#pragma once

#include <memory>
#include <vector>

class TSprite;

namespace Kivo {

class Scene {
 public:
  struct DrawEntry {
    std::shared_ptr<TSprite> sprite;
    float height = 0;
    float y = 0;
  };

  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene being shown, or null.
  static Scene* GetCurrent();

  void AddToDrawList(std::shared_ptr<TSprite> sprite, float height, float y);
  const std::vector<DrawEntry>& GetDrawList() const { return mDrawList; }

 private:
  std::vector<DrawEntry> mDrawList;
};

}  // namespace Kivo
