// Whose changes a write takes: what is asked while the write cycle's first
// read runs joins that cycle, what is asked while a write is on its way
// waits for the next (so a life held for a request's answer is never
// written before it), and a refresh's read turns asks away.
#include "tests/social/mailbox/MailboxFixture.h"

namespace mailboxtest {
namespace {

Json::Value Hold() {
  Json::Value hold;
  hold["kind"] = "hold";
  return hold;
}

TEST_F(MailboxTest, AChangeAskedWhileAWriteRunsWaitsForItsOwnApply) {
  enum Then { kDropWhileWriting, kDropAfter, kApplyAfter };
  struct Case {
    const char* name;
    Then then;
    const char* lifeOfC;  // C's entries from A at the end
  } cases[] = {
      {"dropped while the write reads", kDropWhileWriting, "null"},
      {"dropped after the write", kDropAfter, "null"},
      {"applied after the write", kApplyAfter, R"(["sl"])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Rig().reset());
    ASSERT_TRUE(Rig().freezeClock(kServerTime));
    Notifications* a = Become(kA);
    a->MakeResponses({{kB, "al"}});
    a->Send();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Rig().fault("getObjects", Hold()));
    a->ApplyChanges();
    ASSERT_TRUE(Until([] { return Rig().held() == 1; }));
    ASSERT_TRUE(a->writing);

    // A heart for C while A's ask to B is being written.
    a->MakeResponses({{kC, "sl"}});
    a->Send();
    if (c.then == kDropWhileWriting) a->DropPendingChanges();
    EXPECT_EQ(Rig().release("getObjects"), 1);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Until([&] { return !a->writing && a->state != 1; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ListOf(kB)[kA], Codes({"al"})) << "the write under way keeps its own changes";
    EXPECT_TRUE(Stored({kC}).empty()) << "nothing for C before its apply";

    if (c.then == kDropAfter) a->DropPendingChanges();
    if (c.then == kApplyAfter) a->ApplyChanges();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(a->writing);
    const Json::Value stored = Stored({kC});
    EXPECT_EQ(stored.empty() ? Json::Value() : stored[0]["list"][kA], socialtest::Parse(c.lifeOfC));
    EXPECT_EQ(ListOf(kB)[kA], Codes({"al"})) << "written once";
  }
}

TEST_F(MailboxTest, AsksMadeWhileTheCycleReadsJoinItButARefreshTurnsThemAway) {
  Notifications* a = Become(kA);
  ASSERT_TRUE(Rig().fault("getObjects", Hold()));
  a->MakeResponses({{kB, "al"}});
  a->Send();
  ASSERT_TRUE(Until([] { return Rig().held() == 1; }));
  EXPECT_TRUE(a->AcceptsChanges());
  a->MakeResponses({{kC, "al"}});
  a->ApplyChanges();
  EXPECT_TRUE(a->applyPending);
  EXPECT_EQ(Rig().release("getObjects"), 1);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Until([&] { return !a->writing; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ListOf(kB)[kA], Codes({"al"}));
  EXPECT_EQ(ListOf(kC)[kA], Codes({"al"}));
  EXPECT_EQ(CallsOf("saveObjects"), 1) << "one write for both";

  ASSERT_TRUE(Rig().fault("getObjects", Hold()));
  a->Refresh();
  ASSERT_TRUE(Until([] { return Rig().held() == 1; }));
  EXPECT_FALSE(a->AcceptsChanges());
  a->MakeResponses({{kB, "sl"}});
  a->AcceptResponses({{kB, "sl"}});
  EXPECT_TRUE(a->askedChanges.empty());
  EXPECT_TRUE(a->pendingChanges.empty());
  EXPECT_EQ(Rig().release("getObjects"), 1);
  ASSERT_TRUE(Settle());
}

}  // namespace
}  // namespace mailboxtest
