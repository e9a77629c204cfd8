// The one owner of the game's data tables and tunable numbers. Every table is
// a file under "properties/" found through the search paths, so a downloaded
// update of it wins over the packaged one. The two settings files are read
// when the manager is made; every other table by the first getter that finds
// it empty.
#pragma once

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/data/EconomyTables.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/data/PuzzleTables.h"
#include "game/match3/contract/BonusData.h"

namespace Kivo {

class DataManager {
 public:
  static DataManager* getInstance();
  static void Shutdown();

  // properties/settings.xml
  int GetFirstRateIt() { return mFirstRateIt; }
  int GetRateEventsCount() { return mRateEventsCount; }
  int GetTimeTips() { return mTimeTips; }
  int GetShowLvlButtonStore() { return mShowLvlButtonStore; }
  int getShowLvlWheelOfFortune() { return mShowLvlWheelOfFortune; }
  int getTimePauseActionEvents() { return mTimePauseActionEvents; }
  int getTimeCheckDelay() { return mTimeCheckDelay; }
  int getLocalActionStartLevel() { return mLocalActionStartLevel; }
  int getLocalActionTimer() { return mLocalActionTimer; }
  int getLocalActionInterval() { return mLocalActionInterval; }
  int getLocalActionBankStartLevel() { return mLocalActionBankStartLevel; }
  int getFBLoginCost() { return mFBLoginCost; }
  int getFBWaitTime() { return mFBWaitTime; }
  std::string getFBLink() { return mFBLink; }
  // The Open Graph objects app requests name: lives (asks for a life too),
  // moves and gifts; the developer app has a set of its own. Empty where
  // the settings give none.
  struct FacebookObjects {
    std::string lives, moves, gifts;
  };
  const FacebookObjects& getFBObjects(bool development) const { return mFBObjects[development ? 1 : 0]; }
  int getBankPurchaseTimeout() { return mBankPurchaseTimeout; }
  int getGeolocationTimeout() { return mGeolocationTimeout; }
  std::pair<int, bool> getOpeningStoreParams() {
    return {mOpeningStoreTimeout, mOpeningStoreSwitch};
  }
  // These three read settings.xml again while their value is 0.
  int GetTimeForRestoreLife();
  int GetMessengerPigeonTimer();
  int GetBankTimeOut();

  // properties/server_settings.xml, read again while it has not been read.
  std::string GetServerUrl();
  std::string GetRestAPI();
  std::string GetAppID();
  int GetGameUpdateInterval();  // seconds
  std::string GetStatsURL(bool development);
  std::string GetApiKey(bool development);

  void loadSettings();
  void loadServerSettings();
  void unloadServerSettings();

  void setChangeTips(bool on) { mChangeTips = on; }
  bool getChangeTips() { return mChangeTips; }
  void setHelpString(const std::wstring& text) { mHelpString = text; }
  std::wstring getHelpString() { return mHelpString; }

  void loadPathCheckLists();
  void unloadPathCheckLists();
  // True for a path in one of this device's folders or in no resolution
  // folder at all.
  bool PathIsRelevant(const std::wstring& path);
  // Strips the first resolution prefix the path starts with.
  void GetRootPath(std::wstring& path);

  void unloadAll();
  // After an update was unpacked (or the updates folder dropped): every table
  // read again. The castles keep what was read before.
  void reloadAll();
  // Copies this device's entries of the mounted update archive into
  // app-data + updateFolder + "/".
  void UnpackArcive(const std::string& updateFolder);

  // properties/match3_puzzle.xml
  PuzzleData* getPuzzleData();
  void loadPuzzleData();
  void unloadPuzzleData();

  // properties/map_new.xml
  std::vector<Chapter*> getChapters();
  // Null for an id the map lacks.
  Chapter* getChapterById(int id);
  int getChapterByLevel(int level);
  int getStageByLevel(int level);
  std::list<int> getLevelListInStage(int stage);
  int getMaxMapLevel();
  void loadMap();
  void unloadMap();

  // properties/castles.xml
  std::vector<sCastle*> getCastles();
  sCastle* getCastleByID(int id);
  sCastle* getCastleByStage(int stage);
  int getCastleIdByLevel(int level);
  int getCastlePrizesNum(int id, const std::string& type);
  void loadCastles();
  void unloadBuildsData();

  // properties/buildings.xml
  std::vector<Chest*> getChests();
  std::vector<std::string> GetBuildingsNames();
  std::string GetCarriagesName(int id);
  void loadChests();
  void unloadChests();

  // properties/achievements.xml, properties/awards.xml
  std::map<int, Achievement*> getAchievements();
  std::map<int, int> getCarriageLevels();
  void loadAchievements();
  void unloadAchievements();
  void loadAwardsData();
  void unloadAwardsData();

  // properties/bank.xml
  std::vector<Bundle*> getBundles();
  int getItemPrice(const std::string& name);
  int getItemBuyCount(const std::string& name);
  int getLivesPrice() { return getItemPrice("lives"); }
  int getMovesPrice() { return getItemPrice("moves"); }
  int getHammerPrice() { return getItemPrice("hammer"); }
  int getVertLinePrice() { return getItemPrice("vert_line"); }
  int getShufflePrice() { return getItemPrice("shuffle"); }
  int getExchangePrice() { return getItemPrice("exchange"); }
  int getWheelOfFortunePrice() { return getItemPrice("wheelOfFortune"); }
  int getHammerBuyCount() { return getItemBuyCount("hammer"); }
  int getVertLineBuyCount() { return getItemBuyCount("vert_line"); }
  int getShuffleBuyCount() { return getItemBuyCount("shuffle"); }
  int getExchangeBuyCount() { return getItemBuyCount("exchange"); }
  std::map<std::string, float> getPricesForSwrve();
  void loadStoreData();
  void unloadStoreData();

  // properties/boosters.xml
  std::map<std::string, Booster*> getBoosters();
  void loadBoosters();
  void unloadBoosters();

  // properties/daily_reward.json
  int getDailyRewardLevel();
  std::list<int> getDailyRewards();
  void loadDailyRewardData();

  // properties/bonus.xml
  sBonusData GetBonusData(int id);
  void loadBonus();

  // "GAME_HELP_0", "GAME_HELP_1", ... of the string tables
  std::vector<std::wstring> getHelpStrings();
  void loadGameHelpString();
  void unloadGameHelpString();

  // Until a settings file is read (and when none reads) the values are
  // those of a file that lacks them.
  int mGameMemorySize = 10;
  int mNotificationsDev = 1;
  int mNotificationsMax = 3;
  int mFirstPlaceStartLevel = 1;
  std::vector<std::string> mProgressProfileKeys;
  std::vector<std::string> mDeviceProfileKeys;
  std::vector<int> mFacebookConnectLevels;
  std::vector<std::wstring> mResolutionPrefixes;
  std::vector<std::wstring> mDeviceFolders;

 private:
  DataManager();
  ~DataManager();
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  static DataManager* instance;

  // The tables read on first use, in the unload order both unloadAll and
  // the destructor keep.
  void unloadTables();

  int mDailyRewardLevel = 0;
  std::list<int> mDailyRewards;
  std::vector<Chest*> mChests;
  bool mChestsLoaded = false;
  std::vector<Bundle*> mBundles;
  std::vector<Award*> mAwards;
  std::map<int, int> mCarriageLevels;
  std::map<std::string, ItemsPrice*> mItemPrices;
  std::map<std::string, float> mPurchasePrices;
  std::map<int, Achievement*> mAchievements;
  std::map<std::string, Booster*> mBoosters;
  std::map<int, std::string> mCarriageNames;
  PuzzleData* mPuzzleData = nullptr;
  std::map<int, Chapter*> mChapters;
  int mMaxMapLevel = 0;

  int mFirstRateIt = 7;
  int mRateEventsCount = 0;
  int mTimeTips = 0;
  int mShowLvlButtonStore = 18;
  int mShowLvlWheelOfFortune = 24;
  int mTimePauseActionEvents = 0;
  int mTimeCheckDelay = 0;
  int mLocalActionStartLevel = 20;
  int mLocalActionTimer = 86400;
  int mLocalActionInterval = 20;
  int mLocalActionBankStartLevel = 20;
  // The Facebook award and wait as the settings give them when they lack them.
  int mFBLoginCost = 59;
  int mFBWaitTime = 29;
  std::string mFBLink;
  FacebookObjects mFBObjects[2];  // release, developer
  int mBankPurchaseTimeout = 30;
  int mGeolocationTimeout = 0;
  int mOpeningStoreTimeout = 0;
  bool mOpeningStoreSwitch = false;
  int mTimeForRestoreLife = 0;
  int mMessengerPigeonTimer = 0;
  int mBankTimeOut = 0;

  std::vector<std::wstring> mHelpStrings;
  bool mChangeTips = false;
  bool mServerSettingsLoaded = false;
  std::wstring mHelpString;

  std::string mServerUrl;
  std::string mRestAPI;
  std::string mAppID;
  int mUpdateIntervalHours = 12;
  std::string mStatsURL;
  std::string mApiKey;
  std::string mDevStatsURL;
  std::string mDevApiKey;

  std::vector<sCastle*> mCastles;
  std::vector<sBonusData> mBonuses;
};

// A table file may hold several top-level elements or one root around them:
// the named element at the top, else under the document's first element.
pugi::xml_node TopLevelElement(const pugi::xml_document& doc, const char* name);

}  // namespace Kivo
