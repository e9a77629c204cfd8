// The three conversion triggers: after a coin purchase, a win of a level
// lost before, more stars on a level, or a better place among friends is
// reported. Their flags live in the profile's trigger data, so they
// survive a restart.
#pragma once

#include "game/economy/triggers/Trigger.h"

class ConversionTrigger : public Trigger {
 public:
  using Trigger::Trigger;

 protected:
  // Reports "win", "stars", "beat friend" or "first place" for the level
  // being played.
  static void Report(const char* suffix, const char* kind);
  static int LevelPlayed();
  static int CurrentLevel();
  bool ReadFlag(const char* key);
  void WriteFlag(const char* key, bool* flag, bool value);
};

class TriggerBuyToWin : public ConversionTrigger {
 public:
  using ConversionTrigger::ConversionTrigger;
  void Load() override;
  void Event(TriggerEvent event) override;
  bool LostLevel() const { return mLostLevel; }
  bool BoughtCoins() const { return mBoughtCoins; }

 private:
  bool mLostLevel = false;
  bool mBoughtCoins = false;
};

class TriggerBuyToGetStars : public ConversionTrigger {
 public:
  using ConversionTrigger::ConversionTrigger;
  void Load() override;
  void Event(TriggerEvent event) override;
  bool BoughtCoins() const { return mBoughtCoins; }

 private:
  bool mBoughtCoins = false;
};

class TriggerBuyToBeatScore : public ConversionTrigger {
 public:
  using ConversionTrigger::ConversionTrigger;
  void Load() override;
  void Event(TriggerEvent event) override;
  bool BoughtCoins() const { return mBoughtCoins; }
  // The friends on the level being played who scored more than the player.
  static int GetPlace();

 private:
  bool mBoughtCoins = false;
  int mPlace = 0;
};
