// The tabbed list with a seven-item horizontal tab (three to a page) and a
// vertical one: its layout numbers, where releases at several distances
// snap, the eased motion step by step, taps within the fall-off, and the
// load and unload callbacks as items cross the visible band.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/shell/panels/TabbedWindowList.h"
#include "game/shell/windows/Button.h"
#include "tests/foundation/stage/StageTestSupport.h"
#include "tests/shell/app/RecordingNeighbours.h"

namespace {

using List = Kivo::tabbedWindowList;

struct Fixture {
  explicit Fixture(int count, int gap = 2, List::eScrollType type = List::SCROLL_HORIZONTAL) {
    list.setRect({50, 40, 306, 100});
    t = list.createTab();
    list.addTab(t);
    t->setCols(type == List::SCROLL_HORIZONTAL ? 3 : 1);
    t->setRows(type == List::SCROLL_HORIZONTAL ? 1 : 3);
    t->setItemWidth(100);
    t->setItemHeight(100);
    t->setItemGAPX(type == List::SCROLL_HORIZONTAL ? gap : 0);
    t->setItemGAPY(type == List::SCROLL_HORIZONTAL ? 0 : gap);
    t->setScrollType(type);
    t->setImageUnloadRect({0, 0, 306, 100});
    for (int i = 0; i < count; ++i) {
      auto* it = new List::item;
      it->onLoadImage = [this](List::item* x) { log.push_back("load " + std::to_string(x->index)); };
      it->onUnloadImage = [this](List::item* x) {
        log.push_back("unload " + std::to_string(x->index));
      };
      it->onClick = [this](List::item* x, int, int) { log.push_back("tap " + std::to_string(x->index)); };
      t->addItem(it);
    }
    list.finishTab(list.getCurrentTab());
    list.openTab(0, false);
  }
  void Settle(int n = 400) {
    for (int i = 0; i < n; ++i) list.UpdateF(1.0f / 60);
  }
  // A drag along x of the given length, released where it ends.
  void Drag(int from, int by) {
    list.MouseDrag(from, 50);
    list.MouseDrag(from + by, 50);
    list.MouseUp(from + by, 50);
  }

  List list{nullptr};
  List::tab* t = nullptr;
  std::vector<std::string> log;
};

TEST(TabbedListTest, SevenItemsThreeToAPageLayOutInPages) {
  Fixture f(7);
  std::vector<int> pages, xs;
  for (auto* it : f.t->items) {
    pages.push_back(it->page);
    xs.push_back(it->x);
  }
  EXPECT_EQ(pages, (std::vector<int>{0, 0, 0, 1, 1, 1, 2}));
  EXPECT_EQ(xs, (std::vector<int>{0, 102, 204, 306, 408, 510, 612}));
  EXPECT_EQ(f.t->lastPageIndex, 2);
  EXPECT_EQ(f.t->itemStep, 102);
  EXPECT_EQ(f.t->pageLength, 306);
  EXPECT_EQ(f.t->minScroll, -612);
  EXPECT_EQ(f.t->maxScroll, 2);
  EXPECT_EQ(f.list.ScrollX(), 2);  // opened resting on the first page
  EXPECT_TRUE(f.list.AtFirstPage());
  EXPECT_FALSE(f.list.AtLastPage());
}

TEST(TabbedListTest, AnEmptyTabKeepsItsNumbersAtZero) {
  Fixture f(0);
  EXPECT_EQ(f.t->pageLength, 0);
  EXPECT_EQ(f.t->minScroll, 0);
  EXPECT_EQ(f.t->maxScroll, 0);
  EXPECT_EQ(f.t->lastPageIndex, 0);
}

struct SnapCase {
  const char* name;
  int startPages;  // pages stepped down before the drag
  int by;          // drag length along x
  int target;
  bool sound;  // a page change made from inside the range
};

class TabbedListSnapTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(TabbedListSnapTest, AReleaseSnapsByItsDistance) {
  const SnapCase& c = GetParam();
  shelltest::Recorder rec;
  Kivo::SetNeighbours(rec.neighbours());
  Fixture f(7);
  f.t->setItemShiftOffset(15);
  for (int i = 0; i < c.startPages; ++i) f.list.scrollDown();
  f.Settle();
  f.Drag(400, c.by);
  EXPECT_EQ(f.list.TargetX(), c.target);
  f.Settle();
  EXPECT_EQ(f.list.ScrollX(), c.target);
  EXPECT_EQ(rec.called("PlaySound list_scroll_sound"), c.sound);
  Kivo::SetNeighbours(Kivo::StandInNeighbours());
}

INSTANTIATE_TEST_SUITE_P(
    Distances, TabbedListSnapTest,
    ::testing::Values(SnapCase{"ShortSpringsBack", 0, -10, 2, false},
                      SnapCase{"ExactlyTheShiftStaysWhereReleased", 0, -15, -13, false},
                      SnapCase{"OnePastTheShiftMovesOnePage", 0, -16, -304, true},
                      SnapCase{"LongMovesOnlyOnePage", 0, -300, -304, true},
                      SnapCase{"BackFromTheSecondPage", 1, 300, 2, true},
                      SnapCase{"NeverBeforeTheFirstPage", 0, 300, 2, false},
                      SnapCase{"NeverPastMinScroll", 2, -300, -612, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TabbedListTest, TheEasingCoversAFifteenthOfTheDistanceThenSinglePixels) {
  Fixture f(3, 0);
  f.t->setCols(1);
  f.t->setScrollSpeed(15);
  f.list.finishTab(f.t);
  f.list.openTab(0, false);  // pages of 100 pixels
  ASSERT_EQ(f.t->pageLength, 100);
  f.list.scrollDown();
  std::vector<int> steps;
  int last = f.list.ScrollX();
  for (int i = 0; i < 100 && f.list.ScrollX() != f.list.TargetX(); ++i) {
    f.list.UpdateF(1.0f / 60);
    steps.push_back(last - f.list.ScrollX());
    last = f.list.ScrollX();
  }
  ASSERT_GE(steps.size(), 18u);
  EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 3), (std::vector<int>{6, 6, 5}));
  EXPECT_EQ(std::vector<int>(steps.end() - 15, steps.end()), std::vector<int>(15, 1));
  int sum = 0;
  for (int s : steps) sum += s;
  EXPECT_EQ(sum, 100);
  EXPECT_EQ(f.list.ScrollX(), -100);
}

struct TapCase {
  const char* name;
  bool drag;
  int by;
  std::vector<std::string> taps;
};

class TabbedListTapTest : public ::testing::TestWithParam<TapCase> {};

TEST_P(TabbedListTapTest, AReleaseNearItsStartTapsTheItemUnderIt) {
  const TapCase& c = GetParam();
  Fixture f(7);
  f.Settle(2);
  f.log.clear();
  if (c.drag) {
    f.list.MouseDrag(150, 50);
    f.list.MouseDrag(150 + c.by, 50);
  }
  f.list.MouseUp(150 + c.by, 50);  // over the second item
  std::vector<std::string> taps;
  for (const auto& l : f.log)
    if (l.rfind("tap", 0) == 0) taps.push_back(l);
  EXPECT_EQ(taps, c.taps);
}

INSTANTIATE_TEST_SUITE_P(Releases, TabbedListTapTest,
                         ::testing::Values(TapCase{"NoDrag", false, 0, {"tap 1"}},
                                           TapCase{"WithinTheFallOff", true, 9, {"tap 1"}},
                                           TapCase{"AtTheFallOff", true, 10, {}},
                                           TapCase{"FarAway", true, -60, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TabbedListTest, ItemsLoadAndUnloadAsTheyCrossTheBand) {
  Fixture f(7);
  f.list.UpdateF(1.0f / 60);
  EXPECT_EQ(f.log, (std::vector<std::string>{"load 0", "load 1", "load 2"}));
  f.log.clear();
  f.list.scrollDown();
  f.Settle();
  // Each item once, as it comes in or leaves, in item order.
  EXPECT_EQ(f.log, (std::vector<std::string>{"load 3", "unload 0", "load 4", "unload 1", "load 5",
                                             "unload 2"}));
  // Both offsets start at the gap; the screen rectangle adds the list's place.
  EXPECT_EQ(f.t->items[3]->absRect, Kivo::TRect<int>(50 + 2, 40 + 2, 100, 100));
}

TEST(TabbedListTest, TheWheelScrollsOnlyAVerticalTab) {
  Fixture h(7);
  h.list.MouseWheel(1);
  EXPECT_EQ(h.list.TargetX(), 2);
  Fixture v(7, 2, List::SCROLL_VERTICAL);
  v.list.MouseWheel(1);
  EXPECT_EQ(v.list.TargetY(), 2 - 306);
  v.list.MouseWheel(-1);
  EXPECT_EQ(v.list.TargetY(), 2);
  v.list.MouseWheel(0);
  EXPECT_EQ(v.list.TargetY(), 2);
}

TEST(TabbedListTest, RemovingAnItemRenumbersAndReLaysOut) {
  Fixture f(3);
  f.t->removeItem(f.t->items[0]);
  ASSERT_EQ(f.t->items.size(), 2u);
  EXPECT_EQ(f.t->items[0]->index, 0);
  EXPECT_EQ(f.t->items[1]->index, 1);
  EXPECT_EQ(f.t->items[0]->x, 0);
  EXPECT_EQ(f.t->items[1]->x, 102);
  f.t->items[1]->x = 7;
  f.t->removeItem(nullptr);  // only the layout runs again
  EXPECT_EQ(f.t->items.size(), 2u);
  EXPECT_EQ(f.t->items[1]->x, 102);
}

TEST(TabbedListTest, OpeningAMissingTabChangesNothing) {
  Fixture f(7);
  f.list.scrollDown();
  f.Settle();
  f.list.openTab(-1, false);
  f.list.openTab(1, false);
  EXPECT_EQ(f.list.ScrollX(), -304);
  f.list.openTab(0, false);  // reopening resets to the first page
  EXPECT_EQ(f.list.ScrollX(), 2);
  EXPECT_EQ(f.list.TargetX(), 2);
}

}  // namespace

namespace {

struct Checks : Kivo::ICallBacksListener {
  int checks = 0;
  void CheckTab() override { ++checks; }
};

// Buttons on items: a press reaches every entry of that id, even when a
// callback drops the entry it was called for, and the listener checks after.
TEST(TabbedListButtonsTest, APressWalksEveryMatchingEntry) {
  stagetest::StageApp app(306, 100);
  Checks checks;
  std::vector<std::string> log;
  {
    List list(&checks);
    List::tab* t = list.createTab();
    list.addTab(t);
    t->setCols(3);
    t->setRows(1);
    t->setItemWidth(100);
    t->setItemHeight(100);
    auto* it = new List::item;
    const auto drop = [&log](List::item* item, List::sWidget* w, int id) {
      log.push_back("press " + std::to_string(id) + " dropped");
      item->widgets.erase(std::find(item->widgets.begin(), item->widgets.end(), w));
      delete w;
    };
    const auto note = [&log](List::item*, List::sWidget*, int id) {
      log.push_back("press " + std::to_string(id));
    };
    const auto released = [&log](List::item*, int id) { log.push_back("released " + std::to_string(id)); };
    auto* a = new Kivo::Button(7, &list);
    auto* b = new Kivo::Button(7, &list);
    auto* c = new Kivo::Button(8, &list);
    it->addButton(a, drop, released, 10, 20);
    it->addButton(b, note, released, 30, 20);
    it->addButton(c, note, nullptr, 50, 20);
    t->addItem(it);
    list.finishTab(t);
    list.openTab(0, false);
    EXPECT_TRUE(list.HasWidget(a) && list.HasWidget(b) && list.HasWidget(c));
    EXPECT_TRUE(it->imageLoaded);  // opening marks an item with widgets loaded

    list.ButtonDepress(7);
    EXPECT_EQ(log, (std::vector<std::string>{"press 7 dropped", "press 7"}));
    EXPECT_EQ(checks.checks, 1);
    log.clear();
    list.ButtonReleased(7);
    list.ButtonReleased(8);  // no release callback: skipped
    EXPECT_EQ(log, (std::vector<std::string>{"released 7"}));
    list.RemoveWidget(a);  // its entry went with the callback; the test frees it
    delete a;
  }
  app.ProcessSafeDeleteList();
}

// A vertical tab tells its client when to show the page-step arrows and when
// it rests on the first or the last page.
TEST(TabbedListButtonsTest, AVerticalTabReportsItsPages) {
  Fixture f(7, 2, List::SCROLL_VERTICAL);
  std::vector<std::string> log;
  f.t->onFirstPage = [&log] { log.push_back("first"); };
  f.t->onLastPage = [&log] { log.push_back("last"); };
  f.t->onShowUpPageBtn = [&log] { log.push_back("up"); };
  f.list.UpdateF(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  log.clear();
  f.list.scrollDown();
  f.list.scrollDown();  // pages count from the gap: two steps rest 2 short of the end
  f.Settle();
  EXPECT_EQ(f.list.ScrollY(), -610);
  EXPECT_FALSE(f.list.AtLastPage());
  f.list.scrollDown();  // the third is clamped onto the end
  f.Settle();
  EXPECT_EQ(f.list.ScrollY(), -612);
  EXPECT_TRUE(f.list.AtLastPage());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "last");
  EXPECT_EQ(std::count(log.begin(), log.end(), "up"), 1);  // once, until back on the first page
}

}  // namespace
