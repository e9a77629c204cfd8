// What the level's score road asks of the social side: the friends who have
// a score on a level (in the friend manager's order), loading those scores
// once, the fake friends that fill a thin road, the avatar download and the
// player's own avatar picture. Until the social library is linked the
// board's stand-in answers from "properties/level_friends.xml".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

namespace Kivo {

class FBFriend;

struct LevelFriendAvatar {
  bool loaded = false;
  // The downloaded file: a name in the app-data folder's "avatars" folder.
  std::string path;
  std::string url;
  SharedItemRef<KivoImage> image;
};

struct LevelFriend {
  std::string id;
  // The name the level-start window shows under the friend's avatar.
  std::wstring firstName;
  bool fake = false;
  std::string gender;
  int carriageLevel = 0;
  int levelScore = 0;
  LevelFriendAvatar avatar;
};

class FriendManager {
 public:
  static std::vector<LevelFriend> GetFriendsForLevel(int level);
  static void LoadScoresForLevel(int level, int star1, int star2, int star3);
  static void GenerateFakeFriends(int level, int star1, int star2, int star3);
  // The player's own avatar picture; empty without one.
  static SharedItemRef<KivoImage> GetOwnAvatar();
  // The map's carriages: the playing friends (Facebook id to record, not
  // owned) once the friend data has arrived, else none.
  static std::map<std::string, FBFriend*> CheckForCarriages();

  // What the map's events ask of the friends. The
  // social code installs its own with SetInstance; until then the base
  // has no friend data, so nothing answers.
  virtual ~FriendManager() = default;
  static FriendManager* GetInstance();
  // Null puts the base back.
  static void SetInstance(FriendManager* friends);
  // The friend beaten on the last level, cleared when asked; null for none.
  virtual FBFriend* GetBeatenFriend(bool) { return nullptr; }
  // The place for the overtake window (0: none).
  virtual int GetPlaceForOvertake() { return 0; }
  virtual FBFriend* GetOutrunedFriend(bool) { return nullptr; }
  // A friend (real or made up) by Facebook id; null for none.
  virtual FBFriend* FindFriend(const std::string&) { return nullptr; }
  // Playing friends marked stuck; empty until friend data is ready.
  virtual std::vector<FBFriend*> GetStuckedFriends() { return {}; }
  virtual std::map<std::string, FBFriend*> GetInvitableFriends() { return {}; }
  // Friend data has arrived / a friend request runs.
  bool mLoaded = false;
  bool mRequest = false;
  // Cleared by the overtake event; set by the stuck-friends event.
  bool mOvertake = false;
  bool mStuckShown = false;
  // The three best friends, for the pedestal.
  FBFriend* mTopThree[3] = {nullptr, nullptr, nullptr};
};

class TFacebook {
 public:
  static void DownloadAva(const std::string& id, const std::string& url);
  // Shares on the player's wall: the two keys' texts, a link, the picture
  // the share name picks.
  static void Share(int kind, const std::string& nameKey, const std::string& descriptionKey,
                    const std::string& link, const std::string& shareName);

  // The login as the map reads it; the social code installs its own with
  // SetInstance, until then the base is logged out.
  virtual ~TFacebook() = default;
  static TFacebook* GetInstance();
  // Null puts the base back.
  static void SetInstance(TFacebook* facebook);
  virtual bool IsLogged() { return false; }
  // 1 another user than the last, 2 the same, 3 no earlier user, 0 while a
  // login runs.
  int mLoginRelation = 3;
};

}  // namespace Kivo
