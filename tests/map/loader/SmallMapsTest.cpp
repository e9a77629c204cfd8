// The chapter map loader on small maps of the test's own: isometric tiles
// with their typed records, a repeated path name, a missing slice, a missing
// file, and more base slices than the chapter has textures.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/map/loader/TMXLoader.h"
#include "tests/map/MapTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

std::string Tileset(int firstgid, const std::string& name, const std::string& inner = "") {
  return "<tileset firstgid='" + std::to_string(firstgid) + "' name='" + name +
         "' tilewidth='64' tileheight='48'>" + inner + "<image source='" + name +
         ".png' width='32' height='24'/></tileset>";
}

class SmallMapsTest : public maptest::MapGLTest {
 protected:
  void SetUp() override {
    maptest::MapGLTest::SetUp();
    for (int i = 1; i <= 8; ++i)
      imagetest::writeImage(asset("m/map" + std::to_string(i) + ".png"), 4, 4,
                            std::vector<uint32_t>(16, 0xFF000000u | (i * 20u) << 16));
  }
  void TearDown() override {
    loader_.reset();
    maptest::MapGLTest::TearDown();
  }
  TMXLoader& Load(const std::string& body, const std::string& orientation = "orthogonal") {
    writeMap("m/map.tmx", "<?xml version='1.0'?><map version='1.0' orientation='" + orientation +
                              "' width='4' height='2' tilewidth='64' tileheight='32'>" + body +
                              "</map>");
    return Init("m/map.tmx");
  }
  TMXLoader& Init(const std::string& path) {
    if (!loader_) loader_ = std::make_unique<TMXLoader>();
    map_ = TSprite::Create(0);
    overlay_ = TSprite::Create(0);
    loader_->Init(path, map_, 2, "m/", overlay_);
    return *loader_;
  }
  void writeMap(const std::string& name, const std::string& text) { WriteAsset(name, text); }

  testsupport::LogCapture log_;
  std::unique_ptr<TMXLoader> loader_;
  TSprite::Ptr map_, overlay_;
};

TEST_F(SmallMapsTest, IsometricTilesGiveRecordsAndSpritesEvenOnAHiddenLayer) {
  TMXLoader& l = Load(
      Tileset(1, "map1",
              "<tileoffset x='4' y='6'/><tile id='1'><properties>"
              "<property name='type' value='chest'/></properties></tile>") +
          "<layer name='Ground' width='4' height='2' visible='0'><data encoding='csv'>"
          "1,0,0,2,0,1,0,0</data></layer>"
          "<objectgroup name='path'><object name='path3' x='10' y='20'/>"
          "<object name='path3' x='30' y='40'/><object name='pathX' x='1' y='1'/>"
          "<object name='pa' x='2' y='2'/></objectgroup>",
      "isometric");
  const auto layers = l.GetRootSprite()->GetAllChildren();
  ASSERT_EQ(layers.size(), 1u);
  const auto tiles = layers.front()->GetAllChildren();
  ASSERT_EQ(tiles.size(), 3u);
  struct Want {
    float x, y;
    bool picture;
  } want[] = {{160, 0, true}, {256, 48, false}, {160, 32, true}};
  int i = 0;
  for (const auto& t : tiles) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(t->spec.transform.m20, want[i].x);
    EXPECT_FLOAT_EQ(t->spec.transform.m21, want[i].y);
    EXPECT_FLOAT_EQ(t->spec.centerX, -4);
    EXPECT_FLOAT_EQ(t->spec.centerY, 42);
    EXPECT_FLOAT_EQ(t->spec.transform.m00, 1);  // isometric tiles are not scaled
    // Only tile id 0 of a base slice has a picture.
    EXPECT_EQ(t->texture.Get() != nullptr, want[i].picture);
    ++i;
  }
  // The typed tile's record comes before the objects.
  const auto& objects = l.GetObjects();
  ASSERT_EQ(objects.size(), 5u);
  EXPECT_EQ(objects[0]->name, "chest");
  EXPECT_EQ(objects[0]->layer, "Ground");
  EXPECT_EQ(objects[0]->group, "");
  EXPECT_EQ(objects[0]->x, 3);
  EXPECT_EQ(objects[0]->tile.id, 1);
  EXPECT_EQ(objects[1]->group, "path");
  // A later path of the same level wins; names that are no number add none.
  EXPECT_FLOAT_EQ(l.GetPathPos(3).x, 30);
  EXPECT_FLOAT_EQ(l.GetPathPos(3).y, 40);
  EXPECT_FLOAT_EQ(l.GetPathPos(0).x, 0);
  EXPECT_FLOAT_EQ(l.GetPiecePos(0).x, 3);  // the tile record "chest"
}

TEST_F(SmallMapsTest, AFailedMapLogsAndAnswersZeros) {
  struct Case {
    const char* what;
    std::string body;  // empty: no file at all
    const char* log;
    size_t rootSprites;
  } cases[] = {
      {"missing file", "", "File not found m/none.tmx", 0},
      {"missing slice", Tileset(1, "map1") + Tileset(2, "map9") +
                            "<layer name='Land' width='4' height='2'><data encoding='csv'>"
                            "1,1,1,1,1,1,1,1</data></layer>"
                            "<objectgroup name='points'><object name='1' x='5' y='5'/>"
                            "</objectgroup>",
       "Texture not found m/map9", 1},
      {"not XML", "<", "File not found m/map.tmx", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    loader_.reset();
    TMXLoader& l = c.body.empty() ? Init("m/none.tmx")
                   : c.body == "<" ? (writeMap("m/map.tmx", "<map"), Init("m/map.tmx"))
                                   : Load(c.body);
    EXPECT_TRUE(log_.contains(c.log));
    // The root stays once the file read, but no tile or object is built.
    EXPECT_EQ(map_->GetChildCount(), c.rootSprites);
    if (l.GetRootSprite()) {
      EXPECT_EQ(l.GetRootSprite()->GetChildCount(), 0u);
    }
    EXPECT_TRUE(l.GetObjects().empty());
    EXPECT_TRUE(l.GetLandSprites().empty());
    EXPECT_FLOAT_EQ(l.GetPiecePos(1).x, 0);
    EXPECT_FLOAT_EQ(l.GetPathPos(1).y, 0);
    EXPECT_EQ(l.GetBuildingRect(L"castle1").scale, 0.0f);
    EXPECT_EQ(std::unique_ptr<std::list<sProps*>>(l.GetAnimList())->size(), 0u);
    l.UnloadTextures();
    l.RestoreTextures();
  }
}

TEST_F(SmallMapsTest, TexturesDropAndEachLandSliceGetsItsOwnBack) {
  // Eight base slices and an overlay; the first three cells of "Land".
  std::string sets;
  for (int i = 1; i <= 8; ++i) sets += Tileset(i, "map" + std::to_string(i));
  sets += Tileset(9, "map1_top");
  writeMap("properties/res.xml",
           "<root><group name='slices'><res name='map1' image='m/map1'/>"
           "<res name='map2' image='m/map2'/><res name='map3' image='m/map3'/></group></root>");
  TResourceManager::GetInstance()->LoadXml("slices", false);

  // Handed textures stand in for the slices: map2 has none, so its cells
  // show no picture.
  TMXLoader::Image given[TMXLoader::kBackTextures];
  given[0] = app_->GetImageManager()->GetSharedImage("m/map5", "");
  loader_ = std::make_unique<TMXLoader>();
  loader_->SetBacMTextures(given);
  TMXLoader& l = Load(sets +
                      "<layer name='Land' width='4' height='2'><data encoding='csv'>"
                      "1,2,1,0,0,0,0,0</data></layer>");
  ASSERT_EQ(l.GetLandSprites().size(), 3u);
  EXPECT_EQ(l.GetLandSprites()[0]->texture.Get(), given[0].Get());
  EXPECT_EQ(l.GetLandSprites()[1]->texture.Get(), nullptr);
  EXPECT_EQ(overlay_->GetChildCount(), 2u);  // over both map1 cells

  l.UnloadTextures();
  for (const auto& s : l.GetLandSprites()) EXPECT_EQ(s->texture.Get(), nullptr);
  EXPECT_EQ(l.GetBackTexture("map1").Get(), nullptr);

  l.RestoreTextures();
  // Each slice gets its own base picture back, whatever its place.
  Kivo::ImageManager* images = app_->GetImageManager();
  EXPECT_EQ(l.GetLandSprites()[0]->texture.Get(), images->GetSharedImage("m/map1", "").Get());
  EXPECT_EQ(l.GetLandSprites()[1]->texture.Get(), images->GetSharedImage("m/map2", "").Get());
  EXPECT_EQ(l.GetLandSprites()[2]->texture.Get(), images->GetSharedImage("m/map1", "").Get());
  EXPECT_NE(l.GetLandSprites()[0]->texture.Get(), nullptr);
  // Only the first seven slices come back as the chapter's textures.
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    const auto back = l.GetBackTexture("map" + std::to_string(i));
    EXPECT_EQ(back.Get() != nullptr, i <= 7);
    if (i <= 7) {
      EXPECT_EQ(back.Get(), app_->GetImageManager()->GetSharedImage("m/map" + std::to_string(i), "").Get());
    }
  }
}

}  // namespace
