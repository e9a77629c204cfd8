// The map scene, as far as the level path needs it so far: the draw list
// the scene sorts its map sprites by (each with its height and y). One scene
// is current at a time; the map frame makes and deletes it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "game/map/decor/MapDecorations.h"

class TAtlasTexture;
class TMXLoader;
class TSprite;
class TBuildManager;
class TStarBuild;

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

  // --- stars and achievements ---
  // Won stars fly from their badge to the chests (1 to 3 of them); the
  // camera's zoom sequence plays the flight.
  void SetPosAndSpriteStars(Kivo::KivoVector2* starts, Kivo::KivoVector2* ends, float starScale,
                            int n, bool zoomOut);
  // One step of the flight: the pending chest animation and its sound first,
  // then every star; finished stars go after the pass. The stars that flew
  // in this step; 0 once none is left (the flight is over).
  int UpdateStarFlight(float dt);
  // Where the camera looks while the stars fly; false when it stays put.
  bool GetStarFocus(Kivo::KivoVector2* focus) const;
  // The chest after a newly opened one (same stage) takes over collecting
  // when the stars reach past the opened one's need.
  void CheckActiveBuilds();
  // Chapter id -> stars the player holds in it, every chapter of the table.
  std::map<int, int> GetAllStars() const;
  // Chest progress to the game services, while the player is signed in.
  static void CheckAchievements();
  // What the map frame names as the new chest of the stage just played
  // ("" for none); asked whenever it matters, never kept.
  void SetNewBuildNameSource(std::function<std::string()> source) {
    mNewBuildNameSource = std::move(source);
  }
  std::string GetNewBuildName() const {
    return mNewBuildNameSource ? mNewBuildNameSource() : std::string();
  }
  // The flying stars' frames ("star"); without one the resource manager's
  // "stars" atlas.
  void SetStarsAtlas(std::shared_ptr<TAtlasTexture> atlas) { mStarsAtlas = std::move(atlas); }
  // The flying stars hang here; the scene draws it above the map.
  const std::shared_ptr<TSprite>& GetStarLayer();
  // True once after a flight that zooms out afterwards: the zoom sequence
  // starts by zooming in.
  bool TakeStarZoomIn() { return std::exchange(mStarZoomIn, false); }
  bool GetZoomOutAfterStars() const { return mZoomOutAfterStars; }
  bool IsStarsAnimPending() const { return mStarsAnimPending; }
  bool AreBuildsIdle() const { return mBuildsIdle; }
  int GetStarsInFlight() const { return mStarsInFlight; }
  const std::vector<Kivo::KivoVector2>& GetStarStarts() const { return mStarStarts; }
  const std::vector<Kivo::KivoVector2>& GetStarEnds() const { return mStarEnds; }
  Kivo::KivoVector2 GetStarPos(int index) const { return mStarPos[index - 1]; }
  Kivo::KivoVector2 GetZoomFocus() const { return mZoomFocus; }
  const std::vector<std::shared_ptr<TStarBuild>>& GetStarEffects() const { return mStarEffects; }
  void ClearStarFlight();

 private:
  std::vector<Kivo::KivoVector2> mStarStarts, mStarEnds;
  Kivo::KivoVector2 mStarPos[3];
  int mStarsInFlight = 0;
  bool mZoomOutAfterStars = false, mStarZoomIn = false;
  Kivo::KivoVector2 mZoomFocus;
  std::vector<std::shared_ptr<TStarBuild>> mStarEffects;
  bool mStarsAnimPending = false;
  bool mBuildsIdle = true;
  std::shared_ptr<TSprite> mStarLayer;
  std::shared_ptr<TAtlasTexture> mStarsAtlas;
  std::function<std::string()> mNewBuildNameSource;

 public:
  // --- decorations ---
  // The chapter's animations, ambient zones, pictures, covers and drifting
  // clouds; the scene's set-up makes them, its frame update runs them.
  MapDecorations& GetDecorations() { return mDecorations; }
  // The decorations' animations; a star flight already waiting adds its
  // burst over the chest.
  void CreateAnimations(const TMXLoader& loader, const std::shared_ptr<TSprite>& mapRoot);
  // A glow in front of every closed chest, in the chest's skin, looping.
  void AddChestHalos();
  // A tap released at a screen point over the map (camera and scale of the
  // map root): the first decoration that answers taps plays its click.
  bool ClickDecorations(int x, int y, const TSprite& mapRoot);
  // Per frame, at the frame's seconds: both spine managers, the ambient
  // sounds and the drifting clouds over the map root's camera.
  void UpdateDecorations(float dt, const TSprite& mapRoot);

 private:
  MapDecorations mDecorations;

 private:
  std::vector<DrawEntry> mDrawList;
  std::vector<Kivo::TPoint<int>> mAllBuildStars;
  TBuildManager* mBuildManager = nullptr;
  std::vector<std::string> mNewBuildInfos;
};

}  // namespace Kivo
