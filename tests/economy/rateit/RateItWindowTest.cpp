// The rate window as the map queues it, on the real stage of a headless GL
// surface: its layout with and without its picture, the fade, the pop with
// code 0, and the store link reaching Java through the bridge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/contract/RateItWindow.h"
#include "game/economy/rateit/RateItWindow.h"
#include "game/shell/windows/Button.h"
#include "tests/economy/EconomyWindowTest.h"
#include "tests/halvex/bridge/TestActivity.h"

namespace {

using popuptest::Owner;

// A 160 x 80 picture at (320, 260) of the 800 x 600 screen; a 20 x 20
// close button at (460, 265) and a 60 x 30 rate button at (370, 305).
class RateItWindowTest : public economytest::EconomyWindowTest {
 protected:
  // The base set-up must come first, since the pictures, layout and texts are written into its
  // folder and read through its app. The log is emptied at the end, so a test finds just the Java
  // calls it caused itself.
  void SetUp() override {
    economytest::EconomyWindowTest::SetUp();
    TESTJVM_REQUIRE();
    ASSERT_TRUE(testactivity::install());
    // On the 800 x 600 screen a 160 x 80 picture is centred at ((800 - 160) / 2, (600 - 80) / 2) =
    // (320, 260). The click points and rectangles in the tests below are counted from that corner.
    picture("images/rateit/base", 160, 80, 0xFF2080E0u);
    picture("images/commons/buttons/btn_close", 20, 20, 0xFFFF0000u);
    picture("images/commons/buttons/btn_rate", 60, 30, 0xFF00FF00u);
    // The two Btn entries give a button's offset on the picture and the BtnRect entries its touch
    // area; the close button thus lands at (320 + 140, 260 + 5) = (460, 265).
    layout(R"(<RateItWindow><textRect1 x="10" y="5" w="150" h="30"/><textRect2 x="10" y="35" w="180" h="20"/>
      <exitBtn x="140" y="5" h="20"/><exitBtnRect x="0" w="20" y="0"/>
      <rateitBtn x="50" y="45" h="30"/><rateitBtnRect x="0" w="60" y="0" h="30"/></RateItWindow>)");
    Link("https://store.example/rate");
    testactivity::takeLog();
  }
  // The stage is emptied and the pending deletes are run while stage_ and app_ still exist; the
  // base TearDown comes last for that reason.
  void TearDown() override {
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    economytest::EconomyWindowTest::TearDown();
  }
  // Passes title, body and link together, so the first two stay the same when a test changes the
  // link. The link goes into the XML unescaped and must hold no & or < character.
  void Link(const std::string& link) {
    texts(R"(<String id="RATE">Rate us</String><String id="RATE_TEXT">Tell others</String>)"
          R"(<String id="GP_LINK">)" + link + "</String>");
  }
  // Makes the window through the factory, queues it under its name and runs one step, so the fade
  // has already begun when the caller gets the pointer. The checks are EXPECT because an ASSERT
  // cannot be used in a function that returns a value.
  Kivo::RateItWindow* Queue(Owner& owner) {
    Kivo::Widget* made = Kivo::CreateRateItWindow();
    auto* window = dynamic_cast<Kivo::RateItWindow*>(made);
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(owner.Push_to_queue(L"RateItWindow", made, &owner));
    Steps(1, &owner);
    return window;
  }
  // Returns the address of the first OpenUrl entry: the marker is 8 characters long, so
  // "OpenUrl|abc|" gives end 11 and a length of 11 - 0 - 8 = 3. Without a closing bar the rest of
  // the log is taken. An empty result means no call, or a call with an empty address.
  static std::string Opened(const std::string& log) {
    const size_t at = log.find("OpenUrl|");
    if (at == std::string::npos) return "";
    const size_t end = log.find('|', at + 8);
    return log.substr(at + 8, end == std::string::npos ? end : end - at - 8);
  }
};

TEST_F(RateItWindowTest, TheWindowIsLaidOutOnItsPictureOrOnTheScreenCentre) {
  struct Case {
    const char* what;
    bool art;
    int left, top;
  } cases[] = {{"with its picture", true, 320, 260}, {"without it", false, 400, 300}};
  // The case with the picture has to run first, because the other one deletes the file for good.
  // With no picture there is no size to centre, and the window's corner is the screen centre
  // itself, (400, 300).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.art) {
      std::remove(dir_.file("images/rateit/base.png").c_str());
      // Deleting the file is not enough: the image the first case loaded may still be shared by
      // the image manager and would be found again.
      app_->GetImageManager()->RemoveSharedImage(L"images/rateit/base", L"");
    }
    Kivo::RateItWindow window;
    EXPECT_EQ(window.GetLeft(), c.left);
    EXPECT_EQ(window.GetTop(), c.top);
    EXPECT_EQ(window.GetTitle(), L"Rate us");
    EXPECT_EQ(window.GetBody(), L"Tell others");
    EXPECT_EQ(window.GetTitleRect(), Kivo::TRect<int>(c.left + 10, c.top + 5, 150, 30));
    EXPECT_EQ(window.GetBodyRect(), Kivo::TRect<int>(c.left + 10, c.top + 35, 180, 20));
    Kivo::Button* close = window.GetButton(Kivo::RateItWindow::kCloseId);
    Kivo::Button* rate = window.GetButton(Kivo::RateItWindow::kRateId);
    EXPECT_EQ(close->mNominalRect, Kivo::TRect<int>(c.left + 140, c.top + 5, 20, 20));
    EXPECT_EQ(rate->mNominalRect, Kivo::TRect<int>(c.left + 50, c.top + 45, 60, 30));
    EXPECT_EQ(rate->GetRect().width, 60);
    EXPECT_EQ(rate->GetRect().height, 30);
    // This window was constructed but not queued or stepped, so its fade has not started.
    EXPECT_EQ(window.GetAlpha(), 0);
    EXPECT_EQ(window.GetDim(), 0);
  }
}

TEST_F(RateItWindowTest, ItFadesInDimmingTheScreenAndPopsWithZeroOnceFadedOut) {
  Owner owner;
  Kivo::RateItWindow* window = Queue(owner);
  EXPECT_EQ(window->mWidth, kW);
  EXPECT_EQ(window->mHeight, kH);
  // One step takes the fade to 4/60 of its way along a quarter sine: sin(0.1047) is about 0.1045,
  // which gives an alpha of 26 out of 255 and a dim of 17 out of 166 after truncation.
  EXPECT_EQ(window->GetAlpha(), static_cast<int>(std::sin(4.0f / 60 * 1.57079633f) * 255));
  EXPECT_EQ(window->GetDim(), static_cast<int>(std::sin(4.0f / 60 * 1.57079633f) * 166));
  // Quit is ignored until the window is shown, so the fade-in below runs on as if it had not been
  // called.
  window->Quit();  // not shown yet
  // At 4/60 a step the fade needs 15 steps. Queue ran one, so these 13 make 14 (56/60, still
  // fading) and the next two make 16, past the end.
  Steps(13, &owner);
  EXPECT_FALSE(window->IsShown());
  EXPECT_FALSE(window->IsQuitting());
  Steps(2, &owner);
  EXPECT_TRUE(window->IsShown());
  EXPECT_EQ(window->GetAlpha(), 255);
  EXPECT_EQ(window->GetDim(), 166);
  // the picture takes each frame's alpha at the next frame's draw
  Screen();
  const gltest::Image img = Screen();
  // The point lies on the picture but left of both texts, which start at x = 330, and clear of
  // both buttons, so it shows the plain colour 0x2080E0.
  const gltest::RGBA plate = img.at(322, 330);
  EXPECT_EQ(plate.r, 0x20);
  EXPECT_EQ(plate.b, 0xE0);

  Click(470, 275);  // close
  // The press may take some steps to reach the window, so the loop waits for it, with 30 steps as
  // the limit.
  for (int i = 0; i < 30 && !window->IsQuitting(); ++i) Steps(1, &owner);
  ASSERT_TRUE(window->IsQuitting());
  EXPECT_FALSE(window->IsShown());
  // Neither a second press nor a direct Quit may restart the fade-out or cause a second pop.
  Click(470, 275);  // a second close while fading out
  window->Quit();
  Steps(10, &owner);
  EXPECT_TRUE(owner.pops.empty());
  Steps(10, &owner);
  EXPECT_EQ(owner.pops, std::vector<std::string>{"RateItWindow 0"});
  // Further steps must not report the pop again. From the pop on, the test asks the owner and the
  // stage and no longer uses the window pointer.
  Steps(5, &owner);
  EXPECT_EQ(owner.pops.size(), 1u);
  EXPECT_FALSE(stage_->IsActorExist(L"RateItWindow"));
  EXPECT_EQ(Opened(testactivity::takeLog()), "");
}

TEST_F(RateItWindowTest, RateOpensOnlyAStoreLinkAndFadesOutEitherWay) {
  struct Case {
    const char* link;
    const char* opened;
  } cases[] = {
      {"https://store.example/rate", "https://store.example/rate"},
      {"market://details?id=game", "market://details?id=game"},
      {"", ""},
      {"javascript:alert(1)", ""},
      {"file:///etc/passwd", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    Link(c.link);
    // A new owner for each case keeps the pops apart, and reading the log below empties it, so an
    // address opened in one case cannot satisfy the next.
    Owner owner;
    Kivo::RateItWindow* window = Queue(owner);
    Steps(20, &owner);
    ASSERT_TRUE(window->IsShown());
    // This is the middle of the rate button, which spans 370 to 429 across and 305 to 334 down.
    Click(400, 320);  // rate
    for (int i = 0; i < 30 && !window->IsQuitting(); ++i) Steps(1, &owner);
    EXPECT_TRUE(window->IsQuitting());
    EXPECT_EQ(Opened(testactivity::takeLog()), c.opened);
    Steps(30, &owner);
    EXPECT_EQ(owner.pops, std::vector<std::string>{"RateItWindow 0"});
  }
}

// The link and the closing are separate effects of the press: the link opens at once, while the
// Quit is ignored because the window is not shown yet.
TEST_F(RateItWindowTest, ARatePressDuringTheFadeInOpensTheLinkButKeepsTheWindow) {
  Owner owner;
  Kivo::RateItWindow* window = Queue(owner);
  Click(400, 320);
  std::string opened;
  for (int i = 0; i < 30 && opened.empty(); ++i) {
    Steps(1, &owner);
    // Taking the log empties it, so the address has to be kept from the step in which it turns up.
    opened = Opened(testactivity::takeLog());
  }
  EXPECT_EQ(opened, "https://store.example/rate");
  // Forty steps are more than the rest of the fade-in and a whole fade-out, so a wrongly accepted
  // Quit would have popped the window by now.
  Steps(40, &owner);
  EXPECT_TRUE(window->IsShown());
  EXPECT_FALSE(window->IsQuitting());
  EXPECT_TRUE(owner.pops.empty());
  Click(470, 275);
  Steps(60, &owner);
  EXPECT_EQ(owner.pops, std::vector<std::string>{"RateItWindow 0"});
}

// The game's own art, layout group and texts: the window sits on its plate
// and both buttons can be reached.
class RateItContentTest : public RateItWindowTest {
 protected:
  void SetUp() override {
    RateItWindowTest::SetUp();
    const std::string scripts = testsupport::sourceDir() + "/content/scripts/";
    for (const char* script : {"make_rateit_art.py", "make_window_art.py"})
      ASSERT_EQ(testsupport::run(testsupport::python() + " " + testsupport::shellQuote(scripts + script) +
                                 " --out " + testsupport::shellQuote(dir_.path())),
                0);
    const std::string properties = testsupport::sourceDir() + "/content/assets/properties/";
    for (const char* file : {"panels_settings.xml", "default.xml"})
      ASSERT_EQ(testsupport::run("cp " + testsupport::shellQuote(properties + file) + " " +
                                 testsupport::shellQuote(dir_.file(std::string("properties/") + file))),
                0);
    // The base set-up has already loaded the small test layout and texts. Both are loaded again
    // here, after the copies are in place; done earlier, the window would still use the test's
    // values.
    Kivo::Settings::ShutDown();
    Kivo::Settings::ExtractInterfaceSettings_all();
    ASSERT_TRUE(app_->LoadProperties());
  }
};

TEST_F(RateItContentTest, TheGamesWindowSitsOnItsPlateWithBothButtonsOnIt) {
  Kivo::RateItWindow window;
  EXPECT_EQ(window.GetLeft(), (kW - 640) / 2);
  EXPECT_EQ(window.GetTop(), (kH - 400) / 2);
  EXPECT_FALSE(window.GetTitle().empty());
  EXPECT_FALSE(window.GetBody().empty());
  const Kivo::TRect<int> plate(window.GetLeft(), window.GetTop(), 640, 400);
  for (int id : {Kivo::RateItWindow::kCloseId, Kivo::RateItWindow::kRateId}) {
    SCOPED_TRACE(id);
    Kivo::Button* button = window.GetButton(id);
    // The button's rectangle is relative to the button, so its position is added before comparing
    // it with the plate, which is in screen coordinates.
    Kivo::TRect<int> zone = button->GetRect();
    zone.x += button->mX;
    zone.y += button->mY;
    EXPECT_GT(zone.width, 40);
    EXPECT_GT(zone.height, 40);
    EXPECT_TRUE(plate.Contains(zone.x, zone.y));
    // The far edge is exclusive, so the last pixel inside is at x + width - 1; without the - 1 a
    // zone ending flush with the plate would fail.
    EXPECT_TRUE(plate.Contains(zone.x + zone.width - 1, zone.y + zone.height - 1));
  }
  for (const Kivo::TRect<int>& text : {window.GetTitleRect(), window.GetBodyRect()}) {
    EXPECT_TRUE(plate.Contains(text.x, text.y));
    EXPECT_TRUE(plate.Contains(text.x + text.width - 1, text.y + text.height - 1));
  }
  // The link in the game's own texts must pass the store link check, or the rate button would open
  // nothing.
  EXPECT_TRUE(Kivo::RateItWindow::IsStoreLink(app_->GetPropertiesString(L"GP_LINK")));
}

}  // namespace
