// The player profile as the level and its windows reach it: coins, lives,
// power-ups and boosters, level results, the loss streak, award missions,
// the tutorial step, in-memory flags and integers, the backup. The profile
// installs its own with SetProfile; until it does, GetProfile answers with
// the shell's in-memory stand-in. Main thread only.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace GamePlay {

class TProfile {
 public:
  // A booster the player owns: a run end (seconds of the server clock; 0
  // for a booster without time), a count, and the levels started and won
  // with it since it was bought.
  struct sBooster {
    int timeEnd = 0;
    int count = 0;
    int statRunCount = 0;
    int statWinCount = 0;
  };
  // A completed level's result. While flag is true a new result merges
  // with the best one; while it is false the next result replaces it.
  struct SM3Level {
    int level = 0;
    int stars = 0;
    int score = 0;
    bool flag = false;
  };
  using sLevelResult = SM3Level;
  // A castle's progress: state 0 while bad bots hold it, 1 while its freed
  // good bots wait on the map, 2 once finished; count is how many bots of
  // the current state the player dealt with, levels where they sit.
  struct sCastleSave {
    int castleId = 0;
    int state = 0;
    int count = 0;
    std::vector<int> levels;
  };

  virtual ~TProfile() = default;
  static TProfile* GetProfile();
  // Installs the profile GetProfile answers with (null: the stand-in again).
  static void SetProfile(TProfile* profile);

  // Coins never go below 0; lives stay between 0 and the maximum.
  virtual void AddCoins(int amount, bool report) = 0;
  virtual int GetCoins() = 0;
  virtual void AddHearts(int delta) = 0;
  virtual int GetHearts() = 0;

  // In-level power-ups by the inventory's item kind; other kinds own 0.
  virtual int GetPowerup(int kind) = 0;
  virtual void SetPowerup(int kind, int delta) = 0;
  virtual void AddPowerup(int kind, int count) = 0;
  virtual void AddPowerup(const std::string& name, int count) = 0;
  virtual void SendPowerUpForVanteoStat() = 0;
  virtual bool GetFirstPowerup(int kind) = 0;
  virtual void SetFirstPowerup(bool first, int kind) = 0;

  virtual int GetMissions(const std::string& name) = 0;
  virtual void AddAwardMission(const std::string& name, int count) = 0;

  virtual bool ValidateBoosterCount(const std::string& name) = 0;
  virtual bool ValidateBoosterTime(const std::string& name) = 0;
  virtual void UseBooster(const std::string& name) = 0;
  virtual void AddBoosterStat(const std::string& name, bool run) = 0;
  virtual std::map<std::string, sBooster>& GetBoosters() = 0;

  // In-memory flags and integers, never saved.
  virtual bool GetBoolValue(const std::string& key, bool unused) = 0;
  virtual void SetBoolValue(const std::string& key, bool value) = 0;
  virtual void RemoveBoolValue(const std::string& key) = 0;
  virtual int GetIntegerValue(const std::string& key, int fallback) = 0;
  virtual void SetIntegerValue(const std::string& key, int value) = 0;

  // Records a level's result: 1 when the record took it, 0 when it was
  // worse on both counts. GetMatch3Level is null for a level never completed.
  virtual int SaveLevel(int level, int stars, int score) = 0;
  virtual const sLevelResult* GetMatch3Level(int level) = 0;
  virtual int GetScoreOnLevel(int level) = 0;
  virtual int GetCurrentMatch3Level() = 0;
  virtual bool GetFirstLaunchMatch3() = 0;
  virtual void SetFirstLaunchMatch3(bool first) = 0;

  virtual std::pair<int, int> GetLoseCount() = 0;
  virtual void SetLoseCount(int level, int count) = 0;
  virtual bool GetFirstRateIt() = 0;
  virtual int GetTutorialStep() = 0;
  virtual void SetTutorialStep(int step) = 0;
  virtual bool IsTutorialOn() = 0;
  virtual int GetCarriageLevel() = 0;
  virtual void DoBackup() = 0;
};

}  // namespace GamePlay

namespace ServerTime {
// The server's time now, in seconds.
long GetTime();
}  // namespace ServerTime
