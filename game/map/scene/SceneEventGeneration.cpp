// What the map plays after a level: each producer reads the profile's
// hand-over values, the friends and the map's own state and queues its
// events with their priorities; the frame update then runs them one at a
// time from the front.
#include <algorithm>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/chests/TBuild.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/map/scene/EventHud.h"
#include "game/map/scene/Scene.h"
#include "game/match3/contract/TutorialStep.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/contract/ShellServices.h"
#include "game/social/contract/LevelFriends.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

// Turns the values a level left in the profile into queued sEvent records. CheckEvents does most
// of it, and its order matters: the carriage zoom is settled before the carriage move, because a
// queued zoom replaces the move, and the bots' events come before it too, because a waiting
// bad-bot jump is changed to carry the move. CheckCarriageEvent and CheckCarriageBtn queue the
// zoom, the chapter return and the carriage hint on their own. PrepareCarriageZoom is shared by
// both ways to a zoom and resets the state it starts from.
GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }

// Sets just type and priority; a producer fills the named values before it hands the record to
// AddEvent.
sEvent* NewEvent(eEvents type, int priority) {
  sEvent* e = new sEvent;
  e->type = type;
  e->priority = priority;
  return e;
}

// A flag that is read once: true when it was set, and then it is gone.
bool TakeFlag(GamePlay::TProfile& profile, const char* key) {
  if (!profile.GetBoolValue(key, false)) return false;
  profile.RemoveBoolValue(key);
  return true;
}

// Zero or a negative setting counts as unset: 0 with fallback 1 gives 1, while 30 stays 30.
int SettingsLevel(int value, int fallback) { return value > 0 ? value : fallback; }

}  // namespace

void Scene::CheckEvents() {
  GamePlay::TProfile* profile = Profile();
  if (!profile) return;
  FriendManager* friends = FriendManager::GetInstance();
  TInstances& inst = TInstances::GetTInst();
  DataManager* data = DataManager::getInstance();

  // TakeFlag stands first in the condition, so the flag is used up even when the friend tests
  // fail, and the event does not turn up on a later check.
  if (TakeFlag(*profile, "Overtake") && friends->GetBeatenFriend(false) &&
      friends->GetPlaceForOvertake() > 0)
    AddEvent(NewEvent(EVENT_OVERTAKE, 1));
  if (TakeFlag(*profile, "RunPedestal") &&
      profile->GetIntegerValue("LastLevel", 0) >= SettingsLevel(data->mFirstPlaceStartLevel, 1))
    AddEvent(NewEvent(EVENT_PEDESTAL, 2));
  if (TakeFlag(*profile, "Outrun") && friends->GetOutrunedFriend(false))
    AddEvent(NewEvent(EVENT_OUTRUN, 3));

  // Read but not removed here; the chest tutorial below compares the same level with the one just
  // played.
  const int starLevel = profile->GetIntegerValue("addstar_lvl", 0);
  if (starLevel > 0) {
    sEvent* stars = NewEvent(EVENT_ADD_STARS, 4);
    stars->ints["name"] = starLevel;
    AddEvent(stars);
  }
  if (friends->mLoaded && !friends->mRequest && !friends->GetStuckedFriends().empty())
    AddEvent(NewEvent(EVENT_STUCK_FRIENDS, 1));
  if (inst.mRecheckMap) {
    if (!friends->GetInvitableFriends().empty()) AddEvent(NewEvent(EVENT_INVITES, 1));
    // The recheck stays on until the puzzle check is done, so the invites may be queued again by a
    // later call.
    if (inst.mPuzzleChecked) inst.mRecheckMap = false;
  }

  bool zoomQueued = false;
  // Without carriages the pending mark is kept, so a later call can still queue the zoom.
  if (mCarriageLevelUpPending && mCarriages) {
    mCarriageLevelUpPending = false;
    PrepareCarriageZoom();
    AddEvent(NewEvent(EVENT_CARRIAGE_ZOOM, 7));
    zoomQueued = true;
  }

  CheckBotsEvents();

  // The flag is left in the profile, and the value also serves the Facebook offer below.
  const bool winExit = profile->GetBoolValue("win_exit", false);
  if (winExit && profile->GetBoolValue("CarriageMove", false))
    AddEvent(NewEvent(EVENT_WIN_EXIT, 20));
  if (profile->GetIntegerValue("rateEventsCount", 0) == 0 &&
      profile->GetBoolValue("showRateIt", false))
    AddEvent(NewEvent(EVENT_RATE_IT, 2));

  if (TakeFlag(*profile, "ShowStoreButtonFx")) {
    std::map<std::string, int> layout;
    Settings::ExtractInterfaceSettings(L"UpperInterface", layout);
    auto n = [&layout](const char* key) { return Settings::Number(layout, key); };
    sEvent* hint = NewEvent(EVENT_BUTTON_HINT, 1);
    hint->strings["type"] = "store";
    hint->floats["x"] = static_cast<float>(n("open_store_btn_x") + n("open_store_btn_offset_x"));
    hint->floats["y"] = static_cast<float>(n("open_store_btn_y") + n("open_store_btn_offset_y"));
    hint->floats["cx"] = static_cast<float>(n("open_store_btn_aw") / 2);
    hint->floats["cy"] = static_cast<float>(n("open_store_btn_ah") / 2);
    AddEvent(hint);
    EventHud::ShowStoreButton(*this, false);
  }
  if (TakeFlag(*profile, "ShowWheelButtonFx")) {
    const TRect<int> r = EventHud::WheelButtonRect(*this);
    sEvent* hint = NewEvent(EVENT_BUTTON_HINT, 1);
    hint->strings["type"] = "wheel";
    // The hint sits a little inside the button's top left corner: with x 500 and width 100 it is
    // at 514.
    hint->floats["x"] = r.x + r.width * 0.14f;
    hint->floats["y"] = r.y + r.height * 0.13f;
    AddEvent(hint);
    EventHud::ShowWheelOfFortuneButton(*this, false, true);
  }

  // The offer needs a won level, a start marker, no login now and no remembered id; without an app
  // object the id counts as empty.
  if (!TFacebook::GetInstance()->IsLogged() &&
      (!gKivoAppBase || gKivoAppBase->GetLastFbId().empty()) && winExit && mStartMarker &&
      IsFacebookOfferLevel(mCurrentLevel))
    AddEvent(NewEvent(EVENT_FACEBOOK_OFFER, 17));

  if (mPlayerChapter == mVisibleChapter) {
    if (!zoomQueued) {
      // The jump record is changed in place and keeps its priority, so one event covers both the
      // jump and the move instead of two.
      if (sEvent* jump = mEvents.Find(EVENT_BAD_BOT_JUMP))
        jump->type = EVENT_BAD_BOT_WITH_MOVE;
      else
        AddEvent(NewEvent(EVENT_CARRIAGE_MOVE, 14));
    }
  } else if (mGoHome) {
    // Lower priority numbers the move and the switch 14 and 15, and both are queued because the
    // way home leads out of the shown chapter. PrepareCarriageZoom clears mGoHome, so a zoom
    // queued above rules this branch out.
    AddEvent(NewEvent(EVENT_CARRIAGE_MOVE, 14));
    AddEvent(NewEvent(EVENT_CHAPTER_SWITCH, 15));
  }

  CheckBuildings();

  const int tutorialId = GetBuildTutorialId();
  TBuild* tutorialBuild = mBuildManager && tutorialId > 0
                              ? mBuildManager->GetBuild(GetBuildTutorialName())
                              : nullptr;
  // The stars must come from the level just played, and the tutorial level must be the next one:
  // after level 7 this needs tutorial level 8 and addstar_lvl 7.
  if (tutorialBuild && mPlayedLevel + 1 == GetBuildTutorialLevel() &&
      profile->GetIntegerValue("addstar", 0) > 0 && starLevel == mPlayedLevel &&
      CurrentTutorialStep() == tutorialId) {
    const float w = tutorialBuild->building ? tutorialBuild->building->GetTextureWidth() : 0.0f;
    const float h = tutorialBuild->building ? tutorialBuild->building->GetTextureHeight() : 0.0f;
    // Aims at the building's centre, moved down by a quarter of the screen: y 400, height 200 and
    // screen height 960 give 740.
    SetPos(KivoVector2(tutorialBuild->pos.x + w / 2, tutorialBuild->pos.y + h / 2 + ScreenHeight() * 0.25f),
           5);
    AddEvent(NewEvent(EVENT_CHEST_TUTORIAL, 6));
    // The step advances when the event is queued, not when it plays.
    AdvanceTutorialStep();
  }

  if (((inst.mRecheckMap && !inst.mPuzzleChecked) || mCameToForeground) &&
      SceneRoradu::GetInstance()->HasDailyReward())
    AddEvent(NewEvent(EVENT_DAILY_REWARD, 1));

  mEvents.DropSharedRecords();
}

bool Scene::IsFacebookOfferLevel(int level) {
  // An empty list in the data falls back to levels 8 and 22.
  std::vector<int> levels = DataManager::getInstance()->mFacebookConnectLevels;
  if (levels.empty()) levels = {8, 22};
  return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// When the current level's chapter is shown, or on the way home, the zoom is queued at once and
// the pending mark cleared so CheckEvents does not queue a second one. Otherwise the win exit is
// stopped and a chapter return queued; its start action sets the pending mark, from which
// CheckEvents makes the zoom later.
void Scene::CheckCarriageEvent() {
  if (mVisibleChapter == GetChapterByLevel(mCurrentLevel) || mGoHome) {
    mCarriageLevelUpPending = false;
    if (mCarriages) SetPos(mCarriages->GetPlayerCarriage()->GetPosition(), 6);
    PrepareCarriageZoom();
    AddEvent(NewEvent(EVENT_CARRIAGE_ZOOM, 7));
    return;
  }
  StopEvent(EVENT_WIN_EXIT, "");
  AddEvent(NewEvent(EVENT_CHAPTER_RETURN, 20));
}

// Clears mGoHome at the end, so a caller that depends on it must test it before this call.
void Scene::PrepareCarriageZoom() {
  mBuildsIdle = false;
  mBusy = true;
  mZoomPhase = 0;
  SetJumpAfterZoom(true);
  if (mCarriages) SetZoomFocus(mCarriages->GetPlayerCarriage()->GetPosition());
  mGoHome = false;
}

void Scene::CheckCarriageBtn() {
  if (!EventHud::CheckCarriageBtn(*this)) return;
  const TRect<int> r = EventHud::CarriageButtonRect(*this);
  sEvent* hint = NewEvent(EVENT_BUTTON_HINT, 8);
  hint->strings["type"] = "carriage";
  hint->floats["x"] = r.x + r.width * 0.25f;
  hint->floats["y"] = r.y + r.height * 0.25f;
  AddEvent(hint);
}

}  // namespace Kivo
