// The map scene, as far as the level path needs it so far: the draw list
// the scene sorts its map sprites by (each with its height and y). One scene
// is current at a time; the map frame makes and deletes it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KivoRavez/geometry/TPoint.h"

class TSprite;
class TBuildManager;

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

  // The chapter's chests as (stars, stage), in table order.
  void SetAllBuildStars(std::vector<Kivo::TPoint<int>> list) { mAllBuildStars = std::move(list); }
  const std::vector<Kivo::TPoint<int>>& GetAllBuildStars() const { return mAllBuildStars; }
  // The chests a landing star reaches; not owned.
  void SetBuildManager(TBuildManager* manager) { mBuildManager = manager; }
  TBuildManager* GetBuildManager() const { return mBuildManager; }
  // Stand-in until the map windows exist: a chest that finished opening
  // asks for its new-building window; the scene counts the requests.
  void PushNewBuildInfo(const std::string& name) { mNewBuildInfos.push_back(name); }
  const std::vector<std::string>& GetNewBuildInfos() const { return mNewBuildInfos; }

  // --- events ---
  // The event queue, the frame update that runs it, and the carriage,
  // camera and chapter-change events.

  // --- stars and achievements ---
  // Stars flying from a won level to its chest, and the achievements.

  // --- decorations ---
  // The decorations' taps and frame update, ambients and drifting clouds.

 private:
  std::vector<DrawEntry> mDrawList;
  std::vector<Kivo::TPoint<int>> mAllBuildStars;
  TBuildManager* mBuildManager = nullptr;
  std::vector<std::string> mNewBuildInfos;
};

}  // namespace Kivo
