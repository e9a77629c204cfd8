// The help and invite windows over the desktop Facebook provider: invite
// rows sort by first letter (an empty first name first); one invite request
// goes to the checked friends and reports their number to both analytics
// services unless the analytics are off; both windows' check boxes (all
// unchecked greys send and keeps presses from it, check all sets every tick
// at once, a short list does not scroll); the help window clears the stuck
// check after its fly-out, a close included; rows are drawn only inside the
// list's box.
#include <gtest/gtest.h>


#include "game/foundation/data/SplitString.h"
#include "game/social/SocialJson.h"
#include "tests/social/fbwindows/FriendListTestSupport.h"

namespace fbwindowstest {
namespace {

using Kivo::friendlist::Shell;

using Kivo::StringUtils::splitString;

// Supplies invitable friends that belong to no login. The windows take raw pointers, so the
// fixture itself holds the owning ones and the rows stay valid while a window is open.
class FriendListWindowsTest : public FriendListTest {
 protected:
  // n invitable friends "INV<i>" whose first names begin with the letters
  // given (cycled).
  std::map<std::string, Kivo::FBFriend*> Invitables(int n, const std::vector<std::wstring>& names) {
    // The keys run INV000, INV001 and so on, so the map hands the friends over in creation order,
    // and any sorting seen later is the window's work.
    std::map<std::string, Kivo::FBFriend*> out;
    for (int i = 0; i < n; ++i) {
      auto f = std::make_shared<Kivo::FBFriend>();
      char id[32];
      std::snprintf(id, sizeof id, "INV%03d", i);
      f->facebookId = id;
      // With 25 friends and the names Ann and Bob, even numbers get Ann (13 of them) and odd ones
      // Bob (12).
      f->firstName = names[static_cast<size_t>(i) % names.size()];
      f->name = L"Invited";
      held_.push_back(f);
      out[id] = f.get();
    }
    return out;
  }
  // Grows with each call and is not emptied between cases, so friends of a window still flying out
  // are not freed under it.
  std::vector<Kivo::social::FriendPtr> held_;
};

// The friends go in as Zed, empty, Bea, Bob, Ann and must come out as _ABBZ. Only first letters
// are read, so the order of Bea and Bob is left open.
TEST_F(FriendListWindowsTest, InviteRowsSortByTheFirstLetterAndAnEmptyFirstNameComesFirst) {
  popuptest::Owner& owner = owner_;
  auto* w = OpenInvite(owner, Invitables(5, {L"Zed", L"", L"Bea", L"Bob", L"Ann"}));
  auto* s = static_cast<Kivo::friendlist::InviteState*>(Of(w));
  ASSERT_EQ(s->rows.size(), 5u);
  std::wstring letters;
  for (const auto& r : s->rows) letters += r->who->firstName.empty() ? L'_' : r->who->firstName[0];
  EXPECT_EQ(letters, L"_ABBZ");
  // An invite row starts checked, with its tick already at the full 30 instead of growing to it.
  for (const auto& r : s->rows) {
    EXPECT_TRUE(r->checked);
    EXPECT_EQ(r->tick, 30);
  }
  // Rows built by hand call the comparison directly. The last case, a row against itself, must
  // give false, as a strict ordering requires.
  Kivo::InviteWindow2::Invite empty, a, b;
  Kivo::FBFriend none, ann, bob;
  ann.firstName = L"Ann";
  bob.firstName = L"Bob";
  empty.who = &none;
  a.who = &ann;
  b.who = &bob;
  struct Case {
    Kivo::InviteWindow2::Invite *x, *y;
    bool less;
  } cases[] = {{&empty, &a, true}, {&a, &empty, false}, {&a, &b, true}, {&b, &a, false}, {&a, &a, false}};
  for (const Case& c : cases)
    EXPECT_EQ(Kivo::friendlist::InviteState::sortingByFirstName(c.x, c.y), c.less);
  w->KeyUp(98);
  Steps(90, &owner);
}

// The expected number is the count in whole tens: 25 invited give "2" and 9 give "0". With the
// analytics off, 12 invited still send the request but neither event.
TEST_F(FriendListWindowsTest, OneInviteRequestReportsTheCountUnlessTheAnalyticsAreOff) {
  LogIn();
  struct Case {
    int invited;
    bool analyticsOff;
    const char* upsightTens;  // null: no events at all
  } cases[] = {{25, false, "2"}, {9, false, "0"}, {12, true, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.invited);
    Kivo::TInstances::GetTInst().mAnalyticsOff = c.analyticsOff;
    // The provider's log keeps growing over the cases, so the counts taken here let CallsAfter
    // return only this case's lines.
    const size_t requests = Calls("FacebookSendRequest").size();
    const size_t swrve = Calls("SwrveSendEventPayload").size();
    const size_t upsight = Calls("UpsightSendEventPayload").size();
    popuptest::Owner& owner = owner_;
    owner.pops.clear();
    auto* w = OpenInvite(owner, Invitables(c.invited, {L"Ann", L"Bob"}));
    // Pressed twice in a row on purpose: the assert on sent below allows a single request.
    w->ButtonDepress(2);
    w->ButtonDepress(2);
    // Waits until the request is answered and the window is flying out, at most 600 frames. Frame
    // also drives the provider and the Facebook client, which Step alone does not.
    for (int i = 0; i < 600 && (fb_->IsRequestInFlight() || w->GetFlyState() != Kivo::FlyingWindow::kFlyingOut); ++i)
      Frame(&owner);
    const std::vector<std::string> sent = CallsAfter("FacebookSendRequest", requests);
    ASSERT_EQ(sent.size(), 1u) << bench_.log();
    Json::Value r;
    ASSERT_TRUE(Kivo::social::ParseJson(sent[0], &r)) << sent[0];
    EXPECT_EQ(r.get("Method", "").asString(), "invite");
    EXPECT_EQ(splitString(r.get("Recipients", "").asString(), ',').size(), static_cast<size_t>(c.invited));
    const std::vector<std::string> swrveEvents = CallsAfter("SwrveSendEventPayload", swrve);
    std::vector<std::string> upsightEvents;
    // Other events may go through the same call, so only the invite's own are counted.
    for (const std::string& e : CallsAfter("UpsightSendEventPayload", upsight))
      if (e.rfind("FB_send_invite", 0) == 0) upsightEvents.push_back(e);
    if (!c.upsightTens) {
      EXPECT_TRUE(swrveEvents.empty()) << bench_.log();
      EXPECT_TRUE(upsightEvents.empty()) << bench_.log();
    } else {
      ASSERT_EQ(swrveEvents.size(), 1u) << bench_.log();
      EXPECT_NE(swrveEvents[0].find(".Facebook.Facebook Invite"), std::string::npos) << swrveEvents[0];
      EXPECT_NE(swrveEvents[0].find("Send Invite"), std::string::npos) << swrveEvents[0];
      ASSERT_EQ(upsightEvents.size(), 1u) << bench_.log();
      const std::vector<std::string> parts = splitString(upsightEvents[0], '|');
      ASSERT_GE(parts.size(), 6u) << upsightEvents[0];
      EXPECT_EQ(parts[2], "Facebook_share") << upsightEvents[0];
      // The sixth field may carry more text after a space, so only what stands before the first
      // space is compared.
      EXPECT_EQ(parts[5].substr(0, parts[5].find(' ')), c.upsightTens) << upsightEvents[0];
    }
    EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kFlyingOut) << "the answered request closes it";
    Steps(90, &owner);
  }
  // The flag sits in the shared instance and would silence the events of later tests.
  Kivo::TInstances::GetTInst().mAnalyticsOff = false;
}

// The two windows number their buttons the other way round: send is 1 and check all 2 in the help
// window, and the reverse in the invite window. Each case therefore carries both ids.
TEST_F(FriendListWindowsTest, BothListsShareTheirCheckBoxesGreySendAndScrollOnlyWhenLong) {
  std::vector<std::string> page;
  std::vector<std::string> ids;
  for (int i = 0; i < 8; ++i) {
    char id[32];
    std::snprintf(id, sizeof id, "1000000000003%02d", i);
    ids.push_back(id);
    page.push_back(FriendJson(id, std::string(1, static_cast<char>('A' + i)) + "li"));
  }
  LogIn(page);
  struct Case {
    const char* window;
    int rows;
    int sendId, checkAllId;
  } cases[] = {{"help", 3, 1, 2}, {"invite", 3, 2, 1}, {"help", 8, 1, 2}, {"invite", 8, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.rows));
    popuptest::Owner& owner = owner_;
    owner.pops.clear();
    const std::vector<std::string> shown(ids.begin(), ids.begin() + c.rows);
    Kivo::CelebrationWindow* w = nullptr;
    if (std::string(c.window) == "help") {
      w = OpenHelp(owner, shown);
    } else {
      std::map<std::string, Kivo::FBFriend*> invitable;
      // Looks the friends up from the login above; the asserts below stop the test before a null
      // friend could reach the window.
      for (const std::string& id : shown) invitable[id] = friends_->GetFriendByFBId(id);
      ASSERT_EQ(invitable.size(), shown.size());
      for (const auto& e : invitable) ASSERT_NE(e.second, nullptr) << e.first;
      w = OpenInvite(owner, invitable);
    }
    Shell* s = Of(w);
    ASSERT_EQ(s->RowCount(), static_cast<size_t>(c.rows));
    Step(1.0f / 60, &owner);
    EXPECT_TRUE(s->SendActive());
    EXPECT_TRUE(s->allChecked);

    // Tapping every shown row unchecks it; the last one greys send.
    const int shownRows = std::min(c.rows, s->visibleRows);
    // Only rows on the screen can be tapped. With 3 rows all get unchecked; in a list longer than
    // its box the hidden rows stay checked, so nothingChecked must remain false.
    for (int i = 0; i < shownRows; ++i) {
      TapRow(s, i);
      Step(1.0f / 60, &owner);
      EXPECT_FALSE(*s->Row(static_cast<size_t>(i)).checked) << i;
      EXPECT_FALSE(s->allChecked);
    }
    EXPECT_EQ(s->nothingChecked, c.rows == shownRows);
    if (c.rows == shownRows) {
      EXPECT_FALSE(s->SendActive());
      const size_t requests = Calls("FacebookSendRequest").size();
      const Kivo::TRect<int> send = s->send->mClickZone;
      // Down and up are sent separately so that mArmed can be read in between; a full click would
      // have released the button already.
      app_->GetWidgetManager()->MouseDown(send.x + send.width / 2, send.y + send.height / 2, 1);
      EXPECT_FALSE(s->send->mArmed) << "the press does not reach send";
      app_->GetWidgetManager()->MouseUp(send.x + send.width / 2, send.y + send.height / 2, 1);
      // Calls the handler past the widgets: a greyed send must refuse here too, with no request
      // made and no waiting begun.
      w->ButtonDepress(c.sendId);
      Steps(3, &owner);
      EXPECT_EQ(Calls("FacebookSendRequest").size(), requests);
      EXPECT_FALSE(s->waiting);
    }

    // Check all: every row on with its tick at 30 at once, then all off at 0.
    for (bool on : {true, false}) {
      SCOPED_TRACE(on);
      // Check all toggles, so a press while everything is already checked would clear the rows.
      // The second turn always presses, because the first left all checked.
      if (!on || !s->allChecked) w->ButtonDepress(c.checkAllId);
      for (size_t i = 0; i < s->RowCount(); ++i) {
        EXPECT_EQ(*s->Row(i).checked, on) << i;
        EXPECT_EQ(*s->Row(i).tick, on ? 30 : 0) << i;
      }
      EXPECT_EQ(s->allChecked, on);
      EXPECT_EQ(s->checkAll->IsChecked(), on);
      EXPECT_EQ(s->nothingChecked, !on);
    }
    // Turns all rows on again after the loop ended with them off.
    w->ButtonDepress(c.checkAllId);

    // A drag up by three rows moves only a list longer than its box.
    const int step = s->RowStep();
    // The drag starts 10 pixels above the box's bottom edge and moves in steps of 10 up to three
    // row heights, as a finger would, rather than in one jump.
    const int x = s->list.x + 20, y0 = s->list.y + s->list.height - 10;
    app_->GetWidgetManager()->MouseDown(x, y0, 1);
    for (int y = y0 - 10; y >= y0 - 3 * step; y -= 10) app_->GetWidgetManager()->MouseDrag(x, y);
    app_->GetWidgetManager()->MouseUp(x, y0 - 3 * step, 1);
    // Two seconds for the scroller to settle, so a short list that gave way under the drag has
    // time to come back.
    Steps(120, &owner);
    const bool longList = c.rows > s->visibleRows;
    // The position goes negative as the list moves up. A long list must end more than half a row
    // away, a short one within a pixel of 0, and neither may end above 0.
    EXPECT_EQ(s->scroller->mPos < -step / 2, longList) << s->scroller->mPos;
    if (!longList) {
      EXPECT_GT(s->scroller->mPos, -1.0f);
    }
    EXPECT_LE(s->scroller->mPos, 0.0f);
    w->KeyUp(98);
    Steps(90, &owner);
  }
}

// The flag is read at three moments: once the window is open, during the fly-out, and after it.
// Only the last may find it cleared.
TEST_F(FriendListWindowsTest, TheHelpWindowClearsTheStuckCheckOnlyAfterItsFlyOut) {
  LogIn({FriendJson("100000000000401", "Ulla")});
  struct Case {
    const char* how;
    bool byBackKey;
  } cases[] = {{"close button", false}, {"back key", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Set again for each case, since the case before ended with it cleared.
    friends_->mStuckCheckReady = true;
    popuptest::Owner& owner = owner_;
    owner.pops.clear();
    auto* w = OpenHelp(owner, {"100000000000401"});
    EXPECT_TRUE(friends_->mStuckCheckReady) << "not when it arrives";
    if (c.byBackKey)
      w->KeyUp(98);
    else
      Tap(Of(w)->close);
    // The close button's tap may take some frames to start the fly-out; the loop ends as soon as
    // it has, so the flag is read while the window is still on its way.
    for (int i = 0; i < 30 && w->GetFlyState() != Kivo::FlyingWindow::kFlyingOut; ++i) Step(1.0f / 60, &owner);
    EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
    EXPECT_TRUE(friends_->mStuckCheckReady) << "not while it flies out";
    Steps(90, &owner);
    EXPECT_FALSE(friends_->mStuckCheckReady);
    EXPECT_EQ(owner.pops.size(), 1u);
  }
}

// Eight rows overfill the box, so a row drawn without clipping would leave its plate colour
// outside. The test counts that colour in the box, below it and above it.
TEST_F(FriendListWindowsTest, BothListsDrawTheirRowsOnlyInsideTheListBox) {
  std::vector<std::string> page, ids;
  for (int i = 0; i < 8; ++i) {
    char id[32];
    std::snprintf(id, sizeof id, "1000000000006%02d", i);
    ids.push_back(id);
    page.push_back(FriendJson(id, std::string(1, static_cast<char>('A' + i)) + "mi"));
  }
  LogIn(page);
  // The row plate's fill of make_friendlist_art.py.
  const int r = 52, g = 110, b = 170;
  for (const char* which : {"help", "invite"}) {
    SCOPED_TRACE(which);
    popuptest::Owner& owner = owner_;
    owner.pops.clear();
    Kivo::CelebrationWindow* w = nullptr;
    if (std::string(which) == "help") {
      w = OpenHelp(owner, ids);
    } else {
      // The same eight friends serve both windows, here keyed by their ids as the invite window
      // expects.
      std::map<std::string, Kivo::FBFriend*> invitable;
      for (const std::string& id : ids) invitable[id] = friends_->GetFriendByFBId(id);
      w = OpenInvite(owner, invitable);
    }
    Shell* s = Of(w);
    ASSERT_EQ(s->RowCount(), 8u);
    const gltest::Image screen = Screen();
    const Kivo::TRect<int> list = s->list;
    const int inside = Count(screen, list.x, list.y, list.width, list.height, r, g, b);
    // Four whole rows show; the fifth would start at the box's bottom.
    EXPECT_GT(inside, 4 * 600 * 70) << "rows drawn in the box";
    // The strip runs from the box's bottom to the screen's height of 600, as wide as the box; the
    // check above the box takes the full width of 800.
    EXPECT_EQ(Count(screen, list.x, list.y + list.height, list.width, 600 - list.y - list.height, r, g, b), 0)
        << "nothing below the box";
    EXPECT_EQ(Count(screen, 0, 0, 800, list.y, r, g, b), 0) << "nothing above the box";
    w->KeyUp(98);
    Steps(90, &owner);
  }
}

}  // namespace
}  // namespace fbwindowstest
