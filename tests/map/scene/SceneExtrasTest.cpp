// The map scene's smaller services on chapter 1 of the content scripts:
// what its set-up reads for the chests' tutorial, the rate prompt and the
// leaderboard; the mill's taps through the scene's release; the way back to
// a chest; a chest's front glow going as it opens; the developer keys; the
// daily reward only on a fresh start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AnimSprite.h"
#include "game/map/chests/TBuild.h"
#include "game/map/decor/MapDecorations.h"
#include "game/map/path/TPathManager.h"
#include "game/shell/Neighbours.h"
#include "tests/map/scene/MapSceneTestSupport.h"

namespace {

using Kivo::KivoVector2;

// The platform's game services as the scene's reports reach them.
struct RecordingGames : Kivo::GameServices {
  void Authenticate() override {}
  bool IsPlayerAuthenticated() override { return signedIn; }
  void LoadAchievements() override {}
  // Keeps each report in call order, so a test can check both how many scores went out and what
  // the first one held.
  void SetPoint(int score, const std::string& leaderboard) override {
    points.emplace_back(score, leaderboard);
  }
  // The progress value is dropped and only the id is kept, so a report of partial progress counts
  // the same as a finished achievement.
  void ReportAchievement(const std::string& id, float) override { achievements.push_back(id); }
  bool signedIn = true;
  std::vector<std::pair<int, std::string>> points;
  std::vector<std::string> achievements;
};

// Builds on the map fixture with the decorations' content, a settings file and recording game
// services. The services live in the fixture itself, so the neighbours may point at them only
// between SetUp and TearDown.
class SceneExtrasTest : public maptest::MapSceneTest {
 protected:
  void SetUp() override {
    maptest::MapSceneTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_map_decorations.py", dir_.path()), 0);
    // This count is what "rateEventsCount" must show when the set-up arms the prompt. It has to be
    // on disk before loadSettings reads it.
    WriteAsset("properties/settings.xml", "<Settings><RateEvents count='5'/></Settings>");
    Kivo::DataManager::getInstance()->loadSettings();
    // The copy is taken before anything changes and only its games entry is replaced, so the other
    // neighbours stay as the base fixture left them.
    saved_ = Kivo::GetNeighbours();
    Kivo::Neighbours with = saved_;
    with.games = &games_;
    Kivo::SetNeighbours(with);
  }
  void TearDown() override {
    // Goes before the base tear-down and before games_ dies with the fixture, otherwise the shared
    // neighbours would keep a pointer to a destroyed object.
    Kivo::SetNeighbours(saved_);
    maptest::MapSceneTest::TearDown();
  }
  // Scales the map position and adds the root's offset. With a scale of 1 and the root at y -1080,
  // map y 1500 lands on screen y 420. It reads the camera as it is now, so a result is stale once
  // the camera moves.
  KivoVector2 OnScreen(KivoVector2 map) const {
    return KivoVector2(RootX() + map.x * scene_->mMapScale, RootY() + map.y * scene_->mMapScale);
  }

  RecordingGames games_;
  Kivo::Neighbours saved_;
};

TEST_F(SceneExtrasTest, TheSetUpReadsTheChestTutorialArmsTheRatePromptAndReportsTheStars) {
  struct Case {
    const char* what;
    bool signedIn, rateShown;
    int rateCount;  // "rateEventsCount" after the set-up
    size_t points;
  } cases[] = {
      {"signed in, no prompt yet", true, false, 5, 1},
      {"signed out, the prompt already due", false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh profile for each case, filled before BuildScene because the set-up reads the stars
    // and the prompt's flag while it runs.
    profile_ = Kivo::ProfileStandIn();
    profile_.SaveLevel(1, 3, 1500);
    profile_.SaveLevel(2, 2, 1000);
    profile_.SetBoolValue("showRateIt", c.rateShown);
    games_.signedIn = c.signedIn;
    games_.points.clear();
    Kivo::Scene& s = BuildScene(false);
    EXPECT_EQ(s.GetBuildTutorialLevel(), 2);
    EXPECT_EQ(s.GetBuildTutorialId(), 7);
    EXPECT_EQ(s.GetBuildTutorialName(), "bakery");
    EXPECT_EQ(s.GetBuildTutorialText(), "TUTORIAL_BAKERY");
    // With "showRateIt" already set the set-up leaves the counter unset, which reads as 0.
    // Otherwise it takes the 5 from the settings file.
    EXPECT_EQ(profile_.GetIntegerValue("rateEventsCount", 0), c.rateCount);
    // Stops the test here when the count is wrong, since the next check indexes the first entry.
    // The expected score is the sum of both levels' stars, 3 + 2 = 5.
    ASSERT_EQ(games_.points.size(), c.points);
    if (c.points) {
      EXPECT_EQ(games_.points[0], std::make_pair(5, std::string("leaderboard_main")));
    }
    EXPECT_NE(s.GetAnimManager(), nullptr);
    EXPECT_NE(s.GetTutorialManager(), nullptr);
  }
}

TEST_F(SceneExtrasTest, TheMillPlaysItsClickOnceATapThroughTheScenesReleaseThenIdlesAgain) {
  app_->EnableSound();
  // Time is stepped by hand in this test, so the length of the click animation doesn't depend on
  // how fast the machine runs.
  app_->steppedClock = 1000;
  Kivo::Scene& s = BuildScene(false);
  // The visit's carriage move plays first; taps wait for it.
  for (int i = 0; i < 8 && !s.CheckEventList(); ++i) s.UpdateF(0.125f);
  // Cleared after the carriage move, so that the names counted below come from the taps alone.
  app_->soundNames.clear();
  const Kivo::MapDecorations& d = s.GetDecorations();
  ASSERT_EQ(d.GetFrameAnimations().size(), 1u);
  // A reference into the scene's own decorations, not a copy: the checks on clicked below see what
  // the taps and updates change.
  const Kivo::TMapFrameAnimation& mill = d.GetFrameAnimations()[0];
  EXPECT_EQ(mill.name, "mill");
  EXPECT_TRUE(d.GetAnimations().empty());
  // The camera on the mill's middle.
  s.SetPos2(KivoVector2(mill.x + mill.w / 2.0f, mill.y + mill.h / 2.0f), s.mMapScale);
  // Ten map pixels inside the mill's corner. It is worked out after SetPos2, because the
  // conversion depends on where the camera stands.
  const KivoVector2 p = OnScreen(KivoVector2(mill.x + 10.0f, mill.y + 10.0f));
  auto tap = [&] {
    s.MouseDown(static_cast<int>(p.x), static_cast<int>(p.y), 1);
    s.MouseUp(static_cast<int>(p.x), static_cast<int>(p.y), 1);
  };
  tap();
  EXPECT_TRUE(mill.clicked);
  EXPECT_EQ(app_->soundNames, std::vector<std::string>{"sounds/click"});
  tap();  // while the click plays
  EXPECT_EQ(app_->soundNames.size(), 1u);
  // Twelve frames of 40 ms: the click is over, the idle plays again and
  // the next tap counts.
  int frames = 0;
  // The limit of 200 ends the loop if the click never finishes, and the check on clicked after it
  // then fails instead of the test hanging.
  while (mill.clicked && frames < 200) {
    *app_->steppedClock += 16;
    mill.sprite->Update();
    s.UpdateF(1 / 60.0f);
    ++frames;
  }
  EXPECT_FALSE(mill.clicked);
  // Twelve frames of 40 ms are 480 ms, and at 16 ms a step that takes at least 30 steps. Fewer
  // would mean the click was cut short.
  EXPECT_GE(frames, 12 * 40 / 16);
  EXPECT_TRUE(mill.sprite->IsPlaying());
  tap();
  EXPECT_EQ(app_->soundNames.size(), 2u);
}

TEST_F(SceneExtrasTest, ReturnToChestMovesTheCameraOrChangesToTheChestsChapter) {
  struct Case {
    const char* what;
    // The chest is asked for by the level of its carriage, not by its name: 1 finds chest1, 4
    // finds chest3, and no chest has 9.
    int carriageLevel;
    bool change;
    int chapterChange;  // the change started
    bool cameraMove;
    int asked;          // "ReturnToChest" left for the next set-up
  } cases[] = {
      {"chest1 on this chapter", 1, true, 0, true, 0},
      {"chest3 in chapter 2", 4, true, 1, false, 4},
      {"chest3 without a change", 4, false, 0, false, 0},
      {"no chest of that level: chapter 1", 9, true, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile_ = Kivo::ProfileStandIn();
    Kivo::Scene& s = BuildScene(false);
    // The set-up queues events of its own. Dropping them makes sure that a camera move found below
    // was started by ReturnToChest.
    s.RemoveAllEvents();
    s.ReturnToChest(c.carriageLevel, c.change);
    EXPECT_EQ(s.mChapterChange, c.chapterChange);
    EXPECT_EQ(s.GetEvents().Find(EVENT_CAMERA_MOVE) != nullptr, c.cameraMove);
    // The note is written only when the chapter really changes, because the chest can't be shown
    // until the other chapter is set up.
    EXPECT_EQ(profile_.GetIntegerValue("ReturnToChest", 0), c.asked);
  }
  // The set-up after the change comes back to the chest it was asked for.
  profile_ = Kivo::ProfileStandIn();
  // Stands for the note that a chapter change leaves behind, here with chest1's carriage level,
  // and must be in the profile before the build.
  profile_.SetIntegerValue("ReturnToChest", 1);
  Kivo::Scene& s = BuildScene(false);
  const TBuild* chest1 = s.GetBuildManager()->GetBuild("chest1");
  const sEvent* move = s.GetEvents().Find(EVENT_CAMERA_MOVE);
  ASSERT_NE(move, nullptr);
  // Half of the 1920 x 1080 screen less the chest's scaled place puts the chest in the middle. The
  // clamp then holds the camera on the map: a chest at y 2000 would ask for -1460 but gets -1080
  // on this 2160 pixel map at scale 1.
  float x = 960 - chest1->pos.x * s.mMapScale, y = 540 - chest1->pos.y * s.mMapScale;
  s.ClampCamera(&x, &y);
  EXPECT_EQ(move->ints.at("MoveCamDestY"), static_cast<int>(y));
}

TEST_F(SceneExtrasTest, AnOpeningChestLosesTheGlowInFrontOfIt) {
  Kivo::Scene& s = BuildScene(false);
  Kivo::TSpineManagerAlt* front = s.GetDecorations().GetFrontSpines();
  ASSERT_NE(front->GetAnim("halo_forwardchest1"), nullptr);
  // The glow is found by a name that ends in the chest's name, so opening chest1 must take away
  // its own glow and leave chest2's standing.
  s.GetBuildManager()->GetBuild("chest1")->OpenBuild();
  EXPECT_EQ(front->GetAnim("halo_forwardchest1"), nullptr);
  EXPECT_NE(front->GetAnim("halo_forwardchest2"), nullptr);
}

TEST_F(SceneExtrasTest, DeveloperKeysActOnlyWithTheDeveloperFlag) {
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer);
    // The flag sits in a shared instance that outlives the test, which is why it is put back to
    // false after the loop.
    inst.mCheatMode = developer;
    profile_ = Kivo::ProfileStandIn();
    Kivo::Scene& s = BuildScene(false);
    Kivo::Carriage& carriage = *s.mCarriages->GetPlayerCarriage();
    s.KeyDown(26);
    EXPECT_EQ(profile_.GetIntegerValue("FirstNewBotInStage", 0), developer ? 12 : 0);
    s.KeyDown(37);
    EXPECT_EQ(carriage.IsMoving(), developer);
#ifdef HALVEX_DEVELOPER_TOOLS
    s.KeyDown(27);
    ASSERT_EQ(s.GetQueue().size(), developer ? 1u : 0u);
    if (developer) {
      EXPECT_EQ(s.GetQueue().front().name, L"cheatspanel");
    }
#endif
    if (developer) {
      // Read after the key has started the move but before any update, so the carriage must still
      // stand on point 1.
      const KivoVector2 from = carriage.GetPosition(), start = s.GetLevelCenterPos(1);
      EXPECT_FLOAT_EQ(from.x, start.x);
      // The body stands its lift above the point.
      EXPECT_FLOAT_EQ(from.y, start.y - carriage.GetLift());
      // Steps the carriage alone, without the scene, for at most 300 frames or five seconds. If it
      // is still on its way then, the position checks below fail.
      for (int i = 0; i < 300 && carriage.IsMoving(); ++i) carriage.Update(1 / 60.0f);
      const KivoVector2 to = carriage.GetPosition(), next = s.GetLevelCenterPos(2);
      EXPECT_FLOAT_EQ(to.x, next.x);
      EXPECT_FLOAT_EQ(to.y, next.y - carriage.GetLift());
    }
  }
  inst.mCheatMode = false;
}

TEST_F(SceneExtrasTest, TheDailyRewardIsDueOnlyOnAFreshStart) {
  for (int level = 1; level <= 12; ++level) profile_.SaveLevel(level, 1, 100);
  Kivo::TInstances& inst = Kivo::TInstances::GetTInst();
  Kivo::SceneRoradu* frame = Kivo::SceneRoradu::GetInstance();
  BuildScene(false);
  // Cleared after the build, so RecalcData sees a visit that is no fresh start and must withhold
  // the reward.
  inst.mRecheckMap = false;
  frame->RecalcData(false);
  EXPECT_FALSE(frame->HasDailyReward());
  // Back from the background: a fresh start again.
  scene_->EnterForeground();
  EXPECT_TRUE(inst.mRecheckMap);
  EXPECT_TRUE(frame->HasDailyReward());
}

TEST_F(SceneExtrasTest, ANewChestOfTheStageQueuesItsOpeningElseTheAchievementsGoOut) {
  CopyProperties({"achievements.xml"});
  // Drops a table that an earlier test may have loaded, so the achievements come from the file
  // just copied.
  Kivo::DataManager::getInstance()->unloadAchievements();
  profile_.SaveLevel(1, 3, 1500);
  for (const char* name : {"", "chest1"}) {
    SCOPED_TRACE(name);
    Kivo::Scene& s = BuildScene(false);
    s.RemoveAllEvents();
    games_.achievements.clear();
    // Takes the place of the scene's own source of the new chest's name. An empty name means that
    // the stage has built nothing new.
    s.SetNewBuildNameSource([name] { return std::string(name); });
    s.CheckBuildings();
    const bool chest = *name != 0;
    const sEvent* open = s.GetEvents().Find(EVENT_NEW_BUILD);
    // Must stop the test on a mismatch, as the event's priority is read through this pointer next.
    ASSERT_EQ(open != nullptr, chest);
    if (chest) {
      EXPECT_EQ(open->priority, 5);
    }
    EXPECT_EQ(s.GetSkipReturn(), chest);
    EXPECT_EQ(s.mNewBuildPending, chest);
    // Level 1's three stars toward both chests of stage 1.
    EXPECT_EQ(games_.achievements.size(), chest ? 0u : 2u);
  }
  Kivo::DataManager::getInstance()->unloadAchievements();
}

}  // namespace

namespace {

// The first level of a chapter and its stage, from the map table.
std::pair<int, int> FirstLevelOfChapter(int chapter) {
  // Walks the levels upwards and stops at the first match, so the level returned is the chapter's
  // lowest. When no level below 1000 belongs to the chapter the result is a pair of zeros, which
  // the caller checks for.
  for (int level = 1; level < 1000; ++level)
    if (Kivo::Scene::GetChapterByLevel(level) == chapter)
      return {level, Kivo::DataManager::getInstance()->getStageByLevel(level)};
  return {0, 0};
}

}  // namespace

TEST_F(SceneExtrasTest, ReturnsToACastleOrAFriendChangeToTheirChapterOrStay) {
  Kivo::DataManager::getInstance()->loadMap();
  const std::pair<int, int> second = FirstLevelOfChapter(2);
  ASSERT_GT(second.first, 0);
  const int firstStage = Kivo::DataManager::getInstance()->getStageByLevel(1);
  // The castles are placed by stages looked up in the map table, so "near" falls in chapter 1 and
  // "far" in chapter 2 whatever the stage numbers are.
  WriteAsset("properties/castles.xml",
             "<castles><group name='1'><castle name='near' stage='" + std::to_string(firstStage) +
                 "' id='1'/></group><group name='2'><castle name='far' stage='" +
                 std::to_string(second.second) + "' id='2'/></group></castles>");
  // The castle table may already be in memory from before. It is dropped so that the lookup on the
  // next line finds the castles just written.
  Kivo::DataManager::getInstance()->unloadBuildsData();
  ASSERT_NE(Kivo::DataManager::getInstance()->getCastleByID(2), nullptr);

  struct Case {
    const char* what;
    int castle;  // 0: a friend's return instead
    bool change;
    int chapterChange;
    int asked;  // "ReturnToCastle" left for the next set-up
  } cases[] = {
      {"a castle of this chapter", 1, true, 0, 0},
      {"a castle of chapter 2", 2, true, 1, 2},
      {"a castle of chapter 2 without a change", 2, false, 0, 0},
      {"no castle of that id: chapter 1", 9, true, 0, 0},
      {"a friend without a carriage: the player's chapter", 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile_ = Kivo::ProfileStandIn();
    Kivo::Scene& s = BuildScene(false);
    ASSERT_EQ(s.mVisibleChapter, 1);
    s.RemoveAllEvents();
    // A castle id of 0 picks the friend's return, with a name that no carriage on the map carries.
    if (c.castle)
      s.ReturnToCastle(c.castle, c.change);
    else
      s.ReturnToCarriageFriend("nobody-on-the-map", c.change);
    EXPECT_EQ(s.mChapterChange, c.chapterChange);
    // None of these returns moves the camera, not even the one to a castle of the chapter already
    // in view.
    EXPECT_EQ(s.GetEvents().Find(EVENT_CAMERA_MOVE), nullptr);
    EXPECT_EQ(profile_.GetIntegerValue("ReturnToCastle", 0), c.asked);
  }
  // The set-up after the change takes the note and clears it.
  profile_ = Kivo::ProfileStandIn();
  profile_.SetIntegerValue("ReturnToCastle", 1);
  BuildScene(false);
  EXPECT_EQ(profile_.GetIntegerValue("ReturnToCastle", 0), 0);
}
