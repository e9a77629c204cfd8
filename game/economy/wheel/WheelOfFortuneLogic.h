// The wheel of fortune's rules without its pictures: the data file, the
// choice of wheel and prize, the spin's motion and landing, the flapper and
// the credit. The window (TWheelOfFortune) is built on it; tests drive it
// alone. The prize is settled before the wheel moves, and the spin's coins,
// count and prize reach the saved profile in one save when it starts (a
// free spin's also moves the daily reward's wheel day on), so a restart or
// a killed process never loses a paid prize nor grants one twice. Data it
// cannot spin (no wheel for the step, an empty item group, other than ten
// sectors) closes the window before any charge. Frame thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "KivoRavez/util/MTRand.h"
#include "game/match3/board/BoardRandom.h"

namespace GamePlay {
class PlayerProfile;
}

namespace Kivo {

class WheelOfFortuneLogic {
 public:
  struct SectorReward {
    std::string name;
    int kind = 4;
    int amount = 0;
    float chance = 0;
  };
  struct ArrowFunc {
    float arrowAngle = 0;
    float wheelAngle = 0;
  };
  enum Kind { kPowerup = 0, kCoins = 1, kBox = 2, kBooster = 3, kNothing = 4 };

  // What a spin reports and plays; tests replace the members (the defaults
  // go to the platform's analytics fronts, the own statistics and the sound
  // table).
  struct Services {
    std::function<void(const std::string& name, const std::vector<std::string>& keys,
                       const std::vector<std::string>& values)>
        swrve;
    // Six texts; the key and value lists are always empty here.
    std::function<void(const std::string&, const std::string&, const std::string&,
                       const std::string&, const std::string&, const std::string&)>
        upsight;
    std::function<void(const std::string& item, const std::string& currency, int cost, int count)>
        purchaseItem;
    std::function<void()> wheelSpinStat;
    std::function<bool()> analyticsOff;
    std::function<void(const std::string& sound)> playSound;
    // The seed of the wheel's own generators (the board's seed source: the
    // host's --seed, else the clock's seconds).
    std::function<unsigned long()> seed;
  };
  static Services& GetServices();
  static Services DefaultServices();

  // free: the window was opened as the free wheel. The profile is the one
  // the spin charges and credits (null: the game's).
  WheelOfFortuneLogic(bool free, GamePlay::PlayerProfile* profile);
  virtual ~WheelOfFortuneLogic() = default;

  // --- loading ---
  // False when the file could not be read or holds no wheel to spin.
  bool ParseJson();
  bool ParseJsonText(const std::string& text);
  void LoadWheels(Json::Value* wheels);
  void LoadArrowData(Json::Value* arrow);
  void LoadParam(Json::Value* params);
  void LoadItemsData(Json::Value* items);
  void LoadFirstPrizesTwists(Json::Value* twists, bool& found);
  void LoadData(Json::Value* layout);
  void LoadItemRatingPrice(Json::Value* ratings);
  static int whichTypeOfItem(std::string name);

  // --- the prize ---
  void ChoiceReward(bool found);
  bool SetReward(SectorReward reward);
  void SetRandomReward();
  // The sector a draw r in [0, total] lands on, walking the (sector,
  // weight) list in its order; -1 when no sector has a weight.
  static int DrawnSector(const std::vector<std::pair<int, float>>& walk, float r);

  // --- the spin ---
  // Charges (a paid spin), counts the spin, credits the prize and saves, then
  // starts the motion and reports. False when the coins do not reach the
  // price: nothing is charged, counted or saved.
  bool StartSpin();
  void CreateSpinData();
  void AdjustmentsAfterStop();
  float CalcAngle(unsigned ms, float dt);
  void CalcCurrentSector(const float* angle);
  // One frame of the wheel's motion (free run or braking), dt in seconds.
  void MoveWheel(float dt);
  void UpdateArrow(float ms);
  float CalcArrowAngle(float x);
  // The prize is in the profile since the spin started: this refreshes
  // what shows it and reports nothing more.
  virtual void TakeTheWin(const int* sector);
  static std::string GetSWRVECoeff(float x);
  // After the credit: a paid wheel gets ready for another spin.
  void PrepareNextSpin();

  // --- state, for the window and tests ---
  bool IsLoaded() const { return mLoaded; }
  bool IsFree() const { return mFree; }
  bool IsFirstPaidSpinFree() const { return mFirstPaidFree; }
  const std::string& GetKind() const { return mKind; }
  int GetStep() const { return mStep; }
  const std::string& GetWheelName() const { return mWheelName; }
  const std::vector<SectorReward>& GetSectors() const { return mSectors; }
  int GetSectorCount() const { return mSectorCount; }
  float GetSectorAngle() const { return mSectorAngle; }
  int GetTarget() const { return mTarget; }
  int GetCurrentSector() const { return mCurrentSector; }
  float GetAngle() const { return mAngle; }
  float GetTargetAngle() const { return mTargetAngle; }
  float GetBrakeAngle() const { return mBrakeAngle; }
  float GetStartAngle() const { return mStartAngle; }
  unsigned GetConstantTime() const { return mConstantTime; }
  unsigned GetTotalTime() const { return mTotalTime; }
  float GetSpeed() const { return mSpeed; }
  float GetBraking() const { return mBraking; }
  bool IsSpinning() const { return mSpinning; }
  bool IsStopPressed() const { return mStopPressed; }
  bool IsSpun() const { return mSpun; }
  float GetArrowAngle() const { return mArrowAngle; }
  bool HasScriptedPrize() const { return mScriptedFound; }
  const SectorReward& GetScriptedPrize() const { return mScripted; }
  int GetCurrentBalance() const { return mCurrentBalance; }
  std::pair<int, int> GetBalanceIds() const { return {mFreeBalance, mPaidBalance}; }
  int GetPrice() const { return mPrice; }
  const std::map<int, std::pair<std::string, int>>& GetItems() const { return mItems; }
  void SetPrice(int price) { mPrice = price; }
  // Tests put the wheel at an angle before a spin.
  void SetAngle(float angle) { mAngle = angle; }
  void PressStop();
  // The coins the displays show: a won coin prize appears once collected.
  int GetCoinsShown() const;
  bool NotEnoughCoins() const { return mNotEnoughCoins; }
  void ClearNotEnoughCoins() { mNotEnoughCoins = false; }

 protected:
  GamePlay::PlayerProfile* Profile() const;
  // The window's coin displays; the window overrides them.
  virtual void RefreshCoinPanel() {}
  virtual void RefreshHudCoins() {}
  void Credit(const SectorReward& prize);
  void SendSpinAnalytics(bool tookCoins, int stepBefore);
  void SettleKindAndStep();

  GamePlay::PlayerProfile* mProfile = nullptr;
  MTRand mRand;
  TBoardRandom mLrand;

  bool mFree = false;
  bool mFirstPaidFree = false;
  bool mItemsBroken = false;
  bool mLoaded = false;
  std::string mKind = "free";
  int mStep = 0;
  std::string mWheelName;
  std::map<int, std::pair<std::string, int>> mItems;
  std::vector<SectorReward> mSectors;
  int mSectorCount = 0;
  float mSectorAngle = 0;
  float mHalfSector = 0;
  int mTarget = 0;
  SectorReward mScripted;
  bool mScriptedFound = false;
  int mFreeBalance = 0, mPaidBalance = 0, mCurrentBalance = 0;
  bool mUseBalance = false;
  int mChangeBalanceAfter = 0;
  std::map<std::string, int> mRatings;
  float mSpeed = 0, mBraking = 0;
  float mAngle = 0, mStartAngle = 0, mBrakeAngle = 0, mTargetAngle = 0;
  unsigned mConstantTime = 0, mTotalTime = 0, mElapsed = 0;
  int mCurrentSector = 0;
  bool mSpinning = false, mStopPressed = false, mSpun = false;
  std::vector<ArrowFunc> mArrow;
  float mArrowSpeed = 0, mArrowAngle = 0, mLastPosition = -1;
  bool mReturning = false, mReverse = false, mKnockArmed = true;
  int mPrice = 0;
  bool mNotEnoughCoins = false;
  int mCoinsHeldBack = 0;
  Json::Value mItemsJson, mTwistsJson;
};

}  // namespace Kivo
