/*
 * Runs the player's Facebook session: login, the account, the friend lists, the avatars and the
 * logout. Platform events come in through SetEventFromFacebook, which only stores them by kind;
 * update() hands at most one per call to its handler, and a handler that finds the focus lost
 * stores its answer again. A successful login starts the account, friends, invitable friends and
 * request fetches, and Complete() ends it when the account, the last friends page and the profile
 * have come. mLoginState is 2 while logging in, 0 when complete and 1 after a logout. Failures of
 * the login and the account fetch end in Logout().
 */
#include "game/social/facebook/TFacebook.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/PlayerProfile.h"
#include "game/social/SocialProfile.h"
#include "game/profile/backend/ProfileSynchronizer.h"
#include "game/shell/Neighbours.h"
#include "game/social/contract/FacebookAccount.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/facebook/AvatarFiles.h"
#include "game/social/friends/FriendManager.h"
#include "halvex/android/MPromo.h"
#include "halvex/android/MServiceFacades.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"
#include "halvex/network/KHttpRequest.h"

namespace Kivo {
namespace social {

namespace {

// The one client, owned here: GetInstance() creates it on first use and ShutDown() deletes it.
TFacebook* gClient = nullptr;

const char* const kAccountFields =
    "me?fields=first_name,last_name,id,picture.type(square).width(150).height(150),gender,age_range";
const char* const kFriendsFields =
    "me/friends?fields=first_name,last_name,id,picture.type(square).width(150).height(150),installed,gender";

bool Online() { return TInstances::GetTInst().mInternet; }
// Null while there is no own record. AccountInfoCallback makes one if needed, so code that can run
// earlier has to check.
FBFriend* Own() { return TInstances::GetTInst().mMyFriend.get(); }

std::wstring Wide(const Json::Value& v) { return StringToKivoString(v.asString()); }

// A record of one friends or invitable-friends element.
FriendPtr FriendFrom(const Json::Value& e, bool invitable) {
  auto f = std::make_shared<FBFriend>();
  f->facebookId = e.get("id", "").asString();
  f->firstName = Wide(e.get("first_name", ""));
  f->name = Wide(e.get("last_name", ""));
  // Missing members read as null and get() on null gives its default, so an element without a
  // picture ends up with no silhouette and an empty url.
  const Json::Value& picture = e["picture"]["data"];
  f->avatar.silhouette = picture.get("is_silhouette", false).asBool();
  // The gender has to be read before the silhouette is chosen below. Invitable friends get neither
  // gender nor installed, and one silhouette serves them all.
  if (!invitable) {
    f->gender = e.get("gender", "").asString();
    f->installed = e.get("installed", false).asBool();
  }
  // A silhouette needs no download and counts as downloaded at once. A real picture keeps its
  // address in url until it has been fetched.
  if (f->avatar.silhouette) {
    f->avatar.downloaded = true;
    f->avatar.url = invitable ? "images/friends/silhouette" : SilhouetteFor(f->gender);
  } else {
    f->avatar.downloaded = false;
    f->avatar.url = picture.get("url", "").asString();
  }
  return f;
}

}  // namespace

TFacebook* TFacebook::GetInstance() {
  if (!gClient) {
    gClient = new TFacebook;
    // The instance is also registered with the outer Kivo::TFacebook, for code that reaches the
    // client through that class.
    Kivo::TFacebook::SetInstance(gClient);
  }
  return gClient;
}

// Unlike GetInstance(), this never creates the client and may return null.
TFacebook* TFacebook::Existing() { return gClient; }

void TFacebook::ShutDown() {
  if (!gClient) return;
  // Unregistered before the delete, so that the outer class never holds a pointer to a deleted
  // client.
  Kivo::TFacebook::SetInstance(nullptr);
  delete gClient;
  gClient = nullptr;
}

TFacebook::TFacebook() { mLoginRelation = 3; }

TFacebook::~TFacebook() = default;

void TFacebook::ClearSessionAndToken() { MFacebookInterface::Logout(); }

// mHasFocus, when set, takes the place of the app's own answer. With neither that nor an app
// object, the focus counts as held.
bool TFacebook::FocusLost() const {
  if (mHasFocus) return !mHasFocus();
  return gKivoAppBase && !gKivoAppBase->HasFocus();
}

// One slot per kind: a newer answer replaces one of the same kind that is still waiting.
void TFacebook::Store(eFBEvent kind, const Json::Value& data) { mPending[kind] = data; }

// Expects an array of exactly two elements, the kind's name and its data, such as ["Login",
// {...}]. Anything else, an unknown name included, is logged and dropped. No handler runs from
// here.
void TFacebook::SetEventFromFacebook(const Json::Value& event) {
  MPTK::logMessage("TFacebook::SetEventFromFacebook with data:");
  GamePlay::PlayerProfile::LogJsonData(event);
  static const std::map<std::string, eFBEvent> kinds = {
      {"Login", eLoginAnswer},       {"Share", eShare},         {"SendRequest", eSendRequest},
      {"Requests", eRequests},       {"AccountInfo", eAccountInfo}, {"FriendsInfo", eFriendsInfo},
      {"InvitableFriends", eInvitableFriends}, {"DeleteRequest", eDeleteRequest}};
  auto it = event.isArray() && event.size() == 2 && event[0].isString() ? kinds.find(event[0].asString())
                                                                          : kinds.end();
  if (it == kinds.end()) {
    MPTK::logMessage("ERROR in data for facebook event");
    return;
  }
  Store(it->second, event[1]);
}

void TFacebook::update() {
  // Without focus everything stands still: stored events, avatars and also the login wait count.
  if (FocusLost()) return;
  if (!mPending.empty()) {
    // This is the container's first entry, not necessarily the oldest answer. Both parts are
    // copied because the erase below destroys the entry.
    auto first = mPending.begin();
    const eFBEvent kind = first->first;
    const Json::Value data = first->second;
    mPending.erase(first);
    // A handler that stores its answer again (focus lost meanwhile) puts
    // it back under the same kind, so the erase comes first.
    switch (kind) {
      case eLogin: Login(); break;
      case eLoginAnswer: LoginCallback(data); break;
      case eShare: ShareCallback(data); break;
      case eSendRequest: RequestsCallback(data); break;
      case eRequests: AllRequestsCallback(data); break;
      case eAccountInfo: AccountInfoCallback(data); break;
      case eFriendsInfo: FriendsInfoCallback(data); break;
      case eInvitableFriends: InviteCallback(data); break;
      case eDeleteRequest: break;
    }
  }
  if (FriendManager* friends = FriendManager::Existing()) friends->Update();
  // When PollAvatar() returns true the call ends here, so no new download starts and the login
  // wait count does not advance.
  if (PollAvatar()) return;
  // One avatar request at a time: the loop ends as soon as DownloadAvatar has left one in
  // mAvatarRequest, and goes on to the next entry if it has not.
  while (Online() && !mAvatarQueue.empty() && !mAvatarRequest) {
    std::pair<std::string, std::string> next = mAvatarQueue.front();
    mAvatarQueue.pop_front();
    DownloadAvatar(next.first, next.second);
  }
  // Login() sets the count to 0, so 3000 waiting calls are allowed and the 3001st gives up with a
  // logout.
  if (mWaitingForLogin && ++mLoginWaitFrames > 3000) Logout();
}

// Without focus the wish to log in is itself stored as an event, and update() calls this again
// later.
void TFacebook::Login() {
  if (FocusLost()) {
    Store(eLogin, Json::Value());
    return;
  }
  if (!Online()) {
    Logout();
    return;
  }
  // LoginCallback takes an answer only in state 2.
  mLoginState = 2;
  MFacebookInterface::login({"user_friends", "public_profile"}, Profile()->GetLoginStatus());
  mWaitingForLogin = true;
  mLoginWaitFrames = 0;
}

// Renews a session only if the profile says the player was logged in. mReLoginCheck stays up until
// AccountInfoCallback passes it to the profile's login and lowers it.
void TFacebook::CheckLoginStatus() {
  if (!Profile()->GetLoginStatus()) {
    Logout();
    return;
  }
  mReLoginCheck = true;
  Login();
}

void TFacebook::LoginCallback(const Json::Value& data) {
  MPTK::logMessage("TFacebook::LoginCallback with data");
  GamePlay::PlayerProfile::LogJsonData(data);
  // An answer that comes after a logout, for example when the wait ran out, must not bring the
  // session back.
  if (mLoginState != 2) return;
  // The wait ends with the answer's arrival, even if the answer has to be stored again for lack of
  // focus.
  mWaitingForLogin = false;
  if (FocusLost()) {
    Store(eLoginAnswer, data);
    return;
  }
  if (data.isObject() && data.get("loginAnswer", false).asBool()) {
    GetUserInfo();
    TInstances::GetTInst().mFreshLogin = true;
  } else {
    Logout();
    Profile()->RemoveBoolValue("loginFromWin");
  }
}

// Asks for everything a session needs without waiting between the fetches. The answers may come in
// any order, which is why the arrival flags exist.
void TFacebook::GetUserInfo() {
  if (!Online()) {
    Logout();
    return;
  }
  GetAccountInfo();
  GetFriedns();
  GetFriendsForInfvite();
  CheckRequests("");
}

void TFacebook::GetAccountInfo() {
  MPTK::logMessage("TFacebook::GetAccountInfo()");
  MFacebookInterface::getAccountInfo(kAccountFields);
  // Lowered so that AcceptUserInfo() waits for this fetch and not for the result of an earlier
  // one.
  mAccountArrived = false;
}

void TFacebook::GetFriedns() {
  FriendManager::GetInstance()->mFriendsListComplete = false;
  MFacebookInterface::getFriends(kFriendsFields);
  mFriendsArrived = false;
}

void TFacebook::GetFriendsForInfvite() { MFacebookInterface::GetInvitableFriends({"first_name", "last_name", "picture"}); }

void TFacebook::CheckRequests(const std::string& userId) {
  if (mLoginState == 1) return;
  // An empty id starts a fresh fetch of the player's own requests. Further pages pass a path,
  // which leaves the flag and the list collected so far alone.
  if (userId.empty()) mFetchStarted = false;
  MFacebookInterface::GetAllRequests(userId);
}

void TFacebook::AccountInfoCallback(const Json::Value& data) {
  if (FocusLost()) {
    Store(eAccountInfo, data);
    return;
  }
  if (data.isObject() && data.get("error", false).isBool() && data.get("error", false).asBool()) {
    MPTK::logMessage("Account info ERROR");
    Logout();
    return;
  }
  ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  TInstances& inst = TInstances::GetTInst();
  // The own record is made once and survives a logout, so a later login only refreshes its
  // Facebook fields. The levels are copied from the profile only when the record is new.
  if (!inst.mMyFriend) {
    inst.mMyFriend = MakeFriendRecord();
    FBFriend* own = inst.mMyFriend.get();
    if (images) own->avatar.picture = images->GetSharedImage("!", std::string());
    own->levelReached = Profile()->GetCurrentMatch3Level();
    own->carriageLevel = Profile()->GetCarriageLevel();
  }
  FBFriend* own = Own();
  own->facebookId = data.get("id", "").asString();
  MPTK::logMessage("myFacebookId is %s", own->facebookId.c_str());
  if (images) own->avatar.picture = images->GetSharedImage("!" + own->facebookId, std::string());
  own->firstName = Wide(data.get("first_name", ""));
  own->name = Wide(data.get("last_name", ""));
  own->gender = data.get("gender", "").asString();
  const Json::Value& picture = data["picture"]["data"];
  if (picture.get("is_silhouette", false).asBool()) {
    own->avatar.silhouette = true;
    own->avatar.downloaded = true;
    own->avatar.url = SilhouetteFor(own->gender);
    AvaCame(own->facebookId, own->avatar.url, false);
  } else {
    own->avatar.silhouette = false;
    // The silhouette is shown until the real picture has come. downloaded and url are written
    // after AvaCame so that they describe the real picture, not the silhouette.
    AvaCame(own->facebookId, SilhouetteFor(own->gender), false);
    own->avatar.downloaded = false;
    own->avatar.url = picture.get("url", "").asString();
    DownloadAvatar(own->facebookId, own->avatar.url);
  }
  mAccountArrived = true;
  if (mFriendsArrived) AcceptUserInfo();
  if (!own->gender.empty()) {
    MPromo::SwrveUserUpdate("gender", own->gender);
    MPromo::UpsightSendEventPayload(own->gender, "users", "sex", "", "", "", {}, {});
  }
  std::string first, last;
  UTF8ToMultibyte(own->firstName, first);
  UTF8ToMultibyte(own->name, last);
  MPromo::SwrveUserUpdate("name", first + " " + last);
  MPromo::SwrveUserUpdate("device", MDisplay::getDeviceName());
  // Lowered before the profile's login begins, since a ProfileCame() that results from it, even at
  // once, must not be overwritten.
  mProfileCame = false;
  Profile()->Login(mReLoginCheck);
  mReLoginCheck = false;
  StatsInterface::GetInstance()->Profile();
}

// Shows a silhouette for a friend or, failing that, an invitable friend. url and downloaded are
// saved and put back around AvaCame, so the real picture's address is not lost and it can still be
// downloaded.
void TFacebook::GiveSilhouette(const std::string& id, const std::string& picture) {
  FBFriend* f = FriendManager::GetInstance()->GetFriendByFBId(id);
  if (!f) {
    auto invitable = FriendManager::GetInstance()->GetInvitableFriends();
    auto it = invitable.find(id);
    f = it == invitable.end() ? nullptr : it->second;
  }
  if (!f) return;
  const std::string url = f->avatar.url;
  const bool composed = f->avatar.downloaded;
  AvaCame(id, picture, false);
  f->avatar.url = url;
  f->avatar.downloaded = composed;
}

void TFacebook::FriendsInfoCallback(const Json::Value& data) {
  if (FocusLost()) {
    Store(eFriendsInfo, data);
    return;
  }
  FriendManager* friends = FriendManager::GetInstance();
  std::vector<FriendPtr> page;
  if (data.isObject() && data["data"].isArray())
    for (const Json::Value& e : data["data"])
      if (e.isObject()) page.push_back(FriendFrom(e, false));
  // Raises mFriendsArrived before asking whether the account is there too. Silhouettes are given
  // only now, when the friends of every page are with the manager.
  auto complete = [&] {
    mFriendsArrived = true;
    if (mAccountArrived) AcceptUserInfo();
    friends->mFriendsListComplete = true;
    friends->SetFbFriends({});
    for (const auto& e : friends->GetFriends(false)) GiveSilhouette(e.first, SilhouetteFor(e.second->gender));
  };
  // An answer without usable elements, including one without a "data" array, ends the list, so
  // that the login can complete without friends.
  if (page.empty()) {
    complete();
    return;
  }
  friends->SetFbFriends(page);
  // A last page may come without "paging" at all: it ends the list too, or
  // the login would never complete.
  const Json::Value& paging = data["paging"];
  // The address is cut at "/friends": "…/123/friends?after=X" is fetched as "me/friends?after=X".
  // An address without that part ends the list as well.
  const std::string next = paging.isObject() ? paging.get("next", "").asString() : std::string();
  const size_t at = next.find("/friends");
  if (at != std::string::npos)
    MFacebookInterface::getFriends("me" + next.substr(at));
  else
    complete();
  if (data["summary"].isObject() && data["summary"].isMember("total_count"))
    friends->mTotalFriends = data["summary"]["total_count"].asInt();
}

void TFacebook::InviteCallback(const Json::Value& data) {
  if (FocusLost()) {
    Store(eInvitableFriends, data);
    return;
  }
  // After an error the former invitable list stays as it was; otherwise the new list replaces it,
  // even if it is empty.
  if (!data.isObject() || (data.get("error", false).isBool() && data.get("error", false).asBool())) return;
  ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  std::vector<FriendPtr> list;
  if (data["data"].isArray())
    for (const Json::Value& e : data["data"]) {
      if (!e.isObject()) continue;
      FriendPtr f = FriendFrom(e, true);
      if (images) f->avatar.picture = images->GetSharedImage("!" + f->avatar.url, std::string());
      list.push_back(f);
    }
  FriendManager::GetInstance()->SetInvitableFriends(list);
  // Has to follow SetInvitableFriends, because GiveSilhouette looks the records up in the manager.
  for (const FriendPtr& f : list) GiveSilhouette(f->facebookId, "images/friends/silhouette");
}

// The counterpart of AcceptUserInfo(): each checks what the other side has raised, so whichever of
// the profile and the Facebook data comes last calls Complete().
void TFacebook::ProfileCame() {
  mProfileCame = true;
  if (mAccountArrived && mFriendsArrived) Complete();
}

void TFacebook::AcceptUserInfo() {
  if (mProfileCame) Complete();
}

void TFacebook::Complete() {
  Profile()->CompareWithTemp();
  GetNeighbours().social->NotificationsRefresh();
  mLoginState = 0;
}

// Needs an existing own record, which Logout() checks before the call. If the avatar cannot be
// composed, the former picture stays.
void TFacebook::BuildDefaultOwnAvatar() {
  FBFriend* own = Own();
  const int edge = FriendManager::GetInstance()->mAvatarEdge;
  SharedItemRef<KivoImage> avatar = ComposeAvatarImage("images/map/ava", "!myAva", edge);
  if (avatar.Get()) own->avatar.picture = avatar;
  const std::wstring name = gKivoAppBase ? gKivoAppBase->GetPropertiesString(L"IDS_PLAYER_NAME") : std::wstring();
  own->firstName = name;
  own->name = name;
}

// Brings the client back to the logged-out state from any point of the session, including a login
// still under way or none at all.
void TFacebook::Logout() {
  MPTK::logMessage("FACEBOOK LOGOUT");
  GetNeighbours().social->NotificationsShutdown();
  // Answers still stored belong to the session that ends here, and their handlers would fill the
  // cleared state again.
  mPending.clear();
  mWaitingForLogin = false;
  StopDownloading(true);
  mProfileCame = false;
  GamePlay::PlayerProfile* profile = Profile();
  profile->SetLoginStatus(false);
  // Only a login has backend calls of its own to abort: the logout of a
  // player who was never logged in (the start-up check) must not cut the
  // device's first registration.
  if (mLoginState != 1 && !profile->HaveBoolValue("load_question_window"))
    if (ProfileSynchronizer* sync = ProfileSynchronizer::Existing()) sync->Terminate();
  // Set only after the check above, which needs to know the state before this logout.
  mLoginState = 1;
  std::string formerId;
  if (FBFriend* own = Own()) {
    // Kept before the id is cleared, since the profile's Logout at the end needs it. It stays
    // empty if there was no own record.
    formerId = own->facebookId;
    own->facebookId.clear();
    own->avatar.downloaded = true;
    BuildDefaultOwnAvatar();
  }
  FriendManager::GetInstance()->FBLogout();
  // Only the local list is dropped. The requests are not deleted at the platform, so a later login
  // can fetch them again.
  mRequests.clear();
  mWaitingRequests.clear();
  mMovesRecipients.clear();
  mRequestInFlight = false;
  mAccountArrived = false;
  mFriendsArrived = false;
  ClearSessionAndToken();
  profile->SaveProfile();
  profile->Logout(formerId);
}

}  // namespace social

namespace FacebookAccount {

// Tells that an own record exists, not that the player is logged in: Logout() keeps the record.
bool HasPlayer() { return TInstances::GetTInst().mMyFriend != nullptr; }

// Empty without an own record and also after a logout, which clears the id.
std::string PlayerId() {
  FBFriend* own = TInstances::GetTInst().mMyFriend.get();
  return own ? own->facebookId : std::string();
}

// GetInstance() creates the client if there is none yet, so a logout resets the profile's login in
// that case too.
void Logout() { social::TFacebook::GetInstance()->Logout(); }

void ProfileCame() { social::TFacebook::GetInstance()->ProfileCame(); }

}  // namespace FacebookAccount

}  // namespace Kivo
