// The default answers of the level's end: the analytics front, the game
// instance, the profile's contract and the centre stage where the game has
// them; what is not built yet logs once per call and answers "nothing".
#include "game/match3/rules/LevelEndServices.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/foundation/data/TInstances.h"
#include "game/match3/ui/Match3Inventory.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/match3/ui/Match3Score.h"
#include "game/match3/ui/PuzzleLoseWindow.h"
#include "game/social/contract/MapSocialWindows.h"
#include "game/social/contract/TopScoresGroup.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/profile/contract/BoardProfile.h"
#include "game/profile/contract/Profile.h"
#include "game/profile/contract/ProfileUpdates.h"
#include "game/shell/Neighbours.h"
#include "game/shell/windows/StandartConfirmPopup.h"
#include "game/social/contract/Notifications.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"

namespace match3 {

namespace {
void Missing(const char* what) { MPTK::logMessage("MATCH3 %s: not in the game yet", what); }
LevelEndServices gDefault;
LevelEndServices* gInstalled = nullptr;
}  // namespace

LevelEndServices& GetLevelEndServices() { return gInstalled ? *gInstalled : gDefault; }
void SetLevelEndServices(LevelEndServices* services) { gInstalled = services; }

bool LevelEndServices::DeveloperMode() { return Kivo::TInstances::GetTInst().mCheatMode; }

void LevelEndServices::SendEvent(const std::string& name, const std::vector<std::string>& keys,
                                 const std::vector<std::string>& values) {
  MPromo::SwrveSendEventPayload(name, keys, values);
}

void LevelEndServices::SendEvent2(const std::string& key, const std::string& chapter,
                                  const std::string& building, const std::string& kind,
                                  const std::string& value, const std::string& level) {
  MPromo::UpsightSendEventPayload(key, chapter, building, kind, value, level, {}, {});
}

// JOIN economy: StatsInterface::SetPlayersGamesInfo, LevelWinLoseAndExit
void LevelEndServices::SetPlayersGamesInfo(int) { Missing("SetPlayersGamesInfo"); }
void LevelEndServices::LevelWinLoseAndExit(int, const std::string&) {
  Missing("LevelWinLoseAndExit");
}
void LevelEndServices::TriggerEvent(int event) { TriggerSystem::GetInstance()->Event(event); }

int LevelEndServices::GetCurrentMatch3Level() {
  Kivo::ProfileServices* profile = Kivo::GetNeighbours().profile;
  return profile ? profile->GetCurrentMatch3Level() : 0;
}
bool LevelEndServices::GetLastWinYear(unsigned long* t) { return GamePlay::GetLastWinYear(t); }
void LevelEndServices::SetLastWinYear(unsigned long t) { GamePlay::SetLastWinYear(t); }
unsigned long LevelEndServices::GetServerTime() { return GamePlay::GetServerTime(); }
void LevelEndServices::SetLoseCount(int level, int count) { GamePlay::SetLoseCount(level, count); }
void LevelEndServices::AddBoosterStat(const std::string& name, bool run) {
  GamePlay::AddBoosterStat(name, run);
}
// The level's end is on disk whatever the backend does with the backup.
void LevelEndServices::DoBackup() {
  GamePlay::SaveProfile();
  GamePlay::TProfile::GetProfile()->DoBackup();
}

// The map's castle-bot tracker, as the board reaches it.
bool LevelEndServices::GetBotInSceneByLevel(int level, CastleBot* out) {
  TMatch3Puzzle::MapBots* map = TMatch3Puzzle::sMapBots;
  TMatch3Puzzle::MapBots::Record record;
  if (!map || !map->GetBotInSceneByLevel(level, &record)) return false;
  if (out) *out = CastleBot{record.level, record.botId, record.good, record.castle};
  return true;
}
int LevelEndServices::GetCastleIdByLevel(int level) {
  return TMatch3Puzzle::sMapBots ? TMatch3Puzzle::sMapBots->GetCastleIdByLevel(level) : 0;
}
void LevelEndServices::CheckCastle(bool caught, int level) {
  if (TMatch3Puzzle::sMapBots)
    TMatch3Puzzle::sMapBots->CheckCastle(caught, level);
  else
    Missing("LocalBots::CheckCastle");
}

bool LevelEndServices::GoalMet(TMatch3Puzzle& board, int goal) {
  Kivo::TMatch3Interface* ui = board.mInterface;
  if (goal == Kivo::COND_ICE && ui && ui->GetIcePanel()) return ui->GetIcePanel()->GetRemaining() <= 0;
  if (goal == Kivo::COND_DIAMOND && ui && ui->GetDiamondPanel())
    return ui->GetDiamondPanel()->GetRemaining() <= 0;
  if (goal == Kivo::COND_BACK && ui && ui->GetBackPanel()) return ui->GetBackPanel()->CheckWin();
  if (goal == Kivo::COND_RESOURCES && ui && ui->GetResourcesPanel()) return ui->GetResourcesPanel()->CheckWin();
  if (goal == Kivo::COND_BOT && ui && ui->GetBotPanel()) return ui->GetBotPanel()->CheckWin();
  if (goal == Kivo::COND_DROPS && ui && ui->GetDropPanel()) return ui->GetDropPanel()->CheckWin();
  Missing("a goal panel's CheckWin");
  return false;
}

bool LevelEndServices::InterfacePaused(TMatch3Puzzle& board) {
  return board.mInterface && board.mInterface->mPaused;
}
void LevelEndServices::InterfaceResume(TMatch3Puzzle& board) {
  if (board.mInterface && board.mInterface->mPaused) board.mInterface->SetPause(false);
}
void LevelEndServices::InterfacePause(TMatch3Puzzle& board) {
  if (board.mInterface) board.mInterface->SetPause(true);
}
Kivo::KivoVector2 LevelEndServices::StarsFlyPos(TMatch3Puzzle& board) {
  return board.mScorePanel ? board.mScorePanel->GetStarsFlyPos() : Kivo::KivoVector2();
}
void LevelEndServices::ShowWinTaunt(TMatch3Puzzle& board) { board.ShowWinTaunt(); }
bool LevelEndServices::PowerUpUsed(TMatch3Puzzle& board) {
  return board.mInventory && board.mInventory->mUsedPowerUp;
}
std::vector<std::string> LevelEndServices::InventoryItemNames(TMatch3Puzzle& board) {
  return board.mInventory ? board.mInventory->GetItemNames() : std::vector<std::string>();
}
void LevelEndServices::ClearInventorySelection(TMatch3Puzzle& board) {
  if (board.mInventory) board.mInventory->ResetInventory();
}

Kivo::Widget* LevelEndServices::MakeExitConfirm(TMatch3Puzzle& board) {
  // JOIN interface: the exit-confirmation lock and flag
  if (!Kivo::gKivoAppBase) return nullptr;
  auto* popup =
      new Kivo::StandartConfirmPopup(Kivo::gKivoAppBase->GetPropertiesString(L"M3_EXIT_CONFIRM"),
                                     L"yes", L"no", 1, 0, false);
  auto number = [&board](const char* key) {
    if (!board.mLayout) return 0.0f;
    auto it = board.mLayout->find(key);
    return it != board.mLayout->end() ? static_cast<float>(it->second) : 0.0f;
  };
  popup->AddImages(board.GetTexture(std::string("images/bank/dragon_sad")), number("dragon_sad_x"),
                   number("dragon_sad_y"));
  return popup;
}

Kivo::Widget* LevelEndServices::MakeWinWindow(TMatch3Puzzle& board, int stars) {
  Kivo::TopScoresGroup* group = Kivo::CreateTopScoresGroup(&board);
  group->SetWin(board.mLevel, board.mScore, board.mStar1Score, board.mStar2Score,
                board.mStar3Score, stars);
  return group;
}
Kivo::Widget* LevelEndServices::MakeLoseWindow(TMatch3Puzzle& board, int reason) {
  auto* window = new Kivo::TPuzzleLoseWindow(&board);
  window->Init(0, board.mLoseWindowArg, static_cast<Kivo::TPuzzleLoseWindow::Reason>(reason));
  window->AddBonus(board.mContinues, InventoryItemNames(board));
  return window;
}
// The coins fly to the HUD's counter and the HUD hears of them; the
// power-up bar hears of power-ups bought with them. A price of 0 or less
// (the HUD's own bank button) needs no amount.
Kivo::Widget* LevelEndServices::MakeBank(TMatch3Puzzle& board, bool flag, int price) {
  Kivo::TMatch3Interface* hud = board.mInterface;
  auto* bank = new Kivo::Bank(hud ? hud->GetCrystalTextRect() : Kivo::TRect<int>(0, 0, 0, 0), hud,
                              flag, "match3");
  bank->mInventory = board.mInventory;
  if (price > 0) bank->mCoinsNeeded = price;
  return bank;
}

void LevelEndServices::StopMusic() { TSoundSystem::GetInstance()->StopMusic(); }

int LevelEndServices::BalanceTimer(TMatch3Puzzle& board, const std::string& name) {
  return board.GetBalanceTimer(name);
}
Kivo::Widget* LevelEndServices::MakeBuyLivesPopup(TMatch3Puzzle& board, bool first,
                                                  bool withLevel) {
  auto* popup = new Kivo::BuyLivesPopup(first, "match3", withLevel);
  if (withLevel) popup->mLevel = board.mLevel;
  return popup;
}
// JOIN economy: the buy button of the queued popup (the stand-in's press
// pops the top actor, which is still the board while the popup waits)
void LevelEndServices::PressBuyLives(Kivo::Widget*) { Missing("the buy-lives popup's press"); }
Kivo::Widget* LevelEndServices::MakeAskWindow(TMatch3Puzzle& board) {
  return Kivo::CreateAskWindow(&board.mLoginFromAsk);
}
bool LevelEndServices::PowerUpBought(TMatch3Puzzle& board, int item) {
  return board.mInventory && board.mInventory->isBuyItem(static_cast<eItemType>(item));
}
// The star continue's line: the bar drops what was selected, marks its
// vertical-line slot and shows it selected, so the player's next tap on the
// board fires it (paid like any other use). A bar without the slot is left
// with nothing selected.
void LevelEndServices::SelectStarLine(TMatch3Puzzle& board) {
  TMatch3Inventory* bar = board.mInventory;
  if (!bar) return;
  bar->ResetInventory();
  if (TMatch3Item* line = bar->GetItem("vert_line")) line->mSelected = true;
  bar->PlayStarSelectAnim();
}
bool LevelEndServices::InterfacePauseMenu(TMatch3Puzzle& board) {
  return board.mInterface && board.mInterface->mPauseMenu;
}
// The HUD shut its input when it opened the exit confirmation.
void LevelEndServices::InterfaceOpenInput(TMatch3Puzzle& board) {
  if (board.mInterface) board.mInterface->mExitConfirmShown = false;
}
void LevelEndServices::SendMyNews(int level, int score) {
  Notifications::GetInstance()->SendMyNews("level", 0, level, score);
}

void LevelEndServices::PopStage(int code, int transition) {
  if (Kivo::ShellStage* stage = Kivo::GetNeighbours().stage) stage->Pop(code, transition);
}

}  // namespace match3
