#include <gtest/gtest.h>

#include "halvex/render/MRender.h"
#include "halvex/util/MUtf8.h"
#include "host/Texture2D.h"
#include "tests/halvex/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace rendertest {
namespace {

class RenderTargetTest : public RenderTest {
 protected:
  gltest::Image save(MRender& pic, const std::string& name) {
    return savedImage(pic, dir_.file(name));
  }
};

TEST_F(RenderTargetTest, DrawnPixelsComeBackFromTheSavedPicture) {
  MRender target;
  ASSERT_TRUE(target.makeRenderTarget(64, 32, true, true, false));
  EXPECT_EQ(target.getWidth(), 64.0f);
  EXPECT_EQ(display_->targetWidth, 64);
  EXPECT_EQ(display_->targetHeight, 32);

  auto pic = quadrants();
  auto half = solid(RGBA{200, 100, 50, 128});
  half->setAlphaMode(2);  // premultiplied: lands unchanged on the clear target
  target.beginRenderToTarget();
  EXPECT_TRUE(MRender::renderingToTarget);
  EXPECT_TRUE(display_->renderTargetMode);
  pic->blitRect(0, 0, 8, 8, 0, 0);
  pic->drawRect(40, 10, 50, 20, 0, 1, 0, 1);
  half->blitRect(0, 0, 4, 4, 20, 20);
  target.endRenderToTarget();

  EXPECT_FALSE(MRender::renderingToTarget);
  EXPECT_FALSE(display_->renderTargetMode);
  EXPECT_EQ(display_->targetWidth, 1920);
  EXPECT_EQ(display_->targetHeight, 1080);
  EXPECT_EQ(drawnBox(gltest::readFrame()), (Rect{0, 0, 0, 0})) << "nothing reached the screen";

  const gltest::Image img = save(target, "target");
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.height, 32);
  EXPECT_TRUE(blockIs(img, 0, 0, 8, 8, [](int x, int y) { return quadrant(x, y); }));
  EXPECT_TRUE(blockIs(img, 40, 10, 10, 10, [](int, int) { return kGreen; }));
  EXPECT_TRUE(blockIs(img, 20, 20, 4, 4, [](int, int) { return RGBA{200, 100, 50, 128}; }));
  EXPECT_EQ(img.at(8, 0), kNone);
  EXPECT_EQ(img.at(63, 31), kNone);
  EXPECT_EQ(img.at(45, 9), kNone);

  // Blitted to the screen, the target shows what was drawn, upright.
  target.blitRect(0, 0, 64, 32, 500, 300);
  const gltest::Image frame = gltest::readFrame();
  EXPECT_TRUE(blockIs(frame, 500, 300, 8, 8, [](int x, int y) { return quadrant(x, y); }));
  EXPECT_TRUE(blockIs(frame, 540, 310, 10, 10, [](int, int) { return kGreen; }));
}

TEST_F(RenderTargetTest, SavedPictureKeepsTheTexelsOfALoadedPicture) {
  // Odd width: rows are not 4-byte multiples anywhere on the way.
  const RGBA texels[2][3] = {{kRed, {10, 20, 30, 40}, kGreen}, {kBlue, kWhite, {1, 2, 3, 0}}};
  auto pic = makePicture(3, 2, [&](int x, int y) { return texels[y][x]; });
  pic->setBlitColor(0.5f, 0.5f, 0.5f, 0.5f);  // the saved file ignores the tint
  const gltest::Image img = save(*pic, "loaded");
  ASSERT_EQ(img.width, 3);
  ASSERT_EQ(img.height, 2);
  EXPECT_TRUE(blockIs(img, 0, 0, 3, 2, [&](int x, int y) { return texels[y][x]; }));
  EXPECT_EQ(pic->getBlitColor()[0], 127.5f) << "the tint is kept";
}

TEST_F(RenderTargetTest, SaveFailureIsReported) {
  testsupport::LogCapture log;
  auto pic = solid(kRed);
  EXPECT_FALSE(pic->savePicture(dir_.file("missing/folder/pic").c_str(), 0));
  MRender empty;
  EXPECT_FALSE(empty.savePicture(dir_.file("empty").c_str(), 0));
  EXPECT_FALSE(testsupport::fileExists(dir_.file("empty.png")));
  // The wide form writes the same file.
  EXPECT_TRUE(pic->savePicture(MUtf8::toWide(dir_.file("wide")).c_str(), 0));
  EXPECT_TRUE(testsupport::fileExists(dir_.file("wide.png")));
}

TEST_F(RenderTargetTest, SecondTargetIsIgnoredWhileOneIsActive) {
  MRender first, second;
  ASSERT_TRUE(first.makeRenderTarget(32, 16));
  ASSERT_TRUE(second.makeRenderTarget(16, 8));
  auto red = solid(kRed);
  first.beginRenderToTarget();
  second.beginRenderToTarget();
  EXPECT_EQ(display_->targetWidth, 32);
  EXPECT_EQ(display_->targetHeight, 16);
  red->blitRect(0, 0, 4, 4, 0, 0);
  first.endRenderToTarget();

  EXPECT_EQ(save(first, "first").at(1, 1), kRed);
  EXPECT_EQ(save(second, "second").at(1, 1), kNone);

  // With the first ended, the second may begin.
  second.beginRenderToTarget();
  EXPECT_EQ(display_->targetWidth, 16);
  red->blitRect(0, 0, 4, 4, 0, 0);
  second.endRenderToTarget();
  EXPECT_EQ(save(second, "second-again").at(1, 1), kRed);
}

TEST_F(RenderTargetTest, DeletingTheActiveTargetEndsIt) {
  {
    MRender target;
    ASSERT_TRUE(target.makeRenderTarget(16, 16));
    target.beginRenderToTarget();
  }
  EXPECT_FALSE(MRender::renderingToTarget);
  EXPECT_FALSE(display_->renderTargetMode);
  MRender next;
  ASSERT_TRUE(next.makeRenderTarget(8, 8));
  next.beginRenderToTarget();
  EXPECT_TRUE(MRender::renderingToTarget);
  next.endRenderToTarget();
}

TEST_F(RenderTargetTest, ClearEmptiesTheTarget) {
  MRender target;
  ASSERT_TRUE(target.makeRenderTarget(8, 8));
  target.beginRenderToTarget();
  target.drawRect(0, 0, 8, 8, 1, 1, 1, 1);
  target.endRenderToTarget();
  EXPECT_EQ(save(target, "before").at(4, 4), kWhite);
  target.clearRenderTarget();
  EXPECT_EQ(save(target, "after").at(4, 4), kNone);
}

// In render-target mode the world view maps design points into the target:
// projection ortho(0, tw, th, 2 th), model-view T(0, th - dh) T(x, y)
// T(dw/2, dh/2) S(zoom) T(-dw/2, -dh/2) T(0, dh). With dw = 1920, dh = 1080
// a point p becomes
//   zoom 1:   (p.x + x, p.y + th + y)
//   zoom 0.5: (p.x / 2 + 480 + x, p.y / 2 + 810 + th - 1080 + y)
// and the projection puts y = th on the target's bottom row, so p lands in
// column p.x + x (p.x / 2 + 480 + x) and row p.y + y (p.y / 2 - 270 + y)
// counted from the bottom, which is the picture's row from the top.
TEST_F(RenderTargetTest, WorldViewInTargetMode) {
  struct Case {
    float x, y, zoom;
    Rect expected;
  } cases[] = {
      {0, 0, 1, {10, 10, 30, 30}},
      {5, 3, 1, {15, 13, 35, 33}},
      {-470, 280, 0.5f, {15, 15, 25, 25}},
  };
  MRender target;
  ASSERT_TRUE(target.makeRenderTarget(256, 256));
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "offset " << c.x << "," << c.y << " zoom " << c.zoom);
    target.beginRenderToTarget();
    display_->setWorldView(c.x, c.y, 0, c.zoom, false);
    target.drawRect(10, 10, 30, 30, 1, 1, 1, 1);
    target.endRenderToTarget();
    EXPECT_EQ(drawnBox(save(target, "view" + std::to_string(n++))), c.expected);
  }
}

}  // namespace
}  // namespace rendertest
