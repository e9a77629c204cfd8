// A widget showing one of several tabs, each a grid of items laid out in
// pages; dragging, the wheel and page steps scroll the open tab, snapping to
// whole pages with an eased motion. Items are drawn, tapped, loaded and
// unloaded through callbacks into the list's listener; an empty one is
// skipped.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"

namespace Kivo {

class Button;
class Graphics;

// Both callbacks have empty bodies, so a listener overrides just the ones it needs.
class ICallBacksListener {
 public:
  virtual ~ICallBacksListener() = default;
  // After every button press the list handles.
  virtual void CheckTab() {}
  virtual void hack(int) {}
};

class tabbedWindowList : public Widget, public ButtonListener {
 public:
  // axisScroll and axisTarget test for SCROLL_HORIZONTAL alone, so a value other than that one
  // moves the tab vertically.
  enum eScrollType { SCROLL_HORIZONTAL = 0, SCROLL_VERTICAL = 1 };
  enum ePageSwitchType { PAGE_SWITCH_PAGES = 2 };

  class item;
  // Items hold their widgets as sWidget pointers, so the virtual destructor is needed for a delete
  // through one to destroy the derived widget, with its callbacks, properly.
  struct sWidget {
    virtual ~sWidget() = default;
    int kind = 0;
    bool added = false;
    int id = 0;
  };
  // The button is a plain pointer and there is no destructor here, so destroying a ButtonWidget
  // does not delete the Button.
  struct ButtonWidget : sWidget {
    Button* button = nullptr;
    std::function<void(item*, sWidget*, int)> onPress;
    std::function<void(item*, int)> onRelease;
    int offsetX = 0, offsetY = 0;
  };

  class item {
   public:
    virtual ~item();
    void addButton(Button* button, std::function<void(item*, sWidget*, int)> onPress,
                   std::function<void(item*, int)> onRelease, int x, int y);

    // Calling an empty std::function throws std::bad_function_call, so each of these has to be
    // tested before it is called.
    std::function<void(Graphics*, item*, int, int)> onDraw;
    std::function<void(item*, int, int)> onClick;
    std::function<void(item*)> onLoadImage, onUnloadImage;
    int x = 0, y = 0, width = 0, height = 0;
    TRect<int> rect, absRect;
    int index = 0, row = 0, col = 0, page = 0;
    int curX = 0, curY = 0;
    bool imageLoaded = false;
    // Clearing this vector drops the pointers without deleting the widgets they point to.
    std::vector<sWidget*> widgets;
  };

  // The setters only store their value. They leave pageLength, itemStep, maxScroll and minScroll
  // as they were, so a changed grid setting does not by itself update the paging numbers.
  class tab {
   public:
    virtual ~tab() = default;
    void addItem(item* it);
    void removeItem(item* it);
    void finish();

    void setItemHeight(int v) { itemHeight = v; }
    void setItemWidth(int v) { itemWidth = v; }
    void setRows(int v) { rows = v; }
    void setCols(int v) { cols = v; }
    void setScrollType(eScrollType v) { scrollType = v; }
    void setPageSwitchType(ePageSwitchType v) { pageSwitchType = v; }
    void setItemShiftOffset(int v) { itemShiftOffset = v; }
    void setFallOff(int v) { fallOff = v; }
    void setScrollSpeed(int v) { scrollSpeed = v; }
    void setItemGAPX(int v) { itemGapX = v; }
    void setItemGAPY(int v) { itemGapY = v; }
    void setImageUnloadRect(TRect<int> r) { imageUnloadRect = r; }

    std::vector<item*> items;
    std::function<void()> onLastPage, onFirstPage, onShowUpPageBtn, onShowDownPageBtn;
    TRect<int> imageUnloadRect{0, 0, 999, 999};
    int cols = 0, rows = 0, itemWidth = 0, itemHeight = 0;
    int pageLength = 0, itemStep = 0, maxScroll = 0, minScroll = 0;
    int itemGapX = 0, itemGapY = 0;
    int itemShiftOffset = 30;
    int scrollSpeed = 10;
    int lastPageIndex = 0;
    int fallOff = 10;
    eScrollType scrollType = SCROLL_HORIZONTAL;
    ePageSwitchType pageSwitchType = PAGE_SWITCH_PAGES;
    // A plain back pointer, null until it is assigned; destroying the tab does not touch the list.
    tabbedWindowList* owner = nullptr;
  };

  explicit tabbedWindowList(ICallBacksListener* listener);
  ~tabbedWindowList() override;

  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float seconds) override;
  void Draw(Graphics* g) override;
  // Adds nothing to the base resize; listRect is a separate rectangle and is not assigned here.
  void Resize(int x, int y, int w, int h) override { Widget::Resize(x, y, w, h); }
  void MouseUp(int x, int y) override;
  void MouseDrag(int x, int y) override;
  void MouseWheel(float delta) override;
  void ButtonDepress(int id) override;
  void ButtonReleased(int id) override;

  void setRect(TRect<int> r);
  tab* createTab();
  void addTab(tab* t);
  tab* getTab(int index);
  // currentTab starts at 0, so before another tab is opened this asks for the tab with key 0.
  tab* getCurrentTab() { return getTab(currentTab); }
  void finishTab(tab* t) {
    if (t) t->finish();
  }
  void openTab(int index, bool);
  bool scrollUp();
  bool scrollDown();

  int ScrollX() const { return scrollX; }
  int ScrollY() const { return scrollY; }
  int TargetX() const { return targetX; }
  int TargetY() const { return targetY; }
  bool AtFirstPage() const { return atFirstPage; }
  bool AtLastPage() const { return atLastPage; }

 private:
  friend class tab;
  void deleteItem(item* it);
  void pageStep(int delta);
  // Returns a reference, so callers can move the offset of the tab's own axis without a branch: a
  // SCROLL_VERTICAL tab gets scrollY. The offsets belong to the list and not to the tab, so tabs
  // share them. The tab must not be null.
  int& axisScroll(tab* t) { return t->scrollType == SCROLL_HORIZONTAL ? scrollX : scrollY; }
  // Makes the same choice of axis as axisScroll, so a position and its target stay a matching pair
  // for one tab.
  int& axisTarget(tab* t) { return t->scrollType == SCROLL_HORIZONTAL ? targetX : targetY; }

  // Ordered by key, and the keys need not be contiguous, so a key is not a position in the map.
  std::map<int, tab*> tabs;
  int currentTab = 0;
  TRect<int> listRect;
  int scrollX = 0, scrollY = 0;
  int dragStartX = 0, dragStartY = 0;
  int lastDragX = 0, lastDragY = 0;
  bool dragging = false;
  int targetX = 0, targetY = 0;
  bool atFirstPage = false, atLastPage = false;
  ICallBacksListener* listener = nullptr;
  bool upPageShown = false;
  bool downPageArmed = true;
};

}  // namespace Kivo
