// The background notifications through the real Java bridge: what the test
// activity is asked to schedule for each lives state, the come-back series
// with its days, ids and seeded text order, and the families' edge cases.
#include "KivoRavez/util/MTRand.h"
#include "game/shell/Neighbours.h"
#include "game/shell/RoraduManager.h"
#include "game/shell/notif/LocalNotif_Manager.h"
#include "tests/halvex/bridge/TestActivity.h"
#include "tests/shell/app/RecordingNeighbours.h"
#include "tests/shell/popups/PopupTestSupport.h"

namespace {

using Kivo::LocalNotif_Manager;

// The number ending an id is its place in a family: GetStringList takes the id without it, as in
// "IDS_LOCAL_NOTIFICATION_EnterGame_Text", and finds the entries.
const char* const kLives =
    R"(<String id="IDS_LOCAL_NOTIFICATION_EnergyRecovery_Text_1">Lives are full</String>)";
const char* const kComeBack =
    R"(<String id="IDS_LOCAL_NOTIFICATION_EnterGame_Text_1">Come back</String>)"
    R"(<String id="IDS_LOCAL_NOTIFICATION_EnterGame_Text_2">We miss you</String>)"
    R"(<String id="IDS_LOCAL_NOTIFICATION_EnterGame_Text_3">Gems wait</String>)";

// Each test sets the lives and clock numbers in recorder_, loads only the texts it needs, and
// compares the bridge's log, one line per call, with what background() should have asked for.
class NotificationsTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    popuptest::PopupTest::SetUp();
    TESTJVM_REQUIRE();
    // The activity has to be in place before RoraduManager is first made below, since that already
    // calls into the device.
    ASSERT_TRUE(testactivity::install());
    Kivo::SetNeighbours(recorder_.neighbours());
    Kivo::RoraduManager::GetInstance();  // asks the device its kind
    // Drops the calls made during set-up, so the first background() returns its own calls alone.
    testactivity::takeLog();
  }
  void TearDown() override {
    LocalNotif_Manager::ShutDown();
    // The screen flow stays for the process: once shut down it is never
    // made again. Its screens go while it still listens to them.
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    // recorder_ dies with the fixture, so the neighbours must stop pointing at it first.
    Kivo::SetNeighbours(Kivo::StandInNeighbours());
    popuptest::PopupTest::TearDown();
  }
  // What the application does on entering the background.
  std::string background() {
    // The order shows in the log: the cancel comes first, then the lives line, then the come-back
    // lines. Taking the log also empties it, so a second call starts afresh.
    LocalNotif_Manager* m = LocalNotif_Manager::GetInstance();
    m->CancelAllLocalNotifs();
    m->Refresh_HealthRecovery();
    m->Refresh_EnterToGame();
    return testactivity::takeLog();
  }
  shelltest::Recorder recorder_;
};

TEST_F(NotificationsTest, TheLivesNotificationWaitsForTheFifthLife) {
  texts(kLives);
  struct Case {
    int hearts, timer;
    long gameTime, serverNow;
    bool onMap;
    std::string sent;
  };
  // The delay runs to the fifth life: the timer for the next one, plus 1500 seconds for each life
  // after that. With no lives and 1500 on the timer that is 1500 + 4 * 1500 = 7500. Off the map
  // serverNow - gameTime comes off: 300 - 200 leaves 100, while 300 - 300 leaves nothing to wait
  // for and nothing is sent.
  const Case cases[] = {
      {4, 300, 1000, 1000, true, "LocalNotifSend|Lives are full|LocalNotification_RecoveryEnergy|300.0"},
      {5, 0, 1000, 1000, true, ""},
      {0, 1500, 1000, 1000, true,
       "LocalNotifSend|Lives are full|LocalNotification_RecoveryEnergy|7500.0"},
      // Off the map the stored timer has run on since the profile was saved.
      {4, 300, 1000, 1200, false,
       "LocalNotifSend|Lives are full|LocalNotification_RecoveryEnergy|100.0"},
      {4, 300, 1000, 1300, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hearts);
    recorder_.hearts = c.hearts;
    recorder_.timer = c.timer;
    recorder_.gameTime = c.gameTime;
    recorder_.serverNow = c.serverNow;
    Kivo::RoraduManager::GetInstance()->ChangeState(c.onMap ? Kivo::RoraduManager::MAP_STATE
                                                            : Kivo::RoraduManager::MENU_STATE);
    // Only the lives text is loaded, so the come-back family adds no line here.
    const std::string want = "LocalNotifCancelAll" + (c.sent.empty() ? "" : "\n" + c.sent);
    EXPECT_EQ(background(), want);
    // The manager lives on from case to case, so a count of 0 or 1 also shows that the previous
    // case's entry was dropped.
    EXPECT_EQ(LocalNotif_Manager::GetInstance()->mSent.size(), c.sent.empty() ? 0u : 1u);
  }
}

TEST_F(NotificationsTest, TheComeBackSeriesRunsOverNineDaysInASeededOrder) {
  texts(kComeBack);
  recorder_.hearts = 5;
  auto series = [&] {
    // Seeded anew for each run, as the first run's draws would otherwise shift the second run's
    // order.
    Kivo::SRand(7);
    return background();
  };
  const std::string first = series();
  EXPECT_EQ(first, series()) << "the same seed gives the same order";
  std::vector<std::string> lines;
  // The last line has no newline after it, so it ends at the string's end; the next start then
  // lies past the size and stops the loop.
  for (size_t at = 0, nl; at < first.size(); at = nl + 1) {
    nl = first.find('\n', at);
    if (nl == std::string::npos) nl = first.size();
    lines.push_back(first.substr(at, nl - at));
  }
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "LocalNotifCancelAll");
  // One, four and nine days in seconds: 86400, 4 * 86400 and 9 * 86400. The days keep their order
  // whatever the seed; only the texts change places.
  const char* const tails[] = {"|LocalNotification_EnterGame_1|86400.0",
                               "|LocalNotification_EnterGame_2|345600.0",
                               "|LocalNotification_EnterGame_3|777600.0"};
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    const std::string& l = lines[i + 1];
    const std::string tail = tails[i];
    // Keeps the unsigned subtraction below from wrapping round on a short line.
    ASSERT_GT(l.size(), tail.size());
    EXPECT_EQ(l.substr(l.size() - tail.size()), tail) << l;
    // 15 is the length of "LocalNotifSend|", so what remains between it and the tail is the text.
    shown.push_back(l.substr(15, l.size() - tail.size() - 15));
  }
  // Sorted because the seed decides the order; the comparison then proves that each text is used
  // exactly once.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"Come back", "Gems wait", "We miss you"}));
  EXPECT_EQ(LocalNotif_Manager::GetInstance()->mSent.size(), 3u);
}

TEST_F(NotificationsTest, ForegroundKeepsTheSetAndTheNextBackgroundReplacesIt) {
  // The EnterGame_ID text replaces the default id stem, so the third notification is Back_3
  // instead of LocalNotification_EnterGame_3.
  texts(std::string(kLives) + kComeBack +
        R"(<String id="IDS_LOCAL_NOTIFICATION_EnterGame_ID">Back</String>)");
  recorder_.hearts = 4;
  recorder_.timer = 60;
  Kivo::RoraduManager::GetInstance()->ChangeState(Kivo::RoraduManager::MAP_STATE);
  background();
  // Coming back cancels nothing.
  Kivo::RoraduManager::GetInstance()->EnterForeground();
  EXPECT_EQ(testactivity::takeLog().find("LocalNotifCancel"), std::string::npos);
  // One for the lives and three for the come-back series; it must still be four, not eight, after
  // the second background.
  EXPECT_EQ(LocalNotif_Manager::GetInstance()->mSent.size(), 4u);
  const std::string again = background();
  EXPECT_EQ(again.rfind("LocalNotifCancelAll\n", 0), 0u);
  EXPECT_NE(again.find("|Back_3|777600.0"), std::string::npos) << again;
  EXPECT_EQ(LocalNotif_Manager::GetInstance()->mSent.size(), 4u);
}

TEST_F(NotificationsTest, EmptyFamiliesSendNothingAndDrawNoNumber) {
  texts("");
  recorder_.hearts = 0;
  Kivo::SRand(3);
  // The first number after seed 3. Seeding again and running background() must leave that same
  // number next in line, which a single draw in between would have used up.
  const unsigned long expected = Kivo::Rand();
  Kivo::SRand(3);
  EXPECT_EQ(background(), "LocalNotifCancelAll");
  EXPECT_EQ(Kivo::Rand(), expected) << "no number was drawn";
  EXPECT_TRUE(LocalNotif_Manager::GetInstance()->GetStringList("IDS_LOCAL_NOTIFICATION_EnterGame_Text")
                  .empty());
}

}  // namespace
