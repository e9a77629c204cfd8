// The map frame prepares chapter 1 of the content scripts and the scene is
// built from its loader, then drawn on a headless 1920 x 1080 surface and
// read back: the map's lower end with the path's badges, the won level's
// stars and the carriage on the next level. The frame's own table: the
// chapter value of a first start, the textures handed from the menu only,
// the daily reward's day.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/map/chests/TBuild.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/path/TPathManager.h"
#include "tests/map/scene/MapSceneTestSupport.h"

namespace {

using Kivo::KivoVector2;

using SceneDrawTest = maptest::MapSceneTest;

// A badge's star drawn within 20 pixels of where its point places it (the
// five-pointed picture leaves its box's corners and parts of its middle
// clear).
bool StarNear(const gltest::Image& img, int x, int y) {
  for (int dy = -20; dy <= 20; ++dy)
    for (int dx = -20; dx <= 20; ++dx)
      if (img.at(x + dx, y + dy) == gltest::RGBA{255, 230, 40, 255}) return true;
  return false;
}

TEST_F(SceneDrawTest, AWonFirstLevelShowsTheMapsLowerEndWithItsStarsAndTheCarriageOnTheNext) {
  profile_.SaveLevel(1, 3, 1500);
  BuildScene(false);
  Kivo::Scene& s = *scene_;
  EXPECT_EQ(s.mVisibleChapter, 1);
  EXPECT_EQ(s.mMapWidth, 1920);
  EXPECT_EQ(s.mMapHeight, 2160);
  // The carriage stands on point 2, whose centre the camera wants; the
  // map's lower end stops it.
  EXPECT_FLOAT_EQ(RootX(), 0);
  EXPECT_FLOAT_EQ(RootY(), -1080);
  const gltest::Image got = DrawScene("lower_end");
  ASSERT_EQ(got.width, 1920);
  struct Case {
    const char* what;
    int x, y;  // screen pixels
    gltest::RGBA want;
  } cases[] = {
      {"chapter 1's map1 slice at the bottom left", 100, 1050, {70, 150, 60, 255}},
      {"chapter 1's Extra map2 slice at the bottom right", 1800, 1050, {200, 180, 90, 255}},
      {"the tall map3 reaching up into the screen's top", 100, 100, {60, 110, 170, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(got.at(c.x, c.y), c.want);
  }
  // The badges are discs: read inside the left half, clear of the rim,
  // the stars and the number.
  const struct {
    int level;
    gltest::RGBA want;
  } badges[] = {{1, {240, 190, 60, 255}}, {3, {140, 140, 140, 255}}};
  for (const auto& b : badges) {
    SCOPED_TRACE(b.level);
    const Kivo::TRect<int> r = s.GetPathManager()->GetLevelRect(b.level);
    EXPECT_EQ(got.at(static_cast<int>(r.x + r.width / 4 + RootX()),
                     static_cast<int>(r.y + r.height / 2 + RootY())),
              b.want);
  }
  // The carriage's body on point 2, below its windows and between its
  // wheels.
  const Kivo::Carriage& carriage = *s.mCarriages->GetPlayerCarriage();
  const KivoVector2 at = carriage.GetPosition();
  EXPECT_EQ(got.at(static_cast<int>(at.x + RootX()), static_cast<int>(at.y + RootY() + carriage.GetGroundOffset() + 15)),
            (gltest::RGBA{150, 70, 40, 255}));
  const Kivo::TRect<int> point = s.GetPathManager()->GetLevelRect(2);
  EXPECT_FLOAT_EQ(at.x, static_cast<float>(point.x + point.width / 2));
  // Level 1's three stars on its badge.
  const TMapPoint* one = s.GetPathManager()->GetMapPoint(1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->GetStars(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const KivoVector2 star = one->GetStarWorldPositions()[i];
    EXPECT_TRUE(StarNear(got, static_cast<int>(star.x), static_cast<int>(star.y - 1080)));
  }
}

TEST_F(SceneDrawTest, AfterAScrollOnlyWhatIsOnTheScreenShowsAndChestsCullByTheirMapPlace) {
  profile_.SaveLevel(1, 3, 1500);
  BuildScene(false);
  Kivo::Scene& s = *scene_;
  // Each chest is culled by its place on the map.
  ASSERT_NE(s.GetBuildManager(), nullptr);
  ASSERT_FALSE(s.GetBuildManager()->GetBuilds().empty());
  for (const auto& build : s.GetBuildManager()->GetBuilds()) {
    SCOPED_TRACE(build->name);
    bool listed = false;
    for (const auto& entry : s.GetDrawList())
      if (entry.sprite == build->root) {
        listed = true;
        EXPECT_FLOAT_EQ(entry.y, static_cast<float>(build->y));
      }
    EXPECT_TRUE(listed);
  }
  // Drawn at the lower end (level 1's stars on the screen), then at the
  // top: the badges culled there leave nothing where they were, not even
  // the stars on them.
  const gltest::RGBA star{255, 230, 40, 255};
  s.UpdateF(0.016f);
  const KivoVector2 first = s.GetPathManager()->GetMapPoint(1)->GetStarWorldPositions()[0];
  const gltest::Image lower = DrawScene("lower");
  EXPECT_TRUE(StarNear(lower, static_cast<int>(first.x), static_cast<int>(first.y - 1080)));
  s.SetPos2(KivoVector2(960, 0), 1);
  s.UpdateF(0.016f);
  const gltest::Image top = DrawScene("top");
  for (int y = 0; y < top.height; y += 4)
    for (int x = 0; x < top.width; x += 4)
      ASSERT_FALSE(top.at(x, y) == star) << x << ", " << y;
}

TEST_F(SceneDrawTest, TheFrameTableOfAChapterPreparedFromTheMenuAndFromALevel) {
  Kivo::SceneRoradu* frame = Kivo::SceneRoradu::GetInstance();
  // A first start has no "Chapter": it becomes 1 before the comparison.
  EXPECT_EQ(profile_.GetIntegerValue("Chapter", 0), 0);
  frame->PreloadMap(false);
  EXPECT_EQ(profile_.GetIntegerValue("Chapter", 0), 1);
  EXPECT_EQ(profile_.GetIntegerValue("visible_chapter", 0), 1);
  EXPECT_EQ(frame->GetHandedTextures(), 3);  // the chapter's three slices
  ASSERT_NE(frame->GetLoader(), nullptr);
  EXPECT_EQ(frame->GetLoader()->GetMapWidth(), 2);
  frame->PreloadMap(true);
  EXPECT_EQ(frame->GetHandedTextures(), 0);

  struct Day {
    long lastRun, now;
    bool due;
  } days[] = {{0, 1000, true}, {1000, 1000 + 86399, false}, {1000, 1000 + 86400, true}};
  for (const Day& d : days) {
    SCOPED_TRACE(d.now - d.lastRun);
    EXPECT_EQ(Kivo::SceneRoradu::IsDailyRewardDue(d.lastRun, d.now), d.due);
  }
}

TEST_F(SceneDrawTest, TexturesUnloadAndRestoreDrawNothingMeanwhileAndTheSameAfter) {
  BuildScene(false);
  const gltest::Image before = DrawScene("before");
  scene_->UnloadTextures();
  EXPECT_EQ(scene_->mTextureState, 1);
  const gltest::Image unloaded = DrawScene("unloaded");
  EXPECT_EQ(unloaded.at(100, 1050), (gltest::RGBA{0, 0, 0, 0}));
  scene_->RestoreTextures();
  EXPECT_EQ(scene_->mTextureState, 2);
  scene_->UpdateF(0.016f);
  EXPECT_EQ(scene_->mTextureState, 3);
  DrawScene("restoring");
  EXPECT_EQ(scene_->mTextureState, 4);
  scene_->UpdateF(0.016f);
  EXPECT_EQ(scene_->mTextureState, 0);
  const gltest::Image after = DrawScene("after");
  EXPECT_EQ(after.bytes, before.bytes);
}

TEST_F(SceneDrawTest, TheDimmingVeilSlidesInToHalfDarkAndAwayAgain) {
  profile_.SaveLevel(1, 3, 1500);
  Kivo::Scene& s = BuildScene(false);
  s.StartDimming();
  s.UpdateDimming(0);
  EXPECT_TRUE(s.IsDimming()) << "a step of no time keeps the new veil";
  // 20 hundredths of a screen a frame at f = 1.6667 (1/60 s): 1080 / 33.3.
  std::vector<int> rising;
  for (int i = 0; i < 40; ++i) {
    s.UpdateDimming(100 / 60.0f);
    rising.push_back(s.GetDimmingAlpha());
  }
  EXPECT_EQ(rising.front(), static_cast<int>(100 / 60.0f * 20 * 255 / 1080));
  EXPECT_TRUE(std::is_sorted(rising.begin(), rising.end()));
  EXPECT_EQ(rising.back(), 255);
  // Half dark over the map1 slice (70, 150, 60); the target keeps the
  // veil's own alpha, so only the colour counts.
  const gltest::RGBA dimmed = DrawScene("dimmed").at(100, 1050);
  EXPECT_EQ((gltest::RGBA{dimmed.r, dimmed.g, dimmed.b, 255}), (gltest::RGBA{35, 75, 30, 255}));
  s.FadeDimming();
  int frames = 0;
  while (s.IsDimming() && frames < 100) {
    s.UpdateDimming(100 / 60.0f);
    ++frames;
  }
  EXPECT_FALSE(s.IsDimming());
  EXPECT_EQ(frames, 33);
  EXPECT_EQ(DrawScene("clear").at(100, 1050), (gltest::RGBA{70, 150, 60, 255}));
}

}  // namespace
