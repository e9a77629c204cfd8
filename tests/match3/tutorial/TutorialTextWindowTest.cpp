// The tutorial text window: where the dialog stands by its point, the text
// scaled once to fit, the darkening with clear discs (read back), a frame of
// no time during a slide, and when the window tutorials' hand starts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/ui/TutorialTextWindow.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Neighbours.h"
#include "game/shell/contract/ShellServices.h"
#include "tests/match3/tutorial/TutorialTestSupport.h"

namespace {

using Kivo::TTutorialTextWindow;
using tutorialtest::kScreenH;
using tutorialtest::kScreenW;

// Gives each test a small layout of its own, whose numbers return in the expectations: window x
// 100, and a text rectangle 60 high that starts 40 right and 30 down from the dialog's corner. A
// test that needs other settings writes its file over this one and reloads.
class TutorialTextWindowTest : public tutorialtest::TutorialGLTest {
 protected:
  void SetUp() override {
    TutorialGLTest::SetUp();
    testsupport::run("mkdir -p " + testsupport::shellQuote(asset("properties")));
    ASSERT_TRUE(testsupport::writeFile(
        asset("properties/panels_settings.xml"),
        "<PanelSettings><TutorialTextWindow><window_pos x=\"100\"/>"
        "<textRect x=\"40\" y=\"30\" w=\"560\" h=\"60\"/></TutorialTextWindow></PanelSettings>"));
    // The reload comes first so that the extraction works from the file just written and not from
    // settings read by an earlier test.
    Kivo::Settings::Reload();
    Kivo::Settings::ExtractInterfaceSettings_all();
  }
};

// The screen is 600 high, so the halves meet at 300. A point at 450 puts the dialog at 450 - 50 -
// 220 = 180, above it; a point at 299 puts it at 299 + 50 = 349, below it.
TEST_F(TutorialTextWindowTest, NearAPointTheDialogStandsAboveInTheLowerHalfBelowInTheUpper) {
  // The panel picture is 640 x 220; the distance 50.
  const struct {
    float y;
    float dialogY;
  } cases[] = {{450, 450 - 50 - 220}, {299, 299 + 50}, {100, 150}, {599, 599 - 270}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    TTutorialTextWindow w;
    // Of the three flags, the first asks for the OK button and the second places the dialog near
    // the point; the call after the loop has them the other way round.
    w.Init(Kivo::KivoVector2(300, c.y), 50, L"text", false, true, false,
           TTutorialTextWindow::TYPE_DIALOG, {});
    EXPECT_FLOAT_EQ(w.mDialogX, 100) << "the layout's window place";
    EXPECT_FLOAT_EQ(w.mDialogY, c.dialogY);
    // The text rectangle is in screen coordinates: the layout's 40 and 30 are added to the
    // dialog's corner, giving x 140 and, for the point at 450, y 210.
    EXPECT_EQ(w.mTextRect, Kivo::TRect<int>(140, static_cast<int>(c.dialogY) + 30, 560, 60));
    EXPECT_FALSE(w.mHasFade) << "the dialog alone darkens nothing";
    EXPECT_EQ(w.mOkButton, nullptr);
  }
  TTutorialTextWindow placed;
  placed.Init(Kivo::KivoVector2(300, 450), 50, L"", true, false, false,
              TTutorialTextWindow::TYPE_DIALOG, {});
  EXPECT_FLOAT_EQ(placed.mDialogY, 450) << "not near a point: the place itself";
  ASSERT_NE(placed.mOkButton, nullptr);
  // The button is placed from the dialog's corner: half of the panel's 640 across, x 620, and 0.85
  // of its 220 down, y 637.
  EXPECT_EQ(placed.mOkX, 300 + 320);
  EXPECT_EQ(placed.mOkY, 450 + 0.85f * 220);
}

// The first Draw measures the wrapped text against the rectangle's height of 60 and fixes the
// scale; a text wrapped to 90 would get 60 / 90, about 0.67. A text that fits keeps 1.
TEST_F(TutorialTextWindowTest, ALongTextIsScaledOnceToFitTheRectangle) {
  ASSERT_EQ(graphicstest::makeBitmapFont(asset("fonts")), 0);
  graphicstest::initTextCharacters(L" abcdefghijklmnopqrstuvwxyz.");
  Kivo::KivoFont font(std::string("fonts/bitmap_sans_24.xml"));
  // The global points at a local font, so it has to be cleared before this test returns.
  Kivo::FONT_ZEZOZ_IVU_56 = &font;
  const std::wstring longText =
      L"swap the two gems to make a line of three and watch them go away. then do it again.";
  struct {
    const wchar_t* text;
    bool scaled;
  } cases[] = {{L"swap", false}, {longText.c_str(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scaled);
    TTutorialTextWindow w;
    w.Init(Kivo::KivoVector2(0, 0), 0, c.text, false, false, false,
           TTutorialTextWindow::TYPE_DIALOG, {});
    EXPECT_EQ(w.mTextScale, 0) << "not drawn yet";
    Kivo::Graphics g;
    g.SetFont(&font);
    const int wrapped = g.GetWordWrappedHeight(c.text, w.mTextRect, -1, 0);
    // Checks the premise of the case: with this font the short text must fit into 60 and the long
    // one must not, or the scale below would prove nothing.
    ASSERT_EQ(wrapped > 60, c.scaled) << wrapped;
    w.Draw(&g);
    const float scale = w.mTextScale;
    EXPECT_FLOAT_EQ(scale, c.scaled ? 60.0f / wrapped : 1.0f);
    // Swaps in a text of the opposite length, which would change the scale if Draw worked it out
    // again.
    w.mText = c.scaled ? L"short" : longText;
    w.Draw(&g);
    EXPECT_FLOAT_EQ(w.mTextScale, scale) << "later texts keep the first scale";
    Kivo::Graphics::Finalize();
  }
  Kivo::FONT_ZEZOZ_IVU_56 = nullptr;
}

// Works on a bare pixel buffer, small enough for whole rows to be compared as strings, without any
// drawing surface.
TEST_F(TutorialTextWindowTest, DiscsBelowTheScreenAreSkippedAndClippedAtItsEdges) {
  const int W = 20, H = 10, r = 3;
  // Clears discs in a 20 x 10 buffer of alpha 180 and returns it as text: X for a pixel set to
  // zero, a dot for one left alone, and a question mark for any other value, so a half-changed
  // pixel would show up.
  auto run = [&](std::vector<Kivo::KivoVector2> centres) {
    std::vector<uint32_t> px(W * H, 180u << 24);
    TTutorialTextWindow::ClearCircles(px.data(), W, H, centres, r);
    std::vector<std::string> rows;
    for (int y = 0; y < H; ++y) {
      std::string row;
      for (int x = 0; x < W; ++x) row += px[y * W + x] == 0 ? 'X' : (px[y * W + x] == 180u << 24 ? '.' : '?');
      rows.push_back(row);
    }
    return rows;
  };
  // The disc of radius 3 by the midpoint steps: its rows' half widths.
  const std::vector<std::string> disc = run({{10, 5}});
  // Centred on row 5, the disc covers rows 2 to 8 with widths 3, 5, 7, 7, 7, 5 and 3.
  EXPECT_EQ(disc, (std::vector<std::string>{
                      "....................", "....................", ".........XXX........",
                      "........XXXXX.......", ".......XXXXXXX......", ".......XXXXXXX......",
                      ".......XXXXXXX......", "........XXXXX.......", ".........XXX........",
                      "...................."}));
  // The centre alone decides. A disc of radius 3 around row 12 would still touch row 9, yet
  // nothing of it is drawn.
  EXPECT_EQ(run({{10, 10}, {3, 12}}), run({})) << "centres at or below the bottom are skipped";
  const std::vector<std::string> left = run({{0, 5}});
  EXPECT_EQ(left[5], "XXXX................") << "cut at column 0";
  EXPECT_EQ(left[4], "XXXX................");
  // Columns 16 to 22 would be covered, but the row ends at 19. The rows lie one after another in
  // memory, so an unclipped run on row 5 would spill into columns 0 to 2 of row 6, which the
  // second check would catch.
  const std::vector<std::string> right = run({{19, 5}});
  EXPECT_EQ(right[5], "................XXXX") << "cut at the last column";
  EXPECT_EQ(right[6], "................XXXX");
  const std::vector<std::string> top = run({{5, 1}});
  EXPECT_EQ(top[0], "..XXXXXXX...........") << "rows above the top are not written";
  EXPECT_EQ(run({{5, 9}})[9], "..XXXXXXX...........") << "a centre on the last row still clears";
}

// The same clearing seen through Init and the finished picture, at screen size and with radius 50.
TEST_F(TutorialTextWindowTest, TheFadeCirclesPictureReadsBackClearDiscsInTheDarkLayer) {
  Kivo::TInstances& device = Kivo::TInstances::GetTInst();
  const bool phone = device.mIsPhone;
  device.mIsPhone = true;  // radius 50
  TTutorialTextWindow w;
  // The rectangles have no size, so each disc is centred on its rectangle's x and y.
  w.Init(Kivo::KivoVector2(0, 0), 0, L"", false, false, false, TTutorialTextWindow::TYPE_CIRCLES,
         {Kivo::TRect<int>(200, 300, 0, 0), Kivo::TRect<int>(790, 100, 0, 0),
          Kivo::TRect<int>(400, kScreenH + 10, 0, 0)});
  // The device record is shared, so the flag is put back as soon as Init has used it.
  device.mIsPhone = phone;
  EXPECT_TRUE(w.mHasFade);
  EXPECT_FLOAT_EQ(w.mFadeOutSpeed, 10.0f);
  ASSERT_NE(w.mFadeSprite, nullptr);
  Kivo::KivoImage* picture = w.mFadeSprite->texture.Get();
  ASSERT_NE(picture, nullptr);
  const gltest::Image img = drawn(*picture, kScreenW, kScreenH);
  ASSERT_EQ(img.width, kScreenW);
  EXPECT_EQ(img.at(0, 0), (gltest::RGBA{0, 0, 0, 180}));
  EXPECT_EQ(img.at(200, 300).a, 0);
  // Columns 249 and 251 lie just inside and just outside the radius around 200; column 250, the
  // edge itself, is left unchecked.
  EXPECT_EQ(img.at(249, 300).a, 0);
  EXPECT_EQ(img.at(251, 300).a, 180);
  EXPECT_EQ(img.at(799, 100).a, 0) << "clipped at the right edge";
  // The disc at x 790 would reach column 840. Unclipped, the end of row 100 would land in the
  // first columns of row 101.
  EXPECT_EQ(img.at(0, 101).a, 180) << "not wrapped onto the next row";
  // The centre is at y 610, so a disc that was only clipped would have cleared this row.
  EXPECT_EQ(img.at(400, kScreenH - 1).a, 180) << "the disc below the screen is skipped";
}

// Slide state 1 lowers the slide value and state 2 raises it. Both get a frame of zero length
// first, where a division by the frame time would give an infinite value or NaN, and then a normal
// frame.
TEST_F(TutorialTextWindowTest, AFrameOfNoTimeKeepsTheSlideAndAlphaFinite) {
  for (int state : {1, 2}) {
    SCOPED_TRACE(state);
    TTutorialTextWindow w;
    // The cast selects the store overload of Init, since a bare null would not tell it from the
    // one for the win window.
    w.Init(Kivo::TRect<int>(10, 10, 100, 50), static_cast<Kivo::StoreViewer*>(nullptr));
    w.mStoreViewer = reinterpret_cast<Kivo::StoreViewer*>(&w);  // an owner, never called
    w.mHandSlideStarted = true;  // the hand's own slide-in has run
    w.mSlideState = state;
    w.mSlideValue = -5;
    w.UpdateF(0);
    EXPECT_TRUE(std::isfinite(w.mSlideValue));
    EXPECT_FLOAT_EQ(w.mSlideValue, -5) << "no time, no slide";
    EXPECT_GE(w.mAlpha, 0);
    EXPECT_LE(w.mAlpha, 255);
    w.UpdateF(1.0f / 60);  // u = 1/0.6 a frame: 1.2 of the span
    // From -5, a move of 1.2 ends at -6.2 in state 1 and at -3.8 in state 2.
    EXPECT_FLOAT_EQ(w.mSlideValue, state == 1 ? -6.2f : -3.8f);
  }
}

// Follows the window through its states: waiting for the profile flag, sliding in while the timer
// runs, the hand playing, and sliding out after a tap.
TEST_F(TutorialTextWindowTest, TheLevelWonHandStartsOneSecondAfterTheStarsHaveCounted) {
  Kivo::ProfileServices* profile = Kivo::GetNeighbours().profile;
  // The flag lives in the shared profile and not in the window, so one left from before would end
  // the wait at once.
  profile->RemoveBoolValue("m3_addStarsFinish");
  TTutorialTextWindow w;
  // The pointer selects the win window's form of Init. No win window lies behind it, so the steps
  // taken here must not call through it.
  w.Init(Kivo::TRect<int>(100, 100, 200, 80), reinterpret_cast<Kivo::TPuzzleWinWindow*>(&w));
  w.AddAnim("tap_anim", "images/tutorial/hand.json", "touch_left", Kivo::KivoVector2(200, 140));
  ASSERT_NE(w.mHandManager->GetAnim("tap_anim"), nullptr) << "the hand skeleton loads";
  const float dt = 1.0f / 60;
  // Two seconds of frames, longer than the hand's own delay, so it is the missing flag that holds
  // it back and not the timer.
  for (int i = 0; i < 120; ++i) w.UpdateF(dt);
  EXPECT_TRUE(w.mWaiting) << "waits for the win window's stars";
  EXPECT_FALSE(w.mHandPlaying);
  EXPECT_EQ(w.mSlideState, 0);
  profile->SetBoolValue("m3_addStarsFinish", true);
  w.UpdateF(dt);
  EXPECT_FALSE(w.mWaiting);
  EXPECT_FALSE(profile->GetBoolValue("m3_addStarsFinish", false)) << "the flag is taken";
  EXPECT_EQ(w.mSlideState, 2) << "slides in";
  // Counts from the update that ended the wait, hence the start at 1; the limit of 200 keeps the
  // loop from running forever if the hand does not start.
  int frames = 1;
  while (!w.mHandPlaying && frames < 200) {
    w.UpdateF(dt);
    ++frames;
  }
  // The timer runs at twice the frame time and starts the hand past 2:
  // about a second after the wait.
  EXPECT_GE(frames, 60);
  // At twice the frame time each update adds 1/30, so 2 is passed after about 60 updates; the
  // range leaves room for rounding.
  EXPECT_LE(frames, 62);
  EXPECT_EQ(w.mHandManager->GetAnim("tap_anim")->currentAnim, "touch_left");
  // A tap on the highlight presses the owner and slides the window out.
  w.MouseDown(150, 120, 1);
  // The tap at (150, 120) lies inside the highlight, which spans x 100 to 300 and y 100 to 180.
  EXPECT_TRUE(w.mHandPressed);
  EXPECT_EQ(w.mSlideState, 1);
}

// Uses the game's real resource list, so renaming or moving the dialog's pictures out of either
// group fails here.
TEST_F(TutorialTextWindowTest, TheBoardsAndTheMapsGroupsHoldTheDialogsPictures) {
  // The game's own texture groups: the board's while a level runs, the map's
  // on the map; the dialog asks them for its dragon and panel.
  ASSERT_TRUE(testsupport::writeFile(
      asset("properties/res.xml"),
      testsupport::readFile(testsupport::sourceDir() + "/content/assets/properties/res.xml")));
  for (const char* group : {"match3_test", "map"}) {
    SCOPED_TRACE(group);
    TResourceManager::GetInstance()->LoadXml(group, false);
    // Capturing starts after the group is loaded, so only messages from the window's own lookups
    // count.
    testsupport::LogCapture log;
    TTutorialTextWindow w;
    w.Init(Kivo::KivoVector2(300, 100), 50, L"text", false, true, false,
           TTutorialTextWindow::TYPE_DIALOG, {});
    EXPECT_FALSE(log.contains("TEXTURE NOT FOUND"));
    EXPECT_EQ(w.mPanelSprite->GetTextureWidth(), 640);
    EXPECT_EQ(w.mDragonSprite->GetTextureWidth(), 160);
  }
}

// Checks the shipped layout numbers against the 1334 x 750 game screen, not the 800 x 600 test
// surface. With a panel of 640 x 220, a dialog's x may be at most 694 and its y at most 530.
TEST_F(TutorialTextWindowTest, TheContentsDialogPlacesAndStoreButtonLieOnTheGameScreen) {
  // The game screen the layout numbers are written for, whatever the surface.
  constexpr float kGameW = 1334, kGameH = 750;
  ASSERT_TRUE(testsupport::writeFile(
      asset("properties/panels_settings.xml"),
      testsupport::readFile(testsupport::sourceDir() +
                            "/content/assets/properties/panels_settings.xml")));
  Kivo::Settings::Reload();
  Kivo::Settings::ExtractInterfaceSettings_all();
  const std::map<std::string, int> steps =
      Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"TutorialWindow"));
  const std::map<std::string, int> text =
      Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"TutorialTextWindow"));
  std::vector<std::pair<std::string, Kivo::KivoVector2>> places;
  // Ids are read from 1 until the first one without an x, so a gap in the numbering ends the list
  // early. An x without its y makes at() throw, which fails the test.
  for (int id = 1; steps.count("window_pos_" + std::to_string(id) + "_x"); ++id) {
    const std::string key = "window_pos_" + std::to_string(id);
    places.emplace_back(key, Kivo::KivoVector2(static_cast<float>(steps.at(key + "_x")),
                                               static_cast<float>(steps.at(key + "_y"))));
  }
  // With no places the loop below would check nothing and still pass.
  ASSERT_FALSE(places.empty());
  ASSERT_TRUE(text.count("window_pos_x"));
  // The layout fixes only x for this window, so y is given as 0.
  places.emplace_back("window_pos_x", Kivo::KivoVector2(static_cast<float>(text.at("window_pos_x")), 0));
  for (const auto& place : places) {
    SCOPED_TRACE(place.first);
    TTutorialTextWindow w;
    w.Init(place.second, 0, L"", false, false, false, TTutorialTextWindow::TYPE_DIALOG, {});
    // The dragon's place is relative to the dialog, so the two are added to get its left edge on
    // the screen.
    EXPECT_GE(w.mDialogX + w.mDragonX, 0) << "the dragon";
    EXPECT_LE(w.mDialogX + w.mPanelSprite->GetTextureWidth(), kGameW);
    EXPECT_GE(w.mDialogY, 0);
    EXPECT_LE(w.mDialogY + w.mPanelSprite->GetTextureHeight(), kGameH);
  }
  const std::map<std::string, int> upper =
      Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"UpperInterface"));
  EXPECT_LE(upper.at("open_store_btn_x") + upper.at("open_store_btn_aw"), kGameW);
  EXPECT_LE(upper.at("open_store_btn_y") + upper.at("open_store_btn_ah"), kGameH);
}

// The window gets its numbers and the castle's number through replaceable functions, so no real
// map parameters are needed. Chest and castle are both checked for the picture found and for the
// transform set on their holder.
TEST_F(TutorialTextWindowTest, TheChestCountsItsStarsAndTheCastleTakesItsNumbersPicture) {
  ASSERT_TRUE(testsupport::writeFile(
      asset("properties/res.xml"),
      "<root><group name=\"tutorial\">"
      "<res name=\"tutorial_chest\" image=\"images/tutorial/tutorial_chest.xml\" atlas=\"1\"/>"
      "<res name=\"tutorial_castle_1\" image=\"images/tutorial/tutorial_castle_1.xml\""
      " atlas=\"1\"/></group></root>"));
  TResourceManager::GetInstance()->LoadXml("tutorial", false);
  // The map's building parameters, by name.
  std::map<std::string, int> params;
  // The function refers to the local map, so it must be taken out before the test ends; a later
  // call would reach a map that is gone.
  TTutorialTextWindow::Owners::paramInt = [&](TParams*, const std::string& key, int fallback) {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
  };
  TTutorialTextWindow::Owners::castleNumber = [](TParams*) { return 1; };
  const struct {
    // The expected digits read 12/12, 4/12 and 7/0. The number after the slash is the stars, with
    // -3 shown as 0, and each digit and the slash is a sprite of its own.
    int stars, allStars, addStars;
    std::vector<std::string> digits;
  } cases[] = {
      {12, 30, 4, {"number_1", "number_2", "slash", "number_1", "number_2"}},
      {12, 0, 4, {"number_4", "slash", "number_1", "number_2"}},
      {-3, 5, 7, {"number_7", "slash", "number_0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stars);
    // Filled before Init, which reads the values to build the digits.
    params = {{"stars", c.stars}, {"allstars", c.allStars}, {"addstars", c.addStars},
              {"activebuild", 1}};
    TTutorialTextWindow w;
    // Null will do here, because the functions set above ignore the object they are given.
    w.SetParams(nullptr);
    w.Init(Kivo::KivoVector2(0, 0), 0, L"", false, false, false, TTutorialTextWindow::TYPE_CHEST,
           {});
    ASSERT_NE(w.mObjectAtlas, nullptr);
    EXPECT_FLOAT_EQ(w.mObjectScale, 16.0f / 23.0f);
    std::vector<std::string> digits;
    for (const auto& d : w.mDigitSprites) digits.push_back(d->frameName);
    EXPECT_EQ(digits, c.digits);
    EXPECT_EQ(w.mDigitSprites[0]->GetParent(), w.mChestHolder.get()) << "an active building shows it";
    w.SetChestPos(Kivo::KivoVector2(300, 200), 2.0f);
    // The position goes into the translation part of the matrix and the scale into its diagonal.
    EXPECT_FLOAT_EQ(w.mChestHolder->spec.transform.m20, 300);
    EXPECT_FLOAT_EQ(w.mChestHolder->spec.transform.m00, 2.0f);
  }
  TTutorialTextWindow castle;
  // Set before Init, which looks up the castle's picture; the resource list above has it as
  // tutorial_castle_1.
  castle.mCastleTextureName = "castle_1";
  castle.Init(Kivo::KivoVector2(0, 0), 0, L"", false, false, false, TTutorialTextWindow::TYPE_CASTLE,
              {});
  ASSERT_NE(castle.mObjectAtlas, nullptr);
  EXPECT_FLOAT_EQ(castle.mCastleW, 140);
  EXPECT_FLOAT_EQ(castle.mCastleH, 160);
  castle.SetCastlePos(Kivo::KivoVector2(500, 400), 1.0f, 2.0f);
  // The holder stands half the picture's height above the given point: 400 - 80 = 320.
  EXPECT_FLOAT_EQ(castle.mCastleHolder->spec.transform.m21, 400 - 160 / 2.0f);
  EXPECT_FLOAT_EQ(castle.mCastleHolder->spec.transform.m00, 2.0f);
  // Both functions are static and outlive the test, so they are cleared for the tests that follow.
  TTutorialTextWindow::Owners::paramInt = nullptr;
  TTutorialTextWindow::Owners::castleNumber = nullptr;
}

}  // namespace
