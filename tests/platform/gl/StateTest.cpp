// The view's policies and scissor, the matrix stacks and the state cache.
#include <cmath>
#include <functional>

#include "host/GLView.h"
#include "host/Primitives.h"
#include "host/Texture2D.h"
#include "tests/support/gl/GLTestSupport.h"

namespace {

using gltest::Box;
using gltest::Image;
using gltest::RGBA;
using host::ResolutionPolicy;

class StateTest : public gltest::SurfaceTest {};

// Expected results are written out as literals, so a mistake in the view's arithmetic cannot hide
// by being repeated in the test.
struct PolicyCase {
  const char* name;
  ResolutionPolicy policy;
  float scaleX, scaleY;
  host::Rect viewport;
  host::Rect scissorPoints;  // design points, y up
  float frameX, frameY;      // a frame pixel (top-left origin) ...
  float viewX, viewY;        // ... and where it is in the view (y down)
};

// Design 1024x768 over a 1920x1080 frame. Show-all scales by 1080/768 and
// leaves 240-pixel bars left and right; no-border scales by 1920/1024 and
// crops 180 pixels above and below.
const PolicyCase kPolicies[] = {
    {"exact fit",
     ResolutionPolicy::ExactFit,
     1.875f,
     1.40625f,
     {0, 0, 1920, 1080},
     // the display's setClipRect(true, 10, 20, 110, 70) at design height 768
     {10, 698, 100, 50},
     960,
     540,
     512,
     384},
    {"show all",
     ResolutionPolicy::ShowAll,
     1.40625f,
     1.40625f,
     {240, 0, 1440, 1080},
     {10, 698, 100, 50},
     240,
     0,
     0,
     0},
    {"no border",
     ResolutionPolicy::NoBorder,
     1.875f,
     1.875f,
     {0, -180, 1920, 1440},
     {10, 300, 100, 50},
     0,
     0,
     0,
     96},
};

TEST_F(StateTest, PolicyViewportScissorAndFrameToView) {
  for (const PolicyCase& c : kPolicies) {
    SCOPED_TRACE(c.name);
    auto* view = new host::GLView();
    view->setFrameSize(1920, 1080);
    view->setDesignResolutionSize(1024, 768, c.policy);
    host::Director::getInstance()->setOpenGLView(view);
    EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY);
    const host::Rect vp = view->getViewPortRect();
    EXPECT_FLOAT_EQ(vp.x, c.viewport.x);
    EXPECT_FLOAT_EQ(vp.y, c.viewport.y);
    EXPECT_FLOAT_EQ(vp.width, c.viewport.width);
    EXPECT_FLOAT_EQ(vp.height, c.viewport.height);

    // Setting the projection is what sends the viewport to GL here. The expected numbers are
    // whole, so comparing GL's integers with floats is exact, also for the negative origin of the
    // no-border case.
    host::Director::getInstance()->setProjection2D();
    GLint glvp[4];
    glGetIntegerv(GL_VIEWPORT, glvp);
    EXPECT_EQ(glvp[0], c.viewport.x);
    EXPECT_EQ(glvp[1], c.viewport.y);
    EXPECT_EQ(glvp[2], c.viewport.width);
    EXPECT_EQ(glvp[3], c.viewport.height);

    // Starting from -1 makes an output that is never written fail, since no case expects -1.
    float vx = -1, vy = -1;
    // In the no-border case the frame's top row lies 180 pixels below the viewport's top, so view
    // y is 180 / 1.875 = 96. In the show-all case the left bar is subtracted first: (240 - 240) /
    // 1.40625 = 0.
    view->frameToView(c.frameX, c.frameY, vx, vy);
    EXPECT_FLOAT_EQ(vx, c.viewX);
    EXPECT_FLOAT_EQ(vy, c.viewY);

    // Clear only the scissored part and find where it landed.
    glClearColor(0, 0, 0, 1);
    // The scissor test is still off, so this paints the whole frame black. glClear obeys the
    // scissor, so the red clear further down colours only the box.
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    const host::Rect& s = c.scissorPoints;
    view->setScissorInPoints(s.x, s.y, s.width, s.height);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL state outlives the loop pass. Left on, the scissor would confine the next policy's black
    // clear to this box.
    glDisable(GL_SCISSOR_TEST);
    const Image frame = gltest::readFrame();
    const Box box = gltest::boundingBox(frame, [](RGBA p) { return p.r == 255; });
    ASSERT_FALSE(box.empty());
    // Edges land on whole pixels, hence the tolerance of one. For exact fit the left edge is 10 *
    // 1.875 = 18.75 and the bottom is 698 * 1.40625 = 981.5625, counted upwards from the frame's
    // lower edge.
    EXPECT_NEAR(box.left, s.x * c.scaleX + c.viewport.x, 1);
    EXPECT_NEAR(box.right, (s.x + s.width) * c.scaleX + c.viewport.x, 1);
    EXPECT_NEAR(box.bottom, s.y * c.scaleY + c.viewport.y, 1);
    EXPECT_NEAR(box.top, (s.y + s.height) * c.scaleY + c.viewport.y, 1);
  }
}

// Neighbouring scissor rectangles in points share their pixel edge.
TEST_F(StateTest, AdjacentScissorsLeaveNoGap) {
  auto* view = new host::GLView();
  view->setFrameSize(1920, 1080);
  view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
  host::Director::getInstance()->setOpenGLView(view);
  GLint a[4], b[4];
  // The first rectangle ends at point (111, 70), where the second begins. On x the first starts at
  // 18.75 pixels and is 189.375 wide; cutting both down separately gives 18 + 189 = 207, while the
  // second starts at 208.125, or 208. The edges themselves have to be rounded, and the width taken
  // from them.
  view->setScissorInPoints(10, 20, 101, 50);
  glGetIntegerv(GL_SCISSOR_BOX, a);
  view->setScissorInPoints(111, 70, 37, 9);
  glGetIntegerv(GL_SCISSOR_BOX, b);
  EXPECT_EQ(a[0] + a[2], b[0]);
  EXPECT_EQ(a[1] + a[3], b[1]);
}

// The input point is taken at z = 0, and the output is compared after division by w.
struct MatrixCase {
  const char* name;
  std::function<void()> ops;
  float in[2];
  float out[2];  // after currentMVP()
};

TEST(MatrixStack, OrderOfOperations) {
  using host::modelViewStack;
  using host::projectionStack;
  const MatrixCase cases[] = {
      {"multiply post-multiplies: scale acts first",
       [] {
         // (1, 1) is scaled to (2, 3) and then moved to (12, 3). The opposite order would give
         // (22, 3).
         modelViewStack().translate(10, 0, 0);
         modelViewStack().scale(2, 3, 1);
       },
       {1, 1},
       {12, 3}},
      {"rotate after translate turns the translated point",
       [] {
         // The origin moves to (5, 0) and a quarter turn takes it to (0, 5). Rotating first would
         // leave it at (5, 0).
         modelViewStack().rotateZ(90);
         modelViewStack().translate(5, 0, 0);
       },
       {0, 0},
       {0, 5}},
      {"ortho maps the design area to -1..1",
       [] { projectionStack().ortho(0, 1024, 0, 768, -1024, 1024); },
       {1024, 768},
       {1, 1}},
      {"projection applies after model-view",
       [] {
         // The point goes to (1, 0) and is then doubled to (2, 0). Were the projection applied
         // first, the result would be (1, 0).
         projectionStack().scale(2, 2, 1);
         modelViewStack().translate(1, 0, 0);
       },
       {0, 0},
       {2, 0}},
      {"pop restores the pushed top",
       [] {
         modelViewStack().translate(3, 0, 0);
         modelViewStack().push();
         modelViewStack().translate(100, 100, 0);
         modelViewStack().pop();
       },
       {0, 0},
       {3, 0}},
      {"pop at the last entry keeps it",
       [] {
         // Neither pop has a matching push. This case needs a stack with one entry on arrival,
         // because a deeper one would shrink and fail the depth check in the loop.
         modelViewStack().translate(4, 0, 0);
         modelViewStack().pop();
         modelViewStack().pop();
       },
       {0, 0},
       {4, 0}},
      {"load replaces, multiply composes",
       [] {
         // (2, 2) is halved to (1, 1) and then raised by 9 to (1, 10).
         modelViewStack().load(host::Mat4::translation(0, 9, 0));
         modelViewStack().multiply(host::Mat4::scaling(0.5f, 0.5f, 1));
       },
       {2, 2},
       {1, 10}},
  };
  for (const MatrixCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The stacks are shared by the whole process, so without this reset a case would start from
    // the matrices left by the one before.
    projectionStack().loadIdentity();
    modelViewStack().loadIdentity();
    const size_t depth = modelViewStack().depth();
    c.ops();
    EXPECT_EQ(modelViewStack().depth(), depth);
    float v[4];
    host::currentMVP().transform(c.in[0], c.in[1], 0, v);
    // The tolerance also absorbs the quarter turn, whose cosine need not come out as exactly zero
    // in floating point.
    EXPECT_NEAR(v[0] / v[3], c.out[0], 1e-5);
    EXPECT_NEAR(v[1] / v[3], c.out[1], 1e-5);
  }
  projectionStack().loadIdentity();
  modelViewStack().loadIdentity();
}

// Only real changes reach GL; an invalidation makes the next request reach
// it again; primitives draw once each and leave the blend state alone.
TEST_F(StateTest, CacheCountsRealChanges) {
  namespace gl = host::gl;
  // A reference, so later reads see the live counts. Expecting exactly 1 below relies on the blend
  // count being zero when the test starts.
  gl::Counters& n = gl::counters();
  gl::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(n.blendChanges, 1u);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  GLint src = 0, dst = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &src);
  glGetIntegerv(GL_BLEND_DST_RGB, &dst);
  EXPECT_EQ(src, GL_SRC_ALPHA);
  EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);

  // Source times one plus destination times zero is the plain source colour, so the cache can
  // switch GL_BLEND off.
  gl::blendFunc(GL_ONE, GL_ZERO);  // blending off
  EXPECT_EQ(n.blendChanges, 2u);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));

  glEnable(GL_BLEND);  // behind the cache's back
  // The cache already holds this pair and skips the call, which leaves GL_BLEND on and the count
  // at 2. Code that changes GL directly must therefore invalidate or reset the cache.
  gl::blendFunc(GL_ONE, GL_ZERO);
  EXPECT_EQ(n.blendChanges, 2u);
  gl::invalidateStateCache();
  gl::blendFunc(GL_ONE, GL_ZERO);
  EXPECT_EQ(n.blendChanges, 3u);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  glEnable(GL_BLEND);
  // Unlike an invalidation, this puts the cached state back into GL at once, with no new request
  // needed.
  gl::blendResetToCache();
  EXPECT_FALSE(glIsEnabled(GL_BLEND));

  const unsigned char px[4] = {1, 2, 3, 4};
  auto* a = new host::Texture2D();
  auto* b = new host::Texture2D();
  ASSERT_TRUE(a->initWithRGBA(px, 1, 1));
  ASSERT_TRUE(b->initWithRGBA(px, 1, 1));
  // Binds are counted from here, since creating the textures may bind them too.
  const unsigned before = n.textureBinds;
  gl::bindTexture2D(a->getName());
  gl::bindTexture2D(a->getName());
  gl::bindTexture2D(b->getName());
  EXPECT_EQ(n.textureBinds, before + 2);
  // Deleting the bound texture forgets it, so a texture later given the
  // same name is bound for real.
  const GLuint bName = b->getName();
  b->release();
  gl::bindTexture2D(bName);
  EXPECT_EQ(n.textureBinds, before + 3);
  a->retain();
  // A new texture starts with one reference, so the two releases below balance the creation and
  // the retain.
  EXPECT_EQ(a->referenceCount(), 2);
  a->release();
  a->release();

  // A pair the primitives would be unlikely to restore by chance. GL itself is queried afterwards
  // as well, because a change made past the cache would not move the counter.
  gl::blendFunc(GL_SRC_ALPHA, GL_ONE);
  const unsigned blends = n.blendChanges;
  n.drawCalls = 0;
  host::draw::drawPoint({1, 1});
  host::draw::drawLine({0, 0}, {5, 5});
  const host::draw::Point tri[3] = {{0, 0}, {1, 0}, {0, 1}};
  host::draw::drawSolidPoly(tri, 3, 1, 1, 1, 1);
  // Two points draw nothing, so the total is one point, one line and one triangle.
  host::draw::drawSolidPoly(tri, 2, 1, 1, 1, 1);  // not a polygon
  EXPECT_EQ(n.drawCalls, 3u);
  EXPECT_EQ(n.blendChanges, blends);
  glGetIntegerv(GL_BLEND_DST_RGB, &dst);
  EXPECT_EQ(dst, GL_ONE);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
