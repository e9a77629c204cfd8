// The level path on the content script's chapters, the sample map table and
// badge atlas: active points up to the open level, hit boxes (with the
// phone's margin), overlapping points, the level digits, the lead-in before
// a chapter, the reveal of new stars at a fixed step with its sound, prize
// labels, and the stars and wings on a badge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/path/TMapPoint.h"
#include "game/map/path/TPathManager.h"
#include "game/map/scene/Scene.h"
#include "game/shell/ProfileStandIn.h"
#include "game/shell/contract/ShellServices.h"
#include "tests/map/MapTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using Kivo::KivoVector2;

constexpr float kS = TMapPoint::kScale;

class PathManagerTest : public maptest::MapGLTest {
 protected:
  void SetUp() override {
    maptest::MapGLTest::SetUp();
    MakeChapters();
    CopyProperties({"map_new.xml", "panels_settings.xml", "sound.xml"});
    Kivo::DataManager::getInstance()->loadMap();
    Kivo::Settings::ExtractInterfaceSettings_all();
    GamePlay::TProfile::SetProfile(&profile_);
    atlas_ = TAtlasTexture::Create("atlases/map.xml", false);
    ASSERT_TRUE(atlas_);
  }
  void TearDown() override {
    path_.reset();
    loader_.reset();
    atlas_.reset();
    GamePlay::TProfile::SetProfile(nullptr);
    Kivo::DataManager::getInstance()->unloadMap();
    maptest::MapGLTest::TearDown();
  }
  static void Phone(bool on) { Use(on ? maptest::kPhone : maptest::kTablet); }
  TPathManager& Path(int chapter, int open, const std::string& tmx = "") {
    const std::string folder = "images/map/chapters/" + std::to_string(chapter) + "/";
    loader_ = std::make_unique<TMXLoader>();
    map_ = TSprite::Create(0);
    loader_->Init(tmx.empty() ? folder + "map.tmx" : tmx, map_, 2, folder, TSprite::Create(0));
    path_ = std::make_unique<TPathManager>();
    KivoVector2 offsets[3];
    path_->Init(atlas_, open, chapter, loader_.get(), offsets);
    return *path_;
  }
  // The x of each digit of a badge, in order.
  static std::vector<float> DigitXs(const TSprite& badge) {
    std::vector<float> xs;
    for (const auto& child : badge.GetAllChildren()) {
      auto* b = dynamic_cast<TBatchSprite*>(child.get());
      if (b && b->frameName.rfind("number_", 0) == 0) xs.push_back(b->spec.transform.m20);
    }
    return xs;
  }

  Kivo::ProfileStandIn profile_;
  std::shared_ptr<TAtlasTexture> atlas_;
  std::unique_ptr<TMXLoader> loader_;
  std::unique_ptr<TPathManager> path_;
  TSprite::Ptr map_;
};

TEST_F(PathManagerTest, PointsFollowTheChapterActiveUpToTheOpenLevel) {
  Kivo::Scene scene;
  TPathManager& p = Path(1, 5);
  ASSERT_EQ(p.GetPoints().size(), 12u);
  EXPECT_EQ(p.GetPathSprite()->GetLayer(), 11);
  EXPECT_EQ(p.GetPathSprite()->GetChildCount(), 12u);
  EXPECT_EQ(scene.GetDrawList().size(), 12u);
  for (int level = 1; level <= 12; ++level) {
    SCOPED_TRACE(level);
    const TMapPoint* point = p.GetMapPoint(level);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(p.IsLevelEnabled(level), level <= 5);
    EXPECT_EQ(point->GetSprite()->frameName, level <= 5 ? "point_active" : "point_disactive");
    EXPECT_EQ(point->GetSprite()->name, L"map_point_" + std::to_wstring(level));
    // The badge's box starts at its corner on the map.
    const KivoVector2 corner = loader_->GetPiecePos(level);
    EXPECT_EQ(p.GetLevelRect(level).x, static_cast<int>(corner.x));
    EXPECT_EQ(p.GetLevelRect(level).y, static_cast<int>(corner.y));
    EXPECT_EQ(p.GetLevelRect(level).width, 212);
    EXPECT_FLOAT_EQ(p.GetPath(level).x, loader_->GetPathPos(level).x);
  }
  EXPECT_EQ(p.GetMapPoint(13), nullptr);
  EXPECT_FALSE(p.IsLevelEnabled(13));
  EXPECT_EQ(p.GetLevelRect(13).width, 0);
  EXPECT_EQ(p.GetMaxAndMinLevels().x, 12);
  EXPECT_EQ(p.GetMaxAndMinLevels().y, 1);
  // No lead-in before level 1.
  EXPECT_FLOAT_EQ(p.GetPath(0).x + p.GetPath(0).y, 0);

  // The second chapter's road comes in from level 12's place on its map.
  TPathManager& two = Path(2, 13);
  EXPECT_EQ(two.GetMaxAndMinLevels().x, 24);
  EXPECT_EQ(two.GetMaxAndMinLevels().y, 13);
  EXPECT_FLOAT_EQ(two.GetPath(12).x, 1506);
  EXPECT_FLOAT_EQ(two.GetPath(12).y, 2190);
  EXPECT_TRUE(two.IsLevelEnabled(13));
  EXPECT_FALSE(two.IsLevelEnabled(14));

  // A chapter the table lacks has no points.
  TPathManager& none = Path(7, 5);
  EXPECT_TRUE(none.GetPoints().empty());
  EXPECT_EQ(none.GetMaxAndMinLevels().x + none.GetMaxAndMinLevels().y, 0);
}

TEST_F(PathManagerTest, PressesHitTheBadgeBoxWithThePhoneMargin) {
  struct Case {
    const char* what;
    bool phone;
    float scale;
    int dx, dy;  // from the box's top-left at that scale
    int level;   // what the press gives; 0 for none
  } cases[] = {
      {"top-left corner is in", false, 1, 0, 0, 1},
      {"last pixel is in", false, 1, 211, 211, 1},
      {"right edge is out", false, 1, 212, 100, 0},
      {"bottom edge is out", false, 1, 100, 212, 0},
      {"above the top is out on a tablet", false, 1, 100, -1, 0},
      {"half scale halves the box", false, 0.5f, 105, 105, 1},
      {"half scale: its old middle is out", false, 0.5f, 106, 50, 0},
      {"a phone reaches click_dx above", true, 1, 100, -24, 1},
      {"but no further", true, 1, 100, -25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Phone(c.phone);
    TPathManager& p = Path(1, 5);
    const Kivo::TRect<int> r = p.GetLevelRect(1);
    const int x = static_cast<int>(r.x * c.scale) + c.dx, y = static_cast<int>(r.y * c.scale) + c.dy;
    EXPECT_EQ(p.MouseDown(x, y, c.scale), c.level);
    TMapPoint* point = p.GetMapPoint(1);
    EXPECT_EQ(point->IsPressed(), c.level != 0);
    EXPECT_FLOAT_EQ(point->GetSprite()->spec.transform.m00, c.level ? kS * 0.7f : kS);
    EXPECT_EQ(p.MouseUp(x, y, c.scale), c.level);
    EXPECT_FALSE(point->IsPressed());
    EXPECT_FLOAT_EQ(point->GetSprite()->spec.transform.m00, kS);
  }

  // An inactive badge takes the press (nothing behind it gets it) but gives
  // level 0 and does not shrink.
  Phone(false);
  TPathManager& p = Path(1, 5);
  const Kivo::TRect<int> r = p.GetLevelRect(9);
  TMapPoint* inactive = p.GetMapPoint(9);
  EXPECT_TRUE(inactive->MouseDown(r.x + 5, r.y + 5, 1));
  EXPECT_FALSE(inactive->IsPressed());
  EXPECT_EQ(p.MouseDown(r.x + 5, r.y + 5, 1), 0);
  EXPECT_FLOAT_EQ(inactive->GetSprite()->spec.transform.m00, kS);
  EXPECT_EQ(p.MouseUp(r.x + 5, r.y + 5, 1), 0);
  // A second press while pressed cancels the first.
  TMapPoint* one = p.GetMapPoint(1);
  const Kivo::TRect<int> r1 = p.GetLevelRect(1);
  EXPECT_TRUE(one->MouseDown(r1.x + 5, r1.y + 5, 1));
  EXPECT_FALSE(one->MouseDown(r1.x + 5, r1.y + 5, 1));
  EXPECT_FALSE(one->IsPressed());
  EXPECT_FLOAT_EQ(one->GetSprite()->spec.transform.m00, kS);
}

TEST_F(PathManagerTest, OverlappingBadgesGiveTheFirstOnDownAndTheLastOnUp) {
  std::string objects;
  for (int level = 1; level <= 12; ++level) {
    const int x = level == 1 ? 0 : level == 2 ? 100 : level * 1000;
    objects += "<object name='" + std::to_string(level) + "' x='" + std::to_string(x) + "' y='0'/>";
  }
  WriteAsset(
      "overlap.tmx",
      "<?xml version='1.0'?><map orientation='orthogonal' width='1' height='1' tilewidth='8' "
      "tileheight='8'><objectgroup name='points'>" + objects + "</objectgroup></map>");
  TPathManager& p = Path(1, 12, "overlap.tmx");
  EXPECT_EQ(p.MouseDown(150, 50, 1), 1);
  EXPECT_EQ(p.MouseUp(150, 50, 1), 2);
  EXPECT_EQ(p.MouseDown(250, 50, 1), 2);  // only level 2 reaches there
  EXPECT_EQ(p.MouseUp(250, 50, 1), 2);
  EXPECT_EQ(p.MouseDown(9000, 9000, 1), 0);
}

TEST_F(PathManagerTest, LevelDigitsCentreUnderTheBadge) {
  // Digit frames are 24 wide, shown at half size with a gap of 2: each
  // digit moves the next one 14 on; the badge's middle is 70.5 in.
  struct Case {
    int level;
    std::vector<float> xs;
  } cases[] = {
      {7, {-12.5f}},
      {12, {-19.5f, -5.5f}},                    // both left by a quarter of 28
      {123, {-29, -15, -1}},                    // a quarter of 42, and 6 more
      {1234, {-32.5f, -18.5f, -4.5f, 9.5f}},    // longer numbers take that shift too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TMapFakePoint fake;
    fake.Init(atlas_, nullptr, c.level, KivoVector2(10, 20));
    EXPECT_EQ(DigitXs(*fake.GetSprite()), c.xs);
    EXPECT_EQ(fake.GetSprite()->frameName, "point_disactive");
    EXPECT_FLOAT_EQ(fake.GetSprite()->spec.transform.m00, kS);
    EXPECT_EQ(fake.GetRect().x, 10);
    EXPECT_EQ(fake.GetRect().y, 20);
    EXPECT_EQ(fake.GetRect().height, 212);
  }
  TPathManager& p = Path(1, 5);
  EXPECT_EQ(DigitXs(*p.GetMapPoint(12)->GetSprite()), (std::vector<float>{-19.5f, -5.5f}));
  for (const auto& digit : p.GetMapPoint(12)->GetSprite()->GetAllChildren())
    EXPECT_FLOAT_EQ(digit->spec.transform.m21, 88 - 70.5f);
}

TEST_F(PathManagerTest, NewStarsAppearOneByOneAtAFixedStep) {
  profile_.SaveLevel(3, 3, 500);
  profile_.SaveLevel(4, 2, 300);
  profile_.SetIntegerValue("addstar", 2);
  profile_.SetIntegerValue("addstar_lvl", 3);
  TPathManager& p = Path(1, 5);
  app_->EnableSound();
  TMapPoint* three = p.GetMapPoint(3);
  ASSERT_EQ(p.GetAddingPoint(), three);
  EXPECT_EQ(three->GetScore(), 500);
  EXPECT_EQ(p.GetMapPoint(4)->GetStarsToAdd(), 0);
  EXPECT_EQ(p.GetMapPoint(5)->GetStars(), 0);  // no record, no stars
  auto scaleOf = [&](int i) { return three->GetStarSprite(i)->spec.transform.m00; };
  // Earned stars sit on the badge; the ones to add wait unseen.
  EXPECT_FLOAT_EQ(scaleOf(0), 0);
  EXPECT_FLOAT_EQ(scaleOf(1), 0);
  EXPECT_FLOAT_EQ(scaleOf(2), TMapPoint::kStarScale[2]);
  EXPECT_EQ(three->GetStarSprite(1)->GetLayer(), 2);
  EXPECT_EQ(three->GetStarSprite(0)->GetLayer(), 1);

  EXPECT_EQ(p.Update(0.125f), 1);  // nothing runs before AddStars
  EXPECT_FLOAT_EQ(scaleOf(1), 0);
  three->AddStars();
  // Phase steps of 0.25: four frames grow the star, the fifth ends it.
  std::vector<int> results;
  for (int frame = 1; frame <= 11; ++frame) {
    results.push_back(p.Update(0.125f));
    // The sound plays once per star, once its phase is past the half.
    const size_t sounds = frame < 3 ? 0 : frame < 8 ? 1 : 2;
    EXPECT_EQ(app_->soundNames, std::vector<std::string>(sounds, "sounds/map/add_star")) << frame;
    if (frame == 1) {
      const float pulse = 1.2f * std::sin(0.25f * 3.14159265f / 1.45f);
      EXPECT_NEAR(scaleOf(1), pulse * TMapPoint::kStarScale[1], 1e-5);
      EXPECT_FLOAT_EQ(scaleOf(0), 0);
    }
    if (frame == 5) {
      EXPECT_FLOAT_EQ(scaleOf(1), TMapPoint::kStarScale[1]);
      EXPECT_EQ(three->GetStarsToAdd(), 1);
    }
  }
  EXPECT_EQ(results, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}));
  EXPECT_FLOAT_EQ(scaleOf(0), TMapPoint::kStarScale[0]);
  EXPECT_EQ(three->GetStarsToAdd(), 0);
}

TEST_F(PathManagerTest, PrizeLabelsRiseAndFadeOnTheStage) {
  TPathManager& p = Path(1, 12);
  p.StartPrizeAnim(2, 5);  // levels 7-12
  for (int level = 1; level <= 12; ++level)
    EXPECT_EQ(p.GetMapPoint(level)->IsPrizeVisible(), level >= 7) << level;
  TMapPoint* seven = p.GetMapPoint(7);
  auto label = seven->GetPrizeSprite();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->GetChildCount(), 3u);
  const float y0 = label->spec.transform.m21;
  for (int frame = 0; frame < 3; ++frame) p.Update(0.5f);
  EXPECT_FLOAT_EQ(label->spec.transform.m21, y0 - 3 * 1.5f);
  EXPECT_NEAR(label->spec.alpha, 1 - std::sin(0.5f * 3.14159265f / 2), 1e-5);
  p.Update(0.75f);
  EXPECT_FALSE(seven->IsPrizeVisible());
  EXPECT_FALSE(label->IsVisible());
  EXPECT_FLOAT_EQ(label->spec.alpha, 0);
  p.Update(0.5f);  // the label stays down once no point shows one
  EXPECT_FLOAT_EQ(label->spec.transform.m21, y0 - 4 * 1.5f);
}

TEST_F(PathManagerTest, StarsAndWingsSitOnTheBadge) {
  profile_.SaveLevel(2, 3, 900);
  for (const maptest::Device& d : {maptest::kTablet, maptest::kPhone}) {
    SCOPED_TRACE(d.what);
    Use(d);
    TPathManager& p = Path(1, 5);
    TMapPoint* two = p.GetMapPoint(2);
    const auto badge = two->GetSprite();
    // Star places of the 141-pixel frame, from the badge's middle.
    const float xs[3] = {36 / d.f - 70.5f, 68 / d.f - 70.5f, 103 / d.f - 70.5f};
    const float ys[3] = {41 / d.f - 70.5f, 49 / d.f - 70.5f, 41 / d.f - 70.5f};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const auto star = two->GetStarSprite(i);
      ASSERT_TRUE(star);
      EXPECT_FLOAT_EQ(star->spec.transform.m20, xs[i]);
      EXPECT_FLOAT_EQ(star->spec.transform.m21, ys[i]);
      EXPECT_FLOAT_EQ(star->spec.transform.m00, TMapPoint::kStarScale[i]);
      EXPECT_FLOAT_EQ(two->GetStarWorldPositions()[i].x, badge->spec.transform.m20 + xs[i]);
    }
    KivoVector2 at[2] = {{-50, 10}, {50, 10}};
    const size_t before = badge->GetChildCount();
    two->CreateWings(at);
    two->CreateWings(at);  // once per badge
    ASSERT_EQ(badge->GetChildCount(), before + 2);
    const auto wing = badge->GetAllChildren().front();  // layer -1 sorts first
    EXPECT_EQ(wing->GetLayer(), -1);
    EXPECT_NE(wing->texture.Get(), nullptr);
    EXPECT_FLOAT_EQ(wing->spec.transform.m20, -50 - 70.5f);
    // Only a retina tablet shows wings at their own size.
    EXPECT_FLOAT_EQ(wing->spec.transform.m00, d.phone ? 0.5f : 1.0f);
  }
}

}  // namespace
