// Flying windows over the real centre stage on a 1024-wide headless surface:
// the fly path and fade sampled over time, the popup queue's order and
// return codes, removal of a window that stands under another, and the
// cached background composed once and then read from its PNG.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/shell/windows/FlyingWindow.h"
#include "game/shell/windows/WidgetQueue.h"
#include "tests/foundation/stage/StageTestSupport.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"

namespace {

using gltest::RGBA;
using Log = std::vector<std::string>;

constexpr int kW = 1024, kH = 256;

// Logs the end of each flight and its own deletion, so a test can check both the order of events
// and who frees the window. The log is held by reference and has to outlive the window.
class Window : public Kivo::FlyingWindow {
 public:
  Window(Log& log, const std::string& name) : log_(log), name_(name) {}
  ~Window() override { log_.push_back(name_ + " deleted"); }
  void OnFlyEnd(bool arrived) override {
    log_.push_back(name_ + (arrived ? " arrived" : " gone"));
  }

 private:
  Log& log_;
  std::string name_;
};

// An owner as the menu and the board are: a queue, and the stage listener
// that frees it for the next window.
class Owner : public Kivo::WidgetQueue, public VoruZuvuder::StageListener {
 public:
  Owner(Log& log, const std::string& name) : log_(log), name_(name) {}
  // Clearing the inherited mShowing lets a later Check_queue put the next window on the stage. The
  // logged name and code show which window came back and with what result.
  void OnPop(Kivo::KivoString actor, int code) override {
    mShowing = false;
    log_.push_back(name_ + " OnPop " + Kivo::KivoStringToString(actor) + " " +
                   std::to_string(code));
  }

 private:
  Log& log_;
  std::string name_;
};

// An opaque white screen under the windows, so the fade shows as grey.
class Backdrop : public Kivo::Widget {
 public:
  void Draw(Kivo::Graphics* g) override {
    g->SetColor(Kivo::KivoColor(255, 255, 255, 255));
    g->FillRect(0, 0, mWidth, mHeight);
  }
};

using App = stagetest::WithWidgetManager<graphicstest::TestApp>;

class FlyingWindowTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    // This pointer is global and outlasts a fixture, so a target left by an earlier test is
    // dropped before the new app draws.
    Kivo::Graphics::gCurrentRenderTarget = nullptr;
    app_.reset(new App(kW, kH, display_, kW, kH, true));
    stage_ = VoruZuvuder::Stage::GetCenterStage();
    app_->GetWidgetManager()->AddWidget(stage_);
    backdrop_.Resize(0, 0, kW, kH);
    stage_->Push(L"backdrop", &backdrop_, nullptr, false, 0);
  }
  void TearDown() override {
    // The stage lets go of its actors first, then the app deletes what was queued for deletion.
    // Both need the app and its widget manager, so app_ is reset after the stage is shut down.
    stage_->CleanUp();
    app_->ProcessSafeDeleteList();
    app_->GetWidgetManager()->RemoveWidget(stage_);
    VoruZuvuder::Stage::ShutdownCenterStage();
    app_.reset();
    Kivo::Graphics::Finalize();
    imagetest::ImageTest::TearDown();
  }
  // One frame: the queue may push a window first, so that window already moves in this frame.
  // Deletion comes last, so a window that ends its flight here is gone from memory when Step
  // returns. Without an owner no queue is checked.
  void Step(float dt, Owner* owner = nullptr) {
    if (owner) owner->Check_queue();
    app_->GetWidgetManager()->UpdateFrame(dt);
    app_->GetWidgetManager()->UpdateFrameF(dt);
    app_->ProcessSafeDeleteList();
  }
  // Steps of 1/60 s until the log holds the line, at most n; the steps run.
  int StepsUntil(const std::string& line, Owner* owner, int n = 120) {
    // The log is not cleared here: a line left from before would match after the first step, so
    // callers clear it when that could happen. The log is searched after the whole step, so it may
    // already hold later lines of the same step. The result is -1 when the line does not come.
    for (int i = 1; i <= n; ++i) {
      Step(1.0f / 60, owner);
      for (const auto& l : log_)
        if (l == line) return i;
    }
    return -1;
  }
  gltest::Image Screen() {
    // The counter gives each capture its own file name within a test.
    return graphicstest::drawWidgetTree(app_->GetWidgetManager(), kW, kH,
                                        dir_.file("screen" + std::to_string(++screens_)));
  }
  std::string Actors() const {
    // The names are joined without a separator in the stage's order, and the backdrop is left out,
    // so an empty string means that no window is showing.
    std::string s;
    for (const auto& a : stage_->GetActors())
      if (a.GetActorWidget() != &backdrop_) s += Kivo::KivoStringToString(a.GetActorName());
    return s;
  }

  std::unique_ptr<App> app_;
  Backdrop backdrop_;
  VoruZuvuder::Stage* stage_ = nullptr;
  // Windows still on the stage at the end of a test are freed in TearDown, after the test's locals
  // are gone. What they write to therefore belongs to the fixture.
  Log log_;
  stagetest::Log stageLog_;
  int parentDeleted_ = 0;
  int screens_ = 0;
};

TEST_F(FlyingWindowTest, QueuedWindowsShowOneAtATimeAlongThePathAndHandTheirCodesBack) {
  Owner owner(log_, "owner");
  Window* a = new Window(log_, "A");
  EXPECT_TRUE(owner.Push_to_queue(L"A", a, &owner));
  // A name already waiting is refused, and the queue deletes the window it was handed, so the
  // caller must not use that pointer again.
  EXPECT_FALSE(owner.Push_to_queue(L"A", new Window(log_, "A2"), &owner));
  EXPECT_TRUE(owner.Push_to_queue(L"B", new Window(log_, "B"), &owner));
  EXPECT_EQ(log_, Log{"A2 deleted"});  // the skipped copy is not leaked
  // Queued but not yet shown, the window already waits a full screen width off the left edge.
  EXPECT_EQ(a->mX, -kW);

  // Steps of 87.5 ms are 8.75 fly units: t = -26.25, -17.5, -8.75, 0.
  struct Sample {
    int x, alpha, grey;
  };
  // The flight starts at t = -35 and moves 100 units a second. The alpha is (35 + t) * 166 / 35
  // cut to a whole number: at t = -26.25 that is 8.75 * 166 / 35 = 41.5, so 41. The grey is what
  // black of that alpha leaves of the white backdrop, 255 - 41 = 214. The x of 43 is the overshoot
  // past the resting place, from which the window comes back to 0.
  const Sample samples[] = {{-468, 41, 214}, {-113, 83, 172}, {43, 124, 131}, {0, 166, 89}};
  for (const Sample& s : samples) {
    Step(0.0875f, &owner);
    EXPECT_EQ(Actors(), "A");
    const gltest::Image screen = Screen();
    SCOPED_TRACE(s.x);
    EXPECT_EQ(a->mX, s.x);
    EXPECT_EQ(a->GetFadeAlpha(), s.alpha);
    // The fade covers the whole screen, also where the window is not.
    for (int px : {5, kW - 5})
      EXPECT_TRUE(rendertest::near(screen.at(px, 100), RGBA{uint8_t(s.grey), uint8_t(s.grey),
                                                             uint8_t(s.grey), screen.at(px, 100).a},
                                   4))
          << px << " is " << screen.at(px, 100);
  }
  EXPECT_EQ(a->GetFlyState(), Kivo::FlyingWindow::kIdle);
  EXPECT_EQ(log_.back(), "A arrived");

  // Set before the window leaves, since the code is handed to OnPop when the flight out ends.
  a->SetReturnCode(7);
  a->Hide();
  log_.clear();
  const int steps = StepsUntil("owner OnPop A 7", &owner);
  // That is 0.45 s, or 27 steps of 1/60 s.
  EXPECT_EQ(steps, 27);  // 45 fly units at 100 a second
  // The pop and the deletion fall in the same step as the end of the flight, and the owner hears
  // of the pop while the window still exists.
  EXPECT_EQ(log_, (Log{"A gone", "owner OnPop A 7", "A deleted"}));
  EXPECT_EQ(Actors(), "");
  // The queue is checked at the start of a step, before A was popped in the last one, so B needs
  // one more step to appear.
  Step(1.0f / 60, &owner);
  EXPECT_EQ(Actors(), "B");
  EXPECT_TRUE(owner.GetQueue().empty());
  // The owner goes before the fixture: its window leaves the stage first.
  log_.clear();
  stage_->PopActor(stage_->GetActors().back().GetActorWidget(), 0, 0);
  // No Step runs here, so the deletion queued by the pop has to be carried out by hand.
  app_->ProcessSafeDeleteList();
  EXPECT_EQ(log_, (Log{"owner OnPop B 0", "B deleted"}));
}

TEST_F(FlyingWindowTest, AWindowClosingUnderAnotherRemovesOnlyItselfWithItsOwnCode) {
  Owner lower(log_, "lower"), upper(log_, "upper");
  Window* x = new Window(log_, "X");
  Window* y = new Window(log_, "Y");
  // Pushed straight onto the stage, each with its own listener, so neither queue takes part and
  // the steps below need no owner.
  stage_->Push(L"X", x, &lower, false, 0);
  stage_->Push(L"Y", y, &upper, false, 0);
  ASSERT_NE(StepsUntil("Y arrived", nullptr), -1);
  log_.clear();
  x->SetReturnCode(3);
  x->Hide();
  ASSERT_NE(StepsUntil("X deleted", nullptr), -1);
  // X is not the top actor when it closes. Its code 3 has to reach its own listener, and Y must
  // stay.
  EXPECT_EQ(log_, (Log{"X gone", "lower OnPop X 3", "X deleted"}));
  EXPECT_EQ(Actors(), "Y");
  log_.clear();
  y->SetReturnCode(4);
  y->Hide();
  ASSERT_NE(StepsUntil("Y deleted", nullptr), -1);
  EXPECT_EQ(log_, (Log{"Y gone", "upper OnPop Y 4", "Y deleted"}));
}

TEST_F(FlyingWindowTest, AWindowOfAnOrdinaryParentIsRemovedByItWithoutAPop) {
  Window* panel = new Window(log_, "P");
  Kivo::Widget* parent = new stagetest::Window(stageLog_, stage_, &parentDeleted_);
  stage_->Push(L"parent", parent, nullptr, false, 0);
  panel->Add(true);
  // The panel is a child of an actor and not an actor itself, so the stage has no listener to call
  // for it and its removal goes through the parent.
  parent->AddWidget(panel);
  panel->Hide();
  ASSERT_NE(StepsUntil("P deleted", nullptr), -1);
  EXPECT_EQ(log_, (Log{"P gone", "P deleted"}));
  EXPECT_EQ(Actors(), "parent");
  // The parent saw its own push and nothing more: the panel's closing did not pop it.
  EXPECT_EQ(stageLog_, stagetest::Log{"parent push"});
}

TEST_F(FlyingWindowTest, ZeroFlySpeedIsRefusedAndTheSameSpeedKeepsThePosition) {
  Window* w = new Window(log_, "W");
  stage_->Push(L"W", w, nullptr, false, 0);
  Step(0.1f);
  const float pos = w->GetFlyPos();
  // 35 is the speed already in use, so setting it again must not restart or shift the flight.
  w->SetFlySpeed(35);
  EXPECT_EQ(w->GetFlyPos(), pos);
  w->SetFlySpeed(0);
  EXPECT_EQ(w->GetFlyPos(), pos);
  // Called for the drawing alone, and the picture is dropped: the alpha is read after a draw here,
  // as in the path test.
  Screen();
  // After 0.1 s the position is about -25, so the alpha is 10 * 166 / 35 = 47.4, cut to 47. The
  // divisor is still 35, which shows that the speed of 0 was not taken.
  EXPECT_EQ(w->GetFadeAlpha(), static_cast<int>((35 + pos) * 166 / 35));
}

class WindowBackgroundTest : public FlyingWindowTest {
 protected:
  void SetUp() override {
    FlyingWindowTest::SetUp();
    Kivo::gAppDataFolder = Kivo::StringToKivoString(dir_.file("appdata/"));
    testsupport::run("mkdir -p " + testsupport::shellQuote(dir_.file("properties")) + " " +
                     testsupport::shellQuote(dir_.file("appdata")));
    writeLayout();
    // The frame's borders and one part as common textures: red 8 x 4 bottom,
    // blue 3 x 8 sides, a green 10 x 6 part.
    testsupport::run("mkdir -p " + testsupport::shellQuote(dir_.file("art")));
    imagetest::writeImage(dir_.file("art/bottom.png"), 8, 4, std::vector<uint32_t>(32, 0xFFFF0000u));
    imagetest::writeImage(dir_.file("art/side.png"), 3, 8, std::vector<uint32_t>(24, 0xFF0000FFu));
    imagetest::writeImage(dir_.file("art/part.png"), 10, 6, std::vector<uint32_t>(60, 0xFF00FF00u));
    ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/res.xml"), R"(<root><group name="common">
      <res name="window.border_1" image="art/bottom"/>
      <res name="window.border_2" image="art/side"/>
      <res name="part" image="art/part"/></group></root>)"));
    // The textures and the resource list have to be on disk before this call, which loads the
    // common group.
    TResourceManager::GetInstance()->LoadCommon();
  }
  void TearDown() override {
    // The resources go while the app still exists, because the base TearDown destroys it. The data
    // folder is global and is cleared for the tests that follow.
    TResourceManager::Shutdown();
    Kivo::gAppDataFolder.clear();
    FlyingWindowTest::TearDown();
  }
  void writeLayout() {
    // The part named "missing" has no resource, and the picture has to be composed without it. The
    // scale of 2.5 makes the 10 wide part 25 wide.
    ASSERT_TRUE(testsupport::writeFile(
        dir_.file("properties/testWindow.xml"),
        R"(<root fw="60" fh="40" bgx="10" bgy="5" w="80" h="50">)"
        R"(<a file="missing" x="1"/><b file="part" x="20" y="12" scalex="2.5"/></root>)"));
  }
  Kivo::WindowBackground spec() const {
    // No sprite layer is set, so the plain spec asks for a picture alone.
    Kivo::WindowBackground s;
    s.cacheFile = "arts_window/testWindow.png";
    s.layout = "testWindow";
    s.pictureName = "testWindow%d";
    return s;
  }
  std::string cache() const { return dir_.file("appdata/arts_window/testWindow.png"); }
  static void expectParchment(const gltest::Image& img) {
    ASSERT_EQ(img.width, 80);
    ASSERT_EQ(img.height, 50);
    // Parchment inside the frame (10, 5, 60, 40), the borders along its
    // bottom and sides, the part stretched to 25 x 6 at (20, 12).
    struct Spot {
      int x, y;
      RGBA want;
    };
    // The frame spans x 10 to 70 and y 5 to 45. The bottom border, 4 high, covers y 41 to 45, and
    // the sides, 3 wide, cover x 10 to 13 and 67 to 70. The part ends at x = 45: green at 43
    // proves the stretch, since unstretched it would end at 30, and parchment at 46 proves that it
    // goes no further. The last two spots are outside the frame and stay transparent.
    const Spot spots[] = {{30, 30, {244, 234, 163, 255}}, {40, 43, {255, 0, 0, 255}},
                          {11, 20, {0, 0, 255, 255}},     {68, 20, {0, 0, 255, 255}},
                          {21, 14, {0, 255, 0, 255}},     {43, 17, {0, 255, 0, 255}},
                          {46, 14, {244, 234, 163, 255}}, {2, 2, {0, 0, 0, 0}},
                          {75, 48, {0, 0, 0, 0}}};
    for (const Spot& s : spots)
      EXPECT_TRUE(rendertest::near(img.at(s.x, s.y), s.want, 2))
          << s.x << "," << s.y << " is " << img.at(s.x, s.y);
  }
};

TEST_F(WindowBackgroundTest, ComposedOnTheFirstBuildAndReadFromItsPngOnTheSecond) {
  Kivo::SharedItemRef<Kivo::KivoImage> first = Kivo::CreateWindowBackground(spec());
  ASSERT_TRUE(first);
  expectParchment(gltest::decodePNG(cache()));
  // No side file with this ending may be left next to the finished cache.
  EXPECT_FALSE(testsupport::fileExists(cache().substr(0, cache().size() - 4) + ".part.png"));

  // With the layout gone the picture cannot be composed again, so the second one has to come from
  // the PNG.
  ASSERT_EQ(std::remove(dir_.file("properties/testWindow.xml").c_str()), 0);
  Kivo::SharedItemRef<Kivo::KivoImage> second = Kivo::CreateWindowBackground(spec());
  ASSERT_TRUE(second);
  EXPECT_EQ(second->GetWidth(), 80);
  EXPECT_EQ(second->GetHeight(), 50);
  // The first picture is still held, so a different address really means a different image.
  EXPECT_NE(second.Get(), first.Get());
}

TEST_F(WindowBackgroundTest, OnlyTheFirstNumberSignOfAPictureNameIsFilledIn) {
  // A layout's name can come from downloaded offers: its other signs stay text.
  Kivo::WindowBackground s = spec();
  s.pictureName = "odd%s%n%d%x%d";
  Kivo::SharedItemRef<Kivo::KivoImage> picture = Kivo::CreateWindowBackground(s);
  ASSERT_TRUE(picture);
  expectParchment(gltest::decodePNG(cache()));
  Kivo::ImageManager* images = Kivo::gKivoAppBase->GetImageManager();
  bool found = false;
  // The number put in for %d is not known here, so the names are tried in turn. The picture is
  // found when the image manager gives back the very same object for a name.
  for (int n = 1; n < 1000 && !found; ++n) {
    const std::string name = "odd%s%n" + std::to_string(n) + "%x%d";
    found = images->AddSharedImage(name).Get() == picture.Get();
  }
  EXPECT_TRUE(found);
}

TEST_F(WindowBackgroundTest, ATruncatedCacheFileIsComposedAgain) {
  // Nothing has been composed yet, so the cache's folder has to be made before the file is
  // planted.
  testsupport::run("mkdir -p " + testsupport::shellQuote(dir_.file("appdata/arts_window")));
  // These eight bytes are the PNG signature with no image after it: the file exists and starts
  // correctly, but cannot be decoded.
  ASSERT_TRUE(testsupport::writeFile(cache(), std::string("\x89PNG\r\n\x1a\n", 8)));
  Kivo::SharedItemRef<Kivo::KivoImage> picture = Kivo::CreateWindowBackground(spec());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetWidth(), 80);
  // Decoding the file itself shows that the bad cache was also replaced on disk.
  expectParchment(gltest::decodePNG(cache()));
}

// A window whose picture goes to a background sprite gets one of its
// layer from each way of making the picture, the picture as its texture
// (drawn, read back), or no texture when nothing could be made.
TEST_F(WindowBackgroundTest, TheBackgroundSpriteTakesThePictureHoweverItWasMade) {
  struct Case {
    const char* label;
    int layer;
    const char* layout;  // "" keeps the fixture's
    bool drawn;
  };
  // The order matters: the first case writes the cache that the second one reads. The third
  // deletes the cache and replaces the layout by one without w and h, so it has to come last.
  const Case cases[] = {
      {"composed", 0, "", true},
      {"from the cache", 1, "", true},
      {"no picture size", 0, R"(<root fw="60" fh="40"/>)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (*c.layout) {
      std::remove(cache().c_str());
      ASSERT_TRUE(testsupport::writeFile(dir_.file("properties/testWindow.xml"), c.layout));
    }
    Kivo::WindowBackground s = spec();
    s.spriteLayer = c.layer;
    std::shared_ptr<TSprite> sprite;
    Kivo::SharedItemRef<Kivo::KivoImage> picture = Kivo::CreateWindowBackground(s, &sprite);
    // The sprite is made even when there is no picture, and then just lacks a texture.
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetLayer(), c.layer);
    EXPECT_EQ(sprite->texture.Get() != nullptr, c.drawn);
    if (!c.drawn) continue;
    EXPECT_EQ(sprite->texture.Get(), picture.Get());
    Kivo::KivoImage target;
    target.Create(80, 50);
    ASSERT_TRUE(target.GetRavezImage()->makeRenderTarget(80, 50, true, false, false));
    target.GetRavezImage()->clearRenderTarget();
    {
      Kivo::Graphics g(&target);
      g.ClearClipRect();
      sprite->Draw(&g, Kivo::TDrawSpec(), -1);
      // Drawing is finished before the target is read back below.
      Kivo::Graphics::Finalize();
    }
    // The two cases that draw use layers 0 and 1, so their files do not collide.
    const std::string shot = dir_.file(std::string("sprite_") + std::to_string(c.layer));
    ASSERT_TRUE(target.saveTexture(Kivo::StringToKivoString(shot)));
    expectParchment(gltest::decodePNG(shot + ".png"));
  }
  // Without a layer no sprite is made.
  std::shared_ptr<TSprite> none;
  Kivo::CreateWindowBackground(spec(), &none);
  EXPECT_FALSE(none);
}

}  // namespace

namespace {

TEST_F(FlyingWindowTest, FromTheRightThePathIsMirrored) {
  Window* w = new Window(log_, "R");
  w->Initialization(false);
  EXPECT_EQ(w->mX, kW);
  stage_->Push(L"R", w, nullptr, false, 0);
  // One step of 17.5 units gives the mirror of the -113 that two steps of 8.75 gave from the left:
  // the place depends on t and not on how the time was cut up.
  Step(0.175f);  // t = -17.5
  EXPECT_EQ(w->mX, 113);
  Step(0.0875f);  // t = -8.75, past the overshoot's peak
  EXPECT_EQ(w->mX, -43);
}

}  // namespace
