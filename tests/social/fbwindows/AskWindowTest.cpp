// The ask window over played Facebook answers: logged out it offers the
// login (with the first login's coins only while no Facebook id was ever
// kept), logged in it lists the friends who play and all friends in two
// tabs, each with its own check-all state; unchecking everything greys
// send, and the list's columns and scrolling follow the device.
#include <gtest/gtest.h>

#include <memory>

#include "game/foundation/data/DataManager.h"
#include "game/shell/contract/ZX5Button.h"
#include "game/social/contract/FriendRecord.h"
#include "game/social/contract/MapSocialWindows.h"
#include "game/social/fbwindows/AskWindow2.h"
#include "game/social/scroll/Translaters.h"
#include "tests/social/fbwindows/AskWindowTestSupport.h"

namespace fbwindowstest {
namespace {

using Kivo::AskWindow2;

// The window opens twice, first with no kept id and then with one; only the first may show the
// award.
TEST_F(AskWindowTest, LoggedOutItOffersTheLoginWithTheFirstLoginsCoinsOnlyWithoutAKeptId) {
  struct Case {
    const wchar_t* keptId;
    bool bonus;
  } cases[] = {{L"", true}, {L"100000000000101", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Kivo::KivoStringToString(c.keptId));
    // Must be set before the window opens, since the button's texts are read right after that.
    app_->SetLastFbId(c.keptId);
    popuptest::Owner& owner = owner_;
  owner.pops.clear();
    AskWindow2* w = Open(owner);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->LoginButton()->IsVisible());
    EXPECT_TRUE(w->PlayingRows().empty());
    EXPECT_TRUE(w->AllRows().empty());
    EXPECT_FALSE(w->SendActive());
    const auto& texts = w->LoginButton()->GetTexts();
    const std::wstring award = L"+" + std::to_wstring(Kivo::DataManager::getInstance()->getFBLoginCost());
    // Entry 3 of the button's texts is the award and is missing without the bonus. The if below
    // guards at(3), which throws on a missing key.
    ASSERT_EQ(texts.count(3), c.bonus ? 1u : 0u);
    if (c.bonus) {
      EXPECT_EQ(texts.at(3).at(0).text, award);
      EXPECT_EQ(w->LoginButton()->GetImages().size(), 3u);
    }
    // This key closes the window, and the 90 steps give it time to fly out. The pops were cleared
    // at the start of the pass, so the equality means exactly one pop for this window.
    w->KeyUp(98);
    Steps(90, &owner);
    EXPECT_EQ(owner.pops, std::vector<std::string>{"asMDisplay 0"});
  }
}

// Oskar is put both among the friends and among the invitable, to show that the second tab does
// not merge equal ids.
TEST_F(AskWindowTest, ThePlayingAreInBothTabsTheInvitableInTheSecondAndFakesNowhere) {
  LogIn({Friend("100000000000102", "Oskar", "Brindle", true), Friend("100000000000103", "Tilda", "Marrow", true),
         Friend("100000000000106", "Bastian", "Oare", false), Friend("100000000000107", "", "Nameless", false)});
  friends_->SetInvitableFriends({Invitable("AVinvite0001", L"Ada"), Invitable("100000000000102", L"Oskar")});
  // Made before the window opens, so they could get into its lists; the exact ids expected below
  // show that they do not.
  friends_->MakeFakeFriends(3, 1000);
  popuptest::Owner& owner = owner_;
  owner.pops.clear();
  AskWindow2* w = Open(owner);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->LoginButton()->IsVisible());
  EXPECT_EQ(Ids(w->PlayingRows()), (std::vector<std::string>{"100000000000102", "100000000000103"}));
  // The empty first name first; the two Oskars keep the map's order.
  EXPECT_EQ(Ids(w->AllRows()), (std::vector<std::string>{"100000000000107", "AVinvite0001", "100000000000106",
                                                          "100000000000102", "100000000000102", "100000000000103"}));
  // A set keeps a shared pointer once, so 2 rows of the first tab and 6 of the second give 8 only
  // if no button serves two rows.
  std::set<Kivo::Button*> buttons;
  for (const auto* r : w->PlayingRows()) buttons.insert(r->button);
  for (const auto* r : w->AllRows()) buttons.insert(r->button);
  EXPECT_EQ(buttons.size(), 8u) << "every row its own button";
  EXPECT_EQ(w->List()->Entries().size(), 2u);
  EXPECT_TRUE(w->SendActive());

  // GetFbId gives the checked ids of the shown tab. Its equality with all rows shows both that the
  // list follows the tab and that the rows start out checked.
  ClickIn(w->SecondTabZone());
  Step(1.0f / 60, &owner);
  EXPECT_EQ(w->CurrentTab(), AskWindow2::kAll);
  EXPECT_EQ(w->List()->GetFbId(), Ids(w->AllRows()));
  ClickIn(w->FirstTabZone());
  EXPECT_EQ(w->CurrentTab(), AskWindow2::kPlaying);
  EXPECT_EQ(w->List()->GetFbId(), Ids(w->PlayingRows()));
  w->KeyUp(98);
  Steps(90, &owner);
}

// The steps build on each other: each starts from the checks the one before has left, so their
// order cannot be changed freely.
TEST_F(AskWindowTest, EachTabKeepsItsCheckAllAndNothingCheckedGreysSend) {
  LogInWithPlaying(2);
  friends_->SetInvitableFriends({Invitable("AVinvite0001", L"Ada")});
  popuptest::Owner& owner = owner_;
  owner.pops.clear();
  AskWindow2* w = Open(owner);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->List()->Entries().size(), 2u);
  // The underscore is needed: a local type named Step would hide the Step function called in the
  // loop below.
  struct Step_ {
    const char* what;
    // Only -1 and -2 are told apart; any other value taps the check-all button.
    int press;  // a button id of the window, -1 the second tab, -2 the first tab
    // For a tab's rows true means every row checked and false means none checked. The other two
    // values belong to the tab shown after the step.
    bool tab0Rows, tab1Rows, checkAllBox, sendActive;
  } steps[] = {
      {"check all off in tab 0", AskWindow2::kCheckAll, false, true, false, false},
      {"to tab 1: its own state", -1, false, true, true, true},
      {"check all off in tab 1", AskWindow2::kCheckAll, false, false, false, false},
      {"and on again", AskWindow2::kCheckAll, false, true, true, true},
      {"back to tab 0", -2, false, true, false, false},
      {"check all on in tab 0", AskWindow2::kCheckAll, true, true, true, true},
  };
  // This and the next are not opposites: a tab with only some rows checked fails both, so a
  // half-done check all cannot pass.
  auto rowsChecked = [](const auto& rows) {
    bool all = true;
    for (const auto* r : rows) all = all && r->button->IsChecked();
    return all;
  };
  auto rowsUnchecked = [](const auto& rows) {
    for (const auto* r : rows)
      if (r->button->IsChecked()) return false;
    return true;
  };
  // Both tabs are looked at after every step, the hidden one too. Switching off tab 0 leaves tab 1
  // checked, and on the return to tab 0 its rows are still unchecked although tab 1 was switched
  // on last.
  for (const Step_& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.press == -1) {
      ClickIn(w->SecondTabZone());
    } else if (s.press == -2) {
      ClickIn(w->FirstTabZone());
    } else {
      Tap(w->CheckAllButton());
      // Half a second of frames, 30 of 1/60 s, passes before the effect of the tap is looked at.
      for (int i = 0; i < 30; ++i) Step(1.0f / 60, &owner);
    }
    Step(1.0f / 60, &owner);
    EXPECT_TRUE(s.tab0Rows ? rowsChecked(w->PlayingRows()) : rowsUnchecked(w->PlayingRows()));
    EXPECT_TRUE(s.tab1Rows ? rowsChecked(w->AllRows()) : rowsUnchecked(w->AllRows()));
    EXPECT_EQ(w->CheckAllButton()->IsChecked(), s.checkAllBox);
    EXPECT_EQ(w->SendActive(), s.sendActive);
    EXPECT_EQ(w->NothingChecked(), !s.sendActive);
  }
  // With nothing checked a press on send does not even reach it.
  Tap(w->CheckAllButton());
  for (int i = 0; i < 30; ++i) Step(1.0f / 60, &owner);
  ASSERT_TRUE(w->NothingChecked());
  const Kivo::TRect<int> send = w->SendButton()->mClickZone;
  // The press goes through the widget manager at the middle of the button's zone, as a player's
  // would. Calling the window's ButtonDepress would go past the button, whose refusal is tested
  // here.
  app_->GetWidgetManager()->MouseDown(send.x + send.width / 2, send.y + send.height / 2, 1);
  EXPECT_FALSE(w->SendButton()->mArmed);
  // The press is also released, so that none is left open when the window closes.
  app_->GetWidgetManager()->MouseUp(send.x + send.width / 2, send.y + send.height / 2, 1);
  EXPECT_FALSE(w->RequestSent());
  w->KeyUp(98);
  Steps(90, &owner);
}

// On a phone 8 rows scroll and 5 do not; with two columns 8 rows make four lines and scroll, while
// 6 make three and stay.
TEST_F(AskWindowTest, RowsStandInOneColumnOnAPhoneElseTwoAndScrollOnlyPastFiveRowsOrThreeLines) {
  struct Case {
    bool phone;
    int rows;
    // At most three lines show: 3 rows in one column or 6 in two. Shorter lists show all they
    // have, as the tablet's 4.
    int visible;
    bool scrolls;
  } cases[] = {{true, 8, 3, true}, {true, 5, 3, false}, {false, 6, 6, false}, {false, 8, 6, true},
               {true, 3, 3, false}, {false, 4, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.phone ? "phone " : "tablet ") + std::to_string(c.rows));
    Kivo::TInstances::GetTInst().mIsPhone = c.phone;
    // The friends and the login of the pass before must go, or they would add to this pass's rows.
    // The fixture's pointers are fetched again because the old ones point to destroyed objects,
    // and the new client needs its focus check set anew.
    Kivo::social::TFacebook::ShutDown();
    Kivo::social::FriendManager::Destroy();
    fb_ = Kivo::social::TFacebook::GetInstance();
    fb_->SetFocusCheck([] { return true; });
    friends_ = Kivo::social::FriendManager::GetInstance();
    LogInWithPlaying(c.rows);
    popuptest::Owner& owner = owner_;
  owner.pops.clear();
    AskWindow2* w = Open(owner);
    ASSERT_NE(w, nullptr);
    Kivo::AskFriendsWindowViewer* list = w->List();
    ASSERT_EQ(list->Entries().size(), static_cast<size_t>(c.rows));
    // Visibility and places are read after a draw. The window's own frames may not have drawn the
    // list yet.
    list->Draw(nullptr);
    const int rowW = Layout(L"AskWindow", "tabItem_w"), rowH = Layout(L"AskWindow", "tabItem_h");
    // The gap is a twentieth of the row's width, cut to whole pixels: a width of 410 would give
    // 20.
    const int gap = static_cast<int>(rowW * 0.05f);
    int visible = 0;
    for (const auto& e : list->Entries()) {
      // The index counts from 1. Row 4 has i = 3: on a phone it stands at x 0 and three rows down,
      // else in the right column of the second line.
      const int i = e->index - 1;
      const int x = c.phone ? 0 : (i % 2) * (rowW + gap), y = (c.phone ? i : i / 2) * rowH;
      if (!e->button->IsVisible()) continue;
      ++visible;
      EXPECT_EQ(e->button->mX, x) << e->index;
      EXPECT_EQ(e->button->mY, y) << e->index;
    }
    EXPECT_EQ(visible, c.visible);
    // A drag up by three rows moves the list only when it is longer than
    // its box.
    list->MouseDown(100, 200, 1);
    // Moves in steps of 10 and may stop short of the full distance; the release below names the
    // exact end point.
    for (int y = 190; y >= 200 - 3 * rowH; y -= 10) list->MouseDrag(100, y);
    list->MouseUp(100, 200 - 3 * rowH, 1);
    // Two seconds of frames let the list settle. A list that scrolls must then rest more than half
    // a row up.
    for (int i = 0; i < 120; ++i) list->UpdateF(1.0f / 60);
    // It settles by easing: a list that fits comes back to within a pixel.
    EXPECT_EQ(list->Scroller()->mPos < -rowH / 2, c.scrolls) << list->Scroller()->mPos;
    if (!c.scrolls) {
      EXPECT_GT(list->Scroller()->mPos, -1.0f);
    }
    // Holds for every case: the list never comes to rest below its top position.
    EXPECT_LE(list->Scroller()->mPos, 0.0f);
    // Each pass closes its window before the next one destroys the client and the friends it was
    // built from.
    w->KeyUp(98);
    Steps(90, &owner);
  }
}

}  // namespace
}  // namespace fbwindowstest
