// The player's friends: the records the Facebook client builds from the
// friends and invitable-friends answers, their progress from the backend's
// "Progress" records, and up to three made-up friends for a thin list.
// Records are shared: the maps, the beaten, outrun and placed friends and
// whoever takes a share keep a record alive, and a friend that comes again
// on a later page is updated in place, so a record still shown is never
// freed under its holder. Frame thread only.
#pragma once

#include <json/json.h>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/profile/backend/QueryManager.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/LevelFriends.h"

namespace Kivo {

class FriendsSlider;
class Widget;

namespace social {

using FriendPtr = std::shared_ptr<FBFriend>;
using FriendMap = std::map<std::string, FriendPtr>;

class FriendManager : public IQueryCallbackListener, public Kivo::FriendManager {
 public:
  // Built on the first call and installed as the map's friend manager.
  static FriendManager* GetInstance();
  // The instance, or null before the first GetInstance.
  static FriendManager* Existing();
  // Releases and destroys the manager (the next GetInstance builds anew).
  static void Destroy();

  // Lookups; the raw pointers stay valid while the record is in a map or
  // held by a share.
  std::map<std::string, FBFriend*> GetFriends(bool playing);
  std::map<std::string, FBFriend*> GetInvitableFriends() override;
  FBFriend* GetFriendByFBId(const std::string& id);
  FBFriend* FindFriend(const std::string& id) override { return GetFriendByFBId(id); }
  bool CheckId(const std::string& id);
  std::map<std::string, FBFriend*> CheckCarriages();
  std::vector<FBFriend*> GetLevelFriends() const;
  std::vector<FBFriend*> GetStuckedFriends() override;
  FBFriend* GetBeatenFriend(bool clear) override;
  FBFriend* GetOutrunedFriend(bool clear) override;
  int GetPlaceForOvertake() override { return mPlaceForOvertake; }
  void CorrectOvertakedFriendPlace();
  bool AreTheyHaveNewMessageSystem(const std::vector<std::string>& ids);
  // A share of a record of any map; null for none.
  FriendPtr Keep(const FBFriend* who);

  // Writers.
  void SetFbFriends(const std::vector<FriendPtr>& friends);
  void SetInvitableFriends(const std::vector<FriendPtr>& friends);
  void SetLiveNotifAvailable(const std::string& id, bool on);
  void SetAvailableNotifForStuck(const std::string& id, bool on);
  void LoadLevelScores(int level);
  void MakeFakeFriends(int level, int baseScore);
  FBFriend* GetMaxFriendScore(int score);
  bool IOvertookfriend(int newScore, int level, int previousBest);
  bool IOutrunFriend(int level);
  void SetTopPlace(const std::string& id, int place, bool pedestal);
  void SetSecondAndThird(FBFriend* second, FBFriend* third);
  void RemoveFromFriendsForLevelByID(const std::vector<std::string>& ids);
  void RefreshDataFromServer();
  void RefreshCallback(int id, std::string answer);
  void AppplyNewData();
  // The avatar image at avatarPath (".png" added) becomes the friend's.
  void SetAvaToFriend(const std::string& id, const std::string& avatarPath,
                      const std::string& sourcePath);
  // The same with the image at hand (composed in memory or loaded).
  void GiveAvatar(const std::string& id, SharedItemRef<KivoImage> image, const std::string& avatarPath,
                  const std::string& sourcePath);
  void FBLogout();
  void Release();
  void SetSlider(Widget* slider);
  void ReleaseSlider() { mSlider = nullptr; }
  Widget* GetSlider() const { return mSlider; }

  // Once a frame: sends a progress query whose retry has fallen due.
  void Update();
  // The retry clock in milliseconds (a monotonic clock unless a test sets one).
  void SetClock(std::function<long long()> clock) { mClock = std::move(clock); }
  // The wait before the next retry, 0 when none is planned.
  long long RetryDelayMs() const { return mRetryDelayMs; }
  long long RetryAtMs() const { return mRetryAt; }
  int FakeScore(int fake, int level) const;

  int mTotalFriends = 0;
  int mCurrentLevel = 0;
  bool mLevelScoresReady = false;
  bool mFriendsListComplete = false;
  bool mHelpWindowRaised = false;
  bool mStuckCheckReady = false;
  int mAvatarEdge = 0;
  std::vector<std::string> mProgressObjectIds;

  ~FriendManager() override;

 private:
  FriendManager();
  void LoadFakeFriendsScores();
  void PlanRetry();
  std::vector<std::string> RealPlayingIds() const;
  FriendPtr FindShared(const std::string& id) const;

  FriendMap mAll;
  FriendMap mPlaying;
  FriendMap mInvitable;
  std::list<FriendPtr> mForLevel;
  int mForLevelOf = -1;
  FriendPtr mBeaten, mOutrun, mSecond, mThird, mHanded;
  int mPlaceForOvertake = 0;
  std::map<int, std::map<int, int>> mFakeScores;
  // The friends slider that shows now, if any.
  Widget* mSlider = nullptr;
  std::function<long long()> mClock;
  long long mRetryDelayMs = 0;
  long long mRetryAt = 0;
};

// The gender's silhouette picture: "images/friends/silhouette" for "male",
// else "images/friends/silhouette_woman".
std::string SilhouetteFor(const std::string& gender);
// The record holds a loaded avatar picture with an extent.
bool HasAvatarPicture(const FBFriend* who);
// The friend's avatar picture, or its gender's silhouette while it has none.
SharedItemRef<KivoImage> AvatarPicture(const FBFriend* who);

}  // namespace social
}  // namespace Kivo
