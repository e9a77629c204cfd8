/*
 * Runs a real MDisplay and checks what comes out of it: event records for input, GL state and
 * pixels for clipping and matrices, and the choices read from JSON files. Tests on DisplayTest
 * have a GL surface and a window; the callback collects events in a global list, which seen()
 * turns into text and empties. Tests on DisplayConfigTest need no window: they write files to a
 * temporary asset root, set the device kind on a Java test class and call MDisplay's static
 * parsers.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstring>
#include <sstream>
#include <thread>

#include "halvex/android/Bridge.h"
#include "halvex/android/Natives.h"
#include "halvex/core/MMatrix.h"
#include "halvex/core/MPTK.h"
#include "halvex/display/MDisplay.h"
#include "halvex/render/MRender.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/GLProgram.h"
#include "host/GLState.h"
#include "host/Input.h"
#include "host/MatrixStack.h"
#include "tests/support/TestSupport.h"
#include "tests/support/fakes/FakeApplication.h"
#include "tests/support/gl/GLTestSupport.h"
#include "tests/support/jvm/TestJvm.h"

extern "C" {
// Declared here so that the tests can call the native entry point directly. They pass null for the
// environment and the object, so the joystick path must not use either.
JNIEXPORT void JNICALL Java_com_halvex_lib_HalvexActivity_nativeHandleJoystickKeyEvent(JNIEnv*,
                                                                                       jobject,
                                                                                       jint,
                                                                                       jboolean);
}

namespace {

// The callback receives nothing but the event, so what it collects has to be global. SetUp empties
// the list, or events of an earlier test would be counted.
std::vector<MEvent> gEvents;
// Keeps a copy, so the list does not depend on how long the sender's record lives.
bool record(MEvent* e) {
  gEvents.push_back(*e);
  return true;
}

// Prints just the fields that are compared for each type, so a failed comparison reads as text. A
// type without a case, such as 4, gives its number alone.
std::string describe(const MEvent& e) {
  std::ostringstream s;
  s << "type " << e.type;
  switch (e.type) {
    case 1:
    case 2:
    case 3: s << " at " << e.x << "," << e.y << " button " << e.button; break;
    case 6:
    case 7: s << " native " << e.nativeKey << " portable " << e.portableKey; break;
    case 11: s << " delta " << e.wheelDelta; break;
    case 100:
      s << " phase " << e.touch.touchPhase << " count " << e.touch.touchCount << " index "
        << e.touch.touchIndex << " of " << e.touch.touchSetSize << " at " << e.touch.touchX << ","
        << e.touch.touchY << " from " << e.touch.touchPrevX << "," << e.touch.touchPrevY;
      break;
    default: break;
  }
  return s.str();
}

// A display whose window covers a 1024x768 frame with a 1024x768 design.
class DisplayTest : public gltest::SurfaceTest {
 protected:
  void SetUp() override {
    gltest::SurfaceTest::SetUp();
    gEvents.clear();
    // Set before the window is made: with frame and design the same size, one design unit is one
    // pixel in the expected values.
    MDisplay::setActualWindowSize(1024, 768);
    display_ = MPTK::createMDisplay(false);
    ASSERT_TRUE(display_->createGameWindow(1024, 768, 32, true, "test", 0));
    // Registered last, so anything sent while the window is being made is not recorded.
    display_->setZURCallBack(record);
  }
  void TearDown() override {
    // The display goes first, while the surface under it still exists. A test that has deleted the
    // display itself must leave null here.
    delete display_;
    gltest::SurfaceTest::TearDown();
  }
  // Empties the list as it reads it, so each step of a test sees its own events and no earlier
  // ones.
  std::vector<std::string> seen() {
    std::vector<std::string> out;
    for (const MEvent& e : gEvents) out.push_back(describe(e));
    gEvents.clear();
    return out;
  }
  MDisplay* display_ = nullptr;
};

// The steps run in order on one display and build on each other: the second finger's move is
// reported "from 300,400" because the step before put it down there. Moving or removing a step
// changes what later ones expect.
TEST_F(DisplayTest, InputBecomesEventRecords) {
  using V = std::vector<std::string>;
  host::InputDispatcher* in = host::InputDispatcher::getInstance();
  // The records carry neither 7 nor 9: they number the fingers 0 and 1 in the order they came
  // down.
  const int ids[] = {7, 9};
  const float xs[] = {100, 300}, ys[] = {200, 400};
  // Positions after the move. Each finger is moved by a call of its own, so the set size is 1
  // while the count stays 2, the fingers still down.
  const float xs2[] = {110, 320}, ys2[] = {210, 420};

  struct Step {
    const char* what;
    std::function<void()> act;
    V expected;
  } steps[] = {
      {"joystick centre down",
       [] {
         // The flag picks the type, 6 for down and 7 for up. Key 23 is translated to 94, while 18
         // and 104, outside the table, both give 100.
         Java_com_halvex_lib_HalvexActivity_nativeHandleJoystickKeyEvent(nullptr, nullptr, 23,
                                                                         true);
       },
       V{"type 6 native 23 portable 94"}},
      {"joystick code below the table",
       [] {
         Java_com_halvex_lib_HalvexActivity_nativeHandleJoystickKeyEvent(nullptr, nullptr, 18,
                                                                         false);
       },
       V{"type 7 native 18 portable 100"}},
      {"joystick code above the table",
       [] {
         Java_com_halvex_lib_HalvexActivity_nativeHandleJoystickKeyEvent(nullptr, nullptr, 104,
                                                                         true);
       },
       V{"type 6 native 104 portable 100"}},
      {"joystick A up",
       [] {
         Java_com_halvex_lib_HalvexActivity_nativeHandleJoystickKeyEvent(nullptr, nullptr, 96,
                                                                         false);
       },
       V{"type 7 native 96 portable 7"}},
      {"two fingers down", [&] { in->touchesBegin(2, ids, xs, ys); },
       V{"type 3 at 100,200 button 1", "type 3 at 300,400 button 1",
         "type 100 phase 0 count 2 index 0 of 2 at 100,200 from 100,200",
         "type 100 phase 0 count 2 index 1 of 2 at 300,400 from 300,400"}},
      {"the second finger moves: no pointer move",
       [&] { in->touchesMove(1, ids + 1, xs2 + 1, ys2 + 1); },
       V{"type 100 phase 1 count 2 index 1 of 1 at 320,420 from 300,400"}},
      {"the first finger moves", [&] { in->touchesMove(1, ids, xs2, ys2); },
       V{"type 1 at 110,210 button 0",
         "type 100 phase 1 count 2 index 0 of 1 at 110,210 from 100,200"}},
      {"both cancelled", [&] { in->touchesCancel(2, ids, xs2, ys2); }, V{"type 4", "type 4"}},
      {"back key: one key-up", [&] { in->backKey(); }, V{"type 7 native 0 portable 24"}},
      {"menu key: nothing", [&] { in->menuKey(); }, V{}},
      {"wheel", [&] { in->wheel(120); }, V{"type 11 delta 120"}},
  };
  for (Step& s : steps) {
    s.act();
    EXPECT_EQ(seen(), s.expected) << s.what;
  }
}

TEST_F(DisplayTest, EventsWithoutCallbackAreDropped) {
  // Both ways in, the joystick entry point and the dispatcher, must cope with a missing callback.
  display_->setZURCallBack(nullptr);
  Java_com_halvex_lib_HalvexActivity_nativeHandleJoystickKeyEvent(nullptr, nullptr, 23, true);
  host::InputDispatcher::getInstance()->backKey();
  EXPECT_TRUE(gEvents.empty());
}

TEST_F(DisplayTest, ClipRectUsesDesignHeight) {
  display_->setClipRect(true, 10, 20, 110, 70);
  GLint box[4];
  glGetIntegerv(GL_SCISSOR_BOX, box);
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  // The arguments are edges, but GL takes a corner and a size and counts rows from the bottom: y
  // is 768 - 70 = 698, the width 110 - 10 = 100, the height 70 - 20 = 50.
  EXPECT_EQ(std::vector<GLint>(box, box + 4), (std::vector<GLint>{10, 698, 100, 50}));
  display_->setClipRect(false, 0, 0, 0, 0);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

  // In render-target mode the rectangle goes to GL as it is: the target's
  // rows follow the design y.
  display_->renderTargetMode = true;
  // Fractions are dropped: left 1.7 becomes 1, and the width is 10 whether the edges are cut first
  // (11 - 1) or their difference is (10.2).
  display_->setClipRect(true, 1.7f, 2, 11.9f, 12);
  glGetIntegerv(GL_SCISSOR_BOX, box);
  EXPECT_EQ(std::vector<GLint>(box, box + 4), (std::vector<GLint>{1, 2, 10, 10}));
  display_->setWorldView(0, 0, 0, 1, false);  // switches the clip off
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  display_->renderTargetMode = false;
}

// Draws the world-space square (0,0)-(10,10) in white with the current matrices.
void drawUnitSquare() {
  host::GLProgram* p = host::ShaderCache::getInstance()->positionUColor();
  // Uniforms go to the program in use, so this must come before the two uniform calls.
  host::gl::useProgram(p->program());
  p->setUniformsForBuiltins();
  glUniform4f(p->uniformLocation("u_color"), 1, 1, 1, 1);
  const float v[] = {0, 0, 10, 0, 0, 10, 10, 10};
  // Only positions are supplied. An array left enabled by earlier drawing would make GL read
  // through an old pointer.
  glDisableVertexAttribArray(host::kVertexAttrib_Color);
  glDisableVertexAttribArray(host::kVertexAttrib_TexCoords);
  glEnableVertexAttribArray(host::kVertexAttrib_Position);
  // The vertices are read from this local array at the draw call, so the array must outlive it.
  glVertexAttribPointer(host::kVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, v);
  // Writes the colour unblended, so the square is white whatever lies beneath.
  host::gl::blendFunc(GL_ONE, GL_ZERO);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// In the case with a 200x100 target, zoom 2 and position 300,300, the centre is 100,50 from the
// corner. The square's corner lands at 300 + 100 - 2 * 100 = 200 across and 300 + 50 - 2 * 50 =
// 250 down, and its sides grow to 20.
TEST_F(DisplayTest, WorldViewPlacesGeometry) {
  struct Case {
    int tw, th;
    float x, y, angle, zoom;
    int left, top, right, bottom;  // on screen, rows from the top; right and bottom exclusive
  } cases[] = {
      {0, 0, 100, 50, 0, 1, 100, 50, 110, 60},
      {0, 0, 100, 50, 0, 2, 100, 50, 120, 70},
      // A quarter turn sends x to y (y grows downwards on screen).
      {0, 0, 100, 50, 90, 2, 80, 50, 100, 70},
      // Rotation and zoom act about the centre of the target size.
      {200, 100, 300, 300, 0, 2, 200, 250, 220, 270},
      {200, 100, 300, 300, 180, 1, 490, 390, 500, 400},
  };
  for (const Case& c : cases) {
    display_->targetWidth = c.tw;
    display_->targetHeight = c.th;
    display_->setWorldView(c.x, c.y, c.angle, c.zoom, true);
    // The loop makes no glClear call itself. A square left from the case before would widen the
    // box: 80 to 100 drawn after 100 to 120 would read as 80 to 120.
    drawUnitSquare();
    gltest::Image frame = gltest::readFrame();
    gltest::Box b = gltest::boundingBox(frame, [](gltest::RGBA p) { return p.r > 128; });
    std::string what = "at " + std::to_string(c.x) + " angle " + std::to_string(c.angle) +
                       " zoom " + std::to_string(c.zoom);
    // The edges of an empty box say nothing, so the case stops here.
    ASSERT_FALSE(b.empty()) << what;
    EXPECT_EQ(b.left, c.left) << what;
    EXPECT_EQ(b.right, c.right) << what;
    // The image's rows count from the bottom. A square on screen rows 50 to 60 has its top at 718,
    // and 768 - 718 = 50.
    EXPECT_EQ(768 - b.top, c.top) << what;
    EXPECT_EQ(768 - b.bottom, c.bottom) << what;
  }
}

TEST_F(DisplayTest, WorldMatrixFlipsYTranslationAndIsIgnoredForTargets) {
  MMatrix m;
  m.translation(100, -50, 0);  // the y translation is negated on the way in
  display_->setWorldMatrix(m, true);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  drawUnitSquare();
  gltest::Image frame = gltest::readFrame();
  gltest::Box b = gltest::boundingBox(frame, [](gltest::RGBA p) { return p.r > 128; });
  EXPECT_EQ(b.left, 100);
  EXPECT_EQ(768 - b.top, 50);

  host::Mat4 before = host::currentMVP();
  display_->renderTargetMode = true;
  // Differs from the matrix set above, so a call that was not ignored would show in the
  // comparison.
  m.translation(1, 2, 3);
  display_->setWorldMatrix(m, true);
  host::Mat4 after = host::currentMVP();
  EXPECT_EQ(0, std::memcmp(before.m, after.m, sizeof before.m));
  display_->renderTargetMode = false;
}

TEST_F(DisplayTest, RenderPicturesForgetADeletedDisplay) {
  EXPECT_EQ(MRender::g_lpKWindow, display_);
  delete display_;
  // Makes the delete in TearDown do nothing.
  display_ = nullptr;
  EXPECT_EQ(MRender::g_lpKWindow, nullptr);
  // A render target made now has no display to tell its size.
  MRender picture;
  EXPECT_TRUE(picture.makeRenderTarget(8, 8));
  picture.beginRenderToTarget();
  picture.endRenderToTarget();
  EXPECT_FALSE(MRender::renderingToTarget);
}

// --- start-up configuration ---

class DisplayConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts with an empty asset root of its own and finds just the files it writes
    // there.
    host::FileUtils::getInstance()->setAssetRoot(dir_.path() + "/");
    TESTJVM_REQUIRE();
    JNIEnv* env = testjvm::env();
    testjvm::LocalFrame frame;
    jclass cls = testjvm::findClass("com/halvex/test/DeviceActivity");
    ASSERT_NE(cls, nullptr);
    // Makes the object without running a constructor.
    jobject activity = env->AllocObject(cls);
    BridgeSetActivity(env, activity);
  }
  void TearDown() override {
    BridgeSetActivity(testjvm::env(), nullptr);
    host::FileUtils::getInstance()->setAssetRoot("./");
  }
  // The two flags are static fields of the test class, so they can change between cases without a
  // new activity.
  void setDevice(bool phone, bool fireTV) {
    JNIEnv* env = testjvm::env();
    testjvm::LocalFrame frame;
    jclass cls = testjvm::findClass("com/halvex/test/DeviceActivity");
    env->SetStaticBooleanField(cls, env->GetStaticFieldID(cls, "phone", "Z"), phone);
    env->SetStaticBooleanField(cls, env->GetStaticFieldID(cls, "fireTV", "Z"), fireTV);
  }
  testsupport::TempDir dir_;
  testsupport::LogCapture log_;
};

// The comment inside the JSON is deliberate input: the parser has to accept it. The "tvbox" entry
// is an object where a list is expected.
const char* kDimensions = R"({
  // screen classes
  "android": {
    "phone": {"retina": [{"width": 1024, "height": 576, "key": "_177"},
                         {"width": 1136, "height": 640, "key": "_88"}],
              "standart": [{"width": 480, "height": 320, "key": "_150"}]},
    "tablet": {"retina": [], "standart": [{"width": 1024, "height": 768, "key": "_133"},
                                          {"width": 2048, "height": 1536, "key": "_133b"},
                                          {"width": 1280, "height": 800, "key": "_160"}]},
    "tvbox": {"retina": {"width": 1, "height": 1, "key": "not an array"}}
  }
})";

// The entry whose width to height ratio is nearest the window's wins. For 1920x1080, 1.7778, the
// 1024x576 entry matches exactly and 1136x640 gives 1.7750. The cases share the static result: the
// fire TV case expects "_160" because the case before chose it, so their order matters.
TEST_F(DisplayConfigTest, DimensionChoice) {
  ASSERT_TRUE(testsupport::writeFile(dir_.file("dimensions.json"), kDimensions));
  struct Case {
    bool phone, fireTV;
    int w, h;
    std::string key;
    bool errorLogged;
  } cases[] = {
      {true, false, 1920, 1080, "_177", false},  // 0.0000 against 0.0028: the first
      {false, false, 1024, 768, "_133", false},  // equal ratios: the earlier wins
      {false, false, 1280, 800, "_160", false},
      {false, true, 1280, 800, "_160", true},  // not an array: kept, "error in json"
      {true, false, 1136, 640, "_88", false},
  };
  for (const Case& c : cases) {
    // Without this the error of the fire TV case would still be found in the case after it.
    log_.clear();
    setDevice(c.phone, c.fireTV);
    MDisplay::setActualWindowSize(c.w, c.h);
    MDisplay::parseDimensions();
    EXPECT_EQ(MDisplay::getGameRatio().key, c.key) << c.w << "x" << c.h;
    EXPECT_EQ(log_.contains("error in json"), c.errorLogged) << c.w << "x" << c.h;
  }
}

TEST_F(DisplayConfigTest, MissingAndBrokenDimensionFiles) {
  MDisplay::parseDimensions();
  EXPECT_TRUE(log_.contains("dimensions.json doesn't exist"));
  // A second place is searched when the root has no such file; a broken file there gives a
  // different message from a missing one.
  ASSERT_TRUE(testsupport::run("mkdir -p " + dir_.file("1024/properties")) == 0);
  ASSERT_TRUE(testsupport::writeFile(dir_.file("1024/properties/dimensions.json"), "{ broken"));
  log_.clear();
  MDisplay::parseDimensions();
  EXPECT_TRUE(log_.contains("dimensions.json parse failed"));

  // Sizes no int can hold read as 0; the file is still used.
  setDevice(true, false);
  MDisplay::setActualWindowSize(1920, 1080);
  // The broken file still exists, yet the one in the root takes effect. With 0 for the oversized
  // numbers neither of the first two entries has a ratio near 1.7778, and 1024.9 is cut to 1024.
  ASSERT_TRUE(testsupport::writeFile(dir_.file("dimensions.json"), R"({"android": {"phone": {
      "retina": [{"width": 1e20, "height": 576, "key": "huge"},
                 {"width": 1024, "height": 18446744073709551615, "key": "wide"},
                 {"width": 1024.9, "height": 576, "key": "_177"}]}}})"));
  MDisplay::parseDimensions();
  EXPECT_EQ(MDisplay::getGameRatio().key, "_177");
  EXPECT_EQ(MDisplay::getGameRatio().width, 1024);
}

TEST_F(DisplayConfigTest, PropertiesAreReadOnce) {
  ASSERT_TRUE(testsupport::writeFile(
      dir_.file("properties.json"),
      R"({"config": {"company": "Acme", "game_title": "Jewel Road", "folder_title": 7}})"));
  // The parser delivers its values to this object, so it must exist before the call.
  testsupport::FakeApplication app;
  MDisplay::parseProperties();
  EXPECT_EQ(app.company, "Acme");
  EXPECT_EQ(app.title, "Jewel Road");
  EXPECT_EQ(app.folderTitle, "");  // not a string: read as empty
  // The file still says "Acme", so a second reading would overwrite this value.
  app.company = "changed";
  MDisplay::parseProperties();
  EXPECT_EQ(app.company, "changed");
}

}  // namespace
