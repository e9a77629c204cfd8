// A recorder of what the end of a level asks of the board's neighbours: the
// two analytics services' events, the statistics, triggers, profile writes,
// stage pops and the windows asked for, one line each in call order.
#pragma once

#include <string>
#include <vector>

#include "game/match3/rules/LevelEndServices.h"

namespace match3test {

// Stands in for the level-end services with answers a test can change at any time, since each
// question reads its field when it is called. The object registers its own address, so it must
// outlive the level end it observes.
class LevelEndRecorder : public match3::LevelEndServices {
 public:
  LevelEndRecorder();
  ~LevelEndRecorder() override;

  // Every line; only the analytics lines ("1 " first service, "2 " second).
  std::vector<std::string> log;
  // Builds a new list on each call, so a result taken earlier does not grow with the log.
  std::vector<std::string> Reports() const;
  int Count(const std::string& line) const;

  // Answers.
  bool developer = false;
  // The same for all callers; it does not follow the level numbers passed to other methods.
  int currentLevel = 1;
  bool hasLastWin = false;
  // Handed out only while hasLastWin is true.
  unsigned long lastWin = 0;
  // A fixed clock: time passes only when the test changes it.
  unsigned long now = 100000000;
  // One answer for every goal index, so goals cannot differ from one another within a call
  // sequence.
  bool goalsMet = true;
  bool paused = false;
  bool powerUpUsed = false;
  bool castleBot = false;
  bool goodBot = false;
  // Serves both GetCastleIdByLevel, whatever the level, and the bot's castle field.
  int castle = 0;
  // Turn off to make all four window requests answer null while still being logged.
  bool makeWindows = true;

  // Questions answered inline like this one leave no line in the log, so a test cannot tell from
  // it whether they were asked.
  bool DeveloperMode() override { return developer; }
  void SendEvent(const std::string& name, const std::vector<std::string>& keys,
                 const std::vector<std::string>& values) override;
  void SendEvent2(const std::string& key, const std::string& chapter, const std::string& building,
                  const std::string& kind, const std::string& value,
                  const std::string& level) override;
  void SetPlayersGamesInfo(int result) override;
  void LevelWinLoseAndExit(int level, const std::string& result) override;
  void TriggerEvent(int event) override;
  int GetCurrentMatch3Level() override { return currentLevel; }
  bool GetLastWinYear(unsigned long* t) override;
  void SetLastWinYear(unsigned long t) override;
  unsigned long GetServerTime() override { return now; }
  void SetLoseCount(int level, int count) override;
  void AddBoosterStat(const std::string& name, bool run) override;
  void DoBackup() override;
  bool GetBotInSceneByLevel(int level, CastleBot* out) override;
  int GetCastleIdByLevel(int) override { return castle; }
  void CheckCastle(bool caught, int level) override;
  bool GoalMet(TMatch3Puzzle&, int) override { return goalsMet; }
  bool InterfacePaused(TMatch3Puzzle&) override { return paused; }
  void InterfaceResume(TMatch3Puzzle&) override;
  void InterfacePause(TMatch3Puzzle&) override;
  void ShowWinTaunt(TMatch3Puzzle&) override;
  bool PowerUpUsed(TMatch3Puzzle&) override { return powerUpUsed; }
  Kivo::Widget* MakeWinWindow(TMatch3Puzzle&, int stars) override;
  Kivo::Widget* MakeLoseWindow(TMatch3Puzzle&, int reason) override;
  Kivo::Widget* MakeExitConfirm(TMatch3Puzzle&) override;
  Kivo::Widget* MakeBank(TMatch3Puzzle&, bool flag, int price) override;
  void StopMusic() override;
  void PopStage(int code, int transition) override;
};

}  // namespace match3test
