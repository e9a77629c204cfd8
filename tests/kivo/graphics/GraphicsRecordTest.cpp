// The drawing context against recording pictures and a recording display:
// the quads of the image calls, the render-target switches of PreDraw, the
// world matrix and clip it sends, the clip maths, shapes and polygon spans.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoRavezTransform.h"
#include "KivoRavez/geometry/Transform.h"
#include "halvex/render/MBatch.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"

namespace {

using graphicstest::Log;
using graphicstest::Quad;
using graphicstest::RecordingDisplay;
using graphicstest::RecordingImage;
using graphicstest::TestApp;
using Kivo::Graphics;
using Kivo::KivoColor;
using Kivo::KivoImage;
using Kivo::KivoMatrix3;
using Kivo::KivoVector2;
using Kivo::TPoint;
using Kivo::TRect;
typedef std::vector<std::string> Calls;

// Picture corners of the source rectangle.
std::array<float, 8> srcOf(float x, float y, float w, float h) {
  // Corners go top-left, top-right, bottom-right, bottom-left. The target helpers below use the
  // same order, so entry i of a source array belongs to entry i of a target array.
  return {x, y, x + w, y, x + w, y + h, x, y + h};
}
// Target corners of an upright quad from (x1, y1) to (x2, y2).
std::array<float, 8> upright(float x1, float y1, float x2, float y2) {
  return {x1, y1, x2, y1, x2, y2, x1, y2};
}
// The same quad mirrored left to right: the picture's left edge on the right.
std::array<float, 8> mirrored(float x1, float y1, float x2, float y2) {
  // The corner order still follows the picture, not the screen: entry 0 is the picture's top-left
  // corner, which now lies at x2.
  return {x2, y1, x1, y1, x1, y2, x2, y2};
}

::testing::AssertionResult sameCorners(const std::array<float, 8>& got,
                                       const std::array<float, 8>& want) {
  // Corners are compared one coordinate at a time with a tolerance of 0.001, since turned quads go
  // through sine and cosine and need not come out exact.
  for (int i = 0; i < 8; ++i)
    if (std::fabs(got[i] - want[i]) > 1e-3f) {
      // The first mismatch reports all eight numbers of both sides, because one wrong coordinate
      // says little about whether a quad was shifted, turned or mirrored.
      std::string g, w;
      for (int k = 0; k < 8; ++k) {
        g += graphicstest::fmt(got[k]) + " ";
        w += graphicstest::fmt(want[k]) + " ";
      }
      return ::testing::AssertionFailure() << "got " << g << "want " << w;
    }
  return ::testing::AssertionSuccess();
}

// Each test gets a fresh log, display and application. The pictures are locals of the test body
// and write to the same log, so the order of calls across pictures and display can be checked.
class GraphicsRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current target is static and outlives a context, so a pointer left by an earlier test
    // would change which begin and end calls the next one sees.
    Graphics::gCurrentRenderTarget = nullptr;
    display_ = new RecordingDisplay(log_);
    // 1024 x 768 is the size that the default clip and the screen size are checked against in the
    // tests below.
    app_ = new TestApp(display_, 1024, 768);
  }
  void TearDown() override {
    Graphics::gCurrentRenderTarget = nullptr;
    // The application was built with the display's pointer, so it goes first and the display after
    // it.
    delete app_;
    delete display_;
  }
  // Held by value, so it is still alive when TearDown deletes the display that was given it.
  Log log_;
  RecordingDisplay* display_ = nullptr;
  TestApp* app_ = nullptr;
};

// --- image calls -------------------------------------------------------------

TEST_F(GraphicsRecordTest, ImageCallsGiveTheirQuads) {
  RecordingImage target(log_, "target", 256, 256);
  RecordingImage img(log_, "img", 8, 4);
  // 16 x 8 in 2 x 2 cels of 8 x 4.
  RecordingImage cels(log_, "cels", 16, 8);
  cels.SetColumns(2);
  cels.SetRows(2);
  // With 2 columns, cel 3 is column 1, row 1, which is source (8, 4, 8, 4). Cel 7 lies past the
  // last one and must come back to that same source.
  cels.SetTotalCels(4);
  RecordingImage wrapping(log_, "wrap", 8, 4);
  // The anchored core looks at this mode: the same source reaching past the right edge is cut for
  // "img" and kept whole for this image.
  wrapping.SetTextureWrappingMode(1);

  KivoMatrix3 shifted;  // translation (5, 7) in column form
  // Drawn centred at (0, 0), the 8 x 4 picture has its middle at (5, 7), so it spans 5 - 4 = 1 to
  // 9 across and 7 - 2 = 5 to 9 down.
  shifted.m02 = 5;
  shifted.m12 = 7;
  KivoMatrix3 turned(0, 1, 0, -1, 0, 0, 0, 0, 1);  // (x, y) -> (y, -x)
  // Rectangles are x, y, width, height. The first two run from x = 4 to 12 on an image 8 wide, so
  // cutting them leaves (4, 0, 4, 4).
  const TRect<int> cut(4, 0, 8, 4), wideSrc(4, 0, 8, 4), cel11(8, 4, 8, 4);
  Kivo::Transform tShift;
  // (4, 2) is half of the 8 x 4 picture. The transform call centres the picture on its point, so
  // this shift brings the top-left corner back to the point: (10, 20) instead of (6, 18).
  tShift.Translate(4, 2);
  const Kivo::Transform tNone;

  // 8 x 4 turned by 90 degrees about its centre, top-left corner at (100, 100):
  // the corners (-4,-2) (4,-2) (4,2) (-4,2) become (y, -x), then + (4, 2).
  const std::array<float, 8> turnedAtCentre = {102, 106, 102, 98, 106, 98, 106, 106};

  // One row of the table: the call to make, the name of the picture expected in the log, and the
  // four corners expected on each side.
  struct Case {
    const char* what;
    std::function<void(Graphics&)> draw;
    const char* picture;
    std::array<float, 8> src, dst;
  } cases[] = {
      {"DrawImage at a point", [&](Graphics& g) { g.DrawImage(&img, 10, 20); }, "img",
       srcOf(0, 0, 8, 4), upright(10, 20, 18, 24)},
      {"DrawImageF at fractions", [&](Graphics& g) { g.DrawImageF(&img, 10.5f, 20.25f); }, "img",
       srcOf(0, 0, 8, 4), upright(10.5f, 20.25f, 18.5f, 24.25f)},
      // The centred core cuts the source to the image; the position still
      // comes from the source as given, so the cut part sits off-centre.
      {"centred core cuts the source", [&](Graphics& g) { g.DrawImage(&img, 10, 20, cut); }, "img",
       srcOf(4, 0, 4, 4), upright(12, 20, 16, 24)},
      {"anchored core cuts a non-wrapping image",
       [&](Graphics& g) {
         // The anchor (0, 0) puts the source's top-left corner on the point, so the cut 4 x 4 part
         // starts at x = 10. The centred case above starts at 12: its middle is 10 + 8 / 2 = 14,
         // less half of the 4 that remain.
         g.DrawImageMatrix(&img, KivoMatrix3(), wideSrc, 10, 20, {0, 0});
       },
       "img", srcOf(4, 0, 4, 4), upright(10, 20, 14, 24)},
      {"anchored core keeps the source of a wrapping image",
       [&](Graphics& g) {
         g.DrawImageMatrix(&wrapping, KivoMatrix3(), wideSrc, 10, 20, {0, 0});
       },
       "wrap", srcOf(4, 0, 8, 4), upright(10, 20, 18, 24)},
      {"DrawImage stretched into dest",
       [&](Graphics& g) { g.DrawImage(&img, TRect<int>(100, 50, 16, 12), TRect<int>(0, 0, 8, 4)); },
       "img", srcOf(0, 0, 8, 4), upright(100, 50, 116, 62)},
      {"DrawImage with a size", [&](Graphics& g) { g.DrawImage(&img, 5, 6, 16, 8); }, "img",
       srcOf(0, 0, 8, 4), upright(5, 6, 21, 14)},
      {"DrawImageF with a size", [&](Graphics& g) { g.DrawImageF(&img, 5, 6, 4, 2); }, "img",
       srcOf(0, 0, 8, 4), upright(5, 6, 9, 8)},
      {"DrawImageF with a size and a source",
       [&](Graphics& g) { g.DrawImageF(&img, 0, 0, 8, 8, TRect<int>(0, 0, 4, 4)); }, "img",
       srcOf(0, 0, 4, 4), upright(0, 0, 8, 8)},
      {"DrawImageBox draws the source at its size at the corner",
       [&](Graphics& g) {
         // Only the corner of the 100 x 100 destination counts. The 4 x 2 source is not stretched,
         // so the quad ends at 30 + 4 = 34 and 40 + 2 = 42.
         g.DrawImageBox(TRect<int>(2, 1, 4, 2), TRect<int>(30, 40, 100, 100), &img);
       },
       "img", srcOf(2, 1, 4, 2), upright(30, 40, 34, 42)},
      {"DrawImageBox of the whole image",
       [&](Graphics& g) { g.DrawImageBox(TRect<int>(30, 40, 100, 100), &img); }, "img",
       srcOf(0, 0, 8, 4), upright(30, 40, 38, 44)},
      // The source is truncated to (0, 0, 4, 2); the centre comes from 4.9.
      {"DrawImageBox with doubles",
       [&](Graphics& g) {
         // The centre is 1.5 + 4.9 / 2 = 3.95 across, and the truncated width of 4 reaches 2 to
         // each side, giving 1.95 to 5.95. Down, 2.5 + 2 / 2 = 3.5 gives 2.5 to 4.5.
         g.DrawImageBox(TRect<double>(0, 0, 4.9, 2), TRect<double>(1.5, 2.5, 50, 50), &img);
       },
       "img", srcOf(0, 0, 4, 2), upright(1.95f, 2.5f, 5.95f, 4.5f)},
      {"DrawImageCel by column and row", [&](Graphics& g) { g.DrawImageCel(&cels, 10, 20, 1, 1); },
       "cels", srcOf(8, 4, 8, 4), upright(10, 20, 18, 24)},
      {"DrawImageCel by number", [&](Graphics& g) { g.DrawImageCel(&cels, 10, 20, 3); }, "cels",
       srcOf(8, 4, 8, 4), upright(10, 20, 18, 24)},
      {"DrawImageCel by number wraps", [&](Graphics& g) { g.DrawImageCel(&cels, 10, 20, 7); },
       "cels", srcOf(8, 4, 8, 4), upright(10, 20, 18, 24)},
      {"DrawImageCel into dest",
       [&](Graphics& g) { g.DrawImageCel(&cels, TRect<int>(0, 0, 16, 8), 0, 1); }, "cels",
       srcOf(0, 4, 8, 4), upright(0, 0, 16, 8)},
      {"DrawImageMirror", [&](Graphics& g) { g.DrawImageMirror(&img, 10, 20, true); }, "img",
       srcOf(0, 0, 8, 4), mirrored(10, 20, 18, 24)},
      {"DrawImageMirror not mirrored", [&](Graphics& g) { g.DrawImageMirror(&img, 10, 20, false); },
       "img", srcOf(0, 0, 8, 4), upright(10, 20, 18, 24)},
      {"DrawImageMirror stretched",
       [&](Graphics& g) {
         // Mirroring swaps only the target's left and right corners. The source corners stay in
         // order and the stretch from 8 x 4 to 16 x 8 is unaffected.
         g.DrawImageMirror(&img, TRect<int>(0, 0, 16, 8), TRect<int>(0, 0, 8, 4), true);
       },
       "img", srcOf(0, 0, 8, 4), mirrored(0, 0, 16, 8)},
      // The point form gives the whole image's size as the destination.
      {"DrawImageMirror of a cel at a point stretches it to the image size",
       [&](Graphics& g) { g.DrawImageMirror(&cels, 10, 20, TRect<int>(8, 0, 8, 4), true); }, "cels",
       srcOf(8, 0, 8, 4), mirrored(10, 20, 26, 28)},
      {"DrawImageMirror2 keeps the source size",
       [&](Graphics& g) { g.DrawImageMirror2(&cels, 10, 20, TRect<int>(8, 0, 8, 4), true); },
       "cels", srcOf(8, 0, 8, 4), mirrored(10, 20, 18, 24)},
      {"DrawImageMirrorCel", [&](Graphics& g) { g.DrawImageMirrorCel(&cels, 10, 20, 1, true); },
       "cels", srcOf(8, 0, 8, 4), mirrored(10, 20, 18, 24)},
      {"DrawImageMirrorCel not mirrored",
       [&](Graphics& g) { g.DrawImageMirrorCel(&cels, 10, 20, 1, false); }, "cels",
       srcOf(8, 0, 8, 4), upright(10, 20, 18, 24)},
      {"DrawImageRotatedF about the centre",
       [&](Graphics& g) { g.DrawImageRotatedF(&img, 100, 100, 90); }, "img", srcOf(0, 0, 8, 4),
       turnedAtCentre},
      {"DrawImageRotatedF ignores the centre given",
       [&](Graphics& g) { g.DrawImageRotatedF(&img, 100, 100, 90, 0.0f, 0.0f); }, "img",
       srcOf(0, 0, 8, 4), turnedAtCentre},
      {"DrawImageRotated with a centre",
       [&](Graphics& g) { g.DrawImageRotated(&img, 100, 100, 90, 8, 4); }, "img", srcOf(0, 0, 8, 4),
       turnedAtCentre},
      {"DrawImageRotatedFOld with the centre at 0 turns about the middle",
       [&](Graphics& g) { g.DrawImageRotatedFOld(&img, 100, 100, 90, 0.0f, 0.0f); }, "img",
       srcOf(0, 0, 8, 4), turnedAtCentre},
      // Old form, centre (4, 2): the corners (0,0) (8,0) (8,4) (0,4) turn
      // about the origin, so the picture turns about its top-left corner.
      {"DrawImageRotatedFOld uses the centre",
       [&](Graphics& g) { g.DrawImageRotatedFOld(&img, 100, 100, 90, 4.0f, 2.0f); },
       "img",
       srcOf(0, 0, 8, 4),
       {100, 100, 100, 92, 104, 92, 104, 100}},
      {"DrawImageRotatedF of a source at 0 degrees",
       [&](Graphics& g) { g.DrawImageRotatedF(&cels, 0, 0, 0, &cel11); }, "cels", srcOf(8, 4, 8, 4),
       upright(0, 0, 8, 4)},
      {"DrawImageTransformF", [&](Graphics& g) { g.DrawImageTransformF(&img, tShift, 10, 20); },
       "img", srcOf(0, 0, 8, 4), upright(10, 20, 18, 24)},
      {"DrawImageTransformF without a translation centres on the point",
       [&](Graphics& g) { g.DrawImageTransformF(&img, tNone, 10, 20); }, "img", srcOf(0, 0, 8, 4),
       upright(6, 18, 14, 22)},
      {"DrawImageMatrix centred", [&](Graphics& g) { g.DrawImageMatrix(&img, shifted, 0, 0); },
       "img", srcOf(0, 0, 8, 4), upright(1, 5, 9, 9)},
      {"DrawImageMatrix anchored",
       [&](Graphics& g) { g.DrawImageMatrix(&img, KivoMatrix3(), 10, 20, KivoVector2(2, 1)); },
       "img", srcOf(0, 0, 8, 4), upright(8, 19, 16, 23)},
      // The centred core reads m in column form, the anchored one in the
      // sprite tree's row form (position in m20, m21): the same matrix
      // turns the other way round there.
      {"DrawImageMatrix centred, turned",
       [&](Graphics& g) { g.DrawImageMatrix(&img, turned, 50, 50); },
       "img",
       srcOf(0, 0, 8, 4),
       {48, 54, 48, 46, 52, 46, 52, 54}},
      {"DrawImageMatrix anchored, turned and shifted",
       [&](Graphics& g) {
         // In row form a corner (x, y) becomes (5 - y, x) before the point (50, 50) is added. The
         // corner (8, 4) thus goes to (1, 8) and then (51, 58).
         KivoMatrix3 m = turned;
         m.m20 = 5;
         // The value is large so that a core reading the position from the column form would throw
         // the quad far off instead of missing by a little.
         m.m02 = 1000;  // not a translation in row form
         g.DrawImageMatrix(&img, m, 50, 50, KivoVector2(0, 0));
       },
       "img",
       srcOf(0, 0, 8, 4),
       {55, 50, 55, 58, 51, 58, 51, 50}},
      {"the translation is added",
       [&](Graphics& g) {
         // The two translations add up and keep their fraction for images: 10 + 3 + 0.5 = 13.5
         // across and 20 + 4 = 24 down.
         g.Translate(3, 4);
         g.TranslateF(0.5f, 0);
         g.DrawImage(&img, 10, 20);
       },
       "img", srcOf(0, 0, 8, 4), upright(13.5f, 24, 21.5f, 28)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new context for each case keeps a translation set by one from moving the quads of the
    // next.
    Graphics g(&target);
    // Cleared after the context is made, so that only what the draw itself sends is counted.
    log_.clear();
    c.draw(g);
    // The checks below index quads[0], so a missing quad has to stop the test here.
    ASSERT_EQ(log_.quads.size(), 1u);
    EXPECT_EQ(log_.quads[0].picture, c.picture);
    EXPECT_TRUE(sameCorners(log_.quads[0].src, c.src));
    EXPECT_TRUE(sameCorners(log_.quads[0].dst, c.dst));
  }
}

// Input that leaves no area, or no image, must end without a quad. The circle call is listed with
// a valid image because it draws nothing either.
TEST_F(GraphicsRecordTest, ImageCallsThatDrawNothing) {
  RecordingImage target(log_, "target", 64, 64);
  RecordingImage img(log_, "img", 8, 4);
  struct Case {
    const char* what;
    std::function<void(Graphics&)> draw;
  } cases[] = {
      {"a null image", [&](Graphics& g) { g.DrawImage(nullptr, 0, 0); }},
      {"a null image, anchored",
       [&](Graphics& g) { g.DrawImageMatrix(nullptr, KivoMatrix3(), 0, 0, KivoVector2()); }},
      {"a source beyond the image",
       [&](Graphics& g) {
         // The source starts at x = 8, exactly the image's width, so cutting it to the image
         // leaves no width.
         g.DrawImage(&img, 0, 0, {8, 0, 4, 4});
       }},
      {"a source of no height",
       [&](Graphics& g) {
         g.DrawImageF(&img, 0, 0, {0, 0, 4, 0});
       }},
      {"a box of no width",
       [&](Graphics& g) {
         g.DrawImageBox(TRect<int>(0, 0, 0, 4), {0, 0, 9, 9}, &img);
       }},
      {"a box of no height, doubles",
       [&](Graphics& g) {
         g.DrawImageBox(TRect<double>(0, 0, 4, 0), {0, 0, 9, 9}, &img);
       }},
      {"a stretch from an empty source",
       [&](Graphics& g) {
         // The scale of this stretch would be 10 / 0, so the empty source has to be caught before
         // a quad is worked out.
         g.DrawImage(&img, {0, 0, 10, 10}, {0, 0, 0, 0});
       }},
      {"a circle", [&](Graphics& g) { g.DrawImageCircle(&img, 0, 0, 5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Graphics g(&target);
    log_.clear();
    c.draw(g);
    // Only quads are looked at. A switch of render target or a state call in the log would not
    // fail the case.
    EXPECT_TRUE(log_.quads.empty());
  }
}

TEST_F(GraphicsRecordTest, ImageDrawsSetColourBlendingAndFiltering) {
  RecordingImage target(log_, "t", 64, 64);
  RecordingImage img(log_, "img", 8, 4);
  Graphics g(&target);
  // Keeps the state calls made on "img" in their order and leaves out its quads and everything
  // logged for the target. It does not empty the log, so each part below clears it first.
  auto picture = [&] {
    Calls out;
    for (const std::string& c : log_.calls)
      if (c.compare(0, 4, "img.") == 0 && c != "img.quad") out.push_back(c);
    return out;
  };

  log_.clear();
  // The colour is neither white nor opaque, so white in the log shows that both the colour and its
  // alpha are ignored while colourising is off.
  g.SetColor(KivoColor(255, 0, 0, 128));
  g.DrawImage(&img, 0, 0);  // not colourised: white
  EXPECT_EQ(picture(), (Calls{"img.blitColor(1,1,1,1)", "img.alphaMode(1)", "img.quality(1)"}));

  log_.clear();
  g.SetColorizeImages(true);
  g.SetDrawMode(1);
  // 300 is cut to 255 and sent as 1, -20 becomes 0, and 51 / 255 gives 0.2. Draw mode 1 is what
  // turns alphaMode(1) into alphaMode(0).
  g.SetColor(KivoColor(300, -20, 51, 255));  // clamped on the way out
  g.DrawImage(&img, 0, 0);
  EXPECT_EQ(picture(), (Calls{"img.blitColor(1,0,0.2,1)", "img.alphaMode(0)", "img.quality(1)"}));

  // The anchored core filters only on request, and not for images that
  // refuse blending.
  g.SetColorizeImages(false);
  g.SetDrawMode(7);  // anything but 1 blends normally
  // Of the four combinations only linear blending on an image that does not refuse it gives
  // quality 1. The centred core above sent quality 1 without being asked.
  for (bool linear : {false, true})
    for (bool refuse : {false, true}) {
      SCOPED_TRACE(std::to_string(linear) + std::to_string(refuse));
      log_.clear();
      g.SetLinearBlend(linear);
      // The flag stays on the image between rounds, so it is set in each one, to false as well as
      // to true.
      img.SetNoBlendOverride(refuse);
      g.DrawImageMatrix(&img, KivoMatrix3(), 0, 0, KivoVector2());
      EXPECT_EQ(picture(),
                (Calls{"img.blitColor(1,1,1,1)", "img.alphaMode(1)",
                       std::string("img.quality(") + (linear && !refuse ? "1" : "0") + ")"}));
    }
}

// --- render target, world matrix and clip ------------------------------------

TEST_F(GraphicsRecordTest, PreDrawSwitchesRenderTargets) {
  RecordingImage a(log_, "A", 32, 32), b(log_, "B", 16, 16), img(log_, "img", 2, 2);
  Graphics ga(&a), gb(&b), screen(nullptr);
  // Picks out the begin and end calls and then empties the log, so that each step sees only its
  // own switches.
  auto switches = [&] {
    Calls out;
    for (const std::string& c : log_.calls)
      if (c.find(".begin") != std::string::npos || c.find(".end") != std::string::npos)
        out.push_back(c);
    log_.clear();
    return out;
  };
  log_.clear();
  // The steps depend on their order: each starts with the target that the one before left open.
  struct Step {
    const char* what;
    std::function<void()> run;
    Calls expected;
  } steps[] = {
      {"first draw into A", [&] { ga.DrawImage(&img, 0, 0); }, {"A.begin"}},
      {"A again", [&] { ga.FillRect(0, 0, 1, 1); }, {}},
      {"B ends A", [&] { gb.DrawLine(0, 0, 1, 1); }, {"A.end", "B.begin"}},
      {"the screen ends B", [&] { screen.DrawImage(&img, 0, 0); }, {"B.end"}},
      {"the screen again", [&] { screen.DrawImage(&img, 0, 0); }, {}},
      {"A again", [&] { ga.DrawImage(&img, 0, 0); }, {"A.begin"}},
      {"Finalize ends A", [&] { Graphics::Finalize(); }, {"A.end"}},
      {"Finalize with nothing open", [&] { Graphics::Finalize(); }, {}},
      {"A after Finalize", [&] { ga.DrawImage(&img, 0, 0); }, {"A.begin"}},
      {"a lost current target begins again",
       [&] {
         // A is already current here, so an unchanged target would give no call. The lost flag
         // alone makes it begin again, and without an end first. The flag is put back so that the
         // next step sees an ordinary open target.
         a.picture.lost = true;
         ga.DrawImage(&img, 0, 0);
         a.picture.lost = false;
       },
       {"A.begin"}},
      {"a copy of A's context draws into A", [&] { Graphics(ga).DrawImage(&img, 0, 0); }, {}},
      {"the screen", [&] { screen.DrawImage(&img, 0, 0); }, {"A.end"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.run();
    EXPECT_EQ(switches(), s.expected);
  }
  // The last step drew to the screen, which leaves no target current.
  EXPECT_EQ(Graphics::gCurrentRenderTarget, nullptr);
}

// A composing function may delete its image without Finalize: the next draw
// elsewhere must not reach the deleted image.
TEST_F(GraphicsRecordTest, ATargetDeletedWhileCurrentIsForgotten) {
  RecordingImage img(log_, "img", 2, 2);
  Graphics screen(nullptr);
  // Held by a unique_ptr so that the test can delete the image while it is still the current
  // target.
  std::unique_ptr<RecordingImage> temp(new RecordingImage(log_, "T", 16, 16));
  {
    Graphics g(temp.get());
    // Any draw makes T current. The context goes away at the end of this block, but that does not
    // end the target, as the next check shows.
    g.FillRect(0, 0, 4, 4);
  }
  ASSERT_EQ(Graphics::gCurrentRenderTarget, temp.get());
  // Deleting the image has to clear the static pointer. Otherwise the screen draw and the Finalize
  // below would call end on an image that no longer exists.
  temp.reset();
  EXPECT_EQ(Graphics::gCurrentRenderTarget, nullptr);
  log_.clear();
  screen.DrawImage(&img, 0, 0);
  Graphics::Finalize();
  // Not even an end call may reach T after its deletion, while the screen draw itself must still
  // give its quad.
  EXPECT_TRUE(log_.only("T.").empty());
  EXPECT_EQ(log_.only("img.quad").size(), 1u);

  // Another image going away leaves the current target alone.
  RecordingImage a(log_, "A", 8, 8);
  Graphics ga(&a);
  ga.FillRect(0, 0, 1, 1);
  // Deleting an image may clear the pointer only if it points to that image. Here the current
  // target is A, which has to stay open.
  delete new RecordingImage(log_, "other", 4, 4);
  EXPECT_EQ(Graphics::gCurrentRenderTarget, &a);
  Graphics::Finalize();
}

// A context on an image borrows it; a context on null makes an image of its own and owns it. Both
// begin with the same clip.
TEST_F(GraphicsRecordTest, ContextsOnTargetsAndOnTheScreen) {
  RecordingImage lost(log_, "L", 20, 10);
  lost.picture.lost = true;
  // Drops whatever making the image logged, so the list below holds only the calls of the
  // context's constructor.
  log_.clear();
  // The picture is marked as lost, so the constructor makes its 20 x 10 target again and then
  // clears it, in that order.
  Graphics g(&lost);
  EXPECT_EQ(log_.calls, (Calls{"L.makeRenderTarget(20,10,1,0,0)", "L.clearRenderTarget"}));
  EXPECT_EQ(g.destImage, &lost);
  EXPECT_EQ(g.image, &lost);
  EXPECT_FALSE(g.OwnsImage());

  Graphics screen(nullptr);
  EXPECT_EQ(screen.destImage, nullptr);
  ASSERT_NE(screen.image, nullptr);
  EXPECT_TRUE(screen.OwnsImage());
  EXPECT_EQ(screen.clipRect, TRect<int>(0, 0, 1024, 768));
  EXPECT_EQ(screen.GetColor(), KivoColor(0, 0, 0, 255));
  EXPECT_EQ(screen.GetScreenWidth(), 1024);
  EXPECT_EQ(screen.GetScreenHeight(), 768);
  ASSERT_NE(screen.GetBatch(), nullptr);
  EXPECT_EQ(screen.GetBatch()->getCapacity(), Graphics::kBatchVertices);
  // A target's context also starts with the application's size as its clip.
  EXPECT_EQ(g.clipRect, TRect<int>(0, 0, 1024, 768));
}

// Checks what PreDraw sends for each projection mode, with and without a pushed transform, and
// with the display in render-target mode. The clip goes out every time; the matrix does not.
TEST_F(GraphicsRecordTest, PreDrawSendsTheWorldMatrixAndTheClip) {
  RecordingImage t(log_, "T", 64, 32), img(log_, "img", 2, 2);
  Graphics g(&t);
  // Keeps only the matrix and clip calls and empties the log, so every expectation covers just the
  // calls since the one before.
  auto sent = [&] {
    Calls out;
    for (const std::string& c : log_.calls)
      if (c.compare(0, 6, "world(") == 0 || c.compare(0, 3, "3d(") == 0 ||
          c.compare(0, 5, "clip(") == 0)
        out.push_back(c);
    log_.clear();
    return out;
  };
  Kivo::KivoRavezTransform moveBy;
  moveBy.Translate(10, 5);  // x goes in negated
  log_.clear();

  // The clip is still the application's 1024 x 768 although the target is 64 x 32. Only
  // ClearClipRect below brings it to the target's size.
  g.PreDraw();
  EXPECT_EQ(sent(), (Calls{"world(1,0,0,1,0,0,1)", "clip(1,0,0,1024,768)"}));
  g.ClearClipRect();
  g.PreDraw();
  EXPECT_EQ(sent(), (Calls{"world(1,0,0,1,0,0,1)", "clip(1,0,0,64,32)"}));

  g.PushTransform(moveBy);
  g.DrawImage(&img, 0, 0);
  EXPECT_EQ(sent(), (Calls{"world(1,0,0,1,-10,5,1)", "clip(1,0,0,64,32)"}));

  // In render-target mode only the identity of an empty stack is sent.
  display_->renderTargetMode = true;
  // The transform pushed above is still on the stack, so no matrix is sent. After the pop the
  // stack is empty and the identity goes out even in this mode.
  g.PreDraw();
  EXPECT_EQ(sent(), (Calls{"clip(1,0,0,64,32)"}));
  g.PopTransform();
  g.PreDraw();
  EXPECT_EQ(sent(), (Calls{"world(1,0,0,1,0,0,1)", "clip(1,0,0,64,32)"}));
  display_->renderTargetMode = false;

  // Mode 1 sends its matrix by another display call. Unlike the world matrix, it also goes out in
  // render-target mode with a transform on the stack, as the second half shows.
  g.SetProjectionMode(1);
  g.PreDraw();
  EXPECT_EQ(sent(), (Calls{"3d(1,0,0,1,0,0)", "clip(1,0,0,64,32)"}));
  g.PushTransform(moveBy);
  display_->renderTargetMode = true;
  g.PreDraw();
  EXPECT_EQ(sent(), (Calls{"3d(1,0,0,1,-10,5)", "clip(1,0,0,64,32)"}));
  display_->renderTargetMode = false;
  // In mode 2 PreDraw sends no matrix at all, though the pushed transform is still on the stack.
  g.SetProjectionMode(2);
  g.PreDraw();
  EXPECT_EQ(sent(), (Calls{"clip(1,0,0,64,32)"}));

  // Clearing the transforms tells the display at once.
  g.ClearTransforms();
  EXPECT_EQ(sent(), (Calls{"world(1,0,0,1,0,0,1)"}));
  EXPECT_TRUE(g.transformStack.empty());
}

// Each case checks the clip twice: clipRect is in target coordinates with the translation added,
// and GetClipRect gives it back in the caller's coordinates with the translation taken off.
TEST_F(GraphicsRecordTest, ClipMaths) {
  RecordingImage t(log_, "T", 32, 32, 40, 24);  // the picture's size is the target's
  struct Case {
    const char* what;
    std::function<void(Graphics&)> set;
    TRect<int> clip, callerClip;
  } cases[] = {
      {"the default is the application", [](Graphics&) {}, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
      {"ClearClipRect on the screen",
       [](Graphics& g) { g.ClearClipRect(); },
       {0, 0, 1024, 768},
       {0, 0, 1024, 768}},
      {"SetClipRect adds the translation",
       [](Graphics& g) {
         // 5 + 10 = 15 and 5 + 20 = 25. The size does not change, because the result still lies
         // inside the target.
         g.Translate(10, 20);
         g.SetClipRect(5, 5, 100, 100);
       },
       {15, 25, 100, 100},
       {5, 5, 100, 100}},
      {"the translation is truncated",
       [](Graphics& g) {
         // 2.7 becomes 2 and -1.5 becomes -1, towards zero, so the clip starts at 12 and 9.
         // Rounding down would give 8 for the second. The way back takes off the same whole
         // numbers and returns 10, 10.
         g.TranslateF(2.7f, -1.5f);
         g.SetClipRect(10, 10, 20, 20);
       },
       {12, 9, 20, 20},
       {10, 10, 20, 20}},
      {"SetClipRect stays inside the target",
       [](Graphics& g) { g.SetClipRect(0, 0, 5000, 5000); },
       {0, 0, 1024, 768},
       {0, 0, 1024, 768}},
      {"SetClipRect cut at the top left",
       [](Graphics& g) {
         // The right and bottom edges stay at -10 + 50 = 40, so moving the corner to 0 shortens
         // the size to 40 x 40 and does not shift the rectangle.
         g.SetClipRect({-10, -10, 50, 50});
       },
       {0, 0, 40, 40},
       {0, 0, 40, 40}},
      {"SetClipRect extended by the game point",
       [this](Graphics& g) {
         // Only the x of the game point counts: the left edge moves from 100 to 70 and the width
         // grows from 50 to 80, which keeps the right edge at 150. The 7 changes nothing.
         app_->SetGamePoint(30, 7);
         g.SetClipRect(100, 100, 50, 50, true);
       },
       {70, 100, 80, 50},
       {70, 100, 80, 50}},
      {"ClipRect intersects",
       [](Graphics& g) {
         g.SetClipRect(0, 0, 100, 100);
         // 0 to 100 and 50 to 150 share 50 to 100 on both axes, hence a size of 50.
         g.ClipRect({50, 50, 100, 100});
       },
       {50, 50, 50, 50},
       {50, 50, 50, 50}},
      {"ClipRect without intersecting may leave the target",
       [](Graphics& g) {
         g.Translate(10, 20);
         // With false the new rectangle replaces the clip and is only translated. 2000 + 10 = 2010
         // lies past the 1024 of the screen and is kept.
         g.ClipRect(2000, 0, 10, 10, false);
       },
       {2010, 20, 10, 10},
       {2000, 0, 10, 10}},
      {"apart rectangles give nothing",
       [](Graphics& g) {
         g.SetClipRect(0, 0, 10, 10);
         g.ClipRect(20, 20, 5, 5, true);
       },
       {0, 0, 0, 0},
       {0, 0, 0, 0}},
      {"touching rectangles give an empty edge",
       [](Graphics& g) {
         g.SetClipRect(0, 0, 10, 10);
         // The rectangles meet at x = 10, so the overlap keeps its place and its height of 5 but
         // has no width. Rectangles that are apart, as in the case above, give all zeros instead.
         g.ClipRect(10, 2, 5, 5, true);
       },
       {10, 2, 0, 5},
       {10, 2, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The game point belongs to the application and outlives the context, so it is reset before
    // every case.
    app_->SetGamePoint(0, 0);
    Graphics g(nullptr);
    c.set(g);
    EXPECT_EQ(g.clipRect, c.clip);
    EXPECT_EQ(g.GetClipRect(), c.callerClip);
  }
  Graphics g(&t);
  g.ClearClipRect();
  EXPECT_EQ(g.clipRect, TRect<int>(0, 0, 40, 24));
  // On the 40 x 24 picture, the space left from (30, 20) is 40 - 30 = 10 by 24 - 20 = 4.
  g.SetClipRect(30, 20, 100, 100);
  EXPECT_EQ(g.clipRect, TRect<int>(30, 20, 10, 4));
}

// --- state -------------------------------------------------------------------

TEST_F(GraphicsRecordTest, StateStackRestoresAndNeverPopsBelowItsBase) {
  RecordingImage t(log_, "T", 64, 64);
  Graphics g(&t);
  // The font is only compared by address here and nothing is drawn with it, so an empty one will
  // do.
  Kivo::KivoFont fontObject;
  Kivo::KivoFont* font = &fontObject;
  Kivo::KivoRavezTransform moveBy;
  moveBy.Translate(10, 5);

  g.SetColor(KivoColor(1, 2, 3, 4));
  g.PopState();  // nothing pushed: nothing changes
  EXPECT_EQ(g.GetColor(), KivoColor(1, 2, 3, 4));
  EXPECT_EQ(g.GetStateDepth(), 0u);

  // Everything set from here to the pop differs from the defaults, so a value missing from the
  // saved state would show in the checks after it.
  g.PushState();
  g.SetColor(KivoColor(9, 9, 9, 9));
  g.SetFont(font);
  g.Translate(5, 6);
  g.SetClipRect(1, 1, 2, 2);
  g.SetDrawMode(1);
  g.SetColorizeImages(true);
  g.SetWriteColoredStrings(true);
  g.SetLinearBlend(true);
  g.PushTransform(moveBy);
  g.SetProjectionMode(1);
  g.PopState();
  EXPECT_EQ(g.GetColor(), KivoColor(1, 2, 3, 4));
  EXPECT_EQ(g.GetFont(), nullptr);
  EXPECT_EQ(g.transX, 0.0f);
  EXPECT_EQ(g.transY, 0.0f);
  EXPECT_EQ(g.clipRect, TRect<int>(0, 0, 1024, 768));
  EXPECT_EQ(g.GetDrawMode(), 0);
  EXPECT_FALSE(g.GetColorizeImages());
  EXPECT_FALSE(g.GetWriteColoredStrings());
  EXPECT_FALSE(g.GetLinearBlend());
  EXPECT_TRUE(g.transformStack.empty());
  EXPECT_EQ(g.projectionMode, 1) << "the projection mode is not part of a saved state";

  {
    // The scope object pushes when it is made and pops when the block ends, which is why the depth
    // is 1 inside and 0 after it.
    Kivo::GraphicsAutoState scope(&g);
    g.SetColor(KivoColor(7, 7, 7, 7));
    EXPECT_EQ(g.GetStateDepth(), 1u);
  }
  EXPECT_EQ(g.GetColor(), KivoColor(1, 2, 3, 4));
  EXPECT_EQ(g.GetStateDepth(), 0u);

  for (int i = 0; i < 1000; ++i) {
    // The colour is set before the push, so level i saves red = i % 256. The pops then have to
    // give the values back in reverse, starting with 999 % 256 = 231.
    g.SetColor(KivoColor(i % 256, 0, 0, 255));
    g.PushState();
  }
  for (int i = 999; i >= 0; --i) {
    g.PopState();
    ASSERT_EQ(g.GetColor().red, i % 256);
  }
  // The stack is empty again. Two more pops must leave the red of 0 that level 0 restored.
  g.PopState();
  g.PopState();
  EXPECT_EQ(g.GetColor().red, 0);
}

// Checks how pushed transforms combine, that extra pops do no harm, and that SetTransform replaces
// the whole stack and not just its top.
TEST_F(GraphicsRecordTest, TransformStack) {
  RecordingImage t(log_, "T", 64, 64);
  Graphics g(&t);
  Kivo::KivoRavezTransform moveBy, twice;
  moveBy.Translate(10, 0);
  twice.Scale(2, 2);

  g.PopTransform();  // nothing to pop
  EXPECT_TRUE(g.transformStack.empty());

  // The pushed transform acts first, the one below after it: scaled, then
  // moved, so the translation is not doubled.
  g.PushTransform(moveBy);
  g.PushTransform(twice);
  ASSERT_EQ(g.transformStack.size(), 2u);
  // This refers to an element inside the stack, so it may be used only until the PopTransform
  // below.
  const MMatrix& top = g.transformStack.back();
  EXPECT_FLOAT_EQ(top.m[0], 2);
  EXPECT_FLOAT_EQ(top.m[5], 2);
  // Entry 12 is the x translation. Combined the other way round, the scale of 2 would act on it
  // too and give -20.
  EXPECT_FLOAT_EQ(top.m[12], -10);
  g.PopTransform();
  EXPECT_FLOAT_EQ(g.transformStack.back().m[0], 1);
  g.PopTransform();
  g.PopTransform();
  EXPECT_TRUE(g.transformStack.empty());

  // Two entries are pushed so that the size of 1 after SetTransform shows that both were dropped.
  g.PushTransform(moveBy);
  g.PushTransform(moveBy);
  log_.clear();
  g.SetTransform(twice);
  // The identity comes from clearing the stack. The new matrix itself is not sent here; that is
  // left to PreDraw.
  EXPECT_EQ(log_.only("world"), (Calls{"world(1,0,0,1,0,0,1)"}));
  ASSERT_EQ(g.transformStack.size(), 1u);
  EXPECT_FLOAT_EQ(g.transformStack.back().m[0], 2);
  EXPECT_FLOAT_EQ(g.transformStack.back().m[12], 0);
}

// A copy takes over the target, colour, translation and transforms. It starts with projection mode
// 0, no saved states and a batch of its own.
TEST_F(GraphicsRecordTest, CopiedContext) {
  RecordingImage t(log_, "T", 64, 64);
  Graphics g(&t);
  Kivo::KivoRavezTransform moveBy;
  moveBy.Translate(10, 0);
  g.SetColor(KivoColor(5, 6, 7, 8));
  g.Translate(3, 4);
  g.PushTransform(moveBy);
  g.SetProjectionMode(1);
  g.PushState();

  Graphics copy(g);
  EXPECT_EQ(copy.destImage, &t);
  EXPECT_EQ(copy.image, &t);
  EXPECT_EQ(copy.GetColor(), KivoColor(5, 6, 7, 8));
  EXPECT_EQ(copy.transX, 3.0f);
  EXPECT_EQ(copy.transformStack.size(), 1u);
  EXPECT_EQ(copy.projectionMode, 0);
  EXPECT_EQ(copy.GetStateDepth(), 0u);
  EXPECT_FALSE(copy.OwnsImage());
  EXPECT_NE(copy.GetBatch(), g.GetBatch());

  Graphics screen(nullptr);
  {
    // The copy uses the screen context's image without owning it. If it did own it, both contexts
    // would delete the same image.
    Graphics screenCopy(screen);
    EXPECT_EQ(screenCopy.image, screen.image);
    EXPECT_FALSE(screenCopy.OwnsImage());
  }
  EXPECT_NE(screen.image, nullptr);  // the copy left the original's image alone
}

// --- lines and rectangles ----------------------------------------------------

TEST_F(GraphicsRecordTest, LinesAndRectangles) {
  RecordingImage t(log_, "T", 64, 64);
  // begin and end are left out because T stays current from one case to the next: only the first
  // draw begins it, and the expected lists would otherwise depend on the order of the cases.
  auto drawn = [&] {
    Calls out;
    for (const std::string& c : log_.calls)
      if (c.compare(0, 2, "T.") == 0 && c != "T.begin" && c != "T.end") out.push_back(c);
    log_.clear();
    return out;
  };
  struct Case {
    const char* what;
    std::function<void(Graphics&)> draw;
    Calls expected;
  } cases[] = {
      {"DrawLine",
       [](Graphics& g) { g.DrawLine(1, 2, 30, 40); },
       {"T.quality(0)", "T.alphaMode(1)", "T.line(4,6,33,44,1,0,0,1)"}},
      {"DrawRect: four lines",
       [](Graphics& g) {
         // The edges go top, right, bottom, left, from corner to corner: the right one lies at 3 +
         // 10 = 13 and the bottom one at 4 + 5 = 9. Each edge sets quality and blending again,
         // after one blend call for the whole rectangle.
         g.DrawRect({0, 0, 10, 5});
       },
       {"T.alphaMode(1)", "T.quality(0)", "T.alphaMode(1)", "T.line(3,4,13,4,1,0,0,1)",
        "T.quality(0)", "T.alphaMode(1)", "T.line(13,4,13,9,1,0,0,1)", "T.quality(0)",
        "T.alphaMode(1)", "T.line(13,9,3,9,1,0,0,1)", "T.quality(0)", "T.alphaMode(1)",
        "T.line(3,9,3,4,1,0,0,1)"}},
      {"FillRect",
       [](Graphics& g) { g.FillRect(10, 10, 5, 5); },
       {"T.alphaMode(1)", "T.rect(13,14,18,19,1,0,0,1)"}},
      {"FillRect cut to the clip",
       [](Graphics& g) {
         // The clip is translated as well and ends at 15 + 3 = 18 and 16 + 4 = 20. That is where
         // the rectangle starting at (13, 14) is cut.
         g.ClipRect(0, 0, 15, 16, false);
         g.FillRect(TRect<int>(10, 10, 50, 50));
       },
       {"T.alphaMode(1)", "T.rect(13,14,18,20,1,0,0,1)"}},
      {"FillRect outside the clip sends a rectangle of no area",
       [](Graphics& g) { g.FillRect(2000, 2000, 5, 5); },
       {"T.alphaMode(1)", "T.rect(0,0,0,0,1,0,0,1)"}},
      {"FillRect in floats ignores the clip and leaves the blend mode",
       [](Graphics& g) {
         // This 1 x 1 clip would leave nothing of the rectangle, so the full 103.5 to 113.5 in the
         // log shows that the float form does not look at it.
         g.ClipRect(0, 0, 1, 1, false);
         g.FillRect(100.5f, 0.0f, 10.0f, 10.0f);
       },
       {"T.rect(103.5,4,113.5,14,1,0,0,1)"}},
      {"FillRect of doubles",
       [](Graphics& g) { g.FillRect(TRect<double>(0.25, 0, 1, 2)); },
       {"T.rect(3.25,4,4.25,6,1,0,0,1)"}},
      {"ClearRect is opaque black",
       [](Graphics& g) {
         // Black is used for this one call only: the context's own red must still be set
         // afterwards.
         g.ClearRect({1, 1, 2, 2});
         EXPECT_EQ(g.GetColor(), KivoColor(255, 0, 0, 255));
       },
       {"T.alphaMode(1)", "T.rect(4,5,6,7,0,0,0,1)"}},
      {"colours are clamped",
       [](Graphics& g) {
         g.SetColor(KivoColor(300, -5, 51, 999));
         g.DrawLine(0, 0, 1, 0);
       },
       {"T.quality(0)", "T.alphaMode(1)", "T.line(3,4,4,4,1,0,0.2,1)"}},
      {"alpha 0 draws nothing",
       [](Graphics& g) {
         // With alpha 0 the calls return before they set blending or quality, so the list stays
         // empty and not merely free of shapes.
         g.SetColor(KivoColor(255, 255, 255, 0));
         g.DrawLine(0, 0, 5, 5);
         g.DrawRect(0, 0, 5, 5);
         g.FillRect(0, 0, 5, 5);
         g.FillRect(0.0f, 0.0f, 5.0f, 5.0f);
         TPoint<int> square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
         g.PolyFill(square, 4);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Graphics g(&t);
    g.SetColor(KivoColor(255, 0, 0, 255));
    // All expected coordinates in the table include this translation: the line from (1, 2) is
    // logged as starting at (4, 6).
    g.Translate(3, 4);
    log_.clear();
    c.draw(g);
    EXPECT_EQ(drawn(), c.expected);
  }
}

// --- polygon fill ------------------------------------------------------------

struct Span {
  // Row, first column and number of pixels. The pixels covered are x to x + n - 1.
  int y, x, n;
  // Lets gtest compare whole vectors of spans; the operator below makes a failure readable.
  bool operator==(const Span& o) const { return y == o.y && x == o.x && n == o.n; }
};
std::ostream& operator<<(std::ostream& os, const Span& s) {
  return os << "row " << s.y << ": " << s.x << " +" << s.n;
}

// The spans PolyFill drew: each line runs along the centres of its row,
// from the centre of its first pixel to the centre of the one after its last.
std::vector<Span> spansOf(const Log& log) {
  // Turns the logged lines back into pixels. A line from x = 0.5 to 4.5 in row 2.5 becomes row 2,
  // column 0, 4 pixels.
  std::vector<Span> out;
  for (const std::string& c : log.calls) {
    float x1, y1, x2, y2;
    // The format begins with the target's name, so the picture has to be called "T". Calls that do
    // not give all four numbers are skipped, and the colour behind them is not read.
    if (std::sscanf(c.c_str(), "T.line(%f,%f,%f,%f", &x1, &y1, &x2, &y2) != 4) continue;
    EXPECT_EQ(y1, y2);
    EXPECT_EQ(y1 - std::floor(y1), 0.5f) << c;
    EXPECT_EQ(x1 - std::floor(x1), 0.5f) << c;
    out.push_back(Span{int(std::floor(y1)), int(std::floor(x1)), int(x2 - x1)});
  }
  return out;
}

// Spans come out from top to bottom, one per row for these convex shapes. A square from 0 to 4
// fills rows and columns 0 to 3; its far edges are not included.
TEST_F(GraphicsRecordTest, PolyFillSpans) {
  RecordingImage t(log_, "T", 64, 64);
  Graphics g(&t);
  g.SetColor(KivoColor(0, 0, 255, 255));

  TPoint<int> square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  log_.clear();
  g.PolyFill(square, 4);
  EXPECT_EQ(spansOf(log_), (std::vector<Span>{{0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}}));
  EXPECT_EQ(log_.only("T.line").size(), 4u);
  EXPECT_EQ(log_.only("T.alphaMode(1)").size(), 4u) << "normal blending";

  g.Translate(10, 20);
  log_.clear();
  g.PolyFill(square, 4);
  EXPECT_EQ(spansOf(log_), (std::vector<Span>{{20, 10, 4}, {21, 10, 4}, {22, 10, 4}, {23, 10, 4}}));

  // Wider than the clip: cut to it.
  g.Translate(-10, -20);
  // Columns 2 to 4 and rows 1 to 2 remain, which gives two spans of 3 pixels.
  g.ClipRect(2, 1, 3, 2, false);
  TPoint<int> big[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  log_.clear();
  g.PolyFill(big, 4);
  EXPECT_EQ(spansOf(log_), (std::vector<Span>{{1, 2, 3}, {2, 2, 3}}));

  // Nothing: no points, or every row outside the clip.
  log_.clear();
  // No count with valid points, then a count without points. Neither may read a point, and a
  // single check after the third call covers all of them.
  g.PolyFill(big, 0);
  g.PolyFill(nullptr, 3);
  // The clip starts at row 50 while the polygon ends at row 10, so no row is left to fill.
  g.ClipRect(0, 50, 64, 10, false);
  g.PolyFill(big, 4);
  EXPECT_TRUE(log_.only("T.line").empty());
}

// Compares the fill pixel by pixel with a separate inside test, for shapes in which one row can
// hold several spans.
TEST_F(GraphicsRecordTest, PolyFillFollowsTheEvenOddRule) {
  RecordingImage t(log_, "T", 128, 128);
  // A ten-point star (concave) and a five-point star drawn in one stroke,
  // whose middle the even-odd rule leaves empty; off-grid by the translation.
  std::vector<TPoint<int>> star = graphicstest::starPoints(40, 40, 30, 12), pentagram;
  // Each step turns by 4/5 of pi, or 144 degrees, starting at the top. Every side therefore skips
  // a corner, and the outline crosses itself around the middle.
  for (int k = 0; k < 5; ++k) {
    const double a = k * 4 * 3.14159265358979 / 5 - 3.14159265358979 / 2;
    pentagram.push_back(
        {int(std::lround(40 + 35 * std::cos(a))), int(std::lround(40 + 35 * std::sin(a)))});
  }
  for (const auto* poly : {&star, &pentagram}) {
    Graphics g(&t);
    g.TranslateF(0.3f, 0.2f);
    log_.clear();
    g.PolyFill(poly->data(), int(poly->size()));
    std::vector<std::vector<bool>> lit(128, std::vector<bool>(128, false));
    // The rows and columns are used as indexes without a check. The shapes fit, as their points
    // lie within 35 of (40, 40) and the grid is 128 wide.
    for (const Span& s : spansOf(log_))
      for (int x = s.x; x < s.x + s.n; ++x) lit[size_t(s.y)][size_t(x)] = true;
    std::vector<TPoint<double>> shifted;
    // The inside test knows nothing of the context, so the translation is added to the points
    // here, with its fraction kept.
    for (const TPoint<int>& p : *poly) shifted.push_back({p.x + 0.3, p.y + 0.2});
    int checked = 0, filled = 0;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        // A pixel counts as inside when its centre does, hence the 0.5 on both axes.
        const graphicstest::Inside in = graphicstest::evenOdd(shifted, x + 0.5, y + 0.5);
        // Where the centre lies on an edge either answer would do, so such pixels are not
        // compared.
        if (in == graphicstest::kEdge) continue;
        ++checked;
        filled += in == graphicstest::kIn;
        // Stops at the first wrong pixel; otherwise one shifted edge could report hundreds.
        ASSERT_EQ(lit[size_t(y)][size_t(x)], in == graphicstest::kIn) << "pixel " << x << "," << y;
      }
    // These two limits keep the comparison from passing on too little: enough pixels must be
    // inside, and fewer than 200 may be skipped as lying on an edge.
    EXPECT_GT(filled, 300);
    EXPECT_GT(checked, 128 * 128 - 200);
  }
  // The pentagram's middle stays empty.
  Graphics g(&t);
  log_.clear();
  g.PolyFill(pentagram.data(), 5);
  for (const Span& s : spansOf(log_))
    if (s.y == 40) {
      // Row 40 runs through the middle. No span may touch columns 36 to 44, so each one ends at
      // column 35 or before, or starts at 45 or later.
      EXPECT_TRUE(s.x + s.n <= 36 || s.x >= 45) << s;
    }
}

// A polygon with more rows than the limit is cut off there: the first 8192 rows are drawn and the
// others are left out.
TEST_F(GraphicsRecordTest, PolyFillRecordsAtMost8192Spans) {
  RecordingImage t(log_, "T", 16, 16);
  Graphics g(&t);
  // The clip is set without intersecting, since the default one ends at row 768 and would stop the
  // fill long before the limit.
  g.ClipRect(0, 0, 16, 20000, false);
  TPoint<int> tall[] = {{0, 0}, {4, 0}, {4, 10000}, {0, 10000}};
  log_.clear();
  g.PolyFill(tall, 4);
  const std::vector<Span> spans = spansOf(log_);
  // Checked with ASSERT because the next line reads the last span, which an empty list does not
  // have.
  ASSERT_EQ(spans.size(), size_t(Graphics::kMaxPolySpans));
  // One span per row from row 0 puts the last of 8192 in row 8191, although the polygon goes on to
  // row 9999.
  EXPECT_EQ(spans.back(), (Span{8191, 0, 4}));
}

}  // namespace
