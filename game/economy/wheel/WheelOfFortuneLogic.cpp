/*
 * Draws a prize from JSON data, pays it into the profile and turns the wheel so that it rests on
 * the sector already drawn. The constructor fixes the kind and step. ParseJsonText then draws the
 * wheel, the items and mTarget, and StartSpin credits mSectors[mTarget] and works out the landing
 * angles. MoveWheel runs the wheel freely until PressStop, then follows a timed curve to those
 * angles, while UpdateArrow bends the flapper from the same mAngle. PrepareNextSpin picks a new
 * mTarget from the kept JSON without loading the layout again. Random choices come from mRand and
 * mLrand, so changing the order of the draws changes what a given seed yields.
 */
#include "game/economy/wheel/WheelOfFortuneLogic.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "KivoRavez/buffer/Buffer.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/daily/DailyRewardCycle.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/EconomyTables.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/contract/Profile.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPi = 3.14159265358979323846f;
// Used twice: whichTypeOfItem classes these names as kPowerup, and Credit pays each of them for a
// box. A name added here changes both.
const char* const kPowerups[] = {"hammer", "shuffle", "vert_line", "exchange"};

// The type is tested first because asInt throws on text or on a number outside the int range. Such
// values, like missing ones, read as 0.
int IntOf(const Json::Value& v) { return v.isConvertibleTo(Json::intValue) ? v.asInt() : 0; }
float FloatOf(const Json::Value& v) {
  return v.isNumeric() ? static_cast<float>(v.asDouble()) : 0.0f;
}

// Fisher-Yates from the front, lrand48 style: for k = 1..n-1, j = r mod (k+1).
template <typename T>
void Shuffle(std::vector<T>& list, TBoardRandom& r) {
  // Position k swaps with one of 0..k, itself included, so an element may stay where it is. Lists
  // of zero or one element use no draw.
  for (size_t k = 1; k < list.size(); ++k) {
    const size_t j = static_cast<size_t>(r.Next()) % (k + 1);
    std::swap(list[k], list[j]);
  }
}

}  // namespace

WheelOfFortuneLogic::Services WheelOfFortuneLogic::DefaultServices() {
  Services s;
  s.swrve = [](const std::string& name, const std::vector<std::string>& keys,
               const std::vector<std::string>& values) {
    MPromo::SwrveSendEventPayload(name, keys, values);
  };
  s.upsight = [](const std::string& a, const std::string& b, const std::string& c,
                 const std::string& d, const std::string& e, const std::string& f) {
    MPromo::UpsightSendEventPayload(a, b, c, d, e, f, {}, {});
  };
  s.purchaseItem = [](const std::string& item, const std::string& currency, int cost, int count) {
    MPromo::SwrvePurchaseItem(item, currency, cost, count);
  };
  s.wheelSpinStat = [] { StatsInterface::GetInstance()->WheelSpin(); };
  s.analyticsOff = [] { return TInstances::GetTInst().AnalyticsOff(); };
  s.playSound = [](const std::string& name) { TSoundSystem::GetInstance()->PlaySound(name, false); };
  s.seed = [] { return static_cast<unsigned long>(TBoardRandom::BoardSeed()); };
  return s;
}

// One static set shared by every wheel, returned by reference: a member replaced here stays
// replaced for later instances. Only seed, analyticsOff and playSound are tested before use; the
// others must hold a callable, since an empty std::function throws.
WheelOfFortuneLogic::Services& WheelOfFortuneLogic::GetServices() {
  static Services services = DefaultServices();
  return services;
}

WheelOfFortuneLogic::WheelOfFortuneLogic(bool free, GamePlay::PlayerProfile* profile)
    : mProfile(profile), mFree(free) {
  SettleKindAndStep();
}

// The cast gives null when the game's profile is of another type, so callers test the result.
GamePlay::PlayerProfile* WheelOfFortuneLogic::Profile() const {
  if (mProfile) return mProfile;
  return dynamic_cast<GamePlay::PlayerProfile*>(GamePlay::TProfile::GetProfile());
}

// With 500 coins, a price of 100 and a prize of 300, the profile holds 700 once the spin starts,
// but this returns 400 until TakeTheWin clears the held amount.
int WheelOfFortuneLogic::GetCoinsShown() const {
  GamePlay::PlayerProfile* p = Profile();
  return p ? p->GetCoins() - mCoinsHeldBack : 0;
}

// A buy wheel whose paid counter is 0 gives its first spin free: mFree and mFirstPaidFree are both
// set. A null profile counts as 0 paid steps and so takes the same path.
void WheelOfFortuneLogic::SettleKindAndStep() {
  GamePlay::PlayerProfile* p = Profile();
  const int paidSteps = p ? p->GetStepBuyRotateWheelOfFortune() : 0;
  if (!mFree && paidSteps == 0) {
    mFree = true;
    mFirstPaidFree = true;
  }
  const std::pair<int, int> ids = p ? p->GetIDBalanceWheelOfFortune() : std::pair<int, int>(0, 0);
  mFreeBalance = ids.first;
  mPaidBalance = ids.second;
  // The free first spin still belongs to the "buy" kind and uses its counter, wheels and balance.
  // Test mKind for which data applies and mFree for whether coins are taken.
  if (!mFree || mFirstPaidFree) {
    mKind = "buy";
    mStep = paidSteps;
    mCurrentBalance = mPaidBalance;
  } else {
    mKind = "free";
    mStep = p ? p->GetStepFreeRotateWheelOfFortune() : 0;
    mCurrentBalance = mFreeBalance;
  }
}

// A failed read leaves the text empty, which ParseJsonText turns into its ordinary failure.
bool WheelOfFortuneLogic::ParseJson() {
  Buffer buffer;
  std::string text;
  if (Buffer::ReadBufferFromFile(L"properties/wheel_of_fortune.json", buffer) && buffer.GetDataPtr())
    text.assign(reinterpret_cast<const char*>(buffer.GetDataPtr()), buffer.GetDataLen());
  return ParseJsonText(text);
}

bool WheelOfFortuneLogic::ParseJsonText(const std::string& text) {
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  // The wheel's own generators: a seeded run replays its spins, and nobody
  // else's sequence moves.
  const unsigned long seed = GetServices().seed ? GetServices().seed() : 0;
  mRand.SRand(seed);
  mLrand.Seed(static_cast<long>(seed));
  // Cleared before parsing so that after any early return StartSpin refuses to run.
  mLoaded = false;
  mSectors.clear();
  mSectorCount = 0;
  if (text.empty() || !reader->parse(text.data(), text.data() + text.size(), &root, &errors) ||
      !root.isObject()) {
    MPTK::logMessage(" TWheelOfFortune Reading wheel_of_fortune.json fail");
    return false;
  }
  // The order matters: LoadParam sets the period that LoadFirstPrizesTwists divides by, and
  // LoadItemsData fills the mItems that both LoadFirstPrizesTwists and LoadData look up. The
  // non-const operator[] adds a null member for a missing key, so each loader gets a valid pointer
  // and sees an empty value.
  LoadWheels(&root["wheels"]);
  LoadArrowData(&root["ArrowData"]["arrow1"]);
  LoadParam(&root["Parameters"]);
  LoadItemsData(&root["items"]);
  bool found = false;
  LoadFirstPrizesTwists(&root["FirstPrizesTwists"], found);
  Json::Value& data = root["Data"];
  // Without a matching wheel the name is empty and the layout is skipped; the sector count stays 0
  // and the test below rejects the data.
  if (!mWheelName.empty() && data.isObject() && data.isMember(mWheelName)) LoadData(&data[mWheelName]);
  // The pointer shows the prize on ten sectors only; anything else, or a
  // prize that could not be drawn, closes the window before a charge.
  if (mSectorCount != 10 || mItemsBroken) {
    MPTK::logMessage(" TWheelOfFortune Reading wheel_of_fortune.json fail");
    return false;
  }
  ChoiceReward(found);
  LoadItemRatingPrice(&root["item_rating"]);
  // Copies, because root dies with this call and PrepareNextSpin draws from these sections again.
  mItemsJson = root["items"];
  mTwistsJson = root["FirstPrizesTwists"];
  mLoaded = true;
  MPTK::logMessage(" TWheelOfFortune Reading wheel_of_fortune.json success");
  return true;
}

// Collects the wheels whose begin..end range holds mStep and draws one evenly. An end of -1 has no
// upper limit: step 7 fits both 5..10 and 3..-1.
void WheelOfFortuneLogic::LoadWheels(Json::Value* wheels) {
  std::vector<std::string> candidates;
  const Json::Value& list = (*wheels)[mKind];
  if (list.isArray())
    for (const Json::Value& w : list) {
      const int begin = IntOf(w["begin"]), end = IntOf(w["end"]);
      if (begin <= mStep && (mStep <= end || end == -1) && w["name"].isString())
        candidates.push_back(w["name"].asString());
    }
  if (candidates.empty()) {
    MPTK::logMessage("WHEEL OF FORTUNE: no %s wheel for step %d", mKind.c_str(), mStep);
    mWheelName.clear();
    return;
  }
  mWheelName = candidates[mRand.Next(static_cast<unsigned long>(candidates.size()))];
}

void WheelOfFortuneLogic::LoadArrowData(Json::Value* arrow) {
  mArrow.clear();
  const Json::Value& a = (*arrow)["arrowangle"];
  const Json::Value& w = (*arrow)["wheelangle"];
  const unsigned na = a.isArray() ? a.size() : 0, nw = w.isArray() ? w.size() : 0;
  if (na != nw) MPTK::logMessage("ERROR: Arrow data have different sizes");
  // The two arrays are paired by index; when their sizes differ, the surplus values are dropped.
  for (unsigned i = 0; i < std::min(na, nw); ++i) mArrow.push_back({FloatOf(a[i]), FloatOf(w[i])});
  mArrowSpeed = FloatOf((*arrow)["speed"]);
}

void WheelOfFortuneLogic::LoadParam(Json::Value* params) {
  // The file counts in whole turns: a start_speed of 0.5 becomes 3.14 radians per second, the unit
  // MoveWheel multiplies by its seconds.
  mSpeed = FloatOf((*params)["start_speed"]) * kTwoPi;
  mBraking = FloatOf((*params)["breaking"]) * kTwoPi;
  mChangeBalanceAfter = IntOf((*params)["change_balance_after"]);
}

// Draws one choice per group and files it under the group's itemID, so sectors sharing an itemID
// share its name and amount. A repeated itemID replaces the earlier draw.
void WheelOfFortuneLogic::LoadItemsData(Json::Value* items) {
  mItems.clear();
  mItemsBroken = false;
  if (!items->isArray()) return;
  for (const Json::Value& group : *items) {
    const Json::Value& choices = group["items"];
    // An empty group has nothing to draw: the data is broken.
    if (!choices.isArray() || choices.empty()) {
      MPTK::logMessage("WHEEL OF FORTUNE: item group %d is empty", IntOf(group["itemID"]));
      mItemsBroken = true;
      continue;
    }
    const Json::Value& pick = choices[static_cast<Json::ArrayIndex>(mRand.Next(static_cast<unsigned long>(choices.size())))];
    mItems[IntOf(group["itemID"])] = {pick["item_name"].asString(), IntOf(pick["amount"])};
  }
}

// Finds the prize scripted for this step, if there is one, in the balance (a numbered list) now in
// force, and leaves it in mScripted for ChoiceReward. A period of 0 or less finds nothing, as the
// search loop does not run.
void WheelOfFortuneLogic::LoadFirstPrizesTwists(Json::Value* twists, bool& found) {
  found = false;
  mScriptedFound = false;
  const int cab = mChangeBalanceAfter;
  mUseBalance = (*twists)["use_balance_" + mKind].asBool();
  const Json::Value& balances = (*twists)[mKind];
  const int count = balances.isObject() ? static_cast<int>(balances.size()) : 0;
  // A reference to the id of the current kind, so a new balance changes only that one while the
  // call at the end passes both to the profile.
  int& stored = mKind == "free" ? mFreeBalance : mPaidBalance;
  // Rotation needs a period and a second balance to rotate to.
  const bool rotate = mUseBalance && cab > 0;
  int step = mStep;
  if (rotate) {
    // With a period of 5, steps 10 to 14 become 0 to 4. A new balance is chosen only at 0; the
    // steps between keep the id that came from the profile.
    step = mStep % cab;
    if (step == 0) {
      int b = 0;
      // Step 0 starts on balance 0, later periods on any other: with three balances, 1 or 2. The
      // count test also keeps the loop below from running forever, since a draw among one is
      // always 0.
      if (mStep != 0 && count >= 2) {
        do b = static_cast<int>(mRand.Next(static_cast<unsigned long>(count)));
        while (b == 0);
      }
      mCurrentBalance = stored = b;
    }
  } else {
    mCurrentBalance = stored = 0;
  }
  const Json::Value& list = balances.isObject() ? balances[std::to_string(mCurrentBalance)] : Json::Value();
  for (int i = 0; i < cab; ++i) {
    const bool inList = list.isArray() && i < static_cast<int>(list.size());
    const int stepId = inList ? IntOf(list[i]["stepID"]) : 0;
    const int itemId = inList ? IntOf(list[i]["itemID"]) : 0;
    if (stepId != step) continue;
    auto it = mItems.find(itemId);
    if (it != mItems.end()) {
      mScripted.name = it->second.first;
      mScripted.amount = it->second.second;
      mScripted.kind = whichTypeOfItem(mScripted.name);
      mScripted.chance = 0;
      found = mScriptedFound = true;
    } else {
      MPTK::logMessage("WHEEL OF FORTUNE: ERROR not found itemsData.find(%d)", itemId);
    }
    break;
  }
  if (GamePlay::PlayerProfile* p = Profile()) p->SetIDBalanceWheelOfFortune(mFreeBalance, mPaidBalance);
}

// Builds mSectors from the drawn items and derives the sector angle from their number. An unknown
// itemID ends the loop early, and the short count makes ParseJsonText fail.
void WheelOfFortuneLogic::LoadData(Json::Value* layout) {
  mSectors.clear();
  const Json::Value& sectors = (*layout)["sectors"];
  const int n = sectors.isArray() ? static_cast<int>(sectors.size()) : 0;
  mAngle = 0;
  std::string lastBooster;
  for (int i = 0; i < n; ++i) {
    const Json::Value& s = sectors[i];
    const int id = IntOf(s["itemID"]);
    auto it = mItems.find(id);
    if (it == mItems.end()) {
      MPTK::logMessage("WHEEL OF FORTUNE: ERROR not found itemsData.find(%d)", id);
      break;
    }
    SectorReward r;
    r.name = it->second.first;
    r.kind = whichTypeOfItem(r.name);
    r.amount = it->second.second;
    r.chance = FloatOf(s["chance_1"]);
    if (r.kind == kBooster) {
      std::vector<std::string> boosters;
      for (const auto& b : DataManager::getInstance()->getBoosters())
        if (b.second && !b.second->isItem) boosters.push_back(b.second->type);
      // Takes the first shuffled type that differs from the previous booster sector's, so two
      // booster sectors in succession differ whenever two types exist. With no types the item's
      // own name stays.
      Shuffle(boosters, mLrand);
      for (const std::string& b : boosters)
        if (b != lastBooster) {
          r.name = b;
          break;
        }
      lastBooster = r.name;
    }
    mSectors.push_back(r);
  }
  mSectorCount = static_cast<int>(mSectors.size());
  mSectorAngle = mSectorCount > 0 ? kTwoPi / mSectorCount : 0;
  mHalfSector = mSectorAngle * 0.5f;
  if (mSectorCount != 10)
    MPTK::logMessage("WHEEL OF FORTUNE: %d sectors on wheel '%s', not 10", mSectorCount, mWheelName.c_str());
}

void WheelOfFortuneLogic::LoadItemRatingPrice(Json::Value* ratings) {
  if (!ratings->isArray()) return;
  for (const Json::Value& r : *ratings) mRatings[r["item_name"].asString()] = IntOf(r["price"]);
}

// An unknown name is logged and becomes kNothing, for which Credit pays nothing.
int WheelOfFortuneLogic::whichTypeOfItem(std::string name) {
  if (name == "coins_1" || name == "coins_2" || name == "coins_3") return kCoins;
  for (const char* p : kPowerups)
    if (name == p) return kPowerup;
  if (name == "box") return kBox;
  if (name == "talisman") return kBooster;
  MPTK::logMessage("Wrong item name '%s'", name.c_str());
  return kNothing;
}

void WheelOfFortuneLogic::ChoiceReward(bool found) {
  if (mSectorCount <= 0) return;
  if (found)
    SetReward(mScripted);
  else
    SetRandomReward();
}

// Matches by name alone. A sector already on the wheel becomes the target and keeps its own
// amount, which is the one Credit pays.
bool WheelOfFortuneLogic::SetReward(SectorReward reward) {
  for (int i = 0; i < mSectorCount; ++i)
    if (mSectors[i].name == reward.name) {
      mTarget = i;
      return true;
    }
  // The prize is not on the wheel, so a random sector is overwritten with it. Its chance stays,
  // and the change lasts into later spins because the layout is not loaded again.
  const int k = static_cast<int>(mRand.Next(static_cast<unsigned long>(mSectorCount)));
  mSectors[k].name = reward.name;
  mSectors[k].kind = reward.kind;
  mSectors[k].amount = reward.amount;
  mTarget = k;
  return true;
}

// Draws a point in the summed weights and walks the sectors in shuffled order to find it; the
// order does not alter the odds. When the weights add up to nothing, mTarget keeps its value.
void WheelOfFortuneLogic::SetRandomReward() {
  float total = 0;
  for (const SectorReward& s : mSectors) total += s.chance;
  if (!(total > 0)) return;
  const float r = mRand.Next(total);
  std::vector<std::pair<int, float>> list;
  for (int i = 0; i < mSectorCount; ++i) list.emplace_back(i, mSectors[i].chance);
  Shuffle(list, mLrand);
  const int drawn = DrawnSector(list, r);
  if (drawn >= 0) mTarget = drawn;
}

// Each entry owns the half-open range from the sum before it to the sum after it. Weights 10, 30
// and 60 with r = 35 give 0..10, 10..40 and 40..100, so the second entry wins. An entry of weight
// 0 has an empty range and cannot be hit.
int WheelOfFortuneLogic::DrawnSector(const std::vector<std::pair<int, float>>& walk, float r) {
  float acc = 0;
  for (const auto& e : walk) {
    if (acc <= r && r < acc + e.second) return e.first;
    acc += e.second;
  }
  // The draw may be the total itself, or rounding left it past the last
  // sum: it belongs to the last sector with a weight.
  for (auto it = walk.rbegin(); it != walk.rend(); ++it)
    if (it->second > 0) return it->first;
  return -1;
}

// Changes the profile but does not save it; StartSpin does that afterwards. A box pays its amount
// of each powerup, so an amount of 2 gives eight in all.
void WheelOfFortuneLogic::Credit(const SectorReward& prize) {
  GamePlay::PlayerProfile* p = Profile();
  if (!p) return;
  switch (prize.kind) {
    case kPowerup:
      p->AddPowerup(prize.name, prize.amount);
      p->SendPowerUpForVanteoStat();
      break;
    case kCoins: p->AddCoins(prize.amount, true); break;
    case kBox:
      for (const char* name : kPowerups) p->AddPowerup(name, prize.amount);
      p->SendPowerUpForVanteoStat();
      break;
    case kBooster: p->AddBooster(prize.name, 0, prize.amount); break;
    default: break;
  }
}

// Every refusal comes before the first change to the profile. The prize is mSectors[mTarget], so
// mTarget must be settled by ParseJsonText or PrepareNextSpin beforehand.
bool WheelOfFortuneLogic::StartSpin() {
  if (!mLoaded || mSpinning || mSectorCount <= 0) return false;
  GamePlay::PlayerProfile* p = Profile();
  const bool paid = !mFree;
  if (paid) {
    if (!p || p->GetCoins() < mPrice) {
      mNotEnoughCoins = true;
      return false;
    }
  }
  const int stepBefore = mStep;
  if (p) {
    // One save holds the charge, the count and the prize.
    if (paid) p->AddCoins(-mPrice, false);
    // Chosen by mKind, so the free first spin raises the buy counter. That ends the offer, since
    // SettleKindAndStep grants it only at 0.
    if (mKind == "free")
      p->SetStepFreeRotateWheelOfFortune(mStep + 1);
    else
      p->SetStepBuyRotateWheelOfFortune(mStep + 1);
    Credit(mSectors[mTarget]);
    // The coin displays catch up when the prize is collected.
    mCoinsHeldBack = mSectors[mTarget].kind == kCoins ? mSectors[mTarget].amount : 0;
    // The daily reward's wheel day moves on with the free spin it gave.
    if (mKind == "free") {
      DataManager* data = DataManager::getInstance();
      dailyreward::TakeWheelDay(*p, data->getDailyRewards(), data->getShowLvlWheelOfFortune(),
                                dailyreward::ServerNow());
    }
    p->SaveProfile();
    MPTK::logMessage("TWheelOfFortune: %s spin %d saved, prize %s x%d", mKind.c_str(), mStep + 1,
                     mSectors[mTarget].name.c_str(), mSectors[mTarget].amount);
  }
  if (paid) GetServices().purchaseItem("WoF", "gold", mPrice, 1);
  // Comes after mCoinsHeldBack is set, so the panel shows the price gone but not yet the coins
  // won.
  RefreshCoinPanel();
  CreateSpinData();
  mSpinning = true;
  mSpun = true;
  mStopPressed = false;
  MPromo::AppseeEvent("WoF_spin", mSectors[mTarget].name);
  if (GetServices().analyticsOff && GetServices().analyticsOff()) return true;
  GetServices().wheelSpinStat();
  SendSpinAnalytics(paid, stepBefore);
  return true;
}

// Here step is the count before this spin. The free first spin is of kind "buy" with tookCoins
// false, so it reports as "Free" and skips the numbered payment events.
void WheelOfFortuneLogic::SendSpinAnalytics(bool tookCoins, int step) {
  Services& s = GetServices();
  GamePlay::PlayerProfile* p = Profile();
  TInstances& inst = TInstances::GetTInst();
  const int level = p ? p->GetCurrentMatch3Level() : 0;
  const std::string ch = inst.GenerateSWRVEChapter(level);
  const std::string lv = inst.GenerateSWRVELevelValue(level);
  const std::string ul = inst.GenerateUpsightLevelValue(level);
  const std::string& prize = mSectors[mTarget].name;
  const std::string wof = "Wheel_of_fortune";
  if (mKind == "free") {
    s.upsight(prize, ch, wof, "Prize_Daily_reward", "", "");
    s.upsight("Daily_Reward", ch, wof, "Type", "", "");
    s.upsight("Levels_Daily_Reward", ch, wof, "", "", ul);
    s.swrve(ch + ".Wheel of Fortune", {"Prize Daily Reward", "Type", "Levels Daily Reward", "Prize All"},
            {prize, "Daily Rewad", lv, prize});
  } else {
    s.upsight(mFirstPaidFree ? "Free" : "Payment", ch, wof, "Type", "", "");
    s.upsight(prize, ch, wof, "Prize_Payment", "", "");
    if (!mFirstPaidFree) {
      s.upsight(prize, ch, wof, "Prize_Payment_Without_1_Step", "", "");
      s.upsight("Levels_Payments", ch, wof, "", "", ul);
    } else {
      s.upsight("Levels_Free", ch, wof, "", "", ul);
    }
    if (mFirstPaidFree)
      s.swrve(ch + ".Wheel of Fortune", {"Prize Payment", "Type", "Prize All", "Levels Free"},
              {prize, "Free", prize, lv});
    else
      s.swrve(ch + ".Wheel of Fortune",
              {"Prize Payment", "Type", "Prize Payment Without 1 Step", "Levels Payments", "Prize All"},
              {prize, "Payment", prize, lv, prize});
  }
  s.upsight(prize, ch, wof, "Prize_All", "", "");
  s.upsight("Levels_Payments", ch, wof, "", "", ul);
  s.upsight(mKind == "buy" ? "Payment" : "Free", ch, wof, "Type", "", "");
  if (tookCoins && step <= 255) {
    const std::string stepText = std::to_string(step);
    s.swrve(ch + ".Wheel of Fortune.Number", {"Number of Payment Wheel"},
            {inst.GenerateSWRVELevelValue(step)});
    s.upsight("Number of Payment Wheel", ch, wof, "", "", stepText);
    s.swrve(ch + ".Wheel of Fortune.Open", {"Open WoF. All"}, {lv});
    s.upsight("Open_WoF_All", ch, wof, "", "", ul);
    auto it = mRatings.find(prize);
    const unsigned rating = it == mRatings.end() ? 0u : static_cast<unsigned>(it->second);
    // The value of the prize against its price: 3 pieces rated 50 at a price of 100 give 1.5. An
    // item without a rating, or a price of 0, gives 0.
    const unsigned product = static_cast<unsigned>(mSectors[mTarget].amount) * rating;
    const float x = mPrice > 0 ? static_cast<float>(product) / static_cast<float>(mPrice) : 0.0f;
    const std::string bucket = GetSWRVECoeff(x);
    s.upsight(bucket, ch, wof, "Coefficients Payments", "", stepText);
    s.swrve(ch + ".Wheel of Fortune:" + std::string("Coefficients Payments") + (x < 4 ? " 0-3.9" : " 4-7"),
            {bucket}, {inst.GenerateSWRVELevelValue(step)});
  }
  if (!tookCoins && prize.find("coins") != std::string::npos) {
    s.swrve(ch + ".Bank.Get Free Coins", {"Get free coins"}, {"day_WoF_reward"});
    s.upsight("day_WoF_reward", ch, "Bank", "Get_free_coins", "", "");
  }
}

// Buckets are half a unit wide and found by division: 2.7 / 0.5 truncates to 5, "Coefficient
// 2.5-2.9". Values below 0.5, and NaN, fall in the first; 8 and above give an empty string.
std::string WheelOfFortuneLogic::GetSWRVECoeff(float x) {
  static const char* const kBuckets[] = {
      "Coefficient 0-0.4", "Coefficient 0.5-0.9", "Coefficient 1-1.4", "Coefficient 1.5-1.9",
      "Coefficient 2-2.4", "Coefficient 2.5-2.9", "Coefficient 3-3.4", "Coefficient 3.5-3.9",
      "Coefficient 4-4.4", "Coefficient 4.5-4.9", "Coefficient 5-5.4", "Coefficient 5.5-5.9",
      "Coefficient 6-6.4", "Coefficient 6.5-6.9", "Coefficient 7-7.4", "Coefficient 7.5-7.9"};
  if (!(x >= 0.5f)) return kBuckets[0];
  if (x >= 8.0f) return std::string();
  const int j = std::min(15, static_cast<int>(x / 0.5f));
  return kBuckets[j];
}

// Works backwards from the resting place to the angle where braking must begin. The times set here
// serve until PressStop, when AdjustmentsAfterStop recomputes them from the wheel's real position;
// the target and brake angles stay as set.
void WheelOfFortuneLogic::CreateSpinData() {
  mElapsed = 0;
  const float w = mSpeed, a = mBraking, s = mSectorAngle;
  // The last stop may have left a negative angle, because the start is wound back by whole turns.
  // This brings it back into one positive turn.
  if (mAngle < 0) mAngle = std::fmod(mAngle, kTwoPi) + kTwoPi;
  mStartAngle = mAngle;
  const float r = mRand.Next(1.0f);
  const float sign = mRand.Next(2UL) != 0 ? 1.0f : -1.0f;
  // Moves the landing point up to a quarter sector to either side, so the wheel does not stop at
  // the same spot each time.
  float g = sign * (s / 2 * 0.5f) * r;
  // The shift can only go from positive to above minus half a sector, which is still inside the
  // range that CalcCurrentSector maps to the target.
  if (std::fmod(mAngle, s) + g > s) g = g - s / 2;
  // The two extra sectors match the offset in CalcCurrentSector. On ten sectors, target 3 lies at
  // 108 + 72 = 180 degrees plus the shift.
  mTargetAngle = mTarget * kTwoPi / mSectorCount + 2 * s + g;
  // Braking from w at rate a covers w * w / (2a). A speed of one turn per second and a braking of
  // half a turn per second squared need one full turn, over two seconds.
  mBrakeAngle = a > 0 ? mTargetAngle - w * w / a * 0.5f : mTargetAngle;
  while (mStartAngle > mBrakeAngle) mStartAngle -= kTwoPi;
  mConstantTime = w > 0 ? static_cast<unsigned>((mBrakeAngle - mStartAngle) * 1000 / w) : 0;
  mTotalTime = mConstantTime + (a > 0 ? static_cast<unsigned>(w / a * 1000) : 0);
}

void WheelOfFortuneLogic::PressStop() {
  if (!mSpinning || mStopPressed) return;
  mStopPressed = true;
  AdjustmentsAfterStop();
}

// Starts the timed run from where the wheel is now. Taking off whole turns changes the number but
// not the picture, and lets the angle grow steadily up to mBrakeAngle.
void WheelOfFortuneLogic::AdjustmentsAfterStop() {
  const float w = mSpeed, a = mBraking;
  mStartAngle = mAngle;
  while (mBrakeAngle < mStartAngle) mStartAngle -= kTwoPi;
  // Ensures more than half a turn at full speed before braking. From 1.0 to a brake angle of 2.0
  // the distance is only 1.0, so the start becomes -5.28 and the run 7.28 radians.
  if (mBrakeAngle - mStartAngle <= kPi) mStartAngle -= kTwoPi;
  mConstantTime = w > 0 ? static_cast<unsigned>((mBrakeAngle - mStartAngle) * 1000 / w) : 0;
  mTotalTime = mConstantTime + (a > 0 ? static_cast<unsigned>(w / a * 1000) : 0);
}

// Constant speed first, then a braking parabola that ends at mTargetAngle. The times are cut to
// whole milliseconds, so returning the target itself at the end removes the small remainder.
float WheelOfFortuneLogic::CalcAngle(unsigned ms, float) {
  if (ms < mConstantTime) return mStartAngle + mSpeed * ms / 1000.0f;
  if (ms >= mTotalTime) return mTargetAngle;
  const float f = (ms - mConstantTime) / 1000.0f;
  return mBrakeAngle + mSpeed * f - mBraking * f * f * 0.5f;
}

// Until PressStop the wheel turns without end and mElapsed stays at 0, so the timed curve begins
// at its start. Only the braking path clears mSpinning.
void WheelOfFortuneLogic::MoveWheel(float dt) {
  if (!mSpinning) return;
  if (!mStopPressed) {
    mAngle += dt * mSpeed;
    if (mAngle > kTwoPi) mAngle -= kTwoPi;
    return;
  }
  mElapsed = static_cast<unsigned>(static_cast<float>(mElapsed) + dt * 1000.0f);
  mAngle = CalcAngle(mElapsed, dt);
  if (mElapsed >= mTotalTime) mSpinning = false;
}

// Inverts the target formula in CreateSpinData. For target 3 on ten sectors, without a shift, the
// angle is 5 sectors: 5 + 8.5 = 13.5, cut to 13, and 13 % 10 = 3. An angle of 0 or less keeps the
// last sector.
void WheelOfFortuneLogic::CalcCurrentSector(const float* angle) {
  if (mSectorCount <= 0 || !(*angle > 0)) return;
  // With N sectors the target rests at (k + 2) sectors less up to half a
  // sector: N - 1.5 more brings it to k (8.5 on the usual ten).
  const float lookup = static_cast<float>(mSectorCount) - 1.5f;
  mCurrentSector = static_cast<int>(*angle / mSectorAngle + lookup) % mSectorCount;
}

// Bends the flapper by the wheel's position within one sector, or eases it back to 0 at
// mArrowSpeed. Once a return has begun it finishes before the table is read again.
void WheelOfFortuneLogic::UpdateArrow(float ms) {
  if (mSectorAngle <= 0) return;
  float x = std::fmod(mAngle, mSectorAngle);
  // A position unchanged since the last call, with no spin running, means the wheel is at rest, so
  // the flapper is let go.
  if (x == mLastPosition && !mSpinning) {
    mReturning = true;
    if (mArrowAngle == 0) return;
  } else {
    mLastPosition = x;
  }
  // fmod keeps the sign of a negative mAngle. The correction comes after the comparison, so
  // mLastPosition holds uncorrected values throughout.
  if (x < 0) x += mSectorAngle;
  if (mReturning) {
    const float step = mArrowSpeed * ms / 1000.0f;
    if (mArrowAngle > 0) {
      mArrowAngle -= step;
      if (mArrowAngle <= 0) mArrowAngle = 0;
    } else {
      mArrowAngle += step;
      if (mArrowAngle >= 0) mArrowAngle = 0;
    }
    if (mArrowAngle == 0) mReturning = false;
    return;
  }
  if (mArrowAngle == 0) {
    // The direction is settled only while the flapper is straight, so it cannot flip in the middle
    // of a bend.
    mReverse = mSpun;
  } else if (mKnockArmed) {
    if (GetServices().playSound) GetServices().playSound("spin_knock");
    mKnockArmed = false;
  }
  mArrowAngle = CalcArrowAngle(x);
}

// Takes the first table entry that x has passed, so the order of the entries counts. Passing the
// very first means no contact and gives 0. The reverse direction uses the same table with its
// signs turned.
float WheelOfFortuneLogic::CalcArrowAngle(float x) {
  const size_t n = mArrow.size();
  for (size_t i = 0; i < n; ++i) {
    const bool hit = mReverse ? x < -mArrow[i].wheelAngle : x > mArrow[i].wheelAngle;
    if (!hit) continue;
    if (i == 0) return 0;
    const float w0 = mArrow[i - 1].wheelAngle, w1 = mArrow[i].wheelAngle;
    // Two entries at the same wheel angle would make the divisions below divide by zero, so the
    // later one is used directly.
    if (w0 == w1) return mReverse ? -mArrow[i].arrowAngle : mArrow[i].arrowAngle;
    if (!mReverse) {
      const float u = (w0 - x) / (w0 - w1);
      return mArrow[i - 1].arrowAngle * u + (1 - u) * mArrow[i].arrowAngle;
    }
    const float u = (-w0 - x) / (w0 - w1);
    return -mArrow[i - 1].arrowAngle * u - (1 - u) * mArrow[i].arrowAngle;
  }
  // No entry was passed: the flapper slips off. It keeps its angle for this frame and UpdateArrow
  // brings it back from the next one.
  mReturning = true;
  mKnockArmed = true;
  return mArrowAngle;
}

// Adds nothing to the profile. For a coin sector it releases the held amount first, so that both
// displays read the full balance.
void WheelOfFortuneLogic::TakeTheWin(const int* sector) {
  if (!sector || *sector < 0 || *sector >= mSectorCount) return;
  if (mSectors[*sector].kind == kCoins) {
    mCoinsHeldBack = 0;
    RefreshCoinPanel();
    RefreshHudCoins();
  }
}

// Leaves a plain free wheel without a new prize. After the free first spin it turns the wheel into
// a paid one, so the next StartSpin takes coins.
void WheelOfFortuneLogic::PrepareNextSpin() {
  mSpinning = false;
  mStopPressed = false;
  mCoinsHeldBack = 0;
  if (mFree && !mFirstPaidFree) return;
  if (mFirstPaidFree) {
    mFirstPaidFree = false;
    mFree = false;
  }
  GamePlay::PlayerProfile* p = Profile();
  mKind = "buy";
  // StartSpin raised the counter in the profile but not mStep, so it is read again here; without a
  // profile it is counted by hand.
  mStep = p ? p->GetStepBuyRotateWheelOfFortune() : mStep + 1;
  mCurrentBalance = mPaidBalance;
  // The new items serve the scripted prize only, as the sectors keep what LoadData gave them. It
  // must run before LoadFirstPrizesTwists, which looks the prize up in mItems.
  LoadItemsData(&mItemsJson);
  bool found = false;
  LoadFirstPrizesTwists(&mTwistsJson, found);
  ChoiceReward(found);
}

}  // namespace Kivo
