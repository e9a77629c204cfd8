/*
 * Tracks which fingers are down and passes touches, keys, mouse events and text to registered
 * delegates. Each touch call goes through dispatch, which updates the list of active touches,
 * offers each touch to the targeted delegates in priority order, and hands what none of them
 * swallowed to the standard delegates as one set. Delegates are held as bare pointers and must be
 * removed before they are destroyed. Callbacks may change the lists, so loops walk copies and look
 * entries up again.
 */
#include "host/Input.h"

#include <algorithm>

#include "host/Director.h"

namespace host {
namespace {

InputDispatcher* gDispatcher = nullptr;

// A delegate may be named by any of its bases or by the whole object.
template <class T>
bool names(T* p, void* d) {
  // The cast to void* gives the address of the whole object, which differs from p when T is not
  // its first base. It reads the object, so registered delegates must still be alive when any
  // delegate is removed.
  return p && (static_cast<void*>(p) == d || dynamic_cast<void*>(p) == d);
}

// Keeps equal priorities in the order they were added.
template <class Entry>
void insertByPriority(std::vector<Entry>& list, Entry e) {
  // Finds the first entry with a greater priority, so lower numbers are served first. Adding a 5
  // to 0, 5, 5, 10 puts it just before the 10.
  auto at = std::upper_bound(list.begin(), list.end(), e.priority,
                             [](int p, const Entry& x) { return p < x.priority; });
  list.insert(at, std::move(e));
}

// Delegates may add or remove delegates while they are called: walk a copy
// and skip whoever has gone meanwhile.
template <class Delegate, class Call>
void notifyEach(const std::vector<Delegate*>& list, Call call) {
  const std::vector<Delegate*> snapshot = list;
  // The list is the live member and the snapshot a copy, so a delegate added during the walk is
  // first called at the next event.
  for (Delegate* d : snapshot)
    if (std::find(list.begin(), list.end(), d) != list.end()) call(d);
}

void toView(float px, float py, float& vx, float& vy) {
  GLView* view = Director::getInstance()->getOpenGLView();
  if (view) {
    view->frameToView(px, py, vx, vy);
  } else {
    // With no view there is no scale to apply, and frame pixels pass through unchanged.
    vx = px;
    vy = py;
  }
}

}  // namespace

InputDispatcher* InputDispatcher::getInstance() {
  if (!gDispatcher) gDispatcher = new InputDispatcher;
  return gDispatcher;
}

void InputDispatcher::destroyInstance() {
  delete gDispatcher;
  gDispatcher = nullptr;
}

void InputDispatcher::addStandardDelegate(StandardTouchDelegate* d, int priority) {
  // A second add is ignored and the first priority stays; to change it, remove the delegate and
  // add it again.
  if (!d || hasStandard(d)) return;
  insertByPriority(standard_, Standard{d, priority});
}

void InputDispatcher::addTargetedDelegate(TargetedTouchDelegate* d, int priority,
                                          bool swallowsTouches) {
  // As with standard delegates, adding again changes neither the priority nor the swallowing.
  if (!d || findTargeted(d)) return;
  insertByPriority(targeted_, Targeted{d, priority, swallowsTouches, {}});
}

void InputDispatcher::addKeypadDelegate(KeypadDelegate* d) {
  if (d && std::find(keypad_.begin(), keypad_.end(), d) == keypad_.end()) keypad_.push_back(d);
}

void InputDispatcher::addMouseDelegate(MouseDelegate* d) {
  if (d && std::find(mouse_.begin(), mouse_.end(), d) == mouse_.end()) mouse_.push_back(d);
}

bool InputDispatcher::attachIME(IMEDelegate* d) {
  // A refusal leaves the delegate attached before in place.
  if (!d || !d->canAttachWithIME()) return false;
  ime_ = d;
  return true;
}

// One call takes the object out of every list and detaches it from text input. Its claims go with
// its targeted entry, so it hears nothing more of touches it had claimed.
void InputDispatcher::removeDelegate(void* d) {
  if (!d) return;
  targeted_.erase(std::remove_if(targeted_.begin(), targeted_.end(),
                                 [d](const Targeted& t) { return names(t.d, d); }),
                  targeted_.end());
  standard_.erase(std::remove_if(standard_.begin(), standard_.end(),
                                 [d](const Standard& s) { return names(s.d, d); }),
                  standard_.end());
  keypad_.erase(std::remove_if(keypad_.begin(), keypad_.end(),
                               [d](KeypadDelegate* k) { return names(k, d); }),
                keypad_.end());
  mouse_.erase(
      std::remove_if(mouse_.begin(), mouse_.end(), [d](MouseDelegate* m) { return names(m, d); }),
      mouse_.end());
  if (names(ime_, d)) ime_ = nullptr;
}

InputDispatcher::Targeted* InputDispatcher::findTargeted(TargetedTouchDelegate* d) {
  for (Targeted& t : targeted_)
    if (t.d == d) return &t;
  return nullptr;
}

bool InputDispatcher::hasStandard(StandardTouchDelegate* d) const {
  for (const Standard& s : standard_)
    if (s.d == d) return true;
  return false;
}

// Returns the lowest index no active touch holds: with 0 and 2 taken it gives 1. The loop ends
// because n touches can fill at most n slots.
int InputDispatcher::freeSlot() const {
  for (int slot = 0;; ++slot) {
    bool used = false;
    for (const Touch& t : active_) used = used || t.index == slot;
    if (!used) return slot;
  }
}

int InputDispatcher::touchesDown() const { return static_cast<int>(active_.size()); }

void InputDispatcher::dispatch(Phase phase, int count, const int* ids, const float* xs,
                               const float* ys, int button) {
  if (count <= 0 || !ids || !xs || !ys) return;
  std::vector<Touch> set;
  for (int i = 0; i < count; ++i) {
    const int id = ids[i];
    auto down =
        std::find_if(active_.begin(), active_.end(), [id](const Touch& t) { return t.id == id; });
    if (phase == kBegan) {
      // A second down for a finger already down is ignored and keeps the first position and slot.
      if (down != active_.end()) continue;
      Touch t;
      t.id = id;
      t.index = freeSlot();
      toView(xs[i], ys[i], t.x, t.y);
      // The previous position starts at the down point, so the first move measures from there.
      t.prevX = t.x;
      t.prevY = t.y;
      t.button = button;
      active_.push_back(t);
      set.push_back(t);
      continue;
    }
    // Moves and ends of a finger that is not down go no further.
    if (down == active_.end()) continue;
    // Checked before the positions change, since a second update would overwrite the previous
    // position and lose part of the movement.
    if (std::any_of(set.begin(), set.end(), [id](const Touch& t) { return t.id == id; }))
      continue;  // named twice in one set
    down->prevX = down->x;
    down->prevY = down->y;
    toView(xs[i], ys[i], down->x, down->y);
    set.push_back(*down);
    // An ended touch is no longer down while its end is delivered, and its
    // slot is free for the next finger.
    if (phase == kEnded || phase == kCancelled) active_.erase(down);
  }
  if (set.empty()) return;

  // Delegates may add or remove delegates while they are called: walk a copy
  // and skip whoever has gone meanwhile.
  std::vector<TargetedTouchDelegate*> targeted;
  // Pointers are copied rather than entries, because a callback can change targeted_ and
  // invalidate references into it.
  for (const Targeted& t : targeted_) targeted.push_back(t.d);
  std::vector<Touch> rest;
  for (const Touch& touch : set) {
    bool swallowed = false;
    for (TargetedTouchDelegate* d : targeted) {
      Targeted* entry = findTargeted(d);
      if (!entry) continue;
      if (phase == kBegan) {
        // Returning true claims the touch; after false it is offered to the next delegate.
        if (!d->touchBegan(touch)) continue;
        // touchBegan may have changed the list, so the old entry pointer cannot be used. A
        // delegate that removed itself gets no claim and swallows nothing.
        entry = findTargeted(d);
        if (!entry) continue;
        entry->claimed.push_back(touch.id);
        swallowed = entry->swallows;
      } else {
        auto claim = std::find(entry->claimed.begin(), entry->claimed.end(), touch.id);
        // Later phases reach only the delegates that claimed this touch when it began.
        if (claim == entry->claimed.end()) continue;
        swallowed = entry->swallows;
        // The swallow flag is read and the claim dropped before the callback, which may remove the
        // delegate and its entry. Dropping the claim also lets the id be reused for a new touch.
        if (phase != kMoved) entry->claimed.erase(claim);
        switch (phase) {
          case kMoved: d->touchMoved(touch); break;
          case kEnded: d->touchEnded(touch); break;
          default: d->touchCancelled(touch); break;
        }
      }
      // A swallowing delegate ends the walk. One that claims without swallowing lets the touch go
      // on to later delegates and to the standard ones.
      if (swallowed) break;
    }
    if (!swallowed) rest.push_back(touch);
  }
  if (rest.empty()) return;

  std::vector<StandardTouchDelegate*> standard;
  for (const Standard& s : standard_) standard.push_back(s.d);
  for (StandardTouchDelegate* d : standard) {
    // An earlier delegate in this loop may have removed this one.
    if (!hasStandard(d)) continue;
    switch (phase) {
      case kBegan: d->touchesBegan(rest); break;
      case kMoved: d->touchesMoved(rest); break;
      case kEnded: d->touchesEnded(rest); break;
      case kCancelled: d->touchesCancelled(rest); break;
    }
  }
}

void InputDispatcher::touchesBegin(int count, const int* ids, const float* xs, const float* ys,
                                   int button) {
  dispatch(kBegan, count, ids, xs, ys, button);
}

void InputDispatcher::touchesMove(int count, const int* ids, const float* xs, const float* ys) {
  // The 0 is not used: only a began touch takes the button argument, and later phases deliver the
  // button stored then.
  dispatch(kMoved, count, ids, xs, ys, 0);
}

void InputDispatcher::touchesEnd(int count, const int* ids, const float* xs, const float* ys) {
  dispatch(kEnded, count, ids, xs, ys, 0);
}

void InputDispatcher::touchesCancel(int count, const int* ids, const float* xs, const float* ys) {
  // A cancelled touch frees its slot and claims just as an ended one does; only the callback
  // differs.
  dispatch(kCancelled, count, ids, xs, ys, 0);
}

void InputDispatcher::backKey() {
  notifyEach(keypad_, [](KeypadDelegate* d) { d->keyBackClicked(); });
}

void InputDispatcher::menuKey() {
  notifyEach(keypad_, [](KeypadDelegate* d) { d->keyMenuClicked(); });
}

void InputDispatcher::wheel(float delta) {
  notifyEach(mouse_, [delta](MouseDelegate* d) { d->mouseWheel(delta); });
}

void InputDispatcher::mouseVisibility(bool visible) {
  notifyEach(mouse_, [visible](MouseDelegate* d) { d->mouseVisibility(visible); });
}

void InputDispatcher::mouseInGameArea(bool inside) {
  notifyEach(mouse_, [inside](MouseDelegate* d) { d->mouseInGameArea(inside); });
}

void InputDispatcher::insertText(const std::string& utf8) {
  // The length counts UTF-8 bytes, not characters: "é" is passed with length 2. Text that arrives
  // with no delegate attached is dropped.
  if (ime_ && !utf8.empty()) ime_->insertText(utf8.c_str(), static_cast<int>(utf8.size()));
}

void InputDispatcher::deleteBackward() {
  if (ime_) ime_->deleteBackward();
}

}  // namespace host
