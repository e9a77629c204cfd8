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
#include "game/map/scene/MapEvents.h"
#include "game/shell/windows/WidgetQueue.h"

class TAtlasTexture;
class TMXLoader;
class TSprite;
class TBuildManager;
class TPathManager;
class TClouds;
class TMapFakePoint;
class TStarBuild;

namespace Kivo {

class TCarriageManager;

class Scene : public WidgetQueue {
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

  // The after-level happenings, run one at a time from the front; the
  // queue owns what it is handed.
  void AddEvent(sEvent* event);
  void StopEvent(eEvents type, std::string name);
  void RemoveAllEvents();
  bool CheckEventList() const { return mEvents.Empty(); }
  const MapEventQueue& GetEvents() const { return mEvents; }
  MapEventQueue& GetEvents() { return mEvents; }

  // The frame: the queue's step, the carriage's arrival and the camera
  // that follows it, the chapter change, the managers, culling.
  void UpdateF(float dt);
  // Sale windows: 0 bank, 1 store, 2 none.
  void ShowActionWindow(int type);
  void SetBlockKey(bool flag, int value);
  void UpdateFrac(float f);
  void UpdateDT(float dt);
  void DoRestore();
  // Closes the clouds and rebuilds the map on that chapter behind them.
  void ChangeChapter(int chapter);
  // The chapter whose level list holds the level, 0 when none.
  static int GetChapterByLevel(int level);

  // True when no window waits in the scene's queue and none is showing.
  bool IsWindowQueueIdle() const { return mQueue.empty() && !mShowing; }

  // The scene's state the frame reads and writes.
  bool mSlowMotion = false;
  int mTextureState = 0;  // 0 normal, 1 unloaded, 2 restore asked, 3 drawn, 4 due
  bool mTornDown = false;
  bool mBusy = false;
  bool mCarriageMoveLock = false;
  bool mBadBotMove = false;
  bool mInputFreeze = false;
  bool mGoHome = false;
  float mCarriageY = 0;
  std::unique_ptr<TMapFakePoint> mStartMarker;
  bool mMarkerFading = false;
  float mMarkerFadeTime = 0;
  int mZoomPhase = 4;
  bool mNewBuildPending = false;
  int mStarPointLevel = 0;
  bool mCameraMoving = false;
  float mCamNowY = 0, mCamTargetY = 0, mCamStartY = 0, mCamTime = 0;
  Kivo::KivoVector2 mLastCamTarget{-1.0f, -1.0f};
  bool mInertia = false;
  bool mDragging = false;
  std::shared_ptr<TSprite> mMapRoot;
  std::shared_ptr<TSprite> mEffectSprite;
  float mMapScale = 1.0f;
  int mMapWidth = 0, mMapHeight = 0;
  std::unique_ptr<TCarriageManager> mCarriages;
  TPathManager* mPathManager = nullptr;
  int mPlayerChapter = 1, mVisibleChapter = 1, mTargetChapter = 1;
  int mChapterChange = 0;  // 0 idle, 1 clouds closing, 2 clouds opening
  bool mCarriageLevelUpPending = false;
  int mCurrentLevel = 1;
  bool mPulse = false;
  float mPulseTime = 0, mPulseScale = 1.0f;
  float mBobPhase = 0, mBobOffset = 0;
  bool mKeyBlock = false;
  int mKeyBlockLimit = 0, mKeyBlockCount = 0;
  bool mCameToForeground = false;
  bool mLookAt = false;
  int mRedrawAsks = 0;
  std::unique_ptr<TClouds> mClouds;
  std::shared_ptr<TSprite> mOverlayLayer, mCoverLayer;
  // The chapter's map and the two sprites it fills.
  std::unique_ptr<TMXLoader> mLoader;
  std::shared_ptr<TSprite> mLoaderMap, mLoaderOverlay;

 private:
  // The start action of the front record's type.
  void StartEvent(sEvent& event, float dt);
  void StartCarriageMove(sEvent& event);
  void StartCameraMove(sEvent& event, float dt);
  void StartChapterSwitch(sEvent& event);
  void StartChapterReturn(sEvent& event);
  // The arrival, the follow and the marker's fade; true when the fade's
  // last frame ends the frame.
  bool UpdateCarriageArrival(float dt);
  // One frame of the chapter change; true when the clouds have opened
  // again and the frame ends.
  bool UpdateChapterChange(float dt);
  // The teardown and rebuild while the clouds cover the screen.
  void RebuildChapter();
  void SetUpChapter();
  void ClearDrawList() { mDrawList.clear(); }
  void CheckSaleWindowList();
  // The ambient zones' check of the band of the map on screen.
  void CheckAmbientBand();
  void AskRedraw();
  static float ScreenWidth();
  static float ScreenHeight();

  MapEventQueue mEvents;
  std::vector<eEvents> mFrameStops;

 public:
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
