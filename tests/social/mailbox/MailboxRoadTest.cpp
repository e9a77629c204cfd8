// Lives and moves between players through their backend mailboxes: asks,
// gifts and acceptances, each granted once and only after the backend has
// stored the change; writes that keep what others wrote meanwhile; the
// player's own news.
#include "game/social/contract/MailboxEntries.h"
#include "tests/social/mailbox/MailboxFixture.h"

namespace mailboxtest {
namespace {

TEST_F(MailboxTest, AnAskIsAnsweredWithALifeThatIsTakenOnce) {
  // A asks B for a life.
  Become(kA);
  ASSERT_TRUE(Kivo::WriteMailboxEntries({kB, "100000000000999"}, "al"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ListOf(kB), socialtest::Parse(R"({")" + std::string(kA) + R"(": ["al"]})"));
  EXPECT_TRUE(Stored({"100000000000999"}).empty()) << "a stranger's mailbox is never written";

  // B sees the ask and answers it: the ask goes, a life goes to A.
  Notifications* b = Become(kB);
  ASSERT_TRUE(Refresh(b));
  EXPECT_EQ(b->GetMyMail()[kA], Codes({"al"}));
  ASSERT_TRUE(Write(b, {{kA, "sl"}}, {{kA, "al"}}));
  EXPECT_EQ(ListOf(kB), Json::Value(Json::objectValue));
  EXPECT_EQ(ListOf(kA)[kB], Codes({"sl"}));
  EXPECT_EQ(Player(kB).GetHearts(), 3) << "an ask accepted gives nothing";

  // A takes the life: one heart, the entry gone; taking it again gives none.
  Notifications* a = Become(kA);
  ASSERT_TRUE(Refresh(a));
  EXPECT_EQ(a->GetMyMail()[kB], Codes({"sl"}));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(Write(a, {}, {{kB, "sl"}}));
    EXPECT_EQ(Player(kA).GetHearts(), 4);
    EXPECT_EQ(ListOf(kA), Json::Value(Json::objectValue));
    EXPECT_TRUE(a->acceptedEntries.empty());
  }
}

TEST_F(MailboxTest, MovesAreGrantedOnceForALevelOfTheMapOnly) {
  struct Case {
    const char* code;
    int level, bonus;  // the level looked at and its bonus after taking
  } cases[] = {
      {"m_12", 12, 3},
      {"m_0", 0, 0},
      {"m_31", 31, 0},  // beyond the map's highest level (30)
      {"m_-4", -4, 0},
      {"m_x", 0, 0},
      {"m_", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(Rig().reset());
    ASSERT_TRUE(Rig().freezeClock(kServerTime));
    Player(kA).RemoveBonusAtLevel(c.level);
    Become(kB);
    ASSERT_TRUE(Kivo::WriteMailboxEntries({kA}, c.code));
    ASSERT_TRUE(Settle());
    Notifications* a = Become(kA);
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(Refresh(a));
      ASSERT_TRUE(Write(a, {}, {{kB, c.code}}));
    }
    EXPECT_EQ(Player(kA).GetBonusForLevel(c.level), c.bonus);
    EXPECT_EQ(ListOf(kA), Json::Value(Json::objectValue)) << "the entry is taken out either way";
  }
}

TEST_F(MailboxTest, ASaveTheBackendRefusesGrantsNothingAndTheNextAcceptGrantsOnce) {
  Become(kB);
  ASSERT_TRUE(Kivo::WriteMailboxEntries({kA}, "sl"));
  ASSERT_TRUE(Settle());
  Notifications* a = Become(kA);
  ASSERT_TRUE(Refresh(a));
  for (const char* form : {"true", "object", "timeout"}) {
    SCOPED_TRACE(form);
    Json::Value fault;
    fault["kind"] = "error";
    fault["form"] = form;
    ASSERT_TRUE(Rig().fault("saveObjects", fault));
    ASSERT_TRUE(Write(a, {}, {{kB, "sl"}}));
    EXPECT_EQ(Player(kA).GetHearts(), 3);
    EXPECT_TRUE(a->acceptedEntries.empty());
    EXPECT_TRUE(a->pendingChanges.empty());
    EXPECT_EQ(ListOf(kA)[kB], Codes({"sl"}));
    // An apply with nothing new to write grants nothing either.
    a->ApplyChanges();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Player(kA).GetHearts(), 3);
  }
  ASSERT_TRUE(Refresh(a));
  ASSERT_TRUE(Write(a, {}, {{kB, "sl"}}));
  EXPECT_EQ(Player(kA).GetHearts(), 4);
  EXPECT_EQ(ListOf(kA), Json::Value(Json::objectValue));
}

TEST_F(MailboxTest, WritesMergeIntoWhatTheBackendHoldsJustBeforeTheWrite) {
  // The apply asked for while the cycle's read is held runs at its end.
  Seed(std::string(R"([{"fb_id": ")") + kA + R"(", "list": {")" + kB + R"(": ["sl"]}}])");
  Notifications* a = Become(kA);
  ASSERT_TRUE(Refresh(a));
  Json::Value hold;
  hold["kind"] = "hold";
  ASSERT_TRUE(Rig().fault("getObjects", hold));
  a->AcceptResponses({{kB, "sl"}});
  a->Send();
  ASSERT_TRUE(Until([] { return Rig().held() == 1; }));
  a->ApplyChanges();
  EXPECT_TRUE(a->applyPending);
  EXPECT_EQ(Player(kA).GetHearts(), 3);
  EXPECT_EQ(Rig().release("getObjects"), 1);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Player(kA).GetHearts(), 4);
  EXPECT_FALSE(a->applyPending);

  // C writes into B's mailbox between A's read and A's write: both stay,
  // A's new entry first under A.
  Seed(std::string(R"([{"fb_id": ")") + kB + R"(", "list": {")" + kA + R"(": ["al"]}}])");
  a->MakeResponses({{kB, "sl"}});
  a->Send();
  ASSERT_TRUE(Settle());
  const Json::Value b = Stored({kB})[0];
  queuetest::Recorder c;
  Json::Value save = Notifications::CreateTemplateQuery("saveObjects");
  Json::Value& record = save["data"].append(Json::Value(Json::objectValue));
  record["objectId"] = b["objectId"];
  record["list"] = b["list"];
  record["list"][kC].append("al");
  ASSERT_GE(QueryManager::GetInstance()->Push_query(save, &c, c.callback()), 0);
  ASSERT_TRUE(Until([&] { return !c.answers.empty(); }));
  a->ApplyChanges();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ListOf(kB)[kA], Codes({"sl", "al"}));
  EXPECT_EQ(ListOf(kB)[kC], Codes({"al"}));
}

TEST_F(MailboxTest, OwnNewsAreWrittenWithTheServersTime) {
  Seed(std::string(R"([{"fb_id": ")") + kA + R"(", "list": {")" + kB + R"(": ["sl"]},
                      "news": {"p1": {"time": 5, "val": 2}}}])");
  Notifications* a = Become(kA);
  // Neither an unknown kind nor a logged-out player writes anything.
  a->SendMyNews("castle", 0, 1, 0);
  Player(kA).SetLoginStatus(false);
  a->SendMyNews("level", 0, 1, 0);
  Player(kA).SetLoginStatus(true);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(CallsOf("getObjects") + CallsOf("saveObjects"), 0);

  a->SendMyNews("carriage", 0, 3, 0);
  a->SendMyNews("level", 12345, 40, 123456);
  EXPECT_EQ(a->newsQueue.size(), 2u);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(a->newsQueue.empty());
  const Json::Value stored = Stored({kA});
  ASSERT_EQ(stored.size(), 1u) << "written into the player's own object";
  const Json::Value want = socialtest::Parse(R"({"p1": {"time": 5, "val": 2},
      "p2": {"time": 1800000000, "val": 3}, "p3": {"time": 1800000000, "val": 40},
      "p4": {"time": 1800000000, "lvl": 40, "val": 123456}})");
  EXPECT_EQ(stored[0]["news"], want);
  EXPECT_EQ(stored[0]["list"][kB], Codes({"sl"})) << "the mail is left alone";
}

}  // namespace
}  // namespace mailboxtest
