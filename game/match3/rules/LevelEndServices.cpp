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
#include "game/profile/contract/BoardProfile.h"
#include "game/shell/Neighbours.h"
#include "game/shell/windows/StandartConfirmPopup.h"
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
// JOIN economy: TriggerSystem::Event
void LevelEndServices::TriggerEvent(int) { Missing("TriggerSystem::Event"); }

int LevelEndServices::GetCurrentMatch3Level() {
  Kivo::ProfileServices* profile = Kivo::GetNeighbours().profile;
  return profile ? profile->GetCurrentMatch3Level() : 0;
}
bool LevelEndServices::GetLastWinYear(unsigned long* t) { return GamePlay::GetLastWinYear(t); }
// JOIN profile: TProfile::SetLastWinYear
void LevelEndServices::SetLastWinYear(unsigned long) { Missing("SetLastWinYear"); }
unsigned long LevelEndServices::GetServerTime() { return GamePlay::GetServerTime(); }
void LevelEndServices::SetLoseCount(int level, int count) { GamePlay::SetLoseCount(level, count); }
void LevelEndServices::AddBoosterStat(const std::string& name, bool run) {
  GamePlay::AddBoosterStat(name, run);
}
// JOIN profile: TProfile::DoBackup
void LevelEndServices::DoBackup() { Missing("DoBackup"); }

// JOIN map: LocalBots::GetBotInSceneByLevel, CheckCastle; DataManager::getCastleIdByLevel
bool LevelEndServices::GetBotInSceneByLevel(int, CastleBot*) { return false; }
int LevelEndServices::GetCastleIdByLevel(int) { return 0; }
void LevelEndServices::CheckCastle(bool, int) { Missing("LocalBots::CheckCastle"); }

bool LevelEndServices::GoalMet(TMatch3Puzzle& board, int goal) {
  Kivo::TMatch3Interface* ui = board.mInterface;
  if (goal == Kivo::COND_ICE && ui && ui->GetIcePanel()) return ui->GetIcePanel()->GetRemaining() <= 0;
  if (goal == Kivo::COND_DIAMOND && ui && ui->GetDiamondPanel())
    return ui->GetDiamondPanel()->GetRemaining() <= 0;
  // JOIN interface: the back, resources, bot and drop panels' CheckWin
  Missing("a goal panel's CheckWin");
  return false;
}

// JOIN interface: the pause, the score panel's star point, the taunts and
// the inventory of the level interface
bool LevelEndServices::InterfacePaused(TMatch3Puzzle&) { return false; }
void LevelEndServices::InterfaceResume(TMatch3Puzzle&) {}
void LevelEndServices::InterfacePause(TMatch3Puzzle&) { Missing("SetPause"); }
Kivo::KivoVector2 LevelEndServices::StarsFlyPos(TMatch3Puzzle&) { return Kivo::KivoVector2(); }
void LevelEndServices::ShowWinTaunt(TMatch3Puzzle&) { Missing("ShowWinTaunt"); }
void LevelEndServices::PauseTaunts(TMatch3Puzzle&) {}
bool LevelEndServices::PowerUpUsed(TMatch3Puzzle&) { return false; }
std::vector<std::string> LevelEndServices::InventoryItemNames(TMatch3Puzzle&) { return {}; }
void LevelEndServices::ClearInventorySelection(TMatch3Puzzle&) {}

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

// JOIN interface: TopScoresGroup, TPuzzleLoseWindow, Bank
Kivo::Widget* LevelEndServices::MakeWinWindow(TMatch3Puzzle&, int) {
  Missing("the win window");
  return nullptr;
}
Kivo::Widget* LevelEndServices::MakeLoseWindow(TMatch3Puzzle&, int) {
  Missing("the lose window");
  return nullptr;
}
// The economy's bank, told of purchases through the power-up bar.
Kivo::Widget* LevelEndServices::MakeBank(TMatch3Puzzle& board, bool flag, int price) {
  auto* bank = new Kivo::Bank(Kivo::TRect<int>(), board.mInventory, flag, "level");
  bank->mCoinsNeeded = price;
  return bank;
}
// JOIN interface: TStarsManager::Init, CreateStar
void LevelEndServices::StartStarsManager(TMatch3Puzzle&, int, Kivo::KivoVector2, Kivo::KivoVector2) {
  Missing("TStarsManager");
}
void LevelEndServices::LaunchManagerStar(TMatch3Puzzle&, TMatch3Piece*) {}

// JOIN foundation: the sound system's StopMusic
void LevelEndServices::StopMusic() { Missing("StopMusic"); }

void LevelEndServices::PopStage(int code, int transition) {
  if (Kivo::ShellStage* stage = Kivo::GetNeighbours().stage) stage->Pop(code, transition);
}

}  // namespace match3
