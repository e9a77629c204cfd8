// What ties the map's castles to the levels: which castle bot waits on the
// level being played, and what the last won level changed for the map (a
// bad bot beaten, a cage opened, a castle completed), with the castle
// analytics. One per process, in memory only; what lasts is in the
// profile's castle records (castleparts::Progress). Main thread only.
#pragma once

struct sBotInScene {
  int level = 0;
  int botId = 0;  // the castle table's bot of that level, 0 when none
  bool good = false;
  int castleId = 0;
};

struct sRemovedBot {
  int level = 0;
  bool goodState = false;  // the castle's state after the win is 1
  bool wasGood = false;
};

class LocalBots {
 public:
  static LocalBots* GetInstance();
  static void Shutdown();
  ~LocalBots();
  LocalBots(const LocalBots&) = delete;
  LocalBots& operator=(const LocalBots&) = delete;

  // The castle bot on that level, or null. Each call frees the last call's
  // record, so its pointer must not be kept.
  sBotInScene* GetBotInSceneByLevel(int level);
  // Gives the castle of the level's stage its first record when it has
  // none; the first level of the new record, else 0.
  int CheckFirstBotInStage(int level);
  // Once per won level: advances the castle when its bot was taken and
  // tells the analytics either way.
  void CheckCastle(bool botTaken, int level);
  void SetRemovedBot(int level, bool goodState);
  void ReleaseRemovedBot();
  void ReleaseBotInScene();

  int newBadBotLevel = -1;
  int freedStage = -1;
  int completedCastle = -1;
  int castleCoins = 0;
  int sceneLevel = 0;
  sRemovedBot* removedBot = nullptr;  // owned
  sBotInScene* botInScene = nullptr;  // owned

 private:
  LocalBots() = default;
  void SendTakenAnalytics(int level, int castleId, int state, int count);
  void SendNotTakenAnalytics(int level);
};
