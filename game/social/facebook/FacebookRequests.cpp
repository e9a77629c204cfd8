// The request side of the Facebook client: sending every kind of app
// request, the answer to a sent one, the player's pending requests page by
// page, and accepting chosen ones. One request is with the platform at a
// time; a request asked meanwhile waits, and "RequestSended" tells only the
// newest request's window how it ended.
#include <algorithm>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/profile/PlayerProfile.h"
#include "game/social/SocialJson.h"
#include "game/social/SocialProfile.h"
#include "game/shell/Neighbours.h"
#include "game/social/facebook/TFacebook.h"
#include "game/social/friends/FriendManager.h"
#include "halvex/android/MPromo.h"
#include "halvex/android/MServiceFacades.h"
#include "halvex/android/Tools.h"
#include "halvex/core/MPTK.h"

namespace Kivo {
namespace social {

namespace {

// Turns a property key into the narrow text the request JSON needs. With no app object the key
// itself comes back, so a title or message still has some text.
std::string Text(const std::string& key) {
  if (!gKivoAppBase) return key;
  std::string out;
  UTF8ToMultibyte(gKivoAppBase->GetPropertiesString(StringToKivoString(key)), out);
  return out;
}

// Accepts only a real JSON boolean: a missing key, the string "true" or the number 1 all give
// false, and a document that is no object is refused before the member lookup.
bool IsTrue(const Json::Value& doc, const char* key) {
  return doc.isObject() && doc.isMember(key) && doc[key].isBool() && doc[key].asBool();
}

// A request without an object where the game settings name none.
void PutObject(Json::Value& request, const std::string& id) {
  if (!id.empty()) request["objectId"] = id;
}

// {"1", "2", "3"} gives "1,2,3". An empty list gives an empty string, and there is no trailing
// comma.
std::string Join(const std::vector<std::string>& ids) {
  std::string out;
  for (size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + ids[i];
  return out;
}

// The object check comes first because get() must not be called on a string or an array. A missing
// member reads as an empty string and so matches no named method or object.
bool Same(const Json::Value& data, const char* method, const char* object) {
  return data.isObject() && data.get("method", "").asString() == method &&
         data.get("object", "").asString() == object;
}

}  // namespace

void TFacebook::sMessage::Release() const { MFacebookInterface::DeleteRequest(id); }

// "RequestSended" is removed, not set to false, because its absence means that no answer has come
// yet. With one request in flight, further ones queue up: if B and then C are asked while A runs,
// RequestsCallback starts B after A's answer and C after B's.
void TFacebook::SendRequest(const std::string& kind, const std::vector<std::string>& recipients) {
  // The window that asks now waits for this request's own answer.
  Profile()->RemoveBoolValue("RequestSended");
  if (mRequestInFlight) {
    mWaitingRequests.emplace_back(kind, recipients);
    return;
  }
  StartRequest(kind, recipients);
}

void TFacebook::StartRequest(const std::string& kind, const std::vector<std::string>& recipients) {
  // This empties the member list before the recipients are read, so a caller must never pass
  // mMovesRecipients itself as the argument.
  mMovesRecipients.clear();
  FriendManager* friends = FriendManager::GetInstance();
  TInstances& inst = TInstances::GetTInst();
  const int current = Profile()->GetCurrentMatch3Level();
  Json::Value request(Json::objectValue);
  request["Message"] = Text(kind);
  // One answer for the whole recipient list. It decides whether "data" goes out at all, and also
  // whether a moves request has to be split by size.
  const bool withData = friends->AreTheyHaveNewMessageSystem(recipients);
  Json::Value data(Json::objectValue);
  request["Method"] = "send";
  if (kind == "invites") {
    request["Message"] = Text("FACEBOOK.INVITE");
    request["Title"] = Text("FB.INVITE.FRIENDS");
    request["Method"] = "invite";
  }
  request["Recipients"] = Join(recipients);
  // The release or the developer app's Open Graph objects.
  const DataManager::FacebookObjects& objects = DataManager::getInstance()->getFBObjects(Tools::getDevMode());
  if (kind == "FACEBOOK_SEND_LIVE") {
    request["Title"] = Text("FB.REQUEST.LIVE");
    PutObject(request, objects.lives);
    data["method"] = "send";
    data["object"] = "life";
    mAnalyticsKeys = {"Send health"};
    // One value per recipient, since RequestsCallback sends its events once per value: three
    // recipients give three of each event.
    mAnalyticsValues.assign(recipients.size(), "messages window");
    MPromo::UpsightSendEventPayload("messages_window", inst.GenerateSWRVEChapter(current), "Help", "Send_health",
                                    "", "", {}, {});
  } else if (kind == "FACEBOOK_SEND_MOVES") {
    request["Title"] = Text("FB.REQUEST.MOVES2");
    PutObject(request, objects.moves);
    data["method"] = "send";
    data["object"] = "moves";
    data["moves"] = Json::Value(Json::objectValue);
    mAnalyticsKeys = {"Send moves"};
    // Filled further down, where the friends and their levels are looked up. Values left from an
    // earlier request would otherwise be reported with this one.
    mAnalyticsValues.clear();
  } else if (kind == "FACEBOOK_SEND_RESPONSES") {
    request["Title"] = Text("FB.REQUEST.GIFTS");
    PutObject(request, objects.gifts);
  } else if (kind == "FB.ASK.LIVE.DESCRIPTION") {
    request["Title"] = Text("FB.ASK.LIVE.TITLE");
    PutObject(request, objects.lives);
    request["Method"] = "askfor";
    data["method"] = "askfor";
    data["object"] = "life";
  } else if (kind == "overtake" || kind == "outrun") {
    // The lookup uses the joined recipients, so these two kinds work with exactly one recipient; a
    // joined "1,2" is no friend's id.
    FBFriend* who = friends->GetFriendByFBId(request["Recipients"].asString());
    if (!who) {
      MPTK::logMessage("ERROR!!! Not found friend for request");
      // Nothing was handed to the platform, so no callback will ever set the result. It has to be
      // written here.
      Profile()->SetBoolValue("RequestSended", false);
      return;
    }
    std::string first, last;
    UTF8ToMultibyte(who->firstName, first);
    UTF8ToMultibyte(who->name, last);
    request["Method"] = "turn";
    if (kind == "overtake") {
      request["Title"] = Text("OVERTAKE_DESCRIPTION") + first + " " + last;
      request["Message"] =
          Text("FB.SHARE.OVERTAKE") + std::to_string(who->overtakeLevel) + Text("FB.SHARE.OVERTAKE_2");
      data["level"] = who->overtakeLevel;
      data["method"] = "overtake";
    } else {
      request["Title"] =
          Text("IDS_OUTRUN_FACEBOOK_TITLE_1") + first + " " + last + Text("IDS_OUTRUN_FACEBOOK_TITLE_2");
      request["Message"] = Text("IDS_OUTRUN_FACEBOOK_TEXT");
      data["level"] = who->levelReached;
      data["method"] = "outrun";
    }
  }
  if (kind == "FACEBOOK_SEND_MOVES" && withData) {
    // The data stays under 256 characters: the recipients that do not fit
    // get a request of their own once this one is answered.
    std::vector<std::string> sent;
    // "moves" grows by one entry per recipient, from id to level reached, and the whole data text
    // is measured after each one. Ids without a friend record are passed over and do not appear in
    // the sent recipients either.
    for (size_t i = 0; i < recipients.size(); ++i) {
      FBFriend* who = friends->GetFriendByFBId(recipients[i]);
      if (!who) continue;
      data["moves"][recipients[i]] = who->levelReached;
      // The size is measured with one character to spare: a text of 254 gives 255 and stays, a
      // text of 255 gives 256 and the entry just added is taken out again.
      if (CompactJson(data).size() + 1 >= 256) {
        data["moves"].removeMember(recipients[i]);
        // The rest begins with the recipient that did not fit. With a, b, c, d and c too long,
        // this request goes to a and b, while c and d are kept for the next one.
        mMovesRecipients.assign(recipients.begin() + static_cast<long>(i), recipients.end());
        break;
      }
      sent.push_back(recipients[i]);
      mAnalyticsValues.push_back(inst.GenerateSWRVELevelValue(who->levelReached));
    }
    request["Recipients"] = Join(sent);
  } else if (kind == "FACEBOOK_SEND_MOVES") {
    // Without data there is no size limit, so all recipients stay in the one request. An id
    // without a friend record only adds no analytics value.
    for (const std::string& id : recipients)
      if (FBFriend* who = friends->GetFriendByFBId(id))
        mAnalyticsValues.push_back(inst.GenerateSWRVELevelValue(who->levelReached));
  }
  // Kinds that fill no data, such as "invites" and "FACEBOOK_SEND_RESPONSES", go out without the
  // member even when the recipients could read it.
  if (withData && !data.empty()) request["data"] = data;
  MFacebookInterface::SendRequest(CompactJson(request));
  // From here on SendRequest only queues, until RequestsCallback, AcceptResponses or Logout lowers
  // the flag again.
  mRequestInFlight = true;
}

// Handles the answer to the request in flight, then starts the next one. With the focus lost the
// answer is put back before anything changes, so the whole handler can run again later without
// counting twice.
void TFacebook::RequestsCallback(const Json::Value& data) {
  if (FocusLost()) {
    Store(eSendRequest, data);
    return;
  }
  mRequestInFlight = false;
  GamePlay::PlayerProfile::LogJsonData(data);
  // Another window's request waits: this answer is not the one it waits for.
  const bool newest = mWaitingRequests.empty() && mMovesRecipients.empty();
  // Only a boolean true in "error" or "canceled" counts as not sent. An answer with neither member
  // is a success.
  bool sent = false;
  if (IsTrue(data, "error")) {
    sent = false;
  } else if (!IsTrue(data, "canceled")) {
    sent = true;
    if (!data.isObject() || !data.isMember("canceled")) MPTK::logMessage("Request is sent");
    if (!mAnalyticsKeys.empty() && !mAnalyticsValues.empty()) {
      TInstances& inst = TInstances::GetTInst();
      const int current = Profile()->GetCurrentMatch3Level();
      for (const std::string& value : mAnalyticsValues) {
        MPromo::SwrveSendEventPayload(inst.GenerateSWRVEChapter(current) + ".Help", mAnalyticsKeys, {value});
        MPromo::UpsightSendEventPayload("Send_moves", inst.GenerateSWRVEChapter(current), "Help", "", "",
                                        inst.GenerateUpsightLevelValue(current), {}, {});
      }
      // Cleared once reported: a later request of a kind that sets no analytics would otherwise
      // send these values again.
      mAnalyticsKeys.clear();
      mAnalyticsValues.clear();
    }
    // Requests for lives that AcceptResponses answered are deleted only now that the lives have
    // gone out. After an error or a cancel they stay in the list, and the player can accept them
    // again.
    if (mResponsesPending) {
      for (auto it = mRequests.begin(); it != mRequests.end();) {
        if (std::find(mAnsweredIds.begin(), mAnsweredIds.end(), it->id) != mAnsweredIds.end()) {
          it->Release();
          it = mRequests.erase(it);
        } else {
          ++it;
        }
      }
    }
  }
  if (newest) Profile()->SetBoolValue("RequestSended", sent);
  // The rest of a split moves request goes before the waiting ones, because StartRequest clears
  // mMovesRecipients and starting another request first would lose it.
  if (!mMovesRecipients.empty()) {
    MPTK::logMessage("Resipients for send moves is not empty");
    Profile()->RemoveBoolValue("RequestSended");
    // A copy, since StartRequest empties the member before it reads its argument.
    const std::vector<std::string> rest = mMovesRecipients;
    StartRequest("FACEBOOK_SEND_MOVES", rest);
  } else if (!mWaitingRequests.empty()) {
    // Copied before the pop, which destroys the front element.
    auto next = mWaitingRequests.front();
    mWaitingRequests.pop_front();
    StartRequest(next.first, next.second);
  }
  // Reset whatever the outcome, so that the answer to a later, unrelated request releases nothing.
  mResponsesPending = false;
  mAnsweredIds.clear();
}

// Keeps ids unique in mRequests. The first message with an id wins, so an overlap between two
// pages does no harm.
void TFacebook::AddRequestToList(const sMessage& message) {
  for (const sMessage& m : mRequests)
    if (m.id == message.id) return;
  mRequests.push_back(message);
}

// Compares sender, method and object only; other data, such as the levels under "moves", plays no
// part. The first match in list order wins, and an empty string means there is none.
std::string TFacebook::GetMessageId(const std::string& sender, const Json::Value& what) const {
  const std::string method = what.get("method", "").asString(), object = what.get("object", "").asString();
  for (const sMessage& m : mRequests)
    if (m.sender == sender && Same(m.data, method.c_str(), object.c_str())) return m.id;
  return std::string();
}

// Deletes every request at the platform too, so the next fetch should not bring them back.
void TFacebook::ClearAllRequests() {
  for (const sMessage& m : mRequests) m.Release();
  mRequests.clear();
}

// Takes one page of requests per call. A page that names another owner goes to
// MessagesInfoIncoming, and a page without an owner counts as the player's own.
void TFacebook::AllRequestsCallback(const Json::Value& data) {
  if (FocusLost()) {
    Store(eRequests, data);
    return;
  }
  if (!data.isObject()) return;
  if (data.get("owner", "me").asString() != "me") {
    MessagesInfoIncoming(data);
    return;
  }
  if (IsTrue(data, "error")) return;
  if (data["data"].isArray()) {
    // One fetch may span pages: the list starts afresh at its first page.
    if (!mFetchStarted) mRequests.clear();
    mFetchStarted = true;
    for (const Json::Value& r : data["data"]) {
      if (!r.isObject()) continue;
      sMessage m;
      m.id = r.get("id", "").asString();
      m.sender = r["from"].isObject() ? r["from"].get("id", "").asString() : std::string();
      m.actionType = r.get("action_type", "").asString();
      m.object = r["object"].isObject() ? r["object"].get("id", "").asString() : std::string();
      Json::Value parsed;
      // A usable request carries a JSON string with both a method and an object, such as method
      // "send" with object "life". The "overtake" and "outrun" data built by StartRequest has no
      // object, so such requests are deleted here and never reach the list.
      const bool good = m.actionType != "turn" && r.isMember("data") && r["data"].isString() &&
                        ParseJson(r["data"].asString(), &parsed) && parsed.isObject() &&
                        !parsed.get("method", "").asString().empty() && !parsed.get("object", "").asString().empty();
      if (!good) {
        m.Release();
        continue;
      }
      m.data = parsed;
      AddRequestToList(m);
    }
  }
  const Json::Value& paging = data["paging"];
  const std::string next = paging.isObject() ? paging.get("next", "").asString() : std::string();
  // Only the part from "/apprequests" on is kept from the next page's address:
  // "…/123/apprequests?after=X" becomes "me/apprequests?after=X". CheckRequests gets a non-empty
  // id this way, so mFetchStarted stays up and the next page adds to the list.
  const size_t at = next.find("/apprequests");
  if (paging.isObject() && paging.isMember("next") && at != std::string::npos) {
    CheckRequests("me" + next.substr(at));
  } else {
    // The last page ends the fetch. The next one will clear the list again, and the notifications
    // get the ids of all the pages together.
    mFetchStarted = false;
    std::vector<std::string> ids;
    for (const sMessage& m : mRequests) ids.push_back(m.id);
    GetNeighbours().social->NotificationsAcceptRequests(ids);
  }
}

// Reads a friend's pending requests to learn what the player has already sent to that friend.
// Nothing is released or added to mRequests.
void TFacebook::MessagesInfoIncoming(const Json::Value& data) {
  if (IsTrue(data, "error") || !data["data"].isArray()) return;
  const std::string owner = data.get("owner", "").asString();
  FriendManager* friends = FriendManager::GetInstance();
  FBFriend* own = TInstances::GetTInst().mMyFriend.get();
  bool life = false;
  for (const Json::Value& r : data["data"]) {
    if (!r.isObject()) continue;
    // Entries from a different sender do not count. Without an own record there is nothing to
    // compare with, and every entry is looked at.
    if (own && r["from"].isObject() && r["from"].get("id", "").asString() != own->facebookId) continue;
    Json::Value parsed;
    if (!r["data"].isString() || !ParseJson(r["data"].asString(), &parsed) || !parsed.isObject()) continue;
    if (Same(parsed, "send", "moves")) friends->SetAvailableNotifForStuck(owner, false);
    if (Same(parsed, "send", "life")) {
      friends->SetLiveNotifAvailable(owner, true);
      life = true;
    }
  }
  if (!life) friends->SetLiveNotifAvailable(owner, false);
  const Json::Value& paging = data["paging"];
  const std::string next = paging.isObject() ? paging.get("next", "").asString() : std::string();
  const size_t at = next.find("/apprequests");
  if (at != std::string::npos) CheckRequests(owner + next.substr(at));
}

// Sorts the chosen requests in two: gifts of lives or moves are released and dropped at once,
// while requests for a life are collected and answered by one request to all their senders. Ids
// not in mRequests are skipped.
void TFacebook::AcceptResponses(const std::vector<std::string>& ids) {
  mRequestInFlight = false;
  if (ids.empty()) return;
  mAnsweredIds.clear();
  std::vector<std::string> senders;
  for (const std::string& id : ids) {
    auto it = std::find_if(mRequests.begin(), mRequests.end(), [&](const sMessage& m) { return m.id == id; });
    if (it == mRequests.end()) continue;
    if (Same(it->data, "askfor", "life")) {
      senders.push_back(it->sender);
      // Only noted, not released: RequestsCallback does that after the lives were sent.
      mAnsweredIds.push_back(it->id);
    } else if (Same(it->data, "send", "life") || Same(it->data, "send", "moves")) {
      it->Release();
      mRequests.erase(it);
    }
  }
  if (!senders.empty()) {
    mResponsesPending = true;
    SendRequest("FACEBOOK_SEND_LIVE", senders);
  }
}

}  // namespace social
}  // namespace Kivo
