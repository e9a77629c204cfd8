// The player's progress and map state in the profile: level results, the
// tutorial, awards and bonuses, buildings, castles and the carriage, the
// levels' server form and the upgrade of an older profile. Every setter
// changes its mirror here and its place in the document in the same call;
// only SaveProfile writes the file. Frame thread only.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <json/json.h>

#include "game/profile/ProfileDocumentAccess.h"
#include "game/profile/contract/Profile.h"

namespace GamePlay {

class ProfileProgress : public virtual ProfileDocumentAccess {
 public:
  using SM3Level = TProfile::SM3Level;
  using sCastleSave = TProfile::sCastleSave;

  // The carriage time that keeps the current one.
  static constexpr unsigned kKeepCarriageTime = 0xFFFFFFFFu;

  ProfileProgress() = default;
  ProfileProgress(const ProfileProgress&) = delete;
  ProfileProgress& operator=(const ProfileProgress&) = delete;

  // The load's steps for these groups, from the applied document doc
  // ("Device" and "Progress" sections). True when the number of buildings
  // or of passed tutorial events changed.
  bool ApplyProgress(Json::Value& doc);

  // Levels ----------------------------------------------------------------
  int SaveLevel(int level, int stars, int score);
  const SM3Level* GetMatch3Level(int level) const;
  int GetScoreOnLevel(int level) const;
  // Records + 1; while the map frame exists capped to the map's last level.
  int GetCurrentMatch3Level() const;
  void SetProgress(const Json::Value& levels);
  void ResetFlags();
  // Developer tool: results for every level from the records' count up to
  // the table's (or limit's) count − 1; mode 0 no stars, 1-3 that many.
  void UnlockAllLevels(int limit, int mode);
  const std::map<int, SM3Level>& GetLevels() const { return mLevels; }

  // The levels' server form {"p": [[level, score(, stars)]...]} and back.
  static Json::Value ConvertProgressToServerFormat(const Json::Value& levels);
  static Json::Value ConvertProgressFromServer(const Json::Value& levels);

  // Tutorial --------------------------------------------------------------
  bool SetTutorial(bool on, int step);
  bool SetTutorial(const Json::Value& tutorial);
  void SetTutorialStep(int step);
  bool IsTutorialOn() const { return mTutorialOn; }
  int GetTutorialStep() const { return mTutorialStep; }
  void AddTutorialEvenet(const std::string& name);
  bool SetTutorialEvents(const Json::Value& events);
  bool IsTutorialEvent(const std::string& name) const;
  bool IsTutorialEventPassed(const std::string& name) const;
  const std::vector<std::string>& GetTutorialEvents() const { return mTutorialEvents; }

  // Awards ----------------------------------------------------------------
  void SetAwardLevel(const Json::Value& levels);
  std::pair<int, bool> GetAwardLevel(int number) const;
  void SetAwardMissions(const Json::Value& missions);
  void AddAwardMission(const std::string& name, int progress);
  int GetMissions(const std::string& name) const;

  // Bonuses ---------------------------------------------------------------
  bool SetBonuses(const Json::Value& bonuses);
  int GetBonusForLevel(int level) const;
  void AddBonusToLevel(int level, int amount);
  void RemoveBonusAtLevel(int level);

  // Other level values ----------------------------------------------------
  void SetLoseCount(int level, int count);
  std::pair<int, int> GetLoseCount() const { return {mLoseLevel, mLoseCount}; }
  bool SetLastWinYear(const Json::Value& time);
  bool SetLastWinYear(unsigned long time);
  bool GetLastWinYear(unsigned long& out) const;
  // The same through a pointer: *out is left alone (and may be null) when
  // no win is stored.
  bool GetLastWinYear(unsigned long* out) const;
  unsigned long GetLastWinTime() const { return mLastWinYear; }
  bool SetFirstLaunchMatch3(bool first);
  bool GetFirstLaunchMatch3() const { return mFirstLaunchMatch3; }
  void SetFirstMatch3Level(int level);
  int GetFirstMatch3Level() const { return mFirstMatch3Level; }
  bool GetFirstRateIt();
  void SetFirstRateIt(bool on);

  // Buildings -------------------------------------------------------------
  bool SetOpenBuildings(const Json::Value& names);
  void AddBuild(const std::string& name);
  bool IsBuilded(const std::string& name) const;
  const std::vector<std::string>& GetBuildings() const { return mBuildings; }
  const std::string& GetLastBuildName() const { return mLastBuilding; }
  void SetChronology(const Json::Value& openBuild);
  static bool CheckChronology(const Json::Value& openBuild, const std::vector<std::string>& built);

  // Castles ---------------------------------------------------------------
  void SetCastles(const Json::Value& castles);
  // Advances the castle that owns the won level; null when none does.
  sCastleSave* SaveCastle(int level);
  void SynchCastlesWithJson();
  // The records stay the profile's own.
  std::map<int, sCastleSave*> GetCastles();
  int GetBotsCount(int castleId, int state) const;
  int GetBotState(int castleId) const;
  // The castles in state 2.
  const std::vector<int>& GetSavedCastles() const { return mFinishedCastles; }
  // Castles finished whose prizes are still to be granted: marked in the
  // device record by the win that finishes a castle, so the save that keeps
  // the finished castle keeps the mark too, and cleared by the grant.
  std::vector<int> GetPendingCastlePrizes();
  void ClearPendingCastlePrize(int castleId);

  // Carriage and chapter --------------------------------------------------
  bool SetCarriageLevel(int level, bool stamp);
  void SetCarriageTime(unsigned time);
  bool SetCurrentChapter(int chapter);
  int GetCarriageLevel() const { return mCarriageLevel; }
  int GetPrevCarriageLevel() const { return mPrevCarriageLevel; }
  unsigned GetCarriageTime() const { return mCarriageTime; }
  int GetCurrentChapter() const { return mCurrentChapter; }

  // Upgrade ---------------------------------------------------------------
  // Brings a profile of an older game version up to date; true when it
  // changed and must be saved.
  bool UpgradeProfile();
  // Upgrades when a stored star count disagrees with the score limits.
  void CompareProfileWithBalance();
  // Castles of the older form [id, state, count] as [id, count, state];
  // lowers the carriage level by one per converted castle, not below 1.
  static Json::Value CheckCastles(const Json::Value& castles, Json::Value& carriageLevel);

 protected:
  // The final profile provides these besides the document access.
  virtual void SaveOnServer() = 0;
  virtual Json::Value DocumentCopy() = 0;

 private:
  // The progress record as an object, and a member of it as an object.
  Json::Value& ProgressObject();
  Json::Value& ProgressSection(const char* name);
  void WriteLevel(const SM3Level& r, bool flag);
  int DrawLevel(const std::vector<int>& stageLevels, const std::vector<int>& excluded) const;
  void WriteCastle(const sCastleSave& c, bool fullRewrite);
  void AddFinishedCastle(int castleId);

  std::map<int, SM3Level> mLevels;
  bool mTutorialOn = false;
  int mTutorialStep = 0;
  std::vector<std::string> mTutorialEvents;
  std::map<std::string, std::pair<int, bool>> mAwardLevels;
  std::map<std::string, int> mMissions;
  std::map<int, int> mBonuses;
  int mLoseLevel = 0;
  int mLoseCount = 0;
  unsigned long mLastWinYear = 0;
  bool mFirstLaunchMatch3 = false;
  int mFirstMatch3Level = 0;

  std::vector<std::string> mBuildings;
  std::string mLastBuilding;
  std::map<int, sCastleSave> mCastles;
  std::vector<int> mFinishedCastles;
  int mCarriageLevel = 0;
  int mPrevCarriageLevel = 0;
  unsigned mCarriageTime = 0;
  int mCurrentChapter = 0;
};

}  // namespace GamePlay
