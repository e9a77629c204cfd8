// The chapter change behind the clouds, on the content script's two
// chapters: the camera at the new map's bottom going up and at its top going
// down, the whole rebuild in the one frame the clouds cover the screen with
// the queue emptied, a change asked while the clouds open, and the two
// chapter events.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/map/clouds/TClouds.h"
#include "game/map/loader/TMXLoader.h"
#include "tests/map/events/SceneEventsTestSupport.h"

namespace {

constexpr float kDt = 1 / 60.0f;

class ChapterChangeTest : public maptest::SceneTest {
 protected:
  void SetUp() override {
    maptest::SceneTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_map_clouds.py", dir_.path()), 0);
  }
  // A scene showing chapter `visible` for a player in chapter `player`.
  void Showing(int visible, int player) {
    MakeMap(1920, 2160, {500, 1500});
    Kivo::Scene& s = *scene_;
    s.mOverlayLayer = TSprite::Create(1);
    s.mCoverLayer = TSprite::Create(0);
    s.mEffectSprite = TSprite::Create(0);
    s.mClouds = std::make_unique<TClouds>();
    s.mVisibleChapter = visible;
    s.mPlayerChapter = player;
  }
  // Frames until the change is over; counts the frames that rebuilt.
  int RunChange(int* rebuilds, int maxFrames = 2000) {
    int frames = 0;
    *rebuilds = 0;
    while (scene_->mChapterChange != 0 && frames < maxFrames) {
      const TMXLoader* before = scene_->mLoader.get();
      scene_->UpdateF(kDt);
      if (scene_->mLoader.get() != before) ++*rebuilds;
      ++frames;
    }
    return frames;
  }
};

TEST_F(ChapterChangeTest, UpShowsTheNewMapsBottomDownItsTop) {
  struct Case {
    const char* what;
    int from, to, player;
    float startY, y;
  } cases[] = {
      {"up to the next chapter", 1, 2, 1, -300, 1080 - 2160},
      {"down to the previous one", 2, 1, 2, -300, 0},
      {"to the player's own chapter the camera stays", 2, 1, 1, -300, -300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Showing(c.from, c.player);
    scene_->mMapRoot->spec.transform.m21 = c.startY;
    scene_->ChangeChapter(c.to);
    int rebuilds = 0;
    RunChange(&rebuilds);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(scene_->mVisibleChapter, c.to);
    EXPECT_EQ(scene_->mMapHeight, 2160);
    EXPECT_FLOAT_EQ(RootY(), c.y);
    // The new chapter's map hangs under the map root.
    ASSERT_TRUE(scene_->mLoader);
    EXPECT_EQ(scene_->mLoaderMap->GetParent(), scene_->mMapRoot.get());
    EXPECT_FALSE(scene_->mInputFreeze);
  }
}

TEST_F(ChapterChangeTest, TheRebuildTakesOneFrameBehindClosedCloudsAndEmptiesTheQueue) {
  Showing(1, 1);
  scene_->mInputFreeze = true;
  scene_->AddToDrawList(TSprite::Create(0), 10, 10);
  scene_->mCoverLayer->AddChild(TSprite::Create(0));
  scene_->GetDecorations().CreateCloud({0, -78}, "images/map/clouds/cloud", 2, 1, false,
                                       scene_->mMapRoot);
  scene_->ChangeChapter(2);
  // A zoom wait holds the front through the whole change; another waits.
  scene_->AddEvent(Event(EVENT_CARRIAGE_ZOOM, 7));
  scene_->AddEvent(Event(EVENT_RATE_IT, 26));
  int frames = 0;
  while (scene_->mChapterChange == 1 && frames < 1000) {
    ASSERT_EQ(scene_->GetEvents().Size(), 2u);
    scene_->UpdateF(kDt);
    ++frames;
  }
  // The frame the clouds finished closing did all of it.
  EXPECT_EQ(scene_->mChapterChange, 2);
  EXPECT_TRUE(scene_->mClouds->IsOpening());
  EXPECT_TRUE(scene_->CheckEventList());
  EXPECT_TRUE(scene_->GetDrawList().empty());
  EXPECT_EQ(scene_->mCoverLayer->GetChildCount(), 0u);
  EXPECT_TRUE(scene_->GetDecorations().GetClouds().empty());
  EXPECT_EQ(scene_->mVisibleChapter, 2);
  EXPECT_FALSE(scene_->mInputFreeze);
  const int asks = scene_->mRedrawAsks;
  int rebuilds = 0;
  RunChange(&rebuilds);
  EXPECT_EQ(rebuilds, 0);
  EXPECT_GT(scene_->mRedrawAsks, asks);
}

TEST_F(ChapterChangeTest, AChangeAskedWhileTheCloudsOpenRebuildsWhenTheOpeningEnds) {
  Showing(1, 1);
  scene_->ChangeChapter(2);
  while (scene_->mChapterChange == 1) scene_->UpdateF(kDt);
  ASSERT_EQ(scene_->mVisibleChapter, 2);
  scene_->UpdateF(kDt);
  ASSERT_TRUE(scene_->mClouds->IsOpening());
  scene_->ChangeChapter(1);  // back, while opening
  EXPECT_EQ(scene_->mChapterChange, 1);
  int frames = 0;
  while (scene_->mVisibleChapter == 2 && frames < 1000) {
    ASSERT_TRUE(scene_->mClouds->IsOpening());
    EXPECT_EQ(scene_->mChapterChange, 1);
    scene_->UpdateF(kDt);
    ++frames;
  }
  // The opening's end counts as the closing's: the rebuild ran then, and
  // the clouds open once more.
  EXPECT_GT(frames, 1);
  EXPECT_EQ(scene_->mVisibleChapter, 1);
  EXPECT_EQ(scene_->mChapterChange, 2);
  EXPECT_TRUE(scene_->mClouds->IsOpening());
  int rebuilds = 0;
  RunChange(&rebuilds);
  EXPECT_EQ(scene_->mChapterChange, 0);
  EXPECT_EQ(rebuilds, 0);
}

TEST_F(ChapterChangeTest, TheChapterEventsAskForTheirChapters) {
  // The switch waits for queued windows, then goes to the player's chapter
  // and tells the next set-up that the carriage drives on.
  Showing(2, 1);
  scene_->AddEvent(Event(EVENT_CHAPTER_SWITCH, 15));
  scene_->mShowing = true;
  scene_->mQueue.push_back({L"overtakeWindow", nullptr, nullptr});
  for (int i = 0; i < 3; ++i) scene_->UpdateF(kDt);
  EXPECT_EQ(scene_->mChapterChange, 0);
  scene_->mQueue.clear();
  scene_->mShowing = false;
  scene_->UpdateF(kDt);
  EXPECT_EQ(scene_->mChapterChange, 1);
  EXPECT_EQ(scene_->mTargetChapter, 1);
  EXPECT_TRUE(profile_.GetBoolValue("CarriageMove", false));
  EXPECT_TRUE(profile_.GetBoolValue("ChangeChapterEvent", false));
  int rebuilds = 0;
  RunChange(&rebuilds);
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(scene_->mVisibleChapter, 1);
  EXPECT_TRUE(scene_->CheckEventList());

  // The return goes to the chapter of the current level, once.
  Showing(1, 1);
  scene_->mCurrentLevel = 14;
  scene_->AddEvent(Event(EVENT_CHAPTER_RETURN, 20));
  scene_->UpdateF(kDt);
  EXPECT_EQ(scene_->mTargetChapter, 2);
  EXPECT_TRUE(scene_->mCarriageLevelUpPending);
  EXPECT_TRUE(scene_->GetEvents().Front()->started);
  RunChange(&rebuilds);
  EXPECT_EQ(scene_->mVisibleChapter, 2);
  EXPECT_TRUE(scene_->CheckEventList());

  // A level no chapter holds switches nothing and lets the queue go on.
  Showing(1, 1);
  scene_->mCurrentLevel = 999;
  scene_->AddEvent(Event(EVENT_CHAPTER_RETURN, 20));
  scene_->AddEvent(Event(EVENT_CARRIAGE_ZOOM, 21));
  scene_->UpdateF(kDt);
  EXPECT_EQ(scene_->mChapterChange, 0);
  EXPECT_FALSE(scene_->mCarriageLevelUpPending);
  ASSERT_EQ(scene_->GetEvents().Size(), 1u);
  EXPECT_EQ(scene_->GetEvents().Front()->type, EVENT_CARRIAGE_ZOOM);
}

}  // namespace
