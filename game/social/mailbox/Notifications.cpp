/*
 * Reads, merges and saves mailbox objects by queued queries whose answers return as callbacks.
 * Refresh and RefreshCallback rebuild the mail, the friends' news and the button count. Replies
 * and acceptances gather in pendingChanges and askedChanges; Send merges them with a first read as
 * a preview, then ApplyChanges, WriteRead and WriteSaved read again, save and grant. Facebook
 * requests and the player's own news take shorter paths of their own. The methods share `state`,
 * where 1 means a mailbox read is under way, and `writing`, which holds back a second write.
 */
#include "game/social/mailbox/Notifications.h"

#include <algorithm>
#include <string>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/map/scene/Scene.h"
#include "game/social/SocialJson.h"
#include "game/social/SocialProfile.h"
#include "game/social/contract/MailboxEntries.h"
#include "game/social/friends/FriendManager.h"
#include "halvex/core/MPTK.h"
#include "halvex/network/KHttpRequest.h"

namespace Kivo {

// These codes are stored in the backend lists and compared as text, so changing one would leave
// entries already written unrecognised. The moves code is a prefix: the level number follows it.
const char* const kMailAskLife = "al";
const char* const kMailSendLife = "sl";
const char* const kMailSendMoves = "m_";

namespace social {

const std::string Notifications::askLife = kMailAskLife;
const std::string Notifications::sendLife = kMailSendLife;
const std::string Notifications::sendMoves = kMailSendMoves;
Notifications* Notifications::instance = nullptr;

namespace {

// CleanList drops entries equal to one of these texts, so they are neither shown nor counted. The
// match is on the whole string, not on a prefix.
const char* const kOldFormat[] = {"NOTIFICATION_HELP_LIVE_TEXT", "NOTIFICATION_HELP_MOVES_TEXT",
                                  "NOTIFICATION_SEND_LIVE_TEXT", "NOTIFICATION_SEND_MOVES_TEXT"};

bool IsOldFormat(const std::string& code) {
  return std::any_of(std::begin(kOldFormat), std::end(kOldFormat), [&](const char* t) { return code == t; });
}

// Counts entries, not senders: {"A": ["al", "sl"], "B": ["m_5"]} gives 3. Anything but an object
// gives 0, so the null that GetMyMail may return can be passed straight in.
int EntryCount(const Json::Value& list) {
  int n = 0;
  if (!list.isObject()) return 0;
  for (const std::string& s : list.getMemberNames())
    if (list[s].isArray()) n += static_cast<int>(list[s].size());
  return n;
}

// Takes an object (or null): jsoncpp does not allow removeMember on other types, so the callers
// test isObject first.
void StripBackendMembers(Json::Value* object) {
  for (const char* m : {"__type", "createdAt", "updatedAt"}) object->removeMember(m);
}

bool ArrayHolds(const Json::Value& array, const std::string& code) {
  if (!array.isArray()) return false;
  for (const Json::Value& e : array)
    if (e.isString() && e.asString() == code) return true;
  return false;
}

// Removes the first entry equal to code; false when there is none.
bool RemoveFirst(Json::Value* array, const std::string& code) {
  // One copy goes per call, so repeated codes are matched one for one: taking "sl" from ["sl",
  // "sl"] leaves ["sl"], and a second call is needed for the other.
  if (!array->isArray()) return false;
  for (Json::ArrayIndex i = 0; i < array->size(); ++i) {
    if ((*array)[i].isString() && (*array)[i].asString() == code) {
      Json::Value removed;
      array->removeIndex(i, &removed);
      return true;
    }
  }
  return false;
}

void DropEmptySenders(Json::Value* list) {
  if (!list->isObject()) return;
  // getMemberNames returns a copy of the names, so removing members inside the loop does not
  // disturb it.
  for (const std::string& s : list->getMemberNames())
    if (!(*list)[s].isArray() || (*list)[s].empty()) list->removeMember(s);
}

// The list as the mail keeps it: old-format texts and empty senders gone.
Json::Value CleanList(const Json::Value& list) {
  // Builds a new object and leaves the source alone. A sender whose entries are all old-format or
  // not strings gets no member at all.
  Json::Value out(Json::objectValue);
  if (!list.isObject()) return out;
  for (const std::string& s : list.getMemberNames()) {
    Json::Value kept(Json::arrayValue);
    if (list[s].isArray())
      for (const Json::Value& e : list[s])
        if (e.isString() && !IsOldFormat(e.asString())) kept.append(e);
    if (!kept.empty()) out[s] = kept;
  }
  return out;
}

FriendManager* Friends() { return FriendManager::GetInstance(); }

}  // namespace

Notifications* Notifications::GetInstance() {
  if (!instance) {
    instance = new Notifications;
    ::Notifications::SetInstance(instance);
  }
  return instance;
}

// Unlike GetInstance this makes nothing: it gives null before the first GetInstance and after
// Shutdown.
Notifications* Notifications::Existing() { return instance; }

// The contract's pointer is cleared before the delete so that the map is not left holding a
// destroyed mailbox.
void Notifications::Shutdown() {
  if (!instance) return;
  ::Notifications::SetInstance(nullptr);
  delete instance;
  instance = nullptr;
}

// The highest level is asked for at each use, not fixed here. Both starting states allow a read,
// since just 1 blocks one.
Notifications::Notifications() : highestLevel([] { return DataManager::getInstance()->getMaxMapLevel(); }) {
  state = ProfileLoggedIn() ? 2 : 0;
}

Notifications::~Notifications() {
  StopDownloads();
  friendsNews.clear();
  newsQueue.clear();
  mail.clear();
  pendingChanges.clear();
  askedChanges.clear();
  devNews.clear();
}

// Empty while the player has no friend record of their own.
std::string Notifications::OwnId() const {
  const FBFriend* own = TInstances::GetTInst().mMyFriend.get();
  return own ? own->facebookId : std::string();
}

// Callers take a negative result as a query that was not queued. With a null callback the answer
// is not looked at.
int Notifications::Post(const Json::Value& query, void (Notifications::*callback)(int, std::string)) {
  return QueryManager::GetInstance()->Push_query(query, this, callback ? AsQueryCallback(callback) : nullptr);
}

Json::Value Notifications::CreateTemplateQuery(const std::string& method) {
  Json::Value q(Json::objectValue);
  q["Method"] = method;
  q["settings"]["ClassName"] = "Notifications";
  return q;
}

// One query fetches the objects of the whole id list; the constraint has the form ["fb_id",
// "containedIn", [ids]].
Json::Value Notifications::MailboxRead(const std::vector<std::string>& ids) const {
  Json::Value q = CreateTemplateQuery("getObjects");
  Json::Value list(Json::arrayValue);
  for (const std::string& id : ids) list.append(id);
  Json::Value c(Json::arrayValue);
  c.append("fb_id");
  c.append("containedIn");
  c.append(list);
  q["settings"]["constraint"].append(c);
  return q;
}

// On unreadable text `out` becomes null. On an answer that parses but reports an error, `out`
// still holds that answer, so callers must go by the return value.
bool Notifications::IsValidAnswer(const std::string& answer, Json::Value* out) {
  Json::Value parsed;
  Json::Value& into = out ? *out : parsed;
  if (!ParseJson(answer, &into)) {
    MPTK::logMessage("ERROR!!! Cann't parse answer from server");
    into = Json::Value();
    return false;
  }
  return !LogAnswerError(into, "Notifications", "Notifications timeout for request");
}

// Reading -------------------------------------------------------------------

void Notifications::Refresh() {
  if (state == 1) return;
  if (!ProfileLoggedIn()) {
    RefreshDev();
    return;
  }
  // The player's own id goes in the same query as the friends', so one answer serves both the mail
  // and the news. Fake friends are left out.
  std::vector<std::string> ids{OwnId()};
  for (const auto& f : Friends()->GetFriends(true))
    if (!f.second->fake) ids.push_back(f.first);
  Post(MailboxRead(ids), &Notifications::RefreshCallback);
  // Recount and GetStuckedFriends test this flag, so neither works on mail that is about to be
  // replaced.
  mailReady = false;
  RefreshDev();
  state = 1;
}

// The answer is checked before anything is cleared, so a bad one leaves the earlier mail and news
// standing. The player's own object must be chosen first, because the main loop skips the other
// own objects by ownIndex.
void Notifications::RefreshCallback(int, std::string answer) {
  Json::Value root;
  if (!IsValidAnswer(answer, &root) || !ProfileLoggedIn()) return;
  Json::Value& result = root["result"];
  if (!result.isObject() || !result["result"].isArray()) return;
  if (result["result"].empty()) {
    // Nothing to show, but requests waiting to be stored are not lost.
    if (acceptPending && mConverting.empty()) CreateOwnObject();
    return;
  }
  Json::Value& objects = result["result"];
  const unsigned T = result.get("time", 0).asUInt();
  GamePlay::PlayerProfile* profile = Profile();
  const unsigned V = profile->GetNewsVersion();
  const std::string own = OwnId();
  FriendManager* friends = Friends();

  // The player's own object: of several, the one with most entries (the
  // later on equal counts); the others are deleted.
  int ownIndex = -1;
  // With own objects of 3, 5 and 5 entries, the second replaces the first and the third replaces
  // the second, so the first two are queued for deletion and the third stays.
  Json::Value deletes(Json::arrayValue);
  for (Json::ArrayIndex i = 0; i < objects.size(); ++i) {
    if (!objects[i].isObject() || objects[i].get("fb_id", "").asString() != own) continue;
    if (ownIndex < 0) {
      ownIndex = static_cast<int>(i);
    } else if (EntryCount(objects[i]["list"]) < EntryCount(objects[ownIndex]["list"])) {
      deletes.append(Json::Value(Json::objectValue))["objectId"] = objects[i]["objectId"];
    } else {
      deletes.append(Json::Value(Json::objectValue))["objectId"] = objects[ownIndex]["objectId"];
      ownIndex = static_cast<int>(i);
    }
  }

  mail.clear();
  std::map<int, std::vector<Json::Value>> news;
  std::vector<std::string> unknownSenders;
  for (Json::ArrayIndex i = 0; i < objects.size(); ++i) {
    Json::Value& O = objects[i];
    if (!O.isObject()) continue;
    StripBackendMembers(&O);
    const std::string fbId = O.get("fb_id", "").asString();
    const bool isOwn = fbId == own;
    if (isOwn && static_cast<int>(i) != ownIndex) continue;
    if (!O["list"].isNull() && !fbId.empty()) {
      Json::Value M(Json::objectValue);
      M["objectId"] = O["objectId"];
      Json::Value list = CleanList(O["list"]);
      // Senders that CheckId rejects are just noted here; they are taken out and the object saved
      // after the loop. Friends' lists are not filtered this way.
      if (isOwn)
        for (const std::string& s : list.getMemberNames())
          if (!friends->CheckId(s)) unknownSenders.push_back(s);
      if (FBFriend* f = friends->GetFriendByFBId(fbId)) {
        f->newMessageSystem = true;
        // True when the player's "sl" still stands in this friend's mailbox. Indexing with the own
        // id adds a null member when the player wrote nothing there, so readers of the list test
        // isArray.
        f->lifeNotice = ArrayHolds(list[own], sendLife);
      }
      M["list"] = std::move(list);
      mail[fbId] = std::move(M);
    }
    if (!isOwn && !fbId.empty() && O["news"].isObject()) {
      const Json::Value& n = O["news"];
      const int current = profile->GetCurrentMatch3Level();
      for (const std::string& key : n.getMemberNames()) {
        // "p3" gives 3; a key with no number after the "p" gives 0 and is skipped.
        if (key.size() < 2 || key[0] != 'p') continue;
        const int K = std::atoi(key.c_str() + 1);
        const Json::Value& item = n[key];
        // News older than the stored version was covered by an earlier refresh. Equal times pass,
        // so an item stamped in the very second of the last read is not lost.
        if (K == 0 || !item.isObject() || item.get("time", 0).asUInt() < V) continue;
        bool keep = true;
        // Kind 3 counts only while the friend's level equals the player's current one.
        if (K == 3) keep = item.get("val", 0).asInt() == current;
        // Kind 4 needs a level the player has passed and a better score by the friend: at current
        // level 12, a friend's 5000 on level 9 stays if the player has 4000 there, while any score
        // on level 12 is dropped.
        if (K == 4) {
          const int lvl = item.get("lvl", 0).asInt();
          keep = lvl < current && item.get("val", 0).asInt() > profile->GetScoreOnLevel(lvl);
        }
        if (!keep) continue;
        Json::Value kept = item;
        kept["fid"] = fbId;
        news[K].push_back(kept);
      }
    }
    if (isOwn && acceptPending && mConverting.empty()) {
      // Null lists count as empty: the requests must not be lost.
      const Json::Value asRead = O["list"].isObject() ? O["list"] : Json::Value(Json::objectValue);
      // `save` starts from the list as read, so the entries already there survive the save. `seen`
      // is a separate copy because SaveConverted strikes matches out of it.
      Json::Value save(Json::objectValue);
      save["objectId"] = O["objectId"];
      save["list"] = asRead;
      Json::Value seen = asRead;
      if (!SaveConverted(&save, &seen)) {
        // Every request already stands in the mailbox.
        mConverting = convertedRequests;
        ReleaseConverted();
      }
    }
  }

  // The list sent back is the cleaned one, so old-format texts leave the backend together with the
  // unknown senders.
  if (!unknownSenders.empty() && mail.count(own)) {
    Json::Value& list = mail[own]["list"];
    for (const std::string& s : unknownSenders) list.removeMember(s);
    Json::Value q = CreateTemplateQuery("saveObjects");
    Json::Value& d = q["data"].append(Json::Value(Json::objectValue));
    d["objectId"] = mail[own]["objectId"];
    d["fb_id"] = own;
    d["list"] = list;
    Post(q, nullptr);
  }
  if (!deletes.empty()) {
    Json::Value q = CreateTemplateQuery("deleteObjects2");
    q["data"] = deletes;
    Post(q, nullptr);
  }

  // The friends' news: at most K items of kinds up to K, newest first.
  std::vector<Json::Value> taken;
  for (int K = 1; K <= 4; ++K) {
    auto& items = news[K];
    // The allowance grows with the kind but counts what is already taken. Three items of kind 1
    // and one of kind 4 give one of each; two of kind 2 and one of kind 3 give three, which the
    // trim below cuts to two.
    int allowed = K - static_cast<int>(taken.size());
    while (allowed > 0 && !items.empty()) {
      auto newest = items.begin();
      for (auto it = items.begin(); it != items.end(); ++it)
        if ((*it).get("time", 0).asUInt() > (*newest).get("time", 0).asUInt()) newest = it;
      Json::Value item = *newest;
      items.erase(newest);
      item["p"] = K;
      taken.push_back(item);
      --allowed;
    }
  }
  // The backend's time of this answer becomes the lower limit for the next refresh, so items
  // stamped before it are not shown again.
  profile->SetNewsVersion(T);
  // Of the same kind the older goes, so two newest stay.
  while (taken.size() > 2) {
    // The highest kind goes first: kinds 1, 2 and 4 leave 1 and 2. On equal kinds >= picks the
    // later element, which is the older one because the items were taken newest first.
    size_t drop = 0;
    for (size_t i = 1; i < taken.size(); ++i)
      if (taken[i]["p"].asInt() >= taken[drop]["p"].asInt()) drop = i;
    taken.erase(taken.begin() + static_cast<long>(drop));
  }
  friendsNews.clear();
  for (const Json::Value& t : taken) {
    auto item = std::make_unique<msgFriends>();
    item->fid = t["fid"].asString();
    item->kind = t["p"].asInt();
    item->time = t.get("time", 0).asUInt();
    if (item->kind == 4) {
      item->value = t.get("lvl", 0).asInt();
      item->value2 = t.get("val", 0).asInt();
    } else {
      item->value = t.get("val", 0).asInt();
    }
    friendsNews.push_back(std::move(item));
  }

  // Covers an answer that holds friends' objects but none of the player's.
  if (ownIndex < 0 && acceptPending && mConverting.empty()) CreateOwnObject();
  mailReady = true;
  ShowMessagesButton();
}

// The object has no objectId, which makes the save create it. The mail gets its copy at once,
// without waiting for the save's answer.
void Notifications::CreateOwnObject() {
  const std::string own = OwnId();
  Json::Value object(Json::objectValue);
  object["fb_id"] = own;
  object["list"] = Json::Value(Json::objectValue);
  SaveConverted(&object, nullptr);
  mail[own] = object;
}

// Requests that yield no code or have no sender add nothing, yet they are in mConverting with the
// rest and are released with them.
bool Notifications::SaveConverted(Json::Value* object, Json::Value* seen) {
  const std::string own = OwnId();
  bool added = false;
  for (const TFacebook::sMessage& r : convertedRequests) {
    const std::string code = ConvertRequest(r, own);
    if (code.empty() || r.sender.empty()) continue;
    // Each standing entry covers one request: with one "sl" standing and two "sl" requests from
    // the same sender, one more is appended.
    if (seen && RemoveFirst(&(*seen)[r.sender], code)) continue;
    (*object)["list"][r.sender].append(code);
    added = true;
  }
  if (!added) return false;
  Json::Value q = CreateTemplateQuery("saveObjects");
  q["data"].append(*object);
  // A snapshot, so requests handed in while the save is under way stay in convertedRequests. If
  // the query is not queued it is emptied again, which lets a later refresh retry.
  mConverting = convertedRequests;
  if (Post(q, &Notifications::ConvertedSaved) < 0) mConverting.clear();
  return true;
}

std::string Notifications::MovesCode(int level) { return sendMoves + std::to_string(level); }

std::string Notifications::ConvertRequest(const TFacebook::sMessage& request, const std::string& ownId) {
  const Json::Value& d = request.data;
  if (!d.isObject()) return std::string();
  const std::string object = d.get("object", "").asString();
  const std::string method = d.get("method", "").asString();
  if (object == "life" && method == "send") return sendLife;
  // The moves member maps receivers' ids to levels: {"moves": {<own id>: 37}} gives "m_37". When
  // the player's id is missing or its value is not a whole number, there is no code.
  if (object == "moves" && method == "send" && d["moves"].isObject() && !d["moves"].empty()) {
    const Json::Value& level = d["moves"][ownId];
    if (!level.isIntegral()) return std::string();
    return MovesCode(level.asInt());
  }
  if (object == "life" && method == "askfor") return askLife;
  return std::string();
}

void Notifications::AcceptToNewMessageSystem(const std::list<TFacebook::sMessage>& requests) {
  if (requests.empty()) return;
  acceptPending = true;
  // The new list replaces the former one rather than joining it, while an empty list returned
  // above and changed nothing.
  convertedRequests = requests;
  // Deleted on Facebook only once the mailbox holds them (ConvertedSaved).
}

void Notifications::ConvertedSaved(int, std::string answer) {
  if (!IsValidAnswer(answer, nullptr)) {
    // convertedRequests and acceptPending stay as they are, so a later refresh tries the same
    // requests again.
    mConverting.clear();
    return;
  }
  ReleaseConverted();
}

// Matching by id removes just the requests that were saved; if others came in meanwhile,
// acceptPending stays set for them.
void Notifications::ReleaseConverted() {
  for (const TFacebook::sMessage& m : mConverting) {
    m.Release();
    convertedRequests.remove_if([&](const TFacebook::sMessage& r) { return r.id == m.id; });
  }
  mConverting.clear();
  if (convertedRequests.empty()) acceptPending = false;
}

Json::Value Notifications::GetMyMail() {
  auto it = mail.find(OwnId());
  if (it == mail.end()) return Json::Value();
  return it->second["list"];
}

std::vector<std::string> Notifications::GetStuckedFriends() {
  std::vector<std::string> out;
  FriendManager* friends = Friends();
  // An empty result can mean that the check could not run. mStuckCheckReady is set only at the end
  // of a full pass.
  if (state == 1 || !mailReady || !friends->mFriendsListComplete) return out;
  const std::string own = OwnId();
  for (const auto& f : friends->GetFriends(true)) {
    FBFriend* who = f.second;
    if (who->stuckLevel == 0) continue;
    auto m = mail.find(f.first);
    bool sent = false;
    // A moves code from the player counts as sent whatever its level, so a friend is not offered
    // again while one still stands unanswered.
    if (m != mail.end() && m->second["list"].isObject() && m->second["list"][own].isArray())
      for (const Json::Value& e : m->second["list"][own])
        sent = sent || (e.isString() && e.asString().find(sendMoves) != std::string::npos);
    who->stuckNoticeAllowed = !sent;
    if (!sent) out.push_back(f.first);
  }
  friends->mStuckCheckReady = true;
  return out;
}

void Notifications::ShowMessagesButton() {
  state = 2;
  mSending = false;
  Recount();
}

void Notifications::Recount() {
  Scene* scene = Scene::GetCurrent();
  // Set before the early returns, so Update does not recount on each frame for the same scene. A
  // missing friend list is the case that asks for retries, through buttonPending.
  countedScene = scene;
  if (!mailReady || !devReady || !scene) return;
  if (!Friends()->mFriendsListComplete) {
    buttonPending = true;
    return;
  }
  buttonPending = false;
  const int n = EntryCount(GetMyMail()) + static_cast<int>(devNews.size()) + static_cast<int>(friendsNews.size());
  scene->ShowMessagesButton(n != 0, n);
}

void Notifications::Update() {
  PollDownloads();
  // A map shown after the answers came gets its count too.
  if (buttonPending || Scene::GetCurrent() != countedScene) Recount();
}

// Writing -------------------------------------------------------------------

void Notifications::MakeResponses(const std::map<std::string, std::string>& replies) {
  if (!AcceptsChanges()) return;
  const std::string own = OwnId();
  for (const auto& r : replies) {
    if (!Friends()->CheckId(r.first)) continue;
    // Both maps get the same change because they part later: SecondStep replaces pendingChanges
    // with merged objects, while askedChanges keeps the bare request for the write. Merging an
    // already merged object again would add the reply twice.
    for (auto* changes : {&pendingChanges, &askedChanges}) {
      Json::Value& p = (*changes)[r.first];
      p["fb_id"] = r.first;
      p["list"][own].append(r.second);
    }
  }
}

// Changes under the player's own id mean removal, while those under a friend's id mean addition.
// Accepting "sl" from A records {"A": ["sl"]} here, and Merge takes that entry out of the mailbox.
void Notifications::AcceptResponses(const std::list<std::pair<std::string, std::string>>& accepted) {
  if (!AcceptsChanges()) return;
  const std::string own = OwnId();
  for (const auto& a : accepted) {
    for (auto* changes : {&pendingChanges, &askedChanges}) {
      Json::Value& p = (*changes)[own];
      p["fb_id"] = own;
      p["list"][a.first].append(a.second);
    }
  }
}

void Notifications::Send() {
  if (state == 1 || pendingChanges.empty()) return;
  // Makes SecondStep go on to the write only if ApplyChanges is called after this Send.
  applyPending = false;
  std::vector<std::string> ids;
  for (const auto& p : pendingChanges) ids.push_back(p.first);
  mSending = Post(MailboxRead(ids), &Notifications::SecondStep) >= 0;
  state = 1;
}

// Works on copies and saves nothing, so the preview and the real write can share it. Matched
// objects are taken out of `rest`, and the merged ones carry just objectId, fb_id and list.
Json::Value Notifications::Merge(const Json::Value& objects, const std::map<std::string, Json::Value>& asked,
                                 std::list<std::string>* accepted) {
  const std::string own = OwnId();
  Json::Value rest = objects.isArray() ? objects : Json::Value(Json::arrayValue);
  Json::Value out(Json::arrayValue);
  for (const auto& change : asked) {
    const std::string& F = change.first;
    const Json::Value& P = change.second;
    Json::ArrayIndex at = 0;
    while (at < rest.size() && !(rest[at].isObject() && rest[at].get("fb_id", "").asString() == F)) ++at;
    if (at == rest.size()) {
      // Nothing to take from an object that is not there; a friend's new
      // object is created.
      if (F != own) out.append(P);
      continue;
    }
    Json::Value O = rest[at];
    Json::Value removed;
    rest.removeIndex(at, &removed);
    StripBackendMembers(&O);
    Json::Value list = O["list"].isObject() ? O["list"] : Json::Value(Json::objectValue);
    Json::Value merged(Json::objectValue);
    merged["objectId"] = O["objectId"];
    merged["fb_id"] = F;
    if (F != own) {
      // The new codes go in front of those already there: asking "sl" where "al" stands gives
      // ["sl", "al"].
      Json::Value mine = P["list"][own];
      for (const Json::Value& e : list[own]) mine.append(e);
      list[own] = mine;
    } else {
      for (const std::string& s : P["list"].getMemberNames()) {
        if (!list.isMember(s)) continue;
        for (const Json::Value& c : P["list"][s]) {
          const std::string code = c.asString();
          // A code that no longer stands is passed over and so not granted, which keeps one entry
          // from paying out twice. An accepted "al" is removed but gives the player nothing.
          if (!RemoveFirst(&list[s], code)) continue;
          if (accepted && code != askLife) accepted->push_back(code);
        }
      }
      DropEmptySenders(&list);
    }
    merged["list"] = list;
    out.append(merged);
  }
  return out;
}

// Only a preview: the own mail is shown without the accepted entries, but nothing has been saved
// or granted yet. askedChanges is left whole for the write.
void Notifications::SecondStep(int, std::string answer) {
  state = 2;
  mSending = false;
  Json::Value root;
  if (!IsValidAnswer(answer, &root)) return;
  acceptedEntries.clear();
  const Json::Value merged = Merge(root["result"]["result"], askedChanges, &acceptedEntries);
  const std::string own = OwnId();
  for (const Json::Value& m : merged) {
    const std::string F = m["fb_id"].asString();
    pendingChanges[F] = m;
    if (F == own) KeepOwnMail(m);
  }
  if (applyPending) ApplyChanges();
}

// When a read or write is under way the call is only remembered; SecondStep or WriteDone makes it
// again.
void Notifications::ApplyChanges() {
  if (state == 1 || writing) {
    applyPending = true;
    return;
  }
  applyPending = false;
  if (pendingChanges.empty()) return;
  // The objects are read again right before the write, so entries others
  // wrote since the last read are kept, and a code is granted only when it
  // still stands.
  std::vector<std::string> ids;
  for (const auto& p : askedChanges) ids.push_back(p.first);
  // If the query is not queued, both maps are still untouched and the changes can be applied
  // later.
  if (Post(MailboxRead(ids), &Notifications::WriteRead) < 0) return;
  writing = true;
  mWriting = std::move(askedChanges);
  askedChanges.clear();
  pendingChanges.clear();
}

void Notifications::WriteRead(int, std::string answer) {
  Json::Value root;
  const std::map<std::string, Json::Value> changes = std::move(mWriting);
  mWriting.clear();
  if (!IsValidAnswer(answer, &root)) {
    WriteDone();
    return;
  }
  acceptedEntries.clear();
  Json::Value q = CreateTemplateQuery("saveObjects");
  q["data"] = Merge(root["result"]["result"], changes, &acceptedEntries);
  const std::string own = OwnId();
  for (const Json::Value& m : q["data"])
    if (m["fb_id"].asString() == own) KeepOwnMail(m);
  // Kept apart from acceptedEntries, which a SecondStep arriving before the save's answer would
  // overwrite.
  mGranting = acceptedEntries;
  if (q["data"].empty() || Post(q, &Notifications::WriteSaved) < 0) WriteDone();
}

void Notifications::WriteSaved(int, std::string answer) {
  // Must come before WriteDone, which empties mGranting and may start the next write.
  if (IsValidAnswer(answer, nullptr)) Grant(mGranting);
  WriteDone();
}

void Notifications::WriteDone() {
  // Cleared first, since ApplyChanges below would otherwise just defer itself again.
  writing = false;
  mGranting.clear();
  acceptedEntries.clear();
  ShowMessagesButton();
  if (applyPending) ApplyChanges();
}

void Notifications::KeepOwnMail(const Json::Value& object) {
  Json::Value kept(Json::objectValue);
  kept["objectId"] = object["objectId"];
  kept["list"] = CleanList(object["list"]);
  mail[OwnId()] = kept;
}

// A write already under way is not stopped: its changes and codes are in mWriting and mGranting,
// which stay.
void Notifications::DropPendingChanges() {
  pendingChanges.clear();
  askedChanges.clear();
  acceptedEntries.clear();
  applyPending = false;
}

bool Notifications::SettleAfterRequest(bool flyingOut) {
  GamePlay::PlayerProfile* profile = Profile();
  // The flag has three states: absent means no answer yet, true sent, false refused. It is removed
  // once read so that it cannot settle a later request.
  if (profile && profile->HaveBoolValue("RequestSended")) {
    if (profile->GetBoolValue("RequestSended", false))
      ApplyChanges();
    else
      DropPendingChanges();
    profile->RemoveBoolValue("RequestSended");
    return true;
  }
  if (TFacebook::GetInstance()->IsRequestInFlight() || flyingOut) return false;
  ApplyChanges();
  return true;
}

// With a highest level of 120, "m_37" gives 37, while "m_", "m_0", "m_500" and "m_3x" give 0. The
// limit of six digits keeps atoi within the range of int.
int Notifications::MovesLevel(const std::string& code) const {
  if (code.compare(0, sendMoves.size(), sendMoves) != 0) return 0;
  const std::string rest = code.substr(sendMoves.size());
  if (rest.empty() || rest.size() > 6 || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  const int level = std::atoi(rest.c_str());
  const int highest = highestLevel ? highestLevel() : 0;
  return level >= 1 && level <= highest ? level : 0;
}

void Notifications::Grant(const std::list<std::string>& codes) {
  GamePlay::PlayerProfile* profile = Profile();
  for (const std::string& c : codes) {
    // Looser than MovesLevel, which wants the prefix at the start, so a malformed moves code lands
    // here and is logged instead of passing unnoticed.
    if (c.find(sendMoves) != std::string::npos) {
      const int level = MovesLevel(c);
      if (level == 0) {
        MPTK::logMessage("Notifications: no moves for \"%s\"", c.c_str());
        continue;
      }
      profile->AddBonusToLevel(level, 3);
      if (Scene* scene = Scene::GetCurrent()) scene->SetWingsToLevel(level);
    } else if (c == sendLife) {
      profile->AddHearts(1);
    }
  }
}

// Own news ------------------------------------------------------------------

void Notifications::SendMyNews(const std::string& kind, long, int value, int value2) {
  if (!ProfileLoggedIn()) return;
  int k = 0;
  if (kind == "build") k = 1;
  if (kind == "carriage") k = 2;
  if (kind == "level") k = 3;
  if (k == 0) return;
  auto item = std::make_unique<msgFriends>();
  item->kind = k;
  item->value = value;
  item->value2 = value2;
  newsQueue.push_back(std::move(item));
  if (newsSending) return;
  Json::Value q = MailboxRead({OwnId()});
  q["settings"]["select"].append("news");
  Post(q, &Notifications::SendMyNewsCallback);
  newsSending = true;
}

void Notifications::SendMyNewsCallback(int, std::string answer) {
  newsSending = false;
  Json::Value root;
  // The queue is kept on a bad answer, so its items go out with the next news.
  if (!IsValidAnswer(answer, &root)) return;
  const unsigned T = root["result"].get("time", 0).asUInt();
  const Json::Value& found = root["result"]["result"];
  Json::Value N = found.isArray() && !found.empty() ? found[0] : Json::Value();
  // Starts from the stored news, so kinds not in the queue keep their entries. Two queued items of
  // one kind leave the later one.
  Json::Value newsOf = N.isObject() && N["news"].isObject() ? N["news"] : Json::Value(Json::objectValue);
  for (const auto& item : newsQueue) {
    item->time = T;
    Json::Value entry(Json::objectValue);
    entry["time"] = T;
    entry["val"] = item->value;
    if (item->kind == 1) newsOf["p1"] = entry;
    if (item->kind == 2) newsOf["p2"] = entry;
    // Level news fills two entries: level 9 with score 5000 gives "p3" with val 9 and "p4" with
    // lvl 9 and val 5000, the pair RefreshCallback reads as kinds 3 and 4.
    if (item->kind == 3) {
      newsOf["p3"] = entry;
      Json::Value score(Json::objectValue);
      score["time"] = T;
      score["lvl"] = item->value;
      score["val"] = item->value2;
      newsOf["p4"] = score;
    }
  }
  Json::Value q = CreateTemplateQuery("saveObjects");
  Json::Value& d = q["data"].append(Json::Value(Json::objectValue));
  if (N.isObject() && N.isMember("objectId")) d["objectId"] = N["objectId"];
  d["fb_id"] = OwnId();
  d["news"] = newsOf;
  Post(q, nullptr);
  newsQueue.clear();
}

}  // namespace social

// True means the entries are on their way, not that they are saved. An id listed twice gets one
// entry, because the replies are keyed by id.
bool WriteMailboxEntries(const std::vector<std::string>& friendIds, const std::string& code) {
  social::Notifications* n = social::Notifications::GetInstance();
  if (!n->AcceptsChanges() || code.empty()) return false;
  if (!social::ProfileLoggedIn()) return false;
  std::map<std::string, std::string> replies;
  for (const std::string& id : friendIds) replies[id] = code;
  n->MakeResponses(replies);
  bool any = false;
  // MakeResponses reports nothing and skips ids that CheckId rejects, so askedChanges is where
  // accepted ids show up.
  for (const std::string& id : friendIds) any = any || n->askedChanges.count(id) != 0;
  if (!any) return false;
  n->Send();
  // Send has just set the state to 1, so this call only marks the write as wanted and SecondStep
  // carries it out.
  n->ApplyChanges();
  return true;
}

}  // namespace Kivo
