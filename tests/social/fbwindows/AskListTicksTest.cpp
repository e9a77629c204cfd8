// The ask list's ticks after a scroll: check all gives the rows scrolled out
// of sight their final tick (30 checked, 0 unchecked) at once, while the
// rows in sight keep theirs and step it by 3 with each frame they draw.
#include <gtest/gtest.h>

#include "game/social/scroll/Translaters.h"
#include "tests/social/fbwindows/AskWindowTestSupport.h"

namespace fbwindowstest {
namespace {

class AskListTicksTest : public AskWindowTest {};

TEST_F(AskListTicksTest, CheckAllSetsTheHiddenRowsTicksAtOnceAndTheShownRowsStep) {
  Kivo::TInstances::GetTInst().mIsPhone = false;
  LogInWithPlaying(12);
  popuptest::Owner& owner = owner_;
  owner.pops.clear();
  AskWindow2* w = Open(owner);
  ASSERT_NE(w, nullptr);
  Kivo::AskFriendsWindowViewer* list = w->List();
  ASSERT_EQ(list->Entries().size(), 12u);

  // Three lines down: the first six rows go out of sight.
  const int rowH = Layout(L"AskWindow", "tabItem_h");
  list->MouseDown(100, 200, 1);
  for (int y = 190; y >= 200 - 3 * rowH; y -= 10) list->MouseDrag(100, y);
  list->MouseUp(100, 200 - 3 * rowH, 1);
  for (int i = 0; i < 120; ++i) list->UpdateF(1.0f / 60);
  Screen();
  for (const auto& e : list->Entries()) {
    ASSERT_EQ(e->button->IsVisible(), e->index > 6) << e->index << " at " << list->Scroller()->mPos;
    ASSERT_EQ(e->button->mCheckBox->timer, 30) << e->index;
  }

  struct Step_ {
    const char* what;
    bool press;            // check all, else one more drawn frame
    bool checked;          // every row's check after it
    int shownTick, hiddenTick;
  } steps[] = {
      {"check all off", true, false, 30, 0},
      {"a frame", false, false, 27, 0},
      {"a frame", false, false, 24, 0},
      {"check all on again", true, true, 24, 30},
      {"a frame", false, true, 27, 30},
  };
  for (const Step_& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.press) {
      Tap(w->CheckAllButton());
      Steps(30, &owner);
    } else {
      Screen();
    }
    for (const auto& e : list->Entries()) {
      const bool shown = e->index > 6;
      ASSERT_EQ(e->button->IsVisible(), shown) << e->index;
      EXPECT_EQ(e->button->IsChecked(), s.checked) << e->index;
      EXPECT_EQ(e->button->mCheckBox->timer, shown ? s.shownTick : s.hiddenTick) << e->index;
    }
  }
  w->KeyUp(98);
  Steps(90, &owner);
}

}  // namespace
}  // namespace fbwindowstest
