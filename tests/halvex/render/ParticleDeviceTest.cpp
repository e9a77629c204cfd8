/*
 * Drives the graphics device through the interface the particle library uses, then checks return
 * codes, draw counts and pixels. Pixels become a bitmap and then a texture, quads are written into
 * a vertex buffer, and RenderQuads draws a range of them with the texture and blend pair set
 * before. Both settings stay in the device from call to call, so a test sets them once ahead of
 * its draws. The last test replaces the handmade quads with a real effect that the library
 * simulates and renders through the same device.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "halvex/render/CGraphics_ZUR.h"
#include "halvex/render/MRender.h"
#include "tests/halvex/render/RenderTestSupport.h"
#include "tests/platform/pyro/PyroTestSupport.h"
#include "tests/support/TestSupport.h"

namespace rendertest {
namespace {

namespace PG = PyroParticles::PyroGraphics;
using PyroParticles::CGraphics_ZUR;
using PyroParticles::CTexture_ZUR;

class ParticleDeviceTest : public RenderTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the device is built on display_, which belongs to the
    // base.
    RenderTest::SetUp();
    device_ = std::make_unique<CGraphics_ZUR>(display_);
  }
  // A texture of one colour made through the device, as the library makes them.
  std::unique_ptr<PG::ITexture> texture(RGBA c, unsigned w = 4, unsigned h = 4) {
    // The pixels are kept in the fixture, so they outlive the bitmap and the texture whether or
    // not those copy them.
    pixels_.emplace_back();
    for (unsigned i = 0; i < w * h; ++i) pixels_.back().insert(pixels_.back().end(), {c.r, c.g, c.b, c.a});
    PG::CBitmap* bitmap = nullptr;
    EXPECT_EQ(device_->CreateBitmap(&bitmap, pixels_.back().data(), w, h, 0), 0);
    PG::ITexture* t = nullptr;
    EXPECT_EQ(device_->CreateTexture(&t, bitmap, 0), 0);
    // The caller owns the bitmap and drops it as soon as the texture exists, so the texture must
    // not need it afterwards.
    delete bitmap;
    return std::unique_ptr<PG::ITexture>(t);
  }
  // Sized in quads: four vertices each, with no index buffer.
  std::unique_ptr<PG::IVertexBuffer> buffer(unsigned quads) {
    PG::IVertexBuffer* b = nullptr;
    EXPECT_EQ(device_->CreateVertexBuffer(&b, quads * 4, sizeof(PG::Vertex), 0, 0), 0);
    return std::unique_ptr<PG::IVertexBuffer>(b);
  }
  // Quad q as the library lays it out: top-left, top-right, bottom-right,
  // bottom-left, each corner in its own colour.
  static void putQuad(PG::IVertexBuffer& b, unsigned q, float x, float y, float size,
                      const unsigned (&colours)[4]) {
    // Quad q starts at vertex q * 4. The caller keeps q inside the buffer, as nothing checks it
    // here. The corners run round the edge, unlike the strip order that a polygon batch test uses.
    auto* v = reinterpret_cast<PG::Vertex*>(b.GetBuffer()) + q * 4;
    v[0] = PG::Vertex{x, y, 0, 1, colours[0], 0, 0};
    v[1] = PG::Vertex{x + size, y, 0, 1, colours[1], 1, 0};
    v[2] = PG::Vertex{x + size, y + size, 0, 1, colours[2], 1, 1};
    v[3] = PG::Vertex{x, y + size, 0, 1, colours[3], 0, 1};
  }
  static void putQuad(PG::IVertexBuffer& b, unsigned q, float x, float y, float size,
                      unsigned colour = 0xFFFFFFFF) {
    putQuad(b, q, x, y, size, {colour, colour, colour, colour});
  }

  // Textures and buffers are locals of the test bodies, so they are gone before the device is.
  std::unique_ptr<CGraphics_ZUR> device_;
  // When the outer vector grows, the inner ones are moved and keep their storage, so pointers
  // handed out earlier stay valid.
  std::vector<std::vector<unsigned char>> pixels_;
};

TEST_F(ParticleDeviceTest, WithoutATextureNothingIsDrawn) {
  auto b = buffer(1);
  putQuad(*b, 0, 10, 10, 8);
  // A missing texture is not an error: the call still reports 0.
  EXPECT_EQ(device_->RenderQuads(b.get(), 0, 1, 0), 0);
  EXPECT_EQ(draws(), 0u);
  EXPECT_EQ(drawnBox(gltest::readFrame()), (Rect{0, 0, 0, 0}));
}

// The device turns a source and destination pair into a mode number of MRender. In these cases
// only (4, 1) gives the additive mode 4; the others give the ordinary alpha mode 1.
TEST_F(ParticleDeviceTest, TheBlendPairChoosesThePicturesAlphaMode) {
  EXPECT_EQ(device_->GetAlphaMode(), 0) << "additive until the library says otherwise";
  struct Case {
    int source, destination, mode;
    GLenum glDestination;
  };
  // The pair (4, 1) comes twice, so the way back from mode 1 to mode 4 is tested as well.
  const Case cases[] = {{4, 1, 4, GL_ONE}, {4, 5, 1, GL_ONE_MINUS_SRC_ALPHA},
                        {1, 1, 1, GL_ONE_MINUS_SRC_ALPHA}, {4, 1, 4, GL_ONE},
                        {1, 4, 1, GL_ONE_MINUS_SRC_ALPHA}};
  auto t = texture(kWhite);
  auto b = buffer(1);
  putQuad(*b, 0, 0, 0, 4);
  device_->SetTexture(0, t.get());
  for (const Case& c : cases) {
    EXPECT_EQ(device_->SetBlendFunc(c.source, c.destination), 0);
    // Checked apart from the GL factors, because modes 0 and 4 set the same factors and the
    // picture alone could not tell them apart.
    EXPECT_EQ(device_->GetAlphaMode(), c.mode) << c.source << "," << c.destination;
    device_->RenderQuads(b.get(), 0, 1, 0);
    // The downcast is valid because this device made the texture.
    MRender* pic = static_cast<CTexture_ZUR*>(t.get())->GetPicture();
    EXPECT_EQ(pic->getBlendSource(), GLenum(GL_SRC_ALPHA));
    EXPECT_EQ(pic->getBlendDestination(), c.glDestination) << c.source << "," << c.destination;
  }
}

TEST_F(ParticleDeviceTest, AQuadTakesItsFirstVertexsColour) {
  auto t = texture(kWhite);
  auto b = buffer(1);
  // Opaque green first, then red, blue and white corners that must not show.
  putQuad(*b, 0, 100, 100, 16, {0xFF00FF00u, 0xFFFF0000u, 0xFF0000FFu, 0xFFFFFFFFu});
  // The texture is white, so the colour on the surface comes from the vertices alone.
  device_->SetTexture(0, t.get());
  device_->SetBlendFunc(4, 5);
  device_->RenderQuads(b.get(), 0, 1, 0);
  const gltest::Image frame = gltest::readFrame();
  EXPECT_EQ(drawnBox(frame), (Rect{100, 100, 116, 116}));
  EXPECT_TRUE(blockIs(frame, 100, 100, 16, 16, [](int, int) { return kGreen; }));
}

TEST_F(ParticleDeviceTest, FirstQuadCountsWholeQuadsIntoTheBuffer) {
  auto t = texture(kWhite);
  auto b = buffer(4);
  for (unsigned q = 0; q < 4; ++q) putQuad(*b, q, 50.0f * float(q + 1), 20, 10);
  device_->SetTexture(0, t.get());
  device_->SetBlendFunc(4, 5);
  // The second argument counts quads, not vertices: 2 means vertex 8, the quad at x 50 x 3 = 150.
  device_->RenderQuads(b.get(), 2, 1, 0);
  EXPECT_EQ(drawnBox(gltest::readFrame()), (Rect{150, 20, 160, 30})) << "vertices 8-11 only";
  // A range past the end draws what the buffer holds and reads no further.
  device_->RenderQuads(b.get(), 3, 5, 0);
  // A start beyond the four quads draws nothing at all.
  device_->RenderQuads(b.get(), 9, 1, 0);
  // The surface was not cleared, so the box joins the earlier quad at 150 with the last one, which
  // ends at 210. The call for five quads from quad 3 found only that one.
  EXPECT_EQ(drawnBox(gltest::readFrame()), (Rect{150, 20, 210, 30}));
}

TEST_F(ParticleDeviceTest, QuadsOfOneCallShareTheBatchAndItsDraws) {
  auto t = texture(kWhite);
  auto b = buffer(120);
  for (unsigned q = 0; q < 120; ++q) putQuad(*b, q, float(q % 40) * 10, float(q / 40) * 10, 4);
  device_->SetTexture(0, t.get());
  const unsigned before = draws();
  device_->RenderQuads(b.get(), 0, 120, 0);
  // 120 quads go out as 50, 50 and 20, the last draw being the partly filled rest.
  EXPECT_EQ(draws() - before, 3u) << "50 quads fill the 200-vertex batch";
  device_->RenderQuads(b.get(), 0, 0, 0);
  EXPECT_EQ(draws() - before, 3u);
}

TEST_F(ParticleDeviceTest, WhatIsNotOffered) {
  PG::IIndexBuffer* index = nullptr;
  // Creation fails with -1 and leaves the pointer alone, while the two setters below report
  // success, so a caller that sets state can carry on.
  EXPECT_EQ(device_->CreateIndexBuffer(&index, 6, 0), -1);
  EXPECT_EQ(index, nullptr);
  EXPECT_FALSE(device_->IsRGBA());
  EXPECT_EQ(device_->SetRenderState(1, 2), 0);
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  EXPECT_EQ(device_->SetWorldMatrix(identity), 0);
}

TEST_F(ParticleDeviceTest, TheSecondBufferFormCopiesExactlyTheGivenBytes) {
  PG::IVertexBuffer2* b2 = nullptr;
  ASSERT_EQ(device_->CreateVertexBuffer2(&b2, 4, 28, 0, 0), 0);
  // Takes ownership at once, so a failing assertion further down does not leak the buffer.
  std::unique_ptr<PG::IVertexBuffer2> owned(b2);
  auto* adaptor = dynamic_cast<PG::CVertexBuffer2Adaptor*>(b2);
  ASSERT_NE(adaptor, nullptr);
  unsigned char* inner = adaptor->GetInner()->GetBuffer();
  // A known pattern in every byte makes a write outside the copied range visible.
  std::memset(inner, 0xAB, 4 * 28);
  const unsigned char bytes[4] = {1, 2, 3, 4};
  // Offset 12 and size 4 are in bytes, so just bytes 12 to 15 may change. The loop expects i - 11
  // there, which is 1 to 4.
  EXPECT_EQ(b2->CopyBufferSubData(bytes, 12, 4, 0), 0);
  for (int i = 0; i < 4 * 28; ++i)
    EXPECT_EQ(inner[i], i >= 12 && i < 16 ? i - 11 : 0xAB) << "byte " << i;

  // Drawn through the inner buffer.
  auto t = texture(kRed);
  PG::Vertex quad[4] = {{300, 300, 0, 1, 0xFFFFFFFF, 0, 0}, {308, 300, 0, 1, 0xFFFFFFFF, 1, 0},
                        {308, 308, 0, 1, 0xFFFFFFFF, 1, 1}, {300, 308, 0, 1, 0xFFFFFFFF, 0, 1}};
  // Replaces the pattern from the first byte on, so no leftover 0xAB reaches the draw.
  ASSERT_EQ(b2->CopyBufferSubData(quad, 0, sizeof quad, 0), 0);
  device_->SetTexture(0, t.get());
  device_->SetBlendFunc(4, 5);
  EXPECT_EQ(device_->RenderQuads2(b2, 0, 1, 0), 0);
  const gltest::Image frame = gltest::readFrame();
  EXPECT_TRUE(blockIs(frame, 300, 300, 8, 8, [](int, int) { return kRed; }));
}

// The sample explosion made by the content script, played by our particle
// library through the device, read back from the headless surface.
TEST_F(ParticleDeviceTest, AnExplosionMidFlightFillsItsReachWithParticles) {
  const std::string out = dir_.file("fx");
  ASSERT_EQ(testsupport::run(testsupport::python() + " " + testsupport::sourceDir() +
                             "/content/scripts/make_effects.py --out " + out),
            0);
  // Library, effect and emitters are declared in this order so that they are destroyed in reverse,
  // the emitters first and the library last.
  pyrotest::LibraryPtr lib = pyrotest::makeLibrary(device_.get());
  pyrotest::EffectPtr fx = pyrotest::load(*lib, testsupport::readFile(out + "/explosion.pyro"));
  ASSERT_TRUE(fx) << lib->GetLastError();
  ASSERT_EQ(fx->CreateTextures(), 0);
  pyrotest::EmitterPtr sparks(fx->CreateEmitter("explosion")), smoke(fx->CreateEmitter("smoke"));
  ASSERT_TRUE(sparks && smoke);
  // 0.3 s of flight at 60 frames a second, centred on the surface.
  for (auto* e : {smoke.get(), sparks.get()}) {
    // 18 steps of 1/60 s make the 0.3 s. Smoke goes first so that the sparks are drawn over it.
    pyrotest::run(*e, 0, 18, 1 / 60.0f, 960, 540);
    e->SetOffset(0, 0, 0);
    e->Render();
  }
  EXPECT_GT(sparks->GetNumParticles(), 100);
  const gltest::Image frame = gltest::readFrame();
  const Rect box = drawnBox(frame);
  // The fastest spark covers 420 px/s x 0.3 s plus its half size; gravity
  // pulls at most 12 px further down.
  EXPECT_GE(box.left, 960 - 140);
  EXPECT_LE(box.right, 960 + 140);
  EXPECT_GE(box.top, 540 - 140);
  // 420 x 0.3 is 126 px, and the 140 leaves 14 for half a particle. Downwards the 12 px of gravity
  // come on top, which makes 152, just within 155.
  EXPECT_LE(box.bottom, 540 + 155);
  // The limits above would also pass for a clump at the centre; a minimum size rules that out.
  EXPECT_GT(box.width(), 150) << "sparks fly out every way";
  EXPECT_GT(box.height(), 150);
  std::set<uint32_t> colours;
  size_t lit = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const RGBA c = frame.at(x, y);
      // Packed into one integer, which gives the set an ordering to sort by.
      colours.insert(pack(c));
      // The comparison adds 1 for each pixel with enough red and 0 for the others.
      lit += c.r > 100;
    }
  EXPECT_GT(colours.size(), 200u) << "a spray of colours, not one flat patch";
  EXPECT_GT(lit, 2000u);
  EXPECT_LT(lit, size_t(box.width()) * size_t(box.height())) << "gaps between the particles";
}

}  // namespace
}  // namespace rendertest
