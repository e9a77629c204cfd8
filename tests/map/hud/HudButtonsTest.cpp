// The map HUD's buttons against the scene's state: what each press queues
// on the scene's real widget queue and which mark it sets, while the event
// queue is idle or busy, the scene busy and other windows open; the
// options, sound and music still answer while an event waits. The badge
// of the messages button, the carriages button's hint check, the lives
// panel's buy-lives popup, and deleting through either listener interface.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/foundation/stage/Stage.h"
#include "game/map/hud/UpperInterface.h"
#include "game/shell/contract/ZX5Button.h"
#include "game/shell/panels/IPanelListener.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/shell/windows/Button.h"
#include "game/social/contract/Notifications.h"
#include "tests/map/hud/HudTestSupport.h"

namespace {

using Kivo::UpperInterface;

// Indexing a fresh Json value with "news" and 0 makes an array of one entry, so a test that
// installs this box has exactly one piece of mail to show.
struct Mail : Notifications {
  Json::Value GetMyMail() override {
    Json::Value mail;
    mail["news"][0] = "a friend sent a life";
    return mail;
  }
};

class HudButtonsTest : public maptest::HudTest {
 protected:
  // Both statics outlive the test while mail_ dies with the fixture, so they are cleared here; a
  // pointer left in Notifications would dangle in the next test.
  void TearDown() override {
    Notifications::SetInstance(nullptr);
    UpperInterface::SetAwardWindowMaker(nullptr);
    maptest::HudTest::TearDown();
  }

 public:
  // Public because the case tables reach the fixture through a HudButtonsTest&, and C++ lets a
  // derived test class use protected members only through its own type. S() opens the protected
  // scene_ to those lambdas in the same way.
  void EventWaits() { scene_->AddEvent(Event(EVENT_CAMERA_MOVE, 5)); }
  Kivo::Scene& S() { return *scene_; }
  Mail mail_;
};

// Each row gets its own map and HUD, puts them in the state to try, presses one button and
// compares the scene's whole queue and, where asked, the HUD's mark. An empty list therefore means
// that nothing at all was queued.
TEST_F(HudButtonsTest, EachPressOpensItsWindowOnlyWhenTheSceneAllowsIt) {
  struct Case {
    const char* what;
    int id;
    // Runs after the HUD is made and before the press, so it can set marks on the HUD as well as
    // flags and events on the scene.
    std::function<void(HudButtonsTest&, UpperInterface&)> before;
    std::vector<std::string> queued;
    std::function<bool(const UpperInterface&)> marked;  // null: no mark asked
  };
  auto none = [](HudButtonsTest&, UpperInterface&) {};
  auto waiting = [](HudButtonsTest& t, UpperInterface&) { t.EventWaits(); };
  const Case cases[] = {
      {"store, idle", UpperInterface::kStore, none, {"tstore"},
       [](const UpperInterface& h) { return h.mStoreOpen; }},
      {"store, an event waits", UpperInterface::kStore, waiting, {},
       [](const UpperInterface& h) { return !h.mStoreOpen; }},
      {"store, the wheel open", UpperInterface::kStore,
       [](HudButtonsTest&, UpperInterface& h) { h.mWheelOpen = true; }, {}, nullptr},
      {"wheel, idle", UpperInterface::kWheel, none, {"WheelOfFortune"},
       [](const UpperInterface& h) { return h.mWheelOpen; }},
      {"wheel, an event waits", UpperInterface::kWheel, waiting, {},
       [](const UpperInterface& h) { return !h.mWheelOpen; }},
      {"wheel, the chapter changes", UpperInterface::kWheel,
       [](HudButtonsTest& t, UpperInterface&) { t.S().mChapterChange = 1; }, {}, nullptr},
      {"messages with mail, idle", UpperInterface::kMessages,
       [](HudButtonsTest& t, UpperInterface&) { Notifications::SetInstance(&t.mail_); },
       {"Messages_Window"},
       [](const UpperInterface& h) { return h.mMessagesOpen && h.mMessagesWindowUp; }},
      {"messages without mail: the window is dropped", UpperInterface::kMessages, none, {},
       [](const UpperInterface& h) { return !h.mMessagesOpen && !h.mMessagesWindowUp; }},
      {"messages, an event waits", UpperInterface::kMessages,
       [](HudButtonsTest& t, UpperInterface&) {
         // The mail is installed here too, so the empty queue comes from the waiting event and not
         // from an empty mail box, which the row above covers.
         Notifications::SetInstance(&t.mail_);
         t.EventWaits();
       },
       {}, [](const UpperInterface& h) { return !h.mMessagesOpen; }},
      {"carriages, no collection window yet", UpperInterface::kCarriages, none, {},
       [](const UpperInterface& h) { return !h.mAwardOpen; }},
      {"carriages, idle", UpperInterface::kCarriages,
       [](HudButtonsTest&, UpperInterface&) {
         // A TStore stands in for the collection window. The queue entry is still named
         // "AwardWindow", so the name belongs to the press and not to the type of window the maker
         // returns.
         UpperInterface::SetAwardWindowMaker([] { return new Kivo::TStore(-1, false); });
       },
       {"AwardWindow"}, [](const UpperInterface& h) { return h.mAwardOpen; }},
      {"carriages, an event waits", UpperInterface::kCarriages,
       [](HudButtonsTest& t, UpperInterface&) {
         // The maker is set as in the idle row; without it the press queues nothing anyway and the
         // event would prove nothing.
         UpperInterface::SetAwardWindowMaker([] { return new Kivo::TStore(-1, false); });
         t.EventWaits();
       },
       {}, [](const UpperInterface& h) { return !h.mAwardOpen; }},
      {"carriages, the messages open do not hold it", UpperInterface::kCarriages,
       [](HudButtonsTest&, UpperInterface& h) {
         UpperInterface::SetAwardWindowMaker([] { return new Kivo::TStore(-1, false); });
         // This mark does not hold the carriages press back, unlike the store and buy-lives marks,
         // which stop the bank in the rows below.
         h.mMessagesOpen = true;
       },
       {"AwardWindow"}, nullptr},
      {"bank, idle", UpperInterface::kBank, none, {"bankWindow"},
       [](const UpperInterface& h) { return h.mBankOpen; }},
      {"bank, the store open", UpperInterface::kBank,
       [](HudButtonsTest&, UpperInterface& h) { h.mStoreOpen = true; }, {},
       [](const UpperInterface& h) { return !h.mBankOpen; }},
      {"bank, the buy-lives popup open", UpperInterface::kBank,
       [](HudButtonsTest&, UpperInterface& h) { h.mBuyLivesOpen = true; }, {},
       [](const UpperInterface& h) { return !h.mBankOpen; }},
      {"bank, busy with an event waiting", UpperInterface::kBank,
       [](HudButtonsTest& t, UpperInterface&) {
         t.S().mBusy = true;
         t.EventWaits();
       },
       {}, [](const UpperInterface& h) { return !h.mBankOpen; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the map from SetUp or the previous row, so queued windows, waiting events and flags
    // such as mBusy or mChapterChange do not carry over.
    MakeMap(1920, 2160, Kivo::KivoVector2(500, 1500));
    // Mail and maker are static and survive a new map; they are cleared before c.before installs
    // what this row needs.
    Notifications::SetInstance(nullptr);
    UpperInterface::SetAwardWindowMaker(nullptr);
    UpperInterface& hud = Hud();
    c.before(*this, hud);
    hud.ButtonDepress(c.id);
    EXPECT_EQ(Queued(), c.queued);
    if (c.marked) {
      EXPECT_TRUE(c.marked(hud));
    }
    // The HUD was made on a bare pointer to the scene, so it goes first.
    hud_.reset();
    scene_.reset();
  }
}

// Goes through three states on one HUD: an event alone, an event with the scene busy, and busy
// alone. The fold-out and the effects volume show whether each press was taken.
TEST_F(HudButtonsTest, OptionsSoundAndMusicAnswerWhileAnEventWaitsButNotWhileTheSceneIsBusy) {
  UpperInterface& hud = Hud();
  EventWaits();
  hud.ButtonDepress(UpperInterface::kOptions);
  EXPECT_TRUE(hud.IsFoldOutShown());
  EXPECT_TRUE(hud.GetStandAlone(UpperInterface::kSound)->mVisible);
  EXPECT_FALSE(hud.GetStandAlone(UpperInterface::kCheats)->mVisible) << "cheat mode is off";
  // A known start makes the toggle visible: the first press mutes from 100 to 0, the second brings
  // back the 100.
  Kivo::gKivoAppBase->SetSfxVolume(100);
  hud.ButtonDepress(UpperInterface::kSound);
  EXPECT_EQ(Kivo::gKivoAppBase->GetSfxVolume(), 0);
  hud.ButtonDepress(UpperInterface::kSound);
  EXPECT_EQ(Kivo::gKivoAppBase->GetSfxVolume(), 100);

  // The event from the start is still queued, so both conditions hold now. Neither press may
  // change anything: the fold-out stays open and the volume stays at 100.
  scene_->mBusy = true;
  hud.ButtonDepress(UpperInterface::kOptions);
  hud.ButtonDepress(UpperInterface::kSound);
  EXPECT_TRUE(hud.IsFoldOutShown());
  EXPECT_EQ(Kivo::gKivoAppBase->GetSfxVolume(), 100);
  scene_->RemoveAllEvents();
  hud.ButtonDepress(UpperInterface::kOptions);
  EXPECT_FALSE(hud.IsFoldOutShown()) << "busy alone does not hold the options back";
}

TEST_F(HudButtonsTest, TheOfferAndTheWayBackWaitForEveryHudWindowToClose) {
  OfferSystem offers;
  // The offer system is a local that records what it is told. It must be unregistered before the
  // function ends, or the static would point at a dead object.
  OfferSystem::SetInstance(&offers);
  UpperInterface& hud = Hud();
  // With this mark up the press leaves the record empty; with the mark down the same press asks
  // for the offer once and sets the HUD's own mark.
  hud.mAwardOpen = true;
  hud.ButtonDepress(UpperInterface::kOffer);
  EXPECT_TRUE(offers.told.empty());
  hud.mAwardOpen = false;
  hud.ButtonDepress(UpperInterface::kOffer);
  EXPECT_EQ(offers.told, (std::vector<std::string>{"show limited offer"}));
  EXPECT_TRUE(hud.mOfferOpen);
  OfferSystem::SetInstance(nullptr);
}

TEST_F(HudButtonsTest, TheMessagesBadgeTextShrinksFromAHundredOn) {
  UpperInterface& hud = Hud();
  struct Case {
    int count;
    float scale;
  } cases[] = {{5, 0.6f}, {99, 0.6f}, {100, 0.4f}, {150, 0.4f}};
  // All counts go to the same HUD, so finding exactly one text each time also shows that a new
  // count replaces the old one. The step lies between 99, still at 0.6, and 100, at 0.4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    hud.ShowMessagesButton(true, c.count);
    EXPECT_TRUE(hud.IsMessagesButtonShown());
    Kivo::Button* pigeon = hud.GetButton(UpperInterface::kMessages);
    ASSERT_NE(pigeon, nullptr);
    ASSERT_EQ(pigeon->GetTexts().size(), 1u);
    // Texts are kept by layer; the badge has a single layer with a single text in it.
    const auto& texts = pigeon->GetTexts().begin()->second;
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0].scale, c.scale);
    EXPECT_EQ(Kivo::KivoStringToString(texts[0].text), std::to_string(c.count));
  }
  // Hidden once shown, the pigeon walks off first; its badges go at once.
  hud.ShowMessagesButton(false, 0);
  EXPECT_TRUE(hud.GetButton(UpperInterface::kMessages)->GetTexts().empty());
  EXPECT_TRUE(hud.IsWalkingOff());
}

// With no building there is neither hint nor button. With one, the check answers true and the
// button stays hidden for the hint. With two, the hint is past and the button simply shows.
TEST_F(HudButtonsTest, TheCarriagesButtonWaitsForItsHintOnlyAfterTheFirstBuilding) {
  struct Case {
    std::vector<std::string> built;
    bool hinted;
    bool shownAfter;
  } cases[] = {{{}, false, false}, {{"chest1"}, true, false}, {{"chest1", "chest2"}, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.built.size());
    // A new profile per row keeps the buildings from adding up across rows.
    maptest::SavedProfile saved;
    saved.Items(0, 5, 5, 0);
    for (const std::string& b : c.built) saved.AddBuild(b);
    GamePlay::TProfile::SetProfile(&saved);
    UpperInterface& hud = Hud();
    // The check itself matters for the one-building row: in HudDrawTest a HUD over one building
    // that is never asked this shows its carriages button.
    EXPECT_EQ(hud.CheckCarriageBtn(), c.hinted);
    EXPECT_EQ(hud.IsCarriageButtonShown(), c.shownAfter);
    // This row's profile dies at the end of the loop body, so the HUD goes and the static profile
    // pointer returns to the fixture's saved_ before that.
    hud_.reset();
    GamePlay::TProfile::SetProfile(&saved_);
  }
}

TEST_F(HudButtonsTest, AReleaseOnTheLivesPanelOpensTheBuyLivesPopupUnlessAWindowIsOpen) {
  UpperInterface& hud = Hud();
  const Kivo::TRect<int> lives = hud.GetLivesRect();
  // Ten pixels in from the panel's right edge, at half its height.
  const int x = lives.x + lives.width - 10, y = lives.y + lives.height / 2;
  // An open window does not make the panel let the touch through: the press is still taken, but
  // its release opens nothing.
  hud.mWheelOpen = true;
  EXPECT_TRUE(hud.OnMouseDown(x, y));
  hud.OnMouseUp(x, y);
  EXPECT_FALSE(hud.mBuyLivesOpen);
  hud.mWheelOpen = false;
  EXPECT_TRUE(hud.OnMouseDown(x, y)) << "the lives panel takes its touch";
  hud.OnMouseUp(x, y);
  EXPECT_TRUE(hud.mBuyLivesOpen);
  EXPECT_TRUE(scene_->mBusy);
  // The popup goes straight to the centre stage and not through the scene's widget queue, so
  // Queued() would not list it.
  EXPECT_TRUE(VoruZuvuder::Stage::GetCenterStage()->IsActorExist(L"buy_window"));
  // The popup is the last actor added. The test takes ownership of it, and the Pop below removes
  // the stage's entry before the pointer deletes the widget at the end of the test.
  std::unique_ptr<Kivo::Widget> popup(
      VoruZuvuder::Stage::GetCenterStage()->GetActors().back().GetActorWidget());
  VoruZuvuder::Stage::GetCenterStage()->Pop(0, 0);
}

TEST_F(HudButtonsTest, AnyWindowMarkRefusesTheButtonsTouches) {
  UpperInterface& hud = Hud();
  Kivo::Button* bank = hud.GetButton(UpperInterface::kBank);
  const Kivo::TRect<int> zone = bank->GetRect();
  // The button's rectangle is relative to its own position, so mX and mY are added to get a screen
  // point just inside its left edge.
  const int x = bank->mX + zone.x + 4, y = bank->mY + zone.y + zone.height / 2;
  hud.mAwardOpen = true;
  // False hands the touch on, whereas the lives panel answers true even under a window's mark.
  EXPECT_FALSE(hud.OnMouseDown(x, y));
  hud.mAwardOpen = false;
  EXPECT_TRUE(hud.OnMouseDown(x, y));
  // A waited-for purchase swallows every other touch.
  store_.mInProgress = true;
  EXPECT_TRUE(hud.OnMouseDown(5, 700));
  store_.mInProgress = false;
  EXPECT_FALSE(hud.OnMouseDown(900, 500)) << "the map's middle is the map's";
}

// Each interface's delete runs the implementer's whole destructor.
struct Both : Kivo::IBankListener, Kivo::IPanelListener {
  explicit Both(int* gone) : gone(gone) {}
  // Counts through a pointer because the object is already gone when the test reads the result.
  ~Both() override { ++*gone; }
  void UpdateCoinsText() override {}
  int* gone;
};

// Without a virtual destructor in each interface these deletes would be undefined and could miss
// the count. Both are tried because the second base usually lies at another address inside the
// object, which the delete has to adjust.
TEST(ListenerInterfaces, DeletingThroughEitherInterfaceRunsTheWholeDestructor) {
  int gone = 0;
  Kivo::IBankListener* bank = new Both(&gone);
  delete bank;
  EXPECT_EQ(gone, 1);
  Kivo::IPanelListener* panel = new Both(&gone);
  delete panel;
  EXPECT_EQ(gone, 2);
  // The default answers do nothing: a panel of the bank itself opens none.
  Both quiet(&gone);
  // Both overrides neither of these two methods, so the interfaces' own default bodies run. Its
  // destructor counts once more after the last check.
  static_cast<Kivo::IPanelListener&>(quiet).OpenBankPanel();
  static_cast<Kivo::IBankListener&>(quiet).UpdatePUCount();
}

}  // namespace

namespace {

TEST_F(HudButtonsTest, TheCounterWaitsForHeldBackPrizeCoinsAndPulsesWhenTheBankRefreshesIt) {
  // The count is taken as the HUD is made: 120 coins in the profile less 30 held back gives 90.
  // Clearing the hook afterwards leaves the 90 on show until the bank's call reads the count
  // afresh.
  UpperInterface::SetHeldBackCoins([] { return 30; });
  UpperInterface& hud = Hud();
  UpperInterface::SetHeldBackCoins(nullptr);
  EXPECT_EQ(hud.GetShownCoins(), 90);
  static_cast<Kivo::IBankListener&>(hud).UpdateCoinsText();
  EXPECT_EQ(hud.GetShownCoins(), 120);
  // A long frame counts as 0.04 s of the pulse: 0.32 of its way.
  hud.UpdateF(0.25f);
  // The pulse lasts 1/8 s, so 0.04 / 0.125 = 0.32 of it has passed, and half a sine wave with a
  // height of 0.2 gives a scale of about 1.17.
  EXPECT_NEAR(hud.GetCoinScale(), 1 + 0.2f * std::sin(3.14159265f * 0.32f), 1e-4);
  // Four steps of 0.04 s make 0.16 s, beyond the pulse's 0.125 s, so the scale must be back at
  // exactly 1.
  for (int i = 0; i < 3; ++i) hud.UpdateF(0.04f);
  EXPECT_FLOAT_EQ(hud.GetCoinScale(), 1) << "over after 1/8 s of pulse";
}

TEST_F(HudButtonsTest, APurchaseFinishedBeforeTheMapCameBackOpensTheBank) {
  // The scene makes its own HUD here, which is why the mark is read through getUpperInterface()
  // and the fixture's hud_ stays empty.
  scene_->InitHud(false);
  store_.mPurchaseFinished = true;
  // The finished purchase is already flagged when the scene is added, and that step alone, without
  // a press, queues the bank.
  scene_->AddedToManager(nullptr);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"bankWindow"}));
  EXPECT_TRUE(scene_->getUpperInterface()->mBankOpen);
}

}  // namespace

namespace {

TEST_F(HudButtonsTest, AHiddenPigeonWalksOffBeforeItsButtonGoes) {
  UpperInterface& hud = Hud();
  Kivo::Button* pigeon = hud.GetButton(UpperInterface::kMessages);
  ASSERT_NE(pigeon->mSpine, nullptr);
  ASSERT_NE(pigeon->mSpine->GetAnim("pigeon"), nullptr) << "the pigeon's skeleton loads";
  hud.ShowMessagesButton(false, 0);
  EXPECT_FALSE(hud.IsWalkingOff()) << "a pigeon not shown just stays hidden";
  hud.ShowMessagesButton(true, 3);
  hud.ShowMessagesButton(false, 0);
  EXPECT_TRUE(hud.IsWalkingOff());
  // While the walk runs the button still counts as shown; the loop below steps frames until that
  // ends, giving up after 240 frames, or 4 s.
  EXPECT_TRUE(hud.IsMessagesButtonShown());
  int frames = 0;
  while (hud.IsMessagesButtonShown() && frames++ < 240) hud.UpdateF(1 / 60.0f);
  EXPECT_FALSE(hud.IsMessagesButtonShown());
  EXPECT_FALSE(pigeon->IsVisible());
  EXPECT_FALSE(hud.IsWalkingOff());
  // The idle's end (at most its second), then "walk1"'s second.
  EXPECT_GE(frames, 60);
  // One second of idle and one of walking are 120 frames at 1/60 s, with five to spare.
  EXPECT_LE(frames, 125);
}

}  // namespace

namespace {

TEST_F(HudButtonsTest, TheSaleLabelAndTicketFollowTheProfilesSales) {
  UpperInterface& hud = Hud();
  // Adds up the pictures over all layers, so a label is noticed whichever layer it is put on.
  auto pictures = [](Kivo::Button* b) {
    size_t n = 0;
    for (const auto& layer : b->GetImages()) n += layer.second.size();
    return n;
  };
  Kivo::Button* bank = hud.GetButton(UpperInterface::kBank);
  Kivo::Button* store = hud.GetButton(UpperInterface::kStore);
  const size_t bankAlone = pictures(bank), storeAlone = pictures(store);
  hud.UpdateF(0.1f);
  EXPECT_EQ(pictures(bank), bankAlone) << "no sale, no label; the button keeps its picture";
  saved_.SetActionActive(true, "bank");
  saved_.SetActionActive(true, "store");
  hud.UpdateF(0.1f);
  // The second frame with the sale still running shows that the label is added once and not again
  // on each update.
  hud.UpdateF(0.1f);
  EXPECT_EQ(pictures(bank), bankAlone + 1);
  EXPECT_EQ(pictures(store), storeAlone + 1);
  // Ending one sale removes that button's label alone; the store keeps its own.
  saved_.SetActionActive(false, "bank");
  hud.UpdateF(0.1f);
  EXPECT_EQ(pictures(bank), bankAlone);
  EXPECT_EQ(pictures(store), storeAlone + 1);
}

}  // namespace

namespace {

// Follows a window from the press through the queue onto the stage and out again, checking the
// HUD's mark and the scene's flags at each end.
TEST_F(HudButtonsTest, AClosedHudWindowLeavesNeitherItsMarkNorABusyMapBehind) {
  struct Case {
    int id;
    const char* name;
  } cases[] = {{UpperInterface::kBank, "bankWindow"}, {UpperInterface::kStore, "tstore"},
               {UpperInterface::kWheel, "WheelOfFortune"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMap(1920, 2160, Kivo::KivoVector2(500, 1500));
    UpperInterface& hud = Hud();
    hud.ButtonDepress(c.id);
    ASSERT_TRUE(hud.AnyWindowOpen());
    // Moves the queued window onto the centre stage, which the mShowing flag and the actor's name
    // confirm.
    ASSERT_TRUE(scene_->Check_queue());
    EXPECT_TRUE(scene_->mShowing);
    VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage();
    ASSERT_TRUE(stage->IsActorExist(Kivo::StringToKivoString(c.name)));
    // The stand-in window closes on its first frame. Without a widget
    // manager here nobody deletes what the stage let go of: the test does.
    std::unique_ptr<Kivo::Widget> window(stage->GetActors().back().GetActorWidget());
    // The widget pointer had to be taken before this frame, because closing removes the actor from
    // the stage.
    window->UpdateF(0.1f);
    EXPECT_FALSE(stage->IsActorExist(Kivo::StringToKivoString(c.name)));
    EXPECT_FALSE(hud.AnyWindowOpen());
    EXPECT_FALSE(scene_->mShowing);
    EXPECT_FALSE(scene_->mBusy);
    hud_.reset();
    scene_.reset();
  }
}

}  // namespace

namespace {

TEST_F(HudButtonsTest, InCheatModeTheFoldOutAlsoHoldsTheDeveloperPanelAndTheServerTimeSwitch) {
  // The flag sits in a shared instance, so it is set before the HUD is made and lowered again at
  // the end; another test here relies on cheat mode being off.
  Kivo::TInstances::GetTInst().mCheatMode = true;
  UpperInterface& hud = Hud();
  hud.ButtonDepress(UpperInterface::kOptions);
  // Kept in a variable because what is expected depends on how the program was built; the server
  // time switch shows in either build.
  const bool developer = hud.GetStandAlone(UpperInterface::kCheats)->mVisible;
  EXPECT_TRUE(hud.GetStandAlone(UpperInterface::kServerTime)->mVisible);
#ifdef HALVEX_DEVELOPER_TOOLS
  EXPECT_TRUE(developer);
#else
  EXPECT_FALSE(developer) << "without the developer tools cheat mode shows nothing";
#endif
  // The server clock is on at start: the switch turns it off and on again.
  testsupport::LogCapture log;
  hud.ButtonDepress(UpperInterface::kServerTime);
  EXPECT_TRUE(log.contains("ServerTime Disabled"));
  // The capture keeps what it has logged, so this absence is what makes the later "Enabled" proof
  // of the second press.
  EXPECT_FALSE(log.contains("ServerTime Enabled"));
  hud.ButtonDepress(UpperInterface::kServerTime);
  EXPECT_TRUE(log.contains("ServerTime Enabled"));
  hud.ButtonDepress(UpperInterface::kOptions);
  EXPECT_FALSE(hud.GetStandAlone(UpperInterface::kServerTime)->mVisible);
  Kivo::TInstances::GetTInst().mCheatMode = false;
}

}  // namespace
