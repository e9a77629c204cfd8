/*
 * Reads the day of the reward cycle from the profile's record and builds the record that follows
 * it. SettleDay and TakeWheelDay both go through NextDay and Advanced, so either way of closing a
 * day writes the same fields. Of these functions ServerNow alone reads the clock; the others take
 * the time as an argument.
 */
#include "game/economy/daily/DailyRewardCycle.h"

#include <string>

#include "game/map/frame/SceneRoradu.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/Neighbours.h"

namespace Kivo {
namespace dailyreward {

std::function<long()>& ServerClock() {
  static std::function<long()> clock;
  return clock;
}

long ServerNow() {
  if (ServerClock()) return ServerClock()();
  return GetNeighbours().profile ? GetNeighbours().profile->ServerTimeNow() : 0;
}

int DayOf(const Json::Value& record, bool preview) {
  if (preview || !record.isObject()) return 1;
  const Json::Value& last = record["lastrun"];
  // The conversion test has to come before asInt, which fails on a value such as a string.
  if (last.isNull() || !last.isConvertibleTo(Json::intValue) || last.asInt() == 0) return 1;
  const Json::Value& day = record["currday"];
  const int d = day.isConvertibleTo(Json::intValue) ? day.asInt() : 0;
  return d >= 1 && d <= 3 ? d : 1;
}

int NextDay(int day, int wheelGate, int currentLevel) {
  // With a gate of 20, day 2 leads to day 3 at level 21 but back to day 1 at level 20.
  int next = day + 1;
  if (next > 3)
    next = 1;
  else if (next == 3 && wheelGate >= currentLevel)
    next = 1;
  return next;
}

Json::Value Advanced(const Json::Value& record, int next, const std::list<int>& rewards, long now) {
  Json::Value r = record.isObject() ? record : Json::Value(Json::objectValue);
  // Rewards of 100, 200 and 0 become reward_1 100, reward_2 200 and reward_3 "WheelOfFortune".
  // Within a cycle the stored entries stay as they are.
  if (next == 1) {
    int i = 1;
    for (int reward : rewards) {
      const std::string key = "reward_" + std::to_string(i++);
      if (reward < 1)
        r[key] = "WheelOfFortune";
      else
        r[key] = reward;
    }
  }
  r["lastrun"] = static_cast<Json::Int64>(now);
  r["currday"] = next;
  return r;
}

void SettleDay(GamePlay::PlayerProfile& p, int day, int coins, const std::list<int>& rewards,
               int wheelGate, long now) {
  const int next = NextDay(day, wheelGate, p.GetCurrentMatch3Level());
  Json::Value r = Advanced(p.GetDailyReward(), next, rewards, now);
  if (coins > 0) p.AddCoins(coins, false);
  p.SetDailyReward(r);
  p.SaveProfile();
}

bool TakeWheelDay(GamePlay::PlayerProfile& p, const std::list<int>& rewards, int wheelGate, long now) {
  const Json::Value& record = p.GetDailyReward();
  if (DayOf(record, false) != 3) return false;
  // DayOf answers 3 only when "lastrun" is present, convertible and not zero, so it is read here
  // without another test.
  const long last = static_cast<long>(record["lastrun"].asInt64());
  if (!SceneRoradu::IsDailyRewardDue(last, now)) return false;
  p.SetDailyReward(Advanced(record, NextDay(3, wheelGate, p.GetCurrentMatch3Level()), rewards, now));
  return true;
}

}  // namespace dailyreward
}  // namespace Kivo
