// Drawing through the built-in programs, read back from real GL.
#include <EGL/egl.h>

#include <cstddef>
#include <cstring>
#include <filesystem>

#include "host/GLProgram.h"
#include "host/GLView.h"
#include "host/Primitives.h"
#include "host/Texture2D.h"
#include "tests/support/TestSupport.h"
#include "tests/support/gl/GLTestSupport.h"

namespace {

using gltest::Box;
using gltest::Image;
using gltest::RGBA;

// The blits' vertex layout: xyz, normalised rgba bytes, uv (stride 24).
struct BlitVertex {
  float x, y, z;
  unsigned char color[4];
  float u, v;
};

void drawTexturedStrip(const BlitVertex (&quad)[4], GLuint texture) {
  host::GLProgram* p = host::ShaderCache::getInstance()->positionTextureColor();
  ASSERT_TRUE(p->valid());
  p->setUniformsForBuiltins();
  host::gl::bindTexture2D(texture);
  host::gl::enableVertexAttribs(host::gl::kVertexAttribFlag_PosColorTex);
  const char* base = reinterpret_cast<const char*>(quad);
  glVertexAttribPointer(host::kVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, sizeof(BlitVertex),
                        base + offsetof(BlitVertex, x));
  glVertexAttribPointer(host::kVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BlitVertex),
                        base + offsetof(BlitVertex, color));
  glVertexAttribPointer(host::kVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(BlitVertex),
                        base + offsetof(BlitVertex, u));
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  host::gl::countDraw();
}

bool isBlack(RGBA c) { return c.r == 0 && c.g == 0 && c.b == 0; }

class RenderTest : public gltest::SurfaceTest {};

// A 2x2 texture stretched over the design rectangle (100,100)-(300,200)
// with design 1024x768 exactly fitted to 1920x1080 lands at x * 1.875,
// y * 1.40625, with its top texel row at the top.
TEST_F(RenderTest, ExactFitQuadLandsOnScaledPixels) {
  auto* view = new host::GLView();
  view->setFrameSize(1920, 1080);
  view->setDesignResolutionSize(1024, 768, host::ResolutionPolicy::ExactFit);
  host::Director::getInstance()->setOpenGLView(view);
  host::Director::getInstance()->setProjection2D();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 1920);
  EXPECT_EQ(viewport[3], 1080);

  const RGBA red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
      white{255, 255, 255, 255};
  // Rows top-down: red green / blue white.
  const RGBA texels[4] = {red, green, blue, white};
  auto* texture = new host::Texture2D();
  ASSERT_TRUE(texture->initWithRGBA(&texels[0].r, 2, 2));
  EXPECT_EQ(texture->getPixelsWide(), 2);

  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  host::gl::blendFunc(GL_ONE, GL_ZERO);
  const BlitVertex quad[4] = {
      {100, 200, 0, {255, 255, 255, 255}, 0, 0},  // top-left
      {100, 100, 0, {255, 255, 255, 255}, 0, 1},  // bottom-left
      {300, 200, 0, {255, 255, 255, 255}, 1, 0},  // top-right
      {300, 100, 0, {255, 255, 255, 255}, 1, 1},  // bottom-right
  };
  drawTexturedStrip(quad, texture->getName());
  EXPECT_EQ(host::gl::counters().drawCalls, 1u);

  const Image frame = gltest::readFrame();
  ASSERT_EQ(frame.bytes.size(), 1920u * 1080u * 4u);
  const Box box = gltest::boundingBox(frame, [](RGBA c) { return !isBlack(c); });
  ASSERT_FALSE(box.empty());
  EXPECT_NEAR(box.left, 100 * 1.875, 1);
  EXPECT_NEAR(box.right, 300 * 1.875, 1);
  EXPECT_NEAR(box.bottom, 100 * 1.40625, 1);
  EXPECT_NEAR(box.top, 200 * 1.40625, 1);
  // Just inside and just outside each edge (pixel centres).
  EXPECT_FALSE(isBlack(frame.atGL(189, 200)));
  EXPECT_TRUE(isBlack(frame.atGL(186, 200)));
  EXPECT_FALSE(isBlack(frame.atGL(561, 200)));
  EXPECT_TRUE(isBlack(frame.atGL(563, 200)));
  EXPECT_FALSE(isBlack(frame.atGL(300, 142)));
  EXPECT_TRUE(isBlack(frame.atGL(300, 139)));
  EXPECT_FALSE(isBlack(frame.atGL(300, 279)));
  EXPECT_TRUE(isBlack(frame.atGL(300, 282)));
  // The outer quarter of each quadrant holds its texel's pure colour.
  EXPECT_EQ(frame.atGL(195, 275), red);
  EXPECT_EQ(frame.atGL(555, 275), green);
  EXPECT_EQ(frame.atGL(195, 146), blue);
  EXPECT_EQ(frame.atGL(555, 146), white);
  texture->release();
}

Image expectedShapes() {
  // What the drawing below must give, as GL sees it (y up), then flipped to
  // rows top first.
  Image img;
  img.width = 64;
  img.height = 32;
  img.mode = "RGBA";
  img.bytes.assign(64 * 32 * 4, 0);
  auto put = [&](int x, int yGL, RGBA c) {
    unsigned char* p = &img.bytes[((31 - yGL) * 64 + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  };
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 20; ++x) put(x, y, RGBA{255, 0, 0, 255});
  for (int y = 20; y < 30; ++y)
    for (int x = 40; x < 60; ++x) put(x, y, RGBA{0, 255, 0, 128});
  for (int x = 2; x < 62; ++x) put(x, 16, RGBA{0, 0, 255, 255});
  for (int y = 7; y < 10; ++y)
    for (int x = 31; x < 34; ++x) put(x, y, RGBA{255, 255, 0, 255});
  return img;
}

// Shapes drawn with a pixel projection into a 64x32 render texture come back
// the same through readPixels and through the saved PNG, whose row 0 is the
// texture's top row; begin/end keep the stacks and restore GL's target.
TEST_F(RenderTest, RenderTextureSavesWhatWasDrawn) {
  testsupport::TempDir dir;
  glViewport(0, 0, 1920, 1080);
  host::projectionStack().translate(7, 0, 0);
  const host::Mat4 before = host::projectionStack().top();
  const size_t depth = host::projectionStack().depth();

  host::RenderTexture* rt = host::RenderTexture::create(64, 32);
  ASSERT_NE(rt, nullptr);
  // A new texture is transparent black.
  for (unsigned char b : rt->readPixels()) ASSERT_EQ(b, 0);

  // The clear covers the whole texture whatever the scissor, and leaves the
  // scissor and GL's clear colour as they were.
  glClearColor(0.25f, 0, 0, 1);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  rt->beginWithClear(0.5f, 0.5f, 0.5f, 0.5f);
  EXPECT_EQ(host::projectionStack().depth(), depth + 1);
  EXPECT_EQ(0, std::memcmp(host::projectionStack().top().m, before.m, sizeof before.m));
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 64);
  EXPECT_EQ(viewport[3], 32);
  rt->end();
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  glDisable(GL_SCISSOR_TEST);
  GLfloat clearColor[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
  EXPECT_FLOAT_EQ(clearColor[0], 0.25f);
  const std::vector<unsigned char> grey = rt->readPixels();
  ASSERT_EQ(grey.size(), 64u * 32u * 4u);
  EXPECT_NEAR(grey[0], 128, 1);                // top-left
  EXPECT_NEAR(grey[grey.size() - 1], 128, 1);  // bottom-right alpha
  rt->beginWithClear(0, 0, 0, 0);
  host::projectionStack().loadIdentity();
  host::projectionStack().ortho(0, 64, 0, 32, -1024, 1024);
  host::modelViewStack().loadIdentity();
  host::gl::blendFunc(GL_ONE, GL_ZERO);
  const host::draw::Point box1[4] = {{4, 4}, {20, 4}, {20, 12}, {4, 12}};
  host::draw::drawSolidPoly(box1, 4, 1, 0, 0, 1);
  const host::draw::Point box2[4] = {{40, 20}, {60, 20}, {60, 30}, {40, 30}};
  host::draw::drawSolidPoly(box2, 4, 0, 1, 0, 128 / 255.0f);
  host::draw::setColor4B(0, 0, 255, 255);
  host::draw::setLineWidth(1);
  host::draw::drawLine({2, 16.5f}, {62, 16.5f});
  host::draw::setColor4F(1, 1, 0, 1);
  host::draw::setPointSize(3);
  host::draw::drawPoint({32.5f, 8.5f});
  rt->end();
  EXPECT_EQ(host::gl::counters().drawCalls, 4u);

  EXPECT_EQ(host::projectionStack().depth(), depth);
  EXPECT_EQ(0, std::memcmp(host::projectionStack().top().m, before.m, sizeof before.m));
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 1920);
  EXPECT_EQ(viewport[3], 1080);
  GLint fbo = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
  EXPECT_EQ(fbo, 0);

  const Image want = expectedShapes();
  Image got;
  got.width = 64, got.height = 32, got.mode = "RGBA";
  got.bytes = rt->readPixels();
  ASSERT_EQ(got.bytes.size(), want.bytes.size());
  int wrong = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      if (!(got.at(x, y) == want.at(x, y)) && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << " (top row 0) is " << got.at(x, y)
                      << ", want " << want.at(x, y);
  EXPECT_EQ(wrong, 0);

  const std::string path = dir.file("shot.png");
  ASSERT_TRUE(rt->saveToFile(path));
  const Image png = gltest::decodePNG(path);
  ASSERT_EQ(png.mode, "RGBA");
  ASSERT_EQ(png.width, 64);
  ASSERT_EQ(png.height, 32);
  EXPECT_EQ(png.bytes, got.bytes);
  EXPECT_EQ(png.at(45, 31 - 25), (RGBA{0, 255, 0, 128}));  // the upper box near the top

  ASSERT_TRUE(rt->saveToFile(path, false));  // replaces the file
  const Image rgb = gltest::decodePNG(path);
  ASSERT_EQ(rgb.mode, "RGB");
  EXPECT_EQ(rgb.at(10, 31 - 8), (RGBA{255, 0, 0, 255}));
  EXPECT_EQ(rgb.at(45, 31 - 25), (RGBA{0, 255, 0, 255}));

  // A target that cannot be replaced: false, and no temporary file remains.
  std::filesystem::create_directory(dir.file("taken"));
  testsupport::writeFile(dir.file("taken/keep"), "x");
  EXPECT_FALSE(rt->saveToFile(dir.file("taken")));
  EXPECT_FALSE(rt->saveToFile(dir.file("missing/shot.png")));
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 2);  // shot.png and taken/
  EXPECT_EQ(rt->getTexture()->getPixelsWide(), 64);
  rt->release();
}

// Resizing the offscreen surface follows through to the director's view;
// a requested screenshot is read before the swap, top row first.
TEST_F(RenderTest, ScreenshotAfterResize) {
  testsupport::TempDir dir;
  auto* view = new host::GLView();
  view->setFrameSize(1920, 1080);
  view->setDesignResolutionSize(1024, 768, host::ResolutionPolicy::ExactFit);
  host::Director::getInstance()->setOpenGLView(view);
  surface_->resize(320, 200);
  ASSERT_EQ(surface_->width(), 320);
  ASSERT_EQ(surface_->height(), 200);
  // The GL surface itself has the new size, not only the window.
  EGLint eglW = 0, eglH = 0;
  EGLDisplay dpy = eglGetCurrentDisplay();
  ASSERT_TRUE(eglQuerySurface(dpy, eglGetCurrentSurface(EGL_DRAW), EGL_WIDTH, &eglW));
  ASSERT_TRUE(eglQuerySurface(dpy, eglGetCurrentSurface(EGL_DRAW), EGL_HEIGHT, &eglH));
  EXPECT_EQ(eglW, 320);
  EXPECT_EQ(eglH, 200);
  EXPECT_EQ(view->getFrameSize().width, 320);
  EXPECT_FLOAT_EQ(view->getScaleY(), 200.0f / 768);

  host::Director::getInstance()->setViewport();
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  view->setScissorInPoints(0, 384, 1024, 384);  // the upper half
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  const std::string path = dir.file("screen.png");
  surface_->requestScreenshot(path);
  view->swapBuffers();
  const Image png = gltest::decodePNG(path);
  ASSERT_EQ(png.mode, "RGB");
  ASSERT_EQ(png.width, 320);
  ASSERT_EQ(png.height, 200);
  EXPECT_EQ(png.at(0, 0), (RGBA{255, 0, 0, 255}));
  EXPECT_EQ(png.at(319, 99), (RGBA{255, 0, 0, 255}));
  EXPECT_EQ(png.at(0, 100), (RGBA{0, 0, 255, 255}));
  EXPECT_EQ(png.at(319, 199), (RGBA{0, 0, 255, 255}));
  // The request is used once.
  std::filesystem::remove(path);
  surface_->swap();
  EXPECT_FALSE(testsupport::fileExists(path));
}

}  // namespace
