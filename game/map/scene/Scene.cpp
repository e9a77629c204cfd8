/*
 * Brings a map chapter up, paints it every frame, and frees it again. The constructor makes empty
 * layers and reads the layout, then Init fills them in a fixed order: chapter, chests, path,
 * decorations, carriages, camera, HUD, castles and last the queued events. All layers share the
 * camera held in the map root's transform, which Draw copies to each of them before painting. A
 * small state number, mTextureState, takes the scene through unloading and restoring its pictures,
 * and Draw paints nothing while it is above 0. ClearResources undoes Init, fully or keeping some
 * parts for a rebuild.
 */
#include "game/map/scene/Scene.h"

#include <algorithm>
#include <utility>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/widgets/WidgetManager.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/castles/MapCheats.h"
#include "game/map/castles/TCastleManager.h"
#include "game/map/chests/TBuild.h"
#include "game/map/clouds/TClouds.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/map/hud/TButtonFx.h"
#include "game/map/hud/UpperInterface.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/path/TMapPoint.h"
#include "game/map/path/TPathManager.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/Neighbours.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/contract/ZX5Button.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

// Set by the constructor. The destructor clears it only while it still points at itself, so a
// scene made before the old one is deleted stays current.
Scene* gCurrent = nullptr;

// May be null, so callers test it and fall back to defaults such as level 1.
GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }

// 0 without an application; the constructor then leaves the map scale at 1.
float AppWidth() { return gKivoAppBase ? static_cast<float>(gKivoAppBase->GetWidth()) : 0.0f; }
float AppHeight() { return gKivoAppBase ? static_cast<float>(gKivoAppBase->GetHeight()) : 0.0f; }

float LayoutNumber(const std::map<std::string, int>& layout, const char* key) {
  return static_cast<float>(Settings::Number(layout, key));
}

// Walks the whole tree, since a batch sprite can sit at any depth under a culled entry. Plain
// sprites keep their alpha.
void HideBatchSprites(const TSprite& sprite) {
  for (const TSprite::Ptr& child : sprite.GetAllChildren()) {
    if (auto* batch = dynamic_cast<TBatchSprite*>(child.get())) batch->drawSpec.alpha = 0;
    HideBatchSprites(*child);
  }
}

void CleanSharedImages() {
  if (gKivoAppBase && gKivoAppBase->GetImageManager())
    gKivoAppBase->GetImageManager()->CleanSharedImages(false);
}

}  // namespace

// Makes what Init relies on: the empty layers, the layout numbers and the scene's own chest
// manager. No chapter is chosen yet; that needs the profile and the loader, which come with Init.
Scene::Scene() {
  gCurrent = this;
  CleanSharedImages();
  const TInstances& inst = TInstances::GetTInst();
  // Example for a phone: 2048 wide gives a scale of 2.0 and 512 gives 0.5, while a width of 750 or
  // an unknown one (0) stays at 1.
  const float w = AppWidth();
  // A retina tablet shows the map at its own size; the rest fit 1024 wide.
  mMapScale = (!inst.mIsPhone && inst.mIsRetina) || w == 750 || w <= 0 ? 1.0f : w / 1024.0f;
  mMapRoot = TSprite::Create(0);
  mStarLayer = TSprite::Create(1);
  mOverlay = TSprite::Create(1);
  mCoverLayer = TSprite::Create(0);
  for (auto& layer : mCastleLayers) layer = TSprite::Create(0);
  // Has to come before the LayoutNumber calls below, which read from the map it fills.
  Settings::ExtractInterfaceSettings(L"LevelMapMatch", mLayout);
  mWings[0] = KivoVector2(LayoutNumber(mLayout, "wing_1_x"), LayoutNumber(mLayout, "wing_1_y"));
  mWings[1] = KivoVector2(LayoutNumber(mLayout, "wing_2_x"), LayoutNumber(mLayout, "wing_2_y"));
  mFieldStar = KivoVector2(LayoutNumber(mLayout, "field_star_dx"),
                           LayoutNumber(mLayout, "field_star_dy"));
  mFieldNum = KivoVector2(LayoutNumber(mLayout, "field_num_dx"),
                          LayoutNumber(mLayout, "field_num_dy"));
  // Stands for "no target yet", so that the first SetPos is not taken for a repeat of the last
  // one.
  mLastCamTarget = KivoVector2(-1, -1);
  mClouds = std::make_unique<TClouds>();
  mOwnBuilds = std::make_unique<TBuildManager>();
  // mBuildManager is a plain pointer that SetBuildManager may aim elsewhere; mOwnBuilds is the
  // owner. Code that frees the owner has to check whether the pointer still refers to it.
  mBuildManager = mOwnBuilds.get();
  ApplyLocalSalesSwitch();
  SetBlockKey(true, 100);
  TriggerSystem::GetInstance()->Event(TE_MAP_ENTERED);
  mPhone = inst.mIsPhone;
  Set_default_listener(this);
  InstallMapCheats();
}

// A full ClearResources may already have run, in which case mTornDown keeps the teardown from
// running twice.
Scene::~Scene() {
  if (!mTornDown) ClearResources(false);
  if (gCurrent == this) gCurrent = nullptr;
}

Scene* Scene::GetCurrent() { return gCurrent; }

// A sprite is listed once, compared by pointer: adding it again changes nothing, and the first
// height and y stay.
void Scene::AddToDrawList(std::shared_ptr<TSprite> sprite, float height, float y) {
  for (const DrawEntry& e : mDrawList)
    if (e.sprite == sprite) return;
  mDrawList.push_back(DrawEntry{std::move(sprite), height, y});
}

// Settles the player's level and both chapters. The player's chapter is 0 here when no chapter
// lists the level; Init turns that into 1.
void Scene::LoadMapXml() {
  GamePlay::TProfile* profile = Profile();
  mCurrentLevel = profile ? profile->GetCurrentMatch3Level() : 1;
  if (mCurrentLevel < 1) mCurrentLevel = 1;
  mPlayerChapter = GetChapterByLevel(mCurrentLevel);
  // A chapter already chosen, as in a rebuild, wins over the stored one. The stored value is
  // removed either way, so it steers one set-up at most.
  if (mVisibleChapter == 0 && profile)
    mVisibleChapter = profile->GetIntegerValue("visible_chapter", mPlayerChapter);
  GetNeighbours().profile->RemoveIntegerValue("visible_chapter");
}

// Builds the chapter in steps that lean on each other: the path needs the layout and the chapter,
// the camera needs the carriage and the path, and the events come after everything they may move.
// It can run again on the same scene after ClearResources, so it resets the flags and makes the
// path anew.
void Scene::Init(TMXLoader* loader) {
  MPTK::logMessage("SCENE INIT");
  // Sent once a run; the service keeps asking while no user is known.
  ::StatsInterface::GetInstance()->Login();
  mInputFreeze = false;
  mBusy = false;
  mLevelPress = false;
  mLevelStartOpen = false;
  // ClearResources empties the layout, so a rebuild has to read it again; on a new scene the
  // constructor has filled it.
  if (mLayout.empty()) Settings::ExtractInterfaceSettings(L"LevelMapMatch", mLayout);
  TResourceManager* resources = TResourceManager::GetInstance();
  if (!resources->CheckResGroup("map")) resources->LoadXml("map", true);
  mMapAtlas = resources->GetAtlas("map");
  mChestAtlas = resources->GetAtlas("chest");
  mStarsAtlas = resources->GetAtlas("stars");
  mLevelStartAllowed = true;
  mLoader = loader;

  ArmRatePrompt();

  MPTK::logMessage("SCENE INIT TMX ADDCHILD");
  if (loader && loader->GetMapSprite()) mMapRoot->AddChild(loader->GetMapSprite());
  mOverlay = TSprite::Create(1);
  if (loader && loader->GetOverlaySprite() && loader->GetOverlaySprite()->GetChildCount() > 0)
    mOverlay->AddChild(loader->GetOverlaySprite());

  MPTK::logMessage("SCENE INIT ANIMMANAGER");
  mFactor = TInstances::GetTInst().GetFactorMap(false);
  // The factor divides the cloud offset further down, so 0 must not get through. A factor of 2
  // turns -156 into -78.
  if (mFactor <= 0) mFactor = 1;
  CreateAnimManager();

  MPTK::logMessage("SCENE INIT LOADMAPXML");
  // 0 means "not chosen" to LoadMapXml, which then asks the profile; a negative leftover is
  // treated the same way.
  mVisibleChapter = mVisibleChapter > 0 ? mVisibleChapter : 0;
  LoadMapXml();
  // For a level that no chapter lists, both chapters can still be 0 here: the player's becomes 1
  // and the visible one follows it.
  if (mPlayerChapter == 0) mPlayerChapter = 1;
  if (mVisibleChapter == 0) mVisibleChapter = mPlayerChapter;

  MPTK::logMessage("SCENE INIT BUILDMAN");
  SceneRoradu* frame = SceneRoradu::GetInstance();
  SetNewBuildNameSource([frame] { return frame->GetNewBuildName(); });
  std::map<int, int> chapterStars;
  for (const Chapter* c : DataManager::getInstance()->getChapters()) {
    // Adds up first.y over the chapter's records: 5, 4 and 0 give 9. This is done for all chapters
    // of the table, not just the visible one, because the chest manager takes the whole map in
    // Init.
    int total = 0;
    for (const auto& e : frame->GetStars(c)) total += e.first.y;
    chapterStars[c->id] = total;
  }
  mOwnBuilds->Init(mMapAtlas, mChestAtlas, mFieldStar, mFieldNum, chapterStars);
  // Without a loader the tile numbers keep their values, which are 0 on a new scene, and the map
  // size computed from them is 0 as well.
  if (loader) {
    mTilesW = loader->GetMapWidth();
    mTilesH = loader->GetMapHeight();
    mTileW = loader->GetTileWidth();
    mTileH = loader->GetTileHeight();
  }

  MPTK::logMessage("SCENE INIT TMX MAP");
  const Chapter* visible = DataManager::getInstance()->getChapterById(mVisibleChapter);
  MPTK::logMessage("SCENE INIT CHANGE CHAPTER");
  // A visible chapter the table lacks builds no chests (and no path), the
  // map itself still shows.
  if (!visible) {
    MPTK::logMessage("Scene: chapter %d is not in the map table", mVisibleChapter);
  } else if (mOwnBuilds->ChangeChapter(mVisibleChapter, loader, frame->GetStars(visible))) {
    mMapRoot->AddChild(mOwnBuilds->GetLayer());
  }

  // Idle unless the path's new stars start a zoom as the path is made.
  mZoomPhase = 4;
  MPTK::logMessage("SCENE INIT DELETE PATHMAN");
  // mPathManager merely points at what mOwnPath owns, so both are cleared together. For a chapter
  // missing from the table they stay null, which is why later steps test the pointer.
  mOwnPath.reset();
  mPathManager = nullptr;
  MPTK::logMessage("SCENE INIT CREATE PATHMAN");
  // Read before the path is made, because its Init is given these offsets.
  mStarOffsets[0] = KivoVector2(LayoutNumber(mLayout, "star1_x"), LayoutNumber(mLayout, "star1_y"));
  mStarOffsets[1] = KivoVector2(LayoutNumber(mLayout, "star2_x"), LayoutNumber(mLayout, "star2_y"));
  mStarOffsets[2] = KivoVector2(LayoutNumber(mLayout, "star3_x"), LayoutNumber(mLayout, "star3_y"));
  mGlow = KivoVector2(LayoutNumber(mLayout, "glow_x"), LayoutNumber(mLayout, "glow_y"));
  if (visible) {
    mOwnPath = std::make_unique<TPathManager>();
    mOwnPath->Init(mMapAtlas, mCurrentLevel, mVisibleChapter, loader, mStarOffsets);
    mPathManager = mOwnPath.get();
    mMapRoot->AddChild(mPathManager->GetPathSprite());
  }

  // Tiles times tile size, before scaling: 64 tiles of 32 make 2048. On a 750 wide screen the
  // width is set to 750 instead, matching the scale of 1 the constructor picks there.
  mMapWidth = mTilesW * mTileW;
  mMapHeight = mTilesH * mTileH;
  if (AppWidth() == 750) mMapWidth = 750;

  MPTK::logMessage("SCENE INIT AMBIENTS");
  if (loader) mDecorations.CreateAmbients(*loader, mMapScale);
  MPTK::logMessage("SCENE INIT CREATEANIMS");
  if (loader) CreateAnimations(*loader, mMapRoot);
  MPTK::logMessage("SCENE INIT CREATEIMAGES");
  if (loader) mDecorations.CreateImages(*loader, mMapRoot);
  MPTK::logMessage("SCENE INIT CREATECOVERS");
  if (loader) mDecorations.CreateCovers(*loader, mCoverLayer);
  MPTK::logMessage("SCENE INIT CREATEBUTTONS");
  CreateButtons();
  const std::vector<Chapter*> chapters = DataManager::getInstance()->getChapters();
  // Shown on the table's last chapter alone; the empty test protects back().
  if (!chapters.empty() && chapters.back()->id == mVisibleChapter) mComingSoon.Init(mMapRoot);

  MPTK::logMessage("SCENE INIT CHECKCARRIAGES");
  MPTK::logMessage("SCENE INIT LOADCARRIAGELEVELS");
  MPTK::logMessage("SCENE INIT CARRIAGEMANAGER");
  // The manager gets the addresses of the camera position and the scale, not their values, so it
  // can follow every scroll and zoom. The map root must therefore not be replaced while the
  // manager lives.
  mCarriages = std::make_unique<TCarriageManager>(&mMapRoot->spec.transform.m20,
                                                  &mMapRoot->spec.transform.m21, &mMapScale);
  mCarriages->SetPathManager(mPathManager);

  MPTK::logMessage("SCENE INIT FAKEPOINT");
  if (mPathManager && mPathManager->GetMapPoint(mCurrentLevel) && mCarriages->IsMovePending()) {
    mStartMarker = std::make_unique<TMapFakePoint>();
    const TRect<int> r = mPathManager->GetLevelRect(mCurrentLevel);
    mStartMarker->Init(mMapAtlas, nullptr, mCurrentLevel,
                       KivoVector2(static_cast<float>(r.x), static_cast<float>(r.y)));
    mMapRoot->AddChild(mStartMarker->GetSprite());
  }
  // The marker's puff, and the glow on the next level's badge.
  TSpineManagerAlt* front = mDecorations.GetFrontSpines();
  if (front && mPathManager && mPathManager->GetMapPoint(mCurrentLevel)) {
    const TRect<int> r = mPathManager->GetLevelRect(mCurrentLevel);
    if (mStartMarker)
      front->AddAnim("piece_anim", "images/map/spine/piece_anim.json",
                     KivoVector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f), 0, false, false,
                     1.0f);
    // x holds the highest level and y the lowest: levels 21 to 40 arrive as x = 40, y = 21.
    const TPoint<int> range = mPathManager->GetMaxAndMinLevels();
    if (mCurrentLevel >= range.y && mCurrentLevel <= range.x) {
      front->AddAnim("glow_point", "images/map/spine/allocation.json",
                     KivoVector2(r.x + LayoutNumber(mLayout, "glow_x"),
                                 r.y + LayoutNumber(mLayout, "glow_y")),
                     0, false, false, 1.0f);
      // While "CarriageMove" is set the glow on the badge is held back. The flag is removed near
      // the end of Init, after this test.
      if (!(Profile() && Profile()->GetBoolValue("CarriageMove", false)))
        mDecorations.ShowCurrentLevelFx(mCarriageMoveLock);
    }
  }

  MPTK::logMessage("SCENE INIT GETSHIFT");
  // Needs the carriages and the path, since it picks its start from their positions.
  StartCamera();

  MPTK::logMessage("SCENE INIT CREATECLOUD");
  mDecorations.CreateCloud(KivoVector2(0, -156 / mFactor), "images/map/clouds/cloud", 2, 1, false,
                           mMapRoot);
  // The wings of the friends' bonuses come with the profile's bonus list,
  // which marks the shown scene through SetWingsToLevel.
  MPTK::logMessage("SCENE INIT WINGS TO LEVEL");
  mCarriageY = mCarriages->GetPlayerCarriage()->GetPosition().y;
  CleanSharedImages();

  MPTK::logMessage("SCENE INIT BUILDMANAGER TUTORIAL");
  ReadBuildTutorial();
  MPTK::logMessage("SCENE INIT GO HOME");
  // Away from the player's chapter with "GoHome" set, the carriage is put on the centre of the
  // last level. If that level has no point here, the carriage stays where it is.
  if (mVisibleChapter != mPlayerChapter && Profile() &&
      Profile()->GetBoolValue("GoHome", false)) {
    mGoHome = true;
    const int last = Profile()->GetIntegerValue("LastLevel", mCurrentLevel);
    if (mPathManager && mPathManager->GetMapPoint(last))
      mCarriages->GetPlayerCarriage()->SetPos(GetLevelCenterPos(last));
  }

  ReportTotalStars();

  MPTK::logMessage("SCENE INIT DRAWLIST");
  MakeDrawList();
  mSetUpTime = static_cast<long>(MPTK::unixTime());
  MPTK::logMessage("CHECK AMBIENTS");
  CheckAmbientBand();
  MPTK::logMessage("SCENE INIT FACEBOOK CHECK BUTTON");
  MPTK::logMessage("SCENE INIT BUILDS CHECK ACTIVE");
  if (mBuildManager && !mBuildManager->GetBuilds().empty()) CheckActiveBuilds();
  mBaseScale = mMapScale;
  CheckSalesAtInit();
  AddChestHalos();
  ReportSceneLaunch();

  // false keeps a HUD that survived a login rebuild instead of making a second one.
  InitHud(false);
  MPTK::logMessage("SCENE INIT LOADCASTLES");
  LoadCastles();
  MPTK::logMessage("SCENE INIT CHECKEVENTS");
  CheckEvents();
  // Removed after CheckEvents, so the events are generated with the flag still in place and the
  // next set-up starts without it.
  GetNeighbours().profile->RemoveBoolValue("CarriageMove");
  // A requested return replaces the events just queued, and its key is removed so that it happens
  // once. When a level and a chest are both requested, the chest block runs second and clears
  // whatever the level's return had queued.
  if (Profile() && Profile()->GetIntegerValue("ReturnToLevel", 0) > 0) {
    RemoveAllEvents();
    ReturnToLevel(Profile()->GetIntegerValue("ReturnToLevel", 0), false);
    GetNeighbours().profile->RemoveIntegerValue("ReturnToLevel");
  }
  if (Profile() && Profile()->GetIntegerValue("ReturnToChest", 0) > 0) {
    RemoveAllEvents();
    ReturnToChest(Profile()->GetIntegerValue("ReturnToChest", 0), false);
    GetNeighbours().profile->RemoveIntegerValue("ReturnToChest");
  }
  ApplyPendingReturns();
  // Counts the end of the set-up as a touch; the time is otherwise 0 on a new scene until
  // something sets it.
  if (DataManager::getInstance()->getOpeningStoreParams().second) SetLastTouchTime(NowMs());
  MPTK::logMessage("SCENE INIT END");
}

// Picks where the camera starts. In the player's own chapter, with level 11 played and 12 now
// current, it starts on the carriage; with level 5 replayed while 12 is current it starts on level
// 5. The carriage is also the start when the played level is 1 (the default without a profile) or
// has no point in this chapter.
void Scene::StartCamera() {
  GamePlay::TProfile* profile = Profile();
  mPlayedLevel = profile ? profile->GetIntegerValue("PlayedLevel", 1) : 1;
  mNextLevelAtSetUp = mCurrentLevel;
  const KivoVector2 carriage = mCarriages->GetPlayerCarriage()->GetPosition();
  const bool home = mPlayerChapter == mVisibleChapter;
  KivoVector2 start;
  if ((home && mReturnAfterChange) || (home && mNextLevelAtSetUp == mPlayedLevel + 1) ||
      mPlayedLevel == 1) {
    // The request is used up here, whichever of the conditions led into this branch.
    mReturnAfterChange = false;
    start = carriage;
  } else if (mPathManager && mPathManager->GetMapPoint(mPlayedLevel)) {
    start = GetLevelPos(mPlayedLevel);
  } else {
    start = carriage;
  }
  SetPos2(start, mMapScale);
  // Comes after SetPos2, so the carriages get the camera position that was just set.
  mCarriages->SetCamPos(mMapRoot->spec.transform.m21);
}

void Scene::MakeDrawList() {
  // The loader's objects are records without pictures; the decorations that
  // show them add their sprites as they are made.
}

// Sizes the scene to the whole screen and takes the focus, so that keys reach it. The manager may
// be null, and then no focus is asked for.
void Scene::AddedToManager(WidgetManager* manager) {
  Widget::AddedToManager(manager);
  Resize(0, 0, static_cast<int>(AppWidth()), static_cast<int>(AppHeight()));
  CheckHudPurchase();
  if (manager) manager->SetFocus(this);
}

// Leaving the manager does not by itself end the scene: the stage is asked first whether it still
// holds it. Past the delete request nothing may use the scene.
void Scene::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  // Covered by a full-screen actor it comes back; popped it goes.
  if (VoruZuvuder::Stage::GetCenterStage()->IsActorWidget(this)) return;
  RemoveAllWidgets(false, false);
  if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(this);
}

void Scene::Draw(Graphics* g) {
  // The pictures may be gone in any state but 0, so no part is drawn. A skipped frame in state 3
  // moves it to 4, and DoRestore sets it back to 0.
  if (mTextureState >= 1) {
    if (mTextureState == 3) mTextureState = 4;
    return;
  }
  // A map narrower than the screen leaves a band uncovered: black, not the
  // last screen's picture.
  g->SetColor(KivoColor(0, 0, 0, 255));
  g->FillRect(0, 0, static_cast<int>(AppWidth()), static_cast<int>(AppHeight()));
  // The scale goes into the root first and the copies below follow, so every layer moves and zooms
  // with the map. A layer added later needs the same copy, or it stays fixed to the screen.
  auto& t = mMapRoot->spec.transform;
  t.m00 = mMapScale;
  t.m11 = mMapScale;
  mOverlay->spec = mMapRoot->spec;
  mCoverLayer->spec = mMapRoot->spec;
  mStarLayer->spec = mMapRoot->spec;
  for (auto& layer : mCastleLayers) layer->spec = mMapRoot->spec;
  // A culled entry's tree is not walked: the batch sprites under it would
  // be drawn by their atlas where they last were, so they show nothing.
  for (const DrawEntry& entry : mDrawList)
    if (entry.sprite && !entry.sprite->IsVisible()) HideBatchSprites(*entry.sprite);
  // A default spec serves as the parent, because each layer already carries the camera in its own.
  const TDrawSpec screen;
  mOverlay->Draw(g, screen, -1);
  const std::shared_ptr<TSprite>& behind = mDecorations.GetBackSprite();
  const std::shared_ptr<TSprite>& before = mDecorations.GetFrontSprite();
  if (behind) behind->spec = mMapRoot->spec;
  if (before) before->spec = mMapRoot->spec;
  if (behind) behind->Draw(g, screen, -1);
  mMapRoot->Draw(g, screen, -1);
  // Batch sprites come out when their atlas is drawn, not when the tree is walked. The place of
  // this call therefore decides what lies over and under the chests.
  if (mChestAtlas) mChestAtlas->DrawTexture(g);
  if (before) before->Draw(g, screen, -1);
  if (mAnimManager) mAnimManager->Draw(g);
  // Later than the front decorations and the bone animations, so the map atlas's batch sprites lie
  // on top of them.
  if (mMapAtlas) mMapAtlas->DrawTexture(g);
  DrawCastles(g, false);
  mCoverLayer->Draw(g, screen, -1);
  if (mEffectSprite) mEffectSprite->spec = mMapRoot->spec;
  if (mStarsAtlas) mStarsAtlas->DrawTexture(g);
  mStarLayer->Draw(g, screen, -1);
  DrawCarriage(g);
  DrawCastles(g, true);
  if (mNextShown && mNextButton) mNextButton->Draw(g);
  if (mPrevShown && mPrevButton) mPrevButton->Draw(g);
  // Drawn over the map and the chapter buttons so that they hide the rebuild, yet under the HUD,
  // which comes last.
  if (mChapterChange > 0 && mClouds) mClouds->Draw(g);
  mComingSoon.Draw(g);
  DrawDimming(g);
  DrawHud(g);
  mDrawnOnce = true;
}

void Scene::DrawCarriage(Graphics* g) {
  if (mCarriages) mCarriages->Draw(g);
}

// Frees the pictures but keeps the scene's structure, so the map can come back without another
// Init. Does nothing when already unloaded or once a level has been asked to start.
void Scene::UnloadTextures() {
  if (mTextureState != 0 || mStartedLevel) return;
  MPTK::logMessage("UNLOADING RESOURCES...");
  CleanSharedImages();
  // Set before anything is freed, so that Draw stops using the pictures.
  mTextureState = 1;
  TResourceManager* resources = TResourceManager::GetInstance();
  resources->ClearResgroup("map");
  resources->ClearResgroup("chapter" + std::to_string(mVisibleChapter));
  if (mLoader) mLoader->UnloadTextures();
  if (mOwnBuilds) mOwnBuilds->UnloadTextures();
  if (mMapAtlas) mMapAtlas->Free();
  if (mChestAtlas) mChestAtlas->Free();
  // A second sweep, since the groups and atlases have let go of their pictures after the first
  // one.
  CleanSharedImages();
}

// First half of the restore: the two atlases come back and the stage gets its restore widget. The
// state goes to 2, so Draw still paints nothing until DoRestore has finished the rest.
void Scene::RestoreTextures() {
  if (mTextureState != 1) return;
  MPTK::logMessage("RESTORING RESOURCES...");
  if (mMapAtlas) mMapAtlas->Restore();
  if (mChestAtlas) mChestAtlas->Restore();
  mTextureState = 2;
  VoruZuvuder::Stage::GetCenterStage()->PushRestoreWidget();
}

// Second half of the restore. The resource groups load before the loader and the chests restore,
// and the pop matches the push in RestoreTextures. The chapter's group is named from the visible
// chapter, e.g. "chapter3", so that must not change between unloading and restoring.
void Scene::DoRestore() {
  mTextureState = 0;
  TResourceManager* resources = TResourceManager::GetInstance();
  resources->LoadXml("map", true);
  resources->LoadXml("chapter" + std::to_string(mVisibleChapter), true);
  if (mLoader) mLoader->RestoreTextures();
  VoruZuvuder::Stage::GetCenterStage()->PopRestoreWidget();
  if (mOwnBuilds) mOwnBuilds->RestoreTextures();
  MPTK::logMessage("RESTORING RESOURCES FINISHED!");
}

void Scene::EnterForeground() {
  MPTK::logMessage("GOT FOCUS");
  mCameToForeground = true;
  TInstances::GetTInst().mRecheckMap = true;
  SceneRoradu::GetInstance()->RecalcData(false);
}

// Hands the flag straight on and keeps no count: one call with false resumes everything, however
// many calls with true came before. Parts not built yet are skipped.
void Scene::PauseAnimations(bool pause) {
  if (mAnimManager) mAnimManager->Pause(pause);
  if (TSpineManagerAlt* front = mDecorations.GetFrontSpines()) front->paused = pause;
  if (mOwnBuilds) mOwnBuilds->SetPaused(pause);
  if (mCastleManager) mCastleManager->Pause(pause);
}

// The layers themselves stay and merely lose their children, so Init can fill them again. Events,
// carriages, castles and decorations go in both modes.
void Scene::ClearResources(bool keepForLogin) {
  MPTK::logMessage("SCENE CLEARRES");
  for (TSprite* s : {mMapRoot.get(), mCoverLayer.get(), mOverlay.get()})
    if (s) s->RemoveChildren();
  for (auto& layer : mCastleLayers)
    if (layer) layer->RemoveChildren();
  if (!keepForLogin) {
    // The pointer is cleared only when it refers to the manager about to be freed; one set from
    // outside is left alone.
    if (mBuildManager == mOwnBuilds.get()) mBuildManager = nullptr;
    mOwnBuilds.reset();
  }
  mCastleManager.reset();
  mDrawList.clear();
  if (!keepForLogin) {
    // Tells the destructor that the full teardown is done. A login rebuild does not set it,
    // because the scene lives on.
    mTornDown = true;
    mClouds.reset();
    mPathManager = nullptr;
    mOwnPath.reset();
  }
  ClearHud(keepForLogin);
  mCarriages.reset();
  mAnimManager.reset();
  RemoveAllEvents();
  mNextButton.reset();
  mPrevButton.reset();
  mNextShown = mPrevShown = false;
  mComingSoon.Clear();
  mLayout.clear();
  mStartMarker.reset();
  mAllBuildStars.clear();
  ClearStarFlight();
  mDecorations.Clear();
  // Last, when the parts above have dropped the pictures they held.
  CleanSharedImages();
  MPTK::logMessage("SCENE CLEARRES END");
}

// Each entry pairs a level (x) with its stage (y): the entry (12, 3) gives 3 for level 12. The
// first match wins, and 0 means no chapter lists the level.
int Scene::GetStageByLevel(int level) {
  for (const Chapter* chapter : DataManager::getInstance()->getChapters())
    for (const TPoint<int>& entry : chapter->levels)
      if (entry.x == level) return entry.y;
  return 0;
}

// The corner of the level's rectangle in map units, unscaled; a rectangle at (100, 40) sized 50 by
// 60 gives (100, 40). A default vector comes back without a path, so callers here check for the
// level's point first.
KivoVector2 Scene::GetLevelPos(int level) const {
  if (!mPathManager) return KivoVector2();
  const TRect<int> r = mPathManager->GetLevelRect(level);
  return KivoVector2(static_cast<float>(r.x), static_cast<float>(r.y));
}

// The middle of the same rectangle, (125, 70) in that example. Dividing by 2.0f keeps the half of
// an odd size: 51 gives 25.5.
KivoVector2 Scene::GetLevelCenterPos(int level) const {
  if (!mPathManager) return KivoVector2();
  const TRect<int> r = mPathManager->GetLevelRect(level);
  return KivoVector2(r.x + r.width / 2.0f, r.y + r.height / 2.0f);
}

// Does nothing when there is no path or the level has no point in the shown chapter.
void Scene::SetWingsToLevel(int level) {
  if (TMapPoint* point = mPathManager ? mPathManager->GetMapPoint(level) : nullptr)
    point->CreateWings(mWings);
}

void Scene::AddStarsToPoint(int level) {
  if (TMapPoint* point = mPathManager ? mPathManager->GetMapPoint(level) : nullptr)
    point->AddStars();
}

// Accepts a null scene, so a caller can pass GetCurrent() along without testing it.
void SetWingsToLevel(Scene* scene, int level) {
  if (scene) scene->SetWingsToLevel(level);
}

// Does nothing when no scene is current, for instance when an answer comes after the map has
// closed.
void ClearMapSceneBusy() {
  if (Scene* scene = Scene::GetCurrent()) scene->ClearBusy();
}

}  // namespace Kivo
