// The chapter map loader: the content script's chapters on a tablet and a
// phone (tile and overlay places, a tall slice on its cell's bottom, the
// hidden layer, every query), small maps of the test's own (isometric, a
// repeated path, a missing slice or file, more slices than textures), and
// the chapter drawn on a headless GL surface and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/loader/TMXLoader.h"
#include "tests/map/MapTestSupport.h"

namespace {

using Kivo::KivoVector2;
using V = std::vector<std::pair<float, float>>;

using maptest::kPhone;
using maptest::kTablet;

V Places(const std::vector<std::shared_ptr<TSprite>>& sprites) {
  V out;
  for (const auto& s : sprites) out.emplace_back(s->spec.transform.m20, s->spec.transform.m21);
  return out;
}
V Places(const TSprite& parent) {
  std::vector<std::shared_ptr<TSprite>> all;
  for (const auto& s : parent.GetAllChildren()) all.push_back(s);
  return Places(all);
}
V Scaled(V v, float f) {
  for (auto& p : v) p = {p.first / f, p.second / f};
  return v;
}

class TMXLoaderTest : public maptest::MapGLTest {
 protected:
  void SetUp() override {
    maptest::MapGLTest::SetUp();
    MakeChapters();
  }
  void TearDown() override {
    loader_.reset();
    maptest::MapGLTest::TearDown();
  }
  TMXLoader& Load(const std::string& tmx, const std::string& folder) {
    loader_ = std::make_unique<TMXLoader>();
    map_ = TSprite::Create(0);
    overlay_ = TSprite::Create(0);
    loader_->Init(tmx, map_, 2, folder, overlay_);
    return *loader_;
  }
  TMXLoader& Chapter(int c) {
    const std::string folder = "images/map/chapters/" + std::to_string(c) + "/";
    return Load(folder + "map.tmx", folder);
  }

  std::unique_ptr<TMXLoader> loader_;
  TSprite::Ptr map_, overlay_;
};

TEST_F(TMXLoaderTest, ChapterSlicesStandOnTheirCellsAndOverlaysFollowTheBase) {
  // Land cells row by row: map1 map2 / map2 map1 / map3 map2 / map1 map3;
  // map3 is 270 taller than a cell and stands on the cell's bottom.
  const V land = {{0, 0},   {960, 0},    {0, 540},  {960, 540},
                  {0, 810}, {960, 1080}, {0, 1620}, {960, 1350}};
  const V overlay = {{0, 0}, {960, 540}, {0, 1620}};  // on every map1 cell
  for (const maptest::Device& d : {kTablet, kPhone}) {
    SCOPED_TRACE(d.what);
    Use(d);
    TMXLoader& l = Chapter(1);
    EXPECT_EQ(l.GetMapWidth(), static_cast<int>(2 / d.f));
    EXPECT_EQ(l.GetMapHeight(), static_cast<int>(4 / d.f));
    EXPECT_EQ(l.GetTileWidth(), 960);
    EXPECT_EQ(l.GetTileHeight(), 540);
    ASSERT_EQ(map_->GetChildCount(), 1u);
    const TSprite::Ptr root = l.GetRootSprite();
    EXPECT_EQ(root->GetLayer(), 2);
    // "Land" and "Extra": the hidden layer between them gives no sprite.
    std::vector<int> layers;
    for (const auto& s : root->GetAllChildren()) layers.push_back(s->GetLayer());
    EXPECT_EQ(layers, (std::vector<int>{1, 3}));
    EXPECT_EQ(Places(l.GetLandSprites()), Scaled(land, d.f));
    EXPECT_EQ(Places(*root->GetAllChildren().back()), Scaled(V{{960, 1620}}, d.f));
    EXPECT_EQ(Places(*overlay_), Scaled(overlay, d.f));
    // Slices are drawn at half their map size: twice as large at factor 1.
    EXPECT_FLOAT_EQ(l.GetLandSprites()[0]->spec.transform.m00, 2 / d.f);
    EXPECT_FLOAT_EQ(overlay_->GetAllChildren().front()->spec.transform.m11, 2 / d.f);
    EXPECT_NE(l.GetLandSprites()[4]->texture.Get(), nullptr);
  }
}

TEST_F(TMXLoaderTest, ChapterQueriesDivideByTheMapFactor) {
  for (const maptest::Device& d : {kTablet, kPhone}) {
    SCOPED_TRACE(d.what);
    Use(d);
    TMXLoader& l = Chapter(1);
    const float f = d.f;
    struct Case {
      const char* what;
      KivoVector2 got, want;
    } cases[] = {
        {"badge of level 1", l.GetPiecePos(1), {200 / f, 1860 / f}},
        {"badge of level 12", l.GetPiecePos(12), {1400 / f, 210 / f}},
        // 0 matches the first record whose name is not a number: "path1".
        {"level 0", l.GetPiecePos(0), {306 / f, 2040 / f}},
        {"no such badge", l.GetPiecePos(13), {0, 0}},
        {"path of level 1", l.GetPathPos(1), {306 / f, 2040 / f}},
        {"no lead-in before level 1", l.GetPathPos(0), {0, 0}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_FLOAT_EQ(c.got.x, c.want.x);
      EXPECT_FLOAT_EQ(c.got.y, c.want.y);
    }

    KivoVector2 shine(-1, -1), field(-1, -1);
    const KivoVector2 chest = l.GetBuildPos(L"chest1", &shine, &field);
    EXPECT_FLOAT_EQ(chest.x, 1400 / f);
    EXPECT_FLOAT_EQ(chest.y, 1700 / f);
    // A retina phone drops the shine's x and halves its y.
    EXPECT_FLOAT_EQ(shine.x, d.phone ? 0 : 40);
    EXPECT_FLOAT_EQ(shine.y, d.phone ? -60 / f / 2 : -60);
    EXPECT_FLOAT_EQ(field.x, 20 / f);
    EXPECT_FLOAT_EQ(field.y, 200 / f);
    shine = field = KivoVector2(-1, -1);
    const KivoVector2 none = l.GetBuildPos(L"castle1", &shine, &field);  // only in "builds2"
    EXPECT_EQ(none.x + none.y + shine.x + field.y, -2.0f);

    const TMXLoader::BuildingRect castle = l.GetBuildingRect(L"castle1");
    EXPECT_EQ(castle.x, static_cast<int>(1000 / f));
    EXPECT_EQ(castle.h, static_cast<int>(360 / f));
    EXPECT_FLOAT_EQ(castle.scale, 0.8f);
    EXPECT_FLOAT_EQ(l.GetBuildingRect(L"castle1_prison").scale, 1.0f);  // no "scale"
    const TMXLoader::BuildingRect chestRect = l.GetBuildingRect(L"chest1");  // only in "builds"
    EXPECT_EQ(chestRect.x + chestRect.y + chestRect.w + chestRect.h, 0);
    EXPECT_EQ(chestRect.scale, 0.0f);

    // Only "animations" objects are divided when read.
    std::unique_ptr<std::list<sProps*>> anims(l.GetAnimList());
    ASSERT_EQ(anims->size(), 1u);
    EXPECT_EQ(anims->front()->x, static_cast<int>(1600 / f));
    EXPECT_EQ(anims->front()->w, static_cast<int>(200 / f));
    EXPECT_EQ(anims->front()->GetString("ani"), "1");
    EXPECT_EQ(anims->front()->GetString("absent"), "");
    std::unique_ptr<std::list<sProps*>> images(l.GetImageList());
    ASSERT_EQ(images->size(), 1u);
    EXPECT_EQ(images->front()->x, 100);
    EXPECT_EQ(std::unique_ptr<std::list<sProps*>>(l.GetAmbientList())->size(), 1u);
    EXPECT_EQ(std::unique_ptr<std::list<sProps*>>(l.GetCoversList())->size(), 1u);
  }
  // The second chapter's road comes in from level 12.
  Use(kTablet);
  TMXLoader& two = Chapter(2);
  EXPECT_FLOAT_EQ(two.GetPathPos(12).x, 1506);
  EXPECT_FLOAT_EQ(two.GetPiecePos(13).y, 1860);
}

TEST_F(TMXLoaderTest, DrawnChapterShowsEachSliceColourOnItsCell) {
  // Chapter 1's slice colours (see the content script) and the overlay strip.
  const gltest::RGBA map1{70, 150, 60, 255}, map2{200, 180, 90, 255}, map3{60, 110, 170, 255},
      strip{250, 250, 250, 255};
  TMXLoader& l = Chapter(1);
  ASSERT_EQ(l.GetLandSprites().size(), 8u);
  constexpr float kScale = 0.125f;  // 1920 x 2160 into 240 x 270
  constexpr int kW = 240, kH = 270;
  const gltest::Image got = DrawnImage(kW, kH, "chapter1", [&](Kivo::Graphics* g) {
    const Kivo::TDrawSpec spec(KivoVector2(0, 0), 1, kScale);
    map_->Draw(g, spec, -1);
    overlay_->Draw(g, spec, -1);
  });
  ASSERT_EQ(got.width, kW);
  struct Case {
    const char* what;
    int x, y;  // map units
    gltest::RGBA want;
  } cases[] = {
      {"map1 at the top left, under its strip", 480, 100, map1},
      {"the overlay strip along map1's top", 480, 10, strip},
      {"map2 at the top right, no strip", 1440, 10, map2},
      {"map2's upper part in row 1", 480, 600, map2},
      {"the tall map3 reaching up into row 1", 480, 1000, map3},
      {"map3 on its own cell", 480, 1400, map3},
      {"map2 in row 2", 1440, 1200, map2},
      {"map1 in row 3 under its strip", 480, 1800, map1},
      {"row 3's tall map3 reaching up into row 2", 1440, 1500, map3},
      {"Extra's map2 over it on row 3", 1440, 2100, map2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(got.at(static_cast<int>(c.x * kScale), static_cast<int>(c.y * kScale)), c.want);
  }
}

}  // namespace
