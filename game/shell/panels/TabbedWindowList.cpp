/*
 * Lays the items of each tab out in pages of a grid and scrolls the open tab along one axis. The
 * items are added first, then finish works out their places and the scroll limits, and openTab
 * relies on those limits. Scrolling runs from maxScroll at the first page down to minScroll at the
 * last. MouseDrag moves the scroll directly, while MouseUp and pageStep only set a target that
 * UpdateF then approaches. UpdateF also places the items, and Draw and the click test use the
 * rectangles it stored.
 */
#include "game/shell/panels/TabbedWindowList.h"

#include <algorithm>
#include <cstdlib>

#include "KivoRavez/app/KivoAppBase.h"
#include "game/shell/Neighbours.h"
#include "game/shell/windows/Button.h"

namespace Kivo {

namespace {

// Overlap with positive area; touching edges do not count.
bool Overlaps(const TRect<int>& a, const TRect<int>& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

// The right and bottom edges are outside, so a point where two items touch belongs to one of them
// only.
bool Inside(const TRect<int>& r, int x, int y) {
  return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// Out-of-range offsets pull the target to the nearer bound first.
int ClampByCurrent(int target, int cur, int lo, int hi) {
  // With bounds -200 to 10 and the list pulled to 60, any target becomes 10, so the list comes
  // back to its edge rather than turning a page.
  if (cur < lo) target = lo;
  if (cur > hi) target = hi;
  return std::min(std::max(target, lo), hi);
}

}  // namespace

// Frees the entries but not the buttons they point to; deleteItem deals with those.
tabbedWindowList::item::~item() {
  for (sWidget* w : widgets) delete w;
}

// Only records the button. It is put on screen by openTab, so for a tab that is already open
// openTab has to be called again.
void tabbedWindowList::item::addButton(Button* button,
                                       std::function<void(item*, sWidget*, int)> onPress,
                                       std::function<void(item*, int)> onRelease, int x, int y) {
  auto* w = new ButtonWidget;
  w->kind = 0;
  w->id = button->GetID();
  w->button = button;
  w->onPress = std::move(onPress);
  w->onRelease = std::move(onRelease);
  w->offsetX = x;
  w->offsetY = y;
  button->SetInSlider();
  widgets.push_back(w);
}

void tabbedWindowList::tab::addItem(item* it) {
  it->index = static_cast<int>(items.size());
  items.push_back(it);
}

// Takes the item out, renumbers the rest, lets the owner destroy the item and lays the tab out
// again. The pointer is dead afterwards. A null item just repeats the layout.
void tabbedWindowList::tab::removeItem(item* it) {
  if (it) {
    auto pos = std::find(items.begin(), items.end(), it);
    if (pos != items.end()) items.erase(pos);
    for (size_t i = 0; i < items.size(); ++i) items[i]->index = static_cast<int>(i);
    if (owner) owner->deleteItem(it);
  }
  finish();
}

void tabbedWindowList::tab::finish() {
  // An empty tab keeps the limits it had.
  if (items.empty()) return;
  const bool horizontal = scrollType == SCROLL_HORIZONTAL;
  const int stepX = itemWidth + itemGapX, stepY = itemHeight + itemGapY;
  int col = 0, row = 0, page = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    item* it = items[i];
    // Rows fill from left to right, then downwards, then the next page begins. With 2 columns, 3
    // rows and steps of 100 by 80, the eighth item is on page 1, row 0, column 1: at 300, 0 when
    // horizontal, and at 100, 240 when vertical.
    it->x = col * stepX + (horizontal ? page * cols * stepX : 0);
    it->y = row * stepY + (horizontal ? 0 : page * rows * stepY);
    it->width = itemWidth;
    it->height = itemHeight;
    it->row = row;
    it->col = col;
    it->page = page;
    if (i + 1 == items.size()) break;
    if (++col >= cols) {
      col = 0;
      if (++row >= rows) {
        row = 0;
        ++page;
      }
    }
  }
  lastPageIndex = items.back()->page;
  // The flags describe the open tab, so laying out a tab in the background must not touch them.
  if (owner && owner->getCurrentTab() == this) {
    owner->atFirstPage = true;
    owner->atLastPage = lastPageIndex == 0;
  }
  const int gap = horizontal ? itemGapX : itemGapY;
  const int size = horizontal ? itemWidth : itemHeight;
  itemStep = size + gap;
  pageLength = (size + gap) * (horizontal ? cols : rows);
  // With two pages, 2 columns, width 90 and gap 10, a horizontal tab gets pageLength 200,
  // minScroll -200 and maxScroll 10. The gap as upper limit leaves a margin before the first item.
  minScroll = -(lastPageIndex * pageLength);
  maxScroll = gap;
}

tabbedWindowList::tabbedWindowList(ICallBacksListener* l) : listener(l) {}

tabbedWindowList::~tabbedWindowList() {
  // Going through removeItem also takes the buttons out of the widget. The front item is taken
  // each time because the others move up.
  for (auto& entry : tabs) {
    tab* t = entry.second;
    while (!t->items.empty()) t->removeItem(t->items.front());
    delete t;
  }
  tabs.clear();
}

void tabbedWindowList::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  // The list gives itself up once it leaves its manager, so it must not be used after that.
  gKivoAppBase->SafeDeleteWidget(this);
}

void tabbedWindowList::deleteItem(item* it) {
  for (sWidget* w : it->widgets) {
    if (w->kind == 0) {
      auto* b = static_cast<ButtonWidget*>(w);
      // A button on screen has to leave the list's children before it is handed over for deletion.
      if (w->added && b->button) {
        RemoveWidget(b->button);
        gKivoAppBase->SafeDeleteWidget(b->button);
      }
    }
  }
  delete it;  // its widget entries go with it
}

void tabbedWindowList::setRect(TRect<int> r) {
  listRect = r;
  Widget::Resize(r.x, r.y, r.width, r.height);
}

tabbedWindowList::tab* tabbedWindowList::createTab() {
  tab* t = new tab;
  t->owner = this;
  return t;
}

void tabbedWindowList::addTab(tab* t) {
  t->owner = this;
  // The key is the count so far, so tabs are numbered 0, 1, 2 in the order they are added, and
  // openTab can check an index against the size alone.
  tabs[static_cast<int>(tabs.size())] = t;
}

tabbedWindowList::tab* tabbedWindowList::getTab(int index) {
  auto it = tabs.find(index);
  return it == tabs.end() ? nullptr : it->second;
}

void tabbedWindowList::openTab(int index, bool) {
  if (index < 0 || index >= static_cast<int>(tabs.size())) return;
  // The old tab's buttons leave the widget, or they would go on being drawn and pressed over the
  // new tab.
  if (tab* old = getCurrentTab()) {
    for (item* it : old->items)
      for (sWidget* w : it->widgets)
        if (w->added && w->kind == 0) {
          RemoveWidget(static_cast<ButtonWidget*>(w)->button);
          w->added = false;
        }
  }
  currentTab = index;
  tab* t = getCurrentTab();
  // Scroll and target start equal, so the tab opens at its first page without sliding in. The axis
  // that does not scroll keeps this margin as well.
  scrollX = scrollY = targetX = targetY = t->maxScroll;
  atFirstPage = true;
  atLastPage = t->lastPageIndex == 0;
  for (item* it : t->items) {
    if (it->widgets.empty()) continue;
    // Items with widgets count as loaded from here on, without a call to onLoadImage; the next
    // UpdateF unloads those outside the rectangle.
    it->imageLoaded = true;
    for (sWidget* w : it->widgets)
      if (!w->added && w->kind == 0) {
        AddWidget(static_cast<ButtonWidget*>(w)->button);
        w->added = true;
      }
  }
}

void tabbedWindowList::UpdateF(float) {
  tab* t = getCurrentTab();
  if (!t) return;
  if (!dragging) {
    int& cur = axisScroll(t);
    const int target = axisTarget(t);
    const int d = std::abs(target - cur);
    if (d > 0) {
      // Covers a fraction of the way on each call: with distance 100 and scrollSpeed 8 the first
      // move is 12. From a distance of 8 down it moves by 1, so it lands exactly on the target
      // without overshooting. scrollSpeed must be above 0.
      const int move = d > t->scrollSpeed ? d / t->scrollSpeed : 1;
      cur += target > cur ? move : -move;
    }
    if (t->scrollType == SCROLL_HORIZONTAL) {
      // The flags follow the target, not the scroll, so they change as soon as a page is chosen
      // and not when the movement ends.
      if (target == t->minScroll) {
        atLastPage = true;
      } else if (target == t->maxScroll) {
        atFirstPage = true;
      } else {
        atFirstPage = atLastPage = false;
      }
    } else {
      // The callback is looked for in every tab, so it can be set on a tab other than the open
      // one.
      const auto firstWith = [this](std::function<void()> tab::*callback) -> std::function<void()> {
        for (auto& entry : tabs)
          if (entry.second->*callback) return entry.second->*callback;
        return nullptr;
      };
      // With items 120 high this fires once the scroll reaches -70, that is, when all but 50 of
      // the first item has gone. upPageShown keeps it to one call until the first page is reached
      // again.
      if (scrollY <= 50 - t->itemHeight && !upPageShown) {
        if (auto f = firstWith(&tab::onShowUpPageBtn)) {
          f();
          upPageShown = true;
        }
      } else if (atFirstPage && upPageShown) {
        upPageShown = false;
      }
      // With 10 items 120 high the threshold is -7 * 120 + 50 = -790. The call is not repeated
      // until the last page has been reached.
      if (scrollY <= (3 - static_cast<int>(t->items.size())) * t->itemHeight + 50 &&
          downPageArmed) {
        if (auto f = firstWith(&tab::onShowDownPageBtn)) {
          f();
          downPageArmed = false;
        }
      } else if (atLastPage && !downPageArmed) {
        downPageArmed = true;
      }
      if (target == t->minScroll) {
        atLastPage = true;
        // Runs on each update while the target rests at the limit, and for each tab that has the
        // callback, so the callbacks must bear being repeated.
        for (auto& entry : tabs)
          if (entry.second->onLastPage) entry.second->onLastPage();
      } else if (target == t->maxScroll) {
        atFirstPage = true;
        for (auto& entry : tabs)
          if (entry.second->onFirstPage) entry.second->onFirstPage();
      } else {
        atFirstPage = atLastPage = false;
      }
    }
  }
  for (item* it : t->items) {
    it->curX = it->x + scrollX;
    it->curY = it->y + scrollY;
    const TRect<int> r(it->curX, it->curY, it->width, it->height);
    // Images are held only for items that touch imageUnloadRect. The imageLoaded flag makes each
    // callback run once per crossing, not on every update.
    if (Overlaps(r, t->imageUnloadRect)) {
      if (!it->imageLoaded) {
        if (it->onLoadImage) it->onLoadImage(it);
        it->imageLoaded = true;
      }
    } else if (it->imageLoaded) {
      if (it->onUnloadImage) it->onUnloadImage(it);
      it->imageLoaded = false;
    }
    it->rect = r;
    // The stored rect is relative to the list; absRect adds the list's own position.
    it->absRect = TRect<int>(r.x + mX, r.y + mY, r.width, r.height);
    for (sWidget* w : it->widgets)
      if (w->added && w->kind == 0)
        static_cast<ButtonWidget*>(w)->button->SetPos(
            TPoint<int>(it->curX + static_cast<ButtonWidget*>(w)->offsetX,
                        it->curY + static_cast<ButtonWidget*>(w)->offsetY));
  }
  MarkDirty();
}

void tabbedWindowList::Draw(Graphics* g) {
  if (currentTab >= static_cast<int>(tabs.size())) return;
  tab* t = getCurrentTab();
  if (!t) return;
  for (item* it : t->items)
    if (it->onDraw && Overlaps(it->rect, t->imageUnloadRect)) it->onDraw(g, it, it->curX, it->curY);
}

void tabbedWindowList::MouseDrag(int x, int y) {
  tab* t = getCurrentTab();
  // The first drag event only sets the starting point, and the scroll moves from the second on.
  // While dragging is set, UpdateF leaves the scroll alone.
  if (!dragging) {
    dragStartX = lastDragX = x;
    dragStartY = lastDragY = y;
    dragging = true;
    return;
  }
  // No limit is applied here, so the list can be pulled past its ends; MouseUp brings it back.
  if (t) {
    if (t->scrollType == SCROLL_HORIZONTAL)
      scrollX += x - lastDragX;
    else
      scrollY += y - lastDragY;
  }
  lastDragX = x;
  lastDragY = y;
}

void tabbedWindowList::MouseUp(int x, int y) {
  tab* t = getCurrentTab();
  if (t && dragging) {
    dragging = false;
    const bool horizontal = t->scrollType == SCROLL_HORIZONTAL;
    const int m = horizontal ? x - dragStartX : y - dragStartY;
    // A shorter drag leaves the target as it was, and the list slides back to it.
    if (std::abs(m) >= t->itemShiftOffset) {
      const int cur = axisScroll(t);
      int& target = axisTarget(t);
      if (cur < t->minScroll) target = t->minScroll;
      if (cur > t->maxScroll) target = t->maxScroll;
      const bool inside = cur > t->minScroll && cur < t->maxScroll;
      bool paged = false;
      // The target still holds the page from before the drag. With target 10 and pageLength 200, a
      // long enough drag to the left gives -190, and the clamp below keeps it within the limits.
      if (m < -t->itemShiftOffset && cur != target) {
        target -= t->pageLength;
        paged = true;
      } else if (m > t->itemShiftOffset && cur != target) {
        target += t->pageLength;
        paged = true;
      } else {
        target = cur;
      }
      // No sound when the list was pulled past an end, since no page is turned then.
      if (paged && inside) {
        if (FoundationExtras* f = GetNeighbours().foundation) f->PlaySound("list_scroll_sound", false);
      }
      target = ClampByCurrent(target, cur, t->minScroll, t->maxScroll);
    }
  }
  if (t) {
    const int start = t->scrollType == SCROLL_HORIZONTAL ? dragStartX : dragStartY;
    const int at = t->scrollType == SCROLL_HORIZONTAL ? x : y;
    // A start of 0, 0 means that no drag event came since the last release, so it is a plain tap.
    // Otherwise the pointer must have stayed within fallOff along the scrolling axis.
    const bool noDrag = dragStartX == 0 && dragStartY == 0;
    if (noDrag || std::abs(start - at) < t->fallOff) {
      for (item* it : t->items)
        if (it->onClick && Inside(it->rect, x, y)) {
          it->onClick(it, x, y);
          // One item at most gets the click, and the walk stops there, so the callback may change
          // the tab's items.
          break;
        }
    }
  }
  dragging = false;
  dragStartX = dragStartY = 0;
}

// Needs an open tab, which both callers check. Steps start from the target, not the scroll, so
// quick repeated calls add up to several pages.
void tabbedWindowList::pageStep(int delta) {
  tab* t = getCurrentTab();
  int& target = axisTarget(t);
  target = ClampByCurrent(target + delta, axisScroll(t), t->minScroll, t->maxScroll);
}

bool tabbedWindowList::scrollUp() {
  if (!getCurrentTab()) return false;
  // Up is the positive direction, because the first page lies at maxScroll.
  pageStep(getCurrentTab()->pageLength);
  return true;
}

bool tabbedWindowList::scrollDown() {
  if (!getCurrentTab()) return false;
  pageStep(-getCurrentTab()->pageLength);
  return true;
}

void tabbedWindowList::MouseWheel(float delta) {
  tab* t = getCurrentTab();
  if (!t || t->scrollType != SCROLL_VERTICAL) return;
  if (delta < 0) scrollUp();
  else if (delta > 0) scrollDown();
}

// Each entry of the open tab with this id gets its onPress. The item is read again after the call,
// so it has to outlive its callback.
void tabbedWindowList::ButtonDepress(int id) {
  if (tab* t = getCurrentTab()) {
    for (item* it : t->items) {
      for (size_t i = 0; i < it->widgets.size(); ++i) {
        sWidget* w = it->widgets[i];
        if (w->id != id || w->kind != 0) continue;
        auto* b = static_cast<ButtonWidget*>(w);
        if (!b->onPress) continue;
        const size_t before = it->widgets.size();
        b->onPress(it, w, id);
        // A callback that drops widgets must not make the walk skip one.
        const size_t removed = before > it->widgets.size() ? before - it->widgets.size() : 0;
        // With i at 2 and one entry dropped, i becomes 1 and the loop's step returns it to 2. If
        // more entries went than were walked, it restarts at 0.
        i = removed > i + 1 ? static_cast<size_t>(-1) : i - removed;
      }
    }
  }
  // The listener is told after the callbacks have run, even when no entry matched.
  if (listener) listener->CheckTab();
}

void tabbedWindowList::ButtonReleased(int id) {
  tab* t = getCurrentTab();
  if (!t) return;
  // The walk uses a copy of the entry list, so a callback may add entries without upsetting it.
  for (item* it : t->items)
    for (sWidget* w : std::vector<sWidget*>(it->widgets))
      if (w->id == id && w->kind == 0 && static_cast<ButtonWidget*>(w)->onRelease)
        static_cast<ButtonWidget*>(w)->onRelease(it, id);
}

}  // namespace Kivo
