// The one input and life-cycle event record. Producers zero the whole record,
// then set the type and the fields the type uses.
#pragma once

#include <cstdint>
#include <cstring>

enum MEventType {
  K_EVENT_MOUSEMOVE = 1,
  K_EVENT_MOUSEUP = 2,
  K_EVENT_MOUSEDOWN = 3,
  K_EVENT_TOUCH_CANCEL = 4,
  K_EVENT_CHAR_BYTE = 5,
  K_EVENT_KEYDOWN = 6,
  K_EVENT_KEYUP = 7,
  K_EVENT_DBLCLICK = 8,
  K_EVENT_WHEEL = 11,
  K_EVENT_RESERVED_12 = 12,
  K_EVENT_FOREGROUND = 13,
  K_EVENT_BACKGROUND = 14,
  K_EVENT_UNICHAR = 50,
  K_EVENT_MULTITOUCH = 100,
  K_EVENT_VALUES = 101,
  K_EVENT_QUIT = 102,
  K_EVENT_RESERVED_103 = 103,
  K_EVENT_JOYSTICK = 109,
  K_EVENT_HEADTRACKING = 111,
  K_EVENT_HWHEEL = 112,
};

// The portable key of the back key; 100 means unknown.
enum { K_VK_BACK = 24, K_VK_UNKNOWN = 100 };

// The touch block, handed on as one record.
struct stouch_info {
  int32_t touchPhase;  // 0 began, 1 moved, 2 ended
  int32_t touchCount;
  int32_t touchIndex;  // the touch's slot index: 0 for the first finger down
  int32_t touchSetSize;
  int32_t touchX, touchY;
  int32_t touchPrevX, touchPrevY;
};

// The six joystick-motion values, handed on as one record.
struct sjoystick_info {
  int32_t values[6];
};

struct MEvent {
  int32_t type;
  int32_t x;
  int32_t y;
  int32_t button;  // 1 primary, 2 secondary, 3 middle
  float wheelDelta;
  uint8_t character;
  int32_t nativeKey;
  int32_t portableKey;
  int32_t unicodeChar;  // one UTF-16 code unit
  stouch_info touch;
  int32_t values[3];
  sjoystick_info joystick;
  float headTracking[3];
};

// A zeroed record of the given type, as every producer starts one.
inline MEvent makeEvent(int type) {
  MEvent e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  return e;
}
