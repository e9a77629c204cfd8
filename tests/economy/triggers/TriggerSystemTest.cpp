// The trigger system over a triggers file of the test's own, the game's own
// profile and hand-moved clocks: which game events reach the offer system,
// the rests across restarts, the conversion reports and a broken file.
#include <string>
#include <vector>

#include "game/economy/contract/SaleReceivers.h"
#include "game/economy/triggers/ConversionTriggers.h"
#include "game/economy/triggers/OfferTriggers.h"
#include "game/economy/triggers/TriggerSystem.h"
#include "game/match3/ui/PuzzleRoradu.h"
#include "tests/economy/support/EconomyTestSupport.h"

namespace {

using economytest::EconomyTest;

// Puts the trigger system between two recorders: raised events go in, offers come out in
// OfferSystem's list and analytics calls as strings in reports_. The triggers keep their state in
// the profile, so the system is created after the profile is loaded and shut down before it goes.
class TriggerSystemTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The offer system is a singleton, so what an earlier test was told is still there.
    OfferSystem::GetInstance()->told.clear();
    reports_.clear();
    economy::TriggerReports r;
    r.swrveEvent = [this](const std::string& n) { reports_.push_back(n); };
    // Only the first key and value are kept, as "name key=value"; at() throws if a report comes
    // without them.
    r.swrvePayload = [this](const std::string& n, const std::vector<std::string>& k,
                            const std::vector<std::string>& v) {
      reports_.push_back(n + " " + k.at(0) + "=" + v.at(0));
    };
    // An empty argument shows as two bars in a row, as in "|Bank||0|7".
    r.upsightPayload = [this](const std::string& n, const std::string& a, const std::string& b,
                              const std::string& c, const std::string& d, const std::string& e) {
      reports_.push_back(n + "|" + a + "|" + b + "|" + c + "|" + d + "|" + e);
    };
    economy::SetTriggerReports(r);
  }
  void TearDown() override {
    economy::TriggerSystem::Shutdown();
    // The callbacks hold this fixture's address and must be gone before it is destroyed.
    economy::SetTriggerReports({});
    EconomyTest::TearDown();
  }

  void writeTriggers(const std::string& body) {
    ASSERT_TRUE(testsupport::writeFile(assets_ + "/properties/triggers.xml", body));
  }
  // A system over these elements, installed as the game's.
  void start(const std::string& elements) {
    writeTriggers("<triggers>" + elements + "</triggers>");
    economy::TriggerSystem::Create();
  }
  static economy::TriggerSystem* system() { return economy::TriggerSystem::Get(); }
  // Events as the game raises them: through the installed triggers.
  static void raise(const std::vector<int>& events) {
    // The leading colons matter: this is the game-wide trigger interface, not
    // economy::TriggerSystem, so the test also covers that Create installed the system there.
    for (int e : events) ::TriggerSystem::GetInstance()->Event(e);
  }
  // Frames of application clock, ms each.
  void frames(int count, uint32_t ms) {
    // Moves the application clock alone. Wall and server time stand still, so a trigger that fires
    // after an hour of frames still stores the same wall second.
    for (int i = 0; i < count; ++i) {
      appMs_ += ms;
      system()->Update();
    }
  }
  static std::vector<std::string> offers() { return OfferSystem::GetInstance()->told; }
  // The game stops (the profile saved) and starts again `later` seconds on.
  void restart(long long later) {
    // The triggers go first, then the profile they store into. The new profile is loaded before
    // Create, because the new triggers read their flags and rest times from it.
    economy::TriggerSystem::Shutdown();
    GamePlay::PlayerProfile::Shutdown();
    // The application clock is left alone, so the rest still due after a restart can only be
    // worked out from the stored wall time.
    wall_ += later;
    server_ += later;
    profile()->LoadProfile(Json::Value());
    economy::TriggerSystem::Create();
    system()->Update();
  }

  std::vector<std::string> reports_;
};

// The seven triggers that raise offers, without the conversion triggers, which report only.
const char kAll[] =
    R"(<t type="PlayerExitToMap"/><t type="PlayerExitToMapAfter3Loss"/>)"
    R"(<t type="PlayerExitToMapAfter3Wins"/><t type="NotEnoughMoneyShop"/>)"
    R"(<t type="NotEnoughMoneyMoves"/><t type="NotEnoughMoneyLives"/>)"
    R"(<t type="NotEnoughMoneyPowerup"/>)";

// In the event lists 0 is a level start, 1 a win, 2 a loss, 3 a quit, 4 the exit to the map, 5 to
// 8 the shortages of coins and 9 a purchase. The expected offers have numbers of their own.
TEST_F(TriggerSystemTest, GameEventsRaiseTheirOffers) {
  struct Case {
    const char* label;
    std::vector<int> events;
    std::vector<std::string> offers;
  };
  // A quit counts as a loss, so loss, quit, loss makes three and the map raises event 4. A win in
  // between starts the count again: loss, loss, win, loss stands at 1. The counts and the seen
  // level start are used up by firing, so a second map raises nothing.
  const Case cases[] = {
      {"win, win, loss, map", {1, 1, 2, 4}, {}},
      {"loss, quit, loss, map", {2, 3, 2, 4}, {"event 4"}},
      {"loss, quit, loss, map, map", {2, 3, 2, 4, 4}, {"event 4"}},
      {"loss, loss, win, loss, map", {2, 2, 1, 2, 4}, {}},
      {"three wins, map", {1, 1, 1, 4}, {"event 5"}},
      {"map without a level start", {4}, {}},
      {"start, map, map", {0, 4, 4}, {"event 3"}},
      {"start, loss x3, map", {0, 2, 2, 2, 4}, {"event 3", "event 4"}},
      {"short of coins everywhere", {5, 6, 7, 8}, {"event 6", "event 7", "event 8", "event 9"}},
      {"a purchase and unknown events", {9, 10, -1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new system for each case, so that no count is carried over from the one before.
    economy::TriggerSystem::Shutdown();
    OfferSystem::GetInstance()->told.clear();
    start(kAll);
    ASSERT_EQ(system()->Count(), 7u);
    raise(c.events);
    EXPECT_EQ(offers(), c.offers);
  }
  auto* loss = static_cast<TriggerPlayerExitToMapAfter3Loss*>(system()->Find("PlayerExitToMapAfter3Loss"));
  // The count goes 1, 2, back to 0 with the win, then 1. The two losses below bring it to 3, the
  // map fires the trigger, and it is 0 again.
  raise({2, 2, 1, 2});
  EXPECT_EQ(loss->Counter(), 1);
  reports_.clear();
  raise({2, 2, 4});
  EXPECT_EQ(reports_, (std::vector<std::string>{"offers_trigger.exit_to_map_after_3_loss"}));
  EXPECT_EQ(loss->Counter(), 0);
}

// The reload time is given in seconds, stored as the wall second of firing and counted down in
// milliseconds of the application clock. Both sides of the limit are tried: after 3599 frames of a
// second the trigger is still silent, one more and it fires.
TEST_F(TriggerSystemTest, ATriggerRestsForItsReloadTimeAcrossARestart) {
  start(R"(<t type="NotEnoughMoneyShop" reload_time="3600"/><t type="NotEnoughMoneyMoves"/>)");
  system()->Update();
  raise({5, 5, 6, 6});
  EXPECT_EQ(offers(), (std::vector<std::string>{"event 6", "event 7", "event 7"}))
      << "the one without a reload time fires every time";
  EXPECT_EQ(profile()->GetTriggerData("NotEnoughMoneyShop", "reload"), std::to_string(kStart));

  frames(3599, 1000);
  raise({5});
  EXPECT_EQ(offers().size(), 3u) << "silent for the hour";
  frames(1, 1000);
  // Firing again starts a new rest, which the restart below then cuts into.
  raise({5});
  EXPECT_EQ(offers().size(), 4u) << "the hour is over";
  EXPECT_EQ(profile()->GetTriggerData("NotEnoughMoneyShop", "reload"), std::to_string(kStart));

  // It fired again at the wall clock's kStart; the game stops and starts
  // 1000 s later: 2600 s are left, counted on the application clock.
  restart(1000);
  auto* shop = static_cast<OfferTrigger*>(system()->Find("NotEnoughMoneyShop"));
  EXPECT_TRUE(shop->InReload());
  EXPECT_EQ(shop->ReloadLeft(), 2600u * 1000u);
  frames(2599, 1000);
  raise({5});
  EXPECT_EQ(offers().size(), 4u);
  frames(1, 1000);
  raise({5});
  EXPECT_EQ(offers().size(), 5u);
}

TEST_F(TriggerSystemTest, AResterIgnoresEveryEventUntilItsRestIsOver) {
  start(R"(<t type="PlayerExitToMap" reload_time="60"/>)"
        R"(<t type="PlayerExitToMapAfter3Loss" reload_time="60"/>)"
        R"(<t type="PlayerExitToMapAfter3Wins" reload_time="60"/>)");
  system()->Update();
  // These pointers belong to the installed system and hold only until its Shutdown, so this test
  // never restarts.
  auto* loss =
      static_cast<TriggerPlayerExitToMapAfter3Loss*>(system()->Find("PlayerExitToMapAfter3Loss"));
  auto* wins =
      static_cast<TriggerPlayerExitToMapAfter3Wins*>(system()->Find("PlayerExitToMapAfter3Wins"));
  // The exit-to-map trigger and the three-losses trigger fire and rest.
  raise({0, 2, 2, 2, 4});
  EXPECT_EQ(offers(), (std::vector<std::string>{"event 3", "event 4"}));
  ASSERT_TRUE(loss->InReload());
  // While they rest, a level start, a loss, a quit and a loss change
  // nothing of theirs; the three-wins trigger beside them watches and fires.
  raise({0, 2, 3, 2});
  // The two losses and the quit would have made 3; a resting trigger does not count them at all,
  // instead of saving them for later.
  EXPECT_EQ(loss->Counter(), 0);
  raise({4, 1, 1, 1, 4});
  EXPECT_EQ(offers(), (std::vector<std::string>{"event 3", "event 4", "event 5"}));
  EXPECT_TRUE(wins->InReload());
  // Each of the three rests lasts 60 s and the application clock has not moved since they fired,
  // so sixty frames of a second end them all.
  frames(60, 1000);
  ASSERT_FALSE(loss->InReload());
  // Rested: nothing seen during the rest fires now.
  raise({4});
  // The level start was raised during the rest, so the exit-to-map trigger has not seen one and
  // stays silent too.
  EXPECT_EQ(offers().size(), 3u);
  // Three quits stand in for three losses, and the start after them arms the exit-to-map trigger,
  // so one map fires both.
  raise({3, 3, 3, 0, 4});
  EXPECT_EQ(offers(),
            (std::vector<std::string>{"event 3", "event 4", "event 5", "event 3", "event 4"}));
}

// The first time lies beyond what a signed 32-bit number holds, so it must be stored and read back
// whole; 10 s later 3600 - 10 = 3590 s are left, or 3590000 ms. After exactly 3600 s the rest is
// over. A clock set back 50 s also ends it, instead of making it longer.
TEST_F(TriggerSystemTest, TheStoredStartReadsBackWhateverTheClock) {
  struct Case {
    const char* label;
    long long firedAt;
    long long restartAfter;  // negative: the clock went back
    bool resting;
    uint32_t left;
  };
  const Case cases[] = {
      {"past 2038, 10 s later", 4102444800LL, 10, true, 3590000},
      {"an hour later", kStart, 3600, false, 0},
      {"the clock went back", kStart, -50, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    economy::TriggerSystem::Shutdown();
    // Starts over in a new data folder, so no stored firing time of the last case is read. SetUp
    // leaves wall_ as it was, so it is set afterwards.
    TearDown();
    SetUp();
    wall_ = c.firedAt;
    start(R"(<t type="NotEnoughMoneyLives" reload_time="3600"/>)");
    raise({7});
    EXPECT_EQ(profile()->GetTriggerData("NotEnoughMoneyLives", "reload"),
              std::to_string(c.firedAt));
    restart(c.restartAfter);
    auto* lives = static_cast<OfferTrigger*>(system()->Find("NotEnoughMoneyLives"));
    EXPECT_EQ(lives->InReload(), c.resting);
    EXPECT_EQ(lives->ReloadLeft(), c.left);
  }
}

// There is one trigger per type, and a later element replaces an earlier one: the first file names
// two types twice and gives 2. Type names must match in case, and elements with an unknown or
// missing type are skipped without a load error. A file that cannot be loaded leaves an empty
// system and a log line.
TEST_F(TriggerSystemTest, TheFileDecidesWhichTriggersRun) {
  struct Case {
    const char* label;
    std::string file;
    size_t count;
    bool logged;
  };
  const Case cases[] = {
      {"two of one type: the second", R"(<triggers><a type="PlayerExitToMap"/><b type="PlayerExitToMap" reload_time="60"/><c type="BuyToWin"/><c type="BuyToWin"/></triggers>)", 2, false},
      {"unknown and missing types", R"(<triggers><a type="Lottery"/><b/><c type="playerexittomap"/></triggers>)", 0, false},
      {"a broken file", "<triggers><a type=\"PlayerExitToMap\"", 0, true},
      {"no file", "", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    economy::TriggerSystem::Shutdown();
    testsupport::LogCapture log;
    // An empty string stands for no file at all. The file of the case before is still in the
    // folder and has to be removed.
    if (c.file.empty()) {
      std::remove((assets_ + "/properties/triggers.xml").c_str());
    } else {
      writeTriggers(c.file);
    }
    economy::TriggerSystem::Create();
    EXPECT_EQ(system()->Count(), c.count);
    EXPECT_EQ(log.contains("triggers.xml load error: "), c.logged);
    // Events and updates must also go through a system with no triggers.
    raise({0, 4, 2, 2, 2, 4, 5});
    system()->Update();
  }
  writeTriggers(R"(<triggers><a type="PlayerExitToMap"/><b type="PlayerExitToMap" reload_time="60" colour="red"/></triggers>)");
  economy::TriggerSystem::Shutdown();
  economy::TriggerSystem::Create();
  // The second element's 60 s won, in milliseconds, and its unknown attribute did no harm.
  EXPECT_EQ(static_cast<OfferTrigger*>(system()->Find("PlayerExitToMap"))->ReloadTime(), 60000u);
}

// Buy to win needs a loss or quit, then a purchase, then a start, in that order. A win before the
// purchase takes the loss back, and a start before it does not count. Buy to get stars needs a
// purchase and then a start of a level already won with fewer than three stars. Each conversion
// gives two reports, one per analytics service, and uses up the purchase, so buying and starting
// twice still gives one pair.
TEST_F(TriggerSystemTest, APurchaseFollowedUpIsReported) {
  // Level 7 is the next to play; levels 4 and 5 were won with one and two
  // stars, 6 with three.
  reachLevel(4);
  profile()->SaveLevel(4, 1, 500);
  profile()->SaveLevel(5, 2, 900);
  profile()->SaveLevel(6, 3, 2000);
  struct Case {
    const char* label;
    int played;
    std::vector<int> events;
    std::vector<std::string> reports;
  };
  const std::string chapter = Kivo::TInstances::GetTInst().GenerateSWRVEChapter(7);
  const Case cases[] = {
      {"lost, bought, started, won the current level", 7, {2, 9, 0, 1},
       {chapter + ".Bank.Buy to win level=#0007", "buy_to_win|" + chapter + "|Bank||0|7"}},
      {"quit counts as lost", 7, {3, 9, 0}, {chapter + ".Bank.Buy to win level=#0007",
                                             "buy_to_win|" + chapter + "|Bank||0|7"}},
      {"won before the purchase", 7, {2, 1, 9, 0}, {}},
      {"started before the purchase", 7, {2, 0, 9}, {}},
      {"bought, started a level of two stars", 5, {9, 0},
       {Kivo::TInstances::GetTInst().GenerateSWRVEChapter(5) + ".Bank.Buy to get stars level=#0005",
        "buy_to_get_stars|" + Kivo::TInstances::GetTInst().GenerateSWRVEChapter(5) + "|Bank||0|5"}},
      {"bought, started a level of one star", 4, {9, 0},
       {Kivo::TInstances::GetTInst().GenerateSWRVEChapter(4) + ".Bank.Buy to get stars level=#0004",
        "buy_to_get_stars|" + Kivo::TInstances::GetTInst().GenerateSWRVEChapter(4) + "|Bank||0|4"}},
      {"bought, started a level of three stars", 6, {9, 0}, {}},
      {"bought twice, started twice", 5, {9, 9, 0, 0},
       {Kivo::TInstances::GetTInst().GenerateSWRVEChapter(5) + ".Bank.Buy to get stars level=#0005",
        "buy_to_get_stars|" + Kivo::TInstances::GetTInst().GenerateSWRVEChapter(5) + "|Bank||0|5"}},
      {"bought, started a never-completed level", 9, {9, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    economy::TriggerSystem::Shutdown();
    // Flags left by the case before are stored: start from clear ones.
    for (const char* t : {"BuyToWin", "BuyToGetStars", "BuyToBeatScore"})
      for (const char* k : {"lostLevel", "boughtCoins"}) profile()->SetTriggerData(t, k, "false");
    start(R"(<t type="BuyToWin"/><t type="BuyToGetStars"/><t type="BuyToBeatScore"/>)");
    reports_.clear();
    // The triggers take the level from the board, so it is set before any event is raised.
    Kivo::PuzzleRoradu::GetInstance()->SetLevelParams(c.played, 0, 1);
    raise(c.events);
    EXPECT_EQ(reports_, c.reports);
  }
}

// The flags are stored as the texts "true" and "false" at the moment they change, so a loss and a
// purchase before a restart still count after it.
TEST_F(TriggerSystemTest, TheFlagsSurviveARestart) {
  reachLevel(7);
  start(R"(<t type="BuyToWin"/><t type="BuyToGetStars"/>)");
  Kivo::PuzzleRoradu::GetInstance()->SetLevelParams(7, 0, 1);
  raise({2, 9});
  EXPECT_EQ(profile()->GetTriggerData("BuyToWin", "lostLevel"), "true");
  EXPECT_EQ(profile()->GetTriggerData("BuyToWin", "boughtCoins"), "true");
  restart(60);
  auto* win = static_cast<TriggerBuyToWin*>(system()->Find("BuyToWin"));
  EXPECT_TRUE(win->LostLevel());
  EXPECT_TRUE(win->BoughtCoins());
  EXPECT_TRUE(static_cast<TriggerBuyToGetStars*>(system()->Find("BuyToGetStars"))->BoughtCoins());
  raise({0});
  // Both reports come from BuyToWin. BuyToGetStars also knows of the purchase, but level 7 was
  // never completed and has no stars to improve.
  EXPECT_EQ(reports_.size(), 2u) << "the win after the restart is reported";
  EXPECT_FALSE(win->BoughtCoins());
  EXPECT_EQ(profile()->GetTriggerData("BuyToWin", "boughtCoins"), "false");
}

// The own score on level 4 is compared with the friends' scores before and after the win. From
// 1000, a score of 1300 passes the friend with 1200 only; 2000 also passes the one with 1500 and
// so adds the first-place reports. A loss between the start and the win cancels the conversion.
TEST_F(TriggerSystemTest, BeatingFriendsIsReportedOnlyWhileLoggedIn) {
  // Level 4 scored 1000; friends scored 1500 and 1200 there (a fake 5000).
  ASSERT_TRUE(testsupport::writeFile(
      assets_ + "/properties/level_friends.xml",
      R"(<friends><friend id="a"><score level="4" value="1500"/></friend>)"
      R"(<friend id="b"><score level="4" value="1200"/><score level="3" value="9"/></friend>)"
      R"(<friend id="c" fake="true"><score level="4" value="5000"/></friend></friends>)"));
  reachLevel(5);
  Kivo::PuzzleRoradu::GetInstance()->SetLevelParams(4, 0, 1);
  // Two friends are ahead of 1000. The fake friend's 5000 is left out, or this would be 3.
  EXPECT_EQ(TriggerBuyToBeatScore::GetPlace(), 2);
  const std::string chapter = Kivo::TInstances::GetTInst().GenerateSWRVEChapter(4);
  const std::string friendReport = chapter + ".Bank.Buy to beat friend level=#0004";
  const std::string firstReport = chapter + ".Bank.Buy to first place level=#0004";
  struct Case {
    const char* label;
    bool loggedIn;
    int newScore;
    std::vector<int> events;
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {"logged out", false, 1300, {9, 0, 1}, {}},
      {"past one friend", true, 1300, {9, 0, 1},
       {friendReport, "buy_to_beat_friend|" + chapter + "|Bank||0|4"}},
      {"past both", true, 2000, {9, 0, 1},
       {friendReport, "buy_to_beat_friend|" + chapter + "|Bank||0|4", firstReport,
        "buy_to_first_place|" + chapter + "|Bank||0|4"}},
      {"lost after the start", true, 2000, {9, 0, 2, 1}, {}},
      {"no better", true, 1000, {9, 0, 1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh profile puts the score on level 4 back to 1000. The assets folder is kept across
    // SetUp, so the friends file written above is still in place.
    TearDown();
    SetUp();
    reachLevel(5);
    profile()->SetLoginStatus(c.loggedIn);
    start(R"(<t type="BuyToBeatScore"/>)");
    // All events but the last, which is the win, so that the new score can be saved in between.
    raise({c.events.begin(), c.events.end() - 1});
    // The won level's result is in before the win is raised.
    profile()->SaveLevel(4, 3, c.newScore);
    raise({c.events.back()});
    EXPECT_EQ(reports_, c.reports);
  }
}

}  // namespace

namespace {

// The packaged file is copied into the test's own assets folder and read from there. Ten means the
// seven offer triggers and the three conversion triggers checked below.
TEST_F(TriggerSystemTest, ThePackagedFileConfiguresAllTen) {
  writeTriggers(testsupport::readFile(testsupport::sourceDir() +
                                      "/content/assets/properties/triggers.xml"));
  economy::TriggerSystem::Create();
  ASSERT_EQ(system()->Count(), 10u);
  for (const char* type : {"PlayerExitToMap", "PlayerExitToMapAfter3Loss",
                           "PlayerExitToMapAfter3Wins", "NotEnoughMoneyShop",
                           "NotEnoughMoneyMoves", "NotEnoughMoneyLives", "NotEnoughMoneyPowerup"}) {
    SCOPED_TRACE(type);
    // A dynamic_cast, so that a trigger of the wrong kind gives null and fails the check instead
    // of being read as something it is not.
    auto* t = dynamic_cast<OfferTrigger*>(system()->Find(type));
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->ReloadTime(), 0u);
  }
  for (const char* type : {"BuyToWin", "BuyToGetStars", "BuyToBeatScore"})
    EXPECT_NE(system()->Find(type), nullptr) << type;
}

}  // namespace
