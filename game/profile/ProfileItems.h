// The profile's items and economy values: lives, coins and the purchase
// under way; boosters and power-ups; sales, offers, triggers, the wheel of
// fortune, the daily reward and the content versions. Each setter changes
// its in-memory mirror and its place in the profile document together;
// none of them saves. Frame thread only.
#pragma once

#include <map>
#include <string>
#include <utility>

#include <json/json.h>

#include "game/profile/ProfileDocumentAccess.h"
#include "game/profile/contract/Profile.h"

namespace GamePlay {

class ProfileItems : public virtual ProfileDocumentAccess {
 public:
  // A power-up the player owns; a name without an entry owns none and has
  // not been used yet.
  struct sPowerup {
    int count = 0;
    bool firstUse = true;
  };

  // The power-up kinds 1-4 by name; null for any other kind.
  static const char* PowerupName(int kind);

  // --- lives ---
  // Hearts stay within 0 and the maximum; true when the request differed
  // from the hearts before, even if clamping kept them.
  bool SetHearts(int count);
  void AddHearts(int delta);
  int GetHearts() const { return mHearts; }
  int GetMaxHearts() const { return mMaxHearts; }
  void SetTimer(int value);
  int GetTimer() const { return mTimer; }
  // A null value changes nothing.
  void SetGameTime(const Json::Value& value);
  unsigned GetGameTime() const { return mGameTime; }

  // --- coins ---
  // Stored as given; true when it differs from the coins before.
  bool SetCoins(int count);
  // Never below 0; spending counts into the coins spent and sets the
  // in-memory flag "use_coins".
  void AddCoins(int amount, bool report);
  void SetCoinsSpent(int count) { mCoinsSpent = count; }
  int GetCoins() const { return mCoins; }
  int GetCoinsSpent() const { return mCoinsSpent; }

  // --- the store purchase under way ---
  // Starts a new record, dropping the power-ups and boosters of the last.
  void SetPurchaseBundle(const std::string& bundle);
  void SetPurchaseGold(int count);
  void SetPurchasePowerup(const std::string& name, int count);
  void SetPurchaseBooster(const std::string& name, long time);
  std::string GetPurchaseBundle();
  int GetPurchaseCoinsCount();
  std::map<std::string, int> GetPurchasePowerup();
  std::map<std::string, unsigned> GetPurchaseBooster();
  int GetPurchaseCount();
  void AddPurchase();
  bool IsPaying();
  void SetPaying(bool paying);
  bool IsShopper();
  void SetShopper(bool shopper);
  void SetStorePayday(long time, bool onlyIfAbsent);
  unsigned GetStorePayday();

  // --- boosters ---
  // A timed booster runs on from the later of now and its current end.
  void AddBooster(const std::string& name, int duration, int count);
  void UseBooster(const std::string& name);
  bool ValidateBoosterCount(const std::string& name);
  // False for a booster without time; an expired one is reported, and
  // removed unless counted ones of it are left.
  bool ValidateBoosterTime(const std::string& name);
  void AddBoosterStat(const std::string& name, bool started);
  void RemoveBooster(const std::string& name);
  bool IsBooster(const std::string& name) const;
  // -1 for an empty name or one the player does not own.
  int GetBoosterTime(const std::string& name) const;
  // Applies a stored "Boosters" value, converting the older [end, count]
  // members.
  void SetBoosters(const Json::Value& boosters);
  std::map<std::string, TProfile::sBooster>& GetBoosters() { return mBoosters; }

  // --- power-ups (kinds 1-4) ---
  void AddPowerup(int kind, int amount);
  void AddPowerup(const std::string& name, int amount);
  void SetPowerup(int kind, int amount);
  int GetPowerup(int kind) const;
  bool GetFirstPowerup(int kind) const;
  void SetFirstPowerup(bool first, int kind);
  // Applies a stored "Powerups" object; names it leaves out keep their
  // entries.
  void SetPowerups(const Json::Value& powerups, bool fromServer);
  void SendPowerUpForVanteoStat();
  const std::map<std::string, sPowerup>& GetPowerups() const { return mPowerups; }

  // --- sales ("bank", "bank_pu", "store") ---
  bool SetAction(const Json::Value& action);
  const Json::Value& GetAction() const { return mAction; }
  void SetActionStartTime(long time, const std::string& actionClass);
  void SetActionEndTime(long time, const std::string& actionClass);
  void SetActionActive(bool active, const std::string& actionClass);
  void SetActionFirstLaunch(bool first, const std::string& actionClass);
  void SetActionPurchased(bool purchased, const std::string& actionClass);
  void SetActionType(const std::string& type, const std::string& actionClass);
  void SetLastAction(const std::string& last, const std::string& actionClass);
  unsigned GetActionStartTime(const std::string& actionClass);
  unsigned GetActionEndTime(const std::string& actionClass);
  bool GetActionActive(const std::string& actionClass);
  bool GetActionFirstLaunch(const std::string& actionClass);
  bool GetActionPurchased(const std::string& actionClass);
  std::string GetLastAction(const std::string& actionClass);
  void SetActionId(const std::string& id);
  std::string GetActionId();
  void SetActionFinishLevel(int level);
  int GetActionFinishLevel();
  // Switches off a running sale whose downloaded file is gone.
  void CheckActionFileExists();

  // --- offers and triggers ---
  void SetCurrentOffer(const std::string& name);
  std::string GetCurrentOffer();
  void SetOfferStartTime(const std::string& name, unsigned time);
  unsigned GetOfferStartTime(const std::string& name) const;
  void ClearOfferStartTime();
  // Stamps the trigger's "lastUpdate" with the server time on every write.
  void SetTriggerData(const std::string& trigger, const std::string& key, const std::string& value);
  std::string GetTriggerData(const std::string& trigger, const std::string& key);

  // --- wheel of fortune and daily reward ---
  void SetIDBalanceWheelOfFortune(int first, int second);
  void SetIDBalanceWheelOfFortune(const Json::Value& ids);
  void SetStepFreeRotateWheelOfFortune(int step);
  void SetStepBuyRotateWheelOfFortune(int step);
  std::pair<int, int> GetIDBalanceWheelOfFortune() const { return mWheelIds; }
  int GetStepFreeRotateWheelOfFortune() const { return mWheelFreeStep; }
  int GetStepBuyRotateWheelOfFortune() const { return mWheelBuyStep; }
  bool SetDailyReward(const Json::Value& reward);
  const Json::Value& GetDailyReward() const { return mDailyReward; }

  // --- versions ---
  bool SetUpdateVersion(double version);
  double GetUpdateVersion() const { return mUpdateVersion; }
  bool SetNewsVersion(unsigned version);
  unsigned GetNewsVersion() const { return mNewsVersion; }
  void SetObjectVersion(const std::string& name, double version);
  // A name never set reads 0 and is stored with 0.
  double GetObjectVersion(const std::string& name);
  bool IsMultidev();

  // The load steps of these values, from a document being applied: the
  // boosters, daily reward, sales, maximum hearts, lives and coins,
  // versions and game time, power-ups (moved out of an older progress
  // "Powerups" of doc), the wheel and the offer start times.
  void ApplyItems(Json::Value& doc);

 protected:
  // The next level to play: the expired-booster reports name its chapter.
  virtual int GetCurrentMatch3Level() = 0;

  // Reads of stored values that take any numeric form and give the default
  // for a missing or foreign one, so a damaged file or record never throws.
  static int ReadInt(const Json::Value& v, int fallback = 0);
  static unsigned ReadUnsigned(const Json::Value& v);
  static double ReadDouble(const Json::Value& v);
  static bool ReadBool(const Json::Value& v, bool fallback = false);
  static std::string ReadString(const Json::Value& v);
  // A member of an object; null for a missing one or a parent of another type.
  static const Json::Value& Member(const Json::Value& parent, const std::string& key);
  // The object member of parent named key, made an object when it is not.
  static Json::Value& ObjectMember(Json::Value& parent, const std::string& key);

 private:
  void SendBoosterExpiry(const std::string& name, const TProfile::sBooster& booster);
  // The sale class's part of a record (null for an unknown class).
  static Json::Value* ActionPart(Json::Value& record, const std::string& actionClass);
  static const Json::Value* ActionPart(const Json::Value& record, const std::string& actionClass);
  // Writes one member of a class's part in the record and in the progress
  // "Action"; false for an unknown class.
  bool WriteActionMember(const std::string& actionClass, const char* key, const Json::Value& value);
  const Json::Value* ReadActionMember(const std::string& actionClass, const char* key) const;
  unsigned ReadActionTime(const std::string& actionClass, const char* key);
  // The stored [count, first use] of a power-up, made whole when shorter.
  Json::Value& PowerupRecord(const std::string& name);

  int mCoins = 0;
  int mCoinsSpent = 0;
  int mTimer = 0;
  int mHearts = 0;
  int mMaxHearts = 0;
  unsigned mGameTime = 0;
  std::map<std::string, TProfile::sBooster> mBoosters;
  std::map<std::string, sPowerup> mPowerups;
  Json::Value mDailyReward;
  Json::Value mAction;
  double mUpdateVersion = 0;
  unsigned mNewsVersion = 0;
  std::map<std::string, double> mObjectVersions;
  std::map<std::string, unsigned> mOfferStartTimes;
  std::pair<int, int> mWheelIds{0, 0};
  int mWheelFreeStep = 0;
  int mWheelBuyStep = 0;
};

}  // namespace GamePlay
