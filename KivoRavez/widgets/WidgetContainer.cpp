/*
 * Keeps a node's children in a list sorted back to front and carries the update, draw, dirty and
 * hit-test passes through the tree. Dirty marks climb through mParent to the root, which alone
 * works out which of its direct children overlap and need repainting as well. Update and draw
 * change the flags for one subtree and restore them on the way back. The update passes run through
 * WalkChildren, which cooperates with Unlink so that a child may leave or move while it is being
 * visited.
 */
#include "KivoRavez/widgets/WidgetContainer.h"

#include <algorithm>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/widgets/Widget.h"
#include "KivoRavez/widgets/WidgetManager.h"

namespace Kivo {

namespace {

// Shared by all containers and raised before use: the first walk gets 1, which a new widget's
// stamp of 0 cannot match.
unsigned gWalkStamp = 0;

bool Overlap(const TRect<int>& a, const TRect<int>& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

// Children are not deleted here. The mParent test spares a child that was since added to another
// container, because AddWidget does not unlink it from the old one.
WidgetContainer::~WidgetContainer() {
  for (Widget* w : mWidgets)
    if (w->mParent == this) w->mParent = nullptr;
}

void WidgetContainer::UnlinkChild(Widget* widget) {
  auto it = std::find(mWidgets.begin(), mWidgets.end(), widget);
  if (it != mWidgets.end()) Unlink(it);
}

TRect<int> WidgetContainer::GetRect() { return TRect<int>(mX, mY, mWidth, mHeight); }

bool WidgetContainer::Intersects(WidgetContainer* other) {
  return other && Overlap(GetRect(), other->GetRect());
}

// With A, B, C of equal z-order, suppose visiting B brings it to the front. Unlink moves the
// iterator on to C and sets the modified flag, so the loop does not step again and C is not
// skipped. B is then met a second time at the end, where its stamp stops a second visit.
void WidgetContainer::WalkChildren(const std::function<void(Widget*)>& visit) {
  // A walk started from inside another walk of this container keeps the outer
  // one's place.
  const bool wasWalking = mWalking;
  const WidgetList::iterator outer = mUpdateIterator;
  const bool outerModified = mUpdateIteratorModified;
  const unsigned stamp = ++gWalkStamp;
  mWalking = true;
  mUpdateIterator = mWidgets.begin();
  while (mUpdateIterator != mWidgets.end()) {
    Widget* child = *mUpdateIterator;
    mUpdateIteratorModified = false;
    if (child->mWalkStamp != stamp) {
      child->mWalkStamp = stamp;
      visit(child);
    }
    if (!mUpdateIteratorModified) ++mUpdateIterator;
  }
  mWalking = wasWalking;
  mUpdateIterator = outer;
  mUpdateIteratorModified = outerModified;
}

// Relies on the list being sorted already. Inserting z-order 1 into 0, 1, 1, 2 lands just before
// the 2, or with behindEqual just after the 0. Changing mZOrder on a linked widget moves nothing
// until it is inserted again.
void WidgetContainer::InsertByZOrder(Widget* widget, bool behindEqual) {
  // Back to front: skip every child that stays behind the widget.
  auto it = mWidgets.begin();
  while (it != mWidgets.end() &&
         (behindEqual ? (*it)->mZOrder < widget->mZOrder : (*it)->mZOrder <= widget->mZOrder))
    ++it;
  mWidgets.insert(it, widget);
}

void WidgetContainer::Unlink(WidgetList::iterator it) {
  // Erasing from a std::list invalidates only the erased node's iterator, so a walk standing on
  // this node has to step on first.
  if (mWalking && it == mUpdateIterator) {
    ++mUpdateIterator;
    mUpdateIteratorModified = true;
  }
  mWidgets.erase(it);
}

void WidgetContainer::AfterMove(Widget* widget) { widget->OrderInManagerChanged(); }

void WidgetContainer::AddWidget(Widget* widget) {
  if (!widget || HasWidget(widget)) return;
  InsertByZOrder(widget, false);
  widget->mWidgetManager = mWidgetManager;
  widget->mParent = this;
  if (mWidgetManager) {
    // The widget is linked and has its parent by now, which MarkDirtyFull needs to climb to the
    // root. The mouse is re-evaluated because the newcomer may lie under a resting pointer.
    widget->AddedToManager(mWidgetManager);
    widget->MarkDirtyFull();
    mWidgetManager->RehupMouse();
  }
  MarkDirty();
}

void WidgetContainer::RemoveWidget(Widget* widget) {
  auto it = std::find(mWidgets.begin(), mWidgets.end(), widget);
  if (it == mWidgets.end()) return;
  // The helper runs while the widget is still linked and still has its parent and manager. The
  // widget itself is not deleted.
  widget->WidgetRemovedHelper();
  widget->mParent = nullptr;
  if (mWidgetManager) mWidgetManager->ClearMouseIn();
  Unlink(std::find(mWidgets.begin(), mWidgets.end(), widget));
}

bool WidgetContainer::HasWidget(Widget* widget) {
  return std::find(mWidgets.begin(), mWidgets.end(), widget) != mWidgets.end();
}

void WidgetContainer::RemoveAllWidgets(bool deleteThem, bool recursive) {
  while (!mWidgets.empty()) {
    Widget* child = mWidgets.front();
    RemoveWidget(child);
    if (recursive) child->RemoveAllWidgets(deleteThem, recursive);
    if (deleteThem) delete child;
  }
}

bool WidgetContainer::IsBelow(Widget* a, Widget* b) {
  // 1: a met first, 2: b met first, 0: neither yet.
  struct Walk {
    // A widget is compared before its children are searched, so a parent counts as below its
    // descendants. If a and b are the same widget in the tree the result is 1, and if neither is
    // found it is 0.
    static int Find(WidgetContainer* c, Widget* a, Widget* b) {
      for (Widget* w : c->mWidgets) {
        if (w == a) return 1;
        if (w == b) return 2;
        if (int r = Find(w, a, b)) return r;
      }
      return 0;
    }
  };
  return Walk::Find(this, a, b) == 1;
}

void WidgetContainer::MarkAllDirty() {
  MarkDirty();
  for (Widget* w : mWidgets) {
    // Set before the recursion: the child's own MarkDirty then finds it dirty already and returns,
    // instead of climbing to the root again for each descendant.
    w->mDirty = true;
    w->MarkAllDirty();
  }
}

void WidgetContainer::BringToFront(Widget* widget) {
  auto it = std::find(mWidgets.begin(), mWidgets.end(), widget);
  if (it == mWidgets.end()) return;
  Unlink(it);
  InsertByZOrder(widget, false);
  AfterMove(widget);
}

void WidgetContainer::BringToBack(Widget* widget) {
  auto it = std::find(mWidgets.begin(), mWidgets.end(), widget);
  if (it == mWidgets.end()) return;
  Unlink(it);
  InsertByZOrder(widget, true);
  AfterMove(widget);
}

void WidgetContainer::PutNextTo(Widget* widget, Widget* ref, bool inFront) {
  if (widget == ref) return;
  auto it = std::find(mWidgets.begin(), mWidgets.end(), widget);
  if (it == mWidgets.end() || !HasWidget(ref)) return;
  Unlink(it);
  auto r = std::find(mWidgets.begin(), mWidgets.end(), ref);
  // Adjacency to ref is only possible within one z-order. Otherwise z-order wins: a widget of 1
  // put in front of a ref of 5 still ends up behind it, at the front of the other 1s.
  if ((*r)->mZOrder == widget->mZOrder)
    mWidgets.insert(inFront ? std::next(r) : r, widget);
  else
    InsertByZOrder(widget, !inFront);
  AfterMove(widget);
}

void WidgetContainer::PutBehind(Widget* widget, Widget* ref) { PutNextTo(widget, ref, false); }

void WidgetContainer::PutInfront(Widget* widget, Widget* ref) { PutNextTo(widget, ref, true); }

TPoint<int> WidgetContainer::GetAbsPos() {
  TPoint<int> p(mX, mY);
  if (mParent) {
    TPoint<int> q = mParent->GetAbsPos();
    p.x += q.x;
    p.y += q.y;
  }
  return p;
}

void WidgetContainer::MarkDirty() {
  if (mParent)
    mParent->MarkDirty(this);
  else
    mDirty = true;
}

void WidgetContainer::MarkDirtyFull() {
  if (mParent)
    mParent->MarkDirtyFull(this);
  else
    mDirty = true;
}

void WidgetContainer::MarkDirty(WidgetContainer* child) {
  // An already dirty child ends the climb early. Otherwise each ancestor is marked on the way up,
  // and only the root goes on to the overlap test.
  if (child->mDirty) return;
  MarkDirty();
  child->mDirty = true;
  if (mParent) return;
  // What lies behind shows through an alpha child, so those widgets must be repainted first.
  if (child->mHasAlpha) {
    MarkDirtyFull(child);
    return;
  }
  auto it = std::find(mWidgets.begin(), mWidgets.end(), child);
  if (it == mWidgets.end()) return;
  for (++it; it != mWidgets.end(); ++it) {
    Widget* w = *it;
    if (w->mVisible && w->Intersects(child)) w->mDirty = true;
  }
}

// Has no early return for a dirty child, since a plain MarkDirty may have marked it without
// marking the widgets behind it.
void WidgetContainer::MarkDirtyFull(WidgetContainer* child) {
  MarkDirtyFull();
  child->mDirty = true;
  if (mParent) return;
  auto it = std::find(mWidgets.begin(), mWidgets.end(), child);
  if (it == mWidgets.end()) return;

  // The child's rectangle within the manager's area: its top-left and
  // bottom-right pixels decide whether a widget behind covers it all.
  TRect<int> area = GetRect().Intersection(child->GetRect());
  // In an 800x600 manager at the origin, a 200x200 child at (700, 500) leaves a 100x100 area with
  // corners (700, 500) and (799, 599).
  const int x1 = area.x, y1 = area.y;
  const int x2 = area.x + area.width - 1, y2 = area.y + area.height - 1;
  for (auto back = it; back != mWidgets.begin();) {
    Widget* w = *--back;
    if (!w->mVisible) continue;
    if (!w->mHasTransparencies && !w->mHasAlpha && area.width > 0 && area.height > 0 &&
        w->Contains(x1, y1) && w->Contains(x2, y2)) {
      w->mDirty = true;
      break;
    }
    if (w->Intersects(child)) w->mDirty = true;
  }
  for (auto front = std::next(it); front != mWidgets.end(); ++front) {
    Widget* w = *front;
    if (w->mVisible && w->Intersects(child)) w->mDirty = true;
  }
}

void WidgetContainer::AddedToManager(WidgetManager* manager) {
  for (Widget* w : mWidgets) {
    w->mWidgetManager = manager;
    w->AddedToManager(manager);
    MarkDirty();
  }
}

void WidgetContainer::RemovedFromManager(WidgetManager* manager) {
  for (Widget* w : mWidgets) {
    // Hover, press and focus are given up while the widget still knows its manager; the pointer is
    // cleared last, after its subtree.
    manager->DisableWidget(w);
    manager->ClearMouseIn();
    w->RemovedFromManager(manager);
    w->mWidgetManager = nullptr;
  }
}

void WidgetContainer::Update() { ++mUpdateCnt; }

void WidgetContainer::UpdateAll(float seconds, ModalFlags* flags) {
  AutoModalFlags saved(flags, mWidgetFlagsMod);
  if (flags->GetFlags() & WIDGETFLAGS_MARK_DIRTY) MarkDirty();
  if (!mWidgetManager) return;
  // Limits Update to once per manager count, however often this pass runs. Without the update flag
  // the count is not used up.
  if ((flags->GetFlags() & WIDGETFLAGS_UPDATE) &&
      mWidgetManager->GetWMUpdateCount() != mLastWMUpdateCount) {
    mLastWMUpdateCount = mWidgetManager->GetWMUpdateCount();
    Update();
  }
  WalkChildren([&](Widget* child) {
    if (mChildrenFrozen)
      child->MarkDirty();
    else
      child->UpdateAll(seconds, flags);
  });
}

// Unlike UpdateAll, this has no once-per-count guard, so UpdateF runs on each pass whose flags
// allow it.
void WidgetContainer::UpdateFAll(ModalFlags* flags, float seconds) {
  AutoModalFlags saved(flags, mWidgetFlagsMod);
  if (flags->GetFlags() & WIDGETFLAGS_UPDATE) UpdateF(seconds);
  WalkChildren([&](Widget* child) {
    if (mChildrenFrozen)
      child->MarkDirty();
    else
      child->UpdateFAll(flags, seconds);
  });
}

void WidgetContainer::DrawAll(ModalFlags* flags, Graphics* g) {
  // Overlays of lower priority must be painted before this widget so that it covers them; those of
  // equal priority keep waiting.
  if (mWidgetManager && mPriority > mWidgetManager->GetMinDeferredOverlayPriority())
    mWidgetManager->FlushDeferredOverlayWidgets(mPriority);
  AutoModalFlags saved(flags, mWidgetFlagsMod);
  if (mClip && (flags->GetFlags() & WIDGETFLAGS_CLIP)) g->ClipRect(0, 0, mWidth, mHeight);
  if (flags->GetFlags() & WIDGETFLAGS_DRAW) {
    if (mWidgets.empty()) {
      Draw(g);
    } else {
      GraphicsAutoState state(g);
      Draw(g);
    }
  }
  // A plain loop, not WalkChildren: drawing must not unlink the child being drawn. Hidden children
  // keep their dirty flag.
  for (Widget* child : mWidgets) {
    if (!child->mVisible) continue;
    GraphicsAutoState state(g);
    g->Translate(child->mX, child->mY);
    child->DrawAll(flags, g);
    child->mDirty = false;
  }
}

void WidgetContainer::SysColorChangedAll() {
  SysColorChanged();
  for (Widget* w : mWidgets) w->SysColorChangedAll();
}

Widget* WidgetContainer::GetWidgetAtHelper(int x, int y, int flags, bool* found, int* localX,
                                           int* localY) {
  ModFlags(flags, mWidgetFlagsMod);
  for (auto it = mWidgets.rbegin(); it != mWidgets.rend(); ++it) {
    Widget* child = *it;
    int childFlags = flags;
    // The child applies the same modifier again on entry, which changes nothing. Testing it here
    // skips a child that refuses the mouse together with its subtree.
    ModFlags(childFlags, child->mWidgetFlagsMod);
    if (!(childFlags & WIDGETFLAGS_ALLOW_MOUSE) || !child->mVisible) continue;
    bool childFound = false;
    Widget* hit = child->GetWidgetAtHelper(x - child->mX, y - child->mY, childFlags, &childFound,
                                           localX, localY);
    if (hit || childFound) {
      if (found) *found = true;
      return hit;
    }
    // Tested after the child's own children, which can therefore be hit outside its rectangle or
    // when it is not mouse-visible itself. A point rejected by IsPointVisible falls through to the
    // siblings behind.
    if (child->mMouseVisible && child->GetInsetRect().Contains(x, y)) {
      if (found) *found = true;
      if (child->IsPointVisible(x - child->mX, y - child->mY)) {
        if (localX) *localX = x - child->mX;
        if (localY) *localY = y - child->mY;
        return child;
      }
    }
  }
  if (found) *found = false;
  return nullptr;
}

}  // namespace Kivo
