// What ties the map's castles to the levels: which castle bot waits on the
// level being played, and what the last won level changed for the map
// (a bad bot beaten, a cage opened, a castle completed). One per process,
// in memory only; what lasts is in the profile. Main thread only.
#pragma once

struct sBotInScene {
  int level = 0;
  int botId = 0;
  bool good = false;
  int castleId = 0;
};

struct sRemovedBot {
  int level = 0;
  bool goodState = false;
  bool wasGood = false;
};

class LocalBots {
 public:
  static LocalBots* GetInstance();
  static void Shutdown();
  ~LocalBots();
  LocalBots(const LocalBots&) = delete;
  LocalBots& operator=(const LocalBots&) = delete;

  // The bot on that level, or null; each call replaces the last one's.
  sBotInScene* GetBotInSceneByLevel(int level);
  int CheckFirstBotInStage(int level);
  void CheckCastle(bool botTaken, int level);
  void SetRemovedBot(int level, bool goodState);
  void ReleaseRemovedBot();
  void ReleaseBotInScene();

  int newBadBotLevel = -1;
  int freedStage = -1;
  int completedCastle = -1;
  int castleCoins = 0;
  int sceneLevel = 0;
  sRemovedBot* removedBot = nullptr;
  sBotInScene* botInScene = nullptr;

 private:
  LocalBots() = default;
};
