// Touch, keypad, mouse and text-input dispatch. Window events and replayed
// input become calls of the delegates registered here.
#pragma once

#include <string>
#include <vector>

namespace host {

struct Touch {
  int id = 0;                  // the platform's pointer id
  int index = 0;               // the slot index: 0 for the first finger down
  float x = 0, y = 0;          // location in the view (design points, y down)
  float prevX = 0, prevY = 0;  // previous location in the view
  int button = 1;              // 1 primary (fingers), 2 secondary, 3 middle
};

class TargetedTouchDelegate {
 public:
  virtual ~TargetedTouchDelegate() = default;
  // Answer true to keep receiving this touch.
  virtual bool touchBegan(const Touch& touch) = 0;
  virtual void touchMoved(const Touch& touch) = 0;
  virtual void touchEnded(const Touch& touch) = 0;
  virtual void touchCancelled(const Touch& touch) = 0;
};

class StandardTouchDelegate {
 public:
  virtual ~StandardTouchDelegate() = default;
  virtual void touchesBegan(const std::vector<Touch>& touches) = 0;
  virtual void touchesMoved(const std::vector<Touch>& touches) = 0;
  virtual void touchesEnded(const std::vector<Touch>& touches) = 0;
  virtual void touchesCancelled(const std::vector<Touch>& touches) = 0;
};

class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void keyBackClicked() = 0;
  virtual void keyMenuClicked() = 0;
};

class MouseDelegate {
 public:
  virtual ~MouseDelegate() = default;
  virtual void mouseWheel(float delta) = 0;
  virtual void mouseVisibility(bool visible) = 0;
  virtual void mouseInGameArea(bool inside) = 0;
};

class IMEDelegate {
 public:
  virtual ~IMEDelegate() = default;
  virtual bool canAttachWithIME() = 0;
  virtual void insertText(const char* text, int length) = 0;
  virtual void deleteBackward() {}
};

class InputDispatcher {
 public:
  static InputDispatcher* getInstance();
  // Forgets every delegate and touch (the next getInstance starts afresh).
  static void destroyInstance();

  // Lower priorities are served first; equal ones in the order added.
  // Targeted delegates are served before standard ones.
  void addStandardDelegate(StandardTouchDelegate* d, int priority);
  void addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallowsTouches);
  void addKeypadDelegate(KeypadDelegate* d);
  void addMouseDelegate(MouseDelegate* d);
  // Attaches when the delegate answers canAttachWithIME.
  bool attachIME(IMEDelegate* d);
  // Removes the delegate from every list it is in (any of its bases, or the
  // whole object, may be passed).
  void removeDelegate(void* d);

  // Raw input in frame pixels (origin top-left), by pointer id. Ids not down
  // are ignored by move, end and cancel; an id already down by begin.
  void touchesBegin(int count, const int* ids, const float* xs, const float* ys, int button = 1);
  void touchesMove(int count, const int* ids, const float* xs, const float* ys);
  void touchesEnd(int count, const int* ids, const float* xs, const float* ys);
  void touchesCancel(int count, const int* ids, const float* xs, const float* ys);
  void backKey();
  void menuKey();
  void wheel(float delta);
  void mouseVisibility(bool visible);
  void mouseInGameArea(bool inside);
  // Text goes to the attached IME delegate; empty text is not sent.
  void insertText(const std::string& utf8);
  void deleteBackward();

  // Touches currently down.
  int touchesDown() const;

 private:
  InputDispatcher() = default;
  enum Phase { kBegan, kMoved, kEnded, kCancelled };
  void dispatch(Phase phase, int count, const int* ids, const float* xs, const float* ys,
                int button);
  int freeSlot() const;

  struct Targeted {
    TargetedTouchDelegate* d;
    int priority;
    bool swallows;
    std::vector<int> claimed;  // pointer ids this delegate took at touchBegan
  };
  struct Standard {
    StandardTouchDelegate* d;
    int priority;
  };
  Targeted* findTargeted(TargetedTouchDelegate* d);
  bool hasStandard(StandardTouchDelegate* d) const;

  std::vector<Targeted> targeted_;
  std::vector<Standard> standard_;
  std::vector<KeypadDelegate*> keypad_;
  std::vector<MouseDelegate*> mouse_;
  IMEDelegate* ime_ = nullptr;
  std::vector<Touch> active_;  // touches down, in the order they went down
};

}  // namespace host
