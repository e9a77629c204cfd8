// The start actions of the building, star and tutorial events, and the
// frame steps that end them: the stars' end and the tutorial window's end.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/castles/TCastle.h"
#include "game/map/castles/TCastleManager.h"
#include "game/map/chests/TBuild.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/map/hud/TButtonFx.h"
#include "game/map/path/TMapPoint.h"
#include "game/map/path/TPathManager.h"
#include "game/map/scene/EventHud.h"
#include "game/map/scene/Scene.h"
#include "game/match3/ui/TutorialTextWindow.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/Neighbours.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }

std::wstring Text(const char* id) {
  return gKivoAppBase ? gKivoAppBase->GetPropertiesString(StringToKivoString(id)) : std::wstring();
}

// Both saved integers go together, through the concrete player profile when the cast succeeds and
// otherwise through the profile services. A null profile makes the cast yield null, so it takes
// the second path, and with no services either the call does nothing.
void RemoveStarValues() {
  if (auto* saved = dynamic_cast<GamePlay::PlayerProfile*>(Profile())) {
    saved->RemoveIntegerValue("addstar");
    saved->RemoveIntegerValue("addstar_lvl");
  } else if (ProfileServices* services = GetNeighbours().profile) {
    services->RemoveIntegerValue("addstar");
    services->RemoveIntegerValue("addstar_lvl");
  }
}

// The deleter stored beside each window in mTutorialWindow, so resetting or reassigning that
// pointer destroys the window through this function.
void DeleteTutorialWindow(TTutorialTextWindow* window) { delete window; }

}  // namespace

// Returns true when the type belongs to this group, even if the event could not run, and false so
// that the caller can try elsewhere. An event that cannot run is not stopped here: its type goes
// into mFrameStops, because the caller still holds a reference to the record.
bool Scene::StartBuildingEvents(sEvent& event, float) {
  switch (event.type) {
    case EVENT_NEW_BUILD: {
      const std::string name = GetNewBuildName();
      // The manager and the name are both checked before the lookup, so a missing manager, an
      // empty name and an unknown building all end in the same branch below.
      TBuild* build = mBuildManager && !name.empty() ? mBuildManager->GetBuild(name) : nullptr;
      if (!build) {
        mFrameStops.push_back(EVENT_NEW_BUILD);
        return true;
      }
      EventHud::SetCoinUpdate(*this, false);
      if (TSpineManagerAlt* spines = mDecorations.GetFrontSpines())
        spines->RemoveAnim("halo_forward" + build->name);
      build->OpenBuild();
      mBuildManager->SetStarsAll(GetAllStars());
      // The pending name is cleared only after the building has been found and opened. The local
      // name is a copy, so clearing does not affect it.
      SceneRoradu::GetInstance()->ClearNewBuildName();
      event.started = true;
      return true;
    }
    case EVENT_ADD_STARS: {
      event.started = true;
      // The level travels under the key "name". A record without that key yields 0, because
      // operator[] inserts a zero.
      const int level = event.ints["name"];
      TMapPoint* point = mPathManager ? mPathManager->GetMapPoint(level) : nullptr;
      // The point must exist, have stars left to add, and be the very point the path manager is
      // adding to. If one of these fails, the event is given up and the saved star values are
      // dropped with it.
      if (!point || point->GetStarsToAdd() <= 0 || mPathManager->GetAddingPoint() != point) {
        // No point shows these stars (another chapter, or none to add): the
        // path would never report their end.
        mFrameStops.push_back(EVENT_ADD_STARS);
        RemoveStarValues();
        return true;
      }
      // mBusy makes InputBlocked true, so touches and presses are ignored while the stars are
      // being added.
      mBusy = true;
      mStarPointLevel = level;
      AddStarsToPoint(level);
      return true;
    }
    case EVENT_CHEST_TUTORIAL: {
      event.started = true;
      // Set before the building is looked up and taken back below when there is none. Otherwise
      // UpdateTutorialWindowEnd clears it once the window has closed.
      mChestTutorial = true;
      TBuild* build = mBuildManager ? mBuildManager->GetBuild(GetBuildTutorialName()) : nullptr;
      if (!build) {
        // Without its building there is nothing to point at.
        mChestTutorial = false;
        mFrameStops.push_back(EVENT_CHEST_TUTORIAL);
        return true;
      }
      // An earlier window has to leave the widget tree before mTutorialWindow is overwritten. The
      // assignment alone would delete it while it was still attached.
      RemoveTutorialWindow();
      mTutorialWindow = {new TTutorialTextWindow, DeleteTutorialWindow};
      TTutorialTextWindow* w = mTutorialWindow.get();
      const KivoVector2 at(static_cast<float>(Settings::Number(mLayout, "tutorial_chest_text_window_x")),
                           ScreenHeight() * 0.85f);
      w->SetParams(build->bag.get());
      w->Init(at, 1.0f, Text(GetBuildTutorialText().c_str()), true, true, false,
              TTutorialTextWindow::TYPE_CHEST, {});
      const float s = mMapScale;
      // Map coordinates become screen coordinates by scaling, and the vertical one also gets the
      // camera's target offset. With s = 0.5, pos.y = 800 and mCamTargetY = -100, the chest is
      // placed at y = 300.
      w->SetChestPos(KivoVector2(build->pos.x * s, build->pos.y * s + mCamTargetY), s);
      // UpdateTutorialWindowEnd reads this id to decide which event to stop when the window
      // closes, so each window created here has to carry the id of its own event.
      w->mEventId = EVENT_CHEST_TUTORIAL;
      // Paused until UpdateTutorialWindowEnd calls PauseAnimations(false) after removing the
      // window.
      PauseAnimations(true);
      AddWidget(w);
      return true;
    }
    case EVENT_CASTLE_TUTORIAL:
      StartCastleTutorial(event);
      return true;
    case EVENT_BUTTON_HINT:
      StartButtonHint(event);
      return true;
    default:
      return false;
  }
}

// Steps 1 and 2 show a text window with openings over the listed level points, and step 3 shows a
// window about one castle. In both cases the record stays in the queue until
// UpdateTutorialWindowEnd sees the window closed. Any other step, or step 3 without its castle,
// undoes the setup and ends the event.
void Scene::StartCastleTutorial(sEvent& event) {
  event.started = true;
  mCastleTutorial = true;
  EventHud::SetTutorialButtonsVisible(*this, false);
  RemoveTutorialWindow();
  std::vector<TRect<int>> holes;
  const float s = mMapScale;
  // Without a map root the offset is taken as zero, so the openings are then placed by scale and
  // correction alone.
  const float rx = mMapRoot ? mMapRoot->spec.transform.m20 : 0.0f;
  const float ry = mMapRoot ? mMapRoot->spec.transform.m21 : 0.0f;
  for (int level : event.intLists["levels"]) {
    // Levels with no point on the map get no opening, so the list can come out shorter than the
    // event's own, or empty.
    if (!mPathManager || !mPathManager->GetMapPoint(level)) continue;
    const TRect<int> r = mPathManager->GetLevelRect(level);
    // Each opening is the level's rectangle scaled, moved by the map root's position and nudged by
    // a scaled correction. With r.x = 100, s = 0.5, rx = -20 and a correction of 10, x is 50 - 20
    // + 5 = 35. The size is only scaled, so a width of 80 becomes 40.
    holes.emplace_back(static_cast<int>(static_cast<int>(r.x * s) + static_cast<int>(rx) + Settings::Number(mLayout, "bot_pos_correction_x") * s),
                       static_cast<int>(static_cast<int>(r.y * s) + static_cast<int>(ry) + Settings::Number(mLayout, "bot_pos_correction_y") * s),
                       static_cast<int>(r.width * s), static_cast<int>(r.height * s));
  }
  // The window sits at 15% or 75% of the screen height, for example 150 or 750 on a screen 1000
  // high. A record without "window_up" gets the lower place.
  const float y = ScreenHeight() * (event.bools["window_up"] ? 0.15f : 0.75f);
  const int step = event.ints["step"];
  if (step == 1 || step == 2) {
    mTutorialWindow = {new TTutorialTextWindow, DeleteTutorialWindow};
    TTutorialTextWindow* w = mTutorialWindow.get();
    w->Init(KivoVector2(0, y), 1.0f,
            Text(step == 1 ? "IDS_TUTORIAL_BODY_CASTLE_1" : "IDS_TUTORIAL_BODY_CASTLE_2"), true,
            true, false, TTutorialTextWindow::TYPE_CIRCLES, holes);
    w->mEventId = EVENT_CASTLE_TUTORIAL;
    AddWidget(w);
    return;
  }
  // Step 3 lights the castle itself; without it there is nothing to show.
  const int id = event.ints["castleId"];
  TCastle* castle = mCastleManager ? mCastleManager->GetCastle(id) : nullptr;
  if (step != 3 || !castle) {
    MPTK::logMessage("Scene: castle tutorial step %d has no castle %d, ended", step, id);
    // The flag and the hidden buttons were changed at the top of this method. No window will exist
    // to restore them, so they are restored here before the stop is queued.
    mCastleTutorial = false;
    EventHud::SetTutorialButtonsVisible(*this, true);
    mFrameStops.push_back(EVENT_CASTLE_TUTORIAL);
    return;
  }
  std::map<std::string, int> layout;
  Settings::ExtractInterfaceSettings(L"TutorialTextWindow", layout);
  // Each castle has its own pair of offsets in the layout: id 4 reads the keys ending in "_4_x"
  // and "_4_y".
  const std::string key = "lighted_building_tutorial_correction_" + std::to_string(id);
  const float dx = static_cast<float>(Settings::Number(layout, key + "_x"));
  const float dy = static_cast<float>(Settings::Number(layout, key + "_y"));
  mTutorialWindow = {new TTutorialTextWindow, DeleteTutorialWindow};
  TTutorialTextWindow* w = mTutorialWindow.get();
  w->mCastleTextureName = event.strings["textureName"];
  // The window's picture atlas is the lit castle's own.
  TTutorialTextWindow::Owners::castleNumber = [id](TParams*) { return id; };
  w->Init(KivoVector2(dx, y + dy), 1.0f, Text("IDS_TUTORIAL_BODY_CASTLE_3"), true, false, false,
          TTutorialTextWindow::TYPE_CASTLE, {});
  const TInstances& inst = TInstances::GetTInst();
  // Only a retina device that is not a phone doubles the scale: s = 0.5 gives k = 1.0 there and
  // 0.5 elsewhere. The castle's position below still uses the plain s.
  const float k = !inst.mIsPhone && inst.mIsRetina ? 2 * s : s;
  const KivoVector2 anchor = castle->GetAnchor();
  w->SetCastlePos(KivoVector2(anchor.x * s, anchor.y * s + mCamTargetY), k, castle->castleScale);
  w->mEventId = EVENT_CASTLE_TUTORIAL;
  AddWidget(w);
}

// Puts a glow on the button the hint is about. UpdateButtonGlow runs the glow and then calls
// EndButtonHint, which reveals the button or opens the store text.
void Scene::StartButtonHint(sEvent& event) {
  auto glow = std::make_unique<TButtonFx>();
  const std::string type = event.strings["type"];
  const KivoVector2 at(event.floats["x"], event.floats["y"]);
  // The store hint loads its glow from a file path and works without the image manager. The
  // carriage and wheel hints need the manager, and without it they fall into the last branch.
  ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  if (type == "store") {
    glow->Init("images/commons/buttons/btn_shop.json",
               KivoVector2(event.floats["cx"], event.floats["cy"]), at, true);
  } else if ((type == "carriage" || type == "wheel") && images) {
    const char* picture = type == "carriage" ? "images/commons/buttons/carriages_btn"
                                             : "images/commons/buttons/fortune_button";
    glow->Init(images->GetSharedImage(std::string(picture), std::string()), KivoVector2(0, 0), at,
               type == "carriage" ? 1.0f : 1.7f);
  } else {
    // A hint of no known button shows nothing and goes on.
    event.started = true;
    // A carriage or wheel hint that arrives here for want of an image manager still has its button
    // shown by EndButtonHint. The true argument makes the stop wait in mFrameStops, as this is
    // still the start action.
    EndButtonHint(event, true);
    return;
  }
  // The scene takes ownership of the glow, so the local pointer is empty after this line.
  SetButtonFx(std::move(glow));
  event.started = true;
  mButtonGlowShown = true;
}

// Runs the glow each frame and finishes the hint when the glow reports 0. While windows are queued
// the glow is held, so it resumes where it was. If the glow object has gone, the hint finishes at
// once instead of waiting for it.
void Scene::UpdateButtonGlow(float dt) {
  if (!mButtonGlowShown) return;
  TButtonFx* glow = GetButtonFx();
  if (glow && !IsWindowQueueIdle()) return;
  if (glow && glow->Update(dt) != 0) return;
  // The flag and the glow are cleared before the event is ended, so the next call returns at its
  // first line and the hint cannot finish twice.
  mButtonGlowShown = false;
  SetButtonFx(nullptr);
  // The record is looked up afresh and its type checked, since several frames have passed since
  // the start. If another event is at the front, only the glow is removed.
  sEvent* front = mEvents.Front();
  if (front && front->type == EVENT_BUTTON_HINT) EndButtonHint(*front, false);
}

// Does what follows the glow. The store hint opens a text window and leaves its record queued
// until that window closes; the other types stop their record here.
void Scene::EndButtonHint(sEvent& event, bool inStartAction) {
  // A start action's record must outlive it: its stop waits for the frame's
  // list of stops.
  auto stop = [this, inStartAction] {
    if (inStartAction)
      mFrameStops.push_back(EVENT_BUTTON_HINT);
    else
      StopEvent(EVENT_BUTTON_HINT, "");
  };
  const std::string type = event.strings["type"];
  if (type == "store") {
    RemoveTutorialWindow();
    mTutorialWindow = {new TTutorialTextWindow, DeleteTutorialWindow};
    TTutorialTextWindow* w = mTutorialWindow.get();
    const KivoVector2 at(static_cast<float>(Settings::Number(mLayout, "tutorial_chest_text_window_x")),
                         ScreenHeight() * 0.85f);
    w->Init(at, 1.0f, Text("IDS_TUTORIAL_BODY_STORE_1"), false, true, false,
            TTutorialTextWindow::TYPE_STORE, {});
    w->mEventId = EVENT_BUTTON_HINT;
    AddWidget(w);
  } else if (type == "carriage") {
    EventHud::ShowCarriageBtn(*this, true);
    stop();
  } else if (type == "wheel") {
    EventHud::ShowWheelOfFortuneButton(*this, true, false);
    stop();
  } else {
    stop();
  }
}

// For a played level whose stage is not 0, a pending zoom-out (mZoomOutAfterStars) keeps both the
// event and the saved star values in place. Without one, the zoom moves to phase 3 and both are
// cleared. When the stage is 0, they are cleared whatever the zoom flag says.
void Scene::EndOfStars() {
  if (DataManager::getInstance()->getStageByLevel(mPlayedLevel) != 0) {
    if (!mZoomOutAfterStars) {
      mZoomPhase = 3;
      StopEvent(EVENT_ADD_STARS, "");
      RemoveStarValues();
    }
  } else {
    StopEvent(EVENT_ADD_STARS, "");
    RemoveStarValues();
  }
  if (mBuildsIdle && !mZoomOutAfterStars) StopEvent(EVENT_ADD_STARS, "");
}

// Called repeatedly while a tutorial window may exist. It undoes what the start action set up,
// stops the event that owns the window, and deletes the window last.
void Scene::UpdateTutorialWindowEnd() {
  TTutorialTextWindow* w = mTutorialWindow.get();
  if (!w) return;
  const float H = ScreenHeight();
  // A close request alone is not enough: the fade must also have travelled the full screen height.
  // With H = 1000 the window stays until mFadePos reaches 1000; with a height of 0 or less there
  // is no fade to wait for.
  const bool finished = w->mCloseRequested && (H <= 0 || w->mFadePos >= H);
  if (!finished) return;
  mChestTutorial = false;
  const int owner = w->mEventId;
  // The camera is sent back to the player's carriage only if the player's chapter is on show or
  // mGoHome is set, and not after a castle tutorial. SetPos queues a camera event, so the move
  // does not happen within this call.
  if ((mPlayerChapter == mVisibleChapter || mGoHome) && owner != EVENT_CASTLE_TUTORIAL &&
      mCarriages)
    SetPos(mCarriages->GetPlayerCarriage()->GetPosition(), 1);
  if (owner == EVENT_CASTLE_TUTORIAL) {
    mCastleTutorial = false;
    EventHud::SetTutorialButtonsVisible(*this, true);
    StopEvent(EVENT_CASTLE_TUTORIAL, "");
  } else if (owner == EVENT_BUTTON_HINT) {
    StopEvent(EVENT_BUTTON_HINT, "");
    EventHud::OpenStore(*this, true, -1, false);
    EventHud::ShowStoreButton(*this, true);
  } else if (owner == EVENT_CHEST_TUTORIAL) {
    StopEvent(EVENT_CHEST_TUTORIAL, "");
  }
  // The window pointer w is dead after this call, which is why the owner id is read beforehand and
  // every use of w comes earlier.
  RemoveTutorialWindow();
  PauseAnimations(false);
}

// May be called with no window. The widget is detached while the object is still alive, then reset
// deletes it; the other order would hand RemoveWidget an empty pointer and leave the scene holding
// a deleted widget.
void Scene::RemoveTutorialWindow() {
  if (!mTutorialWindow) return;
  RemoveWidget(mTutorialWindow.get());
  mTutorialWindow.reset();
}

}  // namespace Kivo
