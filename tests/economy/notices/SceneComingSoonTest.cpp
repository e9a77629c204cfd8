// The map scene on the content scripts' chapters opening the coming-soon
// notice: a tap on the end-of-map cloud of the last chapter queues one
// notice, marked open until it closes; no other chapter has the cloud.
#include <gtest/gtest.h>

#include "game/economy/notices/ComingSoonWindow.h"
#include "game/foundation/sprites/Sprite.h"
#include "tests/map/scene/MapSceneTestSupport.h"

namespace {

class SceneComingSoonTest : public maptest::MapSceneTest {
 protected:
  void SetUp() override {
    maptest::MapSceneTest::SetUp();
    ASSERT_EQ(testsupport::runContentScript("make_map_clouds.py", dir_.path()), 0);
  }
  // The scene of the chapter the player has reached (chapter 2 from level
  // 13) with its queue empty and, when it has the cloud, the map placed so
  // that the cloud's middle is at (960, 500).
  Kivo::Scene& SceneAtLevel(int next) {
    profile_ = Kivo::ProfileStandIn();
    for (int level = 1; level < next; ++level) profile_.SaveLevel(level, 1, 100);
    Kivo::Scene& s = BuildScene(false);
    s.RemoveAllEvents();
    if (s.IsComingSoonShown()) {
      // The sign follows the map at its own pace, from the frame.
      const Kivo::Settings::Numbers& sign = Kivo::Settings::ExtractInterfaceSettings(L"ComingSoon");
      const float k = sign.at("move_multiplier") / 100.0f;
      s.mMapRoot->spec.transform.m21 = (500 - sign.at("cloud_y")) / k;
      s.UpdateF(0);
    }
    return s;
  }
  static void Tap(Kivo::Scene& s) {
    s.MouseDown(960, 500, 1);
    s.MouseUp(960, 500, 1);
  }
  static size_t Notices(const Kivo::Scene& s) {
    size_t n = 0;
    for (const auto& w : s.GetQueue())
      n += w.name == L"ComingSoonWindow" && dynamic_cast<Kivo::ComingSoonWindow*>(w.widget) != nullptr;
    return n;
  }
};

TEST_F(SceneComingSoonTest, ATapOnTheLastChaptersCloudQueuesOneNoticeUntilItCloses) {
  {
    SCOPED_TRACE("chapter 1 has no cloud");
    Kivo::Scene& s = SceneAtLevel(1);
    EXPECT_FALSE(s.IsComingSoonShown());
    Tap(s);
    EXPECT_EQ(Notices(s), 0u);
    EXPECT_FALSE(s.mComingSoonWindow);
  }
  Kivo::Scene& s = SceneAtLevel(13);
  ASSERT_EQ(s.mVisibleChapter, 2);
  ASSERT_TRUE(s.IsComingSoonShown());
  Tap(s);
  ASSERT_EQ(s.GetQueue().size(), 1u);
  EXPECT_EQ(Notices(s), 1u);
  EXPECT_TRUE(s.mComingSoonWindow);
  Tap(s);
  EXPECT_EQ(s.GetQueue().size(), 1u) << "one notice at a time";
  // It closes: the next tap may open one again. While the old one still
  // waits in the queue the queue turns the new one away, and then nothing
  // is marked open that will never close.
  s.OnPop(L"ComingSoonWindow", 0);
  EXPECT_FALSE(s.mComingSoonWindow);
  Tap(s);
  EXPECT_EQ(s.GetQueue().size(), 1u);
  EXPECT_FALSE(s.mComingSoonWindow);
  delete s.mQueue.front().widget;
  s.mQueue.clear();
  Tap(s);
  EXPECT_EQ(Notices(s), 1u);
  EXPECT_TRUE(s.mComingSoonWindow);
}

}  // namespace
