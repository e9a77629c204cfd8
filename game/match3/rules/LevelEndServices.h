// What the end of a level asks of the board's neighbours: the analytics
// services, the own statistics and triggers, the profile, the castle bots of
// the map, the level interface's panels, windows and taunts, the music and
// the centre stage. One object answers for all of them; the default forwards
// to what the game has and logs what it does not have yet. Tests install a
// recorder.
#pragma once

#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"

class TMatch3Puzzle;
class TMatch3Piece;
namespace Kivo {
class Widget;
}

namespace match3 {

class LevelEndServices {
 public:
  virtual ~LevelEndServices() = default;

  // The game instance's developer flag: no analytics while it is on.
  virtual bool DeveloperMode();
  // One event for each analytics service; the second one always gets
  // empty key and value lists.
  virtual void SendEvent(const std::string& name, const std::vector<std::string>& keys,
                         const std::vector<std::string>& values);
  virtual void SendEvent2(const std::string& key, const std::string& chapter,
                          const std::string& building, const std::string& kind,
                          const std::string& value, const std::string& level);
  // The own analytics: 1 win, 2 exit; the level's result with the summaries
  // of the last games, which the statistics keep.
  virtual void SetPlayersGamesInfo(int result);
  virtual void LevelWinLoseAndExit(int level, const std::string& result);
  // Trigger events: 1 level won, 3 level quit.
  virtual void TriggerEvent(int event);

  // The profile and the server clock.
  virtual int GetCurrentMatch3Level();
  virtual bool GetLastWinYear(unsigned long* t);
  virtual void SetLastWinYear(unsigned long t);
  virtual unsigned long GetServerTime();
  virtual void SetLoseCount(int level, int count);
  virtual void AddBoosterStat(const std::string& name, bool run);
  virtual void DoBackup();

  // The castle bot that sits on a level, if any.
  struct CastleBot {
    int level = 0;
    int botId = 0;
    bool good = false;
    int castle = 0;
  };
  virtual bool GetBotInSceneByLevel(int level, CastleBot* out);
  virtual int GetCastleIdByLevel(int level);
  virtual void CheckCastle(bool caught, int level);

  // The level interface: a goal panel's own check (kinds 0 back, 1
  // resources, 3 bots, 5 drops, 6 diamonds, 7 ice), its pause and resume,
  // the score panel's star point, the win taunt, the inventory's used flag
  // and item names, and the windows it makes. A window it cannot make yet
  // is null and is not queued.
  virtual bool GoalMet(TMatch3Puzzle& board, int goal);
  virtual bool InterfacePaused(TMatch3Puzzle& board);
  virtual void InterfaceResume(TMatch3Puzzle& board);
  virtual void InterfacePause(TMatch3Puzzle& board);
  virtual Kivo::KivoVector2 StarsFlyPos(TMatch3Puzzle& board);
  virtual void ShowWinTaunt(TMatch3Puzzle& board);
  virtual bool PowerUpUsed(TMatch3Puzzle& board);
  virtual std::vector<std::string> InventoryItemNames(TMatch3Puzzle& board);
  virtual void ClearInventorySelection(TMatch3Puzzle& board);
  // The ranking group in win mode, filled with the level's result.
  virtual Kivo::Widget* MakeWinWindow(TMatch3Puzzle& board, int stars);
  // The first lose window, initialised with the reason and its bonus.
  virtual Kivo::Widget* MakeLoseWindow(TMatch3Puzzle& board, int reason);
  // The exit confirmation with the sad dragon; the interface's
  // exit-confirmation flag is set unless its lock is.
  virtual Kivo::Widget* MakeExitConfirm(TMatch3Puzzle& board);
  // The coin bank opened from the board.
  virtual Kivo::Widget* MakeBank(TMatch3Puzzle& board, bool flag, int price);

  virtual void StopMusic();
  // Pops the top of the centre stage.
  virtual void PopStage(int code, int transition);

  // What the popups' outcomes and the end windows ask: the balance table's
  // named timer (1 when the table lacks it), the buy-lives popup (opened first from a lose window, or for the board's
  // level) and its buy button, the ask window, the power-up bought in the
  // bank, the star continue's vertical line on the bar, the HUD's pause
  // menu and its input after a declined exit, and the board's own news.
  // A popup it cannot make yet is null and is not shown.
  virtual int BalanceTimer(TMatch3Puzzle& board, const std::string& name);
  virtual Kivo::Widget* MakeBuyLivesPopup(TMatch3Puzzle& board, bool first, bool withLevel);
  virtual void PressBuyLives(Kivo::Widget* popup);
  virtual Kivo::Widget* MakeAskWindow(TMatch3Puzzle& board);
  virtual bool PowerUpBought(TMatch3Puzzle& board, int item);
  virtual void SelectStarLine(TMatch3Puzzle& board);
  virtual bool InterfacePauseMenu(TMatch3Puzzle& board);
  virtual void InterfaceOpenInput(TMatch3Puzzle& board);
  virtual void SendMyNews(int level, int score);
};

// The services in use: the default unless one was installed (null restores
// the default).
LevelEndServices& GetLevelEndServices();
void SetLevelEndServices(LevelEndServices* services);

}  // namespace match3
