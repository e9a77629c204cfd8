// What the map does when one of its windows closes: the event the window
// belonged to stops, the map's animations resume, a follow-up window opens
// (the bank, the lives, the wheel, the store) and, once the follow-up
// closes, the window that sent the player there opens again (the return
// chain). Also the login's answers and the map's refresh after a login.
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/MapEconomyWindows.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/stage/Stage.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/castles/TCastle.h"
#include "game/map/castles/TCastleManager.h"
#include "game/map/path/TPathManager.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/map/scene/EventHud.h"
#include "game/map/scene/Scene.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/Neighbours.h"
#include "game/shell/windows/FlyingWindow.h"
#include "game/shell/windows/TWaitWindow.h"
#include "game/social/contract/MapSocialWindows.h"
#include "game/social/contract/TopScoresGroup.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }
GamePlay::PlayerProfile* Saved() { return dynamic_cast<GamePlay::PlayerProfile*>(Profile()); }

VoruZuvuder::Stage* CentreStage() { return VoruZuvuder::Stage::GetCenterStage(); }

// Without a profile the fallback is returned, the same as for a missing key.
int IntValue(const char* key, int fallback) {
  GamePlay::TProfile* profile = Profile();
  return profile ? profile->GetIntegerValue(key, fallback) : fallback;
}

// Reads a hand-over value once: it is removed as it is read.
int TakeInt(const char* key, int fallback) {
  // The value must be read before the key goes. The removal goes through the saved profile, or
  // through the profile services when there is none.
  const int value = IntValue(key, fallback);
  if (GamePlay::PlayerProfile* saved = Saved())
    saved->RemoveIntegerValue(key);
  else if (ProfileServices* services = GetNeighbours().profile)
    services->RemoveIntegerValue(key);
  return value;
}

// The sharing windows that may wait for a login's answer (ApplyLoginAnswer).
bool IsShareWindow(const KivoString& name) {
  return name == L"Pedestal" || name == L"overtakeWindow" || name == L"newCarriageInfo" || name == L"newBuildInfo";
}

}  // namespace

// The reference points into the chain, so a caller that pops or pushes afterwards must hold a
// copy; OnPop copies it into a local string for that reason. An empty chain gives an empty name.
const std::wstring& Scene::LastReturn() const {
  static const std::wstring none;
  return mReturnChain.empty() ? none : mReturnChain.back();
}

void Scene::PopReturn() {
  if (!mReturnChain.empty()) mReturnChain.pop_back();
}

// Queues the bank and remembers it until its OnPop. The return chain is left alone: a caller that
// wants its window back pushes the name itself. A required amount of 0 names no particular sum.
Bank* Scene::OpenBank(int required) {
  Bank* bank = new Bank(EventHud::CrystRect(*this), EventHud::BankListener(*this), true, "scene");
  bank->mCoinsNeeded = required;
  mLastBank = bank;
  EventHud::SetMark(*this, EventHud::kBankMark, true);
  Push_to_queue(L"bankWindow", bank, this);
  return bank;
}

void Scene::QueueBuyLives(bool flag, const std::string& source) {
  BuyLivesPopup* lives = new BuyLivesPopup(flag, source, false);
  // Carries the level the lives are wanted for, so that a purchase can go on to that level.
  lives->mLevel = mPendingLevel;
  Push_to_queue(L"buy_window", lives, this);
}

// Won coins fly to the HUD's coin counter.
void Scene::QueueWheel(bool free, bool flag) {
  Push_to_queue(L"WheelOfFortune", CreateWheelOfFortune(free, EventHud::CrystRect(*this), flag),
                this);
  EventHud::SetMark(*this, EventHud::kWheelMark, true);
}

void Scene::OnPush(KivoString name) {
  if (IsShareWindow(name) || name == L"CastleOpenWindow") {
    // The window just pushed is the last actor on the stage. The cast leaves null for one that is
    // not a FlyingWindow, and ApplyLoginAnswer and CloseShareWindow test for that.
    const std::vector<VoruZuvuder::StageActor>& actors = CentreStage()->GetActors();
    mShareWindow = actors.empty() ? nullptr : dynamic_cast<FlyingWindow*>(actors.back().GetActorWidget());
  }
  if (name == L"invites_fromCheats2" || name == L"newBuildInfo")
    TSoundSystem::GetInstance()->PlaySound("wow", false);
  if (name == L"Messages_Window") mBusy = true;
}

// Handles the close of a window by its name; what a code means depends on the window. The branches
// share one pattern: stop the event the window stood for, then either resume the animations or
// queue a follow-up and push onto the return chain the name to come back to.
void Scene::OnPop(KivoString name, int code) {
  EventHud::ReleaseButtons(*this);
  MPTK::logMessage("SCENE ON POP - id: %s code: %d", KivoStringToString(name).c_str(), code);
  // Cleared before the branches, because a level start sets these two again further down.
  mLevelStartRequested = false;
  mShowing = false;
  // The stage has let go of the window, whatever follows.
  ForgetClosedWindow(name);
  // Code -2 ends here: no event stops, no follow-up opens and the return chain stays as it is.
  if (code == -2) return;
  if (name == L"ComingSoonWindow") mComingSoonWindow = false;
  if (IsShareWindow(name)) mShareWindow = nullptr;

  GamePlay::TProfile* profile = Profile();
  TInstances& inst = TInstances::GetTInst();
  auto resume = [this] { PauseAnimations(false); };
  // Where the lives window returns to, by where it was opened from.
  auto livesReturn = [this] {
    // Read from the chain's last entry, so this has to be asked before a new name is pushed.
    return LastReturn() == L"LevelInfo" ? L"buy_window_info" : L"buy_window_scene";
  };

  if (name == L"RateItWindow") {
    StopEvent(EVENT_RATE_IT, "");
    if (profile) profile->SetBoolValue("showRateIt", false);
  } else if (name == L"bankWindow") {
    EventHud::SetMark(*this, EventHud::kBankMark, false);
    mLastBank = nullptr;
    const std::wstring last = LastReturn();
    if (last.empty()) {
      resume();
    } else if (last == L"tstore") {
      // Code 10 brings the store back at the booster it was left for, while code 0 opens it
      // without one.
      if (code == 0 || code == 10) {
        PopReturn();
        EventHud::OpenStore(*this, false, code == 10 ? IntValue("TStoreBoosterUID", -1) : -1, false);
      }
    } else if (last == L"offerwindow") {
      inst.eraseWindowList(L"offerwindow");
      PopReturn();
      OfferSystem::ShowLastOffer();
    } else if (last == L"buy_window_info" || last == L"buy_window_scene") {
      const std::string source = last == L"buy_window_info" ? "info" : "scene";
      if (code == 0) {
        PopReturn();
        QueueBuyLives(true, source);
      } else if (code == 10) {
        // The lives window comes back built with its first flag false, and its level is set before
        // it is queued, because the button press below may act on it at once.
        PopReturn();
        BuyLivesPopup* lives = new BuyLivesPopup(false, source, false);
        lives->mLevel = mPendingLevel;
        Push_to_queue(L"buy_window", lives, this);
        // Its default button is pressed once it shows, which is now when
        // nothing else waits.
        if (Check_queue() && CentreStage()->IsActorWidget(lives)) lives->ButtonDepress(0);
      }
    } else if (last == L"WheelOfFortune") {
      // The wheel's name stays in the chain here, so the bank can lead back to it more than once;
      // the wheel removes it when it closes with code 0.
      if (code == 0 || code == 10) QueueWheel(false, code == 10);
    } else if (last == L"DailyReward") {
      PopReturn();
      Push_to_queue(L"DailyReward", CreateDailyReward(false), this);
    } else {
      resume();
    }
  } else if (name == L"newBuildInfo") {
    resume();
    StopEvent(EVENT_NEW_BUILD, "");
    if (code == 1) {
      CheckCarriageEvent();
      mBusy = false;
      mCarriageLevelUpPending = false;
      // Read just to remove it, so that the level-up is not handed over a second time.
      TakeInt("Carriage_LVLUP", 0);
    } else {
      mBusy = false;
    }
  } else if (name == L"newCarriageInfo") {
    resume();
    // The zoom makes sense only with the player's carriage in view, so the chapter shown must be
    // the one that holds the current level.
    if (mVisibleChapter == GetChapterByLevel(mCurrentLevel)) PrepareCarriageZoom();
  } else if (name == L"Messages_Window") {
    EventHud::SetMark(*this, EventHud::kMessagesMark, false);
    resume();
    mBusy = false;
  } else if (name == L"LevelInfo") {
    OnLevelStartPop(code);
  } else if (name == kFBConnectWindowName) {
    // On code 10 the offer's event stays open behind the wait window, and ApplyLoginAnswer ends
    // it. With other codes no answer will come, so the event ends here.
    if (code == 10) {
      Push_to_queue(kWaitForLoginName, new TWaitWindow(true, true), this);
    } else {
      mFacebookLoginAsked = false;
      StopEvent(EVENT_FACEBOOK_OFFER, "");
    }
    resume();
  } else if (name == L"tstore") {
    EventHud::SetMark(*this, EventHud::kStoreMark, false);
    if (code == -10) {
      OpenBank(IntValue("TStoreBoosterCost", 0));
      mReturnChain.push_back(L"tstore");
    } else {
      resume();
    }
    EventHud::ShowFirstButton(*this);
  } else if (name == L"AwardWindow") {
    EventHud::SetMark(*this, EventHud::kAwardMark, false);
    resume();
    mBusy = false;
  } else if (name == L"offerwindow") {
    // On the way to the bank the offer's event and list entry are kept, since the offer comes back
    // afterwards.
    if (code == -10) {
      OpenBank(0);
      mReturnChain.push_back(L"offerwindow");
      EventHud::SetMark(*this, EventHud::kOfferMark, true);
    } else {
      inst.eraseWindowList(L"offerwindow");
      StopEvent(EVENT_OFFER, "");
      EventHud::SetMark(*this, EventHud::kOfferMark, false);
    }
  } else if (name == L"buy_window") {
    const std::wstring last = LastReturn();
    if (code == -20 || code == -10 || code == -5) {
      EventHud::SetMark(*this, EventHud::kBuyMark, false);
      // Taken before the push below changes the chain. From the level window the chain grows from
      // LevelInfo to LevelInfo, buy_window_info. The bank's close pops the second name and reopens
      // the lives, and their close with code 0 then finds LevelInfo and reopens the level.
      const wchar_t* back = livesReturn();
      if (code == -20)
        Push_to_queue(kAskWindowMapName, CreateAskWindow(nullptr), this);
      else
        OpenBank(code == -10 ? DataManager::getInstance()->getLivesPrice() : 0);
      mReturnChain.push_back(back);
    } else if (code == 0 && last == L"LevelInfo") {
      PopReturn();
      OpenLevelStart(mPendingLevel);
    } else if (code > 0 && last == L"LevelInfo") {
      // A positive code is the lives now owned: the level the lives were
      // bought for starts, not a level numbered like the lives.
      mLevelStartRequested = true;
      SceneRoradu::GetInstance()->SetMatch3Level(mPendingLevel, GetStageByLevel(mPendingLevel), 1);
    } else {
      EventHud::SetMark(*this, EventHud::kBuyMark, false);
      resume();
    }
  } else if (name == kAskWindowMapName) {
    const std::wstring last = LastReturn();
    // The answer window leads back to the lives window, with the source taken from the name that
    // was pushed when it opened.
    if (code != -1 && (last == L"buy_window_info" || last == L"buy_window_scene")) {
      PopReturn();
      QueueBuyLives(true, last == L"buy_window_info" ? "info" : "scene");
    }
  } else if (name == L"WheelOfFortune") {
    EventHud::SetMark(*this, EventHud::kWheelMark, false);
    // Code -50 passes the price of a spin to the bank, code -100 no amount.
    if (code == -50) {
      OpenBank(DataManager::getInstance()->getWheelOfFortunePrice());
    } else if (code == -100) {
      OpenBank(0);
    } else if (code == 0) {
      PopReturn();
      resume();
    }
    EventHud::ShowFirstButton(*this);
  } else if (name == L"DailyReward") {
    StopEvent(EVENT_DAILY_REWARD, "");
    if (code == -50) {
      OpenBank(0);
      mReturnChain.push_back(L"DailyReward");
    } else if (code == -55) {
      // The free wheel is put in the chain under its own name, so a visit to the bank from it
      // leads back to the wheel.
      QueueWheel(true, false);
      mReturnChain.push_back(L"WheelOfFortune");
    }
  } else if (name == L"show_action") {
    // A sale window closed without taking its sale up still ends its event,
    // or the queue would wait behind it for good.
    sEvent* front = mEvents.Front();
    // Code -5 means the bank and -10 the store. For other codes the front event decides: code 0
    // with a bank sale at the front ends the bank sale, and an empty queue counts as the store.
    const bool bank = code == -5 || (code != -10 && front && front->type == EVENT_BANK_SALE);
    StopEvent(bank ? EVENT_BANK_SALE : EVENT_STORE_SALE, "");
    inst.eraseWindowList(bank ? L"bank" : L"store");
  } else if (name == L"overtakeWindow") {
    mOvertakeWindow = false;
    resume();
    StopEvent(EVENT_OVERTAKE, "");
  } else if (name == kWaitForLoginName) {
    ApplyLoginAnswer();
  } else if (name == L"Pedestal") {
    mPedestalWindow = false;
    StopEvent(EVENT_PEDESTAL, "");
  } else if (name == L"outrunWindow") {
    mOutrunWindow = false;
    StopEvent(EVENT_OUTRUN, "");
  } else if (name == kHelpFriendsWindowName) {
    StopEvent(EVENT_STUCK_FRIENDS, "");
  } else if (name == kInviteWindowName) {
    StopEvent(EVENT_INVITES, "");
  } else if (name == L"CastleOpenWindow") {
    // The castle's id is stored in the event record, so the prize has to start before the event is
    // stopped.
    if (sEvent* win = mEvents.Find(EVENT_CASTLE_WIN)) StartCastleMovesPrize(win->ints["id"]);
    StopEvent(EVENT_CASTLE_WIN, "");
  }

  // Restarts the idle count of CheckAutoOpenStore, so time spent in a window does not bring the
  // store up as soon as it closes.
  if (DataManager::getInstance()->getOpeningStoreParams().second) SetLastTouchTime(NowMs());
}

// The built castle's extra moves show on the levels of its stage.
void Scene::StartCastleMovesPrize(int castleId) {
  const sCastle* record = DataManager::getInstance()->getCastleByID(castleId);
  if (!record || !mPathManager) return;
  // The table's prizes are the fallback; a castle that the manager holds supplies its own list in
  // their place.
  std::vector<CastlePrize> prizes = record->prizes;
  if (mCastleManager)
    if (TCastle* castle = mCastleManager->GetCastle(castleId)) prizes = castle->GetPrizes();
  for (const CastlePrize& prize : prizes)
    if (prize.type == "moves") {
      // The first prize of type "moves" is shown and the rest of the list is passed over.
      mPathManager->StartPrizeAnim(record->stage, prize.num);
      return;
    }
}

// Code 100 starts the level and code -100 goes to the lives first; other codes just close the
// window. The win's event ends in each case. The chosen level comes through the profile key
// LevelInfoOnPop, which is removed on reading and counts as 1 when missing.
void Scene::OnLevelStartPop(int code) {
  mLevelStartAllowed = true;
  PauseAnimations(false);
  mLevelStartOpen = false;
  mLevelStartReopened = false;
  StopEvent(EVENT_WIN_EXIT, "");
  if (code == 100) {
    mLevelStartRequested = true;
    mPendingLevel = TakeInt("LevelInfoOnPop", 1);
    mStartedLevel = mPendingLevel;
    // Set again after OnPop cleared it, so that the map opens no sale or store window while it is
    // being left.
    mShowing = true;
    if (GamePlay::TProfile* profile = Profile()) profile->SetIntegerValue("Chapter", mVisibleChapter);
    GetNeighbours().stage->Pop(2, 1);
  } else if (code == -100) {
    mPendingLevel = TakeInt("LevelInfoOnPop", 1);
    QueueBuyLives(true, "info");
    // Makes the lives window lead back to this level, or start it, once it closes.
    mReturnChain.push_back(L"LevelInfo");
  }
}

// Passes the answer to whoever asked for it: the open level window, then a sharing window, then
// the offer. mFacebookLoginAsked comes before both windows, so an answer to the offer does not
// land in a window that happens to be open.
void Scene::ApplyLoginAnswer() {
  if (mLevelStartOpen && !mFacebookLoginAsked) {
    if (mLevelInfo) mLevelInfo->ApplyLoginAnswer();
    return;
  }
  if (mShareWindow && !mFacebookLoginAsked) {
    mShareWindow->ApplyLoginAnswer();
    Login();
  } else if (mFacebookLoginAsked) {
    StopEvent(EVENT_FACEBOOK_OFFER, "");
    Login();
    // Cleared after Login, because ReopenOfferedLevel reads the flag inside it; cleared before,
    // the offered level would not open again.
    mFacebookLoginAsked = false;
  }
}

// The fade is lifted even without a sharing window. The window is hidden but not deleted here, and
// the pointer is dropped so that a later login answer does not reach it.
void Scene::CloseShareWindow() {
  CentreStage()->UnFadeScreen();
  if (!mShareWindow) return;
  mShareWindow->ApplyChanges();
  mShareWindow->Hide();
  mShareWindow = nullptr;
}

void Scene::ReopenOfferedLevel() {
  if (!mFacebookLoginAsked) return;
  // Cleared first, so one offer reopens the level at most once, even when the level turns out not
  // to be an offer level.
  mFacebookLoginAsked = false;
  if (!IsFacebookOfferLevel(mCurrentLevel)) return;
  OpenLevelInfo(mCurrentLevel);
  // OpenLevelInfo may not open the window, so the mark follows the flag that shows whether it did.
  if (mLevelStartOpen) mLevelStartReopened = true;
}

// Stores the played level, then rebuilds the map if the profile that came with the login has
// different progress. Without a difference just the coin text is refreshed.
void Scene::Login() {
  GamePlay::TProfile* profile = Profile();
  if (profile) profile->SetIntegerValue("PlayedLevel", mPlayedLevel);
  const std::vector<VoruZuvuder::StageActor>& actors = CentreStage()->GetActors();
  // With the map itself on top of the stage, no window is showing any more.
  if (!actors.empty() && actors.back().GetActorName() == L"Map") mShowing = false;
  GamePlay::PlayerProfile* saved = Saved();
  if (saved && saved->GetLoginStatus() && saved->IsProgressDiffers()) {
    const int next = profile->GetCurrentMatch3Level();
    // Compared before mCurrentLevel is overwritten. Events queued for the old level would not fit
    // the new one; with the same level they are kept.
    if (mCurrentLevel != next) RemoveAllEvents();
    // Phase 4 is the one in which UpdateF lets the map stop being busy, so no zoom from the old
    // progress remains pending.
    mZoomPhase = 4;
    mCarriageLevelUpPending = false;
    mGoHome = profile->GetBoolValue("GoHome", false);
    SetJumpAfterZoom(false);
    mCurrentLevel = next;
    SceneRoradu::GetInstance()->CheckBuild(true);
    SceneRoradu::GetInstance()->RecalcData(true);
    mPlayerChapter = GetChapterByLevel(mCurrentLevel);
    // Chapter 0 is not a map to build, so the first one stands in for it.
    if (mPlayerChapter == 0) mPlayerChapter = 1;
    // The map is built again behind the clouds on the player's chapter, the
    // chapter change's one-frame rebuild.
    ChangeChapter(mPlayerChapter);
    if (SocialServices* social = GetNeighbours().social) social->NotificationsRefresh();
    EventHud::Recreate(*this);
    Stocks::checkStoreStock();
    Stocks::checkBankStocks();
    ReopenOfferedLevel();
  }
  EventHud::UpdateCoinsText(*this);
}

}  // namespace Kivo
