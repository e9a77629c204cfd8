// What the map does as each of its windows closes: the follow-up windows it
// queues, the return chain that brings the player back to the window that
// sent them to the bank or the lives, the events that stop, and the way
// into a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/contract/WheelWindows.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/Neighbours.h"
#include "game/shell/windows/FlyingWindow.h"
#include "game/shell/windows/TWaitWindow.h"
#include "game/social/contract/FriendRecord.h"
#include "tests/map/events/SceneEventsTestSupport.h"

namespace Kivo {

// The map's wheel as these tests see it: what it was asked for. Like the
// test fake it closes on its first frame with 0.
struct RecordedWheel : ClosingWindow {
  bool mFree = false;
  bool mFlag = false;
  int CloseCode() override { return 0; }
};

// The map's request for a wheel ends up here, and the two flags it passes are kept on the widget,
// where a test reads them through QueuedWindow. The rectangle is ignored. The new widget belongs
// to whoever asked for it.
Widget* CreateWheelOfFortune(bool free, TRect<int>, bool startAtOnce) {
  auto* wheel = new RecordedWheel;
  wheel->mFree = free;
  wheel->mFlag = startAtOnce;
  return wheel;
}

}  // namespace Kivo

namespace {

// The centre stage as the scene reaches it, recording its pops.
struct RecordingStage : Kivo::ShellStage {
  Kivo::Widget* GetStageWidget() override { return nullptr; }
  // Keeps nothing of what it is given. Together with IsActorExist, which answers false for any
  // name, it tells the scene that no window stands on this stage.
  void Push(const Kivo::KivoString&, Kivo::Widget*, VoruZuvuder::StageListener*, bool, int) override {}
  // Stored as "code transition", so leaving the map with code 2 and transition 1 reads "2 1".
  void Pop(int code, int transition) override {
    pops.push_back(std::to_string(code) + " " + std::to_string(transition));
  }
  bool IsActorExist(const Kivo::KivoString&) override { return false; }
  std::vector<std::string> pops;
};

class WindowResultsTest : public maptest::SceneTest {
 protected:
  // The base set-up installs profile_, so player_ has to be set after it. The neighbours are
  // copied and only the stage is replaced, which leaves the others working. MakeMap comes last, so
  // the scene under test is built with the player and the recording stage already in place.
  void SetUp() override {
    SceneTest::SetUp();
    GamePlay::TProfile::SetProfile(&player_);
    saved_ = Kivo::GetNeighbours();
    Kivo::Neighbours with = saved_;
    with.stage = &stage_;
    Kivo::SetNeighbours(with);
    MakeMap(1920, 2160, {500, 1500});
  }
  // The saved neighbours go back first, since the replaced ones point at stage_, which dies with
  // the fixture.
  void TearDown() override {
    Kivo::SetNeighbours(saved_);
    SceneTest::TearDown();
  }
  // Names from the front of the queue to the back, narrowed so that gtest can compare and print
  // them.
  std::vector<std::string> QueuedNames() const {
    std::vector<std::string> out;
    for (const auto& w : scene_->GetQueue()) out.push_back(Kivo::KivoStringToString(w.name));
    return out;
  }
  // Oldest entry first: the last one is the window the player returns to next.
  std::vector<std::string> Chain() const {
    std::vector<std::string> out;
    for (const auto& n : scene_->GetReturnChain()) out.push_back(Kivo::KivoStringToString(n));
    return out;
  }
  // Gives null when the window is of another type, but at() throws when the queue is shorter than
  // i. Check the names with an ASSERT, or the size, before calling it.
  template <class W>
  W* QueuedWindow(size_t i) const {
    return dynamic_cast<W*>(scene_->GetQueue().at(i).widget);
  }
  // Calls the scene's listener directly, without an actor on a stage. The window named need not
  // exist, and one still in the queue is not removed by this; DropQueue does that.
  void Pop(const wchar_t* name, int code) { scene_->OnPop(name, code); }
  // The queued windows go, as the queue would delete them.
  void DropQueue() {
    // As the queue deletes a window it drops: its child widgets first.
    for (auto& w : scene_->mQueue) {
      w.widget->RemoveAllWidgets(true, false);
      delete w.widget;
    }
    // The entries hold deleted pointers by now, so they must go before the scene looks at its
    // queue again.
    scene_->mQueue.clear();
  }

  GamePlay::PlayerProfile player_;
  RecordingStage stage_;
  Kivo::Neighbours saved_;
};

// Code -10 from the store queues the bank for the price stored in the profile, here 35, and puts
// "tstore" on the return chain. When the bank closes, bought or not, the scene takes that entry
// off and forgets its pointer to the bank.
TEST_F(WindowResultsTest, TheStoreSendsToTheBankWhichReturnsToTheStoreByItsCode) {
  struct Case {
    const char* what;
    int bankCode;
  } cases[] = {{"bought: back to the store at its booster", 10}, {"closed: back to the store", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMap(1920, 2160, {500, 1500});
    player_.SetIntegerValue("TStoreBoosterCost", 35);
    Pop(L"tstore", -10);
    ASSERT_EQ(QueuedNames(), std::vector<std::string>{"bankWindow"});
    auto* bank = QueuedWindow<Kivo::Bank>(0);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->mCoinsNeeded, 35);
    EXPECT_EQ(bank->mSource, "scene");
    EXPECT_EQ(scene_->GetLastBank(), bank);
    EXPECT_EQ(Chain(), std::vector<std::string>{"tstore"});
    Pop(L"bankWindow", c.bankCode);
    EXPECT_TRUE(Chain().empty());
    EXPECT_EQ(scene_->GetLastBank(), nullptr);
  }
}

// The entry pushed for the lives window depends on what was under it: "buy_window_info" over the
// level window, "buy_window_scene" otherwise. When the friends window closes, that entry is taken
// off and turned into the source "info" of a new lives window, with the pending level 7, while
// "LevelInfo" stays on the chain for the next return.
TEST_F(WindowResultsTest, LivesAskedForFromALevelWindowComeBackAsTheLevelWindowsLives) {
  scene_->PushReturn(L"LevelInfo");
  scene_->SetPendingLevel(7);
  Pop(L"buy_window", -20);
  EXPECT_EQ(QueuedNames(), std::vector<std::string>{"asMDisplay"});
  EXPECT_EQ(Chain(), (std::vector<std::string>{"LevelInfo", "buy_window_info"}));
  // OnPop adds to the queue, so without this the friends window would still be listed beside the
  // lives window below.
  DropQueue();
  Pop(L"asMDisplay", 0);
  EXPECT_EQ(Chain(), std::vector<std::string>{"LevelInfo"});
  ASSERT_EQ(QueuedNames(), std::vector<std::string>{"buy_window"});
  auto* lives = QueuedWindow<Kivo::BuyLivesPopup>(0);
  ASSERT_NE(lives, nullptr);
  EXPECT_EQ(lives->mSource, "info");
  EXPECT_EQ(lives->mLevel, 7);
}

// Codes -10 and -5 both lead to the bank and -20 to the friends window; each adds one return entry
// on top of what the chain held. Code 0 queues nothing and uses up a "LevelInfo" entry if there is
// one.
TEST_F(WindowResultsTest, TheLivesWindowsCodesLeadOn) {
  struct Case {
    const char* what;
    const wchar_t* before;  // the last entry of the chain, or none
    int code;
    std::vector<std::string> queued, chain;
  } cases[] = {
      {"ask friends from the map", nullptr, -20, {"asMDisplay"}, {"buy_window_scene"}},
      {"the bank for a life's price", L"LevelInfo", -10, {"bankWindow"}, {"LevelInfo", "buy_window_info"}},
      {"the bank", nullptr, -5, {"bankWindow"}, {"buy_window_scene"}},
      {"closed over the level window: it opens again", L"LevelInfo", 0, {}, {}},
      {"closed on the map", nullptr, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMap(1920, 2160, {500, 1500});
    if (c.before) scene_->PushReturn(c.before);
    Pop(L"buy_window", c.code);
    EXPECT_EQ(QueuedNames(), c.queued);
    EXPECT_EQ(Chain(), c.chain);
  }
}

// Code 100 means play. The scene takes the level, 14, from "LevelInfoOnPop", erases that value,
// writes the visible chapter to the profile and pops the stage with code 2. The queued level exit
// is dropped, as the map is being left.
TEST_F(WindowResultsTest, PlayOnTheLevelWindowLeavesTheMapForTheLevel) {
  scene_->mVisibleChapter = 2;
  player_.SetIntegerValue("LevelInfoOnPop", 14);
  scene_->AddEvent(Event(EVENT_WIN_EXIT, 0));
  Pop(L"LevelInfo", 100);
  EXPECT_EQ(stage_.pops, std::vector<std::string>{"2 1"});
  EXPECT_EQ(player_.GetIntegerValue("Chapter", 0), 2);
  EXPECT_EQ(scene_->GetPendingLevel(), 14);
  // The default of -1 comes back because the value was erased; left in place, it could be taken
  // for the level of a later pop.
  EXPECT_EQ(player_.GetIntegerValue("LevelInfoOnPop", -1), -1) << "read once";
  EXPECT_TRUE(scene_->IsLevelStartRequested());
  // Input stays blocked while the level comes.
  EXPECT_TRUE(scene_->mShowing);
  EXPECT_FALSE(Queued(EVENT_WIN_EXIT));
}

// Code -100 reads the same stored level as play does, but hands it to the lives window and keeps
// the player on the map, so the stage records no pop.
TEST_F(WindowResultsTest, NoLivesOnTheLevelWindowOpensTheLivesWindowForItsLevel) {
  player_.SetIntegerValue("LevelInfoOnPop", 9);
  Pop(L"LevelInfo", -100);
  ASSERT_EQ(QueuedNames(), std::vector<std::string>{"buy_window"});
  EXPECT_EQ(QueuedWindow<Kivo::BuyLivesPopup>(0)->mSource, "info");
  EXPECT_EQ(QueuedWindow<Kivo::BuyLivesPopup>(0)->mLevel, 9);
  EXPECT_EQ(Chain(), std::vector<std::string>{"LevelInfo"});
  EXPECT_TRUE(stage_.pops.empty());
}

// Stage clean-up pops its actors with -2, so this code must have no consequences: the event and
// "showRateIt" survive here, while code 0 from the same window ends the event and clears the
// setting.
TEST_F(WindowResultsTest, MinusTwoOnlyLogsAndClearsTheTwoFlags) {
  testsupport::LogCapture log;
  scene_->mShowing = true;
  scene_->AddEvent(Event(EVENT_RATE_IT, 2));
  player_.SetBoolValue("showRateIt", true);
  Pop(L"RateItWindow", -2);
  EXPECT_TRUE(log.contains("SCENE ON POP - id: RateItWindow code: -2"));
  EXPECT_FALSE(scene_->mShowing);
  EXPECT_TRUE(Queued(EVENT_RATE_IT));
  EXPECT_TRUE(player_.GetBoolValue("showRateIt", false));
}

// The scene keeps a plain pointer to this window, which is deleted after it closes. The pointer
// has to go even on -2, the code that skips the window's other follow-ups.
TEST_F(WindowResultsTest, TheNewCarriageWindowIsForgottenHoweverItCloses) {
  for (int code : {-2, 0, 1}) {
    SCOPED_TRACE(code);
    scene_->PushNewBuildInfo();
    ASSERT_EQ(QueuedNames(), std::vector<std::string>{"newBuildInfo"});
    EXPECT_EQ(scene_->GetNewBuildWindow(), scene_->GetQueue().front().widget);
    Pop(L"newBuildInfo", code);
    EXPECT_EQ(scene_->GetNewBuildWindow(), nullptr);
    DropQueue();
  }
}

TEST_F(WindowResultsTest, TheWindowTakingTheLoginAnswerIsLetGoOfHoweverItCloses) {
  VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage();
  for (const wchar_t* name :
       {L"Pedestal", L"overtakeWindow", L"newCarriageInfo", L"newBuildInfo", L"CastleOpenWindow"}) {
    for (int code : {0, -2}) {
      SCOPED_TRACE(Kivo::KivoStringToString(name) + " " + std::to_string(code));
      MakeMap(1920, 2160, {500, 1500});
      // The window lives on the test's stack and goes through the real centre stage with the scene
      // as its listener. Being pushed makes it the share window; being popped must undo that
      // before it is destroyed at the end of this pass.
      Kivo::FlyingWindow window;
      stage->Push(name, &window, scene_.get(), false, 0);
      EXPECT_EQ(scene_->GetShareWindow(), &window);
      stage->PopActor(&window, code, 0);
      EXPECT_EQ(scene_->GetShareWindow(), nullptr);
    }
  }
}

// The carriage move queued beside each event is the control: a close that cleared the whole queue
// would take it too. For "show_action" the code tells which sale was taken, -5 for the bank and
// -10 for the store.
TEST_F(WindowResultsTest, EachWindowStopsItsOwnEvent) {
  struct Case {
    const wchar_t* name;
    int code;
    eEvents stopped;
  } cases[] = {
      {L"RateItWindow", 0, EVENT_RATE_IT},
      {L"overtakeWindow", 0, EVENT_OVERTAKE},
      {L"Pedestal", 0, EVENT_PEDESTAL},
      {L"outrunWindow", 0, EVENT_OUTRUN},
      {L"stuckedFriendsWindow", 0, EVENT_STUCK_FRIENDS},
      {L"invites", 0, EVENT_INVITES},
      {L"DailyReward", 0, EVENT_DAILY_REWARD},
      {L"fbwindow", 0, EVENT_FACEBOOK_OFFER},
      {L"show_action", -5, EVENT_BANK_SALE},
      {L"show_action", -10, EVENT_STORE_SALE},
      // A sale window closed without taking the sale still ends its event.
      {L"show_action", 0, EVENT_BANK_SALE},
      {L"offerwindow", 0, EVENT_OFFER},
      {L"newBuildInfo", 0, EVENT_NEW_BUILD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Kivo::KivoStringToString(c.name) + " " + std::to_string(c.code));
    MakeMap(1920, 2160, {500, 1500});
    scene_->AddEvent(Event(c.stopped, 0));
    scene_->AddEvent(Event(EVENT_CARRIAGE_MOVE, 14));
    Pop(c.name, c.code);
    EXPECT_FALSE(Queued(c.stopped));
    EXPECT_TRUE(Queued(EVENT_CARRIAGE_MOVE));
  }
  // Asked with a default of true, so false proves that the setting was written. The rate window's
  // case wrote it; player_ is shared by all the cases and MakeMap does not reset it.
  EXPECT_FALSE(player_.GetBoolValue("showRateIt", true));
}

// Code 10 accepts the login. Unlike code 0, it leaves the offer's event in the queue, because the
// login is still under way.
TEST_F(WindowResultsTest, TheFacebookOffersLoginGoesToTheLoginWaitWindow) {
  scene_->AddEvent(Event(EVENT_FACEBOOK_OFFER, 0));
  Pop(L"fbwindow", 10);
  EXPECT_EQ(QueuedNames(), std::vector<std::string>{"WaitForLogin"});
  EXPECT_NE(QueuedWindow<Kivo::TWaitWindow>(0), nullptr);
  EXPECT_TRUE(Queued(EVENT_FACEBOOK_OFFER)) << "the login's answer ends it";
  DropQueue();
}

// Code -50 puts "DailyReward" on the chain, and closing the bank takes it off again while queuing
// a new reward window.
TEST_F(WindowResultsTest, TheDailyRewardsBankComesBackToTheReward) {
  Pop(L"DailyReward", -50);
  EXPECT_EQ(QueuedNames(), std::vector<std::string>{"bankWindow"});
  EXPECT_EQ(Chain(), std::vector<std::string>{"DailyReward"});
  DropQueue();
  Pop(L"bankWindow", 0);
  EXPECT_EQ(QueuedNames(), std::vector<std::string>{"DailyReward"});
  EXPECT_TRUE(Chain().empty());
}

// With no change of chapter to show, the login keeps the running events and records no chapter
// change; it just stores level 6 in the profile.
TEST_F(WindowResultsTest, ALoginThatChangedNothingOnlyWritesThePlayedLevel) {
  scene_->SetPlayedLevel(6);
  scene_->AddEvent(Event(EVENT_RATE_IT, 2));
  scene_->Login();
  EXPECT_EQ(player_.GetIntegerValue("PlayedLevel", 0), 6);
  EXPECT_TRUE(Queued(EVENT_RATE_IT));
  EXPECT_EQ(scene_->mChapterChange, 0);
}

TEST_F(WindowResultsTest, TheLevelWindowSetsThePlayersOwnRecordToItsPointsScore) {
  CopyProperties({"match3_puzzle.xml"});
  // Drops puzzle data loaded earlier, so that the file copied above is the one read.
  Kivo::DataManager::getInstance()->unloadPuzzleData();
  player_.SaveLevel(1, 3, 900);
  player_.SaveLevel(2, 3, 1200);
  player_.SaveLevel(3, 2, 4321);
  // The levels are saved before the path is built, and the point's score is asserted first, so a
  // failure further down concerns the friend record and not the path.
  TPathManager& path = Chapter1Path(4);
  ASSERT_NE(path.GetMapPoint(3), nullptr);
  ASSERT_EQ(path.GetMapPoint(3)->GetScore(), 4321);
  struct Case {
    const char* what;
    bool levelExit;
  } cases[] = {{"a tap on the level", false}, {"the level exit after a win", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMap(1920, 2160, {500, 1500});
    scene_->mPathManager = &path;
    Kivo::FBFriend* own = Kivo::TInstances::GetTInst().mMyFriend.get();
    ASSERT_NE(own, nullptr) << "the carriages made it";
    // A value that is neither 0 nor the expected 4321, so the check passes only if opening the
    // level window wrote the record.
    own->levelScore = 7;
    if (c.levelExit) {
      player_.SetBoolValue("win_exit", true);
      player_.SetIntegerValue("LastLevel", 2);
      scene_->mCurrentLevel = 3;
      scene_->AddEvent(Event(EVENT_WIN_EXIT, 20));
      scene_->UpdateF(0.125f);
    } else {
      scene_->OpenLevelInfo(3);
    }
    ASSERT_NE(scene_->GetLevelInfo(), nullptr);
    EXPECT_EQ(own->levelScore, 4321);
  }
  scene_->mPathManager = nullptr;
}

TEST_F(WindowResultsTest, ALoginTheMapOfferedOpensTheOfferLevelsWindowAgain) {
  CopyProperties({"match3_puzzle.xml"});
  Kivo::DataManager::getInstance()->unloadPuzzleData();
  struct Case {
    const char* what;
    bool asked;
    int level;
    bool reopened;
  } cases[] = {
      {"asked on an offer level", true, 8, true},
      {"asked on another level", true, 5, false},
      {"not asked", false, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMap(1920, 2160, {500, 1500});
    scene_->mCurrentLevel = c.level;
    if (c.asked) {
      // The offer asks for the login after its second.
      scene_->AddEvent(Event(EVENT_FACEBOOK_OFFER, 17));
      // Twelve updates of 1/8 s give 1.5 s, enough to pass the offer's one second; the loop stops
      // as soon as the login is asked for.
      for (int i = 0; i < 12 && !scene_->IsFacebookLoginAsked(); ++i) scene_->UpdateF(0.125f);
      ASSERT_TRUE(scene_->IsFacebookLoginAsked());
      // Whatever the offer opened is removed first, so the names checked below come from
      // ReopenOfferedLevel alone.
      DropQueue();
      ClearCentreStage();
    }
    // Reopening needs both the asked mark and an offer level: 8 is one, 5 is not. The asked mark
    // is cleared in all three cases, so one login cannot reopen the window twice.
    scene_->ReopenOfferedLevel();
    EXPECT_FALSE(scene_->IsFacebookLoginAsked());
    EXPECT_EQ(scene_->IsLevelStartReopened(), c.reopened);
    EXPECT_EQ(scene_->IsLevelStartOpen(), c.reopened);
    EXPECT_EQ(QueuedNames(), c.reopened ? std::vector<std::string>{"LevelInfo"} : std::vector<std::string>{});
    if (!c.reopened) continue;
    // Its close clears both marks.
    DropQueue();
    Pop(L"LevelInfo", 0);
    EXPECT_FALSE(scene_->IsLevelStartReopened());
    EXPECT_FALSE(scene_->IsLevelStartOpen());
  }
}

// The steps share one scene, so each starts from the chain the last one left; their order matters.
// Unlike the store and the daily reward, the wheel keeps its entry when the bank closes, and it
// goes when the wheel itself closes with 0.
TEST_F(WindowResultsTest, TheWheelFromTheDailyRewardComesBackFromTheBankUntilItCloses) {
  Pop(L"DailyReward", -55);
  ASSERT_EQ(QueuedNames(), std::vector<std::string>{"WheelOfFortune"});
  EXPECT_TRUE(QueuedWindow<Kivo::RecordedWheel>(0)->mFree) << "the reward's free spin";
  EXPECT_EQ(Chain(), std::vector<std::string>{"WheelOfFortune"});
  DropQueue();
  struct Step {
    const wchar_t* window;
    int code;
    std::vector<std::string> queued, chain;
    bool flag;  // of the wheel queued again
  } steps[] = {
      {L"WheelOfFortune", -50, {"bankWindow"}, {"WheelOfFortune"}, false},
      {L"bankWindow", 10, {"WheelOfFortune"}, {"WheelOfFortune"}, true},
      {L"WheelOfFortune", -100, {"bankWindow"}, {"WheelOfFortune"}, false},
      {L"bankWindow", 0, {"WheelOfFortune"}, {"WheelOfFortune"}, false},
      {L"WheelOfFortune", 0, {}, {}, false},
  };
  // Bank code 10, a purchase, brings the wheel back with its start flag set; code 0 brings it back
  // without. Neither wheel is free, as the free spin belongs to the one the daily reward opened.
  for (const Step& s : steps) {
    SCOPED_TRACE(Kivo::KivoStringToString(s.window) + " " + std::to_string(s.code));
    Pop(s.window, s.code);
    EXPECT_EQ(QueuedNames(), s.queued);
    EXPECT_EQ(Chain(), s.chain);
    // The cast gives null when the queued window is of the other kind, so each row runs just the
    // checks that fit it. The test for an empty row comes first because at(0) would throw.
    if (auto* wheel = s.queued.empty() ? nullptr : QueuedWindow<Kivo::RecordedWheel>(0)) {
      EXPECT_FALSE(wheel->mFree);
      EXPECT_EQ(wheel->mFlag, s.flag);
    }
    if (auto* bank = s.queued.empty() ? nullptr : QueuedWindow<Kivo::Bank>(0)) {
      // Code -50 asks the bank for the price of a spin; -100 opens it with no amount needed.
      EXPECT_EQ(bank->mCoinsNeeded,
                s.code == -50 ? Kivo::DataManager::getInstance()->getWheelOfFortunePrice() : 0);
    }
    DropQueue();
  }
}

}  // namespace
