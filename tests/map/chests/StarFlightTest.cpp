// A won level's stars on the map with the sample tables and the content
// scripts' chapters: where each star starts and lands, where the camera
// looks, the flight at a fixed step onto the active chest, which chest
// collects after a new one opens, the chapters' star totals and the chests'
// achievements.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "KivoRavez/spine/KivoSpine.h"
#include "game/map/chests/StageStars.h"
#include "game/map/chests/TBuild.h"
#include "game/map/chests/TStarBuild.h"
#include "game/map/carriages/TCarriageManager.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/path/TMapPoint.h"
#include "game/map/path/TPathManager.h"
#include "game/map/scene/Scene.h"
#include "game/shell/Neighbours.h"
#include "game/shell/ProfileStandIn.h"
#include "game/shell/contract/ShellServices.h"
#include "tests/map/MapTestSupport.h"
#include "tests/profile/progress/ProgressFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using Kivo::KivoVector2;
using Kivo::TPoint;

// Float division keeps the half at 34.5; integer division would give 34, and the expected shifted
// starts would miss by half a unit.
constexpr float kHalfStar = 69 / 2.0f;  // the "star" frame is 69 wide

// Both checks are non-fatal, so a wrong x still lets y be reported. A failure is logged at these
// lines rather than at the caller's, which is why the case loops wrap their calls in SCOPED_TRACE.
void ExpectAt(KivoVector2 got, KivoVector2 want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
}

// The platform's game services as the chests' achievements reach them.
struct RecordingGames : Kivo::GameServices {
  void Authenticate() override {}
  bool IsPlayerAuthenticated() override { return signedIn; }
  void LoadAchievements() override {}
  void ReportAchievement(const std::string& id, float percent) override {
    // Kept in the order of arrival, because the achievements test compares the reports index by
    // index.
    reports.emplace_back(id, percent);
  }
  bool signedIn = true;
  std::vector<std::pair<std::string, float>> reports;
};

// The fixture owns the map's parts through smart pointers, while the parts know each other by raw
// pointer: the chests and the path are given loader_.get(), the scene builds_.get(). That makes
// the order of building and of teardown matter.
class StarFlightTest : public maptest::MapGLTest {
 protected:
  // The order counts: the scripts and CopyProperties supply the files before the settings, the
  // tables and the atlases are loaded. If an ASSERT here fails, gtest skips the test body but
  // still runs TearDown, so TearDown must cope with members that were never set.
  void SetUp() override {
    maptest::MapGLTest::SetUp();
    MakeChapters();
    ASSERT_EQ(testsupport::runContentScript("make_chest_art.py", dir_.path()), 0);
    ASSERT_EQ(testsupport::runContentScript("make_map_decorations.py", dir_.path()), 0);
    CopyProperties(
        {"panels_settings.xml", "sound.xml", "map_new.xml", "buildings.xml", "achievements.xml"});
    Kivo::Settings::ExtractInterfaceSettings_all();
    Kivo::DataManager* data = Kivo::DataManager::getInstance();
    // The data manager is one shared instance, so chests and achievements that an earlier test
    // loaded are dropped before this test's tables are used.
    data->unloadChests();
    data->unloadAchievements();
    data->loadMap();
    GamePlay::TProfile::SetProfile(&profile_);
    atlas_ = TAtlasTexture::Create("atlases/map.xml", false);
    chestAtlas_ = TAtlasTexture::Create("atlases/chest.xml", false);
    ASSERT_TRUE(atlas_ && chestAtlas_);
    scene_ = std::make_unique<Kivo::Scene>();
    scene_->SetStarsAtlas(atlas_);
  }
  // Objects holding raw pointers go before what they point at: the path and the scene first, then
  // the chests, then the loader. The global profile pointer is cleared while profile_ still
  // exists, since the fixture's members are destroyed only after TearDown.
  void TearDown() override {
    path_.reset();
    scene_.reset();
    builds_.reset();
    loader_.reset();
    atlas_.reset();
    chestAtlas_.reset();
    GamePlay::TProfile::SetProfile(nullptr);
    Kivo::DataManager* data = Kivo::DataManager::getInstance();
    data->unloadChests();
    data->unloadAchievements();
    data->unloadMap();
    maptest::MapGLTest::TearDown();
  }
  // Chapter 1 as the scene sets it up: the chests from the profile's stage
  // stars, then the path, whose badge with new stars aims them.
  void Chapter1() {
    loader_ = std::make_unique<TMXLoader>();
    loader_->Init("images/map/chapters/1/map.tmx", TSprite::Create(0), 2,
                  "images/map/chapters/1/", TSprite::Create(0));
    builds_ = std::make_unique<TBuildManager>();
    builds_->SetProgress(&built_);
    // The star totals are read from the profile at this moment, so the level results must be
    // saved, by Won() or SaveLevel(), before Chapter1() is called.
    builds_->Init(atlas_, chestAtlas_, KivoVector2(), KivoVector2(), scene_->GetAllStars());
    // The scene has to know the chests before the path's Init below, because a badge with new
    // stars launches its flight there: the tests find the stars in flight as soon as Chapter1()
    // returns.
    scene_->SetBuildManager(builds_.get());
    const Kivo::Chapter* one = Kivo::DataManager::getInstance()->getChapterById(1);
    ASSERT_NE(one, nullptr);
    ASSERT_TRUE(builds_->ChangeChapter(1, loader_.get(), ChapterStageStars(*one)));
    path_ = std::make_unique<TPathManager>();
    KivoVector2 offsets[3];
    path_->Init(atlas_, 12, 1, loader_.get(), offsets);
  }
  // Level results, and the stars of the last one still to fly.
  void Won(std::vector<std::pair<int, int>> levels, int flying) {
    // The saved results already include the flying stars. {{1, 2}, {3, 3}} with 3 flying saves 5
    // stars, and the chest starts from 5 - 3 = 2.
    for (const auto& l : levels) profile_.SaveLevel(l.first, l.second, 100 * l.second);
    profile_.SetIntegerValue("addstar", flying);
    // The order of the list matters: its last entry names the level whose badge launches the
    // stars. The list must not be empty, as back() needs an element.
    profile_.SetIntegerValue("addstar_lvl", levels.back().first);
  }
  // Chapter 1's map at scale 1, level 3's three stars on their way with
  // a zoom out after them.
  void FlyLevel3sStarsZoomingOut() {
    Kivo::Scene& s = *scene_;
    s.mMapWidth = 1920;
    s.mMapHeight = 2160;
    // The current scale and the base scale start equal, so a test can tell the zoom in, up to 1.3,
    // from the return to 1.
    s.mMapScale = 1;
    s.SetBaseScale(1);
    const TMapPoint* three = path_->GetMapPoint(3);
    KivoVector2 starts[3], ends[3];
    for (int i = 0; i < 3; ++i) {
      starts[i] = three->GetStarWorldPositions()[i];
      ends[i] = three->GetStarTargets()[i];
    }
    // Chapter1() has already launched these three stars. Without the clear, the old ones would
    // keep flying beside the new, six effects instead of three.
    s.ClearStarFlight();
    // The final true asks for a zoom out after the flight, which also sets the zoom phase to 0, so
    // the next UpdateStarZoom calls begin with the zoom in.
    s.SetPosAndSpriteStars(starts, ends, 0, 3, true);
  }
  // m20 and m21 are the translation of the map root's transform, that is, where the map's origin
  // stands on the screen.
  static KivoVector2 RootOf(const Kivo::Scene& s) {
    return KivoVector2(s.mMapRoot->spec.transform.m20, s.mMapRoot->spec.transform.m21);
  }
  // starSlot is an offset from the chest's own position, so the two are added to get a point
  // comparable with the stars' ends. Chapter1() must have run, and the chapter must contain the
  // chest.
  KivoVector2 Slot(const std::string& chest) {
    const TBuild* b = builds_->GetBuild(chest);
    return KivoVector2(b->pos.x + b->starSlot.x, b->pos.y + b->starSlot.y);
  }

  // TProfile holds this object's address, so the tests wipe it by assigning a fresh value in place
  // rather than by making a new object.
  Kivo::ProfileStandIn profile_;
  // Not reset between the cases of one test: a chest added here stays built for the cases that
  // follow, even when the scene is made anew.
  progresstest::DocProfile built_;
  std::shared_ptr<TAtlasTexture> atlas_, chestAtlas_;
  std::unique_ptr<TMXLoader> loader_;
  std::unique_ptr<TBuildManager> builds_;
  std::unique_ptr<TPathManager> path_;
  std::unique_ptr<Kivo::Scene> scene_;
  TSprite::Ptr map_;
};

TEST_F(StarFlightTest, StarsStartBesideEachOtherAndTheCameraPicksItsFocus) {
  const KivoVector2 chest(900, 100), other(300, 50);
  const KivoVector2 a(100, 500), b(150, 480), c(200, 500);
  // The second of two stars starts half a star to the right, and the midpoint is taken after that
  // shift: x is (100 + 150 + 34.5) / 2 = 142.25 and y is (500 + 480) / 2 = 490.
  const KivoVector2 mid((a.x + b.x + kHalfStar) / 2, (a.y + b.y) / 2);
  struct Case {
    const char* what;
    int n;
    std::vector<KivoVector2> ends;
    std::vector<KivoVector2> starts;  // as the stars set off
    bool focused;
    KivoVector2 focus;
  } cases[] = {
      {"one star", 1, {chest}, {a}, true, a},
      {"two to one chest: between them", 2, {chest, chest}, {a, {b.x + kHalfStar, b.y}}, true,
       mid},
      {"two targets: the first star", 2, {chest, other}, {a, {b.x + kHalfStar, b.y}}, true, a},
      {"three to one chest: the middle star",
       3,
       {chest, chest, chest},
       {{a.x - kHalfStar, a.y}, b, {c.x + kHalfStar, c.y}},
       true,
       b},
      {"three, the last elsewhere: between the first two",
       3,
       {chest, chest, other},
       {{a.x - kHalfStar, a.y}, b, {c.x + kHalfStar, c.y}},
       true,
       {(a.x - kHalfStar + b.x) / 2, (a.y + b.y) / 2}},
      {"three, the first elsewhere: the first star",
       3,
       {other, chest, chest},
       {{a.x - kHalfStar, a.y}, b, {c.x + kHalfStar, c.y}},
       true,
       {a.x - kHalfStar, a.y}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    scene_->ClearStarFlight();
    // Phase 4 is the resting state. Setting it by hand shows which flights touch it: one that
    // zooms out afterwards resets it to 0, the others must leave it at 4.
    scene_->mZoomPhase = 4;
    KivoVector2 starts[3] = {a, b, c};
    std::vector<KivoVector2> ends = k.ends;
    scene_->SetPosAndSpriteStars(starts, ends.data(), 1.0f, k.n, k.n == 3);
    // Fatal, because the loop below indexes the starts and ends up to k.n.
    ASSERT_EQ(scene_->GetStarStarts().size(), static_cast<size_t>(k.n));
    for (int i = 0; i < k.n; ++i) {
      ExpectAt(scene_->GetStarStarts()[i], k.starts[i]);
      ExpectAt(scene_->GetStarEnds()[i], k.ends[i]);
      // GetStarPos counts the stars from 1, while the lists of starts and ends count from 0.
      ExpectAt(scene_->GetStarPos(i + 1), k.starts[i]);
    }
    EXPECT_EQ(scene_->GetStarsInFlight(), k.n);
    EXPECT_EQ(scene_->GetStarEffects().size(), static_cast<size_t>(k.n));
    EXPECT_EQ(scene_->GetStarLayer()->GetChildCount(), static_cast<size_t>(k.n));
    ExpectAt(scene_->GetZoomFocus(), k.focus);
    EXPECT_TRUE(scene_->IsStarsAnimPending());
    EXPECT_EQ(scene_->GetZoomOutAfterStars(), k.n == 3);
    EXPECT_EQ(scene_->mZoomPhase, k.n == 3 ? 0 : 4) << "a flight that zooms out zooms in first";
  }
  // A count past the badge's three stars flies three; stars of an earlier
  // flight still on their way keep flying with them.
  KivoVector2 starts[4] = {a, b, c, c}, ends[4] = {chest, chest, chest, chest};
  scene_->SetPosAndSpriteStars(starts, ends, 1.0f, 4, false);
  EXPECT_EQ(scene_->GetStarsInFlight(), 3);
  EXPECT_EQ(scene_->GetStarStarts().size(), 3u);
  // The loop's last case left its three stars uncleared, so the effects and the layer's children
  // come to 3 + 3 = 6, while the starts and the in-flight count cover the new three alone.
  EXPECT_EQ(scene_->GetStarEffects().size(), 6u);
  EXPECT_EQ(scene_->GetStarLayer()->GetChildCount(), 6u);
}

TEST_F(StarFlightTest, ABadgeSendsItsNewStarsToTheStagesActiveChest) {
  // Level 1 with two stars before, level 3 just won with three: 5 on stage
  // 1, three of them still to fly. chest1 (9) collects; all three land there.
  Won({{1, 2}, {3, 3}}, 3);
  Chapter1();
  const TBuild* chest1 = builds_->GetBuild("chest1");
  ASSERT_TRUE(chest1 && chest1->activebuild);
  // The counter pairs the stars collected with the stars needed. Of the 5 saved, the 3 in flight
  // are held back until they land, which leaves 2 of 9.
  EXPECT_EQ(chest1->GetCounter(), std::make_pair(2, 9));
  ASSERT_EQ(scene_->GetStarsInFlight(), 3);
  const TMapPoint* three = path_->GetMapPoint(3);
  for (int i = 0; i < 3; ++i) ExpectAt(scene_->GetStarEnds()[i], Slot("chest1"));
  ExpectAt(scene_->GetStarStarts()[0], {three->GetStarWorldPositions()[0].x - kHalfStar,
                                        three->GetStarWorldPositions()[0].y});
  // With three stars to one chest the focus is the middle one, the only star whose start is not
  // shifted sideways.
  ExpectAt(scene_->GetZoomFocus(), three->GetStarWorldPositions()[1]);
  // chest1 already held two stars, so it does not start empty and no zoom out is due.
  EXPECT_FALSE(scene_->GetZoomOutAfterStars());
  EXPECT_EQ(three->GetStarTargetKind(), 0);

  // The decorations made after the path put the burst over the chest.
  map_ = TSprite::Create(0);
  scene_->CreateAnimations(*loader_, map_);
  Kivo::TSpineAnim* burst = scene_->GetDecorations().GetFrontSpines()->GetAnim("add_stars_anim");
  ASSERT_NE(burst, nullptr);
  EXPECT_FLOAT_EQ(burst->sprite->spec.transform.m20, Slot("chest1").x);

  // At a fixed step: the burst and its sound once, the camera on the middle
  // star while they fly, each star onto chest1, which counts them.
  app_->EnableSound();
  int steps = 0;
  std::vector<int> flying;
  // 400 steps of 0.02 are 8 seconds of flight; the limit turns a flight that never ends into a
  // failed check instead of a hang.
  while (steps < 400) {
    const int n = scene_->UpdateStarFlight(0.02f);
    ++steps;
    // Only changes are recorded, so the list shows the order of the landings without depending on
    // how many steps each star takes.
    if (flying.empty() || flying.back() != n) flying.push_back(n);
    if (n == 0) break;
    KivoVector2 focus;
    // The focus is asked for only while effects remain, because the last landing empties the list
    // within the loop.
    if (!scene_->GetStarEffects().empty()) {
      ASSERT_TRUE(scene_->GetStarFocus(&focus));
      ExpectAt(focus, scene_->GetStarPos(2));
    }
  }
  EXPECT_EQ(flying, (std::vector<int>{3, 2, 1, 0}));  // the later stars fly longer
  EXPECT_EQ(burst->currentAnim, "animation");
  EXPECT_FALSE(scene_->IsStarsAnimPending());
  EXPECT_EQ(chest1->GetCounter(), std::make_pair(5, 9));
  EXPECT_EQ(scene_->GetStarLayer()->GetChildCount(), 0u);
  for (int i = 1; i <= 3; ++i) ExpectAt(scene_->GetStarPos(i), Slot("chest1"));
  int flights = 0;
  // The comparison adds 0 or 1. One launch sound is expected for the whole flight, not one for
  // each of the three stars.
  for (const std::string& s : app_->soundNames) flights += s == "sounds/map/star_fly_chest";
  EXPECT_EQ(flights, 1);
  EXPECT_EQ(app_->soundNames.back(), "sounds/map/star3_arrival");
}

TEST_F(StarFlightTest, TheCameraZoomsInFollowsTheStarsAndZoomsBackOutAtAFixedStep) {
  Won({{1, 2}, {3, 3}}, 3);
  Chapter1();
  Kivo::Scene& s = *scene_;
  // The same three stars, this time zooming out after their flight.
  FlyLevel3sStarsZoomingOut();
  s.SetStarFollow(true);
  ASSERT_EQ(s.mZoomPhase, 0);
  std::vector<int> phases{0};
  float highest = 0;
  int followed = 0;
  // Phase 4 ends the loop; 2000 frames at 1/60 s, about 33 seconds, bound it if that phase is
  // never reached.
  for (int frame = 0; frame < 2000 && s.mZoomPhase != 4; ++frame) {
    s.UpdateStarZoom(1 / 60.0f);
    highest = std::max(highest, s.mMapScale);
    if (s.mZoomPhase != phases.back()) phases.push_back(s.mZoomPhase);
    KivoVector2 focus;
    if (s.mZoomPhase == 3 && !s.GetStarEffects().empty() && s.GetStarFocus(&focus)) {
      // The camera keeps the middle star in the middle of the screen, in
      // the map's bounds at the zoomed scale.
      float x = 960 - s.mMapScale * focus.x, y = 540 - s.mMapScale * focus.y;
      s.ClampCamera(&x, &y);
      EXPECT_FLOAT_EQ(RootOf(s).x, x);
      EXPECT_FLOAT_EQ(RootOf(s).y, y);
      ExpectAt(focus, s.GetStarPos(2));
      ++followed;
    }
  }
  // In order: zooming in, stars flying with the camera on them, zooming out, at rest.
  EXPECT_EQ(phases, (std::vector<int>{0, 3, 1, 4}));
  EXPECT_FLOAT_EQ(highest, 1.3f);
  EXPECT_FLOAT_EQ(s.mMapScale, 1);
  // Guards the checks inside the loop: had the follow branch hardly run, they would have passed
  // without testing anything.
  EXPECT_GT(followed, 30);
  EXPECT_EQ(s.GetStarsInFlight(), 0);
  EXPECT_EQ(builds_->GetBuild("chest1")->GetCounter(), std::make_pair(5, 9));
  // Back to where the stars came from, by a camera move.
  ASSERT_EQ(s.GetEvents().Size(), 1u);
}

TEST_F(StarFlightTest, StarsPastTheChestsNeedFlyOnToTheStagesNextChest) {
  // 8 of chest1's 9 before, two more won: the second star goes to chest2.
  Won({{1, 3}, {2, 3}, {3, 2}, {4, 2}}, 2);
  Chapter1();
  const TBuild* chest1 = builds_->GetBuild("chest1");
  const TBuild* chest2 = builds_->GetBuild("chest2");
  ASSERT_TRUE(chest1->activebuild && !chest2->activebuild);
  ASSERT_EQ(scene_->GetStarsInFlight(), 2);
  const KivoVector2* world = path_->GetMapPoint(4)->GetStarWorldPositions();
  ExpectAt(scene_->GetStarEnds()[0], Slot("chest1"));
  // The end expected for the second star joins chest2's position to chest1's slot offset, plus
  // half the step from the badge's second star to its first. With badge stars at x 100 and 150
  // that last part would be -25.
  ExpectAt(scene_->GetStarEnds()[1],
           {chest2->pos.x + chest1->starSlot.x + (world[0].x - world[1].x) / 2,
            chest2->pos.y + chest1->starSlot.y + (world[0].y - world[1].y) / 2});
  // The two stars have different targets, so the camera takes the first star instead of the point
  // between them.
  ExpectAt(scene_->GetZoomFocus(), world[0]);

  // A chest already over its need sends every new star on, never more
  // than the badge has.
  path_.reset();
  // Drops the two stars of the first half, which would otherwise still be in the air beside the
  // next three.
  scene_->ClearStarFlight();
  profile_.SaveLevel(5, 3, 300);
  profile_.SetIntegerValue("addstar", 3);
  profile_.SetIntegerValue("addstar_lvl", 5);
  Chapter1();  // 10 of chest1's 9 before: full but not opened
  ASSERT_TRUE(builds_->GetBuild("chest1")->activebuild);
  ASSERT_EQ(scene_->GetStarsInFlight(), 3);
  // Differing from chest1's x is enough here to show that a star was sent on; the exact landing
  // point is checked above.
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(scene_->GetStarEnds()[i].x, Slot("chest1").x) << i;
}

TEST_F(StarFlightTest, StarsForAChestThatStartsEmptyZoomOutAfterTheFlight) {
  struct Case {
    const char* what;
    bool chest1Built;
    std::string newBuild;
    bool zoomOut;
    int before;  // stage stars before level 4's three
  } cases[] = {
      {"neither", false, "", false, 8},
      {"a new chest waits to open", false, "chest1", true, 8},
      {"chest2 collects its first stars", true, "", true, 9},  // the built list only grows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene_ = std::make_unique<Kivo::Scene>();
    scene_->SetStarsAtlas(atlas_);
    // Set before Chapter1(), because the choice to zoom out afterwards is made while the path is
    // set up and depends on this name.
    scene_->SetNewBuildNameSource([&c] { return c.newBuild; });
    profile_ = Kivo::ProfileStandIn();
    GamePlay::TProfile::SetProfile(&profile_);
    if (c.chest1Built) built_.AddBuild("chest1");
    // Levels 1 and 2 give 6 stars, so level 3 supplies the rest: 2 stars for a start of 8, 3 for a
    // start of 9. Level 4 comes last, so its three are the ones flying.
    Won({{1, 3}, {2, 3}, {3, c.before - 6}, {4, 3}}, 3);
    Chapter1();
    const TMapPoint* four = path_->GetMapPoint(4);
    EXPECT_EQ(four->GetStarTargetKind(), c.zoomOut ? 4 : 0);
    EXPECT_EQ(scene_->GetZoomOutAfterStars(), c.zoomOut);
    EXPECT_EQ(scene_->mZoomPhase, c.zoomOut ? 0 : 4);
    // At 8 of 9 there is room for one more star, so the first still goes to chest1. Once chest1 is
    // built, chest2 receives even the first.
    ExpectAt(scene_->GetStarEnds()[0], Slot(c.chest1Built ? "chest2" : "chest1"));
  }
}

TEST_F(StarFlightTest, TheNextChestCollectsOnceTheNewOnesNeedIsPassed) {
  struct Case {
    const char* what;
    int stageStars;
    std::string newBuild;
    bool chest2Active, idle;
  } cases[] = {
      {"one past chest1's need", 10, "chest1", true, false},
      {"exactly chest1's need", 9, "chest1", false, false},
      {"no new chest: only the idle flag", 10, "", false, false},
      {"the stage's last chest opened: nothing after it", 10, "chest2", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene_ = std::make_unique<Kivo::Scene>();
    profile_ = Kivo::ProfileStandIn();
    GamePlay::TProfile::SetProfile(&profile_);
    for (int level = 1; level <= 3; ++level) profile_.SaveLevel(level, 3, 300);
    // Three levels with three stars make 9; a case with 10 puts the one left over on level 4.
    if (c.stageStars > 9) profile_.SaveLevel(4, c.stageStars - 9, 300);
    scene_->SetNewBuildNameSource([&c] { return c.newBuild; });
    Chapter1();
    ASSERT_TRUE(builds_->GetBuild("chest1")->activebuild);
    // The handover needs more than the new chest's need: 10 stars against 9 make chest2 active,
    // exactly 9 do not. No star is in flight here, since the fresh profile has no "addstar" value.
    scene_->CheckActiveBuilds();
    EXPECT_EQ(builds_->GetBuild("chest2")->activebuild, c.chest2Active);
    EXPECT_EQ(scene_->AreBuildsIdle(), c.idle);
  }
  // Every chest of the chapter opened: the chests are idle.
  scene_ = std::make_unique<Kivo::Scene>();
  for (const char* name : {"chest1", "chest2", "bakery"}) built_.AddBuild(name);
  // These are chapter 1's levels; level 13 already counts towards chapter 2 in the totals tested
  // below.
  for (int level = 1; level <= 12; ++level) profile_.SaveLevel(level, 3, 300);
  Chapter1();
  scene_->CheckActiveBuilds();
  EXPECT_TRUE(scene_->AreBuildsIdle());
}

TEST_F(StarFlightTest, ChapterTotalsAndChestAchievementsFollowTheStageStars) {
  RecordingGames games;
  // The neighbours are global and will point at the local games object, so the previous set is
  // kept and put back at the end, before games goes out of scope.
  Kivo::Neighbours saved = Kivo::GetNeighbours();
  Kivo::Neighbours with = saved;
  with.games = &games;
  Kivo::SetNeighbours(with);
  // The percentages come from the stars of a chest's own stage: 5 of 9 is about 55.6 and 5 of 18
  // about 27.8. In the last case stage 1 holds 18 stars, twice what the cart needs, yet the report
  // stays at 100.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> levels;  // level, stars
    bool signedIn;
    std::map<int, int> totals;
    std::vector<std::pair<std::string, float>> reports;
  } cases[] = {
      {"no stars: nothing to report", {}, true, {{1, 0}, {2, 0}}, {}},
      {"signed out: nothing reported", {{1, 3}}, false, {{1, 3}, {2, 0}}, {}},
      {"a stage part way: each of its chests by its need",
       {{1, 3}, {2, 2}, {13, 1}},
       true,
       {{1, 5}, {2, 1}},
       {{"local.achievement.cart", 5 * 100.0f / 9},
        {"local.achievement.wagon", 5 * 100.0f / 18},
        {"local.achievement.landau", 100.0f / 9},
        {"local.achievement.phaeton", 100.0f / 18}}},
      {"at or past the need: 100",
       {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}, {10, 3}},
       true,
       {{1, 30}, {2, 0}},
       {{"local.achievement.cart", 100},
        {"local.achievement.wagon", 100},
        {"local.achievement.coach", 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile_ = Kivo::ProfileStandIn();
    for (const auto& l : c.levels) profile_.SaveLevel(l.first, l.second, 100);
    games.signedIn = c.signedIn;
    games.reports.clear();
    EXPECT_EQ(scene_->GetAllStars(), c.totals);
    // Static, so it works from the global profile and the global game services rather than from
    // scene_.
    Kivo::Scene::CheckAchievements();
    ASSERT_EQ(games.reports.size(), c.reports.size());
    for (size_t i = 0; i < c.reports.size(); ++i) {
      EXPECT_EQ(games.reports[i].first, c.reports[i].first);
      EXPECT_FLOAT_EQ(games.reports[i].second, c.reports[i].second);
    }
  }
  Kivo::SetNeighbours(saved);
}

TEST_F(StarFlightTest, StageStarsCountEachStageAndTheStarsStillFlying) {
  Won({{1, 3}, {7, 2}, {8, 1}}, 1);
  const auto stages = ChapterStageStars(*Kivo::DataManager::getInstance()->getChapterById(1));
  // Each entry is a stage with its saved stars, then how many of them still fly. Stage 2 has 2 + 1
  // = 3 from levels 7 and 8, one of them flying because level 8 was won last.
  EXPECT_EQ(stages, (std::vector<std::pair<TPoint<int>, int>>{{{1, 3}, 0}, {{2, 3}, 1}}));
  // A chapter without saved results gives an empty list, not stages with zero stars.
  EXPECT_TRUE(ChapterStageStars(*Kivo::DataManager::getInstance()->getChapterById(2)).empty());
}

TEST_F(StarFlightTest, ClosedChestsGlowBehindAndInFrontInTheirSkin) {
  // Chapter 2's last chest wears "winter"; the others the table's "normal".
  built_.AddBuild("chest3");
  for (int level = 13; level <= 18; ++level) profile_.SaveLevel(level, 3, 300);
  loader_ = std::make_unique<TMXLoader>();
  map_ = TSprite::Create(0);
  loader_->Init("images/map/chapters/2/map.tmx", map_, 2, "images/map/chapters/2/",
                TSprite::Create(0));
  builds_ = std::make_unique<TBuildManager>();
  builds_->SetProgress(&built_);
  builds_->Init(atlas_, chestAtlas_, KivoVector2(), KivoVector2(), scene_->GetAllStars());
  scene_->SetBuildManager(builds_.get());
  ASSERT_TRUE(builds_->ChangeChapter(
      2, loader_.get(), ChapterStageStars(*Kivo::DataManager::getInstance()->getChapterById(2))));
  // Must come before AddChestHalos(): the front halves of the glows are looked up in the spines of
  // these decorations, while the back halves sit in each chest's own spines.
  scene_->CreateAnimations(*loader_, map_);
  scene_->AddChestHalos();
  Kivo::TSpineManagerAlt* front = scene_->GetDecorations().GetFrontSpines();
  // A missing animation or one without a spine reads as "none", so an open chest can be checked
  // without touching a null pointer.
  auto skinOf = [](Kivo::TSpineAnim* a) {
    return a && a->sprite->spine ? a->sprite->spine->mSkeleton->skin->name : std::string("none");
  };
  struct Case {
    const char* chest;
    bool open;
    const char* skin;
    float xScale;
  } cases[] = {{"chest3", true, "none", 0}, {"chest4", false, "normal", -1},
               {"well", false, "winter", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chest);
    TBuild* b = builds_->GetBuild(c.chest);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->builded, c.open);
    Kivo::TSpineAnim* behind = b->spines->GetAnim("halo_behind");
    Kivo::TSpineAnim* before = front->GetAnim(std::string("halo_forward") + c.chest);
    EXPECT_EQ(skinOf(behind), c.skin);
    EXPECT_EQ(skinOf(before), c.skin);
    // An open chest has no glow, so behind and before must not be dereferenced below.
    if (c.open) continue;
    EXPECT_EQ(behind->currentAnim, "animation");
    EXPECT_EQ(before->currentAnim, "animation");
    // m00 is the horizontal scale: -1 flips the glow for a mirrored chest, which is also shifted
    // 20 to the right in the next check.
    EXPECT_FLOAT_EQ(before->sprite->spec.transform.m00, c.xScale);
    EXPECT_FLOAT_EQ(before->sprite->spec.transform.m20,
                    b->pos.x + b->haloOffset.x + (b->mirror ? 20 : 0));
  }
  // The glows run with the chest's frame.
  Kivo::TSpineAnim* behind = builds_->GetBuild("well")->spines->GetAnim("halo_behind");
  const float before = behind->sprite->spine->mSkeleton->time;
  builds_->Update(0.1f);
  EXPECT_GT(behind->sprite->spine->mSkeleton->time, before);
}

}  // namespace

TEST_F(StarFlightTest, TheZoomOutReturnsToTheCarriageUnlessSkippedOrAChestTutorialWaits) {
  struct Case {
    const char* what;
    bool follow, skipReturn, tutorialNext, tutorialQueued;
    size_t events;  // after the zoom out: the camera's move back, the tutorial
  } cases[] = {
      {"back to where the stars came from", true, false, false, false, 1},
      {"a new chest's window comes next", true, true, false, false, 0},
      {"the chest tutorial of the next level", true, false, true, true, 1},
      {"the next level's chest tutorial that does not show", true, false, true, false, 1},
      {"the camera stays put while they fly", false, false, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene_ = std::make_unique<Kivo::Scene>();
    scene_->SetStarsAtlas(atlas_);
    profile_ = Kivo::ProfileStandIn();
    GamePlay::TProfile::SetProfile(&profile_);
    Won({{1, 2}, {3, 3}}, 3);
    Chapter1();
    Kivo::Scene& s = *scene_;
    // The bakery's tutorial waits for level 1 here, the level the scene was
    // set up for.
    builds_->GetBuild("bakery")->tutorialLevel = c.tutorialNext ? 1 : 5;
    // Has to follow the change of tutorialLevel above, so that the scene reads the case's value
    // and not the one from the table.
    s.ReadBuildTutorial();
    FlyLevel3sStarsZoomingOut();
    s.SetStarFollow(c.follow);
    s.SetSkipReturn(c.skipReturn);
    if (c.tutorialQueued) {
      // The event is handed over through AddEvent and not deleted here. It is also the one event
      // left at the end of its case, where no camera move is added.
      auto* tutorial = new sEvent;
      tutorial->type = EVENT_CHEST_TUTORIAL;
      tutorial->priority = 6;
      s.AddEvent(tutorial);
    }
    int moved = 0;
    for (int frame = 0; frame < 2000 && s.mZoomPhase != 4; ++frame) {
      const KivoVector2 before = RootOf(s);
      s.UpdateStarZoom(1 / 60.0f);
      if (s.mZoomPhase == 3 && !s.GetStarEffects().empty()) {
        if (RootOf(s).x != before.x || RootOf(s).y != before.y) ++moved;
      }
    }
    ASSERT_EQ(s.mZoomPhase, 4);
    // Compares two truths: with following on, the root must move in more than 30 frames of the
    // flight; with it off, in no more than 30.
    EXPECT_EQ(moved > 30, c.follow);
    // The skip serves for one zoom out: it reads false afterwards even in the case that set it.
    EXPECT_FALSE(s.GetSkipReturn());
    EXPECT_EQ(s.GetEvents().Size(), c.events);
    EXPECT_EQ(s.GetEvents().Find(EVENT_CAMERA_MOVE) != nullptr, !c.skipReturn && !c.tutorialQueued);
    EXPECT_EQ(builds_->GetBuild("chest1")->GetCounter(), std::make_pair(5, 9));
  }
}

TEST_F(StarFlightTest, AHeldZoomWaitsAndACarriageZoomJumpsChangesTheSkinAndZoomsBackOut) {
  Chapter1();
  Kivo::Scene& s = *scene_;
  s.mMapWidth = 1920;
  s.mMapHeight = 2160;
  s.mMapScale = 1;
  s.SetBaseScale(1);
  // The manager receives the addresses of the map root's translation and scale, so it reads the
  // values as the zoom changes them.
  s.mCarriages = std::make_unique<Kivo::TCarriageManager>(
      &s.mMapRoot->spec.transform.m20, &s.mMapRoot->spec.transform.m21, &s.mMapScale);
  s.mCarriages->SetPathManager(path_.get());
  Kivo::Carriage& carriage = *s.mCarriages->GetPlayerCarriage();
  // What the event generation sets for a carriage level rise.
  auto rise = [&] {
    s.mBusy = true;
    s.mZoomPhase = 0;
    s.SetJumpAfterZoom(true);
    s.SetZoomFocus(carriage.GetPosition());
    auto* zoom = new sEvent;
    zoom->type = EVENT_CARRIAGE_ZOOM;
    zoom->priority = 7;
    s.AddEvent(zoom);
    profile_.SetBoolValue("GoHome", true);
    profile_.SetBoolValue("UpdateSkinCarriage", true);
  };
  rise();
  // Held, the zoom in does not start.
  s.SetHold(true);
  // 120 frames are two seconds, in which the scale must not move at all while the hold is set.
  for (int frame = 0; frame < 120; ++frame) s.UpdateStarZoom(1 / 60.0f);
  EXPECT_EQ(s.mZoomPhase, 0);
  EXPECT_FLOAT_EQ(s.mMapScale, 1);
  s.SetHold(false);
  // Twice: the first jump shows the new skin if it needs one; the second
  // finds the skin already shown and zooms back out all the same.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The first round uses the rise requested before the hold, so only the second needs a new one.
    if (round == 1) rise();
    std::vector<int> phases{0};
    bool jumped = false, skinChanging = false;
    float highest = 0;
    // Phase 4 occurs twice, first while the carriage jumps at the zoomed scale and again at the
    // end. Asking for more than two recorded phases keeps the loop from stopping at the jump.
    for (int frame = 0; frame < 1000 && !(s.mZoomPhase == 4 && phases.size() > 2); ++frame) {
      s.UpdateStarZoom(1 / 60.0f);
      carriage.Update(1 / 60.0f);
      highest = std::max(highest, s.mMapScale);
      // Latched, because the jump and the skin change last only some of the frames and are over by
      // the time they are checked.
      jumped = jumped || carriage.isJumping();
      skinChanging = skinChanging || carriage.HasChangeAnimationStarted();
      if (s.mZoomPhase != phases.back()) phases.push_back(s.mZoomPhase);
    }
    EXPECT_EQ(phases, (std::vector<int>{0, 4, 2, 4}));
    EXPECT_TRUE(jumped);
    // The stand-in carriage starts without a skin; either way the second
    // jump finds the skin shown already.
    if (round == 1) {
      EXPECT_FALSE(skinChanging);
    }
    EXPECT_FLOAT_EQ(highest, 1.3f);
    EXPECT_FLOAT_EQ(s.mMapScale, 1);
    EXPECT_FALSE(s.mBusy);
    EXPECT_TRUE(s.CheckEventList());
    EXPECT_TRUE(s.mGoHome);
    EXPECT_FALSE(s.GetJumpAfterZoom());
    EXPECT_FALSE(profile_.GetBoolValue("UpdateSkinCarriage", false));
  }
}
