// The coming-soon notice, the Google sign-in invitation and the events
// window on the real centre stage of a headless GL surface: where their
// parts stand, what each button and the back key do and the code each
// closes with; the sign-in reaching the desktop activity in a real JVM; the
// events window's background shared with the ask-friends window through one
// cache file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/economy/contract/NoticeWindows.h"
#include "game/economy/notices/ComingSoonWindow.h"
#include "game/economy/notices/ConnectGoogleInfo.h"
#include "game/economy/notices/EventsWindow.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/shell/windows/Button.h"
#include "halvex/core/MMainThreadQueue.h"
#include "tests/economy/notices/NoticeTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/desktop/DesktopBench.h"
#include "tests/support/jvm/TestJvm.h"

namespace {

using popuptest::Owner;

// Every test puts its window through an Owner's queue with Show, which runs 40 steps and expects
// the window to be idle before anything is measured. Positions are compared with numbers read from
// the layouts or worked out from the screen size, and colours are counted in a capture of the
// screen. The window is then acted on and stepped on by 90, and the owner's pops show its name and
// return code. The sign-in tests also read the bench's log, and the events tests add or remove the
// description and the cache file to decide where the background comes from.
constexpr int kBack = 98;

// The search resumes one character after the last match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Where a button's picture stands in the window (the screen's, once the
// window has flown in).
Kivo::TRect<int> RectOf(const Kivo::Button* b) { return b->mNominalRect; }

// Tap is protected in the base. The cases' lambdas reach it through a plain ComingSoonWindowTest
// reference, which C++ allows only when the name is public here.
class ComingSoonWindowTest : public noticetest::NoticeTest {
 public:
  using noticetest::NoticeTest::Tap;
};

TEST_F(ComingSoonWindowTest, ItStandsOnItsLayoutAndClosesWithZeroOnAnyButtonAndTheBackKey) {
  const int posY = Layout(L"ComingSoonWindow", "pos_y");
  // The lambdas capture nothing, so they fit a plain function pointer and get the fixture and the
  // window as arguments.
  const struct Case {
    const char* what;
    int strayCode;  // a code left on the window before it closes
    void (*close)(ComingSoonWindowTest&, Kivo::ComingSoonWindow&);
  } cases[] = {
      {"OK tapped", 0, [](ComingSoonWindowTest& t, Kivo::ComingSoonWindow& w) { t.Tap(w.GetOkButton()); }},
      {"a button of another id", 3, [](ComingSoonWindowTest&, Kivo::ComingSoonWindow& w) { w.ButtonDepress(7); }},
      {"the back key", 5, [](ComingSoonWindowTest&, Kivo::ComingSoonWindow& w) { w.KeyUp(kBack); }},
      {"the back key twice", 0,
       [](ComingSoonWindowTest&, Kivo::ComingSoonWindow& w) {
         // The first release starts the closing. The second must not add another pop, which the
         // one-element vector at the end of the loop would show.
         w.KeyUp(kBack);
         w.KeyUp(kBack);  // flying out: not the window's any more
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owner owner;
    auto* w = Show(owner, L"ComingSoonWindow", new Kivo::ComingSoonWindow);
    // The plate is centred across the screen at the layout's height; the
    // text hangs on the plate, the OK button at the plate's corner + its
    // offsets, in its picture's size.
    EXPECT_EQ(w->GetWindowX(), (kW - 640) / 2);
    EXPECT_EQ(w->GetWindowY(), posY);
    // m20 and m21 are the shift of the picture's transform. Here they hold the plate's top left
    // corner.
    EXPECT_FLOAT_EQ(w->GetPicture()->spec.transform.m20, (kW - 640) / 2.0f);
    EXPECT_FLOAT_EQ(w->GetPicture()->spec.transform.m21, static_cast<float>(posY));
    EXPECT_EQ(w->GetText()->GetParent(), w->GetPicture().get());
    EXPECT_EQ(w->GetText()->text, Text(L"IDS_COMING_SOON_WINDOW_TEXT"));
    EXPECT_FALSE(w->GetText()->text.empty());
    // The text is a child of the plate, so its shift is compared with the bare layout offset,
    // without the window's position.
    EXPECT_EQ(w->GetText()->spec.transform.m20, Layout(L"ComingSoonWindow", "text_x"));
    EXPECT_EQ(w->GetText()->spec.transform.m21, Layout(L"ComingSoonWindow", "text_y"));
    // The button's rectangle is in screen coordinates, unlike the text's shift, so the window's
    // corner is added to the layout's offsets.
    const Kivo::TRect<int> ok = RectOf(w->GetOkButton());
    EXPECT_EQ(ok.x, w->GetWindowX() + Layout(L"ComingSoonWindow", "btn_ok_x"));
    EXPECT_EQ(ok.y, posY + Layout(L"ComingSoonWindow", "btn_ok_y"));
    EXPECT_EQ(ok.width, 180);
    EXPECT_EQ(ok.height, 72);
    // The plate's dark inside is on the screen where the window says.
    const gltest::Image screen = Screen();
    // The sample is a block of 20 by 20 pixels, and all 400 must have exactly this colour. A plate
    // drawn a little off its place could fail here even with the right numbers above.
    EXPECT_EQ(Count(screen, w->GetWindowX() + 18, posY + 190, 20, 20, 52, 40, 96), 400);

    // A code of 3 or 5 set beforehand must not come through: closing has to put 0 in its place.
    w->SetReturnCode(c.strayCode);
    c.close(*this, *w);
    Steps(90, &owner);
    EXPECT_EQ(owner.pops, std::vector<std::string>{"ComingSoonWindow 0"});
  }
}

// This fixture adds a desktop bench running in the JVM, whose log shows whether a sign-in was
// started. Tap and Steps are made public because the cases' lambdas call them through a reference
// to this class.
class ConnectGoogleInfoTest : public noticetest::NoticeTest {
 public:
  using noticetest::NoticeTest::Tap;
  using popuptest::PopupTest::Steps;

 protected:
  void SetUp() override {
    noticetest::NoticeTest::SetUp();
    TESTJVM_REQUIRE();
    ASSERT_TRUE(bench_.start());
  }
  void TearDown() override {
    // Work still queued for the main thread is run while the fonts and the app are up, before the
    // base teardown takes them away.
    MMainThreadQueue::drain();
    noticetest::NoticeTest::TearDown();
  }
  // There is one bench for the whole test, so its log keeps growing from case to case.
  testsupport::DesktopBench bench_;
};

TEST_F(ConnectGoogleInfoTest, OkStartsTheSignInAndClosesWithZeroCloseAndTheBackKeyWithOne) {
  // The plate is centred on the screen; everything stands from its corner.
  const int left = (kW - 640) / 2, top = (kH - 400) / 2;
  // The code is what the window must close with, and signIns is how many new sign-in lines the
  // case adds to the log.
  const struct Case {
    const char* what;
    void (*act)(ConnectGoogleInfoTest&, Kivo::ConnectGoogleInfo&);
    int code, signIns;
  } cases[] = {
      {"OK", [](ConnectGoogleInfoTest& t, Kivo::ConnectGoogleInfo& w) { t.Tap(w.GetOkButton()); }, 0, 1},
      {"Close", [](ConnectGoogleInfoTest& t, Kivo::ConnectGoogleInfo& w) { t.Tap(w.GetCloseButton()); }, 1, 0},
      {"the back key", [](ConnectGoogleInfoTest&, Kivo::ConnectGoogleInfo& w) { w.KeyUp(kBack); }, 1, 0},
      {"OK, then Close while it flies out",
       [](ConnectGoogleInfoTest&, Kivo::ConnectGoogleInfo& w) {
         // OK settles the result. The Close that follows must not turn the code into 1, and the
         // second OK must not start another sign-in.
         w.ButtonDepress(Kivo::ConnectGoogleInfo::kOk);
         w.ButtonDepress(Kivo::ConnectGoogleInfo::kClose);
         w.ButtonDepress(Kivo::ConnectGoogleInfo::kOk);
       },
       0, 1},
      {"an unknown button, then the back key",
       [](ConnectGoogleInfoTest& t, Kivo::ConnectGoogleInfo& w) {
         // An id that is neither OK nor Close must leave the window open. The 60 steps give a
         // mistaken fly-out time to show.
         w.ButtonDepress(5);
         t.Steps(60);
         EXPECT_EQ(w.GetFlyState(), Kivo::FlyingWindow::kIdle) << "still open";
         w.KeyUp(kBack);
       },
       1, 0},
  };
  // A running total, because the log is never cleared: after the five cases it stands at 1, 1, 1,
  // 2 and 2.
  int signIns = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owner owner;
    auto* w = Show(owner, L"mConnectGoogle", new Kivo::ConnectGoogleInfo);
    // This picture is placed by its middle, so its shift is the screen's centre, while the
    // rectangles below are measured from the plate's top left corner.
    EXPECT_FLOAT_EQ(w->GetPicture()->spec.transform.m20, kW / 2.0f);
    EXPECT_FLOAT_EQ(w->GetPicture()->spec.transform.m21, kH / 2.0f);
    EXPECT_EQ(w->GetTitle(), Text(L"GOOGLEPLAY_TITLE"));
    EXPECT_EQ(w->GetDescription(), Text(L"GOOGLEPLAY_DESCR"));
    auto layout = [this](const char* key) { return Layout(L"ConnectGoogle", key); };
    EXPECT_EQ(w->GetTitleRect(), Kivo::TRect<int>(left + layout("title_x"), top + layout("title_y"),
                                                  layout("title_w"), layout("title_h")));
    EXPECT_EQ(w->GetDescriptionRect(),
              Kivo::TRect<int>(left + layout("description_x"), top + layout("description_y"),
                               layout("description_w"), layout("description_h")));
    EXPECT_EQ(RectOf(w->GetOkButton()),
              Kivo::TRect<int>(left + layout("button_ok_x"), top + layout("button_ok_y"), 180, 72));
    EXPECT_EQ(RectOf(w->GetCloseButton()),
              Kivo::TRect<int>(left + layout("close_btn_x"), top + layout("close_btn_y"), 64, 64));
    EXPECT_TRUE(w->GetOkButton()->IsVisible());
    EXPECT_TRUE(w->GetCloseButton()->IsVisible());
    // The title is written in white on the plate, clear of the close button.
    const Kivo::TRect<int> title = w->GetTitleRect();
    EXPECT_LE(title.x + title.width, RectOf(w->GetCloseButton()).x);
    // More than 20 white pixels prove that the title was drawn without tying the test to the
    // shapes of the letters.
    EXPECT_GT(Count(Screen(), title.x, title.y, title.width, title.height, 255, 255, 255), 20);

    c.act(*this, *w);
    Steps(90, &owner);
    EXPECT_EQ(owner.pops, std::vector<std::string>{"mConnectGoogle " + std::to_string(c.code)});
    signIns += c.signIns;
    // The line break in the searched text makes the match end with its log line. The whole log is
    // printed when the count is wrong.
    EXPECT_EQ(Occurrences(bench_.log(), "LoginToGoogle\n"), signIns) << bench_.log();
  }
}

// The cache file's path is kept in one place, as the tests check that it exists, read it,
// overwrite it and derive the shared picture's name from it.
class EventsWindowTest : public noticetest::NoticeTest {
 protected:
  std::string cache() const { return dir_.file("appdata/arts_window/askWindow.png"); }
};

TEST_F(EventsWindowTest, WithoutABackgroundItIsNotOpenedWithOneItClosesOnItsCrossOnly) {
  const std::string description = dir_.file("properties/AskFriends.xml");
  // The description is deleted for the first half and written back from this copy for the second.
  const std::string kept = testsupport::readFile(description);
  ASSERT_FALSE(kept.empty());
  {
    SCOPED_TRACE("no description, no cache");
    ASSERT_EQ(std::remove(description.c_str()), 0);
    testsupport::LogCapture log;
    // With neither source for the background the factory returns null, so a caller has to check
    // before queueing the window.
    EXPECT_EQ(Kivo::CreateEventsWindow(), nullptr);
    EXPECT_TRUE(log.contains("AskFriends.xml load error")) << testing::PrintToString(log.lines());
    EXPECT_FALSE(testsupport::fileExists(cache()));
    // The same failure seen from the window itself: Init reports false and no close button has
    // been made.
    Kivo::EventsWindow bare;
    EXPECT_FALSE(bare.Init());
    EXPECT_EQ(bare.GetCloseButton(), nullptr);
  }
  SCOPED_TRACE("with its description");
  // A fresh name for the picture: the failed one above stays registered.
  app_->GetImageManager()->RemoveSharedImage(L"AskFriends", L"");
  ASSERT_TRUE(testsupport::writeFile(description, kept));
  Owner owner;
  Kivo::FlyingWindow* made = Kivo::CreateEventsWindow();
  ASSERT_NE(made, nullptr);
  // The factory returns the base type, and the cast gives access to the background, the root and
  // the close button.
  auto* w = Show(owner, L"EventsWindow", dynamic_cast<Kivo::EventsWindow*>(made));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(testsupport::fileExists(cache()));
  ASSERT_EQ(w->GetBackground()->GetWidth(), 760);
  ASSERT_EQ(w->GetBackground()->GetHeight(), 540);
  const int x0 = (kW - 760) / 2, y0 = (kH - 540) / 2;
  EXPECT_FLOAT_EQ(w->GetRoot()->spec.transform.m20, static_cast<float>(x0));
  EXPECT_FLOAT_EQ(w->GetRoot()->spec.transform.m21, static_cast<float>(y0));
  const Kivo::TRect<int> cross = RectOf(w->GetCloseButton());
  EXPECT_EQ(cross, Kivo::TRect<int>(x0 + Layout(L"EventsWindow", "close_x"),
                                    y0 + Layout(L"EventsWindow", "close_y"), 64, 64));
  // The back key is not the window's.
  w->KeyUp(kBack);
  // Long enough for a fly-out to show if the back key had started one.
  Steps(60, &owner);
  EXPECT_EQ(w->GetFlyState(), Kivo::FlyingWindow::kIdle);
  EXPECT_TRUE(owner.pops.empty());
  // The click zone reaches past the cross's corner.
  Click(cross.x - 3, cross.y - 3);
  Steps(90, &owner);
  EXPECT_EQ(owner.pops, std::vector<std::string>{"EventsWindow 0"});
}

TEST_F(EventsWindowTest, ItSharesTheAskFriendsWindowsCachedBackground) {
  const int x0 = (kW - 760) / 2, y0 = (kH - 540) / 2;
  {
    SCOPED_TRACE("composed once, then read back alike");
    Owner owner;
    auto* first = Show(owner, L"EventsWindow", dynamic_cast<Kivo::EventsWindow*>(Kivo::CreateEventsWindow()));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(testsupport::fileExists(cache()));
    // Captured before the window closes, as the reference for the copy read from the cache.
    const gltest::Image composed = Screen();
    first->ButtonDepress(Kivo::EventsWindow::kClose);
    Steps(90, &owner);
    // Without its description the picture can only come from the cache.
    ASSERT_EQ(std::remove(dir_.file("properties/AskFriends.xml").c_str()), 0);
    auto* second = Show(owner, L"EventsWindow", dynamic_cast<Kivo::EventsWindow*>(Kivo::CreateEventsWindow()));
    ASSERT_NE(second, nullptr);
    const gltest::Image cached = Screen();
    int differing = 0;
    // Every third pixel both ways is compared, 254 by 180 samples, and only in red, green and
    // blue.
    for (int y = y0; y < y0 + 540; y += 3)
      for (int x = x0; x < x0 + 760; x += 3) {
        const gltest::RGBA a = composed.at(x, y), b = cached.at(x, y);
        differing += a.r != b.r || a.g != b.g || a.b != b.b;
      }
    EXPECT_EQ(differing, 0);
    // Two blank screens would also be alike, so the first must really show the picture: over
    // 100000 of its 410400 pixels have this colour.
    EXPECT_GT(Count(composed, x0, y0, 760, 540, 244, 234, 163), 100000) << "the parchment";
    second->ButtonDepress(Kivo::EventsWindow::kClose);
    Steps(90, &owner);
  }
  SCOPED_TRACE("a cache file the ask-friends window wrote first");
  // The shared picture goes by the cache path without its last four characters, ".png". It is
  // dropped so that the next window has to read the new file.
  app_->GetImageManager()->RemoveSharedImage(Kivo::StringToKivoString(cache().substr(0, cache().size() - 4)), L"");
  // Its own size, too: the window centres whatever picture the file holds.
  imagetest::writeImage(cache(), 100, 60, std::vector<uint32_t>(100 * 60, 0xFF2050C0u));
  // The bytes are kept to prove below that opening the window leaves the file untouched.
  const std::string theirs = testsupport::readFile(cache());
  Owner owner;
  auto* w = Show(owner, L"EventsWindow", dynamic_cast<Kivo::EventsWindow*>(Kivo::CreateEventsWindow()));
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->GetRoot()->spec.transform.m20, (kW - 100) / 2.0f);
  EXPECT_FLOAT_EQ(w->GetRoot()->spec.transform.m21, (kH - 60) / 2.0f);
  const gltest::Image screen = Screen();
  // The file's colour 0xFF2050C0 is alpha, red, green and blue in turn, so all 6000 pixels must
  // read 0x20, 0x50, 0xC0.
  EXPECT_EQ(Count(screen, (kW - 100) / 2, (kH - 60) / 2, 100, 60, 0x20, 0x50, 0xC0), 100 * 60);
  EXPECT_EQ(testsupport::readFile(cache()), theirs) << "loaded, not written again";
  w->ButtonDepress(Kivo::EventsWindow::kClose);
  Steps(90, &owner);
  EXPECT_EQ(owner.pops, std::vector<std::string>{"EventsWindow 0"});
}

}  // namespace
