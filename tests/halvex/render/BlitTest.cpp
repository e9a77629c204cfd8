#include <gtest/gtest.h>

#include "halvex/render/MRender.h"
#include "host/MatrixStack.h"
#include "tests/halvex/render/RenderTestSupport.h"

namespace rendertest {
namespace {

class BlitTest : public RenderTest {};

TEST_F(BlitTest, RectsLandOnTheirPixels) {
  auto pic = quadrants();
  pic->blitRect(0, 0, 8, 8, 100, 50);
  // Only the green quadrant.
  pic->blitRect(4, 0, 8, 4, 200, 50);
  const gltest::Image frame = gltest::readFrame();
  EXPECT_TRUE(blockIs(frame, 100, 50, 8, 8, [](int x, int y) { return quadrant(x, y); }));
  EXPECT_TRUE(blockIs(frame, 200, 50, 4, 4, [](int, int) { return kGreen; }));
  EXPECT_EQ(frame.at(99, 50), kNone);
  EXPECT_EQ(frame.at(108, 57), kNone);
  EXPECT_EQ(frame.at(204, 50), kNone);
  EXPECT_EQ(draws(), 2u);
}

TEST_F(BlitTest, AlphaRectIsUpwardYWithAHalfPixelShift) {
  // y upwards from the top edge, two pixels a unit: the half-pixel shift
  // becomes one whole pixel up and left.
  host::projectionStack().loadIdentity();
  host::projectionStack().ortho(0, 960, -540, 0, -1024, 1024);
  auto pic = quadrants();
  pic->blitAlphaRect(0, 0, 8, 8, 100, 50);
  const gltest::Image frame = gltest::readFrame();
  EXPECT_EQ(drawnBox(frame), (Rect{199, 99, 215, 115}));
  // Upright: the picture's top row is at the top. Columns and rows 7 and 8
  // of the block mix two quadrants under linear filtering.
  for (int qy : {0, 9})
    for (int qx : {0, 9})
      EXPECT_TRUE(blockIs(frame, 199 + qx, 99 + qy, 7, 7,
                          [qx, qy](int, int) { return quadrant(qx / 2, qy / 2); }));
}

TEST_F(BlitTest, ArbitraryQuadMapsCornersInOrder) {
  auto pic = quadrants();
  // Mirrored left to right and scaled 2x: picture corners top-left,
  // top-right, bottom-right, bottom-left go to these corners.
  pic->blitArbitraryQuad(0, 0, 8, 0, 8, 8, 0, 8, 316, 50, 300, 50, 300, 66, 316, 66);
  const gltest::Image frame = gltest::readFrame();
  EXPECT_EQ(drawnBox(frame), (Rect{300, 50, 316, 66}));
  EXPECT_EQ(frame.at(301, 51), kGreen);
  EXPECT_EQ(frame.at(314, 51), kRed);
  EXPECT_EQ(frame.at(301, 64), kWhite);
  EXPECT_EQ(frame.at(314, 64), kBlue);
  // A wrong strip order draws a bow tie and leaves a wedge empty.
  for (int y = 50; y < 66; ++y)
    for (int x = 300; x < 316; ++x) ASSERT_FALSE(frame.at(x, y) == kNone) << x << "," << y;
}

TEST_F(BlitTest, MaskedBlitMultipliesByTheMask) {
  auto pic = solid(RGBA{200, 100, 50, 255}, 8, 8);
  // 2x1 mask: opaque white left, transparent black right.
  auto mask = makePicture(2, 1, [](int x, int) { return x == 0 ? kWhite : kNone; });
  pic->blitAlphaRectMaskedF(0, 0, 8, 8, mask.get(), 0, 0, 2, 1, 400, 100, 416, 116);
  const gltest::Image frame = gltest::readFrame();
  EXPECT_EQ(frame.at(401, 108), (RGBA{200, 100, 50, 255}));
  EXPECT_EQ(frame.at(414, 108), kNone);
  EXPECT_EQ(drawnBox(frame).top, 100);
  EXPECT_EQ(drawnBox(frame).bottom, 116);
  EXPECT_EQ(pic->getBlendSource(), GLenum(GL_DST_COLOR));
  EXPECT_EQ(pic->getBlendDestination(), GLenum(GL_ONE_MINUS_DST_ALPHA));
  EXPECT_EQ(draws(), 2u);
}

// Source (200, 100, 50, 128) over a destination cleared to (100, 150, 200,
// 200); GL blends alpha with the same factors as colour.
TEST_F(BlitTest, BlendModes) {
  struct Case {
    long before, mode;
    GLenum src, dst;
    RGBA expected;
  } cases[] = {
      {1, 0, GL_SRC_ALPHA, GL_ONE, {200, 200, 225, 255}},
      {1, 1, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, {150, 125, 125, 164}},
      {1, 2, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, {250, 175, 150, 228}},
      {1, 3, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, {50, 75, 100, 100}},
      {1, 4, GL_SRC_ALPHA, GL_ONE, {200, 200, 225, 255}},
      {1, 5, GL_ZERO, GL_SRC_COLOR, {78, 59, 39, 100}},
      // An unknown mode keeps whatever was set.
      {2, 6, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, {250, 175, 150, 228}},
      {5, -1, GL_ZERO, GL_SRC_COLOR, {78, 59, 39, 100}},
  };
  auto pic = solid(RGBA{200, 100, 50, 128});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " after " << c.before);
    glClearColor(100 / 255.0f, 150 / 255.0f, 200 / 255.0f, 200 / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    pic->setAlphaMode(c.before);
    pic->setAlphaMode(c.mode);
    EXPECT_EQ(pic->getBlendSource(), c.src);
    EXPECT_EQ(pic->getBlendDestination(), c.dst);
    pic->blitRect(0, 0, 4, 4, 10, 10);
    const RGBA got = gltest::readFrame().at(11, 11);
    EXPECT_TRUE(near(got, c.expected, 1)) << got << " expected " << c.expected;
  }
}

TEST_F(BlitTest, BlitColourTintsAndClamps) {
  MRender pic;
  pic.setBlitColor(2, 0.5f, 0, 1);
  EXPECT_EQ(pic.getBlitColor()[0], 255.0f);
  EXPECT_EQ(pic.getBlitColor()[1], 127.5f);
  EXPECT_EQ(pic.getBlitColor()[2], 0.0f);
  EXPECT_EQ(pic.getBlitColor()[3], 255.0f);

  struct Case {
    float r, g, b, a;
    RGBA expected;
  } cases[] = {
      {1, 0.5f, 0, 1, {255, 127, 0, 255}},
      // Below 0 stays stored but draws as 0, never as a wrapped byte.
      {-1, 0.5f, -0.25f, 1, {0, 127, 0, 255}},
      {0.25f, 1, 1, 1, {63, 255, 255, 255}},
  };
  auto white = solid(kWhite);
  white->setAlphaMode(2);
  int x = 10;
  for (const Case& c : cases) {
    white->setBlitColor(c.r, c.g, c.b, c.a);
    white->blitRect(0, 0, 4, 4, short(x), 10);
    x += 10;
  }
  const gltest::Image frame = gltest::readFrame();
  x = 10;
  for (const Case& c : cases) {
    EXPECT_TRUE(near(frame.at(x + 1, 11), c.expected, 0))
        << frame.at(x + 1, 11) << " expected " << c.expected << " for red " << c.r;
    x += 10;
  }
  EXPECT_EQ(white->getBlitColor()[0], 0.25f * 255);
}

TEST_F(BlitTest, Primitives) {
  MRender pic;
  pic.plotPixel(30.5f, 40.5f, 1, 0, 0, 1);
  pic.drawLine(50, 60.5f, 60, 60.5f, 0, 0.999f, 0, 1);
  pic.drawRect(100, 200, 120, 210, 0, 0, 1, 1);
  const gltest::Image frame = gltest::readFrame();
  EXPECT_EQ(frame.at(30, 40), kRed);
  EXPECT_EQ(frame.at(31, 40), kNone);
  EXPECT_EQ(frame.at(55, 60), (RGBA{0, 254, 0, 255})) << "0.999 x 255 truncates";
  EXPECT_EQ(frame.at(55, 59), kNone);
  EXPECT_EQ(frame.at(55, 61), kNone);
  EXPECT_TRUE(blockIs(frame, 100, 200, 20, 10, [](int, int) { return kBlue; }));
  EXPECT_EQ(frame.at(120, 205), kNone);
  EXPECT_EQ(frame.at(110, 210), kNone);
  EXPECT_EQ(draws(), 3u);
}

TEST_F(BlitTest, PictureWithoutTextureDrawsWithTheBoundOne) {
  auto pic = quadrants();
  pic->blitRect(0, 0, 8, 8, 100, 50);  // binds its texture
  MRender empty;
  empty.setSize(8, 8);
  empty.blitRect(0, 0, 8, 8, 300, 50);
  const gltest::Image frame = gltest::readFrame();
  EXPECT_TRUE(blockIs(frame, 300, 50, 8, 8, [](int x, int y) { return quadrant(x, y); }));
}

}  // namespace
}  // namespace rendertest
