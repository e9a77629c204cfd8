// The developer panel's messages entry: the map's window maker builds the
// social library's inbox from the panel's made-up app requests.
#ifdef HALVEX_DEVELOPER_TOOLS

#include <memory>

#include "game/map/castles/MapCheats.h"
#include "game/shell/dev/CheatServices.h"
#include "tests/social/inbox/InboxFixture.h"

namespace inboxtest {
namespace {

// Puts the map's real cheat services behind each test and takes them away again. SetUp clears the
// shared services before InstallMapCheats fills them, so the window maker a test gets from
// GetCheatServices comes from that call and not from an earlier test.
class InboxCheatsTest : public InboxTest {
 protected:
  void SetUp() override {
    InboxTest::SetUp();
    Kivo::SetCheatServices(Kivo::CheatServices());
    Kivo::InstallMapCheats();
  }
  void TearDown() override {
    // The services are global, so they are emptied here; otherwise the installed window maker
    // would stay for whatever test runs next.
    Kivo::SetCheatServices(Kivo::CheatServices());
    InboxTest::TearDown();
  }
  static Kivo::CheatRequest Request(const char* sender, const char* data) {
    Kivo::CheatRequest r;
    r.senderId = sender;
    // The id depends on the sender alone: two requests from kB share "request_100000000000302".
    r.requestId = std::string("request_") + sender;
    r.data = socialtest::Parse(data);
    return r;
  }
};

TEST_F(InboxCheatsTest, ThePanelsRequestsOpenTheRealInbox) {
  Kivo::CheatWindows* windows = Kivo::GetCheatServices().windows;
  ASSERT_NE(windows, nullptr);
  // The moves count is keyed by the receiving player's id, here kOwn with 7, which becomes the
  // "got_moves7" row below.
  const std::string moves = std::string(R"({"method": "send", "object": "moves", "moves": {")") + kOwn + R"(": 7}})";
  // Four requests go in and two rows come out: the sender outside the friend list and the unknown
  // method "poke" are dropped.
  std::unique_ptr<Kivo::Widget> made(windows->MakeNotificationWindow({
      Request(kB, R"({"method": "askfor", "object": "life"})"),
      Request(kC, moves.c_str()),
      Request("100000000000999", R"({"method": "send", "object": "life"})"),
      Request(kB, R"({"method": "poke", "object": "life"})"),
  }));
  // A borrowed view; `made` keeps the ownership.
  auto* inbox = dynamic_cast<Kivo::TNotificationWindow*>(made.get());
  ASSERT_NE(inbox, nullptr);
  ASSERT_NE(inbox->mState, nullptr) << "the social library's window, not the stand-in";
  EXPECT_EQ(Rows(*inbox), (std::vector<std::string>{std::string("1 send_live ") + kB,
                                                    std::string("1 got_moves7 ") + kC}));
  // Two rows in a list that shows five leave 60 * (5 - 2) = 180.
  EXPECT_EQ(inbox->mState->scroller->mMin, static_cast<float>(kRow * (5 - 2)));

  // Requests that make no row still open the window; none make none.
  std::unique_ptr<Kivo::Widget> strangers(
      windows->MakeNotificationWindow({Request("100000000000999", R"({"method": "send", "object": "life"})")}));
  auto* empty = dynamic_cast<Kivo::TNotificationWindow*>(strangers.get());
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->mState->rows.empty());
  EXPECT_EQ(windows->MakeNotificationWindow({}), nullptr);
}

}  // namespace
}  // namespace inboxtest

#endif
