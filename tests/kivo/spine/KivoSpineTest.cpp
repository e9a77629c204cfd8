// The skeleton wrapper: loading through the framework's files and images,
// animation by name, the end report, and drawing (batches, alpha, meshes
// larger than the scratch buffer).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/spine/KivoSpine.h"
#include "host/GLState.h"
#include "tests/kivo/graphics/GraphicsTestSupport.h"
#include "tests/kivo/image/ImageTestSupport.h"
#include "tests/support/spine/TestSkeleton.h"

namespace {

using Kivo::Graphics;
using Kivo::KivoColor;
using Kivo::KivoSpine;

// Gives each test a fresh application and a small skeleton, written as image, atlas and JSON where
// the wrapper will look for them. display_ and asset() are inherited, so the base SetUp comes
// first, and TearDown unwinds in the opposite order.
class KivoSpineTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    // A static pointer keeps its value from test to test; a target left by an earlier one would
    // otherwise carry over.
    Graphics::gCurrentRenderTarget = nullptr;
    app_ = new graphicstest::TestApp(display_, 1920, 1080, true);
    // An opaque white page: what reaches the screen is the vertex colour.
    imagetest::writeImage(asset("anims/figure.png"), 64, 64,
                          std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu));
    ASSERT_TRUE(testsupport::writeFile(asset("anims/figure.atlas"), spinetest::kAtlas));
    ASSERT_TRUE(testsupport::writeFile(asset("anims/figure.json"), spinetest::kSkeleton));
  }
  void TearDown() override {
    Graphics::Finalize();
    delete app_;
    imagetest::ImageTest::TearDown();
  }
  // Only the named slot keeps its attachment.
  static void showOnly(KivoSpine& spine, const char* name) {
    // Works on this instance's slots, so it has to follow a successful initialize. A name that
    // matches no slot clears them all.
    spSkeleton* sk = spine.mSkeleton;
    for (int i = 0; i < sk->slotsCount; ++i)
      if (sk->slots[i].data->name != name) sk->slots[i].attachment = nullptr;
  }
  static unsigned draws() { return host::gl::counters().drawCalls; }

  graphicstest::TestApp* app_ = nullptr;
};

TEST_F(KivoSpineTest, AnimationsByNameAndTheEndReport) {
  KivoSpine spine;
  spine.initialize(std::string("anims/figure.json"), std::string("anims/figure.atlas"), 1);
  ASSERT_NE(spine.mSkeleton, nullptr);
  EXPECT_EQ(spine.mSkeleton->flipY, 1);
  EXPECT_EQ(spine.mState->rendererObject, &spine);
  EXPECT_EQ(spine.GetAnimList(), (std::vector<std::string>{"idle", "hit", "blink"}));

  spTrackEntry* idle = spine.setAnimation(0, "idle", true);
  ASSERT_NE(idle, nullptr);
  // An unknown name gives null and leaves the track alone: idle is still current two lines on.
  EXPECT_EQ(spine.setAnimation(0, "dance", false), nullptr);
  EXPECT_EQ(spine.addAnimation(0, "dance", false, 0), nullptr);
  EXPECT_EQ(spine.getCurrent(0), idle);
  // 100 hundredths: one second of idle.
  EXPECT_NE(spine.update(100), 0);
  spBone* body = spSkeleton_findBone(spine.mSkeleton, "body");
  EXPECT_NEAR(body->rotation, 20, 1e-3);
  EXPECT_NEAR(body->x, 15, 1e-3);

  // The mix has to be known before hit replaces idle, because the fade is chosen at that change.
  spine.setMix("idle", "hit", 0.4f);
  spine.setAnimation(0, "hit", false);
  // 0.2 s of the 0.4 s mix weighs both animations equally: 24 + (-12 - 24) * 0.5 = 6.
  EXPECT_NE(spine.update(20), 0);
  // Half way through the mix: idle at 1.2 s (24) and hit at 0.2 s (-12).
  EXPECT_NEAR(body->rotation, 6, 1e-3);
  EXPECT_NE(spine.update(20), 0);
  // Zero is the end report. It comes once, in the update that passes the end; the next update,
  // with an empty track, is nonzero again.
  EXPECT_EQ(spine.update(20), 0);  // 0.6 s crosses hit's 0.5 s
  EXPECT_EQ(spine.getCurrent(0), nullptr);
  // The ended track leaves the pose it last set, -30 at hit's 0.5 s, until applySelfSkeleton puts
  // the setup pose back.
  EXPECT_NEAR(body->rotation, -30, 1e-3);
  EXPECT_NE(spine.update(20), 0);

  spine.applySelfSkeleton();
  EXPECT_NEAR(body->rotation, 0, 1e-6);
  EXPECT_NEAR(body->x, 10, 1e-6);
}

// One file of the pair is missing in each case. The wrapper must stay usable without a skeleton:
// lookups give null or an empty list and drawing issues nothing.
TEST_F(KivoSpineTest, UnreadableFilesLeaveNoSkeleton) {
  struct Case {
    const char* skeleton;
    const char* atlas;
  } cases[] = {{"anims/figure.json", "anims/none.atlas"}, {"anims/none.json", "anims/figure.atlas"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skeleton);
    KivoSpine spine;
    spine.initialize(std::string(c.skeleton), std::string(c.atlas), 1);
    EXPECT_EQ(spine.mSkeleton, nullptr);
    EXPECT_TRUE(spine.GetAnimList().empty());
    EXPECT_EQ(spine.setAnimation(0, "idle", true), nullptr);
    EXPECT_EQ(spine.getCurrent(0), nullptr);
    // Nonzero with no skeleton either, so a caller waiting for the zero end report does not take a
    // failed load for a finished animation.
    EXPECT_NE(spine.update(100), 0);
    Graphics g(nullptr);
    const unsigned before = draws();
    g.DrawSpine(&spine, 10, 10);
    EXPECT_EQ(draws(), before);
  }
}

TEST_F(KivoSpineTest, OnePageDrawsInOneBatchAndBoundingBoxesDrawNothing) {
  KivoSpine spine;
  spine.initialize(std::string("anims/figure.json"), std::string("anims/figure.atlas"), 1);
  ASSERT_NE(spine.mSkeleton, nullptr);
  Graphics g(nullptr);
  unsigned before = draws();
  g.DrawSpine(&spine, 100, 50);
  // The visible attachments share one atlas page, so no texture change splits the batch.
  EXPECT_EQ(draws() - before, 1u);
  EXPECT_EQ(spine.getTexture((spRegionAttachment*)spSkeleton_findSlot(spine.mSkeleton, "arm")->attachment),
            static_cast<Kivo::KivoImage*>(spine.mAtlas->pages->rendererObject)->GetRavezImage());

  // The bounding box alone: no draw and no pixel.
  KivoSpine boxOnly;
  boxOnly.initialize(std::string("anims/figure.json"), std::string("anims/figure.atlas"), 1);
  showOnly(boxOnly, "hitbox");
  // The frame starts empty again, leaving nothing of the first figure for drawnBox to find.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  before = draws();
  g.DrawSpine(&boxOnly, 300, 300);
  EXPECT_EQ(draws(), before);
  EXPECT_TRUE(rendertest::drawnBox(gltest::readFrame()).empty());
}

// The arm's quad covers x 110-120, y 10-50 with the root at (100, 50).
TEST_F(KivoSpineTest, TheContextAlphaScalesVertexAlphaAndNothingElse) {
  // White over opaque black reads back as the alpha itself: 255 * 128 / 255 = 128. The uneven 0,
  // 40, 90 would pull the channels apart if the context colour tinted the figure, which the
  // comparisons of r, g and b would catch.
  struct Case {
    KivoColor color;
    int grey;
  } cases[] = {
      {KivoColor(255, 255, 255, 255), 255},
      // Red, green and blue of the context are not used.
      {KivoColor(0, 40, 90, 128), 128},
      {KivoColor(255, 255, 255, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grey);
    KivoSpine spine;
    spine.initialize(std::string("anims/figure.json"), std::string("anims/figure.atlas"), 1);
    showOnly(spine, "arm");
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Graphics g(nullptr);
    g.SetColor(c.color);
    g.DrawSpine(&spine, 100, 50);
    const gltest::Image frame = gltest::readFrame();
    const gltest::RGBA inside = frame.at(115, 30);
    EXPECT_NEAR(inside.r, c.grey, 2);
    EXPECT_EQ(inside.r, inside.g);
    EXPECT_EQ(inside.g, inside.b);
    EXPECT_EQ(frame.at(125, 30).r, 0);
    EXPECT_EQ(frame.at(115, 55).r, 0);
  }
}

// A 30 x 20 vertex grid (1200 floats) is more than the 1000-float scratch
// buffer the wrapper starts with; it is drawn whole, in one draw.
TEST_F(KivoSpineTest, AMeshLargerThanTheScratchBufferIsDrawnWhole) {
  const int cols = 30, rows = 20;
  std::string uvs, verts, tris;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      const std::string sep = uvs.empty() ? "" : ",";
      uvs += sep + std::to_string(x / double(cols - 1)) + "," + std::to_string(y / double(rows - 1));
      // Skeleton y points up, so the rows go to negative y; flipped on screen they run downwards.
      // The last vertex, column 29 of row 19, lies at 116, -76.
      verts += sep + std::to_string(x * 4) + "," + std::to_string(-y * 4);
    }
  for (int y = 0; y + 1 < rows; ++y)
    for (int x = 0; x + 1 < cols; ++x) {
      // i is the cell's first corner. Two triangles share the diagonal from i + 1 to i + cols:
      // cell 0 gives 0,1,30 and 1,31,30. The loops stop one short, as the last row and column
      // start no cell.
      const int i = y * cols + x;
      const std::string sep = tris.empty() ? "" : ",";
      tris += sep + std::to_string(i) + "," + std::to_string(i + 1) + "," +
              std::to_string(i + cols) + "," + std::to_string(i + 1) + "," +
              std::to_string(i + cols + 1) + "," + std::to_string(i + cols);
    }
  const std::string json = R"({"bones":[{"name":"root"}],"slots":[{"name":"grid","bone":"root",)"
                           R"("attachment":"grid"}],"skins":{"default":{"grid":{"grid":{"type":)"
                           R"("mesh","path":"cape","uvs":[)" + uvs + R"(],"triangles":[)" + tris +
                           R"(],"vertices":[)" + verts + "]}}}}}";
  ASSERT_TRUE(testsupport::writeFile(asset("anims/grid.json"), json));
  KivoSpine spine;
  spine.initialize(std::string("anims/grid.json"), std::string("anims/figure.atlas"), 1);
  ASSERT_NE(spine.mSkeleton, nullptr);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  Graphics g(nullptr);
  const unsigned before = draws();
  g.DrawSpine(&spine, 200, 100);
  EXPECT_EQ(draws() - before, 1u);
  EXPECT_GE(spine.mWorldVertices.size(), 1200u);
  // The grid spans x 200-316, y 100-176 (y grows downwards on screen).
  const gltest::Image frame = gltest::readFrame();
  // Points in the first and the last cell: a mesh cut off at 1000 floats would leave the last one
  // black.
  EXPECT_EQ(frame.at(202, 102).r, 255);
  EXPECT_EQ(frame.at(314, 174).r, 255);
  EXPECT_EQ(frame.at(320, 178).r, 0);
}

}  // namespace
