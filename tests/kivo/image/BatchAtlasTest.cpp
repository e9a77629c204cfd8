/*
 * Draws parts of one atlas image through a KivoBatch and checks the resulting pixels, the number
 * of draw calls and the vertex data. Quads gather in the batch and reach the target on flush, or
 * earlier when the batch is full. KivoAtlas supplies both the image and the batch, and atlases on
 * the same path share one reference-counted image held by the image manager. The fixture writes
 * the atlas picture to disk first, since an atlas loads it by path on construction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/KivoAtlas.h"
#include "KivoRavez/graphics/KivoBatch.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/images/KivoImage.h"
#include "halvex/render/MPolygonBatch.h"
#include "halvex/render/MRender.h"
#include "tests/kivo/image/ImageTestSupport.h"

namespace {

using gltest::RGBA;
using Kivo::KivoAtlas;
using Kivo::KivoBatch;
using Kivo::KivoColor;
using Kivo::KivoImage;
using rendertest::blockIs;
using rendertest::kBlue;
using rendertest::kGreen;
using rendertest::kNone;
using rendertest::kRed;

// What white becomes under the tint (255, 0, 255): the green channel is multiplied away.
constexpr RGBA kMagenta{255, 0, 255, 255};

// The source rectangle (sx, sy, sw, sh) of the image onto the destination
// rectangle (dx, dy, dw, dh).
void addRect(KivoBatch& batch, KivoImage* img, float dx, float dy, float dw, float dh, float sx,
             float sy, float sw, float sh, KivoColor color = KivoColor::White) {
  // Both corner lists run top-left, top-right, bottom-right, bottom-left, so each target corner
  // meets its own source corner.
  batch.add(img, dx, dy, dx + dw, dy, dx + dw, dy + dh, dx, dy + dh, sx, sy, sx + sw, sy, sx + sw,
            sy + sh, sx, sy + sh, color);
}

class BatchAtlasTest : public imagetest::ImageTest {
 protected:
  void SetUp() override {
    imagetest::ImageTest::SetUp();
    // 32 x 32 atlas: red, green / blue, white quarters of 16 x 16.
    std::vector<uint32_t> atlas(32 * 32);
    // Pixels are written as alpha, red, green, blue from the high byte down, so 0xFFFF0000 is
    // opaque red. Each quarter has one flat colour, so a wrong source rectangle shows up as a
    // wrong colour.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        atlas[size_t(y) * 32 + x] =
            y < 16 ? (x < 16 ? 0xFFFF0000 : 0xFF00FF00) : (x < 16 ? 0xFF0000FF : 0xFFFFFFFF);
    imagetest::writeImage(asset("gfx/atlas.png"), 32, 32, atlas);
    app_ = new imagetest::ImageApp;
  }
  void TearDown() override {
    // The application object goes before the base fixture is torn down.
    delete app_;
    imagetest::ImageTest::TearDown();
  }

  imagetest::ImageApp* app_ = nullptr;
};

TEST_F(BatchAtlasTest, AtlasPartsLandWhereAddedInOneDraw) {
  KivoAtlas atlas("gfx/atlas");
  KivoImage* img = atlas.GetImage();
  ASSERT_NE(img, nullptr);
  ASSERT_EQ(img->GetWidth(), 32);
  KivoBatch& batch = *atlas.GetBatch();

  unsigned drawsInRun = 0;
  const gltest::Image out = intoTarget(128, 128, [&] {
    // Draw calls are counted as a difference, so those made before this point do not matter.
    const unsigned before = draws();
    addRect(batch, img, 0, 0, 16, 16, 16, 0, 16, 16);   // green
    addRect(batch, img, 40, 8, 32, 32, 0, 16, 16, 16);  // blue, twice the size
    addRect(batch, img, 90, 90, 16, 16, 16, 16, 16, 16, KivoColor(255, 0, 255));  // white, tinted
    addRect(batch, img, 10, 100, 16, 16, 0, 0, 16, 16);                           // red
    EXPECT_EQ(draws(), before) << "nothing drawn before the flush";
    batch.flush();
    drawsInRun = draws() - before;
  });
  // The tinted quad shares the single draw with the untinted ones, because colour is stored per
  // vertex.
  EXPECT_EQ(drawsInRun, 1u);
  ASSERT_EQ(out.width, 128);
  auto is = [](RGBA c) { return [c](int, int) { return c; }; };
  EXPECT_TRUE(blockIs(out, 0, 0, 16, 16, is(kGreen)));
  EXPECT_TRUE(blockIs(out, 41, 9, 30, 30, is(kBlue)));  // inside the scaled part's filtered rim
  EXPECT_TRUE(blockIs(out, 90, 90, 16, 16, is(kMagenta)));
  EXPECT_TRUE(blockIs(out, 10, 100, 16, 16, is(kRed)));
  // These pixels lie just outside the quads: the blue one covers x from 40 up to 72, so 39 and 72
  // must stay clear.
  EXPECT_EQ(out.at(16, 8), kNone);
  EXPECT_EQ(out.at(8, 16), kNone);
  EXPECT_EQ(out.at(39, 20), kNone);
  EXPECT_EQ(out.at(72, 20), kNone);
  EXPECT_EQ(out.at(106, 95), kNone);
  EXPECT_EQ(out.at(9, 105), kNone);
}

TEST_F(BatchAtlasTest, MoreQuadsThanTheBatchHoldsAreSplitNotLost) {
  KivoAtlas atlas("gfx/atlas");
  KivoImage* img = atlas.GetImage();
  ASSERT_NE(img, nullptr);
  const int quads = 60;  // 200 vertices hold 50
  unsigned drawsInRun = 0;
  const gltest::Image out = intoTarget(128, 128, [&] {
    const unsigned before = draws();
    // The quads stand on a 12-pixel grid, ten to a row. The 4 x 4 source at (4, 4) lies well
    // inside the red quarter, so filtering picks up no neighbouring colour.
    for (int i = 0; i < quads; ++i)
      addRect(*atlas.GetBatch(), img, float(i % 10) * 12, float(i / 10) * 12, 4, 4, 4, 4, 4, 4);
    atlas.GetBatch()->flush();
    drawsInRun = draws() - before;
  });
  // Sixty quads need 240 vertices: the first 50 quads fill the batch and go out in one draw, the
  // last ten in the flush.
  EXPECT_EQ(drawsInRun, 2u);
  for (int i = 0; i < quads; ++i)
    EXPECT_EQ(out.at((i % 10) * 12 + 2, (i / 10) * 12 + 2), kRed) << "quad " << i;
  // The split must come from drawing early, not from the batch growing past its limit.
  EXPECT_LE(atlas.GetBatch()->GetPolygonBatch()->getCapacity(), KivoBatch::kVertices);
}

TEST_F(BatchAtlasTest, QuadCornersTextureAndColour) {
  KivoImage img;
  img.Create(256, 128);
  img.Clear();
  KivoBatch batch;
  EXPECT_FALSE(batch.IsPrepared());
  // Texture corners are divided by the image size: 64 / 256 = 0.25 and 64 / 128 = 0.5. The colour
  // is clamped to 0..255 first, so 300 becomes 1.0 and -5 becomes 0.0.
  batch.add(&img, 1, 2, 3, 4, 5, 6, 7, 8, 64, 32, 128, 32, 128, 64, 64, 64,
            KivoColor(300, -5, 128, 255));
  EXPECT_TRUE(batch.IsPrepared());
  // Corners go as top-left, bottom-left, top-right, bottom-right.
  const float* p = batch.GetPositions();
  EXPECT_EQ(std::vector<float>(p, p + 8), (std::vector<float>{1, 2, 7, 8, 3, 4, 5, 6}));
  const float* t = batch.GetTexCoords();
  EXPECT_EQ(std::vector<float>(t, t + 8),
            (std::vector<float>{0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 0.25f, 0.5f, 0.5f}));
  const float* c = batch.GetVertexColor();
  EXPECT_EQ(std::vector<float>(c, c + 4), (std::vector<float>{1.0f, 0.0f, 128 / 255.0f, 1.0f}));

  batch.add(&img, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, KivoColor::White);
  EXPECT_TRUE(batch.IsPrepared());
  // Two quads of four vertices and six indices each, the indices forming two triangles per quad.
  EXPECT_EQ(batch.GetPolygonBatch()->getVertexCount(), 8);
  EXPECT_EQ(batch.GetPolygonBatch()->getIndexCount(), 12);
  batch.flush();
  EXPECT_FALSE(batch.IsPrepared()) << "the next add prepares again";
  EXPECT_EQ(batch.GetPolygonBatch()->getVertexCount(), 0);

  // An image that was never given a size and a null image are both ignored: no vertices are added
  // and the batch stays unprepared.
  KivoImage empty;
  batch.add(&empty, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, KivoColor::White);
  batch.add(nullptr, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, KivoColor::White);
  EXPECT_FALSE(batch.IsPrepared());
  EXPECT_EQ(batch.GetPolygonBatch()->getVertexCount(), 0);
}

TEST_F(BatchAtlasTest, AtlasesOnOnePathShareTheImage) {
  Kivo::ImageManager* manager = app_->GetImageManager();
  {
    KivoAtlas a("gfx/atlas");
    // The path differs only in letter case and must still find the same shared entry.
    KivoAtlas b("GFX/Atlas");
    ASSERT_NE(a.GetImage(), nullptr);
    EXPECT_EQ(a.GetImage(), b.GetImage());
    EXPECT_EQ(manager->GetSharedImageCount(), 1u);
    // One reference for each of the two atlases.
    EXPECT_EQ(a.GetImageRef().GetSharedItem()->GetRefCount(), 2);

    b.OpenFile(std::string("gfx/atlas"));  // re-opening takes the same entry again
    EXPECT_EQ(a.GetImageRef().GetSharedItem()->GetRefCount(), 2);
    b.GetImageRef().Release();  // let the image go for a while
    EXPECT_EQ(b.GetImage(), nullptr);
    b.OpenFile(Kivo::KivoString(L"gfx/atlas"));
    EXPECT_EQ(b.GetImage(), a.GetImage());
  }
  // This runs after the scope above has destroyed both atlases; a reference still held would keep
  // the entry in the count.
  manager->CleanSharedImages(false);
  EXPECT_EQ(manager->GetSharedImageCount(), 0u) << "destroyed atlases released their image";

  // Narrow paths are read as UTF-8: the bytes C3 A9 become the single character U+00E9. No such
  // picture was written, so the path is kept but the image is null.
  KivoAtlas utf8("gfx/\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(utf8.GetAtlasPath(), Kivo::KivoString(L"gfx/\u00e9t\u00e9"));
  EXPECT_EQ(utf8.GetImage(), nullptr);
}

}  // namespace
