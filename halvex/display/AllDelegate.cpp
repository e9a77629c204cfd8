/*
 * Converts host input callbacks into zeroed MEvent records and passes them straight to
 * MDisplay::dispatchEvent. A finger is reported twice, as mouse-style events by the touch methods
 * and as multi-touch records by the touches methods, because the constructor registers the same
 * object for both kinds. Records live on the stack and are delivered within the host's call, so
 * nothing is queued and a receiver must not keep the pointer.
 */
#include "halvex/display/AllDelegate.h"

#include "halvex/display/MDisplay.h"
#include "halvex/util/MUtf8.h"

namespace {

MEvent pointer(int type, const host::Touch& t, bool withButton) {
  MEvent e = makeEvent(type);
  e.x = static_cast<int32_t>(t.x);
  e.y = static_cast<int32_t>(t.y);
  if (withButton) e.button = t.button;
  return e;
}

// Sends one event per touch in the set. touchSetSize is the size of this set, while touchCount is
// whatever the caller passes: a moved set of one, arriving while three fingers are down, gives
// touchSetSize 1 and touchCount 3.
void touchSet(const std::vector<host::Touch>& touches, int phase, int count) {
  for (const host::Touch& t : touches) {
    MEvent e = makeEvent(K_EVENT_MULTITOUCH);
    e.touch.touchPhase = phase;
    e.touch.touchCount = count;
    e.touch.touchIndex = t.index;
    e.touch.touchSetSize = static_cast<int32_t>(touches.size());
    e.touch.touchX = static_cast<int32_t>(t.x);
    e.touch.touchY = static_cast<int32_t>(t.y);
    e.touch.touchPrevX = static_cast<int32_t>(t.prevX);
    e.touch.touchPrevY = static_cast<int32_t>(t.prevY);
    MDisplay::dispatchEvent(e);
  }
}

}  // namespace

AllDelegate::AllDelegate() {
  host::InputDispatcher* d = host::InputDispatcher::getInstance();
  // Every touch gives both its single-touch and its multi-touch events.
  d->addStandardDelegate(this, 1);
  d->addTargetedDelegate(this, 1, false);
  d->addKeypadDelegate(this);
  d->addMouseDelegate(this);
  d->attachIME(this);
}

AllDelegate::~AllDelegate() { host::InputDispatcher::getInstance()->removeDelegate(this); }

bool AllDelegate::touchBegan(const host::Touch& touch) {
  MEvent e = pointer(K_EVENT_MOUSEDOWN, touch, true);
  MDisplay::dispatchEvent(e);
  return true;
}

// With two fingers down, a move of index 1 is dropped; once touchesDown() is back to 1, a
// remaining finger of index 1 does move the pointer.
void AllDelegate::touchMoved(const host::Touch& touch) {
  // Only the first finger drives the pointer.
  if (host::InputDispatcher::getInstance()->touchesDown() > 1 && touch.index > 0) return;
  MEvent e = pointer(K_EVENT_MOUSEMOVE, touch, false);
  MDisplay::dispatchEvent(e);
}

void AllDelegate::touchEnded(const host::Touch& touch) {
  MEvent e = pointer(K_EVENT_MOUSEUP, touch, true);
  MDisplay::dispatchEvent(e);
}

void AllDelegate::touchCancelled(const host::Touch&) {}

void AllDelegate::touchesBegan(const std::vector<host::Touch>& touches) {
  touchSet(touches, 0, static_cast<int>(touches.size()));
}

void AllDelegate::touchesMoved(const std::vector<host::Touch>& touches) {
  touchSet(touches, 1, host::InputDispatcher::getInstance()->touchesDown());
}

void AllDelegate::touchesEnded(const std::vector<host::Touch>& touches) {
  touchSet(touches, 2, static_cast<int>(touches.size()));
}

// These events carry nothing but their type, so a set of three sends three identical records.
void AllDelegate::touchesCancelled(const std::vector<host::Touch>& touches) {
  for (size_t i = 0; i < touches.size(); ++i) {
    MEvent e = makeEvent(K_EVENT_TOUCH_CANCEL);
    MDisplay::dispatchEvent(e);
  }
}

// The back key is reported as a release alone, with no K_EVENT_KEYDOWN before it.
void AllDelegate::keyBackClicked() {
  MEvent e = makeEvent(K_EVENT_KEYUP);
  e.portableKey = K_VK_BACK;
  MDisplay::dispatchEvent(e);
}

void AllDelegate::mouseWheel(float delta) {
  MEvent e = makeEvent(K_EVENT_WHEEL);
  e.wheelDelta = delta;
  MDisplay::dispatchEvent(e);
}

void AllDelegate::insertText(const char* text, int length) {
  if (!text || length <= 0) return;
  // The first UTF-16 code unit of the text.
  const std::wstring units = MUtf8::toWide(std::string(text, static_cast<size_t>(length)));
  MEvent e = makeEvent(K_EVENT_UNICHAR);
  e.unicodeChar = static_cast<int32_t>(units[0]);
  MDisplay::dispatchEvent(e);

  // The record is started afresh so that unicodeChar does not carry over. For "é" in UTF-8 the
  // first event holds 233, and this one holds 195, the first byte.
  e = makeEvent(K_EVENT_CHAR_BYTE);
  e.character = static_cast<uint8_t>(text[0]);
  MDisplay::dispatchEvent(e);
}
