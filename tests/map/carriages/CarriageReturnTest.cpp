// The map scene's way back to a friend's carriage: the camera to it on the
// chapter shown, a change to its chapter (with a note for the new scene's
// set-up) when asked from another, nothing for a friend without one.
#include <gtest/gtest.h>

#include <string>

#include "game/map/scene/Scene.h"
#include "tests/map/carriages/CarriageTestSupport.h"

namespace {

class CarriageReturnTest : public carriagetest::CarriageTest {};

TEST_F(CarriageReturnTest, TheCameraGoesToAFriendsCarriageOrToItsChapter) {
  WinUpTo(3);
  player_->SetLoginStatus(true);
  carriagetest::Friends().clear();
  Friend("a", 1);
  Path(3);
  Kivo::TCarriageManager& m = Manager();
  m.SetPathManager(path_.get());
  ASSERT_EQ(m.GetFriends().count(1), 1u);

  Kivo::Scene scene;
  scene.mCarriages = std::move(manager_);
  scene.mPlayerChapter = 1;
  struct Case {
    const char* what;
    const char* id;
    int shown;
    bool change;
    bool cameraMove;
    int chapterChange;
    const wchar_t* note;  // left for the next set-up
  } cases[] = {
      {"a's carriage on the chapter shown", "a", 1, true, true, 0, L""},
      {"a's carriage from chapter 2", "a", 2, true, false, 1, L"a"},
      {"from chapter 2 without a change", "a", 2, false, true, 0, L""},
      {"nobody's carriage: the player's chapter, shown", "zz", 1, true, false, 0, L""},
      {"nobody's carriage from chapter 2", "zz", 2, true, false, 1, L"zz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene.RemoveAllEvents();
    scene.mChapterChange = 0;
    scene.mLastCamTarget = Kivo::KivoVector2(-1, -1);
    scene.mVisibleChapter = c.shown;
    player_->RemoveStringValue("ReturnToCarriageFriend");
    scene.ReturnToCarriageFriend(c.id, c.change);
    EXPECT_EQ(scene.GetEvents().Find(EVENT_CAMERA_MOVE) != nullptr, c.cameraMove);
    EXPECT_EQ(scene.mChapterChange, c.chapterChange);
    EXPECT_EQ(player_->GetStringValue("ReturnToCarriageFriend", L""), c.note);
  }
  // The new scene's set-up takes the note once.
  player_->SetStringValue("ReturnToCarriageFriend", L"a");
  scene.mVisibleChapter = 1;
  scene.RemoveAllEvents();
  scene.mLastCamTarget = Kivo::KivoVector2(-1, -1);
  scene.ApplyPendingReturns();
  EXPECT_NE(scene.GetEvents().Find(EVENT_CAMERA_MOVE), nullptr);
  EXPECT_EQ(player_->GetStringValue("ReturnToCarriageFriend", L""), L"");
}

}  // namespace
