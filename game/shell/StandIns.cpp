// STAND-INS. Everything in this file answers for a piece that is not built
// yet, so the game starts and runs its screen flow meanwhile:
//   - the sound table (the texture groups are the real manager's);
//   - the match-3 screen frame (it shows the transition screen, then the
//     board of level 1 where the board is built), the player profile
//     (in memory, never saved),
//     server time and the backend clients (the profile library's backend
//     and content clients where it is linked, else the local clock, an idle
//     backend and no content update);
//   - the map-screen frame where the map layer is not linked (the
//     transition screen, then the level).
// Facebook, the friends and the news answer from the social library
// (OwnSocialServices); analytics, triggers, offers, store and sales from
// EconomyForwarding.cpp.
// Each owner's own code replaces its part by registering through
// SetNeighbours.
#include <ctime>
#include <map>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/stage/Stage.h"
#include "game/map/contract/MapShell.h"
#include "game/match3/contract/LevelBoard.h"
#include "game/profile/contract/BackendClient.h"
#include "game/profile/contract/ContentClient.h"
#include "game/profile/contract/Profile.h"
#include "game/profile/contract/ProfileOwner.h"
#include "game/shell/MainMenu.h"
#include "game/shell/Neighbours.h"
#include "game/shell/StandInParts.h"
#include "game/shell/TransitionLoading.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/notif/LocalNotif_Manager.h"
#include "game/shell/windows/UpdateWindow.h"
#include "halvex/android/MServiceFacades.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

// The texture groups are the real texture-atlas manager's; the sound table
// is a stand-in (nothing plays).
class FoundationStandIn : public FoundationExtras {
 public:
  void LoadXml(const std::string& group, bool load) override {
    TResourceManager::GetInstance()->LoadXml(group, load);
  }
  void SetTextureChapter(int) override {}
  void BeginBackgroundLoading(int phase, float interval) override {
    mPhase = phase;
    TResourceManager::GetInstance()->BeginBackgroundLoading(phase, interval);
  }
  bool UpdateLoading(float seconds) override {
    return TResourceManager::GetInstance()->Update(seconds) != 0;
  }
  int GetLoadingPhase() override { return mPhase; }
  void LoadCommon() override { TResourceManager::GetInstance()->LoadCommon(); }
  void FreeTexture(const std::string& name) override {
    TResourceManager::GetInstance()->FreeTexture(name, false);
  }
  void ResourcesShutdown() override { TResourceManager::Shutdown(); }
  void PlaySound(const std::string&, bool) override {}
  void SoundShutdown() override {}

 private:
  int mPhase = 0;
};

// The frames' stand-ins show the transition screen; the level's builds the
// board of level 1 there (the menu's parameters) and shows it after the
// screen, or logs that nothing follows it in a build without the board.
class LevelStandIn : public LevelServices,
                     public LevelLoadingSteps,
                     public VoruZuvuder::StageListener {
 public:
  void RunLevel(bool fromMenu) override {
    GetNeighbours().stage->Push(L"Match3_Loading", new TLoadingScreen(this, fromMenu), this, true, 0);
  }
  void OnPop(KivoString name, int code) override {
    if (name == L"Match3Puzzle") {
      // The stage never deletes what it popped: the board goes here.
      if (mShown == mBoard) ReleasePuzzle();
      if (mShown) gKivoAppBase->SafeDeleteWidget(mShown);
      mShown = nullptr;
      return;
    }
    if (name != L"Match3_Loading") return;
    if (!mBoard || code != 0) {
      MPTK::logMessage("No match-3 level in this build");
      return;
    }
    mShown = mBoard;
    GetNeighbours().stage->Push(L"Match3Puzzle", mBoard, this, true, 0);
  }
  void Synchronize() override {}
  void UnloadMap() override {}
  void ClearData() override {}
  void CreatePuzzle() override { mBoard = match3::CreateLevelBoard(1, 0, 1); }
  void CheckPuzzle() override {}
  // A board on the stage is deleted when it leaves it.
  void ReleasePuzzle() override {
    if (!mBoard) return;
    match3::ReleaseLevelBoard(mBoard);
    if (mBoard != mShown) gKivoAppBase->SafeDeleteWidget(mBoard);
    mBoard = nullptr;
  }
  bool HasPausableTimedBoard() override { return false; }
  void PauseLevel() override {}

 private:
  Widget* mBoard = nullptr;
  Widget* mShown = nullptr;
};

class ProfileStandIn : public ProfileServices, public GamePlay::LoginProfile {
 public:
  void ClearAllValues() override { mBools.clear(); }
  void ClearTempJson() override {}
  void TerminateRequests() override {
    if (mBackend) mBackend->SyncTerminate();
  }
  void LoadProfile() override {}
  void CompareProfileWithBalance() override {}
  void SaveProfile() override {}
  // The lives are the game profile's, which the level-end windows read and
  // give back to: a level's start takes its life from the same count.
  int GetHearts() override { return GamePlay::TProfile::GetProfile()->GetHearts(); }
  int GetMaxHearts() override { return 5; }
  int GetTimer() override { return mTimer; }
  long GetGameTime() override { return mGameTime ? mGameTime : ServerTimeNow(); }
  void SetHearts(int hearts) override {
    GamePlay::TProfile* profile = GamePlay::TProfile::GetProfile();
    profile->AddHearts((hearts < 0 ? 0 : (hearts > 5 ? 5 : hearts)) - profile->GetHearts());
  }
  void SetTimer(int seconds) override { mTimer = seconds; }
  void SetGameTime(long seconds) override { mGameTime = seconds; }
  std::vector<int> GetCompletedCastles() override { return {}; }
  bool IsFacebookLogged() override { return false; }
  bool IsFirstLaunchMatch3() override {
    return GamePlay::TProfile::GetProfile()->GetFirstLaunchMatch3();
  }
  Widget* TakeQuestionWindow() override { return nullptr; }
  int GetCurrentMatch3Level() override { return 1; }
  int GetCarriageLevel() override { return 0; }
  // The coins the level spends, so every counter shows what it pays with.
  int GetCoins() override { return GamePlay::TProfile::GetProfile()->GetCoins(); }
  double GetUpdateVersion() override { return 0; }
  std::string GetProgressId() override { return ""; }
  std::string GetDeviceId() override { return ""; }
  int GetPurchaseCount() override { return 0; }
  void SetCurrentChapter(int) override {}
  void SetGPLogin(bool) override {}
  bool IsMultidev() override { return false; }
  void UnlockAllLevels(int, int) override {}
  bool GetBoolValue(const std::string& key, bool fallback) override {
    auto it = mBools.find(key);
    return it == mBools.end() ? fallback : it->second;
  }
  void SetBoolValue(const std::string& key, bool value) override { mBools[key] = value; }
  bool HaveBoolValue(const std::string& key) override { return mBools.count(key) != 0; }
  void RemoveBoolValue(const std::string& key) override { mBools.erase(key); }
  int GetIntegerValue(const std::string&, int fallback) override { return fallback; }
  void RemoveIntegerValue(const std::string&) override {}
  // A new player: the in-memory values and lives start again.
  void CreateNewUser() override {
    mBools.clear();
    SetHearts(5);
    mTimer = 0;
  }
  void ProfileShutdown() override {}

  // The backend client's where the profile's library is in the build; else
  // the local clock and an idle backend.
  long ServerTimeNow() override {
    return static_cast<long>(mBackend ? mBackend->ServerTimeNow() : time(nullptr));
  }
  void ServerTimeUpdate() override {
    if (mBackend) mBackend->ServerTimeUpdate();
  }
  void ServerTimeLostFocus() override {
    if (mBackend) mBackend->LostFocus();
  }
  void ServerTimeGotFocus() override {
    if (mBackend) mBackend->GotFocus();
  }
  void ServerTimeRefresh() override {
    if (mBackend) mBackend->ServerTimeRefresh();
  }
  void ServerTimeShutdown() override {
    if (mBackend) mBackend->ServerTimeShutdown();
  }
  void SyncUpdate() override {
    if (mBackend) mBackend->SyncUpdate();
  }
  bool SyncIsConnecting() override { return mBackend && mBackend->SyncIsConnecting(); }
  bool SyncLastConnectionFailed() override {
    return mBackend && mBackend->SyncLastConnectionFailed();
  }
  void SyncShutdown() override {
    if (mBackend) mBackend->SyncShutdown();
  }
  void QueryCheckQueue() override {
    if (mBackend) mBackend->CheckQueue();
  }
  void QueryMessage(int id, const char* text) override {
    if (mBackend) mBackend->QueryMessage(id, text);
  }
  void QueryShutdown() override {
    if (mBackend) mBackend->QueryShutdown();
  }

  // The profile library's content client where it is linked; without it
  // there is no content to update and the loading screen goes on.
  void CheckForGameUpdate() override {
    if (mContent) mContent->CheckForGameUpdate();
  }
  void CheckForUpdates() override {
    if (mContent) mContent->CheckForUpdates();
  }
  void CloudUpdate() override {
    if (mContent) mContent->Update();
  }
  float GetUpdatingProgress() override {
    return mContent ? mContent->GetUpdatingProgress() : 100.0f;
  }
  bool IsUpdateFailed() override { return mContent && mContent->IsUpdateFailed(); }
  void CloudShutdown() override {
    if (mContent) mContent->Shutdown();
  }
  void CheckSupportData() override {
    if (mBackend) mBackend->CheckSupportData();
  }
  void SupportShutdown() override {
    if (mBackend) mBackend->SupportShutdown();
  }
  void ParseShutdown() override {
    if (mBackend) mBackend->ParseShutdown();
  }

 private:
  GamePlay::BackendClient* const mBackend = GamePlay::OwnBackendClient();
  GamePlay::ContentClient* const mContent = GamePlay::OwnContentClient();
  int mTimer = 0;
  long mGameTime = 0;
  std::map<std::string, bool> mBools;
};

class MapStandIn : public MapServices,
                   public MapLoadingSteps,
                   public VoruZuvuder::StageListener {
 public:
  void CreateFrame() override { Settings::ExtractInterfaceSettings_all(); }
  void DeleteFrame() override {}
  void RunMap(bool notFromMenu) override {
    GetNeighbours().stage->Push(L"MapLoading", new TLoadingScreen(this, !notFromMenu), this, true, 0);
  }
  // With no map to choose from, the player goes on to the next level.
  void OnPop(KivoString name, int code) override {
    if (name != L"MapLoading") return;
    MPTK::logMessage("No map in this build");
    if (code == 0) GetNeighbours().level->RunLevel(false);
  }
  void RefreshDataFromServer() override {}
  void UnloadPuzzle() override {}
  void CheckRequests(const std::string&) override {}
  void PreloadMap(bool) override {}
  void CheckBuild(bool) override {}
  void RecalcData(bool) override {}
  void ClearScene() override {}
  void ClearData() override {}
  void DropSceneReference() override {}
  void EnterForeground() override {}
  bool InitSwrveAction(const char*) override { return false; }
  void LocalBotsShutdown() override {}
};

class WindowsStandIn : public ShellWindows {
 public:
  // Not stand-ins: the shell's own main menu, update prompt and notifications.
  Widget* MakeMainMenu() override { return new TMainMenu; }
  Widget* MakeUpdateWindow(int level) override { return new UpdateWindow(level); }
  void CancelAllLocalNotifs() override { LocalNotif_Manager::GetInstance()->CancelAllLocalNotifs(); }
  void Refresh_HealthRecovery() override {
    LocalNotif_Manager::GetInstance()->Refresh_HealthRecovery();
  }
  void Refresh_EnterToGame() override { LocalNotif_Manager::GetInstance()->Refresh_EnterToGame(); }
  void LocalNotifShutdown() override { LocalNotif_Manager::ShutDown(); }
};

// Not a stand-in: the platform's game services.
class PlatformGameServices : public GameServices {
 public:
  void Authenticate() override { MGameCenterManager::GameCenter_Authenticate(); }
  bool IsPlayerAuthenticated() override {
    return MGameCenterManager::GameCenter_IsPlayerAuthenticated();
  }
  void LoadAchievements() override { MGameCenterManager::GameCenter_LoadAchievements(); }
  void ReportAchievement(const std::string& id, float percent) override {
    MGameCenterManager::GameCenter_ReportAchievement(id, percent);
  }
  void SetPoint(int score, const std::string& leaderboard) override {
    MGameCenterManager::GameCenter_SetPoint(score, leaderboard);
  }
};

// Not a stand-in: the game's centre stage.
class CentreStage : public ShellStage {
 public:
  Widget* GetStageWidget() override { return VoruZuvuder::Stage::GetCenterStage(); }
  void Push(const KivoString& name, Widget* widget, VoruZuvuder::StageListener* listener,
            bool fullScreen, int transition) override {
    VoruZuvuder::Stage::GetCenterStage()->Push(name, widget, listener, fullScreen, transition);
  }
  void Pop(int code, int transition) override {
    VoruZuvuder::Stage::GetCenterStage()->Pop(code, transition);
  }
  bool IsActorExist(const KivoString& name) override {
    return VoruZuvuder::Stage::GetCenterStage()->IsActorExist(name);
  }
};

Neighbours& Current() {
  static Neighbours neighbours = StandInNeighbours();
  return neighbours;
}

}  // namespace

Neighbours StandInNeighbours() {
  static CentreStage stage;
  static FoundationStandIn foundation;
  static LevelStandIn level;
  static ProfileStandIn profile;
  static MapStandIn map;
  static WindowsStandIn windows;
  static PlatformGameServices games;
  Neighbours n;
  n.stage = &stage;
  n.foundation = &foundation;
  n.level = match3::LevelShell() ? match3::LevelShell() : &level;
  n.profile = &profile;
  n.map = map::MapShell() ? map::MapShell() : &map;
  n.social = OwnSocialServices();
  n.economy = ForwardingEconomyServices();
  n.windows = &windows;
  n.facebook = OwnFacebookSession();
  n.login = &profile;
  if (ProfileServices* own = GamePlay::OwnProfileServices(&profile, &profile)) {
    n.profile = own;
    n.login = GamePlay::OwnLoginProfile();
  }
  n.games = &games;
  return n;
}

Neighbours& GetNeighbours() { return Current(); }
void SetNeighbours(const Neighbours& neighbours) {
  Current() = neighbours;
  // Callers that fake only some neighbours keep the stand-ins of the rest
  // (the platform's game services among them).
  const Neighbours standIns = StandInNeighbours();
  if (!Current().facebook) Current().facebook = standIns.facebook;
  if (!Current().login) Current().login = standIns.login;
  if (!Current().games) Current().games = standIns.games;
}

}  // namespace Kivo
