// What follows each popup of a level when it leaves the centre stage: the
// popup that comes next, a purchase completed at once, the music, and the
// board leaving with code 1 (to the map) or 5 (the level again).
#include <string>

#include "game/foundation/data/DataManager.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/contract/TutorialStep.h"
#include "game/match3/rules/LevelEndServices.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/match3/ui/PuzzleLoseWindow.h"
#include "game/shell/Neighbours.h"
#include "game/social/contract/MapSocialWindows.h"
#include "game/social/contract/TopScoresGroup.h"
#include "game/foundation/stage/Stage.h"
#include "halvex/core/MPTK.h"

namespace {

// Turns the name and code of a closing popup into the level's next step. OnPop first clears the
// showing state and takes the newest name off mReturnWindows, then branches on the popup's name
// and, inside that, on its code. A popup that opens the bank or the ask window as a detour leaves
// its own name on mReturnWindows, so that the detour's closing knows what to bring back.
// Follow-ups go straight on stage through PushNow or wait their turn through Push_to_queue.
match3::LevelEndServices& Services() { return match3::GetLevelEndServices(); }

// A login begun in the ask window leaves the level: only the board itself
// is popped, so a popup the queue has shown meanwhile keeps its own code.
void LeaveForLogin(TMatch3Puzzle& board) {
  VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage();
  const auto& actors = stage->GetActors();
  if (!actors.empty() && actors.back().GetActorWidget() != &board) {
    // Another actor is on top, so the exit is put off: the next OnPop clears this flag and tries
    // again, which may set it once more if the board is still covered.
    board.mLoginFromAsk = true;
    return;
  }
  Services().PopStage(1, 1);
}

}  // namespace

void TMatch3Puzzle::PushNow(Kivo::Widget* popup, const wchar_t* name) {
  if (popup) Kivo::GetNeighbours().stage->Push(name, popup, this, false, 0);
}

void TMatch3Puzzle::OpenFinalLose() {
  match3::LevelEndServices& services = Services();
  services.StopMusic();
  Kivo::TopScoresGroup* group = Kivo::CreateTopScoresGroup(this);
  mTopScores = group;
  group->mFlag = false;
  group->SetLose(mLevel, mStar1Score, mStar2Score, mStar3Score, mHelperLosses > 0);
  // When the queue refuses the group, mTopScores must not go on naming a window that will not be
  // shown.
  if (!Push_to_queue(L"puzzleLoseWindow2", group, this)) mTopScores = nullptr;
}

void TMatch3Puzzle::PushBankFromPopup(bool flag, int price, bool queued) {
  Kivo::Widget* bank = Services().MakeBank(*this, flag, price);
  if (!bank) return;
  if (queued) {
    // mBank is set only once the queue accepts the window, since a set mBank makes board input
    // keep its touched target for a purchase.
    if (Push_to_queue(L"bankWindow", bank, this)) mBank = bank;
  } else {
    mBank = bank;
    PushNow(bank, L"bankWindow");
  }
}

void TMatch3Puzzle::OnPop(std::wstring name, int code) {
  match3::LevelEndServices& services = Services();
  mShowing = false;
  mBank = nullptr;
  std::wstring previous;
  // One entry is taken per closing popup, whatever its name; an empty list leaves previous empty,
  // which matches no return branch.
  if (!mReturnWindows.empty()) {
    previous = mReturnWindows.back();
    mReturnWindows.pop_back();
  }
  // The put-off login exit overrides the closing popup's own outcome, so none of the branches
  // below run.
  if (mLoginFromAsk) {
    mLoginFromAsk = false;
    LeaveForLogin(*this);
    return;
  }
  Kivo::DataManager::getInstance()->setChangeTips(false);

  auto pushPopup = [this](Kivo::Widget* popup, const wchar_t* as) { PushNow(popup, as); };

  if (name == L"BuyLivesPopup") {
    if (code == -5 || code == -10) {
      mReturnWindows.push_back(L"BuyLivesPopup");
      // Code -10 asks the bank for the price of lives; code -5 opens it with price 0 and the flag
      // off.
      PushBankFromPopup(code == -10, code == -10 ? Kivo::DataManager::getInstance()->getLivesPrice() : 0,
                        false);
    } else if (code == -20) {
      mReturnWindows.push_back(L"BuyLivesPopup");
      pushPopup(services.MakeAskWindow(*this), Kivo::kAskWindowLevelName);
    } else if (code > 0) {
      services.PopStage(5, 0);
    } else {
      OpenFinalLose();
    }
  } else if (name == Kivo::kAskWindowLevelName) {
    if (previous == L"BuyLivesPopup")
      pushPopup(services.MakeBuyLivesPopup(*this, true, false), L"BuyLivesPopup");
  } else if (name == L"bankWindow") {
    if (mTimerOwned && services.InterfacePaused(*this)) services.InterfaceResume(*this);
    if (mBankFromBoard) {
      mBoardPopupOpen = false;
      mBankFromBoard = false;
      // CheckInventory stored mPendingItem when neither stock nor coins sufficed. If it is now
      // bought, the use is replayed at the last release point; a shuffle needs no target and runs
      // directly.
      if (services.PowerUpBought(*this, mPendingItem)) {
        if (mPendingItem == TMatch3Inventory::ITEM_SHUFFLE)
          UseInventoryShuffle();
        else if (mPendingItem != TMatch3Inventory::ITEM_NONE)
          CheckInventory(mLastRelease.x, mLastRelease.y);
      }
      // Cleared even without a purchase, so a later bank visit cannot replay an old choice.
      mPendingItem = TMatch3Inventory::ITEM_NONE;
    } else if (code == 10 && previous == L"BuyLivesPopup") {
      Kivo::Widget* popup = services.MakeBuyLivesPopup(*this, false, true);
      // The purchase is pressed only on a popup the queue accepted.
      if (popup && Push_to_queue(L"BuyLivesPopup", popup, this)) services.PressBuyLives(popup);
    } else if (code == 10 && previous == L"loseWindow" && !mContinuePending) {
      Lose(false, false);
      // Lose has to run first, because the window marked here is the one mLoseWindow holds
      // afterwards.
      if (auto* window = dynamic_cast<Kivo::TPuzzleLoseWindow*>(mLoseWindow))
        window->SetBuyMoves(true);
    } else if (previous == L"BuyLivesPopup") {
      pushPopup(services.MakeBuyLivesPopup(*this, true, false), L"BuyLivesPopup");
    } else if (previous == L"loseWindow") {
      Lose(!mHasMoves, false);
    }
  } else if (name == L"exitWindow") {
    if (code == 1) {
      Quit();
    } else if (code == 0) {
      mBoardPopupOpen = false;
      // Paused by the confirmation itself, not by the pause menu.
      if (services.InterfacePaused(*this) && !services.InterfacePauseMenu(*this))
        services.InterfaceResume(*this);
      services.InterfaceOpenInput(*this);
    }
  } else if (name == L"puzzleLoseWindow2") {
    mTopScores = nullptr;
    if (code == -25) {
      pushPopup(services.MakeBuyLivesPopup(*this, true, false), L"BuyLivesPopup");
    } else if (code == -15) {
      pushPopup(services.MakeBuyLivesPopup(*this, false, true), L"BuyLivesPopup");
    } else if (code == 1) {
      services.DoBackup();
      services.PopStage(1, 1);
    } else if (code != -2) {
      // Code -2 leaves the board in place; codes not handled above restart the level.
      services.PopStage(5, 0);
    }
  } else if (name == L"winWindow") {
    // After the end comic code 1 goes to the map, any other restarts.
    if (!mEndComic.empty()) {
      if (code != -2) StartOutroComic(mEndComic, code == 1 ? 1 : 0);
    } else {
      StartExitFade(code);
    }
  } else if (name == L"loseWindow") {
    if (code == 0) {
      services.StopMusic();
      services.SetPlayersGamesInfo(0);
      if (!services.DeveloperMode()) services.LevelWinLoseAndExit(mLevel, "lose");
      OpenFinalLose();
    } else if (code == 5) {
      services.PopStage(5, 1);
    } else if (code == 6) {
      MushroomExpand();
      mBotsStepped = false;
    } else if (code == 23) {
      mReturnWindows.push_back(L"loseWindow");
      PushBankFromPopup(true, Kivo::DataManager::getInstance()->getMovesPrice(), true);
    }
  }

  if (name == L"TutorialWindow" && mRestoreState == 0 && !mTexturesUnloaded) {
    if (!mLevelTutorialSteps.empty()) mLevelTutorialSteps.pop_back();
    // With a last step of 4, the system block lifts once the current step is 5.
    if (Tutorial().GetCurrentStep() == mLastTutorialStep + 1) {
      Kivo::TutorialManager::getInstance()->SetBlockSystem(false);
      mTutorialBlocksSystem = false;
    }
    // AddBooster withholds boosters while mTutorialActive is set, so it drops only when no steps
    // remain.
    if (mLevelTutorialSteps.empty()) mTutorialActive = false;
  }
}
