// The messages window: which rows the mailbox makes, what accept answers
// and takes, and which releases select a row.
#include <type_traits>

#include "game/shell/contract/ZX5Button.h"
#include "tests/social/inbox/InboxFixture.h"

namespace inboxtest {
namespace {

using RowList = std::vector<std::string>;

// Init builds rows from three sources in a fixed order. News shares a limit, which developer news
// uses up first: with a limit of 2 and one developer item, one place is left and kC's news is
// dropped. When the developer picture is not loaded, that item makes no row and both friends' news
// fit.
TEST_F(InboxTest, RowsAreDeveloperNewsThenFriendsNewsThenAsksAndGifts) {
  struct Case {
    const char* name;
    // `max` limits developer and friends' news together, not the mail: the first case has a limit
    // of 2 and still gets three rows.
    int dev, max;
    bool devLoaded;
    const char* mail;
    RowList want;
  } cases[] = {
      {"dev 1 max 2: one news of each", 1, 2, true, R"({"100000000000302": ["al"]})",
       {"0  ", std::string("0 news_1 ") + kB, std::string("1 send_live ") + kB}},
      {"a picture not in yet: both friends' news", 1, 2, false, "{}",
       {std::string("0 news_1 ") + kB, std::string("0 news_1 ") + kC}},
      {"strangers, unknown codes and empty arrays make no rows", 0, 0, false,
       R"({"100000000000302": ["sl", "xx", "m_12"], "100000000000999": ["sl"], "100000000000303": []})",
       {std::string("1 got_live ") + kB, std::string("1 got_moves12 ") + kB}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mailbox lives through all cases. Without clearing, news would pile up, and the second
    // case would find the picture loaded by the first.
    mailbox_->friendsNews.clear();
    mailbox_->devNews.clear();
    Kivo::DataManager::getInstance()->mNotificationsDev = c.dev;
    Kivo::DataManager::getInstance()->mNotificationsMax = c.max;
    DevNews(c.devLoaded);
    if (c.max) {
      FriendNews(kB, 1, 4);
      FriendNews(kC, 1, 5);
    }
    auto w = Window();
    // The mail is handed straight to Init, so the mailbox's own list plays no part here.
    ASSERT_TRUE(w->Init(socialtest::Parse(c.mail)));
    EXPECT_EQ(Rows(*w), c.want);
    // The list's range: five rows shown.
    EXPECT_EQ(w->mState->scroller->mMin, static_cast<float>(kRow * (5 - static_cast<int>(c.want.size()))));
  }
  // Init answers false when no row comes out, whether the mail is null or holds nothing but a
  // stranger's gift.
  auto empty = Window();
  EXPECT_FALSE(empty->Init(Json::Value()));
  mailbox_->friendsNews.clear();
  mailbox_->devNews.clear();
  EXPECT_FALSE(empty->Init(socialtest::Parse(R"({"100000000000999": ["sl"]})")));
}

// Rows start checked, so a plain accept tries to take everything, and the limits decide what goes
// through. With 4 of 5 hearts one life fits, so kB's gift is taken and kC's is left. Level 12
// takes one moves gift, so kC's "m_12" is passed over while its "m_13" is kept.
TEST_F(InboxTest, AcceptTakesGiftsUpToTheLivesMaximumAndOneMovesGiftPerLevel) {
  struct Case {
    const char* name;
    int hearts;
    // Moves the player already has on level 12; 0 means none, and anything else blocks a gift for
    // that level.
    int bonusOn12;
    const char* mail;
    // "null" means accept asked for no change to the player's own mailbox.
    const char* taken;    // the acceptances handed to the mailbox
    const char* replies;  // friend id -> the code written into its mailbox
    bool waits;
  } cases[] = {
      {"one life missing: one of two lives", 4, 0, R"({"100000000000302": ["sl"], "100000000000303": ["sl"]})",
       R"({"100000000000302": ["sl"]})", "{}", false},
      {"no life missing: none", 5, 0, R"({"100000000000302": ["sl"]})", "null", "{}", false},
      {"two moves gifts for one level: the first", 5, 0,
       R"({"100000000000302": ["m_12"], "100000000000303": ["m_12", "m_13"]})",
       R"({"100000000000302": ["m_12"], "100000000000303": ["m_13"]})", "{}", false},
      {"moves for a level that has its bonus: none", 5, 3, R"({"100000000000302": ["m_12"]})", "null", "{}", false},
      {"an ask is answered with a life and waits", 5, 0, R"({"100000000000302": ["al", "sl"]})",
       R"({"100000000000302": ["al"]})", R"({"100000000000302": ["sl"]})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh mailbox for each case, since changes asked for in the last one would be read as this
    // one's.
    Notifications::Shutdown();
    mailbox_ = Notifications::GetInstance();
    mailbox_->highestLevel = [] { return 30; };
    profile_->SetHearts(c.hearts);
    // The profile is shared by the cases, so a bonus left on level 12 would block the moves gifts
    // of a later case.
    profile_->RemoveBonusAtLevel(12);
    if (c.bonusOn12) profile_->AddBonusToLevel(12, c.bonusOn12);
    Mail(c.mail);
    auto w = Window();
    ASSERT_TRUE(w->Init(mailbox_->GetMyMail()));
    // Button 1 is the accept, button 2 the check-all.
    w->ButtonDepress(1);
    // askedChanges is keyed by the mailbox to be changed. Testing count first keeps the lookup
    // from adding an empty entry for the player.
    const Json::Value asked = mailbox_->askedChanges.count(kOwn) ? mailbox_->askedChanges[kOwn]["list"] : Json::Value();
    EXPECT_EQ(asked, socialtest::Parse(c.taken));
    Json::Value replies(Json::objectValue);
    // Changes to other mailboxes are the answers to asks. Each is reduced to what the player
    // writes there under the own id: kB's "al" gives {kB: ["sl"]}.
    for (const auto& p : mailbox_->askedChanges)
      if (p.first != kOwn) replies[p.first] = p.second["list"][kOwn];
    EXPECT_EQ(replies, socialtest::Parse(c.replies));
    EXPECT_EQ(w->mState->waiting, c.waits);
    // An ask needs a life sent through Facebook first, so the window stays open until the result
    // is known.
    EXPECT_EQ(w->GetFlyState() == Kivo::FlyingWindow::kFlyingOut, !c.waits) << "gifts alone close at once";
    EXPECT_EQ(Kivo::social::TFacebook::GetInstance()->IsRequestInFlight(), c.waits);
    if (!c.waits) continue;
    // The lives to the askers went out: the changes are written.
    profile_->SetBoolValue("RequestSended", true);
    w->UpdateF(1.0f / 60);
    EXPECT_FALSE(w->mState->waiting);
    EXPECT_TRUE(mailbox_->applyPending);
    EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
    EXPECT_FALSE(profile_->HaveBoolValue("RequestSended"));
    Kivo::social::TFacebook::GetInstance()->AcceptResponses({});
  }
}

// The flag has three states: missing while the send is still running, true when it went out, false
// when it failed. On false the window closes just the same, but neither the answer nor the
// acceptance is kept, so nothing is written for a life that was not sent.
TEST_F(InboxTest, AFailedFacebookSendDropsTheChanges) {
  Mail(R"({"100000000000302": ["al"]})");
  auto w = Window();
  ASSERT_TRUE(w->Init(mailbox_->GetMyMail()));
  w->ButtonDepress(1);
  ASSERT_TRUE(w->mState->waiting);
  profile_->SetBoolValue("RequestSended", false);
  w->UpdateF(1.0f / 60);
  EXPECT_TRUE(mailbox_->pendingChanges.empty());
  EXPECT_TRUE(mailbox_->askedChanges.empty());
  EXPECT_FALSE(mailbox_->applyPending);
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
}

// The limit is kRow / 2 = 30 pixels between press and release: from 10 to 39 is 29 and selects,
// from 10 to 40 is 30 and does not. The last case does not move at all but misses the list, which
// starts at kListY.
TEST_F(InboxTest, OnlyAReleaseLessThanHalfARowFromThePressSelects) {
  struct Case {
    const char* name;
    int pressY, releaseY;
    bool toggled;
  } cases[] = {
      {"in place", kListY + 10, kListY + 10, true},
      {"29 pixels down, same row", kListY + 10, kListY + 39, true},
      {"half a row down", kListY + 10, kListY + 40, false},
      {"half a row up, on the row above", kListY + kRow + 20, kListY + 20, false},
      {"outside the list", kListY - 20, kListY - 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two gifts from one friend make two separate rows, both checked at the start, so a selection
    // shows as one of them losing its check.
    Mail(R"({"100000000000302": ["sl", "sl"]})");
    auto w = Window();
    ASSERT_TRUE(w->Init(mailbox_->GetMyMail()));
    // 100 pixels into the row is far from the check box at 370: a release on the row itself is
    // enough.
    w->MouseDown(kListX + 100, c.pressY, 1);
    w->MouseUp(kListX + 100, c.releaseY);
    const bool first = w->mState->rows[0]->checked, second = w->mState->rows[1]->checked;
    EXPECT_EQ(!first || !second, c.toggled);
    // One unchecked row is enough to clear allChecked.
    EXPECT_EQ(w->mState->allChecked, !c.toggled);
  }
}

// The first press finds everything checked and clears it, the second checks everything again. The
// accept in between must leave the mailbox untouched and the window usable, or the second press
// would have nothing to flip.
TEST_F(InboxTest, CheckAllFlipsEveryAskAndGiftAndAcceptNeedsOne) {
  Mail(R"({"100000000000302": ["sl", "al"]})");
  auto w = Window();
  ASSERT_TRUE(w->Init(mailbox_->GetMyMail()));
  w->ButtonDepress(2);
  EXPECT_TRUE(w->mState->nothingChecked);
  for (const auto& r : w->mState->rows) EXPECT_FALSE(r->checked);
  w->ButtonDepress(1);
  EXPECT_TRUE(mailbox_->askedChanges.empty()) << "nothing checked: accept does nothing";
  w->ButtonDepress(2);
  EXPECT_FALSE(w->mState->nothingChecked);
  for (const auto& r : w->mState->rows) EXPECT_TRUE(r->checked);
}

// Whether the accept is lit or grey, frames add no holds on its pictures.
TEST_F(InboxTest, FramesAddNoHoldsOnTheAcceptsPictures) {
  picture("images/commons/buttons/btn3", 40, 20, 0xFF00A000u);
  picture("images/commons/buttons/btn3_grey", 40, 20, 0xFF808080u);
  // The test's own references give access to the counts; they add a constant share, which does not
  // matter because counts are compared with each other.
  const Kivo::SharedItemRef<Kivo::KivoImage> lit = StageArt::SharedImage("images/commons/buttons/btn3");
  const Kivo::SharedItemRef<Kivo::KivoImage> grey = StageArt::SharedImage("images/commons/buttons/btn3_grey");
  ASSERT_TRUE(lit.GetSharedItem() && grey.GetSharedItem());
  auto holds = [&] { return std::make_pair(lit.GetSharedItem()->GetRefCount(), grey.GetSharedItem()->GetRefCount()); };
  Mail(R"({"100000000000302": ["sl", "al"]})");
  auto w = Window();
  ASSERT_TRUE(w->Init(mailbox_->GetMyMail()));
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) w->UpdateF(1.0f / 60);
  };
  // One window goes through all the steps, so each press starts from the state the step before
  // left.
  struct Step {
    const char* name;
    bool pressCheckAll;
    bool grey;
  } steps[] = {{"all checked", false, false}, {"none checked", true, true}, {"all checked again", true, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.pressCheckAll) w->ButtonDepress(2);
    // The first frame may exchange the lit picture for the grey one and so move a count. The
    // baseline is taken after it; a hold gained per frame would then show up as 30 more.
    frames(1);
    ASSERT_EQ(w->mState->nothingChecked, step.grey);
    const auto settled = holds();
    frames(30);
    EXPECT_EQ(holds(), settled);
  }
}

// The accept is the springy image button, centred where the wide button
// would sit: at "send" plus half of "btn1_", its zone the "btn3" picture.
TEST_F(InboxTest, TheAcceptSpringsOnItsSpotAndAnswersOnAReleaseOverIt) {
  picture("images/commons/buttons/btn3", 40, 20, 0xFF00A000u);
  picture("images/commons/buttons/btn3_grey", 40, 20, 0xFF808080u);
  picture("images/commons/buttons/btn1_", 60, 40, 0xFF0000FFu);
  // "send" is at (200, 430) and btn1_ measures 60 x 40, so the centre is (230, 450). The 40 x 20
  // zone of btn3 around it starts at (210, 440). The corner case releases at (249, 440), just
  // inside; the press beside it at x = 205 misses by five pixels.
  constexpr int kX = 200 + 30, kY = 430 + 20;
  struct Case {
    const char* name;
    int downX, downY, upX, upY;
    bool uncheckAll;
    bool answers;
  } cases[] = {
      {"pressed and released on it", kX, kY, kX, kY, false, true},
      {"released on its corner", kX, kY, kX + 19, kY - 10, false, true},
      {"released off it", kX, kY, kX, kY + 30, false, false},
      {"pressed beside it", kX - 25, kY, kX - 25, kY, false, false},
      {"nothing checked", kX, kY, kX, kY, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An acceptance left from an earlier case would look like an answer in this one.
    Notifications::Shutdown();
    mailbox_ = Notifications::GetInstance();
    mailbox_->highestLevel = [] { return 30; };
    // One heart is missing, so the gift can be taken; with all 5 an accept would ask for no
    // change, and a working press could not be told from a missed one.
    profile_->SetHearts(4);
    Mail(R"({"100000000000302": ["sl"]})");
    auto w = Window();
    ASSERT_TRUE(w->Init(mailbox_->GetMyMail()));
    Kivo::ZX5Button* accept = w->mState->accept.get();
    EXPECT_EQ(accept->mLabel, L"Accept");
    EXPECT_EQ(accept->mClickZone, Kivo::TRect<int>(kX - 20, kY - 10, 40, 20));
    if (c.uncheckAll) w->ButtonDepress(2);
    w->UpdateF(1.0f / 60);
    EXPECT_EQ(accept->mImage.Get(), (c.uncheckAll ? w->mState->acceptGrey : w->mState->acceptImage).Get());
    w->MouseDown(c.downX, c.downY, 1);
    // The spring moves with the frames, so it gets a few of them before the scale is read.
    for (int i = 0; i < 5; ++i) w->UpdateF(1.0f / 60);
    // A grey accept does not sink even when the press lands on it.
    const bool heldOn = !c.uncheckAll && accept->mClickZone.Contains(c.downX, c.downY);
    EXPECT_EQ(accept->mScale < 1.0f, heldOn) << "a held button sinks";
    w->MouseUp(c.upX, c.upY);
    EXPECT_EQ(!mailbox_->askedChanges.empty(), c.answers);
    EXPECT_EQ(w->GetFlyState() == Kivo::FlyingWindow::kFlyingOut, c.answers);
  }
}

// State 1 means a read of the mailbox is under way. An accept in that time is dropped, not stored
// for later: after the state has moved on, it takes a second press to send the answer.
TEST_F(InboxTest, AcceptWaitsWhileTheMailboxReads) {
  Mail(R"({"100000000000302": ["al"]})");
  auto w = Window();
  ASSERT_TRUE(w->Init(mailbox_->GetMyMail()));
  mailbox_->state = 1;
  w->ButtonDepress(1);
  EXPECT_FALSE(w->mState->waiting);
  EXPECT_NE(w->GetFlyState(), Kivo::FlyingWindow::kFlyingOut);
  EXPECT_FALSE(Kivo::social::TFacebook::GetInstance()->IsRequestInFlight());
  mailbox_->state = 2;
  w->ButtonDepress(1);
  EXPECT_TRUE(w->mState->waiting);
  Kivo::social::TFacebook::GetInstance()->AcceptResponses({});
}

// The state is polymorphic (the scroller reaches it as its arrows); its
// delete must run the whole destructor, rows and buttons included.
static_assert(std::has_virtual_destructor<Kivo::TNotificationWindow::State>::value,
              "the scroller deletes the state through its arrows");

TEST_F(InboxTest, TheWindowsStateGoesWithTheWindow) {
  Mail(R"({"100000000000302": ["sl", "al"]})");
  // The loaded developer news adds the third row, so the teardown covers news as well as mail.
  DevNews(true);
  auto w = Window();
  ASSERT_TRUE(w->Init(mailbox_->GetMyMail()));
  ASSERT_EQ(w->mState->rows.size(), 3u);
  // With the friend list gone the rows hold the last records.
  const std::weak_ptr<Kivo::FBFriend> asker = w->mState->rows.back()->who;
  // The manager gives up its share of the friend records, which leaves the rows as the holders.
  // That makes the weak pointer a probe: it must still be alive here and expire as soon as the
  // window is gone.
  Kivo::social::FriendManager::Destroy();
  // The fixture's pointer would otherwise refer to the destroyed manager.
  friends_ = nullptr;
  ASSERT_FALSE(asker.expired());
  w.reset();
  EXPECT_TRUE(asker.expired()) << "the rows outlived their window";
}

// The check is static and looks at the text of the link, so it needs no window. An empty link is
// refused like the other schemes, and so is the upper-case "HTTPS:x".
TEST_F(InboxTest, OnlyHttpsNewsLinksOpen) {
  EXPECT_TRUE(Kivo::TNotificationWindow::State::IsOpenableLink("https://example.test/x"));
  for (const char* link : {"http://example.test/x", "javascript:alert(1)", "file:///etc/passwd", "", "HTTPS:x"})
    EXPECT_FALSE(Kivo::TNotificationWindow::State::IsOpenableLink(link)) << link;
}

}  // namespace
}  // namespace inboxtest
