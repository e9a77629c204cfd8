/*
 * Adds codes to friends' mailbox objects by a read followed by a save. WriteMailboxEntries filters
 * the ids, sends the read and parks the codes under the query's id; Read merges them into what the
 * backend returned and sends one save for all the friends; Saved only logs an error. The parked
 * entry is the sole link between the two steps, so a failed read ends the write without a retry.
 */
#include "game/social/fbwindows/AskMail.h"

#include <json/json.h>

#include "game/foundation/data/TInstances.h"
#include "game/profile/backend/QueryManager.h"
#include "game/social/SocialJson.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/friends/FriendManager.h"
#include "halvex/core/MPTK.h"

namespace Kivo {
namespace social {

namespace {

const char* const kMailClass = "Notifications";

// Lives for the program: a late answer still finds it.
class MailWriter : public IQueryCallbackListener {
 public:
  void Read(int id, std::string answer) {
    auto it = mWrites.find(id);
    if (it == mWrites.end()) return;
    const std::map<std::string, std::string> codes = it->second.codes;
    const std::string own = it->second.own;
    // The entry goes before the answer is looked at, so the exits below drop the codes for good;
    // the copies above outlive it.
    mWrites.erase(it);
    Json::Value doc;
    if (!ParseJson(answer, &doc)) {
      MPTK::logMessage("Ask mailboxes: no answer to read");
      return;
    }
    if (LogAnswerError(doc, "Ask mailboxes", "Ask mailboxes timeout for request")) return;
    const Json::Value found =
        doc.isObject() && doc["result"].isObject() ? doc["result"]["result"] : Json::Value();
    Json::Value data(Json::arrayValue);
    for (const auto& c : codes) {
      // With own id 42 and code L, a stored list {42: [K]} is saved as {42: [K, L]}, and a friend
      // without an object gets {42: [L]}. Lists under other senders' ids are carried along
      // unchanged.
      Json::Value object(Json::objectValue);
      if (found.isArray())
        for (const Json::Value& o : found)
          if (o.isObject() && o.get("fb_id", "").asString() == c.first) {
            // The objectId ties the save to the object that was read; a friend not found goes out
            // without one.
            object["objectId"] = o.get("objectId", "");
            if (o["list"].isObject()) object["list"] = o["list"];
            break;
          }
      object["fb_id"] = c.first;
      if (!object["list"].isObject()) object["list"] = Json::Value(Json::objectValue);
      if (!object["list"][own].isArray()) object["list"][own] = Json::Value(Json::arrayValue);
      object["list"][own].append(c.second);
      data.append(object);
    }
    Json::Value save;
    save["Method"] = "saveObjects";
    save["settings"]["ClassName"] = kMailClass;
    save["data"] = data;
    QueryManager::GetInstance()->Push_query(save, this, AsQueryCallback(&MailWriter::Saved));
  }
  void Saved(int, std::string answer) {
    Json::Value doc;
    if (ParseJson(answer, &doc)) LogAnswerError(doc, "Ask mailboxes", "Ask mailboxes timeout for request");
  }

  struct Pending {
    std::map<std::string, std::string> codes;
    std::string own;
  };
  std::map<int, Pending> mWrites;
};

MailWriter& Writer() {
  static MailWriter* writer = new MailWriter;
  return *writer;
}

}  // namespace

bool WriteMailboxEntries(const std::map<std::string, std::string>& codes) {
  const TInstances& inst = TInstances::GetTInst();
  if (!inst.mMyFriend || inst.mMyFriend->facebookId.empty()) return false;
  FriendManager* friends = FriendManager::GetInstance();
  MailWriter::Pending pending;
  pending.own = inst.mMyFriend->facebookId;
  Json::Value ids(Json::arrayValue);
  for (const auto& c : codes)
    if (friends->CheckId(c.first)) {
      // Both collections take the same friends, so Read saves for just the ids that were asked.
      pending.codes.insert(c);
      ids.append(c.first);
    }
  if (pending.codes.empty()) return false;
  Json::Value query;
  query["Method"] = "getObjects";
  query["settings"]["ClassName"] = kMailClass;
  Json::Value constraint(Json::arrayValue);
  constraint.append("fb_id");
  constraint.append("containedIn");
  constraint.append(ids);
  query["settings"]["constraint"].append(constraint);
  MailWriter& writer = Writer();
  const int id = QueryManager::GetInstance()->Push_query(query, &writer, AsQueryCallback(&MailWriter::Read));
  if (id < 0) return false;
  // Parked once the query has its id; Read ignores an answer whose id is not in this map.
  writer.mWrites[id] = pending;
  return true;
}

}  // namespace social
}  // namespace Kivo
