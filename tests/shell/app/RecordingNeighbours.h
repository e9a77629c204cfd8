// Recording fakes of everything the shell reaches through Neighbours: each
// call is logged by name, in order; the answers are plain fields a test sets.
// The stage is the real centre stage, with its pushes and pops logged.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/shell/Neighbours.h"
#include "game/shell/contract/ShellServices.h"

namespace shelltest {

// A window that deletes itself when the stage takes it off.
class TestWindow : public Kivo::Widget {
 public:
  // The base class is told first, while the widget is still whole; then the app is given the
  // widget to delete. A test that pushes such a window therefore neither deletes it nor touches
  // its pointer after the pop.
  void RemovedFromManager(Kivo::WidgetManager* manager) override {
    Kivo::Widget::RemovedFromManager(manager);
    Kivo::gKivoAppBase->SafeDeleteWidget(this);
  }
};

// One object plays all nine interfaces, so calls to different services land in a single list and a
// test can compare their order across services, for example that the profile is loaded before the
// loading screen is pushed. Several setters change the answer fields and the matching getters read
// them back, so the shell sees its own writes.
struct Recorder : Kivo::ShellStage,
                  Kivo::FoundationExtras,
                  Kivo::LevelServices,
                  Kivo::ProfileServices,
                  Kivo::MapServices,
                  Kivo::SocialServices,
                  Kivo::EconomyServices,
                  Kivo::ShellWindows,
                  Kivo::GameServices {
  // An entry is the call's name followed by its arguments, as in "UnlockAllLevels 5 3", with most
  // flags written as 1 or 0. Questions such as GetHearts are not logged, so the exact lists in the
  // tests do not depend on how often the shell asks.
  std::vector<std::string> calls;
  void rec(const std::string& c) { calls.push_back(c); }
  // Compares whole entries, arguments included: "Push" does not match "Push MainMenu". It does not
  // tell how often or when the call came; count or compare the list for that.
  bool called(const std::string& c) const {
    for (const auto& x : calls)
      if (x == c) return true;
    return false;
  }

  // Taken once, when the recorder is built. A test can also call it directly to pop a screen
  // without leaving an entry in the log.
  Kivo::ShellStage* real = Kivo::StandInNeighbours().stage;

  // answers
  std::deque<float> progress{100.0f};  // one value a poll; the last one stays
  bool updateFailed = false;
  int hearts = 5, maxHearts = 5, timer = 0;
  long gameTime = 1000, serverNow = 1000;
  std::vector<int> castles;
  bool firstLaunch = false;
  bool facebookLogged = false;
  Kivo::Widget* question = nullptr;
  // Saved flags and numbers, by key. A test plants a value before the start and looks here
  // afterwards to see whether the shell set or removed the key.
  std::map<std::string, bool> bools;
  std::map<std::string, int> ints;
  int loginState = 1;
  bool hasOwnRecord = false;
  int phase = 0;
  std::string deviceId = "D1";
  // The transition is not part of the "Pop" entry, so it is kept here; -1 means no pop has been
  // seen yet.
  int lastPopTransition = -1;
  bool bankSale = false;
  long bankSaleEnd = 0;
  int chapter = 1;
  bool gpLogin = false;
  bool gamesSignedIn = false;
  float lastInterval = -1;
  int loadingUpdates = 0;  // UpdateLoading answers "still working" this many times

  // The pointers all lead to this same object, each through a different base, so the recorder must
  // stay at its address and outlive whatever keeps the returned struct.
  Kivo::Neighbours neighbours() {
    Kivo::Neighbours n;
    n.stage = this;
    n.foundation = this;
    n.level = this;
    n.profile = this;
    n.map = this;
    n.social = this;
    n.economy = this;
    n.windows = this;
    n.games = this;
    return n;
  }

  // stage
  Kivo::Widget* GetStageWidget() override { return real->GetStageWidget(); }
  void Push(const Kivo::KivoString& name, Kivo::Widget* w, VoruZuvuder::StageListener* l, bool full,
            int t) override {
    // Logged before forwarding, so that calls made from inside the real push come after this
    // entry.
    rec("Push " + Kivo::KivoStringToString(name));
    real->Push(name, w, l, full, t);
  }
  void Pop(int code, int t) override {
    // Logged and stored before the real pop, which can lead straight on to other calls: when the
    // loading screen goes, the expected order is "Pop 0", then "TMainMenu".
    rec("Pop " + std::to_string(code));
    lastPopTransition = t;
    real->Pop(code, t);
  }
  bool IsActorExist(const Kivo::KivoString& name) override { return real->IsActorExist(name); }

  // foundation
  void LoadXml(const std::string& g, bool load) override {
    rec("LoadXml " + g + (load ? " load" : ""));
  }
  void SetTextureChapter(int c) override { rec("TextureChapter " + std::to_string(c)); }
  // The phase becomes current at once, so GetLoadingPhase right after this call returns p, though
  // nothing is loaded. The interval is left out of the entry and can be read from lastInterval.
  void BeginBackgroundLoading(int p, float interval) override {
    rec("BeginBackgroundLoading " + std::to_string(p));
    lastInterval = interval;
    phase = p;
  }
  // With loadingUpdates at 2 the answers are true, true, then false from there on. The default 0
  // makes loading finished at the first poll.
  bool UpdateLoading(float) override {
    if (loadingUpdates <= 0) return false;
    --loadingUpdates;
    return true;
  }
  int GetLoadingPhase() override { return phase; }
  void LoadCommon() override { rec("LoadCommon"); }
  void FreeTexture(const std::string& name) override { rec("FreeTexture " + name); }
  void ResourcesShutdown() override { rec("TResourceManager::Shutdown"); }
  void PlaySound(const std::string& n, bool) override { rec("PlaySound " + n); }
  void SoundShutdown() override { rec("TSoundSystem::Shutdown"); }

  // level
  void RunLevel(bool fromMenu) override { rec(std::string("PuzzleRoradu::Run ") + (fromMenu ? "1" : "0")); }
  void ReleasePuzzle() override { rec("ReleasePuzzle"); }
  bool HasPausableTimedBoard() override { return false; }
  void PauseLevel() override { rec("PauseLevel"); }
  void CheckTutorialStep() override { rec("TutorialManager::CheckTutorialStep"); }

  // profile
  void LoadProfile() override { rec("LoadProfile"); }
  void CompareProfileWithBalance() override { rec("CompareProfileWithBalance"); }
  void SaveProfile() override { rec("SaveProfile"); }
  int GetHearts() override { return hearts; }
  int GetMaxHearts() override { return maxHearts; }
  int GetTimer() override { return timer; }
  long GetGameTime() override { return gameTime; }
  // Clamps to 0..maxHearts: with the default maximum of 5, a write of -1 leaves 0 and a write of 9
  // leaves 5. A test that assigns the field directly bypasses this limit.
  void SetHearts(int h) override { hearts = h < 0 ? 0 : (h > maxHearts ? maxHearts : h); }
  void SetTimer(int s) override { timer = s; }
  void SetGameTime(long s) override { gameTime = s; }
  std::vector<int> GetCompletedCastles() override { return castles; }
  bool IsFacebookLogged() override { return facebookLogged; }
  bool IsFirstLaunchMatch3() override { return firstLaunch; }
  Kivo::Widget* TakeQuestionWindow() override {
    Kivo::Widget* w = question;
    // Clearing the field hands the window over to the caller: a second call returns null, so the
    // same window cannot be pushed twice.
    question = nullptr;
    return w;
  }
  // This 7 and the carriage level 2 below are the numbers in the "MakeOwnRecord 7 2" entry that
  // the start-up tests expect, so they have to change together.
  int GetCurrentMatch3Level() override { return 7; }
  int GetCarriageLevel() override { return 2; }
  int GetCoins() override { return 150; }
  double GetUpdateVersion() override { return 1.5; }
  std::string GetProgressId() override { return "P1"; }
  std::string GetDeviceId() override { return deviceId; }
  int GetPurchaseCount() override { return 3; }
  void SetCurrentChapter(int c) override { rec("SetCurrentChapter " + std::to_string(c)); }
  void SetGPLogin(bool on) override { rec(std::string("SetGPLogin ") + (on ? "1" : "0")); }
  bool IsMultidev() override { return false; }
  void UnlockAllLevels(int level, int stars) override {
    rec("UnlockAllLevels " + std::to_string(level) + " " + std::to_string(stars));
  }
  // The fallback f is returned only when the key is absent; a key stored as false gives false even
  // if f is true. HaveBoolValue tells the two apart.
  bool GetBoolValue(const std::string& k, bool f) override {
    auto it = bools.find(k);
    return it == bools.end() ? f : it->second;
  }
  void SetBoolValue(const std::string& k, bool v) override { bools[k] = v; }
  bool HaveBoolValue(const std::string& k) override { return bools.count(k) != 0; }
  void RemoveBoolValue(const std::string& k) override { bools.erase(k); }
  int GetIntegerValue(const std::string& k, int f) override {
    auto it = ints.find(k);
    return it == ints.end() ? f : it->second;
  }
  void RemoveIntegerValue(const std::string& k) override { ints.erase(k); }
  void ProfileShutdown() override { rec("TProfile::Shutdown"); }
  // The bank sale is the one action modelled here. Any other kind reads as inactive with end time
  // 0, even after SetActionActive has logged it as switched on.
  bool GetActionActive(const std::string& kind) override { return kind == "bank" && bankSale; }
  long GetActionEndTime(const std::string& kind) override {
    return kind == "bank" ? bankSaleEnd : 0;
  }
  void SetActionActive(bool on, const std::string& kind) override {
    rec(std::string("SetActionActive ") + (on ? "1 " : "0 ") + kind);
    if (kind == "bank") bankSale = on;
  }
  void SetActionFinishLevel(int level) override {
    rec("SetActionFinishLevel " + std::to_string(level));
  }
  void RemoveLoadQuestions() override { rec("RemoveLoadQuestions"); }
  void CreateNewUser() override { rec("CreateNewUser"); }
  void SetDynamicCrashFlag(bool on) override {
    rec(std::string("SetDynamicCrashFlag ") + (on ? "1" : "0"));
  }
  int GetCurrentChapter() override { return chapter; }
  bool GetGPLogin() override { return gpLogin; }
  long ServerTimeNow() override { return serverNow; }
  // Update hooks such as this one are empty and leave no entry, so the log does not grow with the
  // number of frames a test runs.
  void ServerTimeUpdate() override {}
  void ServerTimeLostFocus() override { rec("ServerTime::LostFocus"); }
  void ServerTimeGotFocus() override { rec("ServerTime::GotFocus"); }
  void ServerTimeRefresh() override { rec("ServerTime::Refresh"); }
  void ServerTimeShutdown() override { rec("ServerTime::Shutdown"); }
  void SyncUpdate() override {}
  bool SyncIsConnecting() override { return false; }
  bool SyncLastConnectionFailed() override { return false; }
  void SyncShutdown() override { rec("ProfileSynchronizer::Shutdown"); }
  void QueryCheckQueue() override {}
  // A null text is logged as an empty one, because adding a null char pointer to a std::string is
  // undefined. Id 3 with null gives "Query_message 3 ", with the space still at the end.
  void QueryMessage(int id, const char* t) override {
    rec("Query_message " + std::to_string(id) + " " + (t ? t : ""));
  }
  void QueryShutdown() override { rec("QueryManager::Shutdown"); }
  void CheckForGameUpdate() override { rec("CheckForGameUpdate"); }
  void CheckForUpdates() override { rec("CheckForUpdates"); }
  void CloudUpdate() override {}
  // A script of {0, 1, 100} is answered as 0, 1, 100, 100 and so on. The value is copied before
  // pop_front removes it. The deque must hold at least one value, since front() on an empty one is
  // undefined.
  float GetUpdatingProgress() override {
    float p = progress.front();
    if (progress.size() > 1) progress.pop_front();
    return p;
  }
  bool IsUpdateFailed() override { return updateFailed; }
  void CloudShutdown() override { rec("CloudData::Shutdown"); }
  void CheckSupportData() override { rec("CheckSupportData"); }
  void SupportShutdown() override { rec("SupportData::Shutdown"); }
  void ParseShutdown() override { rec("ParseManager::Shutdown"); }

  // map
  void CreateFrame() override {
    rec("SceneRoradu");
    // Fills the settings cache that holds all panels, so panels_settings.xml has to be written
    // before the application starts; the settings tests then read the values cached here.
    Kivo::Settings::ExtractInterfaceSettings_all();
  }
  void DeleteFrame() override { rec("~SceneRoradu"); }
  void RunMap(bool notFromMenu) override {
    rec(std::string("SceneRoradu::Run ") + (notFromMenu ? "1" : "0"));
  }
  void ClearScene() override { rec("ClearScene"); }
  void ClearData() override { rec("ClearData"); }
  void DropSceneReference() override { rec("DropScene"); }
  void EnterForeground() override { rec("EnterForeground"); }
  // The text goes straight into a std::string, so it must not be null, unlike the text of
  // QueryMessage.
  bool InitSwrveAction(const char* t) override {
    rec(std::string("InitSwrveAction ") + t);
    return true;
  }
  void LocalBotsShutdown() override { rec("LocalBots::Shutdown"); }

  // social
  int GetLoginState() override { return loginState; }
  bool HasAccountInfo() override { return false; }
  void FacebookUpdate() override {}
  void SetEventFromFacebook(const Json::Value& e) override {
    Json::StreamWriterBuilder w;
    // An empty indentation makes JsonCpp write the value on one line without padding, so the entry
    // can be compared as plain text such as {"a":1}.
    w["indentation"] = "";
    rec("SetEventFromFacebook " + Json::writeString(w, e));
  }
  void CheckRequests(const std::string&) override { rec("CheckRequests"); }
  void CheckLoginStatus() override { rec("CheckLoginStatus"); }
  void FacebookLogout() override { rec("Facebook::Logout"); }
  void FacebookShutdown() override { rec("TFacebook::ShutDown"); }
  bool HasOwnRecord() override { return hasOwnRecord; }
  void MakeOwnRecord(int level, int carriage) override {
    rec("MakeOwnRecord " + std::to_string(level) + " " + std::to_string(carriage));
    // From here on HasOwnRecord answers true, so a caller that asks first does not make a second
    // record.
    hasOwnRecord = true;
  }
  // The image is noted as present or not and its reference is dropped on return, so the recorder
  // does not keep the picture alive. The first argument is ignored. With a picture and the name Me
  // the entry reads "SetOwnAvatar image Me".
  void SetOwnAvatar(const std::string&, Kivo::SharedItemRef<Kivo::KivoImage> image,
                    const Kivo::KivoString& name) override {
    rec(std::string("SetOwnAvatar ") + (image.Get() ? "image " : "none ") +
        Kivo::KivoStringToString(name));
  }
  void ReleaseOwnAvatar() override { rec("ReleaseOwnAvatar"); }
  void FriendRelease() override { rec("FriendManager::Release"); }
  int GetPlayingFriendCount() override { return 0; }
  int GetFriendCount() override { return 0; }
  void NotificationsUpdate() override {}
  void NotificationsRefresh() override { rec("Notifications::Refresh"); }
  void NotificationsShutdown() override { rec("Notifications::Shutdown"); }

  // economy
  void StatsInitialization(bool dev) override {
    rec(std::string("StatsInterface::Initialization ") + (dev ? "1" : "0"));
  }
  void StatsOnFocusLost() override { rec("StatsInterface::OnFocusLost"); }
  void StatsShutdown() override { rec("StatsInterface::Shutdown"); }
  // One entry stands for the three systems, so their order among themselves cannot be checked
  // through this log.
  void CreateTriggersOffersStore() override { rec("TriggerSystem OfferSystem StoreKit"); }
  void TriggerUpdate() override {}
  void TriggerShutdown() override { rec("TriggerSystem::Shutdown"); }
  void OfferEvent(int e) override { rec("OfferSystem::Event " + std::to_string(e)); }
  void OfferShutdown() override { rec("OfferSystem::Shutdown"); }
  void StoreUpdate(float) override {}
  void StoreShutdown() override { rec("StoreKit::ShutDown"); }
  void StocksCheckGotFocus() override { rec("Stocks::checkStockGotFocus"); }
  void StocksShutdown() override { rec("Stocks::Shutdown"); }
  void StocksValidateStoreActiveStock() override { rec("Stocks::validateStoreActiveStock"); }
  void StatsSync() override { rec("StatsInterface::Sync"); }

  // game services
  void Authenticate() override { rec("GameCenter_Authenticate"); }
  bool IsPlayerAuthenticated() override { return gamesSignedIn; }
  void LoadAchievements() override { rec("GameCenter_LoadAchievements"); }

  // windows
  Kivo::Widget* MakeMainMenu() override {
    // Marks the moment the window is made; the push has its own entry, so "TMainMenu" comes before
    // "Push MainMenu".
    rec("TMainMenu");
    // The recorder keeps no pointer. The window has to be pushed by the caller, since its deletion
    // hangs on being taken off the stage.
    return new TestWindow;
  }
  // The level is logged as received, so the entry shows which prompt the shell settled on: a
  // stored level of 3 arrives here as 2.
  Kivo::Widget* MakeUpdateWindow(int level) override {
    rec("UpdateWindow " + std::to_string(level));
    return new TestWindow;
  }
  void CancelAllLocalNotifs() override { rec("CancelAllLocalNotifs"); }
  void Refresh_HealthRecovery() override { rec("Refresh_HealthRecovery"); }
  void Refresh_EnterToGame() override { rec("Refresh_EnterToGame"); }
  void LocalNotifShutdown() override { rec("LocalNotif_Manager::Shutdown"); }
};

}  // namespace shelltest
