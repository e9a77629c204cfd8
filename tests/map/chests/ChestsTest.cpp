// The chest buildings of a chapter from a small building table, the chapter
// maps and atlases of the content scripts and a profile's real progress:
// which chest is active, what each counter shows (a stage's second chest
// counts from the first's need, overflow shows need/need), which chest is
// about to open and which is built, taps, a landing star, the opening, and
// a flown star's timeline at a fixed step with its sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Updater.h"
#include "game/map/chests/TBuild.h"
#include "game/map/chests/TStarBuild.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/scene/Scene.h"
#include "game/map/windows/TCarriageInfo.h"
#include "KivoRavez/app/KivoAppBase.h"
#include "game/match3/board/BoardRandom.h"
#include "game/shell/contract/ShellServices.h"
#include "tests/map/MapTestSupport.h"
#include "tests/profile/progress/ProgressFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using Kivo::KivoVector2;
using Kivo::TPoint;
using StageStars = std::vector<std::pair<TPoint<int>, int>>;

// Chapter 1: stage 1 with chests of 9 and 18 stars, stage 2 with one of
// 12; chapter 2: one chest.
constexpr const char* kBuildings = R"(<root><buildings>
  <b name="chest1" stars="9" chapter="1" stage="1" tutorial_uid="4"/>
  <b name="chest2" stars="18" chapter="1" stage="1" mirror="1"/>
  <b name="cellar" stars="12" chapter="1" stage="2"/>
  <b name="chest3" stars="10" chapter="2" stage="3"/>
</buildings></root>)";

class ChestsTest : public maptest::MapGLTest {
 protected:
  void SetUp() override {
    maptest::MapGLTest::SetUp();
    MakeChapters();
    ASSERT_EQ(testsupport::runContentScript("make_chest_art.py", dir_.path()), 0);
    CopyProperties({"panels_settings.xml", "sound.xml"});
    WriteAsset("properties/buildings.xml", kBuildings);
    Kivo::Settings::ExtractInterfaceSettings_all();
    Kivo::DataManager::getInstance()->unloadChests();
    mapAtlas_ = TAtlasTexture::Create("atlases/map.xml", false);
    chestAtlas_ = TAtlasTexture::Create("atlases/chest.xml", false);
    ASSERT_TRUE(mapAtlas_ && chestAtlas_);
    loader_ = std::make_unique<TMXLoader>();
    loader_->Init("images/map/chapters/1/map.tmx", TSprite::Create(0), 2,
                  "images/map/chapters/1/", TSprite::Create(0));
  }
  void TearDown() override {
    manager_.reset();
    loader_.reset();
    mapAtlas_.reset();
    chestAtlas_.reset();
    Kivo::DataManager::getInstance()->unloadChests();
    maptest::MapGLTest::TearDown();
  }
  TBuildManager& Chapter1(const StageStars& stages) {
    manager_ = std::make_unique<TBuildManager>();
    manager_->SetProgress(profile_.get());
    manager_->Init(mapAtlas_, chestAtlas_, KivoVector2(), KivoVector2(3, 4), {{1, 0}});
    EXPECT_TRUE(manager_->ChangeChapter(1, loader_.get(), stages));
    return *manager_;
  }

  std::unique_ptr<progresstest::DocProfile> profile_ =
      std::make_unique<progresstest::DocProfile>();
  std::shared_ptr<TAtlasTexture> mapAtlas_, chestAtlas_;
  std::unique_ptr<TMXLoader> loader_;
  std::unique_ptr<TBuildManager> manager_;
};

struct ChestCase {
  const char* what;
  StageStars stages;  // ((stage, stars of the stage), stars still to add)
  std::vector<std::string> built;  // names the profile lists as built
  // Per chest of chapter 1 in table order: counter have/need (-1: none
  // shown, only the active chest has one), active, builded, about to open.
  struct Row {
    int have, need;
    bool active, builded, going;
  } rows[3];
};

TEST_F(ChestsTest, TheChapterTableGivesEachChestItsStateAndCounter) {
  const ChestCase cases[] = {
      {"first stars: the stage's first chest collects",
       {{{1, 5}, 0}, {{2, 0}, 0}},
       {},
       {{5, 9, true, false, false}, {-1, -1, false, false, false}, {-1, -1, false, false, false}}},
      {"the second chest counts from the first's need",
       {{{1, 12}, 0}, {{2, 0}, 0}},
       {"chest1"},
       {{-1, -1, false, true, false}, {3, 9, true, false, false}, {-1, -1, false, false, false}}},
      {"enough stars but not built stays closed and full",
       {{{1, 12}, 0}, {{2, 0}, 0}},
       {},
       {{9, 9, true, false, false}, {-1, -1, false, false, false}, {-1, -1, false, false, false}}},
      {"built but the stars still on their way: about to open",
       {{{1, 10}, 2}, {{2, 0}, 0}},
       {"chest1"},
       {{8, 9, true, false, true}, {-1, -1, false, false, false}, {-1, -1, false, false, false}}},
      {"overflow shows need/need; each stage has its own active chest",
       {{{1, 40}, 0}, {{2, 30}, 0}},
       {"chest1"},
       {{-1, -1, false, true, false}, {9, 9, true, false, false}, {12, 12, true, false, false}}},
  };
  for (const ChestCase& c : cases) {
    SCOPED_TRACE(c.what);
    manager_.reset();
    profile_ = std::make_unique<progresstest::DocProfile>();
    for (const std::string& name : c.built) profile_->AddBuild(name);
    Kivo::Scene scene;
    TBuildManager& m = Chapter1(c.stages);
    ASSERT_EQ(m.GetBuilds().size(), 3u);
    for (int i = 0; i < 3; ++i) {
      const TBuild& b = *m.GetBuilds()[i];
      SCOPED_TRACE(b.name);
      if (c.rows[i].have >= 0) {
        EXPECT_EQ(b.GetCounter(), std::make_pair(c.rows[i].have, c.rows[i].need));
      }
      EXPECT_EQ(b.digits.empty(), c.rows[i].have < 0);
      EXPECT_EQ(b.activebuild, c.rows[i].active);
      EXPECT_EQ(b.builded, c.rows[i].builded);
      EXPECT_EQ(b.isgoingtoopen, c.rows[i].going);
    }
    EXPECT_EQ(scene.GetAllBuildStars(),
              (std::vector<TPoint<int>>{{9, 1}, {18, 1}, {12, 2}}));
    EXPECT_EQ(scene.GetDrawList().size(), 3u);
    EXPECT_EQ(m.GetTutorialIds(), std::vector<int>{4});
    EXPECT_EQ(m.GetLayer()->GetChildCount(), 3u);
  }
}

TEST_F(ChestsTest, OpenedChestsCountOverAllChapters) {
  TBuildManager m;
  m.Init(mapAtlas_, chestAtlas_, KivoVector2(), KivoVector2(), {{1, 12}, {2, 10}});
  EXPECT_EQ(m.GetOpenedCount(), 3);  // chest1, cellar, chest3
  m.SetStarsAll({{1, 30}});
  EXPECT_EQ(m.GetOpenedCount(), 3);
  m.SetStarsAll({});
  EXPECT_EQ(m.GetOpenedCount(), 0);
}

TEST_F(ChestsTest, ChestsSitWhereTheMapPutsThemAndAnswerTaps) {
  Kivo::Scene scene;
  profile_->AddBuild("chest1");
  TBuildManager& m = Chapter1({{{1, 12}, 0}, {{2, 0}, 0}});
  TBuild* one = m.GetBuild("chest1");
  TBuild* two = m.GetBuild("chest2");
  ASSERT_TRUE(one && two);
  EXPECT_EQ(m.GetBuild("nowhere"), nullptr);
  KivoVector2 shine, field;
  const KivoVector2 at = loader_->GetBuildPos(L"chest1", &shine, &field);
  EXPECT_EQ(one->x, static_cast<int>(at.x));
  EXPECT_EQ(one->y, static_cast<int>(at.y));
  EXPECT_EQ(one->w, 200);  // the opened frame
  EXPECT_EQ(one->h, 180);
  EXPECT_EQ(two->h, 160);

  // Edges: left and top in, right and bottom out.
  EXPECT_TRUE(one->Contains(one->x, one->y, 1));
  EXPECT_FALSE(one->Contains(one->x + one->w, one->y, 1));
  EXPECT_FALSE(one->Contains(one->x, one->y + one->h, 1));

  // An opened chest does not bounce but still describes itself.
  m.MouseDown(one->x + 5, one->y + 5, 1);
  EXPECT_EQ(one->pressState, 0);
  std::unique_ptr<TParams> info(m.OnClick(one->x + 5, one->y + 5, 1));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->GetString("name", ""), "chest1");
  EXPECT_TRUE(info->GetBool("enabled", false));
  EXPECT_EQ(info->GetInt("stars", 0), 9);
  EXPECT_EQ(info->GetInt("allstars", 0), 12);
  EXPECT_FALSE(info->GetBool("activebuild", true));
  EXPECT_EQ(m.OnClick(-500, -500, 1), nullptr);

  // A closed one shrinks while held and bounces back to rest after release.
  m.MouseDown(two->x + 5, two->y + 5, 1);
  EXPECT_EQ(two->pressState, 1);
  for (int i = 0; i < 10; ++i) m.Update(0.01f);
  EXPECT_LT(two->pressScale, 0.92f + 0.021f);
  m.MouseUp();
  EXPECT_EQ(two->bouncePhase, 1);
  float highest = 0, lowest = 2;
  for (int i = 0; i < 400 && two->pressState != 0; ++i) {
    m.Update(0.01f);
    highest = std::max(highest, two->pressScale);
    lowest = std::min(lowest, two->pressScale);
  }
  EXPECT_EQ(two->pressState, 0);
  EXPECT_FLOAT_EQ(two->pressScale, 1.0f);
  EXPECT_GE(highest, 1.08f);
  EXPECT_LE(lowest, 0.9f);

  // Paused chests stand still.
  m.MouseDown(two->x + 5, two->y + 5, 1);
  m.SetPaused(true);
  m.Update(0.1f);
  EXPECT_FLOAT_EQ(two->pressScale, 1.0f);
}

TEST_F(ChestsTest, AMirroredOpenedChestShiftsRightByTwoThirdsOfItsWidth) {
  profile_->AddBuild("chest2");
  Kivo::Scene scene;
  TBuildManager& m = Chapter1({{{1, 30}, 0}, {{2, 0}, 0}});
  TBuild* two = m.GetBuild("chest2");
  ASSERT_TRUE(two && two->builded && two->mirror);
  EXPECT_FLOAT_EQ(two->root->spec.transform.m20, two->pos.x + two->w / 1.5f);
  EXPECT_EQ(two->x, static_cast<int>(two->pos.x));
}

TEST_F(ChestsTest, ALandingStarBumpsTheCounterOnlyWhileStarsAreOnTheirWay) {
  Kivo::Scene scene;
  TBuildManager& m = Chapter1({{{1, 7}, 2}, {{2, 0}, 0}});
  TBuild* one = m.GetBuild("chest1");
  ASSERT_TRUE(one->activebuild);
  EXPECT_EQ(one->GetCounter(), std::make_pair(5, 9));
  one->SetStarAnimScale(true, 1);
  EXPECT_EQ(one->GetCounter(), std::make_pair(6, 9));
  EXPECT_EQ(one->circles.size(), 1u);
  EXPECT_TRUE(one->numberBounce);
  one->SetStarAnimScale(true, 1);
  one->SetStarAnimScale(true, 1);  // none left on the way: nothing changes
  EXPECT_EQ(one->GetCounter(), std::make_pair(7, 9));
  EXPECT_EQ(one->addstars, 0);
  EXPECT_EQ(one->circles.size(), 2u);
  // The bump and the circles run out.
  for (int i = 0; i < 120; ++i) m.Update(0.02f);
  EXPECT_FALSE(one->numberBounce);
  EXPECT_TRUE(one->circles.empty());
  EXPECT_EQ(one->GetCounter(), std::make_pair(7, 9));
}

TEST_F(ChestsTest, OpeningDropsTheCounterAndPlaysItsSound) {
  Kivo::Scene scene;
  TBuildManager& m = Chapter1({{{1, 9}, 0}, {{2, 0}, 0}});
  app_->EnableSound();
  TBuild* one = m.GetBuild("chest1");
  ASSERT_TRUE(one->field && !one->digits.empty() && one->rays.size() == 3u);
  app_->steppedClock = 0;
  one->OpenBuild();
  EXPECT_TRUE(one->builded);
  EXPECT_TRUE(one->opening);
  EXPECT_FALSE(one->field);
  EXPECT_TRUE(one->digits.empty());
  EXPECT_TRUE(one->rays.empty());
  EXPECT_EQ(app_->soundNames, std::vector<std::string>{"sounds/map/open_build"});
  // The opening plays its six frames of 80 ms once; when it stops the
  // new-building window is asked for, once.
  ASSERT_TRUE(one->openAnim && one->openAnim->IsPlaying());
  int ms = 0;
  for (; ms < 2000 && one->opening; ms += 20) {
    *app_->steppedClock = static_cast<uint32_t>(ms);
    UpdaterList::Centre().UpdateUpdaters();
    m.Update(0.02f);
    if (one->opening) {
      EXPECT_TRUE(scene.GetQueue().empty());
    }
  }
  EXPECT_FALSE(one->opening);
  EXPECT_GE(ms, 6 * 80);
  EXPECT_LE(ms, 7 * 80 + 40);
  m.Update(0.02f);
  ASSERT_EQ(scene.GetQueue().size(), 1u);
  EXPECT_EQ(scene.GetQueue().front().name, L"newBuildInfo");
  EXPECT_NE(dynamic_cast<Kivo::TCarriageInfo*>(scene.GetQueue().front().widget), nullptr);
  EXPECT_EQ(scene.GetNewBuildWindow(), scene.GetQueue().front().widget);
  // A second request while the first window waits adds no copy.
  scene.PushNewBuildInfo();
  EXPECT_EQ(scene.GetQueue().size(), 1u);
  EXPECT_EQ(scene.GetNewBuildWindow(), scene.GetQueue().front().widget);
}

TEST_F(ChestsTest, ChestsReseedTheMapsOwnGeneratorNotTheCLibrarys) {
  srand48(77);
  const long expected = lrand48();
  srand48(77);
  MapRandom().Seed(5);
  Kivo::Scene scene;
  app_->steppedClock = 123457;
  Chapter1({{{1, 5}, 0}, {{2, 0}, 0}});
  EXPECT_EQ(lrand48(), expected);
  // The map's generator now follows the application clock of the set-up.
  EXPECT_EQ(static_cast<long>(Kivo::gKivoAppBase->GetClock()), 123457);
  const long next = MapRandom().Next();
  EXPECT_EQ(next, TBoardRandom(123457).Next());
  EXPECT_NE(next, TBoardRandom(5).Next());
}

TEST_F(ChestsTest, AFlownStarAppearsFliesLandsOnTheActiveChestsAndVanishes) {
  Kivo::Scene scene;
  TBuildManager& m = Chapter1({{{1, 3}, 1}, {{2, 2}, 1}});
  scene.SetBuildManager(&m);
  app_->EnableSound();
  auto star = TBatchSprite::Create(30, mapAtlas_, "star");
  TStarBuild fx;
  EXPECT_EQ(fx.GetState(), TStarBuild::kDone);
  fx.Init(star, KivoVector2(100, 800), KivoVector2(900, 200), 1.0f, 0.5f, false, 2);
  EXPECT_EQ(fx.GetState(), TStarBuild::kAppear);
  EXPECT_FALSE(star->IsVisible());
  std::vector<int> states{fx.GetState()};
  int zeros = 0, frames = 0;
  for (; frames < 500 && fx.GetState() != TStarBuild::kDone; ++frames) {
    if (fx.Update(0.02f) == 0) ++zeros;
    if (fx.GetState() != states.back()) states.push_back(fx.GetState());
  }
  EXPECT_EQ(states, (std::vector<int>{3, 0, 1, 2, 4}));
  EXPECT_EQ(zeros, 1);
  EXPECT_EQ(fx.Update(0.02f), 1);
  EXPECT_EQ(app_->soundNames, std::vector<std::string>{"sounds/map/star2_arrival"});
  // One star for each active chest: chest1 (stage 1) and cellar (stage 2).
  EXPECT_EQ(m.GetBuild("chest1")->GetCounter(), std::make_pair(3, 9));
  EXPECT_EQ(m.GetBuild("cellar")->GetCounter(), std::make_pair(2, 12));
  EXPECT_EQ(m.GetBuild("chest2")->allstars, 2);
  EXPECT_FLOAT_EQ(star->spec.transform.m20, 900);
  EXPECT_FLOAT_EQ(star->spec.transform.m21, 200);
}

}  // namespace
