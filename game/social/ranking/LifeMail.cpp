// The default of where a sent life is written: the friend's "Notifications"
// object on the backend gets the entry "sl" under the player's id. The
// object is read again just before the write, so entries others wrote in
// the meantime stay; a friend without an object gets a new one.
#include <json/json.h>

#include <string>
#include <vector>

#include "game/foundation/data/TInstances.h"
#include "game/profile/backend/QueryManager.h"
#include "game/social/SocialJson.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/ranking/FriendsSlider.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

const char* const kSendLife = "sl";

// Empty when there is no own friend record; Apply then drops the recorded lives, since they would
// have no key to be written under.
std::string OwnId() {
  FBFriend* own = TInstances::GetTInst().mMyFriend.get();
  return own ? own->facebookId : std::string();
}

// Writing takes two requests: Apply asks for the friends' current objects, and Read, called with
// the answer, adds the lives and pushes the save. The ids move from mPending to mWriting in
// between, so a Record made while the read is out waits for the next Apply.
class BackendLifeMail : public LifeMail, public IQueryCallbackListener {
 public:
  void Record(const std::string& friendId) override { mPending.push_back(friendId); }
  void Drop() override { mPending.clear(); }
  void Apply() override {
    if (mPending.empty()) return;
    const std::string own = OwnId();
    if (own.empty()) {
      mPending.clear();
      return;
    }
    Json::Value query;
    query["Method"] = "getObjects";
    query["settings"]["ClassName"] = "Notifications";
    Json::Value ids(Json::arrayValue);
    for (const std::string& id : mPending) ids.append(id);
    Json::Value constraint(Json::arrayValue);
    // Reads as "fb_id is one of ids", so a single query covers all the recorded friends.
    constraint.append("fb_id");
    constraint.append("containedIn");
    constraint.append(ids);
    query["settings"]["constraint"].append(constraint);
    mWriting = mPending;
    mPending.clear();
    QueryManager::GetInstance()->Push_query(query, this, AsQueryCallback(&BackendLifeMail::Read));
  }

  void Read(int, std::string answer) {
    Json::Value doc;
    const std::vector<std::string> writing = mWriting;
    mWriting.clear();
    if (!social::ParseJson(answer, &doc) || social::LogAnswerError(doc, "LifeMail::Read", "LifeMail::Read timeout")) {
      MPTK::logMessage("LifeMail: the mailbox read failed, %d lives not written", static_cast<int>(writing.size()));
      return;
    }
    const std::string own = OwnId();
    // An answer of another shape leaves found null; the search below then matches nothing and each
    // friend is treated as having no object yet.
    const Json::Value found = doc.isObject() && doc["result"].isObject() ? doc["result"]["result"] : Json::Value();
    Json::Value save;
    save["Method"] = "saveObjects";
    save["settings"]["ClassName"] = "Notifications";
    save["data"] = Json::Value(Json::arrayValue);
    for (const std::string& id : writing) {
      Json::Value object(Json::objectValue);
      object["fb_id"] = id;
      object["list"] = Json::Value(Json::objectValue);
      for (const Json::Value& o : found) {
        if (!o.isObject() || o.get("fb_id", "").asString() != id) continue;
        // The kept objectId ties the save to the existing object, and the copied list carries the
        // other senders' entries back with it.
        if (o.isMember("objectId")) object["objectId"] = o["objectId"];
        if (o["list"].isObject()) object["list"] = o["list"];
        break;
      }
      Json::Value& mine = object["list"][own];
      // There is one "sl" per life: an entry ["sl"] from an earlier life becomes ["sl", "sl"],
      // while a missing entry starts as an empty array.
      if (!mine.isArray()) mine = Json::Value(Json::arrayValue);
      mine.append(kSendLife);
      save["data"].append(object);
    }
    QueryManager::GetInstance()->Push_query(save, nullptr, nullptr);
  }

 private:
  std::vector<std::string> mPending;
  std::vector<std::string> mWriting;
};

LifeMail* gMail = nullptr;

}  // namespace

LifeMail* LifeMail::Get() {
  static BackendLifeMail fallback;
  return gMail ? gMail : &fallback;
}

// Null brings the built-in mail back. The pointer is not owned, so the object must outlive its use
// through Get.
void LifeMail::Set(LifeMail* mail) { gMail = mail; }

}  // namespace Kivo
