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

  void addStandardDelegate(StandardTouchDelegate* d, int priority);
  void addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallowsTouches);
  void addKeypadDelegate(KeypadDelegate* d);
  void addMouseDelegate(MouseDelegate* d);
  // Attaches when the delegate answers canAttachWithIME.
  bool attachIME(IMEDelegate* d);
  // Removes the delegate from every list it is in.
  void removeDelegate(void* d);

  // Raw input in frame pixels (origin top-left), by pointer id.
  void touchesBegin(int count, const int* ids, const float* xs, const float* ys, int button = 1);
  void touchesMove(int count, const int* ids, const float* xs, const float* ys);
  void touchesEnd(int count, const int* ids, const float* xs, const float* ys);
  void touchesCancel(int count, const int* ids, const float* xs, const float* ys);
  void backKey();
  void menuKey();
  void wheel(float delta);
  void insertText(const std::string& utf8);

  // Touches currently down.
  int touchesDown() const;

 private:
  InputDispatcher() = default;
  struct Active {
    int id;
    int index;
    float x, y;
    int button;
  };
  template <class Fn>
  void dispatch(int count, const int* ids, const float* xs, const float* ys, int phase, int button);

  struct Targeted {
    TargetedTouchDelegate* d;
    int priority;
    bool swallows;
    std::vector<int> claimed;
  };
  struct Standard {
    StandardTouchDelegate* d;
    int priority;
  };
  std::vector<Targeted> targeted_;
  std::vector<Standard> standard_;
  std::vector<KeypadDelegate*> keypad_;
  std::vector<MouseDelegate*> mouse_;
  IMEDelegate* ime_ = nullptr;
  std::vector<Active> active_;
};

}  // namespace host
