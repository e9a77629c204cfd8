/*
 * Drives the two batchers, MPolygonBatch directly and MBatch on top of it, and checks them from
 * three sides: the vertices and indices still queued, the number of draws so far, and the pixels
 * read back. Queued geometry waits until the picture changes, the batch is full or a flush or
 * endBatch comes, so the draw counts are running totals and depend on the order of the calls in a
 * test. MBatch takes quads only between beginBatch and endBatch. Rect values are left, top, right,
 * bottom, with right and bottom one past the last drawn pixel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "halvex/render/MBatch.h"
#include "halvex/render/MPolygonBatch.h"
#include "halvex/render/MRender.h"
#include "tests/halvex/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace rendertest {
namespace {

class BatchTest : public RenderTest {};

// Two triangles that share the edge between corners 1 and 2. With the corner order of addQuad they
// wind in opposite directions, so the full squares expected below need face culling to be off.
const int kQuadIndices[6] = {0, 1, 2, 2, 3, 1};
const float kOpaque[4] = {1, 1, 1, 1};

// A quad of the whole picture at (x, y), size w x h, corners in strip order
// top-left, bottom-left, top-right, bottom-right.
void addQuad(MPolygonBatch& batch, MRender* pic, float x, float y, float w, float h,
             const float* colour = kOpaque) {
  const float pos[8] = {x, y, x, y + h, x + w, y, x + w, y + h};
  const float uv[8] = {0, 0, 0, 1, 1, 0, 1, 1};
  // The 8 counts floats, not vertices: four corners of two coordinates each.
  batch.add(pic, pos, uv, 8, kQuadIndices, 6, colour);
}

TEST_F(BatchTest, OneDrawPerRunOfOnePicture) {
  auto red = solid(kRed), blue = solid(kBlue);
  MPolygonBatch batch;
  batch.allocate(200);
  batch.prepare();
  addQuad(batch, red.get(), 10, 10, 4, 4);
  addQuad(batch, red.get(), 20, 10, 4, 4);
  // Two quads of the same picture join one run, so nothing has reached GL yet.
  EXPECT_EQ(draws(), 0u);
  addQuad(batch, blue.get(), 30, 10, 4, 4);
  EXPECT_EQ(draws(), 1u) << "the change of picture draws the red run";
  addQuad(batch, blue.get(), 40, 10, 4, 4);
  batch.flush();
  EXPECT_EQ(draws(), 2u);
  batch.flush();
  EXPECT_EQ(draws(), 2u) << "an empty flush draws nothing";
  // The batch keeps its current picture after a flush; only the queue is emptied.
  EXPECT_EQ(batch.getPicture(), blue.get());

  const gltest::Image frame = gltest::readFrame();
  EXPECT_TRUE(blockIs(frame, 10, 10, 4, 4, [](int, int) { return kRed; }));
  EXPECT_TRUE(blockIs(frame, 20, 10, 4, 4, [](int, int) { return kRed; }));
  EXPECT_TRUE(blockIs(frame, 30, 10, 4, 4, [](int, int) { return kBlue; }));
  EXPECT_TRUE(blockIs(frame, 40, 10, 4, 4, [](int, int) { return kBlue; }));
  // The last quad starts at x 40 and is 4 wide, which gives the right edge 44.
  EXPECT_EQ(drawnBox(frame), (Rect{10, 10, 44, 14}));
}

TEST_F(BatchTest, IndicesAreOffsetByTheQueuedVertices) {
  auto pic = solid(kWhite);
  MPolygonBatch batch;
  batch.allocate(16);
  const float pos[6] = {0, 0, 0, 1, 1, 0}, uv[6] = {0, 0, 0, 1, 1, 0};
  const int tri[3] = {0, 1, 2};
  const float colour[4] = {1, 0.5f, -1, 2};
  batch.add(pic.get(), pos, uv, 6, tri, 3, colour);
  // The 16-bit form of add must shift indices just as the int form does. The order is reversed so
  // that the shift shows: 2, 1, 0 behind three queued vertices become 5, 4, 3.
  const unsigned short tri16[3] = {2, 1, 0};
  batch.add(pic.get(), pos, uv, 6, tri16, 3, colour);
  ASSERT_EQ(batch.getVertexCount(), 6);
  ASSERT_EQ(batch.getIndexCount(), 6);
  const std::vector<unsigned short> indices(batch.getIndices(), batch.getIndices() + 6);
  EXPECT_EQ(indices, (std::vector<unsigned short>{0, 1, 2, 5, 4, 3}));
  // Vertex 4 is the second corner of the second group, so it repeats position (0, 1).
  const MPolygonVertex& v = batch.getVertices()[4];
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 1.0f);
  EXPECT_EQ(v.v, 1.0f);
  // Colours truncate and clamp to bytes.
  EXPECT_EQ(int(v.r), 255);
  // 0.5 x 255 is 127.5, and the fraction is dropped. The inputs -1 and 2 end at 0 and 255 instead
  // of wrapping round.
  EXPECT_EQ(int(v.g), 127);
  EXPECT_EQ(int(v.b), 0);
  EXPECT_EQ(int(v.a), 255);
}

TEST_F(BatchTest, RejectsIndicesOutsideTheGroup) {
  testsupport::LogCapture log;
  auto pic = solid(kWhite);
  MPolygonBatch batch;
  batch.allocate(16);
  const float pos[6] = {0, 0, 0, 1, 1, 0}, uv[6] = {0, 0, 0, 1, 1, 0};
  // Three vertices allow indices 0 to 2, so 3 is the first bad value. One bad index drops the
  // whole group, its vertices included; otherwise stray vertices would stay in the queue.
  const int bad[3] = {0, 1, 3};
  batch.add(pic.get(), pos, uv, 6, bad, 3, kOpaque);
  EXPECT_EQ(batch.getVertexCount(), 0);
  EXPECT_EQ(batch.getIndexCount(), 0);
}

TEST_F(BatchTest, GroupLargerThanTheBatchGrowsIt) {
  auto pic = solid(kGreen);
  MPolygonBatch batch;
  // Room for one quad only, while the single group below needs twelve vertices. A group cannot be
  // split between draws, because its indices refer to each other's vertices.
  batch.allocate(4);
  batch.prepare();
  // Three quads in one group: 12 vertices, 18 indices.
  std::vector<float> pos, uv;
  std::vector<int> idx;
  for (int q = 0; q < 3; ++q) {
    const float x = 10.0f + 10 * q, y = 10;
    const float p[8] = {x, y, x, y + 4, x + 4, y, x + 4, y + 4};
    const float t[8] = {0, 0, 0, 1, 1, 0, 1, 1};
    pos.insert(pos.end(), p, p + 8);
    uv.insert(uv.end(), t, t + 8);
    // Indices count from the start of the group, so those of the third quad run from 8 to 11.
    for (int i : kQuadIndices) idx.push_back(q * 4 + i);
  }
  batch.add(pic.get(), pos.data(), uv.data(), int(pos.size()), idx.data(), int(idx.size()),
            kOpaque);
  // Only the minimum is fixed; how far the batch grows beyond 12 is left open.
  EXPECT_GE(batch.getCapacity(), 12);
  EXPECT_EQ(batch.getVertexCount(), 12);
  batch.flush();
  EXPECT_EQ(draws(), 1u);
  const gltest::Image frame = gltest::readFrame();
  for (int q = 0; q < 3; ++q)
    EXPECT_TRUE(blockIs(frame, 10 + 10 * q, 10, 4, 4, [](int, int) { return kGreen; })) << q;
}

TEST_F(BatchTest, SixteenBitIndicesNeverWrap) {
  auto pic = solid(kBlue);
  MPolygonBatch batch;
  // The capacity lies above what 16-bit indices can address, so the index limit, not a full
  // buffer, has to force the first draw.
  batch.allocate(80000);
  batch.prepare();
  // 17,000 one-pixel quads: 68,000 vertices, more than 16-bit indices reach.
  for (int q = 0; q < 17000; ++q) addQuad(batch, pic.get(), float(q % 1000), float(q / 1000), 1, 1);
  EXPECT_EQ(draws(), 1u) << "one draw before the 65,536th vertex";
  EXPECT_LE(batch.getVertexCount(), MPolygonBatch::kMaxVertices);
  batch.flush();
  EXPECT_EQ(draws(), 2u);
  const gltest::Image frame = gltest::readFrame();
  EXPECT_EQ(drawnBox(frame), (Rect{0, 0, 1000, 17}));
  // The box alone would miss a wrapped tail: other rows already reach x 1000, and quads 16,000 to
  // 16,383 already reach row 16. This pixel belongs to the very last quad, 16,999.
  EXPECT_EQ(frame.at(999, 16), kBlue);
  EXPECT_EQ(frame.at(383, 16), kBlue);  // the 16,383rd quad, vertex 65,532
  EXPECT_EQ(frame.at(384, 16), kBlue);  // the first quad of the second draw
}

TEST_F(BatchTest, QuadBatchEndsBeforeTheQuadThatWouldNotFit) {
  auto pic = solid(kWhite);
  MBatch batch;
  batch.allocateBuffer(200);
  // The buffer holds six vertices for each unit asked for, and a quad queues four, so 1200
  // vertices take 300 quads.
  EXPECT_EQ(batch.getCapacity(), 1200);
  batch.beginBatch(pic.get());
  for (int q = 0; q < 300; ++q) batch.blitFont(0, 0, 1, 1, float(q), 0);
  EXPECT_EQ(draws(), 0u);
  EXPECT_EQ(batch.getVertexCount(), 1200);
  batch.blitFont(0, 0, 1, 1, 300, 0);
  EXPECT_EQ(draws(), 1u) << "the 300 queued quads are drawn first";
  // Just the 301st quad is left in the queue, and the batch stays open across the forced draw.
  EXPECT_EQ(batch.getVertexCount(), 4);
  EXPECT_TRUE(batch.isInBatch());
  batch.endBatch();
  EXPECT_EQ(draws(), 2u);
  // One-pixel quads at x 0 to 300 without a gap end at 301, so none was lost at the split.
  EXPECT_EQ(drawnBox(gltest::readFrame()), (Rect{0, 0, 301, 1}));
}

// cx and cy give the fixed point of the scaling, measured from the quad's centre. The 8 x 8 glyph
// at (100, 50) has its centre at (104, 54): half size about it spans 102 to 106, while an offset
// of -4 moves the fixed point to x 100, and double size then spans 100 to 116.
TEST_F(BatchTest, FontQuadGeometry) {
  struct Case {
    float scale, cx, cy, slant;
    Rect expected;
  } cases[] = {
      {1, 0, 0, 0, {100, 50, 108, 58}},
      // Half size about the centre.
      {0.5f, 0, 0, 0, {102, 52, 106, 56}},
      // Half size about the top-left corner, as text scales glyphs.
      {0.5f, -4, -4, 0, {100, 50, 104, 54}},
      {2, -4, -4, 0, {100, 50, 116, 66}},
  };
  auto pic = quadrants();
  MBatch batch;
  batch.allocateBuffer(8);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " centre " << c.cx);
    // Each case needs an empty surface, since drawnBox takes in everything drawn so far.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    batch.beginBatch(pic.get());
    batch.blitFont(0, 0, 8, 8, 100, 50, c.scale, 1, c.cx, c.cy, c.slant);
    batch.endBatch();
    const gltest::Image frame = gltest::readFrame();
    EXPECT_EQ(drawnBox(frame), c.expected);
    // Red at the top left and white at the bottom right show that the glyph is neither mirrored
    // nor upside down.
    EXPECT_EQ(frame.at(c.expected.left, c.expected.top), kRed);
    EXPECT_EQ(frame.at(c.expected.right - 1, c.expected.bottom - 1), kWhite);
  }
  // At scale 1 the glyph is the picture's rectangle, texel for texel.
  batch.beginBatch(pic.get());
  // Drawn well away from the last case, whose pixels are still on the surface.
  batch.blitFont(0, 0, 8, 8, 300, 50);
  batch.endBatch();
  EXPECT_TRUE(
      blockIs(gltest::readFrame(), 300, 50, 8, 8, [](int x, int y) { return quadrant(x, y); }));
}

TEST_F(BatchTest, SlantShiftsTheTopEdge) {
  auto pic = solid(kWhite, 8, 8);
  MBatch batch;
  batch.allocateBuffer(8);
  batch.beginBatch(pic.get());
  batch.blitFont(0, 0, 8, 8, 100, 50, 1, 1, 0, 0, 8);
  batch.endBatch();
  const gltest::Image frame = gltest::readFrame();
  // The top row starts 8 pixels right of the bottom row.
  EXPECT_EQ(frame.at(101, 57), kWhite);
  // Halfway down a pixel row the shift is 7.5 in the top row and 0.5 in the bottom row. The top
  // row therefore covers about 107.5 to 115.5 and the bottom row 100.5 to 108.5, so x 101 and x
  // 114 each lie in one of them only.
  EXPECT_EQ(frame.at(101, 50), kNone);
  EXPECT_EQ(frame.at(114, 50), kWhite);
  EXPECT_EQ(frame.at(114, 57), kNone);
}

TEST_F(BatchTest, FontQuadsOnlyInsideABatch) {
  auto pic = solid(kWhite);
  pic->setBlitColor(1, 0.5f, 0, 1);
  MBatch batch;
  batch.allocateBuffer(8);
  // Without an open batch the quad is dropped, not kept for the next beginBatch.
  batch.blitFont(0, 0, 4, 4, 10, 10);
  EXPECT_EQ(batch.getPolygonBatch()->getVertexCount(), 0);

  batch.beginBatch(pic.get());
  batch.blitFont(0, 0, 4, 4, 10, 10, 1, 0);  // no alpha
  batch.blitFont(0, 0, 4, 4, 10, 10, 0, 1);  // no size
  EXPECT_EQ(batch.getPolygonBatch()->getVertexCount(), 0);
  batch.blitFont(0, 0, 4, 4, 10, 10, 1, 0.5f);
  ASSERT_EQ(batch.getPolygonBatch()->getVertexCount(), 4);
  // The picture's blit colour with its alpha times the quad's.
  const MPolygonVertex& v = batch.getPolygonBatch()->getVertices()[0];
  EXPECT_EQ(int(v.r), 255);
  EXPECT_EQ(int(v.g), 127);
  EXPECT_EQ(int(v.b), 0);
  // 1 x 0.5 x 255 truncates to 127. The quad's alpha leaves red, green and blue as they were.
  EXPECT_EQ(int(v.a), 127);
  batch.endBatch();
  EXPECT_FALSE(batch.isInBatch());
  EXPECT_EQ(draws(), 1u);

  // endBatch closes the batch for good: a later quad is neither queued nor drawn.
  batch.blitFont(0, 0, 4, 4, 10, 10);
  EXPECT_EQ(batch.getPolygonBatch()->getVertexCount(), 0);
  EXPECT_EQ(draws(), 1u);
}

TEST_F(BatchTest, BeginAppliesTheBatchBlendModeAndEndRestoresAlphaBlending) {
  auto pic = solid(kWhite);
  MBatch batch;
  batch.allocateBuffer(8);
  // The mode is stored in the batch and reaches the picture at beginBatch, so it has to be set
  // first.
  batch.setBlendMode(0);
  batch.beginBatch(pic.get());
  EXPECT_EQ(pic->getBlendDestination(), GLenum(GL_ONE));
  batch.endBatch();
  // The blend state lives in the picture, which others may draw with directly; left additive, it
  // would change their blits too.
  EXPECT_EQ(pic->getBlendSource(), GLenum(GL_SRC_ALPHA));
  EXPECT_EQ(pic->getBlendDestination(), GLenum(GL_ONE_MINUS_SRC_ALPHA));
}

}  // namespace
}  // namespace rendertest
