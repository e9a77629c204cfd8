// The game's own analytics: its fixed events, enriched with device and
// user fields and handed to the stats reporter, and the player's recent
// level results, kept in "local.prf" of the app-data folder. The stats key
// is a server setting; it goes only into the events, never into the log.
// Main thread only.
#pragma once

#include <json/json.h>

#include <list>
#include <map>
#include <string>

#include "game/economy/contract/EconomyWindows.h"

namespace Kivo {
namespace social {

class StatsInterface : public ::StatsInterface {
 public:
  enum gamestatus { lose = 0, win = 1, exit = 2 };

  static StatsInterface* GetInstance();
  static StatsInterface* Existing();
  // Saves the reporter's queue and destroys the instance (nothing without one).
  static void Shutdown();

  void Initialization(bool dev) override;
  // The same with the stats address and key at hand.
  void Initialization(const std::string& url, const std::string& key);
  void Sync() override;
  void Save();
  void OnFocusLost() override;
  void End() override { Shutdown(); }

  void Profile() override;
  void Login() override;
  void LevelEnd(int level, const std::string& state, const std::string& last3, const std::string& last5) override;
  void Coins(int balance);
  void Powerup(const std::string& counts);
  void WheelSpin() override;
  void Purchase(int amount, const std::string& price, int level, const std::string& iapId,
                const std::string& offerId) override;
  void Friends(int count) override;
  void LevelStart(int level) override;

  void SendEventFull(const std::string& type, std::map<std::string, std::string> params);
  void SendEventDefault(const std::string& type, std::map<std::string, std::string> params);
  std::map<std::string, std::string> GetProfileParams();

  void PlayersGamesInfo(int status) override;
  void SetPlayersGamesInfo(const std::string& result);
  std::string LastGameStatus(int count) override;
  // "1.5.0" for the current layout, "1.4.0" when an older file was read.
  std::string LoadData(const std::string& userId);
  void SaveData();

  const std::list<std::string>& Games() const { return mGames; }
  const Json::Value& Document() const { return mDocument; }
  bool LoginSent() const { return mLoginSent; }
  // The largest text "local.prf" can hold: its length is a signed 16-bit number.
  static constexpr size_t kMaxText = 32767;

  ~StatsInterface() override = default;

 private:
  StatsInterface();
  std::string UserId();
  std::string FilePath();

  std::string mApiKey;
  std::list<std::string> mGames;
  Json::Value mDocument;
  bool mLoginSent = false;
  int mMaxGames = 10;
};

}  // namespace social
}  // namespace Kivo
