// The friends slider's rows and buttons on the real centre stage: the
// connect row of a logged-out player and the login it starts, the title's
// place by language, the carriages' avatars, and rows that outlive a
// logout while the ranking shows.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/windows/LevelInfo.h"
#include "game/match3/ui/PuzzleLoseWindow2.h"
#include "game/match3/ui/PuzzleWinWindow.h"
#include "game/shell/windows/Button.h"
#include "tests/social/ranking/RankingFixture.h"

namespace rankingtest {
namespace {

using Group = Kivo::social::TopScoresGroup;
using Row = Kivo::FriendsSlider::sFriend;

// Fixture for tests that build a ranking group or a bare slider. Language and tablet flag sit in a
// shared instance that outlives each test, so TearDown puts back English and phone; otherwise one
// test's "es" or tablet would decide the layout of the next.
class SliderRows : public RankingTest {
 protected:
  void SetUp() override {
    RankingTest::SetUp();
    Reached(9);
  }
  void TearDown() override {
    Kivo::TInstances::GetTInst().mLanguage = "en";
    Kivo::TInstances::GetTInst().mIsTablet = false;
    RankingTest::TearDown();
  }
  // The sixth argument grows with the level, so level 7 passes 4900. The tests use the pointer
  // Queue returns and never delete the group themselves.
  Group* Info(int level) {
    auto* g = new Group;
    g->SetInfo(level, 1, 1000, 2000, 3000, 700 * level, 1);
    return Queue(g);
  }
  int Actors(const std::wstring& name) const {
    int n = 0;
    for (const auto& a : stage_->GetActors()) n += a.GetActorName() == name;
    return n;
  }
  // The avatar sprite in a row's carriage: the body's child below it.
  static std::shared_ptr<TSprite> Avatar(const Row& row) {
    // The search goes exactly two levels down and takes the first child on layer -1. It returns
    // null when there is none, so callers assert before they dereference.
    for (const auto& body : row.carriage->GetAllChildren())
      for (const auto& child : body->GetAllChildren())
        if (child->GetLayer() == -1) return child;
    return nullptr;
  }
};

TEST_F(SliderRows, LoggedOutTheConnectRowAnswersIndexZeroAndStartsOneLogin) {
  Group* g = Info(7);
  Kivo::FriendsSlider* slider = g->slider;
  // The made-up friends and the player; no hearts.
  ASSERT_EQ(slider->Rows().size(), 4u);
  for (const Row* r : slider->Rows()) {
    EXPECT_FALSE(r->canSendLife);
    EXPECT_EQ(r->heart, nullptr);
  }
  ASSERT_NE(slider->connectButton, nullptr);
  EXPECT_EQ(slider->connectIndex, 0);
  EXPECT_EQ(slider->connectButton->GetID(), 0);
  // A first-login bonus is shown: the button carries its "+N" text.
  bool bonus = false;
  // The flag stays set once one text on one layer starts with a plus. The empty check comes first
  // because text[0] needs a character.
  for (const auto& layer : slider->connectButton->GetTexts())
    for (const auto& t : layer.second) bonus |= !t.text.empty() && t.text[0] == L'+';
  EXPECT_TRUE(bonus);

  // On a phone the connect row is the last item of the tab, although its button answers to index
  // 0. It is no friend row, so the cast to Row gives null.
  auto* connectRow = slider->list->getCurrentTab()->items.back();
  ASSERT_EQ(dynamic_cast<Row*>(connectRow), nullptr);
  slider->ButtonClick(connectRow, nullptr, 0);
  // The flag is already up right after the click; the waiting actor is counted only after the
  // stage has stepped once.
  EXPECT_TRUE(slider->loginPending);
  Step(1.0f / 60, &owner_);
  EXPECT_EQ(Actors(L"WaitForLogin"), 1);
  // A second press while the login runs starts nothing.
  slider->ButtonClick(connectRow, nullptr, 0);
  Step(1.0f / 60, &owner_);
  EXPECT_EQ(Actors(L"WaitForLogin"), 1);
  // The answer is applied by hand, so the test needs no real login to see the pending flag
  // cleared.
  g->ApplyLoginAnswer();
  EXPECT_FALSE(slider->loginPending);
}

TEST_F(SliderRows, ConnectIsIgnoredOnceTheWindowBesideTookAButton) {
  struct Case {
    const char* what;
    int mode;    // the group's window
    bool taken;  // the window took a button first
  } cases[] = {
      {"level info", Group::kInfo, false}, {"level info closing", Group::kInfo, true},
      {"win", Group::kWin, false},         {"win, a button taken", Group::kWin, true},
      {"lose", Group::kLose, false},       {"lose, a button taken", Group::kLose, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All the cases share one profile. The plain win case sets this flag, and the next case, a win
    // with a button taken, expects it to be false, so it is removed before each case.
    profile_->RemoveBoolValue("loginFromWin");
    auto* g = new Group;
    if (c.mode == Group::kInfo) g->SetInfo(7, 1, 1000, 2000, 3000, 700 * 7, 1);
    if (c.mode == Group::kWin) g->SetWin(7, 4000, 1000, 2000, 3000, 2);
    if (c.mode == Group::kLose) g->SetLose(7, 1000, 2000, 3000, false);
    Queue(g);
    Kivo::FriendsSlider* slider = g->slider;
    ASSERT_NE(slider->connectButton, nullptr);
    // Only the window the group really has is marked: level info through its own close button, win
    // and lose by setting their pressed flag directly.
    if (c.taken) {
      if (g->levelInfo) g->levelInfo->ButtonDepress(Kivo::LevelInfo::kClose);
      if (g->winWindow) g->winWindow->mButtonPressed = true;
      if (g->loseWindow) g->loseWindow->mButtonPressed = true;
    }
    auto* connectRow = slider->list->getCurrentTab()->items.back();
    slider->ButtonClick(connectRow, nullptr, slider->connectIndex);
    Step(1.0f / 60, &owner_);
    // A taken button must block every effect. An untaken win gives a pending login, one waiting
    // actor and the profile flag; an untaken lose gives the first two but no flag; a taken one
    // gives none.
    EXPECT_EQ(slider->loginPending, !c.taken);
    EXPECT_EQ(Actors(L"WaitForLogin"), c.taken ? 0 : 1);
    EXPECT_EQ(profile_->GetBoolValue("loginFromWin", false), c.mode == Group::kWin && !c.taken);
    // A WaitForLogin actor left over from this case would be counted in the next, where a taken
    // button expects zero. The stage is emptied first, then the deferred deletes run.
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
  }
}

TEST_F(SliderRows, ALongFrameFliesTheSliderAsFarAsFourHundredthsOfASecond) {
  // Each call flies a fresh slider for a single update, so the positions compare from the same
  // start. The state check makes sure it is still on its way and not already resting at its
  // target.
  const auto flown = [](float dt) {
    Kivo::FriendsSlider slider(7, "win", 100, 1000, 2000, 3000, false);
    slider.SetFlySpeed(35);
    slider.UpdateF(dt);
    EXPECT_EQ(slider.GetFlyState(), Kivo::FlyingWindow::kFlyingIn);
    return slider.GetFlyPos();
  };
  const float capped = flown(0.04f);
  // A frame of a whole second must land where 0.04 s does. The 0.02 s flight then shows that the
  // position does depend on the frame time, so the equality is not just a slider standing still.
  EXPECT_FLOAT_EQ(flown(1.0f), capped);
  EXPECT_NE(flown(0.02f), capped) << "a shorter frame flies less";
}

TEST_F(SliderRows, PhonesListTheRowsDownAndTabletsAcrossWithTheConnectRowFirst) {
  struct Case {
    bool tablet;
    int scroll;
    bool connectFirst;
    const char* crown;
  };
  for (const Case& c : {Case{false, Kivo::tabbedWindowList::SCROLL_VERTICAL, false, "images/friends/king01"},
                        Case{true, Kivo::tabbedWindowList::SCROLL_HORIZONTAL, true, "images/friends/crown_1"}}) {
    SCOPED_TRACE(c.tablet);
    Kivo::TInstances::GetTInst().mIsTablet = c.tablet;
    Kivo::FriendsSlider slider(7, "info", 100, 1000, 2000, 3000, false);
    // A slider built outside a group starts without rows, so the test makes this call itself
    // before it looks at the list and the places.
    slider.RecalcTarget();
    ASSERT_NE(slider.list, nullptr);
    Kivo::tabbedWindowList::tab* tab = slider.list->getCurrentTab();
    EXPECT_EQ(tab->scrollType, c.scroll);
    EXPECT_EQ(tab->cols, c.tablet ? 3 : 1);
    // Both ends are checked, so the connect row must stand at the expected end and a friend row at
    // the other.
    const bool firstIsConnect = dynamic_cast<Row*>(tab->items.front()) == nullptr;
    const bool lastIsConnect = dynamic_cast<Row*>(tab->items.back()) == nullptr;
    EXPECT_EQ(firstIsConnect, c.connectFirst);
    EXPECT_EQ(lastIsConnect, !c.connectFirst);
    // Rows holds friend rows only, so its front is place 1 even on a tablet, where the tab itself
    // begins with the connect row.
    const Row* first = slider.Rows().front();
    EXPECT_EQ(first->place, 1);
    EXPECT_EQ(first->crown.Get(), Kivo::gKivoAppBase->GetImageManager()->GetSharedImage(c.crown, "").Get());
  }
}

TEST_F(SliderRows, TheTitleStandsByTheDevicesLanguage) {
  // This is a reference into the loaded settings, so the two values written here are what the
  // sliders below read. They must be in place before a slider is constructed.
  Kivo::Settings::Numbers& layout = Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"FriendsSlider"));
  layout["title_y"] = 12;
  layout["title_es_y"] = 30;
  struct Case {
    const char* language;
    int y;
  };
  for (const Case& c : {Case{"es", 30}, Case{"en", 12}, Case{"de", 12}}) {
    Kivo::TInstances::GetTInst().mLanguage = c.language;
    Kivo::FriendsSlider slider(7, "info", 100, 1000, 2000, 3000, false);
    EXPECT_EQ(slider.titleRect.y, c.y) << c.language;
    EXPECT_EQ(slider.title, L"Friends");
  }
}

TEST_F(SliderRows, CarriagesSeatTheAvatarOrTheGendersSilhouetteScaledToTheSeat) {
  const int seat = Kivo::Settings::Number(Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"TCarriageList")),
                                          "ava_size");
  // With a seat of 0 the expected scale would be 0 for every image and the comparison below would
  // prove nothing.
  ASSERT_GT(seat, 0);
  struct Case {
    const char* gender;
    bool picture;  // an avatar picture of its own, 50 wide
    const char* silhouette;
  };
  // Only "male" gets the plain silhouette; an empty gender falls to the woman's. The last case
  // names no silhouette because its own picture is expected instead.
  const Case cases[] = {
      {"male", false, "images/friends/silhouette"},
      {"female", false, "images/friends/silhouette_woman"},
      {"", false, "images/friends/silhouette_woman"},
      {"male", true, ""},
  };
  Kivo::FriendsSlider slider(7, "info", 100, 1000, 2000, 3000, false);
  picture("avatars/own", 50, 50, 0xFF00FF00u);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gender) + (c.picture ? " with a picture" : ""));
    Kivo::FBFriend who;
    who.facebookId = "100000000000900";
    who.gender = c.gender;
    who.carriageLevel = 1;
    // A picture without pixels counts as none: nothing divides by its width.
    who.avatar.picture = c.picture ? Kivo::gKivoAppBase->GetImageManager()->GetSharedImage("avatars/own", "")
                                   : Kivo::SharedItemRef<Kivo::KivoImage>();
    Row row;
    row.carriage = slider.MakeCarriage(&who);
    ASSERT_NE(row.carriage, nullptr);
    const std::shared_ptr<TSprite> avatar = Avatar(row);
    ASSERT_NE(avatar, nullptr);
    Kivo::SharedItemRef<Kivo::KivoImage> expected =
        c.picture ? who.avatar.picture : Kivo::gKivoAppBase->GetImageManager()->GetSharedImage(c.silhouette, "");
    ASSERT_NE(expected.Get(), nullptr);
    EXPECT_EQ(avatar->texture.Get(), expected.Get());
    // The scale is the seat over the image's width, so images of different widths fill the same
    // seat: a seat of 100 would scale the 50 px picture by 2.
    EXPECT_FLOAT_EQ(avatar->spec.transform.m00, static_cast<float>(seat) / expected.Get()->GetWidth());
    // Phones show the carriage at half its size.
    EXPECT_FLOAT_EQ(row.carriage->spec.transform.m00, 0.5f);
  }
}

TEST_F(SliderRows, RowsOutliveALogoutWhileTheRankingShows) {
  std::vector<Kivo::social::FriendPtr> list;
  for (const char* id : {"100000000000102", "100000000000103"}) {
    auto f = std::make_shared<Kivo::FBFriend>();
    f->facebookId = id;
    // The ids have 15 characters, so cutting the first 12 leaves "102" and "103" as two distinct
    // names.
    f->firstName = Kivo::StringToKivoString(id).substr(12);
    f->installed = true;
    f->levelReached = 9;
    f->scores[7] = 4000;
    list.push_back(f);
  }
  friends_->SetFbFriends(list);
  friends_->mLoaded = true;
  // The test gives up its own references here. Otherwise they would keep the friends alive and
  // hide a row that does not hold its friend.
  list.clear();
  Group* g = Info(7);
  // The names are copied as strings before the logout, so the later comparison does not depend on
  // the friends they came from.
  std::vector<std::wstring> names;
  for (const Row* r : g->slider->Rows()) names.push_back(r->name);
  // The logout forgets every real friend; the rows still hold theirs.
  friends_->FBLogout();
  EXPECT_EQ(friends_->GetFriendByFBId("100000000000102"), nullptr);
  int real = 0;
  for (const Row* r : g->slider->Rows()) {
    ASSERT_NE(r->friend_, nullptr);
    if (r->isMe || r->friend_->fake) continue;
    ++real;
    EXPECT_EQ(r->friend_->levelScore, 4000);
  }
  EXPECT_EQ(real, 2) << "both friends' rows show";
  Steps(5, &owner_);
  Screen();
  std::vector<std::wstring> after;
  for (const Row* r : g->slider->Rows()) after.push_back(r->name);
  EXPECT_EQ(after, names);
}

// The place digits (16 x 24 each) stand left of the row's background at
// x 36: a place of three digits is drawn at 0.65 of the standard scale.
TEST_F(SliderRows, APlaceOfThreeDigitsIsDrawnAtTwoThirdsOfTheStandardScale) {
  Kivo::FriendsSlider slider(7, "info", 100, 1000, 2000, 3000, false);
  Kivo::FBFriend who;
  who.facebookId = "fake_friend_1";
  who.fake = true;
  who.levelScore = 500;
  slider.PushInList(&who);
  ASSERT_EQ(slider.Rows().size(), 1u);
  Row* row = slider.rows.front();
  row->height = 76;
  // The painted digits' width and height, in pixels, for a place.
  const auto digits = [&](int place) {
    row->place = place;
    const gltest::Image image =
        graphicstest::drawInto(kW, kH, dir_.file("place" + std::to_string(place)),
                               [&](Kivo::Graphics* g) { slider.DrawItem(g, row, 0, 0); });
    // The box starts inside out, so a drawing without digits gives a height of -1 - 76 + 1 = -76,
    // which the check for more than 4 px catches.
    int left = 36, right = -1, top = 76, bottom = -1;
    for (int y = 0; y < 76; ++y)
      for (int x = 0; x < 36; ++x)
        if (image.at(x, y).a > 128) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    return std::make_pair(right - left + 1, bottom - top + 1);
  };
  const auto two = digits(23), three = digits(123);
  ASSERT_GT(two.second, 4) << "the digits are drawn";
  // Dividing the two heights cancels the standard scale. Heights are whole pixels, so the ratio is
  // coarse and gets a tolerance of 0.1.
  EXPECT_NEAR(static_cast<float>(three.second) / two.second, 0.65f, 0.1f);
  EXPECT_LE(three.first, 34) << "three digits stay inside the place rectangle";
  EXPECT_EQ(digits(99).second, two.second) << "two digits keep the standard scale";
  // The row was last drawn at place 99 after 123, so its digits must have been replaced: two
  // remain, not three or five.
  EXPECT_EQ(row->digits.size(), 2u);
}

// Friends 102 and 103 of that name, playing level 9, with the score on
// level 7 (0: none).
std::vector<Kivo::social::FriendPtr> Pair(const wchar_t* name, int score) {
  std::vector<Kivo::social::FriendPtr> list;
  for (const char* id : {"100000000000102", "100000000000103"}) {
    auto f = std::make_shared<Kivo::FBFriend>();
    f->facebookId = id;
    f->firstName = name;
    f->installed = true;
    f->levelReached = 9;
    // A score of 0 leaves no entry for level 7 at all, instead of an entry holding 0.
    if (score) f->scores[7] = score;
    list.push_back(f);
  }
  return list;
}

TEST_F(SliderRows, RowsKeepTheirFriendsThroughAnotherLoginAndAFriendsPage) {
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool forgotten;  // the friend manager no longer knows the friends
  } changes[] = {
      {"another account's login",
       [this] {
         friends_->FBLogout();
         auto other = std::make_shared<Kivo::FBFriend>();
         other->facebookId = "100000000000199";
         other->installed = true;
         friends_->SetFbFriends({other});
       },
       true},
      {"a friends page that brings them again",
       [this] { friends_->SetFbFriends(Pair(L"paged", 0)); },
       false},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // The wait near the end of the loop stops at the first pop, so one left from the previous case
    // would end it at once.
    owner_.pops.clear();
    // Weak pointers watch the friends without owning them. The strong list dies with the block
    // below, leaving the manager and the rows as holders.
    std::vector<std::weak_ptr<Kivo::FBFriend>> held;
    {
      const std::vector<Kivo::social::FriendPtr> list = Pair(L"ranked", 4000);
      held.assign(list.begin(), list.end());
      friends_->SetFbFriends(list);
      friends_->mLoaded = true;
    }
    Group* g = Info(7);
    c.apply();
    for (const auto& w : held) ASSERT_FALSE(w.expired()) << "a row still holds it";
    int real = 0;
    for (const Row* r : g->slider->Rows()) {
      if (r->isMe || r->friend_->fake) continue;
      ++real;
      // After the other login the rows still show the old name. After the page the same ids read
      // "paged", while the objects first handed in are still alive.
      EXPECT_EQ(r->friend_->firstName, c.forgotten ? L"ranked" : L"paged");
    }
    EXPECT_EQ(real, 2);
    Steps(5, &owner_);
    Screen();
    g->FadeOut(0);
    // The friends can only be released once the group is really gone: wait for the pop, step a
    // little further, then run the deferred deletes.
    StepUntil([&] { return !owner_.pops.empty(); });
    Steps(3, &owner_);
    app_->ProcessSafeDeleteList();
    // The level's list and the rows are gone: only the manager may hold them.
    friends_->FBLogout();
    for (const auto& w : held) EXPECT_TRUE(w.expired()) << "the last holder lets it go";
  }
}

}  // namespace
}  // namespace rankingtest
