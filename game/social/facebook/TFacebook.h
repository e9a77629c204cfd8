// The game's one Facebook client: the login and logout, the player's
// account, friends and invitable friends, the app requests, the avatar
// downloads and the shares. Platform answers are stored, one per kind, the
// newest winning, and run one a frame from update, lowest kind first.
// Frame thread only.
#pragma once

#include <json/json.h>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/profile/backend/QueryManager.h"
#include "game/social/contract/LevelFriends.h"

class KHttpRequest;

namespace Kivo {
namespace social {

class TFacebook : public IQueryCallbackListener, public Kivo::TFacebook {
 public:
  enum eFBEvent {
    eLogin = 0,
    eLoginAnswer = 1,
    eShare = 2,
    eSendRequest = 3,
    eRequests = 4,
    eAccountInfo = 5,
    eFriendsInfo = 6,
    eInvitableFriends = 7,
    eDeleteRequest = 8,
  };

  // One pending app request.
  struct sMessage {
    std::string id;
    std::string actionType;
    std::string sender;
    std::string object;
    Json::Value data;
    // Deletes the request on Facebook; no list is touched.
    void Release() const;
  };

  // A post being prepared for sharing (UTF-8 texts).
  struct sShareData {
    std::string name, caption, description, link, picture;
  };

  // Built on the first call (logged out, merge mode 3) and installed as
  // the map's Facebook client.
  static TFacebook* GetInstance();
  static TFacebook* Existing();
  static void ShutDown();
  static void ClearSessionAndToken();

  void SetEventFromFacebook(const Json::Value& event);
  void update();
  void Login();
  void CheckLoginStatus();
  void Logout();
  bool IsLogged() override { return mLoginState == 0; }
  void GetUserInfo();
  void GetAccountInfo();
  void GetFriedns();
  void GetFriendsForInfvite();
  void CheckRequests(const std::string& userId);
  void ProfileCame();
  void AcceptUserInfo();
  void LoginCallback(const Json::Value& data);
  void AccountInfoCallback(const Json::Value& data);
  void FriendsInfoCallback(const Json::Value& data);
  void InviteCallback(const Json::Value& data);

  // App requests.
  void SendRequest(const std::string& kind, const std::vector<std::string>& recipients);
  void AcceptResponses(const std::vector<std::string>& ids);
  std::string GetMessageId(const std::string& sender, const Json::Value& what) const;
  void AddRequestToList(const sMessage& message);
  void ClearAllRequests();
  void RequestsCallback(const Json::Value& data);
  void AllRequestsCallback(const Json::Value& data);
  void MessagesInfoIncoming(const Json::Value& data);

  // Avatars and shares.
  void DownloadAvatar(const std::string& id, const std::string& url);
  void AvaCame(const std::string& id, const std::string& picturePath, bool fromDownload);
  // The cache file name of a picture address: its last part when that is a
  // safe file name, else the address's SHA-256 in hex (".jpg" added when
  // it has no "."); empty for an address that is not https.
  static std::string GetAvaNameByUrl(const std::string& url);
  void StopDownloading(bool all);
  void ShareGame(int kind, const std::wstring& nameKey, const std::wstring& descriptionKey,
                 const std::string& icon, const std::string& castle);
  void ShareSecondStep(int id, std::string answer);
  void ShareCallback(const Json::Value& data);

  // State others read.
  int GetLoginState() const { return mLoginState; }
  int GetMergeMode() const { return mMergeMode; }
  bool HasPendingEvent(eFBEvent kind) const { return mPending.count(kind) != 0; }
  size_t PendingEventCount() const { return mPending.size(); }
  const std::list<sMessage>& GetRequests() const { return mRequests; }
  bool IsRequestInFlight() const { return mRequestInFlight; }
  const std::vector<std::string>& RemainingMovesRecipients() const { return mMovesRecipients; }
  const std::list<std::pair<std::string, std::string>>& AvatarQueue() const { return mAvatarQueue; }
  bool IsDownloading() const { return mAvatarRequest != nullptr; }
  const sShareData* GetShareData() const { return mShareData.get(); }
  int LoginWaitFrames() const { return mLoginWaitFrames; }
  bool AccountArrived() const { return mAccountArrived; }
  bool FriendsArrived() const { return mFriendsArrived; }

  void SetReLoginCheck(bool on) { mReLoginCheck = on; }
  // Focus comes from the application unless a test says.
  void SetFocusCheck(std::function<bool()> hasFocus) { mHasFocus = std::move(hasFocus); }

  ~TFacebook() override;

 private:
  TFacebook();
  bool FocusLost() const;
  void Store(eFBEvent kind, const Json::Value& data);
  void Complete();
  void GiveSilhouette(const std::string& id, const std::string& picture);
  void BuildDefaultOwnAvatar();
  bool PollAvatar();
  void StartRequest(const std::string& kind, const std::vector<std::string>& recipients);

  bool mProfileCame = false;
  bool mReLoginCheck = false;
  std::unique_ptr<KHttpRequest> mAvatarRequest;
  bool mAccountArrived = false;
  bool mFriendsArrived = false;
  bool mResponsesPending = false;
  int mLoginState = 1;
  std::unique_ptr<sShareData> mShareData;
  std::list<sMessage> mRequests;
  int mLoginWaitFrames = 0;
  std::vector<std::string> mAnsweredIds;
  std::list<std::pair<std::string, std::string>> mAvatarQueue;
  std::string mAvatarFile, mAvatarOwner;
  bool mWaitingForLogin = false;
  bool mRequestInFlight = false;
  std::vector<std::string> mAnalyticsKeys, mAnalyticsValues;
  int mMergeMode = 3;
  std::map<eFBEvent, Json::Value> mPending;
  std::vector<std::string> mMovesRecipients;
  // A request asked while another is in flight waits here, in order.
  std::list<std::pair<std::string, std::vector<std::string>>> mWaitingRequests;
  // The pending list of a fetch is emptied at its first page only.
  bool mFetchStarted = false;
  std::function<bool()> mHasFocus;
};

}  // namespace social
}  // namespace Kivo
