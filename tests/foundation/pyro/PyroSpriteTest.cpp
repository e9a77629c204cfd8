/*
 * Plays particle effects as sprites on a clock moved by hand and judges them by the box of pixels
 * they leave in a rendered frame. A test hangs an effect under the root sprite with add(), steps
 * time with frames(), which runs the centre updater list, and then reads back what draw()
 * rendered. The updater list, the particle library and the device are reached statically and are
 * shared by all effects, so the fixture and the tests have to leave them clean for the next test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "halvex/render/CGraphics_ZUR.h"
#include "host/FileUtils.h"
#include "tests/halvex/render/RenderTestSupport.h"
#include "tests/platform/pyro/PyroTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using rendertest::Rect;
using rendertest::drawnBox;

// The application the sprites read their clock and display from.
class ClockApp : public Kivo::KivoAppBase {
 public:
  uint32_t GetClock() override { return now; }
  uint32_t now = 1000;
};

// One white 10-pixel particle that stays where it is born.
const std::string kStill = "pyro 1\n" + pyrotest::texture("w") +
                           "emitter still\n texture w\n burst 1\n life 100 100\n size 0 10\n"
                           " blend normal\nend\n";
// One particle flying right at 100 pixels a second.
const std::string kFlying = "pyro 1\n" + pyrotest::texture("w") +
                            "emitter fly\n texture w\n burst 1\n life 100 100\n speed 100 100\n"
                            " size 0 10\n blend normal\nend\n";
// A steady stream of short-lived particles where the emitter is.
const std::string kStream = "pyro 1\n" + pyrotest::texture("w") +
                            "emitter stream\n texture w\n rate 120\n life 0.1 0.1\n size 0 6\n"
                            " blend normal\nend\n";

// Owns the application, the root sprite and the effect files of one test. The base class comes up
// first and goes down last, because the display handed to the application is its own.
class PyroSpriteTest : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    app_ = std::make_unique<ClockApp>();
    app_->SetMDisplay(display_);
    host::FileUtils::getInstance()->setAssetRoot(dir_.path());
    // Effects are asked for by bare name but looked up in the 1024 folder under the asset root, so
    // the files have to be written there.
    std::filesystem::create_directories(dir_.file("1024"));
    write("still.pyro", kStill);
    write("flying.pyro", kFlying);
    write("stream.pyro", kStream);
    root_ = TSprite::Create(0);
  }
  void TearDown() override {
    // The root lets go of its effects before the library and device they share are destroyed, and
    // the application gives up the display before it goes itself.
    root_.reset();
    TMyPyro::DestroyPyroGraphics();
    app_->SetMDisplay(nullptr);
    app_.reset();
    host::FileUtils::getInstance()->setAssetRoot("");
    RenderTest::TearDown();
  }
  void write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(testsupport::writeFile(dir_.file("1024/" + name), text));
  }
  // n frames of 1/60 s (as whole milliseconds, the clock's unit) through
  // the centre list, as the stage runs it.
  void frames(int n, int ms = 16) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the update, so each pass sees the new time.
      app_->now += uint32_t(ms);
      UpdaterList::Centre().UpdateUpdaters();
    }
  }
  gltest::Image draw() {
    // Clearing first keeps the remains of an earlier draw out of the box that is measured.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    Kivo::Graphics g;
    root_->Draw(&g, Kivo::TDrawSpec(), -1);
    return gltest::readFrame();
  }
  std::shared_ptr<TMyPyro> add(const wchar_t* file, float x, float y,
                               TSprite::Ptr parent = nullptr) {
    // The sprite tree keeps its own reference to the effect, so dropping the returned pointer
    // alone does not destroy it.
    auto fx = TMyPyro::Create(1, file, x, y);
    (parent ? parent : root_)->AddChild(fx);
    return fx;
  }

  std::unique_ptr<ClockApp> app_;
  TSprite::Ptr root_;
};

TEST_F(PyroSpriteTest, AnEffectFollowsItsParentNotItsOwnSpec) {
  TSprite::Ptr parent = TSprite::Create(0);
  root_->AddChild(parent);
  parent->spec.transform.m20 = 300;
  parent->spec.transform.m21 = 200;
  auto fx = add(L"stream.pyro", 20, 10, parent);
  frames(3);
  // Births are centred on parent plus offset: (300 + 20, 200 + 10) = (320, 210). A 6-pixel
  // particle reaches 3 pixels each way, and the bounds leave 3 more.
  const Rect first = drawnBox(draw());
  EXPECT_GE(first.left, 314);
  EXPECT_LE(first.right, 326);
  EXPECT_GE(first.top, 204);
  EXPECT_LE(first.bottom, 216);
  ASSERT_FALSE(first.empty());

  // The effect's own spec plays no part in where particles are born.
  fx->spec.transform.m20 = 500;
  parent->spec.transform.m20 = 800;
  parent->spec.transform.m21 = 600;
  // 12 * 16 = 192 ms, against a life of 100 ms. The survivors were all born at (820, 610); had the
  // effect's own 500 counted, the box would lie far to the right.
  frames(12);  // long enough for the old particles to die
  const Rect moved = drawnBox(draw());
  EXPECT_GE(moved.left, 814);
  EXPECT_LE(moved.right, 826);
  EXPECT_GE(moved.top, 604);
  EXPECT_LE(moved.bottom, 616);
}

TEST_F(PyroSpriteTest, ParticlesMoveAtTheirAuthoredSpeed) {
  auto fx = add(L"flying.pyro", 100, 500);
  frames(1);    // the first update only reads the clock
  frames(101);  // 1.616 s; the particle is born in the first of them
  const Rect box = drawnBox(draw());
  // 100 px/s over 1.6 s, once a frame, not twice.
  EXPECT_NEAR((box.left + box.right) / 2.0, 100 + 160, 1.5) << box;
  // Nothing pulls the particle up or down: its centre stays at 500 and half its 10 pixels lie
  // above.
  EXPECT_EQ(box.top, 495);
}

TEST_F(PyroSpriteTest, PauseStopsEverythingAndDropsThePausedTime) {
  auto fx = add(L"flying.pyro", 100, 300);
  frames(1);
  frames(50);
  const Rect before = drawnBox(draw());
  const float time = fx->time;
  UpdaterList::Centre().SetPauseUpdaters(true);
  // Thirty passes of 100 ms move the clock on by three seconds while the list is paused.
  frames(30, 100);
  EXPECT_EQ(fx->time, time);
  EXPECT_TRUE(drawnBox(draw()).empty()) << "a paused effect draws nothing";
  // The pause is a state of the shared list, so it has to be lifted before the test ends or later
  // tests would stand still.
  UpdaterList::Centre().SetPauseUpdaters(false);
  EXPECT_EQ(drawnBox(draw()), before) << "it resumes where it stopped";
  // One frame after the pause must add 0.016 s, not 3.016 s.
  frames(1);
  EXPECT_NEAR(fx->time, time + 0.016f, 1e-5) << "the three paused seconds are not caught up";
}

TEST_F(PyroSpriteTest, AKilledEffectPlaysOutAndEnds) {
  auto fx = add(L"stream.pyro", 400, 400);
  frames(1);
  frames(10);
  EXPECT_TRUE(fx->IsActive());
  // Killing the emitter stops new births only. Particles live 100 ms, so after 2 frames (32 ms)
  // some remain, and after 8 (128 ms) the last has died and the effect turns inactive.
  fx->PyroKillEmitter();
  frames(2);
  EXPECT_TRUE(fx->IsActive()) << "its particles still live";
  EXPECT_FALSE(drawnBox(draw()).empty());
  frames(6);
  EXPECT_FALSE(fx->IsActive());
  EXPECT_TRUE(drawnBox(draw()).empty()) << "nothing is drawn while the sprite still exists";
}

TEST_F(PyroSpriteTest, EffectsShareOneLibraryAndDevice) {
  auto a = add(L"still.pyro", 100, 100);
  auto* library = TMyPyro::mParticleLibrary;
  auto* device = TMyPyro::mPyroGraphics;
  ASSERT_NE(library, nullptr);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->GetDisplay(), display_);
  auto b = add(L"still.pyro", 200, 100);
  EXPECT_EQ(TMyPyro::mParticleLibrary, library);
  EXPECT_EQ(TMyPyro::mPyroGraphics, device);
  frames(2);
  const gltest::Image frame = draw();
  // One box spans both particles: 10 pixels around x = 100 and x = 200 give 95 to 205, and y = 100
  // gives 95 to 105.
  EXPECT_EQ(drawnBox(frame), (Rect{95, 95, 205, 105}));
  a.reset();
  b.reset();
  // The local pointers are gone by now, so removing the children drops the last references and
  // destroys both effects.
  root_->RemoveChildren();
  EXPECT_EQ(UpdaterList::Centre().GetCount(), 0u) << "a destroyed effect leaves the list";
  // TearDown makes the same call again, so destroying twice has to be harmless.
  TMyPyro::DestroyPyroGraphics();
  EXPECT_EQ(TMyPyro::mParticleLibrary, nullptr);
  EXPECT_EQ(TMyPyro::mPyroGraphics, nullptr);
}

// Three ways to end up without an effect: an empty name, an absent file and a file that does not
// parse. The sprite is still created each time and must get through updates and draws with null
// members.
TEST_F(PyroSpriteTest, WithoutAnEffectNothingHappens) {
  testsupport::LogCapture log;
  auto none = add(L"", 10, 10);
  auto missing = add(L"missing.pyro", 10, 10);
  write("broken.pyro", "pyro 1\nemitter e\n");
  auto broken = add(L"broken.pyro", 10, 10);
  EXPECT_EQ(none->emitters, nullptr);
  EXPECT_EQ(missing->effect, nullptr);
  EXPECT_EQ(broken->effect, nullptr);
  frames(5);
  EXPECT_TRUE(drawnBox(draw()).empty());
  EXPECT_TRUE(log.contains("particle effect 1024/missing.pyro not found"));
  EXPECT_TRUE(log.contains("particle effect 1024/broken.pyro: line 2: emitter 'e' has no 'end'"));
}

TEST_F(PyroSpriteTest, TheFileAdapterReportsWhatItReallyRead) {
  write("ten.bin", "0123456789");
  TMyPyroResource io;
  // Unlike an effect's name, the adapter's path includes the 1024 folder.
  ASSERT_TRUE(io.Open(L"1024/ten.bin"));
  char buf[64];
  // The file holds 10 bytes: 4 are read, then the 6 that are left although 64 were asked for, then
  // 0 at the end.
  EXPECT_EQ(io.Read(buf, 4), 4);
  EXPECT_EQ(std::string(buf, 4), "0123");
  EXPECT_EQ(io.Read(buf, 64), 6) << "a short read is short";
  EXPECT_EQ(std::string(buf, 6), "456789");
  EXPECT_EQ(io.Read(buf, 64), 0);
  EXPECT_EQ(io.Write(buf, 1), 0);
  EXPECT_EQ(io.Seek(0, 0), 0);
  EXPECT_EQ(io.Tell(), 0);
  TMyPyroResource none;
  EXPECT_FALSE(none.Open(L"1024/absent.bin"));
  // Reading without an open file gives -1, which a caller can tell from the 0 at the end of a
  // file.
  EXPECT_EQ(none.Read(buf, 4), -1);
}

}  // namespace
