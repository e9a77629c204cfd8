// The wheel tests' data: a ten-sector data file made here, a saved profile
// in a test's own app-data folder, and a recorder of what a spin reports.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <json/json.h>

#include "game/economy/wheel/WheelOfFortuneLogic.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/PlayerProfile.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/TestSupport.h"

namespace wheeltest {

// Item ids 1-10 on the ten sectors in order; 11 is on no sector.
inline Json::Value Items() {
  Json::Value items(Json::arrayValue);
  const std::vector<std::pair<std::string, int>> list = {
      {"coins_1", 10}, {"hammer", 2},    {"coins_2", 25},    {"shuffle", 1}, {"box", 1},
      {"talisman", 1}, {"coins_3", 50},  {"vert_line", 1},   {"exchange", 3}, {"talisman", 2},
      {"coins_3", 500}};
  for (size_t i = 0; i < list.size(); ++i) {
    Json::Value g;
    g["itemID"] = static_cast<int>(i + 1);
    Json::Value it;
    it["item_name"] = list[i].first;
    it["amount"] = list[i].second;
    g["items"].append(it);
    items.append(g);
  }
  return items;
}

inline Json::Value Steps(const std::vector<std::pair<int, int>>& entries) {
  Json::Value list(Json::arrayValue);
  for (const auto& e : entries) {
    Json::Value v;
    v["stepID"] = e.first;
    v["itemID"] = e.second;
    list.append(v);
  }
  return list;
}

// The data file: both kinds on the one layout "main"; chances 1 on every
// sector; no scripted prizes unless the test adds them.
inline Json::Value Data() {
  Json::Value d;
  for (const char* kind : {"free", "buy"}) {
    Json::Value w;
    w["begin"] = 0;
    w["end"] = -1;
    w["name"] = "main";
    d["wheels"][kind].append(w);
  }
  Json::Value& arrow = d["ArrowData"]["arrow1"];
  for (float a : {0.0f, 0.2f, 0.4f}) arrow["arrowangle"].append(a);
  for (float w : {0.6f, 0.4f, 0.2f}) arrow["wheelangle"].append(w);
  arrow["speed"] = 4.0;
  d["Parameters"]["start_speed"] = 1.5;
  d["Parameters"]["breaking"] = 0.5;
  d["Parameters"]["change_balance_after"] = 5;
  d["items"] = Items();
  d["FirstPrizesTwists"]["use_balance_free"] = false;
  d["FirstPrizesTwists"]["use_balance_buy"] = false;
  d["FirstPrizesTwists"]["free"]["0"] = Json::Value(Json::arrayValue);
  d["FirstPrizesTwists"]["buy"]["0"] = Json::Value(Json::arrayValue);
  for (int i = 1; i <= 10; ++i) {
    Json::Value s;
    s["itemID"] = i;
    s["chance_1"] = 1.0;
    d["Data"]["main"]["sectors"].append(s);
  }
  const std::vector<std::pair<std::string, int>> ratings = {{"coins_1", 1}, {"coins_2", 1}, {"coins_3", 1},
                                                            {"hammer", 20}};
  for (const auto& r : ratings) {
    Json::Value v;
    v["item_name"] = r.first;
    v["price"] = r.second;
    d["item_rating"].append(v);
  }
  return d;
}

// The wheel with its target sector set by the test.
class TestWheel : public Kivo::WheelOfFortuneLogic {
 public:
  using Kivo::WheelOfFortuneLogic::WheelOfFortuneLogic;
  void SetTarget(int k) { mTarget = k; }
};

inline std::string Text(const Json::Value& v) { return Json::writeString(Json::StreamWriterBuilder(), v); }

// A returning player on level 31 with the coins and paid and free spins
// given.
inline Json::Value ProfileDocument(int coins, int paidSpins, int freeSpins) {
  Json::Value doc;
  doc["Device"].append("dev-1");
  Json::Value& device = doc["Device"][1];
  device["Coins"] = coins;
  device["Hearts"] = 5;
  device["GameVersion"] = "1.5.1";
  doc["Progress"].append("dev-1");
  Json::Value& progress = doc["Progress"][1];
  for (int l = 1; l <= 30; ++l) {
    Json::Value& r = progress["Progress"]["l" + std::to_string(l)];
    for (const Json::Value& v : {Json::Value(l), Json::Value(1), Json::Value(1000), Json::Value(true)})
      r.append(v);
  }
  progress["WheelOfFortune"]["SBR"] = paidSpins;
  progress["WheelOfFortune"]["SFR"] = freeSpins;
  progress["WheelOfFortune"]["ID"].append(0);
  progress["WheelOfFortune"]["ID"].append(0);
  progress["Version"] = "1.5.1";
  doc["LoginStatus"] = false;
  return doc;
}

// A daily reward record of the profile.
inline Json::Value DailyRecord(long lastrun, int day) {
  Json::Value r;
  r["lastrun"] = static_cast<Json::Int64>(lastrun);
  r["currday"] = day;
  return r;
}

// Runs the body in a child process that the body or a save step kills
// (KillAtSave); fails when the child was not killed.
inline GamePlay::PlayerProfile::SaveStep& KillStep() {
  static GamePlay::PlayerProfile::SaveStep step;
  return step;
}
inline void KillAtSave(GamePlay::PlayerProfile::SaveStep step) {
  KillStep() = step;
  GamePlay::PlayerProfile::SetSaveStepHook([](GamePlay::PlayerProfile::SaveStep now) {
    if (now == KillStep()) ::raise(SIGKILL);
  });
}
inline void RunKilled(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    body();
    ::raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

// What a spin reported, one text per event: "U a|b|c|d|e|f",
// "S name k=v;k=v", "P item currency cost count", "stat".
struct Reports {
  std::vector<std::string> events;
  std::vector<std::string> sounds;
  bool analyticsOff = false;
  void Install(unsigned long seed) {
    Kivo::WheelOfFortuneLogic::Services& s = Kivo::WheelOfFortuneLogic::GetServices();
    s.swrve = [this](const std::string& name, const std::vector<std::string>& k,
                     const std::vector<std::string>& v) {
      std::string t = "S " + name + " ";
      for (size_t i = 0; i < k.size(); ++i) t += (i ? ";" : "") + k[i] + "=" + (i < v.size() ? v[i] : "?");
      events.push_back(t);
    };
    s.upsight = [this](const std::string& a, const std::string& b, const std::string& c,
                       const std::string& d, const std::string& e, const std::string& f) {
      events.push_back("U " + a + "|" + b + "|" + c + "|" + d + "|" + e + "|" + f);
    };
    s.purchaseItem = [this](const std::string& item, const std::string& cur, int cost, int n) {
      events.push_back("P " + item + " " + cur + " " + std::to_string(cost) + " " + std::to_string(n));
    };
    s.wheelSpinStat = [this] { events.push_back("stat"); };
    s.analyticsOff = [this] { return analyticsOff; };
    s.playSound = [this](const std::string& n) { sounds.push_back(n); };
    s.seed = [seed] { return seed; };
  }
  static void Uninstall() {
    Kivo::WheelOfFortuneLogic::GetServices() = Kivo::WheelOfFortuneLogic::DefaultServices();
  }
  bool Has(const std::string& prefix) const {
    for (const std::string& e : events)
      if (e.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
  }
};

class WheelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testsupport::useAppDataFolder(dir_.file("data"));
    Kivo::TInstances::GetTInst().mGameVersion = L"1.5.1";
    reports_.Install(7);
  }
  void TearDown() override {
    Reports::Uninstall();
    Kivo::SetAppDataFolderSource(nullptr);
  }
  // A profile saved as the document, loaded again from its file.
  static void Save(const Json::Value& doc) {
    GamePlay::PlayerProfile p;
    p.LoadProfile(doc);
    p.SaveProfile();
  }

  testsupport::TempDir dir_;
  std::string folder_;
  Reports reports_;
};

}  // namespace wheeltest
