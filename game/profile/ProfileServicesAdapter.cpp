// The shell's profile services over the player profile. The backend,
// server time, content-update and support members go on to the shell's
// services, which hand them to the backend and content clients.
#include <cstdlib>
#include <string>

#include "game/profile/PlayerProfile.h"
#include "game/profile/contract/LoginProfile.h"
#include "game/profile/contract/ProfileOwner.h"
#include "game/shell/Neighbours.h"

namespace GamePlay {

namespace {

// One object answers both interfaces and keeps no profile data of its own. Members about the
// player's state go to the profile through P(); server time, sync, queries, updates and support go
// to mRest, and of the login members TerminateRequests goes to mRestLogin.
class ProfileServicesAdapter : public Kivo::ProfileServices, public LoginProfile {
 public:
  // The two pointers are kept as given, without a null check; the forwarding members dereference
  // them, so both must be valid by the time those are called.
  ProfileServicesAdapter(Kivo::ProfileServices* rest, LoginProfile* restLogin)
      : mRest(rest), mRestLogin(restLogin) {}

  // Asks GetProfile on every call and caches nothing, so a call after a shutdown works on whatever
  // GetProfile returns then. Do not keep the reference across PlayerProfile::Shutdown. The result
  // is dereferenced unchecked, so GetProfile must not return null here.
  static PlayerProfile& P() { return *PlayerProfile::GetProfile(); }

  void LoadProfile() override {
    // Passes a null JSON value as the document to load.
    P().LoadProfile(Json::Value());
    // A new player plays the tutorial only when the run asks for it.
    if (P().GetBoolValue("just_installed", false)) {
      // getenv returns null for an unset variable, hence the test before the string is built.
      // Exactly "1" turns the tutorial on; unset or any other text passes false. Both cases start
      // at step 0, and the profile is saved if SetTutorial returns true.
      const char* on = std::getenv("HALVEX_TUTORIALS");
      if (P().SetTutorial(on && std::string(on) == "1", 0)) P().SaveProfile();
    }
  }
  void CompareProfileWithBalance() override { P().CompareProfileWithBalance(); }
  void SaveProfile() override { P().SaveProfile(); }
  // The qualified name picks ProfileItems' own member and bypasses virtual dispatch; the
  // ProfileProgress:: calls below work the same way.
  int GetHearts() override { return P().ProfileItems::GetHearts(); }
  int GetMaxHearts() override { return P().GetMaxHearts(); }
  int GetTimer() override { return P().GetTimer(); }
  long GetGameTime() override { return static_cast<long>(P().GetGameTime()); }
  void SetHearts(int hearts) override { P().SetHearts(hearts); }
  void SetTimer(int seconds) override { P().SetTimer(seconds); }
  // The profile's setter takes a JSON value, so the seconds are wrapped as a 64-bit integer.
  void SetGameTime(long seconds) override { P().SetGameTime(Json::Value(Json::Int64(seconds))); }
  // Returned by value: the caller gets a copy that later wins do not change.
  std::vector<int> GetCompletedCastles() override { return P().GetSavedCastles(); }
  bool IsFacebookLogged() override { return P().GetLoginStatus(); }
  bool IsFirstLaunchMatch3() override { return P().ProfileProgress::GetFirstLaunchMatch3(); }
  Kivo::Widget* TakeQuestionWindow() override { return P().TakeQuestionWindow(); }
  int GetCurrentMatch3Level() override { return P().ProfileProgress::GetCurrentMatch3Level(); }
  int GetCarriageLevel() override { return P().ProfileProgress::GetCarriageLevel(); }
  int GetCoins() override { return P().ProfileItems::GetCoins(); }
  double GetUpdateVersion() override { return P().GetUpdateVersion(); }
  std::string GetProgressId() override { return P().GetProgressId(); }
  std::string GetDeviceId() override { return P().GetDeviceId(); }
  int GetPurchaseCount() override { return P().GetPurchaseCount(); }
  void SetCurrentChapter(int chapter) override { P().SetCurrentChapter(chapter); }
  void SetGPLogin(bool on) override { P().SetGPLogin(on); }
  bool IsMultidev() override { return P().IsMultidev(); }
  // The arguments land in the profile's limit and mode: the first bounds the levels filled in, the
  // second is 0 for no stars or 1-3 for that many.
  void UnlockAllLevels(int level, int stars) override { P().UnlockAllLevels(level, stars); }
  bool GetBoolValue(const std::string& key, bool fallback) override {
    // The key is looked up first, so a missing one gives the caller's fallback whatever the
    // profile's getter does with its own.
    return P().HaveBoolValue(key) ? P().GetBoolValue(key, fallback) : fallback;
  }
  void SetBoolValue(const std::string& key, bool value) override { P().SetBoolValue(key, value); }
  bool HaveBoolValue(const std::string& key) override { return P().HaveBoolValue(key); }
  void RemoveBoolValue(const std::string& key) override { P().RemoveBoolValue(key); }
  int GetIntegerValue(const std::string& key, int fallback) override {
    return P().GetIntegerValue(key, fallback);
  }
  bool GetActionActive(const std::string& c) override { return P().GetActionActive(c); }
  long GetActionEndTime(const std::string& c) override {
    return static_cast<long>(P().GetActionEndTime(c));
  }
  void SetActionActive(bool on, const std::string& c) override { P().SetActionActive(on, c); }
  void SetActionFinishLevel(int level) override { P().SetActionFinishLevel(level); }
  void RemoveLoadQuestions() override { P().RemoveLoadQuestions(); }
  // The old player's profile goes first: its shut-down saves, and a save
  // after the delete would bring it back.
  void CreateNewUser() override {
    // After this, P() in the next line asks GetProfile again rather than reusing the old object.
    PlayerProfile::Shutdown();
    P().DeleteSaveFile();
    // The adapter's own LoadProfile, not the profile's, so the new player also passes the tutorial
    // check.
    LoadProfile();
  }
  void SetDynamicCrashFlag(bool on) override { P().SetDynamicCrashFlag(on); }
  int GetCurrentChapter() override { return P().ProfileProgress::GetCurrentChapter(); }
  bool GetGPLogin() override { return P().GetGPLogin(); }
  void RemoveIntegerValue(const std::string& key) override { P().RemoveIntegerValue(key); }
  void ProfileShutdown() override { PlayerProfile::Shutdown(); }

  long ServerTimeNow() override { return mRest->ServerTimeNow(); }
  void ServerTimeUpdate() override { mRest->ServerTimeUpdate(); }
  void ServerTimeLostFocus() override { mRest->ServerTimeLostFocus(); }
  void ServerTimeGotFocus() override { mRest->ServerTimeGotFocus(); }
  void ServerTimeRefresh() override { mRest->ServerTimeRefresh(); }
  void ServerTimeShutdown() override { mRest->ServerTimeShutdown(); }
  void SyncUpdate() override { mRest->SyncUpdate(); }
  bool SyncIsConnecting() override { return mRest->SyncIsConnecting(); }
  bool SyncLastConnectionFailed() override { return mRest->SyncLastConnectionFailed(); }
  void SyncShutdown() override { mRest->SyncShutdown(); }
  void QueryCheckQueue() override { mRest->QueryCheckQueue(); }
  void QueryMessage(int id, const char* text) override { mRest->QueryMessage(id, text); }
  void QueryShutdown() override { mRest->QueryShutdown(); }
  void CheckForGameUpdate() override { mRest->CheckForGameUpdate(); }
  void CheckForUpdates() override { mRest->CheckForUpdates(); }
  void CloudUpdate() override { mRest->CloudUpdate(); }
  float GetUpdatingProgress() override { return mRest->GetUpdatingProgress(); }
  bool IsUpdateFailed() override { return mRest->IsUpdateFailed(); }
  void CloudShutdown() override { mRest->CloudShutdown(); }
  void CheckSupportData() override { mRest->CheckSupportData(); }
  void SupportShutdown() override { mRest->SupportShutdown(); }
  void ParseShutdown() override { mRest->ParseShutdown(); }

  void ClearAllValues() override { P().ClearAllValues(); }
  void ClearTempJson() override { P().ClearTempJson(); }
  // Of the login interface's members here, this one goes to the other login object, while
  // ClearAllValues and ClearTempJson above act on the profile.
  void TerminateRequests() override { mRestLogin->TerminateRequests(); }

 private:
  // Borrowed, not deleted here. The adapter is a function-local static, so both objects must stay
  // valid for as long as it is used.
  Kivo::ProfileServices* mRest;
  LoginProfile* mRestLogin;
};

// Returns a reference to the pointer so that OwnProfileServices can set it. It is null until then.
ProfileServicesAdapter*& TheAdapter() {
  static ProfileServicesAdapter* adapter = nullptr;
  return adapter;
}

}  // namespace

// Looks the profile up anew on each call, as P() does.
TProfile* OwnProfile() { return PlayerProfile::GetProfile(); }

Kivo::ProfileServices* OwnProfileServices(Kivo::ProfileServices* standIn,
                                          LoginProfile* standInLogin) {
  // Built once, from the first call's arguments; later calls return the same adapter and their
  // arguments are not used.
  static ProfileServicesAdapter adapter(standIn, standInLogin);
  TheAdapter() = &adapter;
  return &adapter;
}

// Null until OwnProfileServices has run, so that call must come first. Both functions hand out the
// same object through different bases.
LoginProfile* OwnLoginProfile() { return TheAdapter(); }

}  // namespace GamePlay
