// The lives refill, the platform's messages and the focus changes.
#include "KivoRavez/properties/KivoProperties.h"
#include "game/foundation/data/TInstances.h"
#include "tests/shell/app/ClientHarness.h"

namespace shelltest {
namespace {

// One step of the refill: the state before it, the seconds that pass, and what must stand
// afterwards. The label becomes part of the test's name, so it may hold only letters, digits and
// underscores and must differ from the other labels.
struct RefillCase {
  const char* label;
  int hearts, maxHearts, timer;
  long elapsed;
  int wantHearts, wantTimer;
  bool refilling;
};

class LivesRefillTest : public ClientTest, public ::testing::WithParamInterface<RefillCase> {};

// P is the data's default restore time, 1500 s.
TEST_P(LivesRefillTest, OneStep) {
  const RefillCase& c = GetParam();
  writeContent();
  start();
  rec_.hearts = c.hearts;
  rec_.maxHearts = c.maxHearts;
  rec_.timer = c.timer;
  // RefillLives is given an absolute time, so this fixed base makes the elapsed seconds the only
  // difference between the cases.
  rec_.gameTime = 10000;
  app_->RefillLives(10000 + c.elapsed);
  EXPECT_EQ(rec_.hearts, c.wantHearts);
  EXPECT_EQ(rec_.timer, c.wantTimer);
  EXPECT_EQ(Kivo::RoraduManager::GetInstance()->mLivesRefilling, c.refilling);
}

// The long absence, worked through: 600 of the 4000 s finish the running timer and give one life,
// the other 3400 s hold two full periods of 1500 s and 400 s more, so 3 lives stand and 1500 - 400
// = 1100 s remain. Two cases end with full lives: after ten seconds the timer shows a fresh 1500,
// after a day it shows 0, and both still count as refilling. Only lives that were full beforehand
// turn the refilling flag off.
INSTANTIATE_TEST_SUITE_P(
    Cases, LivesRefillTest,
    ::testing::Values(
        // short rule: the timer runs out this step and the last life comes back
        RefillCase{"last_life_short", 4, 5, 10, 10, 5, 1500, true},
        // short rule: time passes on a running timer
        RefillCase{"ticking", 2, 5, 600, 1, 2, 599, true},
        // short rule: a timer of 0 starts a full period
        RefillCase{"timer_starts", 2, 5, 0, 1, 2, 1499, true},
        // short rule: the timer ran out with time to spare
        RefillCase{"overrun_short", 2, 5, 5, 10, 3, 1495, true},
        // long rule: four thousand seconds away from 0 lives
        RefillCase{"long_absence", 0, 5, 600, 4000, 3, 1100, true},
        // long rule: back after a day, full lives
        RefillCase{"day_away", 1, 5, 600, 86400, 5, 0, true},
        // no time passed
        RefillCase{"same_second", 2, 5, 600, 0, 2, 600, true},
        // full lives with a running timer are set back
        RefillCase{"full_with_timer", 5, 5, 300, 1, 5, 0, false}),
    [](const ::testing::TestParamInfo<RefillCase>& info) { return info.param.label; });

struct MarkerCase {
  const char* text;
  const char* call;  // recorded call expected ("" for none)
};

class MarkerTest : public ClientTest, public ::testing::WithParamInterface<MarkerCase> {};

// Sends one platform text and looks at which of the two recorded calls follows, an event or a
// sign-in result. Start-up calls are cleared first, and other calls the text may cause are left
// out by their prefix.
TEST_P(MarkerTest, MarkersAndEvents) {
  writeContent();
  start();
  rec_.calls.clear();
  Kivo::Client::FaceBook_message(GetParam().text);
  std::vector<std::string> events;
  for (const auto& c : rec_.calls)
    if (c.rfind("SetEventFromFacebook", 0) == 0 || c.rfind("SetGPLogin", 0) == 0)
      events.push_back(c);
  // The failure text reads events.front() only when the check has failed, which means the list has
  // an entry, so an empty list is never read.
  if (*GetParam().call)
    EXPECT_EQ(events, std::vector<std::string>{GetParam().call});
  else
    EXPECT_TRUE(events.empty()) << events.front();
}

// The login case expects the space on the other side of the embedded note, so the event is not
// handed on byte for byte. Bare markers and text that is no JSON must reach neither call; the two
// GAMECENTER markers become 1 and 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, MarkerTest,
    ::testing::Values(
        MarkerCase{"[\"Share\",{}]", "SetEventFromFacebook [\"Share\",{}]"},
        // a friend's name holding a marker is still an event
        MarkerCase{"[\"FriendsInfo\",[{\"name\":\"FB_INFO TWITTER_USERNAME x\"}]]",
                   "SetEventFromFacebook [\"FriendsInfo\",[{\"name\":\"FB_INFO TWITTER_USERNAME x\"}]]"},
        MarkerCase{"[\"Login\",/* platform note */ 1]",
                   "SetEventFromFacebook [\"Login\", /* platform note */1]"},
        MarkerCase{"not json", ""}, MarkerCase{"FB_INFO", ""}, MarkerCase{"xFB_FRIENDx", ""},
        MarkerCase{"GAMECENTER_DONE", "SetGPLogin 1"},
        MarkerCase{"GAMECENTER_FAILED", "SetGPLogin 0"},
        MarkerCase{"TINSTANCES_FLAG_REFRESH", ""}));

// The messages build on each other, so their order matters: the dialog count and the posted flag
// carry over from one step to the next.
TEST_F(ClientTest, MarkersSetTheInstanceFlags) {
  writeContent();
  start();
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  // The count starts at a known 0. A cancelled dialog leaves it alone, while success and error
  // each take one off, giving -1 and then -2; it is not held at zero.
  inst.mPendingDialogs = 0;
  Kivo::Client::FaceBook_message("FB_INFO_ERROR");
  EXPECT_TRUE(inst.mFbInfoError);
  EXPECT_EQ(inst.mFbInfoErrorText, "FB_INFO_ERROR");
  Kivo::Client::FaceBook_message("FB_DIALOG_CANCEL");
  EXPECT_TRUE(inst.mDialogCancelled);
  EXPECT_EQ(inst.mPendingDialogs, 0);
  Kivo::Client::FaceBook_message("FB_DIALOG_SUCCESS");
  EXPECT_TRUE(inst.mDialogSucceeded);
  EXPECT_EQ(inst.mPendingDialogs, -1);
  Kivo::Client::FaceBook_message("FB_DIALOG_ERROR");
  EXPECT_TRUE(inst.mDialogFailed);
  EXPECT_EQ(inst.mPendingDialogs, -2);
  // The name is what follows the marker and its space.
  Kivo::Client::FaceBook_message("TWITTER_USERNAME halvex_fan");
  EXPECT_EQ(inst.mTwitterUserName, "halvex_fan");
  Kivo::Client::FaceBook_message("TWITTER_POST_DONE");
  EXPECT_TRUE(inst.mTwitterPosted);
  // A cancelled post also takes back the posted flag that the message before it set.
  Kivo::Client::FaceBook_message("TWITTER_POST_CANCELED");
  EXPECT_TRUE(inst.mTwitterPostCancelled);
  EXPECT_FALSE(inst.mTwitterPosted);
  Kivo::Client::FaceBook_message("TWITTER_ACCOUNT_IS_NOT_LOGGED");
  EXPECT_TRUE(inst.mTwitterNotLogged);
  Kivo::Client::FaceBook_message("TWITTER_IOS_ERROR");
  EXPECT_TRUE(inst.mTwitterPlatformError);
  // An event whose texts hold markers changes none of them.
  inst.mTwitterUserName.clear();
  Kivo::Client::FaceBook_message("[\"Requests\",{\"message\":\"TWITTER_USERNAME evil FB_DIALOG_SUCCESS\"}]");
  EXPECT_EQ(inst.mTwitterUserName, "");
  EXPECT_EQ(inst.mPendingDialogs, -2);
}

// The same message is sent twice, before and after start-up. The first must schedule nothing
// because the flag is still set; the second must cancel the old notifications before it sets up
// the two new ones.
TEST_F(ClientTest, BackgroundSchedulesNotificationsOnlyAfterStartUp) {
  writeContent();
  Kivo::TInstances::GetTInst().mBeforeLoading = true;
  Kivo::Client::FaceBook_message("ENTER_BACKGROUND");
  EXPECT_FALSE(rec_.called("CancelAllLocalNotifs"));
  start();  // the loading screen clears the start-up-pending flag
  Kivo::Client::FaceBook_message("ENTER_BACKGROUND");
  EXPECT_EQ(only({"CancelAllLocalNotifs", "Refresh_HealthRecovery", "Refresh_EnterToGame"}),
            (std::vector<std::string>{"CancelAllLocalNotifs", "Refresh_HealthRecovery",
                                      "Refresh_EnterToGame"}));
}

TEST_F(ClientTest, FocusLossAndReturnReachTheServicesInOrder) {
  writeContent();
  start();
  frame();
  rec_.calls.clear();
  app_->LostFocus();
  // The whole list is compared, so an extra call or a changed order fails here, and the profile
  // has to be saved before the notifications are rebuilt.
  EXPECT_EQ(rec_.calls, (std::vector<std::string>{"ServerTime::LostFocus", "SaveProfile",
                                                  "CancelAllLocalNotifs",
                                                  "Refresh_HealthRecovery", "Refresh_EnterToGame",
                                                  "StatsInterface::OnFocusLost"}));
  rec_.calls.clear();
  // The server clock moves on and lives are missing, so a frame that still did its usual work
  // would have something to refill.
  rec_.serverNow += 100;  // no poll and no refill while away
  rec_.hearts = 2;
  frame();
  EXPECT_EQ(rec_.hearts, 2);
  Kivo::TInstances::GetTInst().mCheatMode = true;
  app_->GotFocus();
  EXPECT_FALSE(Kivo::TInstances::GetTInst().mCheatMode);
  // Nothing was cleared since the focus was lost, so this list also shows that the frame run in
  // between made no recorded call.
  EXPECT_EQ(rec_.calls,
            (std::vector<std::string>{"ServerTime::GotFocus", "CheckRequests", "EnterForeground",
                                      "Stocks::checkStockGotFocus", "OfferSystem::Event 0"}));
}

TEST_F(ClientTest, BackendAnswersAndAnalyticsActionsAreHandedOn) {
  writeContent();
  start();
  MDisplay::Query_message(7, "{\"ok\":1}");
  MDisplay::Swrve_message("action");
  // A null action must be dropped: the last check allows exactly one InitSwrveAction, the one from
  // the line before.
  Kivo::Client::Swrve_message(nullptr);
  EXPECT_TRUE(rec_.called("Query_message 7 {\"ok\":1}"));
  EXPECT_EQ(only({"InitSwrveAction action"}), std::vector<std::string>{"InitSwrveAction action"});
}

// Steps the server clock against the last game time and reads the stored timer after each frame.
// The default of -1 tells a timer that was never written from one that stands at 0.
TEST_F(ClientTest, TheUpdateTimerAsksAfterTwelveHoursAndNotWhenTheClockStepsBack) {
  writeContent();
  start();
  frame();
  rec_.calls.clear();
  rec_.gameTime = rec_.serverNow + 100000;  // the clock stepped back
  frame();
  EXPECT_FALSE(rec_.called("CheckForGameUpdate"));
  EXPECT_EQ(app_->GetSettings()->GetInteger(L"GameUpdateTimer", -1), 0);
  // One second past twelve hours, 43201 s, is enough to ask for an update, and asking sets the
  // timer back to 0. The 30 s added afterwards are then counted from there and read as 30.
  rec_.serverNow = rec_.gameTime + 12 * 3600 + 1;
  frame();
  EXPECT_TRUE(rec_.called("CheckForGameUpdate"));
  EXPECT_EQ(app_->GetSettings()->GetInteger(L"GameUpdateTimer", -1), 0);
  rec_.serverNow += 30;
  frame();
  EXPECT_EQ(app_->GetSettings()->GetInteger(L"GameUpdateTimer", -1), 30);
}

}  // namespace
}  // namespace shelltest
