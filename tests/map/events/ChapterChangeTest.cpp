// The chapter change behind the clouds, on a scene the map frame built from
// the content script's two chapters: the camera at the new map's bottom
// going up and at its top going down, the whole rebuild in the one frame the
// clouds cover the screen with the queue emptied, a change asked while the
// clouds open, and the two chapter events.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/map/clouds/TClouds.h"
#include "game/map/loader/TMXLoader.h"
#include "game/map/path/TPathManager.h"
#include "tests/map/scene/MapSceneTestSupport.h"

namespace {

constexpr float kDt = 1 / 60.0f;

class ChapterChangeTest : public maptest::MapSceneTest {
 protected:
  void SetUp() override {
    maptest::MapSceneTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_map_clouds.py", dir_.path()), 0);
  }
  // A scene of the map frame for a player whose next level is `next`.
  Kivo::Scene& Built(int next) {
    for (int level = 1; level < next; ++level) profile_.SaveLevel(level, 3, 1000);
    Kivo::Scene& scene = BuildScene(false);
    // The visit's own events (its carriage move) are not what these cases
    // look at.
    scene.GetEvents().Clear();
    return scene;
  }
  TMXLoader* Loader() const { return Kivo::SceneRoradu::GetInstance()->GetLoader(); }
  // One frame; true when it rebuilt the chapter (the set-up ran in it).
  bool Frame() {
    log_.clear();
    scene_->UpdateF(kDt);
    return log_.contains("SCENE INIT END");
  }
  // Frames until the change is over; counts the frames that rebuilt.
  int RunChange(int* rebuilds, int maxFrames = 2000) {
    int frames = 0;
    *rebuilds = 0;
    while (scene_->mChapterChange != 0 && frames < maxFrames) {
      if (Frame()) ++*rebuilds;
      ++frames;
    }
    return frames;
  }
  testsupport::LogCapture log_;
  void Change(int chapter) {
    int rebuilds = 0;
    scene_->ChangeChapter(chapter);
    RunChange(&rebuilds);
    ASSERT_EQ(rebuilds, 1);
  }
};

TEST_F(ChapterChangeTest, UpShowsTheNewMapsBottomDownItsTop) {
  struct Case {
    const char* what;
    int next;  // the player's next level
    int from, to;
    float y;
  } cases[] = {
      {"up to the next chapter", 1, 1, 2, 1080 - 2160},
      {"down to the previous one", 13, 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kivo::Scene& scene = Built(c.next);
    ASSERT_EQ(scene.mVisibleChapter, c.from);
    scene.mMapRoot->spec.transform.m21 = -300;
    Change(c.to);
    EXPECT_EQ(scene.mVisibleChapter, c.to);
    EXPECT_EQ(scene.mMapHeight, 2160);
    EXPECT_FLOAT_EQ(RootY(), c.y);
    // The new chapter's map hangs under the map root, its path is built.
    ASSERT_TRUE(Loader());
    EXPECT_EQ(scene.GetLoader(), Loader());
    EXPECT_EQ(Loader()->GetMapSprite()->GetParent(), scene.mMapRoot.get());
    ASSERT_TRUE(scene.GetPathManager());
    EXPECT_TRUE(scene.GetPathManager()->GetMapPoint(c.to == 2 ? 13 : 12));
    EXPECT_FALSE(scene.mInputFreeze);
  }
}

TEST_F(ChapterChangeTest, BackToThePlayersChapterTheCameraIsWhereTheSetUpPutsIt) {
  Kivo::Scene& scene = Built(1);
  const float setUpY = RootY();
  Change(2);
  scene.mMapRoot->spec.transform.m21 = -300;
  Change(1);
  EXPECT_FLOAT_EQ(RootY(), setUpY);
}

TEST_F(ChapterChangeTest, TheRebuildTakesOneFrameBehindClosedCloudsAndEmptiesTheQueue) {
  Kivo::Scene& scene = Built(1);
  scene.mInputFreeze = true;
  auto stray = TSprite::Create(0);
  scene.AddToDrawList(stray, 10, 10);
  scene.GetDecorations().CreateCloud({0, -78}, "images/map/clouds/cloud", 2, 1, false,
                                     scene.mMapRoot);
  scene.ChangeChapter(2);
  // A zoom wait holds the front through the whole change; another waits.
  scene.AddEvent(Event(EVENT_CARRIAGE_ZOOM, 7));
  scene.AddEvent(Event(EVENT_RATE_IT, 26));
  int frames = 0;
  bool rebuilt = false;
  while (scene.mChapterChange == 1 && frames < 1000) {
    ASSERT_EQ(scene.GetEvents().Size(), 2u);
    ASSERT_FALSE(rebuilt);
    rebuilt = Frame();
    ++frames;
  }
  // The frame the clouds finished closing did all of it.
  EXPECT_GT(frames, 1);
  EXPECT_TRUE(rebuilt);
  EXPECT_EQ(scene.mChapterChange, 2);
  EXPECT_TRUE(scene.mClouds->IsOpening());
  EXPECT_TRUE(scene.CheckEventList());
  for (const auto& entry : scene.GetDrawList()) EXPECT_NE(entry.sprite, stray);
  // The stray cloud went with the old chapter; the new set-up made its own.
  ASSERT_EQ(scene.GetDecorations().GetClouds().size(), 1u);
  EXPECT_FLOAT_EQ(scene.GetDecorations().GetClouds()[0].base.y, -156);
  EXPECT_EQ(scene.mVisibleChapter, 2);
  EXPECT_FALSE(scene.mInputFreeze);
  const int asks = scene.mRedrawAsks;
  int rebuilds = 0;
  RunChange(&rebuilds);
  EXPECT_EQ(rebuilds, 0);
  EXPECT_GT(scene.mRedrawAsks, asks);
}

TEST_F(ChapterChangeTest, AChangeAskedWhileTheCloudsOpenRebuildsWhenTheOpeningEnds) {
  Kivo::Scene& scene = Built(1);
  scene.ChangeChapter(2);
  while (scene.mChapterChange == 1) scene.UpdateF(kDt);
  ASSERT_EQ(scene.mVisibleChapter, 2);
  scene.UpdateF(kDt);
  ASSERT_TRUE(scene.mClouds->IsOpening());
  scene.ChangeChapter(1);  // back, while opening
  EXPECT_EQ(scene.mChapterChange, 1);
  int frames = 0;
  while (scene.mVisibleChapter == 2 && frames < 1000) {
    ASSERT_TRUE(scene.mClouds->IsOpening());
    EXPECT_EQ(scene.mChapterChange, 1);
    scene.UpdateF(kDt);
    ++frames;
  }
  // The opening's end counts as the closing's: the rebuild ran then, and
  // the clouds open once more.
  EXPECT_GT(frames, 1);
  EXPECT_EQ(scene.mVisibleChapter, 1);
  EXPECT_EQ(scene.mChapterChange, 2);
  EXPECT_TRUE(scene.mClouds->IsOpening());
  int rebuilds = 0;
  RunChange(&rebuilds);
  EXPECT_EQ(scene.mChapterChange, 0);
  EXPECT_EQ(rebuilds, 0);
}

TEST_F(ChapterChangeTest, TheSwitchWaitsForQueuedWindowsThenGoesToThePlayersChapter) {
  Kivo::Scene& scene = Built(1);
  Change(2);
  scene.AddEvent(Event(EVENT_CHAPTER_SWITCH, 15));
  scene.mShowing = true;
  scene.mQueue.push_back({L"overtakeWindow", nullptr, nullptr});
  for (int i = 0; i < 3; ++i) scene.UpdateF(kDt);
  EXPECT_EQ(scene.mChapterChange, 0);
  scene.mQueue.clear();
  scene.mShowing = false;
  scene.UpdateF(kDt);
  EXPECT_EQ(scene.mChapterChange, 1);
  EXPECT_EQ(scene.mTargetChapter, 1);
  EXPECT_TRUE(profile_.GetBoolValue("CarriageMove", false));
  EXPECT_TRUE(profile_.GetBoolValue("ChangeChapterEvent", false));
  int rebuilds = 0;
  RunChange(&rebuilds);
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(scene.mVisibleChapter, 1);
}

TEST_F(ChapterChangeTest, TheReturnGoesToTheCurrentLevelsChapterOnce) {
  struct Case {
    const char* what;
    int level;
    int target;  // 0: no change
  } cases[] = {
      {"a level of chapter 2", 14, 2},
      // No chapter holds it: nothing switches and the queue goes on.
      {"a level no chapter holds", 999, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kivo::Scene& scene = Built(1);
    scene.mCarriageLevelUpPending = false;
    scene.mCurrentLevel = c.level;
    scene.AddEvent(Event(EVENT_CHAPTER_RETURN, 20));
    scene.AddEvent(Event(EVENT_CARRIAGE_ZOOM, 21));
    scene.UpdateF(kDt);
    EXPECT_EQ(scene.mChapterChange, c.target ? 1 : 0);
    EXPECT_EQ(scene.mCarriageLevelUpPending, c.target != 0);
    if (c.target) {
      EXPECT_EQ(scene.mTargetChapter, c.target);
      EXPECT_TRUE(scene.GetEvents().Front()->started);
      EXPECT_EQ(scene.GetEvents().Front()->type, EVENT_CHAPTER_RETURN);
      int rebuilds = 0;
      RunChange(&rebuilds);
      EXPECT_EQ(scene.mVisibleChapter, c.target);
      // The old queue went with the rebuild; on the player's chapter the
      // visit queues the carriage's zoom for the pending level rise.
      EXPECT_FALSE(Queued(EVENT_CHAPTER_RETURN));
      EXPECT_TRUE(Queued(EVENT_CARRIAGE_ZOOM));
      EXPECT_FALSE(scene.mCarriageLevelUpPending);
    } else {
      ASSERT_EQ(scene.GetEvents().Size(), 1u);
      EXPECT_EQ(scene.GetEvents().Front()->type, EVENT_CARRIAGE_ZOOM);
    }
  }
}

}  // namespace
