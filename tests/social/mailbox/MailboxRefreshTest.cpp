// What a mailbox read makes of the backend's objects: the player's cleaned
// mail, duplicates and strangers removed on the backend too, the friends'
// news chosen, and the player's Facebook requests turned into entries once.
#include "tests/social/mailbox/MailboxFixture.h"

namespace mailboxtest {
namespace {

// "@A", "@B", "@C" stand for the players' ids.
std::string Ids(std::string text) {
  // The search starts again from the front after each replacement, so the loop ends because an id
  // does not itself contain a placeholder. The 2 is the length of "@A", so a new placeholder must
  // have two characters as well.
  for (const auto& p : {std::make_pair("@A", kA), std::make_pair("@B", kB), std::make_pair("@C", kC)})
    for (size_t at; (at = text.find(p.first)) != std::string::npos;) text.replace(at, 2, p.second);
  return text;
}
// The ids are put in before parsing, so a placeholder works as an object key as well as a value.
Json::Value J(const std::string& text) { return socialtest::Parse(Ids(text)); }

// Each case seeds the backend, reads as player A and compares what is in memory with what is left
// on the backend. The two can differ: old-format texts vanish from GetMyMail but remain in the
// stored list, while a stranger's entry goes from both.
TEST_F(MailboxTest, ARefreshCleansTheMailAndTellsTheBackend) {
  struct Case {
    const char* name;
    const char* objects;  // seeded, in creation order
    bool ready;           // the answer was taken
    const char* mail;     // GetMyMail afterwards
    const char* stored;   // the player's objects' lists afterwards, in order
  } cases[] = {
      {"no objects at all", "[]", false, "null", "[]"},
      {"only friends' objects", R"([{"fb_id": "@B", "list": {"@A": ["al"]}}])", true, "null", "[]"},
      {"the fuller of two own objects stays", R"([{"fb_id": "@A", "list": {"@B": ["sl", "al"]}},
                                                 {"fb_id": "@A", "list": {"@C": ["sl"]}}])",
       true, R"({"@B": ["sl", "al"]})", R"([{"@B": ["sl", "al"]}])"},
      {"the later of two equal ones stays", R"([{"fb_id": "@A", "list": {"@B": ["sl"]}},
                                               {"fb_id": "@A", "list": {"@C": ["al"]}}])",
       true, R"({"@C": ["al"]})", R"([{"@C": ["al"]}])"},
      {"a stranger's entries go, on the backend too",
       R"([{"fb_id": "@A", "list": {"@B": ["al"], "100000000000999": ["sl"]}}])", true, R"({"@B": ["al"]})",
       R"([{"@B": ["al"]}])"},
      {"old-format texts are dropped", R"([{"fb_id": "@A", "list": {"@B": ["NOTIFICATION_SEND_LIVE_TEXT"],
                                         "@C": ["sl", "NOTIFICATION_HELP_LIVE_TEXT", "NOTIFICATION_HELP_MOVES_TEXT",
                                                "NOTIFICATION_SEND_MOVES_TEXT"]}}])",
       true, R"({"@C": ["sl"]})",
       R"([{"@B": ["NOTIFICATION_SEND_LIVE_TEXT"], "@C": ["sl", "NOTIFICATION_HELP_LIVE_TEXT",
            "NOTIFICATION_HELP_MOVES_TEXT", "NOTIFICATION_SEND_MOVES_TEXT"]}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Rig().reset());
    ASSERT_TRUE(Rig().freezeClock(kServerTime));
    // A start value other than kServerTime lets the check below tell a version that was moved from
    // one left alone.
    Player(kA).SetNewsVersion(7);
    // An empty array has size 0 and is not seeded, so the first case reads a backend without
    // objects.
    if (J(c.objects).size()) {
      ASSERT_FALSE(Seed(Ids(c.objects)).isNull()) << Rig().why();
    }
    Notifications* a = Become(kA);
    ASSERT_TRUE(Refresh(a));
    EXPECT_EQ(a->mailReady, c.ready);
    EXPECT_EQ(Player(kA).GetNewsVersion(), c.ready ? kServerTime : 7u);
    EXPECT_EQ(a->GetMyMail(), J(c.mail));
    Json::Value lists(Json::arrayValue);
    for (const Json::Value& o : Stored({kA})) lists.append(o["list"]);
    EXPECT_EQ(lists, J(c.stored));
  }
}

// Kinds count before times. In the first case B's level news at 300 is the newest of all, yet the
// two places go to kind 1 (C at 200 beats B at 100) and kind 2 (B at 90 beats C at 50).
TEST_F(MailboxTest, TwoFriendsNewsAreChosenNewestFirstFromTheLowestKinds) {
  // The player stands on level 1 of a fresh profile and has no scores.
  const int current = Player(kA).GetCurrentMatch3Level();
  struct Case {
    const char* name;
    std::string bNews, cNews;
    const char* want;  // [fid, kind, value, value2] of friendsNews
  } cases[] = {
      {"the newest building and the newest carriage",
       R"({"p1": {"time": 100, "val": 4}, "p2": {"time": 90, "val": 2}, "p3": {"time": 300, "val": )" +
           std::to_string(current) + "}}",
       R"({"p1": {"time": 200, "val": 5}, "p2": {"time": 50, "val": 1}})",
       R"([["@C", 1, 5, 0], ["@B", 2, 2, 0]])"},
      {"only levels: the two newest", R"({"p3": {"time": 100, "val": )" + std::to_string(current) + "}}",
       R"({"p3": {"time": 200, "val": )" + std::to_string(current) + "}}", R"([["@C", 3, 1, 0], ["@B", 3, 1, 0]])"},
      {"a level news for another level and old news are skipped",
       R"({"p3": {"time": 100, "val": )" + std::to_string(current + 1) + R"(}, "p1": {"time": 6, "val": 9}})",
       R"({"p4": {"time": 100, "lvl": )" + std::to_string(current) + R"(, "val": 500}})", "[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Rig().reset());
    ASSERT_TRUE(Rig().freezeClock(kServerTime));
    // News from before this version are passed over: in the last case B's p1 has time 6 and gives
    // no row.
    Player(kA).SetNewsVersion(7);
    Json::Value objects(Json::arrayValue);
    // Both objects get an empty list, so the read finds news but no mail entries.
    for (const auto& n : {std::make_pair(kB, c.bNews), std::make_pair(kC, c.cNews)}) {
      Json::Value o(Json::objectValue);
      o["fb_id"] = n.first;
      o["list"] = Json::Value(Json::objectValue);
      o["news"] = socialtest::Parse(n.second);
      objects.append(o);
    }
    ASSERT_FALSE(Rig().seed("Notifications", objects).isNull());
    Notifications* a = Become(kA);
    ASSERT_TRUE(Refresh(a));
    Json::Value got(Json::arrayValue);
    for (const auto& n : a->friendsNews) {
      Json::Value row(Json::arrayValue);
      for (const Json::Value& v : {Json::Value(n->fid), Json::Value(n->kind), Json::Value(n->value), Json::Value(n->value2)})
        row.append(v);
      got.append(row);
    }
    // The expected texts hold 1 as the level in their kind 3 rows. The loop below puts the current
    // level there, so the comparison does not depend on the level a fresh profile starts on.
    Json::Value want = J(c.want);
    // The level news carry the level.
    for (Json::Value& w : want)
      if (w[1].asInt() == 3) w[2] = current;
    EXPECT_EQ(got, want);
  }
}

Kivo::social::TFacebook::sMessage Request(const std::string& id, const std::string& sender, const std::string& data) {
  Kivo::social::TFacebook::sMessage m;
  m.id = id;
  m.sender = sender;
  m.data = J(data);
  return m;
}

TEST_F(MailboxTest, FacebookRequestsBecomeEntriesOnceAndStayUntilStored) {
  // For player A these give three entries: r1 "sl" under B, r2 "al" under C and r3 "m_7" under B,
  // because the moves are taken from the reader's own key and C's 9 is ignored. r4 adds no entry.
  const std::list<Kivo::social::TFacebook::sMessage> requests = {
      Request("r1", kB, R"({"method": "send", "object": "life"})"),
      Request("r2", kC, R"({"method": "askfor", "object": "life"})"),
      Request("r3", kB, R"({"method": "send", "object": "moves", "moves": {"@A": 7, "@C": 9}})"),
      Request("r4", kC, R"({"method": "turn", "object": "level"})"),
  };
  struct Case {
    const char* name;
    const char* objects;
    bool refused;      // the backend refuses the conversion's save
    const char* want;  // the player's stored lists afterwards
  } cases[] = {
      {"into the existing object, without a second \"sl\"", R"([{"fb_id": "@A", "list": {"@B": ["sl"]}}])", false,
       R"([{"@B": ["sl", "m_7"], "@C": ["al"]}])"},
      {"a new object when the player has none", "[]", false, R"([{"@B": ["sl", "m_7"], "@C": ["al"]}])"},
      {"a refused save keeps them for the next read", R"([{"fb_id": "@A", "list": {}}])", true,
       R"([{"@B": ["sl", "m_7"], "@C": ["al"]}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Rig().reset());
    ASSERT_TRUE(Rig().freezeClock(kServerTime));
    if (J(c.objects).size()) {
      ASSERT_FALSE(Seed(Ids(c.objects)).isNull());
    }
    Notifications* a = Become(kA);
    // The requests just wait after this call. A refresh turns them into stored entries, and
    // acceptPending stays true until their save has succeeded.
    a->AcceptToNewMessageSystem(requests);
    EXPECT_TRUE(a->acceptPending);
    // The refresh itself still completes when the save is refused. All four requests, the turn
    // request included, stay in convertedRequests for the next read.
    if (c.refused) {
      Json::Value fault;
      fault["kind"] = "error";
      fault["form"] = "true";
      ASSERT_TRUE(Rig().fault("saveObjects", fault));
      ASSERT_TRUE(Refresh(a));
      EXPECT_TRUE(a->acceptPending);
      EXPECT_EQ(a->convertedRequests.size(), requests.size());
    }
    // The refused save has used up the fault, so this refresh stores the entries and clears the
    // waiting requests.
    ASSERT_TRUE(Refresh(a));
    EXPECT_FALSE(a->acceptPending);
    EXPECT_TRUE(a->convertedRequests.empty());
    // A later read adds nothing again.
    ASSERT_TRUE(Refresh(a));
    Json::Value lists(Json::arrayValue);
    for (const Json::Value& o : Stored({kA})) lists.append(o["list"]);
    EXPECT_EQ(lists, J(c.want));
  }
}

}  // namespace
}  // namespace mailboxtest

namespace mailboxtest {
namespace {

TEST_F(MailboxTest, StuckFriendsAreThoseThePlayerHasSentNoMovesYet) {
  // A list is keyed by the sender: B's mailbox already holds moves for level 4 from the player,
  // C's holds just a life. So C alone is still to be helped, though both are set to be stuck on
  // level 4.
  Seed(Ids(R"([{"fb_id": "@B", "list": {"@A": ["m_4"]}}, {"fb_id": "@C", "list": {"@A": ["sl"]}}])"));
  Notifications* a = Become(kA);
  for (const char* id : {kB, kC}) friends->GetFriendByFBId(id)->stuckLevel = 4;
  EXPECT_TRUE(a->GetStuckedFriends().empty()) << "nothing before the mail is read";
  ASSERT_TRUE(Refresh(a));
  EXPECT_EQ(a->GetStuckedFriends(), std::vector<std::string>{kC});
  EXPECT_FALSE(friends->GetFriendByFBId(kB)->stuckNoticeAllowed);
  EXPECT_TRUE(friends->GetFriendByFBId(kC)->stuckNoticeAllowed);
  EXPECT_TRUE(friends->mStuckCheckReady);
}

TEST_F(MailboxTest, AReadThatCannotGoOutBlocksTheNextUntilTheButtonIsCounted) {
  Notifications* a = Become(kA);
  // Without internet the read cannot be sent, yet the state stays at 1 as if it were running, and
  // changes asked for meanwhile are dropped, not queued.
  QueryManager::GetInstance()->SetInternetCheck([] { return false; });
  a->Refresh();
  EXPECT_EQ(a->state, 1);
  a->MakeResponses({{kB, "sl"}});
  EXPECT_TRUE(a->pendingChanges.empty()) << "nothing is asked while a read runs";
  // This moves the state from 1 to 2, after which a new read can run to its end.
  a->ShowMessagesButton();
  EXPECT_EQ(a->state, 2);
  QueryManager::GetInstance()->SetInternetCheck([] { return true; });
  ASSERT_TRUE(Refresh(a));
  EXPECT_EQ(a->state, 2);
}

}  // namespace
}  // namespace mailboxtest
