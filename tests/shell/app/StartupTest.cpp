// The application's set-up order, the start-up resources, the loading screen's
// steps, the screen flow's first pops and the shut-down order.
#include "game/foundation/data/TInstances.h"
#include "tests/shell/app/ClientHarness.h"

namespace shelltest {
namespace {

TEST_F(ClientTest, SetUpRunsInOrderAndPushesTheLoadingScreen) {
  writeContent();
  start();
  // The names passed to only() are a filter, and their order does not matter; the second list
  // holds the order under test. Thus "Push MainLoading" stands before "LoadProfile" in the filter
  // but must come after "CompareProfileWithBalance" in the log.
  EXPECT_EQ(only({"StatsInterface::Initialization 0", "CheckForGameUpdate", "SceneRoradu",
                  "Push MainLoading", "PlaySound splash", "LoadProfile",
                  "CompareProfileWithBalance", "TriggerSystem OfferSystem StoreKit",
                  "ServerTime::Refresh", "CheckSupportData"}),
            (std::vector<std::string>{"StatsInterface::Initialization 0", "CheckForGameUpdate",
                                      "SceneRoradu", "PlaySound splash", "LoadProfile",
                                      "CompareProfileWithBalance", "Push MainLoading",
                                      "TriggerSystem OfferSystem StoreKit", "ServerTime::Refresh",
                                      "CheckSupportData"}));
  EXPECT_TRUE(rec_.called("LoadXml map"));
  EXPECT_TRUE(rec_.called("LoadXml chapter1 load"));
  EXPECT_TRUE(rec_.called("BeginBackgroundLoading 1"));
  EXPECT_EQ(std::wstring(Kivo::TInstances::GetTInst().mGameVersion), L"1.5.1");
  EXPECT_FALSE(Kivo::TInstances::GetTInst().mBeforeLoading);
  EXPECT_NE(Kivo::FONT_ZEZOZ_IVU_75, nullptr);
  EXPECT_NE(Kivo::IMAGE_CUSTOM_TEXT, nullptr);
  EXPECT_FALSE(app_->IsShuttingdown());
}

TEST_F(ClientTest, AMissingFontEndsTheStartWithNoScreenAndNoLaterSetUp) {
  writeContent(/*missingFont=*/true);
  // The start returns to the test even when it fails, so the outcome is read from the
  // application's flags and from the entries that must be absent.
  start();
  EXPECT_TRUE(app_->StartFailed());
  EXPECT_TRUE(app_->IsShuttingdown());
  EXPECT_FALSE(rec_.called("Push MainLoading"));
  EXPECT_FALSE(rec_.called("TriggerSystem OfferSystem StoreKit"));
  EXPECT_FALSE(rec_.called("CheckSupportData"));
}

// One script of update progress and what the player should see of it. The script feeds
// Recorder::progress, so its last value is repeated for as long as the screen keeps asking.
struct ProgressCase {
  const char* label;
  std::deque<float> progress;
  bool failed;
  bool showsProgress;
  const char* text;  // seen while progress shows
};

class LoadingProgressTest : public ClientTest,
                            public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(LoadingProgressTest, WalksEveryStepToTheMenu) {
  const ProgressCase& c = GetParam();
  rec_.progress = c.progress;
  rec_.updateFailed = c.failed;
  writeContent();
  start();
  bool sawProgress = false;
  std::string sawText;
  // The bound of 40 frames turns a flow that gets stuck into a failed expectation instead of an
  // endless loop.
  for (int i = 0; i < 40 && !rec_.called("TMainMenu"); ++i) {
    frame();
    // The screen is looked up anew after each frame because the frame may have removed it.
    if (Kivo::LoadingScreen* s = loadingScreen()) {
      // Keeps the first text that is not empty. In the "download" case that is the one for 37,
      // since the two zeros before it show no progress.
      if (s->IsProgressShown() && sawText.empty()) {
        sawProgress = true;
        sawText = Kivo::KivoStringToString(s->GetProgressText());
      }
    }
  }
  EXPECT_EQ(sawProgress, c.showsProgress);
  EXPECT_EQ(sawText, c.text);
  EXPECT_EQ(only({"CheckLoginStatus", "CheckForUpdates", "LoadCommon", "MakeOwnRecord 7 2",
                  "BeginBackgroundLoading 2", "Notifications::Refresh", "Pop 0", "TMainMenu"}),
            (std::vector<std::string>{"CheckLoginStatus", "CheckForUpdates", "LoadCommon",
                                      "MakeOwnRecord 7 2", "BeginBackgroundLoading 2",
                                      "Notifications::Refresh", "Pop 0", "TMainMenu"}));
  EXPECT_TRUE(rec_.called("Push MainMenu"));
}

// With 100 at once there is nothing to show. A value of 1 still gives the text with dots, while 37
// gives the step text with the number joined on. In "failed" the progress stays at 0 for good, so
// it is the failure flag that lets the screen go on.
INSTANTIATE_TEST_SUITE_P(
    Progress, LoadingProgressTest,
    ::testing::Values(ProgressCase{"nothing", {100}, false, false, ""},
                      ProgressCase{"download", {0, 0, 37, 37, 100}, false, true,
                                   "Loading news: step37%"},
                      ProgressCase{"first", {0, 1, 100}, false, true, "Loading news..."},
                      ProgressCase{"failed", {0}, true, false, ""}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return info.param.label; });

TEST_F(ClientTest, TheOwnAvatarIsComposedFromTheFrameAndTheDefaultPicture) {
  writeContent();
  start();
  // Waiting for this entry ensures that the avatar has been handed over before its file is read
  // back.
  ASSERT_TRUE(framesUntil("SetOwnAvatar image Me"));
  const std::string ava = Kivo::KivoStringToString(Kivo::GetAppDataFolder()) + "ava.png";
  const gltest::Image picture = gltest::decodePNG(ava);
  // The sample points below rest on this size: (25, 25) is near the centre of a picture 50 wide,
  // and (2, 25) is two pixels in from the left edge, where the frame covers the avatar.
  ASSERT_EQ(picture.width, 50);
  EXPECT_EQ(picture.at(25, 25), (gltest::RGBA{0, 0, 200, 255}));  // the avatar inside
  EXPECT_EQ(picture.at(2, 25), (gltest::RGBA{200, 0, 0, 255}));   // the frame
}

TEST_F(ClientTest, APendingQuestionHoldsTheScreenUntilItIsPopped) {
  // Set before the start so that the shell finds it when it asks; the window deletes itself once
  // popped.
  rec_.question = new TestWindow;
  writeContent();
  start();
  ASSERT_TRUE(framesUntil("Push loading_question"));
  // Ten more frames show that the screen is really held and not just one step behind.
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_FALSE(rec_.called("Pop 0"));
  // Goes through the real stage, so the flow is told of the pop as it would be by a player's
  // answer, and it stores the flag checked next.
  rec_.Pop(1, 0);  // the player answers
  EXPECT_TRUE(rec_.bools.count("loading_question_popped"));
  EXPECT_TRUE(framesUntil("TMainMenu"));
}

struct UpdateCase {
  int level;
  const char* prompt;
};

class UpdatePromptTest : public ClientTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdatePromptTest, ThePromptIsPushedOnceAndHoldsTheScreenWhileItStands) {
  // Planted as a saved number before the start. The shell removes the key once it has acted on it,
  // so the prompt does not return from the same value.
  rec_.ints["CritUpdVer"] = GetParam().level;
  writeContent();
  start();
  ASSERT_TRUE(framesUntil(GetParam().prompt));
  for (int i = 0; i < 10; ++i) frame();
  // Counted rather than looked up, because called() would also be content with a prompt pushed on
  // each of the ten frames.
  EXPECT_EQ(std::count(rec_.calls.begin(), rec_.calls.end(), std::string("Push UpdateWindow")), 1);
  EXPECT_FALSE(rec_.called("Pop 0"));
  EXPECT_FALSE(rec_.ints.count("CritUpdVer"));
  EXPECT_TRUE(rec_.bools["UpdWindowPush"]);
  // The player lets the game go on: the prompt clears its flag and leaves.
  rec_.bools.erase("UpdWindowPush");
  // The flag is erased before the pop because the test window, unlike the real prompt, does not do
  // it; the loading screen waits while the flag stands.
  rec_.Pop(0, 0);
  EXPECT_TRUE(framesUntil("TMainMenu"));
}

// Levels 2 and 3 lead to the same prompt, so 3 checks that a higher level is brought down to 2
// before the window is made.
INSTANTIATE_TEST_SUITE_P(Levels, UpdatePromptTest,
                         ::testing::Values(UpdateCase{1, "UpdateWindow 1"},
                                           UpdateCase{2, "UpdateWindow 2"},
                                           UpdateCase{3, "UpdateWindow 2"}));

// The level is started with the from-menu flag set, hence "Run 1", though no menu is made on the
// way. The match3 resources are requested during the start, before the first frame is run.
TEST_F(ClientTest, AFirstLaunchGoesFromTheLoadingScreenToTheLevelAsFromTheMenu) {
  rec_.firstLaunch = true;
  writeContent();
  start();
  EXPECT_TRUE(rec_.called("LoadXml match3"));
  ASSERT_TRUE(framesUntil("PuzzleRoradu::Run 1"));
  EXPECT_FALSE(rec_.called("TMainMenu"));
  EXPECT_EQ(Kivo::RoraduManager::GetInstance()->GetState(), Kivo::RoraduManager::MATCH3_STATE);
}

TEST_F(ClientTest, ShutDownReleasesInOrderAndTheFlowStaysGone) {
  writeContent();
  start();
  ASSERT_TRUE(framesUntil("TMainMenu"));
  // Drops the start-up entries so that the list below holds the shut-down alone.
  rec_.calls.clear();
  stop();
  // The whole log is compared, not a filtered part, so a newly logged call during shut-down fails
  // this test until it is added at its place.
  EXPECT_EQ(rec_.calls,
            (std::vector<std::string>{
                "ReleaseOwnAvatar", "FriendManager::Release", "LocalNotif_Manager::Shutdown", "SupportData::Shutdown",
                "ParseManager::Shutdown",
                // the stage leaves the widget tree and tells its actors' owners
                "ClearScene", "ClearData", "ReleasePuzzle", "~SceneRoradu", "TResourceManager::Shutdown",
                "TSoundSystem::Shutdown", "CloudData::Shutdown", "TFacebook::ShutDown",
                "TProfile::Shutdown", "ProfileSynchronizer::Shutdown", "StatsInterface::Shutdown",
                "TriggerSystem::Shutdown", "LocalBots::Shutdown", "Stocks::Shutdown",
                "StoreKit::ShutDown", "OfferSystem::Shutdown", "Notifications::Shutdown",
                "ServerTime::Shutdown", "QueryManager::Shutdown"}));
  EXPECT_EQ(Kivo::RoraduManager::GetInstance(), nullptr);
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

using Flow = Kivo::RoraduManager;

// One row of the flow's table: a screen with this name is popped with this code while the flow is
// in state from; calls and to are the expected reaction.
struct PopCase {
  const char* label;
  Flow::eStates from;
  const wchar_t* name;
  int code;
  std::vector<std::string> calls;
  Flow::eStates to;
};

class ScreenFlowTest : public ClientTest, public ::testing::WithParamInterface<PopCase> {};

TEST_P(ScreenFlowTest, APopPicksTheNextStateByTheTable) {
  const PopCase& c = GetParam();
  writeContent();
  start();
  Flow* flow = Flow::GetInstance();
  // Entering a state may itself make calls, so the log is cleared after this step and not before
  // it.
  flow->ChangeState(c.from);
  rec_.calls.clear();
  // The flow is called directly, without a stage pop, so the log holds its reaction and no "Pop"
  // entry.
  flow->OnPop(c.name, c.code);
  EXPECT_EQ(rec_.calls, c.calls);
  EXPECT_EQ(flow->GetState(), c.to);
  // The flag is expected for the question window alone, and not when it goes with code -2, which
  // takes the clearing branch instead.
  EXPECT_EQ(rec_.bools.count("loading_question_popped") != 0,
            std::wstring(c.name) == L"loading_question" && c.code != -2);
}

// The same code means different things on different screens: 1 leads from the menu to the map, but
// on the map it just drops the scene and stays. Leaving a level releases the puzzle before the
// next screen runs, also when the level is played again. Names or codes outside the table change
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenFlowTest,
    ::testing::Values(
        PopCase{"menu_play", Flow::MENU_STATE, L"MainMenu", 1,
                {"ClearScene", "SceneRoradu::Run 0"}, Flow::MAP_STATE},
        PopCase{"menu_level", Flow::MENU_STATE, L"MainMenu", 2, {"PuzzleRoradu::Run 1"},
                Flow::MATCH3_STATE},
        PopCase{"menu_other", Flow::MENU_STATE, L"MainMenu", 3, {}, Flow::MENU_STATE},
        PopCase{"map_drop", Flow::MAP_STATE, L"Map", 1, {"DropScene"}, Flow::MAP_STATE},
        PopCase{"map_level", Flow::MAP_STATE, L"Map", 2, {"DropScene", "PuzzleRoradu::Run 0"},
                Flow::MATCH3_STATE},
        PopCase{"map_menu", Flow::MAP_STATE, L"Map", 3,
                {"DropScene", "TMainMenu", "Push MainMenu"}, Flow::MENU_STATE},
        PopCase{"level_map", Flow::MATCH3_STATE, L"Match3Puzzle", 1,
                {"ReleasePuzzle", "SceneRoradu::Run 1"}, Flow::MAP_STATE},
        PopCase{"level_again", Flow::MATCH3_STATE, L"Match3Puzzle", 5,
                {"ReleasePuzzle", "PuzzleRoradu::Run 0"}, Flow::MATCH3_STATE},
        PopCase{"loading_other", Flow::MENU_STATE, L"MainLoading", 3, {}, Flow::MENU_STATE},
        PopCase{"question", Flow::MENU_STATE, L"loading_question", 1, {}, Flow::MENU_STATE},
        PopCase{"cleared", Flow::MAP_STATE, L"loading_question", -2,
                {"ClearScene", "ClearData", "ReleasePuzzle"}, Flow::MAP_STATE},
        PopCase{"unlisted", Flow::MENU_STATE, L"UpdateWindow", 0, {}, Flow::MENU_STATE}),
    [](const ::testing::TestParamInfo<PopCase>& info) { return info.param.label; });

}  // namespace
}  // namespace shelltest
