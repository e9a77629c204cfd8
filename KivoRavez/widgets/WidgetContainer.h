// The ordered children of a widget-tree node with its rectangle, dirty state
// and the update and draw recursion. Children run back to front by z-order;
// the list may change while its children are being updated.
#pragma once

#include <functional>
#include <list>

#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/widgets/WidgetFlags.h"

namespace Kivo {

class Graphics;
class Widget;
class WidgetManager;

class WidgetContainer {
 public:
  typedef std::list<Widget*> WidgetList;

  WidgetContainer() = default;
  WidgetContainer(const WidgetContainer&) = delete;
  WidgetContainer& operator=(const WidgetContainer&) = delete;
  virtual ~WidgetContainer();

  virtual TRect<int> GetRect();
  // Strict: rectangles that only touch do not overlap.
  virtual bool Intersects(WidgetContainer* other);
  virtual void AddWidget(Widget* widget);
  virtual void RemoveWidget(Widget* widget);
  virtual bool HasWidget(Widget* widget);
  virtual void DisableWidget(Widget*) {}
  virtual void RemoveAllWidgets(bool deleteThem = false, bool recursive = false);
  virtual void SetFocus(Widget*) {}
  // Depth first in child order: true when a is met before b.
  virtual bool IsBelow(Widget* a, Widget* b);
  virtual void MarkAllDirty();
  virtual void BringToFront(Widget* widget);
  virtual void BringToBack(Widget* widget);
  virtual void PutBehind(Widget* widget, Widget* ref);
  virtual void PutInfront(Widget* widget, Widget* ref);
  virtual TPoint<int> GetAbsPos();
  virtual void MarkDirty();
  virtual void MarkDirtyFull();
  virtual void MarkDirtyFull(WidgetContainer* child);
  virtual void MarkDirty(WidgetContainer* child);
  virtual void AddedToManager(WidgetManager* manager);
  virtual void RemovedFromManager(WidgetManager* manager);
  virtual void Update();
  virtual void UpdateAll(float seconds, ModalFlags* flags);
  virtual void UpdateF(float) {}
  virtual void UpdateFAll(ModalFlags* flags, float seconds);
  virtual void Draw(Graphics*) {}
  virtual void DrawAll(ModalFlags* flags, Graphics* g);
  virtual void SysColorChangedAll();
  virtual void SysColorChanged() {}

  // The hit test, in this container's coordinates.
  Widget* GetWidgetAtHelper(int x, int y, int flags, bool* found, int* localX, int* localY);

  const WidgetList& GetChildren() const { return mWidgets; }
  WidgetManager* GetManager() const { return mWidgetManager; }
  WidgetContainer* GetParent() const { return mParent; }
  bool IsDirty() const { return mDirty; }
  int GetUpdateCount() const { return mUpdateCnt; }

  WidgetList mWidgets;
  WidgetManager* mWidgetManager = nullptr;
  WidgetContainer* mParent = nullptr;
  bool mUpdateIteratorModified = false;
  bool mChildrenFrozen = false;
  int mLastWMUpdateCount = 0;
  int mUpdateCnt = 0;
  bool mDirty = false;
  int mX = 0, mY = 0, mWidth = 0, mHeight = 0;
  bool mHasAlpha = false;
  bool mClip = true;
  FlagsMod mWidgetFlagsMod;
  int mPriority = 0;
  int mZOrder = 0;

 protected:
  // Places the widget by z-order: in front of every child whose z-order is
  // not higher (with behindEqual, behind those of the same z-order).
  void InsertByZOrder(Widget* widget, bool behindEqual);
  // Unlinks a child; the update walk then goes on with the next one.
  void Unlink(WidgetList::iterator it);
  void UnlinkChild(Widget* widget);
  friend class Widget;
  void AfterMove(Widget* widget);
  // Directly behind or in front of ref when both share a z-order, otherwise
  // by z-order.
  void PutNextTo(Widget* widget, Widget* ref, bool inFront);
  // Walks the children back to front; each child is visited at most once per
  // walk even when the list is reordered or shortened under it.
  void WalkChildren(const std::function<void(Widget*)>& visit);

  WidgetList::iterator mUpdateIterator;
  bool mWalking = false;
  unsigned mWalkStamp = 0;  // the walk of the parent that last visited this
};

}  // namespace Kivo
