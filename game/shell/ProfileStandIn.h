// STAND-IN: the player profile kept in memory for one run, until the profile
// installs its own. A run is a first match-3 launch when its app-data folder
// held no settings file yet, which the shell's start-up asks as well. A new
// player's coins and power-ups are the start profile's
// ("properties/startProfile.prf", read when first asked for); the rest of
// that document waits for the real profile.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "game/profile/contract/Profile.h"

namespace Kivo {

class ProfileStandIn : public GamePlay::TProfile {
 public:
  void AddCoins(int amount, bool report) override;
  int GetCoins() override;
  void AddHearts(int delta) override;
  int GetHearts() override;

  int GetPowerup(int kind) override;
  void SetPowerup(int kind, int delta) override;
  void AddPowerup(int kind, int count) override { SetPowerup(kind, count); }
  void AddPowerup(const std::string& name, int count) override;
  void SendPowerUpForVanteoStat() override { ++powerUpStats; }
  bool GetFirstPowerup(int kind) override;
  void SetFirstPowerup(bool first, int kind) override;

  int GetMissions(const std::string& name) override;
  void AddAwardMission(const std::string& name, int count) override { mMissions[name] += count; }

  bool ValidateBoosterCount(const std::string& name) override;
  bool ValidateBoosterTime(const std::string& name) override;
  void UseBooster(const std::string& name) override;
  void AddBoosterStat(const std::string& name, bool run) override;
  std::map<std::string, sBooster>& GetBoosters() override { return mBoosters; }

  bool GetBoolValue(const std::string& key, bool unused) override;
  void SetBoolValue(const std::string& key, bool value) override;
  void RemoveBoolValue(const std::string& key) override;
  int GetIntegerValue(const std::string& key, int fallback) override;
  void SetIntegerValue(const std::string& key, int value) override { mIntegers[key] = value; }

  int SaveLevel(int level, int stars, int score) override;
  const sLevelResult* GetMatch3Level(int level) override;
  int GetScoreOnLevel(int level) override;
  int GetCurrentMatch3Level() override;
  bool GetFirstLaunchMatch3() override;
  void SetFirstLaunchMatch3(bool first) override { mFirstLaunch = first ? 1 : 0; }

  std::pair<int, int> GetLoseCount() override { return mLoseCount; }
  void SetLoseCount(int level, int count) override { mLoseCount = {level, count}; }
  bool GetFirstRateIt() override { return true; }
  int GetTutorialStep() override { return mTutorialStep; }
  void SetTutorialStep(int step) override { mTutorialStep = step; }
  // Off unless the run asked for tutorials (the host's --tutorials sets
  // HALVEX_TUTORIALS=1), so plain runs play the levels as before.
  bool IsTutorialOn() override;
  void SetTutorialOn(bool on) { mTutorialOn = on ? 1 : 0; }
  int GetCarriageLevel() override { return 0; }
  void DoBackup() override { ++backups; }

  // What a run asked that goes nowhere yet: backups, power-up statistics,
  // and the booster runs (true) and wins (false) counted.
  int backups = 0;
  int powerUpStats = 0;
  std::map<std::string, std::pair<int, int>> boosterStats;

 private:
  // The start profile's device record: its "Coins" and its "Powerups" (name
  // to [count, first-use flag]). Read once; a missing or broken file leaves
  // a player with nothing.
  void LoadStartStock();
  bool mStockLoaded = false;
  int mCoins = 0;
  int mHearts = 5;
  std::map<int, int> mPowerups;
  std::map<int, bool> mUsedPowerups;
  std::map<std::string, int> mMissions;
  std::map<std::string, sBooster> mBoosters;
  std::map<std::string, bool> mBools;
  std::map<std::string, int> mIntegers;
  std::map<int, sLevelResult> mLevels;
  std::pair<int, int> mLoseCount{0, 0};
  int mTutorialStep = 0;
  // -1 until the run's switch was looked at.
  int mTutorialOn = -1;
  // -1 until the app-data folder was looked at.
  int mFirstLaunch = -1;
};

}  // namespace Kivo
