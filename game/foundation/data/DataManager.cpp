/*
 * Holds the game's settings, server settings and data tables behind a single shared instance, and
 * decides which resolution folders suit this device. The constructor reads the two settings files,
 * and several getters read them again when their value still looks unloaded. A failed read of the
 * general settings keeps the old values, while a failed read of the server settings leaves them
 * empty. The path lists are separate: they are built by loadPathCheckLists and then consulted by
 * PathIsRelevant and GetRootPath.
 */
#include "game/foundation/data/DataManager.h"

#include <cctype>
#include <cstdlib>

#include "game/foundation/data/TInstances.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"

namespace Kivo {

DataManager* DataManager::instance = nullptr;

// Finds the element either at the top of the document or one level below the root element, so for
// the name map both a bare map and a map inside a wrapper are found. Deeper ones are not. The
// result is a null node when neither exists.
pugi::xml_node TopLevelElement(const pugi::xml_document& doc, const char* name) {
  if (pugi::xml_node top = doc.child(name)) return top;
  return doc.document_element().child(name);
}

DataManager* DataManager::getInstance() {
  if (!instance) instance = new DataManager;
  return instance;
}

// Pointers from getInstance are dead after this. A later getInstance builds a new object and reads
// the settings files again.
void DataManager::Shutdown() {
  delete instance;
  instance = nullptr;
}

DataManager::DataManager() {
  MPTK::logMessage("DataManager constructor call");
  loadSettings();
  mChangeTips = false;
  mHelpString.clear();
  mServerSettingsLoaded = false;
  mStatsURL.clear();
  mApiKey.clear();
  loadServerSettings();
  for (Bundle* b : mBundles) delete b;
  mBundles.clear();
}

DataManager::~DataManager() {
  MPTK::logMessage("DataManager destructor call");
  unloadTables();
  unloadBuildsData();
  unloadPathCheckLists();
}

// Shared by the destructor and unloadAll. A new table needs its unload call here so that both
// paths release it.
void DataManager::unloadTables() {
  unloadPuzzleData();
  unloadMap();
  unloadAchievements();
  unloadBoosters();
  unloadStoreData();
  unloadAwardsData();
  unloadChests();
  unloadGameHelpString();
}

void DataManager::loadSettings() {
  pugi::xml_document doc;
  pugi::xml_parse_result result = TInstances::GetTInst().LoadFile("properties/settings.xml", doc);
  if (!result) {
    MPTK::logMessage("settings.xml load error: %s, using old data", result.description());
    return;
  }
  pugi::xml_node s = doc.child("Settings");
  // pugixml returns null nodes and attributes for what is absent, so the chain needs no checks and
  // a missing element, attribute or even the whole Settings node gives the default.
  auto get = [&s](const char* element, const char* attribute, int def) {
    return s.child(element).attribute(attribute).as_int(def);
  };
  mFirstRateIt = get("FirstRateIt", "level_rate", 7);
  mRateEventsCount = get("RateEvents", "count", 10);
  mTimeTips = get("ChangeTimeTips", "tips_time", 5);
  mShowLvlButtonStore = get("ShowButtonStore", "open_level", 18);
  mShowLvlWheelOfFortune = get("ShowWheelOfFortune", "open_level", 24);
  mTimePauseActionEvents = get("TimePauseActionEvents", "time", 0);
  mTimeCheckDelay = get("TimeCheckDataDelay", "time", 0);
  mLocalActionStartLevel = get("LocalAction", "start_level", 20);
  mLocalActionTimer = get("LocalAction", "timer", 86400);
  mLocalActionInterval = get("LocalAction", "interval", 20);
  mLocalActionBankStartLevel = get("LocalActionBank", "start_level", 20);
  mGameMemorySize = get("LocalFile", "game_memory_size", 10);
  mFBLoginCost = get("FacebookLogin", "cost", 59);
  mFBWaitTime = get("FacebookWait", "time", 29);
  mFBLink = s.child("FacebookLink").attribute("link").as_string("");
  // Index 0 takes the release objects and index 1 the developer ones.
  for (int dev = 0; dev < 2; ++dev) {
    pugi::xml_node objects = s.child("FacebookObjects").child(dev ? "developer" : "release");
    mFBObjects[dev] = {objects.attribute("lives").as_string(""), objects.attribute("moves").as_string(""),
                       objects.attribute("gifts").as_string("")};
  }
  mNotificationsDev = get("Notifications", "dev", 1);
  mNotificationsMax = get("Notifications", "max", 3);
  mBankPurchaseTimeout = get("Bank", "PurchaseTimeout", 30);
  mGeolocationTimeout = get("Geolocation", "timeout", 60);
  mOpeningStoreTimeout = get("OpeningStoreParams", "timeout", 15);
  mOpeningStoreSwitch = s.child("OpeningStoreParams").attribute("switch").as_bool(false);
  // Appended, not replaced: the map only asks whether a level is listed.
  mFacebookConnectLevels.push_back(get("FacebookConnectWindow", "lvl1", 8));
  mFacebookConnectLevels.push_back(get("FacebookConnectWindow", "lvl2", 22));
  mFirstPlaceStartLevel = get("FirstPlaceStart", "level", 1);
  mTimeForRestoreLife = get("MaxValueForTimerToRestoreLife", "timer", 1500);
  mMessengerPigeonTimer = get("messengerPigeonTimer", "time", 10);
  mBankTimeOut = get("bankTimeOut", "time", 15);

  // Cleared first because this method runs again on a reload, and the keys would otherwise be
  // listed twice. Each key then goes to one list only, the progress list unless forDevice is set.
  mProgressProfileKeys.clear();
  mDeviceProfileKeys.clear();
  for (pugi::xml_node key : s.child("ProfileKeys").children()) {
    std::string value = key.attribute("value").as_string("");
    if (key.attribute("forDevice").as_bool(false))
      mDeviceProfileKeys.push_back(value);
    else
      mProgressProfileKeys.push_back(value);
  }
}

// Zero stands for not loaded, so it triggers a read of the settings. If the element is absent the
// answer becomes 1500; if the file cannot be read, 0 is returned and the next call tries again.
int DataManager::GetTimeForRestoreLife() {
  if (mTimeForRestoreLife == 0) loadSettings();
  return mTimeForRestoreLife;
}

// The same rule as for the life timer, with 10 when the element is absent.
int DataManager::GetMessengerPigeonTimer() {
  if (mMessengerPigeonTimer == 0) loadSettings();
  return mMessengerPigeonTimer;
}

// Zero triggers a read here too, and 15 is the value for an absent element.
int DataManager::GetBankTimeOut() {
  if (mBankTimeOut == 0) loadSettings();
  return mBankTimeOut;
}

namespace {
// "https://127.0.0.1:PORT/..." and nothing that only starts like it
// ("https://127.0.0.1:1@elsewhere/").
bool IsLoopbackHttpsUrl(const std::string& url) {
  static const std::string kPrefix = "https://127.0.0.1:";
  if (url.compare(0, kPrefix.size(), kPrefix) != 0) return false;
  size_t at = kPrefix.size();
  const size_t digits = at;
  // At most five digits are taken as the port, and the cast keeps isdigit away from negative char
  // values, for which it is undefined.
  while (at < url.size() && at - digits < 5 && std::isdigit(static_cast<unsigned char>(url[at])))
    ++at;
  return at > digits && at < url.size() && url[at] == '/' &&
         url.find_first_of("@\\", at) == std::string::npos;
}
}  // namespace

void DataManager::loadServerSettings() {
  pugi::xml_document doc;
  pugi::xml_parse_result result =
      TInstances::GetTInst().LoadFile("properties/server_settings.xml", doc);
  // These are emptied before the result is checked, so a failed load leaves no address or key from
  // an earlier read in them.
  mAppID.clear();
  mRestAPI.clear();
  mServerUrl.clear();
  mStatsURL.clear();
  mApiKey.clear();
  if (!result) {
    MPTK::logMessage("server_settings.xml load error: %s", result.description());
    return;
  }
  pugi::xml_node android = doc.child("Settings").child("Android");
  auto text = [&android](const char* element) {
    return std::string(android.child(element).attribute("value").as_string(""));
  };
  mServerUrl = text("server_url");
  // A backend started beside the desktop game names its own address; only a
  // loopback one is taken, so the keys never go elsewhere this way.
  if (const char* beside = std::getenv("HALVEX_SERVER_URL")) {
    // A refused value leaves the address from the file in place.
    if (IsLoopbackHttpsUrl(beside))
      mServerUrl = beside;
    else
      MPTK::logMessage("HALVEX_SERVER_URL is not a loopback https address: ignored");
  }
  mRestAPI = text("rest_API");
  mAppID = text("app_ID");
  mUpdateIntervalHours = android.child("UpdateInterval").attribute("value").as_int(12);
  mStatsURL = text("StatsURL");
  mApiKey = text("ApiKey");
  mDevStatsURL = text("DevStatsURL");
  mDevApiKey = text("DevApiKey");
  // Set only at the end of a successful load, so while the file cannot be read after an unload,
  // each getter tries again.
  mServerSettingsLoaded = true;
}

// Also puts the update interval back to its default of 12 hours and clears the flag, which makes
// the next getter read the file.
void DataManager::unloadServerSettings() {
  mServerUrl.clear();
  mRestAPI.clear();
  mAppID.clear();
  mStatsURL.clear();
  mApiKey.clear();
  mDevStatsURL.clear();
  mDevApiKey.clear();
  mUpdateIntervalHours = 12;
  mServerSettingsLoaded = false;
}

std::string DataManager::GetServerUrl() {
  if (!mServerSettingsLoaded) loadServerSettings();
  return mServerUrl;
}

std::string DataManager::GetRestAPI() {
  if (!mServerSettingsLoaded) loadServerSettings();
  return mRestAPI;
}

std::string DataManager::GetAppID() {
  if (!mServerSettingsLoaded) loadServerSettings();
  return mAppID;
}

// The file gives hours and callers get seconds: the default of 12 becomes 43200.
int DataManager::GetGameUpdateInterval() {
  if (!mServerSettingsLoaded) loadServerSettings();
  return mUpdateIntervalHours * 3600;
}

std::string DataManager::GetStatsURL(bool development) {
  if (!mServerSettingsLoaded) loadServerSettings();
  return development ? mDevStatsURL : mStatsURL;
}

std::string DataManager::GetApiKey(bool development) {
  if (!mServerSettingsLoaded) loadServerSettings();
  return development ? mDevApiKey : mApiKey;
}

namespace {

// compare stops at the end of a shorter path, which then counts as different, so no length check
// is needed.
bool startsWith(const std::wstring& path, const std::wstring& prefix) {
  return path.compare(0, prefix.size(), prefix) == 0;
}

// Returns null when no row has the key, which the caller takes as no extra folder for this screen.
const wchar_t* folderByKey(
    const std::string& key,
    const std::initializer_list<std::pair<const char*, const wchar_t*>>& table) {
  for (const auto& row : table)
    if (key == row.first) return row.second;
  return nullptr;
}

}  // namespace

// Only appends, so the lists must be empty on entry; a second call without unloadPathCheckLists
// would double them.
void DataManager::loadPathCheckLists() {
  for (const wchar_t* p : {L"1136/", L"960x720/", L"1024x640/", L"1046/", L"1066/", L"1092/",
                           L"1138x640/", L"960/", L"2048/", L"750/", L"1138x768/", L"1228/",
                           L"1256/", L"1280/", L"1310/", L"1366/", L"1024/"})
    mResolutionPrefixes.push_back(p);
  // This folder suits every device, and a phone without retina gets no other.
  mDeviceFolders.push_back(L"1024/");

  const std::string key = MDisplay::getGameRatio().key;
  const bool retina = MDisplay::isRetina();
  const wchar_t* folder = nullptr;
  if (TInstances::GetTInst().mIsPhone) {
    if (!retina) return;
    mDeviceFolders.push_back(L"960/");
    folder = folderByKey(key, {{"_88", L"1136/"},
                               {"_40", L"960x720/"},
                               {"_32", L"1024x640/"},
                               {"_44", L"1046/"},
                               {"_53", L"1066/"},
                               {"_66", L"1092/"},
                               {"_89", L"1138x640/"}});
  } else if (retina) {
    folder = L"2048/";
  } else {
    folder = folderByKey(key, {{"750", L"750/"},
                               {"_57", L"1138x768/"},
                               {"_102", L"1228/"},
                               {"_116", L"1256/"},
                               {"_128", L"1280/"},
                               {"_143", L"1310/"},
                               {"_171", L"1366/"}});
  }
  if (folder) mDeviceFolders.push_back(folder);
}

void DataManager::unloadPathCheckLists() {
  mResolutionPrefixes.clear();
  mDeviceFolders.clear();
}

// The device folders must be tested first, because they also stand in the list of resolution
// prefixes and would be refused there. On a retina tablet 2048/a.png is relevant, 1366/a.png is
// not, and properties/a.xml is, since it has no resolution prefix.
bool DataManager::PathIsRelevant(const std::wstring& path) {
  for (const std::wstring& f : mDeviceFolders)
    if (startsWith(path, f)) return true;
  for (const std::wstring& p : mResolutionPrefixes)
    if (startsWith(path, p)) return false;
  return true;
}

// Removes one leading resolution folder in place, so 1138x640/ui/a.png becomes ui/a.png, and
// leaves other paths alone. The slash in each prefix keeps 960/ from matching 960x720/.
void DataManager::GetRootPath(std::wstring& path) {
  for (const std::wstring& p : mResolutionPrefixes) {
    if (startsWith(path, p)) {
      path = path.substr(p.size());
      return;
    }
  }
}

// The values from settings.xml are not reset here, so if that file cannot be read during reloadAll
// the game goes on with the old ones. The path lists stay empty until UnpackArcive needs them
// again.
void DataManager::unloadAll() {
  MPTK::logMessage("DataManager unload all data");
  unloadTables();
  unloadServerSettings();
  unloadPathCheckLists();
  mBonuses.clear();
}

}  // namespace Kivo
