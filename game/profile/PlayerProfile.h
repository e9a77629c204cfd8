// The player profile: one JSON document of a device record and a progress
// record, kept in "player.prf" in the app-data folder, plus the in-memory
// values other screens hand each other and that are never saved. The items
// and progress parts keep the document's value groups; the contract view the
// level reaches forwards to them. Frame thread only.
#pragma once

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "KivoRavez/util/KivoString.h"
#include "game/profile/ProfileItems.h"
#include "game/profile/ProfileProgress.h"
#include "game/profile/backend/QueryManager.h"
#include "game/profile/contract/Profile.h"

namespace Kivo {
class Widget;
}

namespace GamePlay {

class PlayerProfile : public TProfile,
                      public ProfileItems,
                      public ProfileProgress,
                      public IQueryCallbackListener {
 public:
  // The steps of a save, for tests that stop the process at each one.
  enum class SaveStep {
    TextReady,     // the text is made, nothing on disk has changed yet
    LastCopyKept,  // the previous file is kept as "player.prf.last"
    Written,       // the new "player.prf" is in place
  };
  using SaveStepHook = void (*)(SaveStep);

  PlayerProfile();
  ~PlayerProfile() override;
  PlayerProfile(const PlayerProfile&) = delete;
  PlayerProfile& operator=(const PlayerProfile&) = delete;

  // The one profile, built on the first call; nothing is read until
  // LoadProfile.
  static PlayerProfile* GetProfile();
  // Saves and destroys the profile when there is one; the next GetProfile
  // builds a fresh one.
  static void Shutdown();

  // --- the contract view, forwarded to the part that keeps the value ---
  void AddCoins(int amount, bool report) override { ProfileItems::AddCoins(amount, report); }
  int GetCoins() override { return ProfileItems::GetCoins(); }
  void AddHearts(int delta) override { ProfileItems::AddHearts(delta); }
  int GetHearts() override { return ProfileItems::GetHearts(); }
  int GetPowerup(int kind) override { return ProfileItems::GetPowerup(kind); }
  void SetPowerup(int kind, int amount) override { ProfileItems::SetPowerup(kind, amount); }
  void AddPowerup(int kind, int count) override { ProfileItems::AddPowerup(kind, count); }
  void AddPowerup(const std::string& name, int count) override {
    ProfileItems::AddPowerup(name, count);
  }
  void SendPowerUpForVanteoStat() override { ProfileItems::SendPowerUpForVanteoStat(); }
  bool GetFirstPowerup(int kind) override { return ProfileItems::GetFirstPowerup(kind); }
  void SetFirstPowerup(bool first, int kind) override { ProfileItems::SetFirstPowerup(first, kind); }
  int GetMissions(const std::string& name) override { return ProfileProgress::GetMissions(name); }
  void AddAwardMission(const std::string& name, int count) override {
    ProfileProgress::AddAwardMission(name, count);
  }
  bool ValidateBoosterCount(const std::string& name) override {
    return ProfileItems::ValidateBoosterCount(name);
  }
  bool ValidateBoosterTime(const std::string& name) override {
    return ProfileItems::ValidateBoosterTime(name);
  }
  void UseBooster(const std::string& name) override { ProfileItems::UseBooster(name); }
  void AddBoosterStat(const std::string& name, bool run) override {
    ProfileItems::AddBoosterStat(name, run);
  }
  std::map<std::string, sBooster>& GetBoosters() override { return ProfileItems::GetBoosters(); }
  int SaveLevel(int level, int stars, int score) override {
    return ProfileProgress::SaveLevel(level, stars, score);
  }
  const sLevelResult* GetMatch3Level(int level) override {
    return ProfileProgress::GetMatch3Level(level);
  }
  int GetScoreOnLevel(int level) override { return ProfileProgress::GetScoreOnLevel(level); }
  int GetCurrentMatch3Level() override { return ProfileProgress::GetCurrentMatch3Level(); }
  bool GetFirstLaunchMatch3() override { return ProfileProgress::GetFirstLaunchMatch3(); }
  void SetFirstLaunchMatch3(bool first) override { ProfileProgress::SetFirstLaunchMatch3(first); }
  std::pair<int, int> GetLoseCount() override { return ProfileProgress::GetLoseCount(); }
  void SetLoseCount(int level, int count) override { ProfileProgress::SetLoseCount(level, count); }
  bool GetFirstRateIt() override { return ProfileProgress::GetFirstRateIt(); }
  int GetTutorialStep() override { return ProfileProgress::GetTutorialStep(); }
  void SetTutorialStep(int step) override { ProfileProgress::SetTutorialStep(step); }
  bool IsTutorialOn() override { return ProfileProgress::IsTutorialOn(); }
  int GetCarriageLevel() override { return ProfileProgress::GetCarriageLevel(); }
  void DoBackup() override;

  // --- named in-memory values (never saved) ---
  void SetBoolValue(const std::string& name, bool value) override;
  // False for a name never set: the second argument is not used.
  bool GetBoolValue(const std::string& name, bool unused) override;
  bool HaveBoolValue(const std::string& name);
  void RemoveBoolValue(const std::string& name) override;
  void SetIntegerValue(const std::string& name, int value) override;
  int GetIntegerValue(const std::string& name, int fallback) override;
  void RemoveIntegerValue(const std::string& name) override;
  void SetStringValue(const std::string& name, const Kivo::KivoString& value);
  Kivo::KivoString GetStringValue(const std::string& name, const Kivo::KivoString& fallback);
  void RemoveStringValue(const std::string& name);
  void ClearAllValues();

  // --- top-level values ---
  // Also empties the snapshot document, whatever the old status was.
  void SetLoginStatus(bool on);
  bool GetLoginStatus() const { return mLoginStatus; }
  void SetGPLogin(bool on);
  bool GetGPLogin() const { return mGPLogin; }
  // Written and saved at once.
  void SetDynamicCrashFlag(bool on);
  bool GetDynamicCrashFlag();
  void ClearTempJson();
  // Taken only while no device object id is known.
  void SetDeviceId(const std::string& id);
  const std::string& GetDeviceId() const { return mDeviceId; }
  // The device record's id on the backend (element 0 of "Device"); empty
  // until the backend gave one.
  const std::string& GetDeviceObjectId() const { return mDeviceId; }
  const std::string& GetProgressId() const { return mProgressId; }
  const std::string& GetMailId() const { return mMailId; }
  int GetLastGameTime() const { return mLastGameTime; }
  void SaveOnServer() override;
  void RecalcAwards() {}
  // Styled, indents as tabs, in log lines of at most 2048 characters.
  static void LogJsonData(const Json::Value& value);

  const Json::Value& GetDocument() const { return mDocument; }
  const Json::Value& GetTempJson() const { return mTempJson; }
  bool IsVersionCheckPostponed() const { return mVersionCheckPostponed; }

  // --- the save file ---
  // Writes the document; false (the old file kept) when there is no
  // document or the file cannot be written.
  bool SaveProfile() override;
  // Null: loads from storage; otherwise applies the document. True when the
  // number of built buildings or passed tutorial events changed, or when a
  // load from storage fell back to the start profile.
  bool LoadProfile(const Json::Value& document) override;
  void LoadStartProfile();
  void DeleteSaveFile();
  void RemoveLoadQuestions();
  // The scrambled form of a text: the marker byte, then each byte XORed.
  static void ConvertData(std::string& text);
  // Reads the whole stream: {"true" when it ended with the end marker, else
  // "false"; the plain text}.
  static std::pair<std::string, std::string> NormalizeData(std::ifstream& in);
  // Reads and parses a save file; false when it cannot be read or is not a
  // profile document.
  static bool ReadSaveFile(const std::string& path, Json::Value& document);
  // A profile document: an object whose "Device" and "Progress" are
  // [id string, record object] (nulls allowed).
  static bool IsProfileDocument(const Json::Value& document);
  // An advertising or vendor id that names a device: not empty and not all
  // zeros (dashes aside).
  static bool DeviceIdPresent(const std::string& id);
  // The query a first launch sends to look for this device's records.
  static Json::Value FirstLaunchQuery(const std::string& adId, const std::string& vendorId);

  // The answer to the first-launch query: a new device registers, a found
  // record with levels becomes the pending progress question.
  void FirstLaunch(const Json::Value& answer);

  // --- backend records ---
  // The answer to a "save" of either record: the backend's id of the
  // record becomes the profile's.
  void ObjectWasSavedOnServer(const Json::Value& answer);
  // Leave one record of several in the array; the others are deleted on
  // the backend unless they hold levels the survivor lacks.
  void WeedDevice(Json::Value* records);
  void WeedProgress(Json::Value* records);

  // --- login, logout, synchronisation and backup ---
  void Login(bool check);
  void LoginCallback(const Json::Value& answer, bool device);
  void MultideviceCallback(int id, std::string answer);
  // Adopts or merges the server profile the login answers brought.
  void CompareWithTemp();
  // Forgets the login's server profile; after a failed synchronisation the
  // document is kept as "<facebook id>.bkp" (digit ids only).
  void Logout(const std::string& facebookId);
  // Writes the whole local profile into this device's backend record.
  void ResetProfileOnServer(const std::string& id);
  // The progress question closed unanswered: the record found stays as it
  // is and this device registers one of its own, so that no later backup
  // writes over the progress found.
  void RegisterAsNewDevice();
  void CreateNewUser();
  void ClearValues();
  // Null: asks the backend for the progress record; a document: merges its
  // progress at once.
  void Synchronize(const Json::Value& profile);
  void SynchCallback(const Json::Value& answer);
  void BackupCallback(const Json::Value& answer);
  void BackupDevice();
  void BackupDeviceCallback(const Json::Value& answer);
  // 1 another Facebook user than last time, 2 the same, 3 none before; 0
  // while a login runs.
  int GetLoginRelation() const { return mLoginRelation; }
  bool IsProgressDiffers() const { return mProgressDiffers; }
  bool BothAnswersCame() const { return mBothAnswers; }
  void ClearBothAnswers() { mBothAnswers = false; }
  bool IsLoadQuestionShown() const { return mLoadQuestionShown; }
  Kivo::Widget* GetLoadQuestion() const { return mLoadQuestion; }
  // The pending question for the stage, handed over once (null when none
  // or already handed over); the profile can still take it back down.
  Kivo::Widget* TakeQuestionWindow();
  // The question window tells the profile it is being deleted.
  void LoadQuestionGone(Kivo::Widget* window);
  // An answer that carries an error in any form.
  static bool IsErrorAnswer(const Json::Value& answer);

  // --- version check ---
  void CheckVersion(const std::string& version);

  // --- support grants ---
  // Adds what one support record grants: "Coins", "Hearts", "Powerups"
  // (name to count) and "Boosters" (name to {"dur", "count"}).
  void ApplySupportGrant(const Json::Value& record);
  // The support records granted here whose delete on the backend is not
  // confirmed yet. Kept in the save file, so that no record is granted twice.
  std::vector<std::string> GetSupportGrantIds() const;
  void SetSupportGrantIds(const std::vector<std::string>& ids);

  // Tests stop the process at each step of a save.
  static void SetSaveStepHook(SaveStepHook hook);

  static constexpr unsigned char kScrambleMarker = 0xFF;
  static constexpr unsigned char kEndMarker = 0xFE;
  // A styled text ends with '\n', and '\n' ^ key is not the end marker.
  static constexpr unsigned char kScrambleKey = 0x5A;

 protected:
  Json::Value& DeviceRecord() override;
  Json::Value& ProgressRecord() override;
  long Now() override;
  bool AnalyticsSuppressed() override;
  Json::Value DocumentCopy() override { return mDocument; }

  // The value groups the profile's other parts apply, in this order, on the
  // document being loaded. The progress group reports whether the built
  // buildings or the passed tutorial events changed.
  virtual bool ApplyProgressGroups(Json::Value& document);
  virtual void ApplyItemGroups(Json::Value& document);
  // The power-ups applied once more after a load from storage.
  virtual void ReapplyPowerups(const Json::Value& powerups);
  // The first-launch flag of the progress part.
  virtual bool FirstLaunchFlag();
  virtual void SetFirstLaunchFlag(bool on);
  // A fresh start: first match-3 level 0, first launch.
  virtual void BeginStartProfile();
  // A first launch or a lost save file: first launch, "FirstRateIt" false.
  virtual void MarkFirstLaunch();
  // The progress part's level-flag reset and upgrade.
  virtual void ClearLevelFlags();
  virtual bool RunUpgrade();
  // The own statistics service's state for this device.
  virtual void LoadOwnStats(const std::string& deviceId);
  // The profile synchronizer's two channels.
  virtual void SendDeviceRequest(const Json::Value& query, bool force);
  virtual void SendProgressRequest(const Json::Value& query, bool force);
  virtual bool LastConnectionFailed();
  // This device's advertising and vendor ids.
  virtual std::string AdId();
  virtual std::string VendorId();
  // The Facebook side: the player's id ("" without a login), the
  // application's last one, and the service's answers to a login.
  virtual bool HasPlayerRecord();
  virtual std::string CurrentFacebookId();
  virtual std::string LastFacebookId();
  virtual void SetLastFacebookId(const std::string& id);
  virtual void FacebookLogout();
  virtual void FacebookProfileCame();
  // The query queue with the multi-device answer as callback.
  virtual void PushAnsweredQuery(const Json::Value& query);
  // The tutorial step again after the profile changed under it.
  virtual void ReloadTutorialStep();
  // The progress question for a found server profile (the window kit's).
  virtual Kivo::Widget* MakeLoadQuestion(const Json::Value& serverProfile);
  // The backend query queue, with the profile as listener and no answer.
  virtual void PushQuery(const Json::Value& query);
  // The content-update service's cached server data belongs to the old
  // progress record.
  virtual void CleanupCloudServerData();
  virtual bool DeveloperMode();
  // The running game's version.
  virtual std::string RunningVersion();
  // The app-data folder, ending with a separator.
  virtual std::string AppDataFolder();

  // The pending progress question (the conflict window), deleted by
  // RemoveLoadQuestions.
  Kivo::Widget* mLoadQuestion = nullptr;
  bool mLoadQuestionShown = false;
  bool mLoadQuestionTaken = false;

 private:
  bool LoadFromStorage();
  bool ApplyDocument(const Json::Value& document);
  bool KeepLastCopy(const std::string& path);
  static void SetAside(const std::string& path);

  Json::Value mDocument;
  Json::Value mTempJson;
  std::string mDeviceId;
  std::string mProgressId;
  std::string mMailId;
  int mLastGameTime = 0;
  bool mLoginStatus = false;
  bool mGPLogin = true;
  // Set once a document was applied: before that a save would replace the
  // player's file with the few values set so far.
  bool mLoaded = false;
  bool mVersionCheckPostponed = false;
  // Login state: none of it is saved.
  bool mCheckMode = false;
  bool mDeviceAnswer = false;
  bool mProgressAnswer = false;
  bool mBothAnswers = false;
  bool mProgressDiffers = false;
  int mLoginRelation = 3;
  std::string mDeviceToDelete;
  void DropLoadQuestionWindow();
  // Helpers of the login and backup flows.
  std::string RecordFacebookId();
  bool BothDeviceIds(std::string* adId, std::string* vendorId);
  Json::Value ProgressSaveRecord();
  Json::Value DeviceSaveRecord(const std::string& facebookId);
  void SendProgressSave(bool needIds);
  void SendDeviceSave(const std::string& facebookId);
  void LoginProgressAnswer(const Json::Value& answer);
  void LoginDeviceAnswer(const Json::Value& answer);
  void MultideviceCheck();
  void RunPostponedVersionCheck();
  bool WriteBackupFile(const std::string& facebookId);
  std::map<std::string, int> mIntegers;
  std::map<std::string, bool> mFlags;
  std::map<std::string, Kivo::KivoString> mTexts;
};

}  // namespace GamePlay
