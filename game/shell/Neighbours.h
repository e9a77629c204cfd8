// What the shell asks of the subsystems above it (the level interface, the
// profile and cloud, the map, social, economy), of the foundation pieces not
// in the game yet (the stage, the texture groups, the sound table) and of its
// own later windows. Each group is a small interface; GetNeighbours() gives
// the ones in use. Until their owners are built, StandIns.cpp answers for
// them; tests install recording fakes. The stage is the real centre stage,
// reached the same way so tests can follow its pushes and pops.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"

namespace Kivo {
class Widget;
}

#include "game/foundation/stage/StageListener.h"
#include "game/profile/contract/LoginProfile.h"
#include "game/social/contract/FacebookSession.h"

namespace Kivo {

// The centre stage (VoruZuvuder::Stage): named actors on a stack.
class ShellStage {
 public:
  virtual ~ShellStage() = default;
  // The widget the widget manager updates and draws the actors through.
  virtual Widget* GetStageWidget() = 0;
  virtual void Push(const KivoString& name, Widget* widget, VoruZuvuder::StageListener* listener,
                    bool fullScreen, int transition) = 0;
  virtual void Pop(int code, int transition) = 0;
  virtual bool IsActorExist(const KivoString& name) = 0;
};

// The texture-atlas groups of "properties/res.xml" and the sound table.
class FoundationExtras {
 public:
  virtual ~FoundationExtras() = default;
  virtual void LoadXml(const std::string& group, bool load) = 0;
  virtual void SetTextureChapter(int chapter) = 0;
  // Seconds between two resources of the phase.
  virtual void BeginBackgroundLoading(int phase, float interval) = 0;
  // True while background loading still works.
  virtual bool UpdateLoading(float seconds) = 0;
  virtual int GetLoadingPhase() = 0;
  virtual void LoadCommon() = 0;
  virtual void FreeTexture(const std::string&) {}
  virtual void ResourcesShutdown() = 0;
  virtual void PlaySound(const std::string& name, bool loop) = 0;
  virtual void SoundShutdown() = 0;
};

// The match-3 screen frame and its board.
class LevelServices {
 public:
  virtual ~LevelServices() = default;
  virtual void RunLevel(bool fromMenu) = 0;
  virtual void ReleasePuzzle() = 0;
  // A board plays a timed level and is not blocked: focus loss pauses it.
  virtual bool HasPausableTimedBoard() = 0;
  virtual void PauseLevel() = 0;
  // The tutorial manager reloads its step from the profile.
  virtual void CheckTutorialStep() {}
  // The graphics context was lost, and came back.
  virtual void UnloadTextures() {}
  virtual void RestoreTextures() {}
};

// The player profile, server time, the backend clients and content updates.
class ProfileServices {
 public:
  virtual ~ProfileServices() = default;
  virtual void LoadProfile() = 0;
  virtual void CompareProfileWithBalance() = 0;
  virtual void SaveProfile() = 0;
  virtual int GetHearts() = 0;
  virtual int GetMaxHearts() = 0;
  virtual int GetTimer() = 0;
  virtual long GetGameTime() = 0;
  virtual void SetHearts(int hearts) = 0;
  virtual void SetTimer(int seconds) = 0;
  virtual void SetGameTime(long seconds) = 0;
  virtual std::vector<int> GetCompletedCastles() = 0;
  virtual bool IsFacebookLogged() = 0;
  virtual bool IsFirstLaunchMatch3() = 0;
  // The pending progress-conflict window, handed over once (null when none).
  virtual Widget* TakeQuestionWindow() = 0;
  virtual int GetCurrentMatch3Level() = 0;
  virtual int GetCarriageLevel() = 0;
  virtual int GetCoins() = 0;
  virtual double GetUpdateVersion() = 0;
  virtual std::string GetProgressId() = 0;
  virtual std::string GetDeviceId() = 0;
  virtual int GetPurchaseCount() = 0;
  virtual void SetCurrentChapter(int chapter) = 0;
  virtual void SetGPLogin(bool on) = 0;
  virtual bool IsMultidev() = 0;
  // Developer: every level up to the number opened with that many stars.
  virtual void UnlockAllLevels(int level, int stars) = 0;
  // The in-memory hand-over values, never saved.
  virtual bool GetBoolValue(const std::string& key, bool fallback) = 0;
  virtual void SetBoolValue(const std::string& key, bool value) = 0;
  virtual bool HaveBoolValue(const std::string& key) = 0;
  virtual void RemoveBoolValue(const std::string& key) = 0;
  virtual int GetIntegerValue(const std::string& key, int fallback) = 0;
  // Whether the sale action of that kind ("bank"...) runs now.
  virtual bool GetActionActive(const std::string&) { return false; }
  // The sale action's end in server seconds; switching it off; the level it
  // ended at.
  virtual long GetActionEndTime(const std::string&) { return 0; }
  virtual void SetActionActive(bool, const std::string&) {}
  virtual void SetActionFinishLevel(int) {}
  // The pending progress questions are dropped (Play was pressed).
  virtual void RemoveLoadQuestions() {}
  // A fresh profile in place of the player's (the developer's clear-progress).
  virtual void CreateNewUser() {}
  // Set while freshly updated content loads, saved at once, so a crash
  // meanwhile is seen at the next start.
  virtual void SetDynamicCrashFlag(bool) {}
  virtual int GetCurrentChapter() { return 1; }
  // The player signed in to the game services once: sign in again.
  virtual bool GetGPLogin() { return false; }
  virtual void RemoveIntegerValue(const std::string& key) = 0;
  virtual void ProfileShutdown() = 0;

  virtual long ServerTimeNow() = 0;
  virtual void ServerTimeUpdate() = 0;
  virtual void ServerTimeLostFocus() = 0;
  virtual void ServerTimeGotFocus() = 0;
  virtual void ServerTimeRefresh() = 0;
  virtual void ServerTimeShutdown() = 0;

  virtual void SyncUpdate() = 0;
  virtual bool SyncIsConnecting() = 0;
  virtual bool SyncLastConnectionFailed() = 0;
  virtual void SyncShutdown() = 0;
  virtual void QueryCheckQueue() = 0;
  virtual void QueryMessage(int id, const char* text) = 0;
  virtual void QueryShutdown() = 0;

  virtual void CheckForGameUpdate() = 0;
  virtual void CheckForUpdates() = 0;
  virtual void CloudUpdate() = 0;
  virtual float GetUpdatingProgress() = 0;
  virtual bool IsUpdateFailed() = 0;
  virtual void CloudShutdown() = 0;

  virtual void CheckSupportData() = 0;
  virtual void SupportShutdown() = 0;
  virtual void ParseShutdown() = 0;
};

// The map-screen frame, its HUD and the castle-bot tracker.
class MapServices {
 public:
  virtual ~MapServices() = default;
  // The frame is made with the screen flow; it reads the all-panels layout.
  virtual void CreateFrame() = 0;
  virtual void DeleteFrame() = 0;
  virtual void RunMap(bool notFromMenu) = 0;
  virtual void ClearScene() = 0;
  virtual void ClearData() = 0;
  virtual void DropSceneReference() = 0;
  virtual void EnterForeground() = 0;
  // False when there is no scene with an upper interface to take it.
  virtual bool InitSwrveAction(const char* text) = 0;
  virtual void LocalBotsShutdown() = 0;
  // The map HUD, when a map scene with one exists.
  virtual bool HasUpperInterface() { return false; }
  virtual void SetBankButtonVisible(bool) {}
  virtual void UpdateCoinsText(bool) {}
};

// Facebook, friends and the news client.
class SocialServices {
 public:
  virtual ~SocialServices() = default;
  // 0 logged in, 1 logged out, 2 logging in. Without the social library
  // the game stays logged out and has no friends.
  virtual int GetLoginState() { return 1; }
  virtual bool HasAccountInfo() { return false; }
  virtual void FacebookUpdate() {}
  virtual void SetEventFromFacebook(const Json::Value&) {}
  virtual void CheckRequests(const std::string&) {}
  virtual void CheckLoginStatus() {}
  virtual void FacebookLogout() {}
  virtual void FacebookShutdown() {}
  // The local player's own friend record, kept by the game-wide instance.
  virtual bool HasOwnRecord() = 0;
  virtual void MakeOwnRecord(int level, int carriageLevel) = 0;
  virtual void SetOwnAvatar(const std::string& name, SharedItemRef<KivoImage> image,
                            const KivoString& displayName) = 0;
  virtual void ReleaseOwnAvatar() = 0;
  virtual void FriendRelease() {}
  virtual int GetPlayingFriendCount() { return 0; }
  virtual int GetFriendCount() { return 0; }
  virtual void NotificationsUpdate() = 0;
  virtual void NotificationsRefresh() = 0;
  virtual void NotificationsShutdown() = 0;
  // The player's pending Facebook requests, all pages in, for the mailbox.
  virtual void NotificationsAcceptRequests(const std::vector<std::string>& /*requestIds*/) {}
  // The developers' news (loaded: its image is in) and the friends' news
  // (kind 1 building, 2 carriage, 3 level, 4 with a number).
  struct DevNews {
    std::string text;
    bool loaded = false;
  };
  struct FriendNews {
    std::string facebookId;
    int kind = 0;
    int number = 0;
  };
  virtual std::vector<DevNews> GetDevMail() { return {}; }
  virtual std::vector<FriendNews> GetFriendsNews() { return {}; }
  // False when the friend list has no friend of that id.
  virtual bool GetFriendName(const std::string&, KivoString*) { return false; }
};

// The own analytics, triggers, offers, the store and the sales.
class EconomyServices {
 public:
  virtual ~EconomyServices() = default;
  virtual void StatsInitialization(bool developerMode) = 0;
  virtual void StatsOnFocusLost() = 0;
  virtual void StatsShutdown() = 0;
  virtual void CreateTriggersOffersStore() = 0;
  virtual void TriggerUpdate() = 0;
  virtual void TriggerShutdown() = 0;
  virtual void OfferEvent(int event) = 0;
  virtual void OfferShutdown() = 0;
  virtual void StoreUpdate(float seconds) = 0;
  virtual void StoreShutdown() = 0;
  virtual void StocksCheckGotFocus() = 0;
  virtual void StocksShutdown() = 0;
  // The sales check the store's active sale; the own analytics send their queue.
  virtual void StocksValidateStoreActiveStock() {}
  virtual void StatsSync() {}
};

// The platform's game services (leaderboards, achievements).
class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual void Authenticate() = 0;
  virtual bool IsPlayerAuthenticated() = 0;
  virtual void LoadAchievements() = 0;
  // percent: 0 to 100.
  virtual void ReportAchievement(const std::string& /*id*/, float /*percent*/) {}
  virtual void SetPoint(int /*score*/, const std::string& /*leaderboard*/) {}
};

// The game's leaderboard: the text "LEADERBOARD_ID" of the properties, a
// neutral name when the texts have none.
std::string GameLeaderboardId();

// The shell's own windows that are built later: the main menu, the update
// prompt and the local notifications.
class ShellWindows {
 public:
  virtual ~ShellWindows() = default;
  virtual Widget* MakeMainMenu() = 0;
  virtual Widget* MakeUpdateWindow(int level) = 0;
  virtual void CancelAllLocalNotifs() = 0;
  virtual void Refresh_HealthRecovery() = 0;
  virtual void Refresh_EnterToGame() = 0;
  virtual void LocalNotifShutdown() = 0;
};

struct Neighbours {
  ShellStage* stage = nullptr;
  FoundationExtras* foundation = nullptr;
  LevelServices* level = nullptr;
  ProfileServices* profile = nullptr;
  MapServices* map = nullptr;
  SocialServices* social = nullptr;
  EconomyServices* economy = nullptr;
  ShellWindows* windows = nullptr;
  // The Facebook client and the profile's side of a login.
  FacebookSession* facebook = nullptr;
  GamePlay::LoginProfile* login = nullptr;
  GameServices* games = nullptr;
};

// The neighbours in use: the stand-ins unless SetNeighbours replaced them.
// A login member left null keeps its stand-in.
Neighbours& GetNeighbours();
void SetNeighbours(const Neighbours& neighbours);
// The stand-ins themselves.
Neighbours StandInNeighbours();

}  // namespace Kivo
