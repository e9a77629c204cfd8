// The start actions of the window and social events, the sale check and
// the automatic store opening. Each window goes through the scene's window
// queue with the scene as listener; the window's result stops its event.
#include <map>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "game/economy/contract/MapEconomyWindows.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/stage/Stage.h"
#include "game/map/path/TPathManager.h"
#include "game/map/scene/EventHud.h"
#include "game/map/scene/Scene.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/contract/Profile.h"
#include "game/social/contract/LevelFriends.h"
#include "game/social/contract/MapSocialWindows.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }
// Null both without a profile and when the profile is not a PlayerProfile, so callers test the
// result.
GamePlay::PlayerProfile* Saved() { return dynamic_cast<GamePlay::PlayerProfile*>(Profile()); }

bool OnStage(const wchar_t* name) {
  VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage();
  return stage && stage->IsActorExist(name);
}

}  // namespace

// Without an app the clock reads 0.
unsigned Scene::NowMs() { return gKivoAppBase ? gKivoAppBase->GetClock() : 0; }

// Returns true when the type is handled here, even if no window opened yet, and false for other
// types. Setting started keeps UpdateF from starting the front event again. A case that has
// nothing to show adds its type to mFrameStops instead of stopping at once, because the event
// reference is still in use; UpdateF stops it afterwards.
bool Scene::StartWindowEvents(sEvent& event, float dt) {
  FriendManager* friends = FriendManager::GetInstance();
  switch (event.type) {
    case EVENT_OVERTAKE: {
      FBFriend* beaten = friends->GetBeatenFriend(true);
      const int place = friends->GetPlaceForOvertake();
      // Cleared as the window is queued, so the same overtake is not announced twice.
      friends->mOvertake = false;
      Overtake* window = new Overtake(beaten, place);
      MPTK::logMessage("SCENE INIT OVERTAKE");
      Push_to_queue(L"overtakeWindow", window, this);
      mOvertakeWindow = true;
      event.started = true;
      return true;
    }
    case EVENT_PEDESTAL: {
      Pedestal* window = new Pedestal;
      window->Init(friends->mTopThree);
      Push_to_queue(L"Pedestal", window, this);
      GamePlay::TProfile* profile = Profile();
      // The rating window queues behind the pedestal, once per profile. The DataManager value is a
      // level and the profile value a flag: with a first level of 20, the window can come from
      // level 21 on.
      if (profile && mCurrentLevel > DataManager::getInstance()->GetFirstRateIt() &&
          !profile->GetFirstRateIt()) {
        Push_to_queue(L"RateItWindow", CreateRateItWindow(), this);
        if (GamePlay::PlayerProfile* saved = Saved()) saved->SetFirstRateIt(true);
      }
      mPedestalWindow = true;
      event.started = true;
      return true;
    }
    case EVENT_OUTRUN:
      mOutrunWindow = true;
      Push_to_queue(L"outrunWindow", new Outrun(friends->GetOutrunedFriend(true)), this);
      event.started = true;
      return true;
    case EVENT_STUCK_FRIENDS: {
      const std::vector<FBFriend*> stuck = friends->GetStuckedFriends();
      // With no stuck friends there is no window whose closing would end the event, so it is
      // stopped here.
      if (stuck.empty()) {
        mFrameStops.push_back(EVENT_STUCK_FRIENDS);
        return true;
      }
      HelpFriendsWindow* window = new HelpFriendsWindow;
      window->Init(stuck);
      Push_to_queue(kHelpFriendsWindowName, window, this);
      friends->mStuckShown = true;
      event.started = true;
      return true;
    }
    case EVENT_INVITES:
      Push_to_queue(kInviteWindowName, new InviteWindow2(friends->GetInvitableFriends()), this);
      event.started = true;
      return true;
    case EVENT_DAILY_REWARD:
      Push_to_queue(L"DailyReward", CreateDailyReward(false), this);
      event.started = true;
      return true;
    case EVENT_RATE_IT:
      Push_to_queue(L"RateItWindow", CreateRateItWindow(), this);
      event.started = true;
      return true;
    case EVENT_BANK_SALE:
    case EVENT_STORE_SALE:
      Push_to_queue(L"show_action",
                    new ShowAction(event.type == EVENT_BANK_SALE ? saBank : saStore, false), this);
      event.started = true;
      return true;
    case EVENT_FACEBOOK_OFFER:
      // A player who is already logged in has nothing to be offered, so the event ends without a
      // window.
      if (TFacebook::GetInstance()->IsLogged()) {
        mFrameStops.push_back(EVENT_FACEBOOK_OFFER);
        return true;
      }
      // Until more than a second has gathered, started stays unset and the next frame comes back
      // here. With steps of 0.25 s the sum is exactly 1.0 on the fourth call, which still waits,
      // and the fifth opens the window.
      mFacebookOfferTimer += dt;
      if (mFacebookOfferTimer <= 1.0f) return true;
      mFacebookOfferTimer = 0;
      Push_to_queue(kFBConnectWindowName, CreateFBConnectWindow(), this);
      PauseAnimations(true);
      // Tells ApplyLoginAnswer that the coming answer belongs to this offer, and keeps
      // StartWinExit from opening a level meanwhile.
      mFacebookLoginAsked = true;
      event.started = true;
      return true;
    case EVENT_WIN_EXIT:
      StartWinExit();
      return true;
    default:
      return false;
  }
}

// Opens the level start after a won level. While mBusy holds, the event is neither stopped nor
// acted on, so it waits; with another condition unmet it is dropped.
void Scene::StartWinExit() {
  GamePlay::TProfile* profile = Profile();
  const bool applies = profile && profile->GetBoolValue("win_exit", false) &&
                       !mFacebookLoginAsked && !OnStage(L"show_action") && !mBusy;
  if (!applies) {
    if (!mBusy) mFrameStops.push_back(EVENT_WIN_EXIT);
    return;
  }
  // The mark is used up before the level opens, so one win opens one level start.
  profile->SetBoolValue("win_exit", false);
  const int last = profile->GetIntegerValue("LastLevel", mCurrentLevel);
  // With the current level at 12, a last level of 12 gives 12, a last level of 11 also gives 12,
  // and a last level of 5 gives 6.
  const int target = last == mCurrentLevel ? last : last + 1;
  const bool nextPoint = mPathManager && mPathManager->GetMapPoint(last + 1);
  const bool targetPoint = mPathManager && mPathManager->GetMapPoint(target);
  // At the end of the map no point follows the last level, and the event ends without opening
  // anything. A target with no point on the map ends it too.
  if ((last == mCurrentLevel && !nextPoint) || !targetPoint) {
    mFrameStops.push_back(EVENT_WIN_EXIT);
    return;
  }
  mWinExitHandled = true;
  OpenLevelStart(target);
}

void Scene::OpenLevelStart(int level) { OpenLevelInfo(level); }

void Scene::CheckSales() {
  Stocks* stocks = Stocks::GetInstance();
  TInstances& inst = TInstances::GetTInst();
  // When one of these guards holds, mNewSale stays set and the check is repeated on a later frame.
  if (!stocks->mNewSale || inst.mRecheckMap || mShowing || mBusy || !mEvents.Empty()) return;
  GamePlay::PlayerProfile* saved = Saved();
  // This just lists the sales. CheckSaleWindowList takes the front entry on a later frame and
  // turns it into an event.
  if (saved && saved->GetActionActive("bank")) inst.pushWindowList(L"bank", 2);
  if (saved && saved->GetActionActive("store")) inst.pushWindowList(L"store", 3);
  stocks->mNewSale = false;
}

// The first parameter is the idle time in seconds and the second turns the feature on. UpdateF
// calls this while no event or window waits.
void Scene::CheckAutoOpenStore() {
  const std::pair<int, bool> params = DataManager::getInstance()->getOpeningStoreParams();
  if (!params.second) return;
  // Fractions of a second are cut off: 45900 ms without a touch count as 45, which is enough for a
  // limit of 45 but not for 46.
  mIdleSeconds = static_cast<unsigned>((NowMs() - mLastTouchTime) * 0.001);
  if (mIdleSeconds >= static_cast<unsigned>(params.first) && !mShowing && !OnStage(L"tstore") &&
      mCurrentLevel >= DataManager::getInstance()->GetShowLvlButtonStore())
    EventHud::OpenStore(*this, false, -1, false);
}

}  // namespace Kivo
