// The main menu on the real centre stage of a booted game, against the
// recording neighbours: Play's pop codes and what holds it, the quit
// question's round trips and the support id.
#include <gtest/gtest.h>

#include "game/foundation/stage/Stage.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/shell/MainMenu.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/StandartConfirmPopup.h"
#include "tests/shell/app/ClientHarness.h"

using shelltest::ClientTest;

namespace {

// Shared ground for the menu tests. The boot's calls are cleared just before the real menu is
// constructed, so what its constructor does is still on record when a test begins.
class MenuTest : public ClientTest {
 protected:
  // Boots to the menu state, then puts a real menu where the recorded one
  // stood, heard by the screen flow as the game does.
  void openMenu() {
    writeContent();
    start();
    ASSERT_TRUE(framesUntil("TMainMenu"));
    // The recorded menu is popped and given a frame to go before the real one is pushed under the
    // same name.
    rec_.real->Pop(0, 0);
    frame();
    rec_.calls.clear();
    menu_ = new Kivo::TMainMenu;
    rec_.Push(L"MainMenu", menu_, Kivo::RoraduManager::GetInstance(), true, 0);
    frame();
  }
  // The question flies out before it leaves the stage.
  bool framesUntilGone(const wchar_t* name) {
    // The limit of 180 frames turns a window that never leaves into a failed check instead of an
    // endless loop. A name that was never on the stage gives true at once, so callers first make
    // sure the window is there.
    for (int i = 0; i < 180 && rec_.real->IsActorExist(name); ++i) frame();
    return !rec_.real->IsActorExist(name);
  }
  size_t actors() { return VoruZuvuder::Stage::GetCenterStage()->GetActors().size(); }

  // Set by openMenu and null before it. The fixture hands the menu to the stage through Push and
  // never deletes it, so it should not be used once a pop has had frames to finish.
  Kivo::TMainMenu* menu_ = nullptr;
};

struct PlayCase {
  const char* label;
  bool firstLaunch;
  bool popupStands;
  const char* pop;   // the recorded pop, "" for none
  const char* next;  // the screen the flow starts, "" for none
};

class PlayTest : public MenuTest, public ::testing::WithParamInterface<PlayCase> {};

// Presses Play twice and compares the complete list of pops, so a second press that got through
// would show up as a second entry. The list is read after the frames have run, which also catches
// a late pop.
TEST_P(PlayTest, PlayPopsToTheNextScreenUnlessHeld) {
  const PlayCase& c = GetParam();
  openMenu();
  rec_.firstLaunch = c.firstLaunch;
  if (c.popupStands) {
    // Any window under this name will do for the held case; an empty test window stands for the
    // question.
    rec_.Push(L"loading_question", new shelltest::TestWindow, nullptr, false, 0);
    frame();
  }
  menu_->ButtonDepress(0);
  menu_->ButtonDepress(0);  // a second press while leaving is ignored
  // The pop fades out first; the flow starts the next screen at its middle.
  const bool started = *c.next && framesUntil(c.next, 120);
  const std::vector<std::string> pops = only({"Pop 1", "Pop 2"});
  if (*c.pop) {
    EXPECT_EQ(pops, std::vector<std::string>{c.pop});
    EXPECT_TRUE(started);
    EXPECT_TRUE(rec_.bools["block"]);
  } else {
    // Nothing is awaited in the held case, so a second's worth of frames or so is given for a
    // delayed pop or screen start to appear.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(only({"Pop 1", "Pop 2"}).empty());
    EXPECT_FALSE(rec_.called("SceneRoradu::Run 0"));
    EXPECT_FALSE(rec_.called("PuzzleRoradu::Run 1"));
  }
}

// The pop code picks the next screen: 1 leads to the map's SceneRoradu, 2 on a first launch goes
// straight to PuzzleRoradu with level 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayTest,
    ::testing::Values(PlayCase{"ToTheMap", false, false, "Pop 1", "SceneRoradu::Run 0"},
                      PlayCase{"FirstLaunchToLevelOne", true, false, "Pop 2", "PuzzleRoradu::Run 1"},
                      PlayCase{"HeldByAPopup", false, true, "", ""}),
    [](const ::testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.label); });

// The same key opens the question and answers it with No. The second round shows that a No leaves
// the menu able to ask again: the popup pointer is null, the asked flag is off and the menu is the
// only actor left.
TEST_F(MenuTest, BackOpensTheQuitQuestionAndASecondBackAnswersNo) {
  openMenu();
  for (int round = 0; round < 2; ++round) {
    menu_->KeyUp(98);
    frame();
    EXPECT_TRUE(rec_.real->IsActorExist(L"exitMenu")) << round;
    ASSERT_NE(menu_->GetExitPopup(), nullptr);
    menu_->KeyUp(98);
    EXPECT_TRUE(framesUntilGone(L"exitMenu")) << round;
    EXPECT_EQ(menu_->GetExitPopup(), nullptr);
    EXPECT_FALSE(menu_->IsExitAsked());
    EXPECT_EQ(actors(), 1u);
  }
  // Two answers of No must have left the game running and in focus.
  EXPECT_FALSE(app_->IsShuttingdown());
  EXPECT_FALSE(app_->FocusLost());
  // Play is held while the question stands.
  menu_->KeyUp(98);
  frame();
  // The press comes while the question is on the stage, so it must not pop the menu; the next key
  // press only closes the question again.
  menu_->ButtonDepress(0);
  frame();
  EXPECT_TRUE(only({"Pop 1", "Pop 2"}).empty());
  menu_->KeyUp(98);
  EXPECT_TRUE(framesUntilGone(L"exitMenu"));
}

// Follows a question from its arrival to its answer: it is pushed within a frame, holds Play while
// it stands, and frees Play once it is popped.
TEST_F(MenuTest, APendingProgressQuestionIsShownOnceAndHoldsPlay) {
  openMenu();
  rec_.question = new shelltest::TestWindow;
  frame();
  EXPECT_EQ(only({"Push loading_question"}).size(), 1u);
  menu_->ButtonDepress(0);
  frame();
  EXPECT_TRUE(only({"Pop 1", "Pop 2"}).empty());
  rec_.real->Pop(0, 0);  // the question answered: the flow marks it popped
  frame();
  // The popped mark must be gone from the map altogether, not merely false. Looking with count
  // also avoids the entry that the index operator would create.
  EXPECT_FALSE(rec_.bools.count("loading_question_popped"));
  menu_->ButtonDepress(0);
  EXPECT_EQ(only({"Pop 1"}).size(), 1u);
  // Still one push in total, so the later frame did not show the answered question a second time.
  EXPECT_EQ(only({"Push loading_question"}).size(), 1u);
}

TEST_F(MenuTest, YesLosesFocusThenShutsDown) {
  openMenu();
  menu_->KeyUp(98);
  frame();
  ASSERT_NE(menu_->GetExitPopup(), nullptr);
  // Button 1 of the popup is Yes. The effects are checked only after the question has flown out.
  menu_->GetExitPopup()->ButtonDepress(1);
  EXPECT_TRUE(framesUntilGone(L"exitMenu"));
  EXPECT_TRUE(app_->FocusLost());
  EXPECT_TRUE(rec_.called("SaveProfile"));
  EXPECT_TRUE(app_->IsShuttingdown());
}

// The game is booted once, on the first pass, where app_ is still null. Each pass then builds its
// own menu, because the support text is checked on a menu constructed after the device id was set.
// An empty id must give an empty text, without the bare prefix.
TEST_F(MenuTest, TheSupportIdNeedsADeviceId) {
  for (const char* id : {"", "abc12"}) {
    rec_.deviceId = id;
    Kivo::KivoString want = *id ? Kivo::KivoString(L"SUPPORT ID: dev_") + L"abc12" : L"";
    if (!app_) openMenu();
    Kivo::TMainMenu menu;
    EXPECT_EQ(menu.GetSupportText(), want) << id;
  }
}

}  // namespace

namespace {

struct OptionsCase {
  const char* label;
  bool loggedIn;
  bool developer;
};

class OptionsTest : public MenuTest, public ::testing::WithParamInterface<OptionsCase> {};

// Opens and closes the options with button 5. The logout button 2 depends on the login, the
// developer buttons 6 and 7 on both the flag and the build, while 3 and 4 show for everyone.
TEST_P(OptionsTest, OptionsOpenTheSubButtonsAndASecondPressHidesThem) {
  const OptionsCase& c = GetParam();
  rec_.facebookLogged = c.loggedIn;
  openMenu();
  Kivo::TInstances::GetTInst().mCheatMode = c.developer;
  // Whether the build has the developer buttons is read from the menu itself and then held against
  // the build switch, so the checks below work for both builds.
  const bool tools = menu_->GetOptionButton(6) != nullptr;
#ifdef HALVEX_DEVELOPER_TOOLS
  EXPECT_TRUE(tools && menu_->GetOptionButton(7));
#else
  EXPECT_FALSE(tools || menu_->GetOptionButton(7) || menu_->GetOptionButton(8));
#endif
  // Without the developer tools buttons 6 and 7 do not exist, and IsShown has to answer false for
  // them as it does for a hidden one.
  for (int id : {2, 3, 4, 6, 7}) EXPECT_FALSE(menu_->IsShown(id)) << id;
  menu_->ButtonDepress(5);
  EXPECT_TRUE(menu_->IsShown(3));
  EXPECT_TRUE(menu_->IsShown(4));
  EXPECT_EQ(menu_->IsShown(2), c.loggedIn);
  EXPECT_EQ(menu_->IsShown(6), c.developer && tools);
  EXPECT_EQ(menu_->IsShown(7), c.developer && tools);
  menu_->ButtonDepress(5);
  for (int id : {2, 3, 4, 6, 7}) EXPECT_FALSE(menu_->IsShown(id)) << id;
  // The instance is shared, so the flag is put back for the tests that follow.
  Kivo::TInstances::GetTInst().mCheatMode = false;
}

INSTANTIATE_TEST_SUITE_P(Cases, OptionsTest,
                         ::testing::Values(OptionsCase{"LoggedOut", false, false},
                                           OptionsCase{"LoggedIn", true, false},
                                           OptionsCase{"Developer", false, true}),
                         [](const ::testing::TestParamInfo<OptionsCase>& i) {
                           return std::string(i.param.label);
                         });

// The login changes while the options stay open, and one frame must be enough for the logout
// button to appear or vanish.
TEST_F(MenuTest, TheLogoutFollowsTheLoginWhileTheOptionsAreOpen) {
  openMenu();
  menu_->ButtonDepress(5);
  EXPECT_FALSE(menu_->IsShown(2));
  rec_.facebookLogged = true;
  frame();
  EXPECT_TRUE(menu_->IsShown(2));
  menu_->ButtonDepress(2);
  EXPECT_TRUE(rec_.called("Facebook::Logout"));
  // The test ends the login itself; the press is only checked for the logout call it makes.
  rec_.facebookLogged = false;
  frame();
  EXPECT_FALSE(menu_->IsShown(2));
  // Closing and opening again must not bring back the button from the earlier login.
  menu_->ButtonDepress(5);
  menu_->ButtonDepress(5);
  EXPECT_FALSE(menu_->IsShown(2));
}

// Both toggles start from a known 100. Sound returns to 100, but music returns to the volume of
// the current track, which is why that check asks the sound system and not the value set above.
TEST_F(MenuTest, SoundAndMusicToggleAndMusicComesBackAtTheTracksVolume) {
  openMenu();
  Kivo::gKivoAppBase->SetSfxVolume(100);
  Kivo::gKivoAppBase->SetMusicVolume(100);
  menu_->ButtonDepress(3);
  EXPECT_EQ(Kivo::gKivoAppBase->GetSfxVolume(), 0);
  menu_->ButtonDepress(3);
  EXPECT_EQ(Kivo::gKivoAppBase->GetSfxVolume(), 100);
  menu_->ButtonDepress(4);
  EXPECT_EQ(Kivo::gKivoAppBase->GetMusicVolume(), 0);
  menu_->ButtonDepress(4);
  EXPECT_EQ(Kivo::gKivoAppBase->GetMusicVolume(),
            static_cast<int>(TSoundSystem::GetInstance()->getCurrentMusicVolume()));
}

#ifdef HALVEX_DEVELOPER_TOOLS
struct PanelCase {
  const char* label;
  const char* digits;
  int stars;
  const char* unlock;  // "" for none
};

class LevelPanelTest : public MenuTest, public ::testing::WithParamInterface<PanelCase> {};

// Works the panel by touch: digits are typed one by one, stars are optional, and OK always closes
// the panel whether or not it unlocks anything.
TEST_P(LevelPanelTest, TypedDigitsAndStarsUnlockOnOk) {
  const PanelCase& c = GetParam();
  openMenu();
  menu_->ButtonDepress(7);
  ASSERT_TRUE(menu_->IsLevelPanelOpen());
  // Taps the middle of a rectangle, taken from the menu's own layout, so the test holds no
  // coordinates that a changed panel would break.
  auto tap = [this](const Kivo::TRect<int>& r) {
    menu_->MouseUp(r.x + r.width / 2, r.y + r.height / 2, 1);
  };
  auto cell = [](const std::list<Kivo::TMainMenu::Cell>& cells, int value) {
    for (const auto& x : cells)
      if (x.value == value) return x.rect;
    // A value without a cell gives a rectangle far outside the panel, so the tap misses and the
    // case fails on its result.
    return Kivo::TRect<int>(-100, -100, 1, 1);
  };
  // If RESET left this 9 in place, the first case would unlock level 912 and not 12.
  tap(cell(menu_->GetDigitCells(), 9));
  tap(menu_->GetResetRect());  // RESET forgets what came before
  for (const char* d = c.digits; *d; ++d) tap(cell(menu_->GetDigitCells(), *d - '0'));
  if (c.stars) tap(cell(menu_->GetStarCells(), c.stars));
  tap(menu_->GetOkRect());
  EXPECT_FALSE(menu_->IsLevelPanelOpen());
  std::vector<std::string> unlocks;
  for (const auto& call : rec_.calls)
    if (call.rfind("UnlockAllLevels", 0) == 0) unlocks.push_back(call);
  if (*c.unlock)
    EXPECT_EQ(unlocks, std::vector<std::string>{c.unlock});
  else
    EXPECT_TRUE(unlocks.empty());
}

// Zero stars is a valid choice and is passed on as 0. No digits, or a number above the int limit
// of 2147483647, unlocks nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPanelTest,
    ::testing::Values(PanelCase{"TwelveWithThreeStars", "12", 3, "UnlockAllLevels 12 3"},
                      PanelCase{"NoStars", "5", 0, "UnlockAllLevels 5 0"},
                      PanelCase{"NothingTyped", "", 2, ""},
                      PanelCase{"MoreThanAnIntHolds", "99999999999", 3, ""}),
    [](const ::testing::TestParamInfo<PanelCase>& i) { return std::string(i.param.label); });
#endif

// Checks the parser directly at its edges: 2147483647 is still a level, one more is refused with
// -1, and so are an empty text and a letter among the digits. Leading zeros are dropped, so 007 is
// 7. A refusal cannot be mistaken for a level, as no typed digits give a negative number.
TEST(TypedLevelTest, OnlyDigitsAnIntHoldsMakeALevel) {
  const struct {
    const char* typed;
    long long level;
  } cases[] = {{"", -1},           {"12", 12},         {"0", 0},
               {"007", 7},         {"2147483647", 2147483647LL},
               {"2147483648", -1}, {"99999999999999999999999", -1},
               {"1a", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(Kivo::TMainMenu::ParseTypedLevel(c.typed), c.level) << c.typed;
}

}  // namespace

// The menu's sale check, Play's hand-overs, the game-services button, the
// chapter textures and the developer's clear-progress.
namespace {

struct SaleCase {
  const char* label;
  bool active;
  long endFromNow;  // the sale's end, seconds after server time now
  bool switchedOff;
};

class BankSaleTest : public MenuTest, public ::testing::WithParamInterface<SaleCase> {};

// The check runs in the menu's constructor, so a short-lived second menu is built once the sale is
// set up and the calls are cleared. The store sale is checked in every case, and after the bank
// sale has been switched off where that is due.
TEST_P(BankSaleTest, AnExpiredBankSaleIsSwitchedOffAndTheStoreSaleChecked) {
  const SaleCase& c = GetParam();
  openMenu();
  rec_.bankSale = c.active;
  rec_.bankSaleEnd = rec_.serverNow + c.endFromNow;
  rec_.calls.clear();
  { Kivo::TMainMenu menu; }
  const std::vector<std::string> want =
      c.switchedOff ? std::vector<std::string>{"SetActionActive 0 bank", "SetActionFinishLevel 7",
                                               "Stocks::validateStoreActiveStock"}
                    : std::vector<std::string>{"Stocks::validateStoreActiveStock"};
  EXPECT_EQ(only({"SetActionActive 0 bank", "SetActionFinishLevel 7",
                  "Stocks::validateStoreActiveStock"}),
            want);
  EXPECT_EQ(rec_.bankSale, c.active && !c.switchedOff);
}

// The end itself counts as over: with 0 s left the sale is switched off, with 1 s left it stays. A
// sale that is not active is left alone even if its end has passed.
INSTANTIATE_TEST_SUITE_P(Cases, BankSaleTest,
                         ::testing::Values(SaleCase{"LongOver", true, -3600, true},
                                           SaleCase{"EndsNow", true, 0, true},
                                           SaleCase{"OneSecondLeft", true, 1, false},
                                           SaleCase{"Running", true, 600, false},
                                           SaleCase{"NoSale", false, -3600, false}),
                         [](const ::testing::TestParamInfo<SaleCase>& i) {
                           return std::string(i.param.label);
                         });

struct LeaveCase {
  const char* label;
  bool loggedIn;
  bool freshLogin;
  bool refreshed;
};

class PlayHandOverTest : public MenuTest, public ::testing::WithParamInterface<LeaveCase> {};

// No frame runs between the press and the check, so the hand-overs have to happen within
// ButtonDepress, in this order: pop, drop the questions, refresh.
TEST_P(PlayHandOverTest, PlayDropsTheLoadQuestionsAndRefreshesNewsUnlessJustLoggedIn) {
  const LeaveCase& c = GetParam();
  openMenu();
  rec_.facebookLogged = c.loggedIn;
  // Gives the menu a frame to notice the login before Play is pressed.
  frame();
  Kivo::TInstances::GetTInst().mFreshLogin = c.freshLogin;
  rec_.calls.clear();
  menu_->ButtonDepress(0);
  Kivo::TInstances::GetTInst().mFreshLogin = false;
  std::vector<std::string> want{"Pop 1", "RemoveLoadQuestions"};
  if (c.refreshed) want.push_back("Notifications::Refresh");
  EXPECT_EQ(only({"Pop 1", "RemoveLoadQuestions", "Notifications::Refresh"}), want);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayHandOverTest,
                         ::testing::Values(LeaveCase{"LoggedOut", false, false, false},
                                           LeaveCase{"LoggedIn", true, false, true},
                                           LeaveCase{"JustLoggedIn", true, true, false}),
                         [](const ::testing::TestParamInfo<LeaveCase>& i) {
                           return std::string(i.param.label);
                         });

class GameServicesTest : public MenuTest {
 protected:
  // The signed-out and signed-in pictures, told apart by their widths.
  void writeButtonImages() {
    // The pictures have to be on disk before openMenu boots the game and builds the menu. Drawing
    // them needs a Python with Pillow.
    writeContent();
    testsupport::run(testsupport::python() + " -c " +
                     testsupport::shellQuote(
                         "import sys,os\nfrom PIL import Image\n"
                         "d=sys.argv[1]+'/images/commons/buttons'\nos.makedirs(d,exist_ok=True)\n"
                         "Image.new('RGBA',(40,30),(200,0,0,255)).save(d+'/btn_gp.png')\n"
                         "Image.new('RGBA',(44,30),(0,200,0,255)).save(d+'/btn_gpgs.png')\n") +
                     " " + testsupport::shellQuote(dir_.file("assets")));
  }
  // Reads the width of the picture now on layer 0, or 0 if it did not load. Exactly one picture is
  // expected there, so a change of state must replace the old one and not lay the new one over it.
  int shownWidth() {
    Kivo::Button* b = menu_->GetGameServicesButton();
    const auto& layer = b->GetImages().at(0);
    EXPECT_EQ(layer.size(), 1u);
    const Kivo::SharedItemRef<Kivo::KivoImage>& image = b->mImageRefs[layer.front().id];
    return image.Get() ? image->GetWidth() : 0;
  }
};

// Signs in and out again, each time with one frame for the button to follow: 40 wide is signed
// out, 44 signed in. The log capture starts before the menu exists so that no message is missed.
TEST_F(GameServicesTest, TheButtonFollowsTheSignInAndOpensTheAchievements) {
  writeButtonImages();
  rec_.gpLogin = true;
  testsupport::LogCapture log;
  openMenu();
  EXPECT_EQ(only({"GameCenter_Authenticate"}).size(), 1u);
  ASSERT_NE(menu_->GetGameServicesButton(), nullptr);
  EXPECT_EQ(shownWidth(), 40);
  rec_.gamesSignedIn = true;
  frame();
  EXPECT_TRUE(menu_->IsGameServicesSignedIn());
  EXPECT_EQ(shownWidth(), 44);
  EXPECT_TRUE(log.contains("MGameCenterManager::GameCenter_IsPlayerAuthenticated"));
  rec_.gamesSignedIn = false;
  frame();
  EXPECT_EQ(shownWidth(), 40);
  EXPECT_TRUE(log.contains("MGameCenterManager::GameCenter_IsPlayer NOT Authenticated"));
  // The player is signed out again at this point, and the press must still ask for the
  // achievements.
  menu_->ButtonDepress(9);
  EXPECT_EQ(only({"GameCenter_LoadAchievements"}).size(), 1u);
}

// The calls are cleared after the boot's own menu, so only the constructor of the menu built in
// this pass is judged.
TEST_F(GameServicesTest, SignInStartsOnlyForAPlayerWhoSignedInBefore) {
  for (bool before : {false, true}) {
    rec_.gpLogin = before;
    if (!app_) openMenu();
    rec_.calls.clear();
    { Kivo::TMainMenu menu; }
    EXPECT_EQ(rec_.called("GameCenter_Authenticate"), before) << before;
  }
}

// The chapter moves on first without a login, then with one. Only the login triggers the reload,
// and the second frame after it shows that the work is not repeated.
TEST_F(MenuTest, ALoggedInPlayerInANewChapterGetsItsTexturesOnce) {
  rec_.chapter = 2;
  openMenu();
  EXPECT_EQ(menu_->GetChapter(), 2);
  // The order is part of the check: the five old map textures are freed before the new chapter's
  // list and textures are loaded.
  const std::vector<std::string> reload{"FreeTexture map1", "FreeTexture map2",
                                        "FreeTexture map3", "FreeTexture map4",
                                        "FreeTexture map5", "LoadXml chapter3 load",
                                        "TextureChapter 3"};
  rec_.chapter = 3;
  frame();
  EXPECT_TRUE(only(reload).empty()) << "logged out: the menu keeps its chapter";
  rec_.facebookLogged = true;
  frame();
  frame();
  EXPECT_EQ(only(reload), reload);
  EXPECT_EQ(menu_->GetChapter(), 3);
  // Chapter 0 stands for the first one, which is no change from 1.
  rec_.calls.clear();
  // Moving back to chapter 1 is a real change and may reload; its calls are cleared so that only
  // the step from 1 to 0 is judged.
  rec_.chapter = 1;
  frame();
  rec_.calls.clear();
  rec_.chapter = 0;
  frame();
  frame();
  EXPECT_TRUE(only({"LoadXml chapter1 load", "LoadXml chapter0 load"}).empty());
  EXPECT_EQ(menu_->GetChapter(), 1);
}

// The second phase may not begin while the first still has updates to do. Eight further frames
// then give room for a repeated start, and exactly one is allowed.
TEST_F(MenuTest, BackgroundLoadingGoesOnInASecondGentlePhaseThenStops) {
  openMenu();
  rec_.phase = 1;
  rec_.loadingUpdates = 3;  // the first phase still works for three frames
  rec_.calls.clear();
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_FALSE(rec_.called("BeginBackgroundLoading 2"));
  for (int i = 0; i < 8; ++i) frame();
  EXPECT_EQ(only({"BeginBackgroundLoading 1", "BeginBackgroundLoading 2"}),
            std::vector<std::string>{"BeginBackgroundLoading 2"});
  EXPECT_FLOAT_EQ(rec_.lastInterval, 0.5f);
}

#ifdef HALVEX_DEVELOPER_TOOLS
TEST_F(MenuTest, TheDeveloperButtonsFollowTheFlagWhileTheOptionsAreOpen) {
  openMenu();
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  inst.mCheatMode = false;
  menu_->ButtonDepress(5);
  EXPECT_FALSE(menu_->IsShown(6));
  // Button 8 turns the flag on, and the two buttons must appear with the press itself, before any
  // frame runs.
  menu_->ButtonDepress(8);
  EXPECT_TRUE(inst.mCheatMode);
  EXPECT_TRUE(menu_->IsShown(6));
  EXPECT_TRUE(menu_->IsShown(7));
  // The game came back to the foreground: the flag is cleared behind the menu.
  inst.mCheatMode = false;
  frame();
  EXPECT_FALSE(menu_->IsShown(6));
  EXPECT_FALSE(menu_->IsShown(7));
  // Closes the options, so the next press of button 8 changes the flag while no sub-button may
  // appear.
  menu_->ButtonDepress(5);
  for (int id : {3, 4, 6, 7}) EXPECT_FALSE(menu_->IsShown(id)) << id;
  menu_->ButtonDepress(8);
  EXPECT_FALSE(menu_->IsShown(6)) << "closed options show no developer buttons";
  inst.mCheatMode = false;
}

// Runs once logged out and once logged in on the same booted game; the Facebook id is set anew
// each time so that its removal can be seen.
TEST_F(MenuTest, ClearProgressLogsOutMakesANewPlayerAndForgetsTheFacebookId) {
  for (bool loggedIn : {false, true}) {
    SCOPED_TRACE(loggedIn);
    if (!app_) openMenu();
    rec_.facebookLogged = loggedIn;
    Kivo::gKivoAppBase->SetLastFbId(L"1234");
    rec_.calls.clear();
    testsupport::LogCapture log;
    menu_->ButtonDepress(6);
    std::vector<std::string> want{"CreateNewUser", "TutorialManager::CheckTutorialStep"};
    // The logout has to come before the new player is created. The full call list is compared, so
    // when logged out there must be no logout call at all.
    if (loggedIn) want.insert(want.begin(), "Facebook::Logout");
    EXPECT_EQ(rec_.calls, want);
    EXPECT_EQ(Kivo::gKivoAppBase->GetLastFbId(), L"");
    EXPECT_TRUE(log.contains("Clear all progress successfull"));
  }
}
#endif

}  // namespace
