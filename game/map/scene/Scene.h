// The map screen: one chapter of the world map drawn from its TMX map, the
// level path with its points, the chests, the decorations, the clouds and
// the player's carriage. It scrolls with the finger, the wheel and inertia,
// turns taps into level starts, and runs the after-level happenings one at
// a time. The map frame makes it, runs Init and pushes it on the centre
// stage as "Map"; the stage owns it from then on. One scene is current at a
// time. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/foundation/stage/StageListener.h"
#include "game/map/clouds/ComingSoon.h"
#include "game/map/decor/MapDecorations.h"
#include "game/map/scene/MapEvents.h"
#include "game/shell/windows/WidgetQueue.h"

class TAtlasTexture;
class TCastleManager;
class TMXLoader;
class TSprite;
class TBuildManager;
class TPathManager;
class TClouds;
class TMapFakePoint;
class TMapPoint;
class TStarBuild;

namespace Kivo {

class Bank;
class TAnimManager;
class TTutorialTextWindow;
class TCarriageManager;
class TutorialManager;
class TButtonFx;
class UpperInterface;
class FlyingWindow;
class TopScoresGroup;
class ZX5Button;

class Scene : public VoruZuvuder::StageListener,
              public WidgetQueue,
              public ButtonListener,
              public Widget {
 public:
  struct DrawEntry {
    std::shared_ptr<TSprite> sprite;
    float height = 0;
    float y = 0;
  };

  Scene();
  ~Scene() override;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene being shown, or null.
  static Scene* GetCurrent();

  // Builds the shown chapter from the frame's loader (kept, not owned).
  void Init(TMXLoader* loader);
  // The shown chapter's castles, their prisons and the bots waiting on
  // levels, from the profile's castle records (see "castles" below).
  void LoadCastles();
  // Tears the scene's parts down; keepForLogin keeps what a rebuild after a
  // login reuses (the HUD, the chests, the path and the clouds).
  void ClearResources(bool keepForLogin);
  void UnloadTextures();
  void RestoreTextures();
  void EnterForeground();
  void PauseAnimations(bool pause);

  // Widget.
  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void Draw(Graphics* g) override;
  bool OnMouseTouch(const stouch_info& touch) override;
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int x, int y, int count) override;
  void MouseWheel(float d) override;
  void KeyUp(int key) override;
  void KeyDown(int key) override;
  void ButtonDepress(int id) override;

  // Camera: the map root's position, never above 0, clamped so the map
  // covers the screen (a map smaller than the screen ends at the lower
  // bound). SetPos2 centres p at once; SetPos queues a camera move to p
  // unless p was the last target.
  void SetPos2(KivoVector2 p, float scale);
  void SetPos(KivoVector2 p, int priority);
  // Clamps (x, y); each flag tells whether its axis was cut.
  void ClampCamera(float* x, float* y, bool* cutX = nullptr, bool* cutY = nullptr) const;
  void CreateButtons();
  // The map root's top actor pops with code 3 (the menu follows), or the
  // top actor gets the back key.
  void Quit();
  void LookAt(std::shared_ptr<TSprite> sprite);
  void DisableLookAt();
  void ReturnToPlayerPosition(bool changeChapter);
  void ReturnToLevel(int level, bool changeChapter);

  // Lookups.
  static int GetStageByLevel(int level);
  KivoVector2 GetLevelPos(int level) const;
  KivoVector2 GetLevelCenterPos(int level) const;
  void SetWingsToLevel(int level);
  // A login answer came: touches reach the map again.
  void ClearBusy() { mBusy = false; }
  void AddStarsToPoint(int level);

  // What the scene was built with, for its callers and tests.
  TMXLoader* GetLoader() const { return mLoader; }
  TPathManager* GetPathManager() const { return mPathManager; }
  const std::shared_ptr<TSprite>& GetOverlayLayer() const { return mOverlay; }
  const std::map<std::string, int>& GetLayout() const { return mLayout; }
  float GetVelocityX() const { return mVx; }
  float GetVelocityY() const { return mVy; }
  bool IsLevelPressed() const { return mLevelPress; }
  // The level a tap asked to start (0: none yet).
  int GetStartedLevel() const { return mStartedLevel; }
  bool IsDrawnOnce() const { return mDrawnOnce; }
  bool HasNextChapterButton() const { return mNextShown; }
  bool HasPrevChapterButton() const { return mPrevShown; }
  bool IsComingSoonShown() const { return mComingSoon.IsActive(); }

  void AddToDrawList(std::shared_ptr<TSprite> sprite, float height, float y);
  const std::vector<DrawEntry>& GetDrawList() const { return mDrawList; }

  // The chapter's chests as (stars, stage), in table order.
  void SetAllBuildStars(std::vector<Kivo::TPoint<int>> list) { mAllBuildStars = std::move(list); }
  const std::vector<Kivo::TPoint<int>>& GetAllBuildStars() const { return mAllBuildStars; }
  // The chests a landing star reaches; not owned.
  void SetBuildManager(TBuildManager* manager) { mBuildManager = manager; }
  TBuildManager* GetBuildManager() const { return mBuildManager; }
  // A chest that finished opening: its new-carriage window is queued as
  // "newBuildInfo", replacing an earlier one still among the scene's widgets.
  void PushNewBuildInfo();
  Widget* GetNewBuildWindow() const { return mNewBuildWindow; }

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
  void UpdateF(float dt) override;
  // Sale windows: 0 bank, 1 store, 2 none.
  void ShowActionWindow(int type);
  // The sales and offers of a scene (SceneSales.cpp). The A/B setting that
  // turns local sales off, read by the constructor: while on, a running
  // local bank sale ends at once and its file and the bank table go.
  static std::function<std::string(const std::string&, const std::string&)> sAnalyticsResource;
  void ApplyLocalSalesSwitch();
  // The set-up's sale check (store, then bank) and its first-launch and
  // one-time-offer reports, the latter raising the offers' event 2 unless
  // reported within the settings' pause.
  void CheckSalesAtInit();
  void ReportSceneLaunch();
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
  int mPlayerChapter = 0, mVisibleChapter = 0, mTargetChapter = 0;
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
  // The next-chapter button's picture height, cached when it is made.
  int mNextButtonHeight = 0;

 private:
  // The start action of the front record's type.
  void StartEvent(sEvent& event, float dt);
  void StartCarriageMove(sEvent& event);
  void StartCameraMove(sEvent& event, float dt);
  void StartChapterSwitch(sEvent& event);
  void StartChapterReturn(sEvent& event);
  // The start actions of the building, star and tutorial events, of the
  // window and social events, and of the castle, prison and bot events;
  // each is true when it took the record's type.
  bool StartBuildingEvents(sEvent& event, float dt);
  bool StartWindowEvents(sEvent& event, float dt);
  bool StartCastleEvents(sEvent& event, float dt);
  // The arrival, the follow and the marker's fade; true when the fade's
  // last frame ends the frame.
  bool UpdateCarriageArrival(float dt);
  // One frame of the chapter change; true when the clouds have opened
  // again and the frame ends.
  bool UpdateChapterChange(float dt);
  // The teardown and rebuild while the clouds cover the screen.
  void RebuildChapter();
  void ClearDrawList() { mDrawList.clear(); }
  void CheckSaleWindowList();
  // The chapter buttons bob at their ends of the map.
  void PlaceChapterButtons();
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
  // After a level: a new chest of the stage just played is queued to open
  // (and reported), skipping the zoom's return; without one the chests'
  // achievements are reported.
  void CheckBuildings();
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
  // The camera's part in a flight, by the zoom phase: 0 zooms in on the
  // stars, 3 follows them until they land, 1 zooms back out after them to
  // the carriage and hands the chests on. The scene's UpdateDT runs it.
  void UpdateStarZoom(float dt);
  // The map scale the zooms start from and return to.
  void SetBaseScale(float scale) { mBaseScale = scale; }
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
  // The flags the event generation sets for a zoom: the carriage jumps once
  // the zoom in has ended (a carriage level rise, then phase 2 after its new
  // skin); the zoom out after the stars stays where it is (a new chest's
  // window follows); the camera follows the stars in flight; the hold keeps
  // the zoom in, the taps and the back key waiting (a chest tutorial).
  void SetJumpAfterZoom(bool on) { mJumpAfterZoom = on; }
  bool GetJumpAfterZoom() const { return mJumpAfterZoom; }
  void SetSkipReturn(bool on) { mSkipReturn = on; }
  bool GetSkipReturn() const { return mSkipReturn; }
  void SetStarFollow(bool on) { mStarFollow = on; }
  bool GetStarFollow() const { return mStarFollow; }
  void SetHold(bool on) { mHold = on; }
  bool IsHeld() const { return mHold; }
  // The zoom's centre (the carriage for a carriage zoom).
  void SetZoomFocus(Kivo::KivoVector2 focus) { mZoomFocus = focus; }
  // The chests' tutorial, from the buildings at set-up: the level it waits
  // for (0: none), its step id, the building and its text.
  int GetBuildTutorialLevel() const { return mBuildTutorialLevel; }
  int GetBuildTutorialId() const { return mBuildTutorialId; }
  const std::string& GetBuildTutorialName() const { return mBuildTutorialName; }
  const std::string& GetBuildTutorialText() const { return mBuildTutorialText; }
  void ReadBuildTutorial();

 private:
  bool mJumpAfterZoom = false, mSkipReturn = false, mStarFollow = false, mHold = false;
  bool mSkinChangeAsked = false;
  float mZoomTimer2 = 0;
  int mBuildTutorialLevel = 0, mBuildTutorialId = 0;
  std::string mBuildTutorialName, mBuildTutorialText;

  std::vector<Kivo::KivoVector2> mStarStarts, mStarEnds;
  Kivo::KivoVector2 mStarPos[3];
  int mStarsInFlight = 0;
  bool mZoomOutAfterStars = false;
  float mZoomTimer = 0, mBaseScale = 1.0f;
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

 public:
  // --- scene extras ---
  // The map's bone animations, on the map root; drawn above the front
  // skeletons, paused with the map's other animations.
  TAnimManager* GetAnimManager() const { return mAnimManager.get(); }
  // The level's tutorial steps, as the chests' tutorial reaches them.
  TutorialManager* GetTutorialManager() const { return mTutorialManager; }
  // The player's tutorial step, read again from the profile, and the move
  // to the next one (stored and reported), through that manager.
  int CurrentTutorialStep();
  void AdvanceTutorialStep();
  // A black veil over the map at half its darkness, sliding in from above
  // the screen; FadeDimming slides it on down and away.
  void StartDimming();
  void FadeDimming();
  bool IsDimming() const { return mDimming; }
  int GetDimmingAlpha() const { return mDimmingAlpha; }
  // One step of the veil, f hundredths of a second.
  void UpdateDimming(float f);
  // The camera to the chest of that carriage level, in its chapter after a
  // change when asked (the set-up after the change then comes back here).
  void ReturnToChest(int carriageLevel, bool changeChapter);
  // The same for a castle of the castle table (SceneReturns.cpp) and for
  // a friend's carriage by Facebook id (the player's chapter without one).
  void ReturnToCastle(int castleId, bool changeChapter);
  void ReturnToCarriageFriend(const std::string& facebookId, bool changeChapter);
  // The set-up's last step: the castle and friend returns a chapter change
  // left in the profile.
  void ApplyPendingReturns();
  // The prompt to rate the game counts wins from the table's number.
  void ArmRatePrompt();
  // The player's total stars to the game's leaderboard, while signed in.
  void ReportTotalStars();
  // A chest that opens loses the glow in front of it.
  void RemoveChestHalo(const std::string& name);
  // The developer keys beyond the camera's own; true when the key is one.
  bool DeveloperKey(int key);
  // The wait window of a login closed: the scene's login answer.
  void AnswerLogin();

 private:
  void CreateAnimManager();
  void DrawDimming(Graphics* g);
  std::unique_ptr<TAnimManager> mAnimManager;
  TutorialManager* mTutorialManager = nullptr;
  bool mDimming = false, mDimmingOut = false;
  int mDimmingAlpha = 255;
  float mDimmingOffset = 0;

 public:
  // --- hud ---
  // The map HUD (owned): made by Init when the scene has none, kept across
  // a login rebuild, gone with the full teardown. The scene hands it its
  // frame, its drawing and the touches it takes first.
  UpperInterface* getUpperInterface() const { return mHud.get(); }
  // Makes the HUD (a new one with recreate) and shows what the scene's
  // state asks: the back-to-player button off the player's chapter, the
  // store button from its level on.
  void InitHud(bool recreate);
  void ShowMessagesButton(bool show, int count);
  // The glow over a HUD button; null when none runs. The scene owns it and
  // drops it once it ends.
  void SetButtonFx(std::unique_ptr<TButtonFx> fx);
  TButtonFx* GetButtonFx() const { return mButtonFx.get(); }

 private:
  void ClearHud(bool keepForLogin);
  void DrawHud(Graphics* g);
  void UpdateHud(float dt);
  void UpdateHudFrac(float f);
  // True when the HUD takes the press, the drag, the release.
  bool HudTakesPress(int x, int y);
  bool HudTakesDrag(int x, int y);
  bool HudTakesRelease(int x, int y);
  // The HUD's wheel or offer window holds the chapter buttons back.
  bool HudHoldsChapterButtons() const;
  // The way back to the player's chapter, shown and on, or hidden and off.
  void ShowHudReturnButton(bool shown);
  // A purchase the store finished before the map came back opens the bank.
  void CheckHudPurchase();
  std::unique_ptr<UpperInterface> mHud;
  std::unique_ptr<TButtonFx> mButtonFx;

 public:
  // --- level start ---
  // The level-start window a tapped level opens, the building window a
  // tapped closed chest opens; the window results' OnPop forgets them.
  // The level's start window as after a tap on its point: fake friends,
  // the window queued as "LevelInfo", animations paused.
  void OpenLevelInfo(int level);
  // A window the stage let go of is forgotten (also at -2, when nothing
  // else follows).
  void ForgetClosedWindow(const KivoString& name);
  // Opens the building window for a closed chest under the local point;
  // true when one opened.
  bool OpenBuildingInfo(int lx, int ly);
  // The first level at which a tapped closed chest shows its window (the
  // chest tutorial's level; 0 without one).
  int GetBuildingTutorialLevel() const;
  // The open level-start window's group and building window; null when none.
  TopScoresGroup* GetLevelInfo() const { return mLevelInfo; }
  FlyingWindow* GetBuildingInfo() const { return mBuildingInfo; }
  bool IsLevelStartOpen() const { return mLevelStartOpen; }
  // The level-start window was opened again by a login the map asked for.
  bool IsLevelStartReopened() const { return mLevelStartReopened; }
  // The map's rebuild after a login from the level-start window: the
  // window results' Login, unless a test hook is set.
  std::function<void()> mLoginRebuild;
  void RebuildAfterLogin();

 private:
  TopScoresGroup* mLevelInfo = nullptr;
  FlyingWindow* mBuildingInfo = nullptr;

 public:
  // --- carriages ---
  // The player's carriage takes the profile's carriage level: its skin
  // changes behind the dust when its pictures are not that level's.
  // True when a change started (false when the skin needs none).
  bool ChangeCarriageSkin();
  // The friends' carriages rebuilt from fresh friend data, or removed.
  void RefreshCarriages();
  void ClearCarriages();
  bool SetFriendsCarriages();

 private:
  std::vector<DrawEntry> mDrawList;
  std::vector<Kivo::TPoint<int>> mAllBuildStars;
  TBuildManager* mBuildManager = nullptr;

  // The scene's own parts.
  void LoadMapXml();
  void StartCamera();
  void MakeDrawList();
  // A tapped level's start window opens (SceneLevelStart.cpp).
  void StartLevel(int level);
  void DrawCarriage(Graphics* g);
  bool InputBlocked() const;
  bool MapMayMove() const;
  KivoVector2 Camera() const;
  void SetCamera(float x, float y);

  TMXLoader* mLoader = nullptr;
  std::shared_ptr<TSprite> mOverlay, mCoverLayer, mCastleLayers[3];
  std::map<std::string, int> mLayout;
  std::unique_ptr<TBuildManager> mOwnBuilds;
  std::unique_ptr<TPathManager> mOwnPath;
  std::shared_ptr<TAtlasTexture> mMapAtlas, mChestAtlas;
  int mTilesW = 0, mTilesH = 0, mTileW = 0, mTileH = 0;
  float mFactor = 1.0f;
  KivoVector2 mStarOffsets[3];
  KivoVector2 mWings[2];
  KivoVector2 mFieldStar, mFieldNum;
  KivoVector2 mGlow;
  bool mPhone = false;
  // Input.
  std::map<int, stouch_info> mTouches;
  KivoVector2 mLastTouch, mPressPoint;
  float mVx = 0, mVy = 0;
  bool mLevelPress = false, mLevelStartAllowed = true, mLevelStartOpen = false;
  bool mLevelStartReopened = false;
  bool mHudCaptured = false, mBuildPress = false, mMapButtonPressed = false;
  TMapPoint* mPressedPoint = nullptr;
  int mStartedLevel = 0;
  // Chapter buttons.
  std::unique_ptr<ZX5Button> mNextButton, mPrevButton;
  bool mNextShown = false, mPrevShown = false;
  float mDownButtonY = 0;
  // Set-up.
  bool mDrawnOnce = false;
  int mPlayedLevel = 1, mNextLevelAtSetUp = 1;
  long mSetUpTime = 0;
  bool mReturnAfterChange = false;
  bool mHideHud = false;
  std::shared_ptr<TSprite> mLookAtSprite;
  ComingSoon mComingSoon;

 public:
  // --- castles ---
  // The castle manager of the shown chapter (null when its set-up failed),
  // its bots on the levels, its frame, its drawing and its taps.
  TCastleManager* GetCastleManager() const { return mCastleManager.get(); }
  // A bot of the level's castle on the level's map point, from the prison;
  // decrease takes one bot out of the cage's picture.
  void SetBotOnMapPoint(int level, bool good, bool decrease);
  // The castle manager's frame while no level start is open; false when a
  // prison's break or a bot's move finished in it.
  bool UpdateCastles(float dt);
  // front false: the castles and the prisons' and castles' effects over the
  // map; true: the bots over the carriages.
  void DrawCastles(Graphics* g, bool front);
  // A press on a castle or a prison (map point, map scale); true when one
  // took it.
  bool CastleMouseDown(int lx, int ly);
  // The release: a tapped castle that is not built, or a closed prison,
  // opens its info window. True when a castle or a prison was tapped.
  bool CastleMouseUp(int lx, int ly);
  // The window results' handling calls it when "CastleInfo" pops: taps may
  // open the next one and the map's animations run again.
  void CastleWindowClosed();
  // The level of the stage's first bot, announced by an event instead of
  // being placed at once (0: none).
  int mFirstBotLevel = 0;
  bool mCastlePress = false;
  // The castle info window a tap opened, while it is queued or shown.
  FlyingWindow* mCastleWindow = nullptr;

 private:
  std::unique_ptr<TCastleManager> mCastleManager;
  KivoVector2 mBotPosCorrection;

 public:
  // --- bots ---
  // The castle, prison and bot events (SceneCastleEvents.cpp): bad bots
  // jumping onto their levels, the prison's field, freed cages, good bots
  // walking out and home, the castle's victory, and the frame step that
  // ends each once the castle manager reports it finished.

  // Where a castle bot stands on the level: the corner of its point plus
  // the layout's correction.
  KivoVector2 GetBotTarget(int level) const;
  // The castles of a chapter built by someone else (a test, a rebuild);
  // the scene owns them from now on.
  void UseCastleManager(std::unique_ptr<TCastleManager> manager);

 private:
  // The frame step after a castle update that finished something: the bot
  // records whose level (or castle) finished stop.
  void CheckBotsCompletion();
  void StartBadBotJump(sEvent& event);
  void StartPrisonField(sEvent& event);
  void StartFreeCage(sEvent& event);
  void StartBotReturn(sEvent& event);
  void StartCastleBots(sEvent& event);
  void StartCastleWin(sEvent& event, float dt);
  bool EndBotEventAtOnce(sEvent& event, bool ends, const char* why);
  bool SendBotToLevel(int level);

 public:
  // --- event generation ---
  // What the scene queues after a level (SceneEventGeneration.cpp), the
  // start actions of the building, star and tutorial events and of the
  // window and social events, and the frame steps that end them.

  // The consequences of the level just played, queued with their
  // priorities; run at the end of the set-up.
  void CheckEvents();
  // The castle bots' events of what the tracker reports, with their camera
  // moves and castle tutorials (SceneBotsEventGeneration.cpp).
  void CheckBotsEvents();
  // After the new-building window closed with 1: the carriage's zoom, or
  // the way back to the player's chapter.
  void CheckCarriageEvent();
  // The carriages button's hint, when the HUD asks for one.
  void CheckCarriageBtn();
  // One of the levels after which the map offers the Facebook login.
  static bool IsFacebookOfferLevel(int level);

  // Frame steps: the stars' end, the tutorial window's end, the sale check,
  // the button glow's end and the automatic store opening.
  void EndOfStars();
  void UpdateTutorialWindowEnd();
  void CheckSales();
  void UpdateButtonGlow(float dt);
  void CheckAutoOpenStore();

  // The tutorial dialog the chest, castle and store tutorials show (owned,
  // a child widget while it lives); null when none.
  TTutorialTextWindow* GetTutorialWindow() const { return mTutorialWindow.get(); }
  // A button hint's glow (the HUD's button fx) is running for its event.
  bool IsButtonHintShown() const { return mButtonGlowShown; }
  bool IsChestTutorial() const { return mChestTutorial; }
  bool IsCastleTutorial() const { return mCastleTutorial; }
  bool IsFacebookLoginAsked() const { return mFacebookLoginAsked; }
  bool IsWinExitHandled() const { return mWinExitHandled; }
  unsigned GetIdleSeconds() const { return mIdleSeconds; }
  // The last touch, on the display's millisecond clock.
  void SetLastTouchTime(unsigned ms) { mLastTouchTime = ms; }
  // The level last played (the set-up reads it from "PlayedLevel").
  void SetPlayedLevel(int level) { mPlayedLevel = level; }

  bool mPedestalWindow = false, mOvertakeWindow = false, mOutrunWindow = false;
  float mFacebookOfferTimer = 0;

  // Window results (SceneWindowResults.cpp): what follows each window the
  // map opened when it closes with its code.
  void OnPop(KivoString name, int code) override;
  void OnPush(KivoString name) override;
  // Rebuilds the map after a login changed the profile; otherwise only the
  // played level and the coin text are refreshed.
  void Login();
  void ApplyLoginAnswer();
  // After a login the map offered on one of its levels: the ask is done and
  // that level's start window opens again.
  void ReopenOfferedLevel();
  void CloseShareWindow();
  // The windows to open again once a follow-up window (the bank, the
  // lives) closes, the last one first.
  const std::vector<std::wstring>& GetReturnChain() const { return mReturnChain; }
  void PushReturn(const std::wstring& name) { mReturnChain.push_back(name); }
  // The level of the last level-start or lives window.
  int GetPendingLevel() const { return mPendingLevel; }
  void SetPendingLevel(int level) { mPendingLevel = level; }
  bool IsLevelStartRequested() const { return mLevelStartRequested; }
  // The last bank window the map opened, while it is open (not owned).
  Bank* GetLastBank() const { return mLastBank; }
  // The window a Facebook share applies to (not owned).
  FlyingWindow* GetShareWindow() const { return mShareWindow; }
  bool mComingSoonWindow = false;
  // Queues the coming-soon window unless one is open (SceneComingSoon.cpp).
  void OpenComingSoonWindow();
  // The button hint developer key 36 shows next: store, wheel, carriages.
  int mHintCycle = 0;

 private:
  void RemoveTutorialWindow();
  void StartCastleTutorial(sEvent& event);
  // The castle tutorial's dialog away from the level's point, and the
  // camera's move to keep both in view.
  void PlaceCastleTutorial(sEvent& event, int level, int priority);
  void StartWinExit();
  // The zoom on the player's carriage that a level rise plays: busy, the
  // chests held, the jump after the zoom in.
  void PrepareCarriageZoom();
  void StartButtonHint(sEvent& event);
  // What follows a button hint's flight, by its strings "type".
  void EndButtonHint(sEvent& event, bool inStartAction);
  // The next level's start window, after a won level.
  void OpenLevelStart(int level);
  // The display's millisecond clock.
  static unsigned NowMs();
  void OnLevelStartPop(int code);
  void StartCastleMovesPrize(int castleId);
  const std::wstring& LastReturn() const;
  void PopReturn();
  // A bank window for that many coins (0: any), queued with its HUD mark.
  Bank* OpenBank(int required);
  void QueueBuyLives(bool flag, const std::string& source);
  void QueueWheel(bool free, bool flag);
  std::vector<std::wstring> mReturnChain;
  int mPendingLevel = 0;
  bool mLevelStartRequested = false;
  Bank* mLastBank = nullptr;
  FlyingWindow* mShareWindow = nullptr;
  Widget* mNewBuildWindow = nullptr;
  // Deleted by the event generation's own deleter, so the scene's other
  // files need not know the type.
  std::unique_ptr<TTutorialTextWindow, void (*)(TTutorialTextWindow*)> mTutorialWindow{nullptr,
                                                                                        nullptr};
  bool mButtonGlowShown = false;
  bool mChestTutorial = false, mCastleTutorial = false;
  bool mFacebookLoginAsked = false, mWinExitHandled = false;
  unsigned mLastTouchTime = 0, mIdleSeconds = 0;
};

}  // namespace Kivo
