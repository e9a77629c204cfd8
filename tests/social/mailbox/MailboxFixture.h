// Players of one loopback backend, one device at a time: becoming a player
// gives the game that player's profile, own record and friends, and a fresh
// mailbox. What the backend holds is read with queries of the test's own.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/Clock.h"
#include "game/social/mailbox/Notifications.h"
#include "tests/profile/backend/QueueFixture.h"
#include "tests/social/facebook/SocialFixture.h"

namespace mailboxtest {

using Kivo::social::Notifications;

constexpr const char* kA = "100000000000201";
constexpr const char* kB = "100000000000202";
constexpr const char* kC = "100000000000203";
constexpr long long kServerTime = 1800000000;
constexpr int kMaxHearts = 5;

inline testsupport::BackendRig& Rig() { return testsupport::BackendRig::shared(); }

class MailboxTest : public socialtest::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    ASSERT_TRUE(Rig().running()) << Rig().why();
    ASSERT_TRUE(Rig().reset()) << Rig().why();
    ASSERT_TRUE(Rig().freezeClock(kServerTime));
    QueryManager::GetInstance()->SetInternetCheck([] { return true; });
    queuetest::connectToRig(Rig());
    for (const char* id : {kA, kB, kC}) {
      auto p = std::make_unique<socialtest::QuietProfile>(dir.file(std::string("p") + id) + "/");
      Json::Value doc(Json::objectValue);
      doc["Device"].append(Json::Value(Json::objectValue));
      doc["Device"].append(Json::Value(Json::objectValue))["Hearts"] = 3;
      doc["Progress"].append(Json::Value(Json::objectValue));
      doc["Progress"].append(Json::Value(Json::objectValue))["MaxHearts"] = kMaxHearts;
      p->LoadProfile(doc);
      p->SetHearts(3);
      p->SetLoginStatus(true);
      players[id] = std::move(p);
    }
  }
  void TearDown() override {
    Notifications::Shutdown();
    queuetest::disconnectFromRig(Rig());
    SocialTest::TearDown();
  }

  // The device of `id`, its mailbox made afresh; `friends` are the playing
  // friends it knows (the other two players unless given).
  Notifications* Become(const std::string& id, std::vector<std::string> known = {}) {
    Notifications::Shutdown();
    Kivo::social::UseProfile(players[id].get());
    Kivo::TInstances::GetTInst().mMyFriend = Kivo::MakeFriendRecord();
    Kivo::TInstances::GetTInst().mMyFriend->facebookId = id;
    if (known.empty())
      for (const char* other : {kA, kB, kC})
        if (id != other) known.push_back(other);
    Kivo::social::FriendManager::Destroy();
    friends = Kivo::social::FriendManager::GetInstance();
    std::vector<Kivo::social::FriendPtr> list;
    for (const std::string& f : known) {
      auto record = std::make_shared<Kivo::FBFriend>();
      record->facebookId = f;
      record->installed = true;
      list.push_back(record);
    }
    friends->SetFbFriends(list);
    friends->mFriendsListComplete = true;
    friends->SetFbFriends({});
    Notifications* n = Notifications::GetInstance();
    n->highestLevel = [] { return 30; };
    return n;
  }
  GamePlay::PlayerProfile& Player(const std::string& id) { return *players[id]; }

  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) {
      QueryManager::GetInstance()->CheckQueue();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Until every query of the device has been answered.
  bool Settle() { return Until([] { return QueryManager::GetInstance()->PendingCount() == 0; }); }

  // The device reads its mailbox; false when the answer never came.
  bool Refresh(Notifications* n) {
    n->Refresh();
    return Until([&] { return n->state != 1; }) && Settle();
  }
  // Replies and acceptances through the whole write cycle.
  bool Write(Notifications* n, const std::map<std::string, std::string>& replies,
             const std::list<std::pair<std::string, std::string>>& accepted) {
    n->MakeResponses(replies);
    n->AcceptResponses(accepted);
    n->Send();
    n->ApplyChanges();
    return Settle() && !n->writing;
  }

  // The backend's objects of a class for the given ids, in creation order.
  Json::Value Stored(const std::vector<std::string>& ids, const std::string& field = "fb_id",
                     const std::string& className = "Notifications") {
    queuetest::Recorder r;
    Json::Value q;
    q["Method"] = "getObjects";
    q["settings"]["ClassName"] = className;
    Json::Value c(Json::arrayValue);
    c.append(field);
    c.append("containedIn");
    c.append(Json::Value(Json::arrayValue));
    for (const std::string& id : ids) c[2].append(id);
    q["settings"]["constraint"].append(c);
    if (QueryManager::GetInstance()->Push_query(q, &r, r.callback()) < 0) return Json::Value();
    if (!Until([&] { return !r.answers.empty(); })) return Json::Value();
    return queuetest::parse(r.answers[0].second)["result"]["result"];
  }
  // The list of the one object of `id`.
  Json::Value ListOf(const std::string& id) {
    const Json::Value all = Stored({id});
    return all.size() == 1 ? all[0]["list"] : Json::Value("objects: " + std::to_string(all.size()));
  }
  // Seeds mailbox objects: {fb_id, list[, news]}.
  Json::Value Seed(const std::string& json) {
    return Rig().seed("Notifications", socialtest::Parse(json));
  }
  // The calls of a function on the mailbox class since the last reset.
  int CallsOf(const std::string& function) {
    int n = 0;
    for (const Json::Value& c : Rig().calls())
      n += c["function"].asString() == function && c["body"]["settings"]["ClassName"].asString() == "Notifications";
    return n;
  }

  std::map<std::string, std::unique_ptr<socialtest::QuietProfile>> players;
};

inline Json::Value Codes(std::initializer_list<const char*> codes) {
  Json::Value a(Json::arrayValue);
  for (const char* c : codes) a.append(c);
  return a;
}

}  // namespace mailboxtest
