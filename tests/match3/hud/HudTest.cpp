// The level HUD over a package of its own on a headless GL surface: the
// goal slots, the pause overlay read back from the surface, the sound and
// music buttons, the coin text and the back key.
#include <cmath>
#include <string>
#include <vector>

#include "KivoRavez/fonts/KivoFont.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/ui/GoalPanels.h"
#include "game/match3/ui/Match3Interface.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ZX5Button.h"
#include "tests/match3/hud/HudTestSupport.h"
#include "tests/shell/popups/PopupTestSupport.h"
#include "tests/support/match3/LevelEndRecorder.h"

namespace {

using Vec = Kivo::KivoVector2;

// Every key of the group: slots 1-4 at x 100-400, the one-goal slot at 50,
// the phone's two- and three-goal slots at 60-62 and 80-82.
std::string HudLayout() {
  // Element and attribute join into one key, so options with x="10" is read as options_x. The four
  // target_pos keys are left out here because the loop below adds them.
  std::string keys = R"(<options x="10" y="10"/><sound x="0" y="60"/><music x="0" y="120"/>
    <exit x="0" y="180"/><cheats x="0" y="240"/><bankRect x="0" y="0" w="40" h="40"/>
    <open_bank_btn x="20" y="20"/><crystal_ico x="5" y="5"/><crystal_text x="40" y="5" w="80" h="30"/>
    <targetpos_one x="50" y="50"/><targetpos_two1 x="60" y="60"/><targetpos_two2 x="61" y="61"/>
    <targetpos_three1 x="80" y="80"/><targetpos_three2 x="81" y="81"/><targetpos_three3 x="82" y="82"/>
    <skull_panel x="0" y="0"/><finish_icon x="0" y="0"/>)";
  // For d = 2 this adds target_pos2 at x 200, y 10. No two goal slots in the layout share an x, so
  // a test can tell by x alone which slot a panel took.
  for (int d = 1; d <= 4; ++d)
    keys += "<target_pos" + std::to_string(d) + " x=\"" + std::to_string(d * 100) + "\" y=\"10\"/>";
  return "<TMatch3Interface>" + keys + "</TMatch3Interface>";
}

// The fixture writes a small layout and the button pictures before the test body runs, so a HUD
// built there finds both. The coins, the font pointer and the device flag are globals that outlive
// a HUD.
class HudTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    // An override replaces the base set-up, so it has to be called by hand, and before the helpers
    // below are used.
    popuptest::PopupTest::SetUp();
    layout(HudLayout());
    for (const char* b : {"options", "options_sound", "options_music", "options_exit"})
      picture(std::string("images/commons/lower_interface/") + b, 40, 40, 0xFF2040E0u);
    // The tests change this global, so each one starts again from 500 whatever ran before.
    hudtest::gCoins = 500;
  }
  void TearDown() override {
    // The global pointer is cleared before the font it points to is freed, so it never dangles
    // between tests.
    Kivo::FONT_ZEZOZ_IVU_75 = nullptr;
    font_.reset();
    popuptest::PopupTest::TearDown();
  }
  void Font() {
    // The glyph set holds just a space and the letters of PAUSED. A test that draws other text has
    // to widen it.
    font_ = graphicstest::sansFont(dir_, 40, L" ADEPSU");
    Kivo::FONT_ZEZOZ_IVU_75 = font_.get();
  }
  // The HUD's late layer (or its early one) over a plain (200, 160, 120)
  // screen, read back.
  gltest::Image Fade(Kivo::TMatch3Interface& hud, bool early = false) {
    Kivo::KivoImage screen;
    screen.Create(kW, kH);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns an image.
    EXPECT_TRUE(screen.GetRavezImage()->makeRenderTarget(kW, kH, true, false, false));
    screen.GetRavezImage()->clearRenderTarget();
    {
      // The inner block ends the drawing and destroys the Graphics before the picture is saved.
      Kivo::Graphics g(&screen);
      g.ClearClipRect();
      g.SetColor(Kivo::KivoColor(200, 160, 120));
      g.FillRect(0, 0, kW, kH);
      if (early)
        hud.Draw(&g);
      else
        hud.DrawFade(&g);
      Kivo::Graphics::Finalize();
    }
    // The counter gives each call its own file, so a test can read back several frames. The name
    // has no extension here; the decoder is given it with .png added.
    const std::string path = dir_.file("fade" + std::to_string(++fades_));
    EXPECT_TRUE(screen.saveTexture(Kivo::StringToKivoString(path)));
    return gltest::decodePNG(path + ".png");
  }
  std::unique_ptr<Kivo::KivoFont> font_;
  int fades_ = 0;
};

TEST_F(HudTest, GoalsTakeTheSlotsTheirCountAndDeviceGive) {
  struct Case {
    const char* name;
    bool phone;
    int goals;
    // Where the first and second panels with a slot should stand. In the one-goal case a second
    // panel still gets the ordinary slot 2, at (200, 10).
    Vec first, second;
  } cases[] = {{"one goal", false, 1, {50, 50}, {200, 10}},
               {"two on a tablet", false, 2, {100, 10}, {200, 10}},
               {"two on a phone", true, 2, {60, 60}, {61, 61}},
               {"three on a phone", true, 3, {80, 80}, {81, 81}},
               {"four", true, 4, {100, 10}, {200, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The device flag is set before the HUD is built and its panels take their slots.
    Kivo::TInstances::GetTInst().mIsPhone = c.phone;
    TMatch3Puzzle board(1, 0, 0, false);
    board.mGoalTotal = c.goals;
    Kivo::TMatch3Interface hud(&board);
    hud.AddPanel(Kivo::COND_ICE, 5, false);
    hud.AddPanel(Kivo::COND_SCORE, 0, false);  // no slot
    hud.AddPanel(Kivo::COND_DIAMOND, 0, false);
    Vec at;
    ASSERT_TRUE(hud.GetIcePanel()->IsIceExist(&at));
    EXPECT_EQ(at.x, c.first.x);
    EXPECT_EQ(at.y, c.first.y);
    // The diamond panel was added with a count of 0, so it gets one diamond before it is asked
    // where it stands.
    hud.GetDiamondPanel()->SetCount(1);
    ASSERT_TRUE(hud.GetDiamondPanel()->IsDiamondExist(&at));
    EXPECT_EQ(at.x, c.second.x);
    EXPECT_EQ(hud.GetNextSlot(), 2);
  }
}

TEST_F(HudTest, GoalIconsDrawAtTheirSlotsOnceTheHudHasFadedIn) {
  // Colours are alpha, red, green, blue: this one has red 0xE0 and green 0x20, the diamond the
  // reverse.
  picture("images/match3/ice_icon", 40, 40, 0xFFE02020u);
  picture("images/match3/diamond_icon", 40, 40, 0xFF20E020u);
  Kivo::TInstances::GetTInst().mIsPhone = false;
  TMatch3Puzzle board(1, 0, 0, false);
  board.mGoalTotal = 2;
  Kivo::TMatch3Interface hud(&board);
  hud.AddPanel(Kivo::COND_ICE, 3, false);
  hud.AddPanel(Kivo::COND_DIAMOND, 0, false);
  hud.SetAlpha(0);
  gltest::Image hidden = Fade(hud, true);
  // At alpha 0 the panels leave the plain screen's red of 200 untouched.
  EXPECT_EQ(hidden.at(100, 20).r, 200);
  hud.SetAlpha(1);
  gltest::Image shown = Fade(hud, true);
  // Each icon is centred on its slot: (100, 10) and (200, 10).
  EXPECT_EQ(shown.at(100, 20).r, 0xE0);
  EXPECT_EQ(shown.at(100, 20).g, 0x20);
  EXPECT_EQ(shown.at(200, 20).g, 0xE0);
  // A 40-high icon centred on y 10 reaches down to y 30, so y 20 is inside it and y 35 shows the
  // screen.
  EXPECT_EQ(shown.at(100, 35).r, 200) << "below the ice icon";
}

TEST_F(HudTest, AFifthGoalIsRefusedAndARefusedBotLeavesItsSlotFree) {
  testsupport::LogCapture log;
  TMatch3Puzzle board(1, 0, 0, false);
  board.mGoalTotal = 4;
  board.mStartTasks.resize(1);
  board.mStartTasks[0].kind = Kivo::COND_SKULL;
  Kivo::TMatch3Interface hud(&board);
  hud.AddPanel(Kivo::COND_DROPS, 1, false);  // no slot of its own
  hud.AddPanel(Kivo::COND_BOT, 0, false);
  hud.AddBot("eater", 2, {});
  hud.AddBot("eater", 1, {});
  // The four calls above use up one slot between them, so the skull panel gets the second and the
  // ice panel the fourth.
  EXPECT_EQ(hud.GetNextSlot(), 1);
  hud.AddPanel(Kivo::COND_SKULL, 3, false);
  hud.AddPanel(Kivo::COND_BACK, 3, false);
  hud.AddPanel(Kivo::COND_ICE, 3, false);
  EXPECT_EQ(hud.GetNextSlot(), 4);
  EXPECT_FALSE(log.contains("TOO MANY PANELS!"));
  hud.AddPanel(Kivo::COND_DIAMOND, 3, false);
  EXPECT_TRUE(log.contains("TOO MANY PANELS!"));
  // A refused panel is not created, so its getter returns null.
  EXPECT_EQ(hud.GetDiamondPanel(), nullptr);
  hud.AddDropItem(1, 2, {}, 0, 1, false, 0, 0);
  EXPECT_TRUE(log.contains("TOO MANY DROPS"));
  // The skulls' butterflies fly to the skull panel, in slot 2; its panel
  // counts into the board's goals list.
  EXPECT_EQ(hud.FlyDest().x, 200);
  hud.GetSkullPanel()->Decrease(1.0f);
  // The skull panel writes through to the board's task of the same kind, so the board must outlive
  // the HUD.
  EXPECT_EQ(board.mStartTasks[0].zero, 1);
}

TEST_F(HudTest, AMissingLayoutKeyIsLoggedByNameAndReadsZero) {
  layout("<TMatch3Interface><options x=\"10\" y=\"10\"/></TMatch3Interface>");
  // The capture starts before the HUD is built, since the constructor is what reports missing
  // keys.
  testsupport::LogCapture log;
  Kivo::TMatch3Interface hud;
  EXPECT_TRUE(log.contains("TMatch3Interface: missing layout key target_pos3_x"));
  EXPECT_FALSE(log.contains("missing layout key options_x"));
  // GetSlot counts from 0 and the keys from 1, so slot 2 is target_pos3.
  EXPECT_EQ(hud.GetSlot(2).x, 0);
}

TEST_F(HudTest, ATimerLevelPausesToBlackWithTheText) {
  Font();
  texts("<String id=\"M3_GAME_PAUSED\">PAUSED</String>");
  Kivo::TMatch3Interface hud;
  hud.SetGameTimerMode(true);
  // SetPause(false) toggles: it pauses a running level and resumes a paused one. SetPause(true)
  // can only show the pause.
  hud.SetPause(false);
  ASSERT_TRUE(hud.mPaused);
  const gltest::Image img = Fade(hud);
  // No UpdateF has run, so a timer level is black at once, without a fade. Both sample points lie
  // clear of the text.
  EXPECT_EQ(img.at(5, kH - 5).r, 0);
  EXPECT_EQ(img.at(kW / 2 + 300, kH / 2).g, 0);
  int white = 0;
  for (int y = kH / 2 - 40; y < kH / 2 + 40; ++y)
    for (int x = kW / 2 - 150; x < kW / 2 + 150; ++x) white += img.at(x, y).r > 200 ? 1 : 0;
  // The test for white is strictly above 200, so the bare screen, at exactly 200, would not count
  // as text.
  EXPECT_GT(white, 200) << "the paused text";
}

TEST_F(HudTest, AMovesLevelDarkensAtMostToHalfAndTheSecondPauseShowsAtOnce) {
  Kivo::TMatch3Interface hud;
  const int base = 200;
  auto red = [&] { return static_cast<int>(Fade(hud).at(5, kH - 5).r); };
  EXPECT_EQ(red(), base) << "not paused";
  hud.SetPause(false);
  hud.UpdateF(1.0f / 60);
  const int firstFrame = red();
  EXPECT_GT(firstFrame, base * 9 / 10) << "the first pause fades in";
  // Forty steps of 1/60 are about 0.67 seconds, enough to finish the fade.
  for (int i = 0; i < 40; ++i) hud.UpdateF(1.0f / 60);
  EXPECT_EQ(hud.GetOverlayAlpha(), 255);
  const int full = red();
  // An overlay alpha of 255 is drawn at 128: 200 - 200 * 128 / 255 is 100, about half the screen's
  // brightness.
  EXPECT_NEAR(full, base - base * 128 / 255, 2);
  EXPECT_GE(full, base / 2 - 1);
  hud.SetPause(false);  // resume
  EXPECT_FALSE(hud.mPaused);
  EXPECT_EQ(red(), base);
  hud.SetPause(false);
  hud.UpdateF(1.0f / 60);
  EXPECT_NEAR(red(), full, 1) << "at full strength at once";
  // Asking to show the pause while paused changes nothing.
  hud.SetPause(true);
  EXPECT_TRUE(hud.mPaused);
}

TEST_F(HudTest, ATapBesideThePauseMenuResumesAndThePanelsStandStillWhilePaused) {
  Kivo::TMatch3Interface hud;
  hud.AddPanel(Kivo::COND_ICE, 2, false);
  // The drop in the shown count waits 0.1 seconds of updates. The 0.5 seconds passed while paused
  // do not count towards it, so it happens after the resume.
  hud.GetIcePanel()->Decrease(0.1f);
  hud.SetPause(false);
  EXPECT_TRUE(hud.GetButton(Kivo::TMatch3Interface::kExit)->mEnabled);
  hud.UpdateF(0.5f);
  EXPECT_EQ(hud.GetIcePanel()->GetShown(), 2);
  // The resume comes on the press itself, while the buttons wait for the release.
  hud.MouseDown(kW / 2, kH / 2, 1);
  EXPECT_FALSE(hud.mPaused);
  EXPECT_FALSE(hud.GetButton(Kivo::TMatch3Interface::kExit)->mEnabled);
  hud.UpdateF(0.5f);
  EXPECT_EQ(hud.GetIcePanel()->GetShown(), 1);
}

TEST_F(HudTest, TouchesOnTheOptionsButtonAndItsMenuActOnRelease) {
  // A phone: the options button's centre is (10, 600 - 20 - 10); the sound
  // button stands 60 below it, off its own picture.
  Kivo::TInstances::GetTInst().mIsPhone = true;
  // Built after the phone flag is set, because the options button's place depends on it.
  Kivo::TMatch3Interface hud;
  Kivo::ZX5Button* options = hud.GetButton(Kivo::TMatch3Interface::kOptions);
  ASSERT_EQ(options->mCenterX, 10);
  ASSERT_EQ(options->mCenterY, kH - 30);
  hud.MouseDown(10, kH - 30, 1);
  EXPECT_FALSE(hud.mPaused) << "a press alone does nothing";
  hud.MouseUp(10, kH - 30);
  EXPECT_TRUE(hud.mPaused);
  // A release outside the pressed button's zone is no click.
  hud.MouseDown(10, kH - 30, 1);
  hud.MouseUp(300, 300);
  EXPECT_TRUE(hud.mPaused);
  // The menu's sound button, now shown, takes its own click.
  Kivo::ZX5Button* sound = hud.GetButton(Kivo::TMatch3Interface::kSound);
  ASSERT_TRUE(sound->mEnabled);
  hud.MouseDown(sound->mCenterX, sound->mCenterY, 1);
  hud.MouseUp(sound->mCenterX, sound->mCenterY);
  EXPECT_EQ(app_->GetSfxVolume(), 0);
  // A click on a menu button is not a tap beside the menu, so the level stays paused.
  EXPECT_TRUE(hud.mPaused);
}

TEST_F(HudTest, TheMusicAndSoundButtonsToggleAndRestore) {
  Kivo::TMatch3Interface hud;
  ASSERT_EQ(app_->GetMusicVolume(), 100);
  // Called directly, so the toggle is tested without press, release or hit zones.
  hud.ButtonDepress(Kivo::TMatch3Interface::kMusic);
  EXPECT_EQ(app_->GetMusicVolume(), 0);
  hud.ButtonDepress(Kivo::TMatch3Interface::kMusic);
  EXPECT_EQ(app_->GetMusicVolume(), 100) << "no track plays: full volume";
  hud.ButtonDepress(Kivo::TMatch3Interface::kSound);
  EXPECT_EQ(app_->GetSfxVolume(), 0);
  hud.ButtonDepress(Kivo::TMatch3Interface::kSound);
  EXPECT_EQ(app_->GetSfxVolume(), 100);
}

TEST_F(HudTest, CoinsFollowASpendingWithinASecondAndAPurchaseAtOnceWithABump) {
  Kivo::TMatch3Interface hud;
  EXPECT_EQ(hud.GetShownCoins(), 500);
  hudtest::gCoins = 450;
  hud.UpdateF(0.5f);
  EXPECT_EQ(hud.GetShownCoins(), 500);
  // 0.5 and 0.6 make 1.1 seconds, past the one-second wait, so the spending now shows.
  hud.UpdateF(0.6f);
  EXPECT_EQ(hud.GetShownCoins(), 450);
  EXPECT_FLOAT_EQ(hud.GetCoinScale(), 1.0f);
  // A gain waits for the bank's report.
  hudtest::gCoins = 900;
  hud.UpdateF(1.1f);
  EXPECT_EQ(hud.GetShownCoins(), 450);
  hud.UpdateCoinsText();
  EXPECT_EQ(hud.GetShownCoins(), 900);
  hud.UpdateF(1.0f / 8);
  // An eighth of a second after the report the text is at 1.2 times its size; the spending above
  // left it at 1.
  EXPECT_NEAR(hud.GetCoinScale(), 1.2f, 1e-4);
}

TEST_F(HudTest, TheBackKeyOpensTheExitConfirmationAndClosesTheHudToTouches) {
  // Declared before the board, so it is in place when the board is built and is destroyed after
  // it.
  match3test::LevelEndRecorder services;
  TMatch3Puzzle board(1, 0, 0, false);
  // This HUD is the one the board made for itself, so the key's effect on the board's popup flag
  // can be checked.
  Kivo::TMatch3Interface& hud = *board.mInterface;
  hud.KeyUp(Kivo::TMatch3Interface::kBackKey);
  EXPECT_EQ(services.Count("exit confirm"), 1);
  EXPECT_TRUE(hud.mExitConfirmShown);
  EXPECT_TRUE(board.mBoardPopupOpen);
  // Closed to touches: a tap beside the menu does not pause or resume.
  hud.MouseDown(kW / 2, kH / 2, 1);
  EXPECT_FALSE(hud.mPaused);
  hud.KeyUp(4);
  // With the confirmation open, another key release does not open a second one.
  EXPECT_EQ(services.Count("exit confirm"), 1);
}

}  // namespace
