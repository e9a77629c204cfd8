// The level's power-up bar as the board reaches it: it takes touches and
// drags first, charges an item's use and returns to idle after one. Until
// the bar itself is built this base answers as a bar without items, so a
// board holding it takes no power-up.
#pragma once

class TMatch3Inventory {
 public:
  // 1 hammer, 2 shuffle, 3 vertical line, 4 magic ball.
  enum eItemType {
    ITEM_NONE = 0,
    ITEM_HAMMER = 1,
    ITEM_SHUFFLE = 2,
    ITEM_VERT_LINE = 3,
    ITEM_EXCHANGE = 4
  };
  // What MouseDown did with a touch.
  enum { TOUCH_NOTHING = 0, TOUCH_CANCELLED = 1, TOUCH_HELD = 2, TOUCH_TAPPED = 3 };

  TMatch3Inventory() = default;
  virtual ~TMatch3Inventory() = default;
  TMatch3Inventory(const TMatch3Inventory&) = delete;
  TMatch3Inventory& operator=(const TMatch3Inventory&) = delete;

  virtual int MouseDown(int, int, int) { return TOUCH_NOTHING; }
  // True when the bar took the drag.
  virtual bool MouseDrag(int, int) { return false; }
  virtual void MouseUp(int, int) {}
  // Charges one use; false leaves everything as it was.
  virtual bool ItemUsed(eItemType) { return false; }
  // Ends the aim of the used item.
  virtual int ResetInventory() { return 0; }
  // Non-zero while an item is being taken from the bar.
  virtual int IsTake() { return 0; }
  // An item is dragged over the board, and which one is selected.
  virtual bool IsDragging() const { return false; }
  virtual eItemType GetSelectedItem() const { return ITEM_NONE; }
  // The tutorial's tap on an item.
  virtual void SetTutorialTap() {}
};
