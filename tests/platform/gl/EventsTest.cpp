// Window events pumped into the input dispatcher.
#include <SDL.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "host/GLView.h"
#include "host/Input.h"
#include "tests/support/gl/GLTestSupport.h"

namespace {

// Writes every notification as one line.
class Recorder : public host::StandardTouchDelegate,
                 public host::KeypadDelegate,
                 public host::MouseDelegate,
                 public host::IMEDelegate {
 public:
  // Each test phase compares this whole list with ==, so order counts and an extra or missing
  // notification fails the test.
  std::vector<std::string> log;

  void touchesBegan(const std::vector<host::Touch>& t) override { add("began", t); }
  void touchesMoved(const std::vector<host::Touch>& t) override { add("moved", t); }
  void touchesEnded(const std::vector<host::Touch>& t) override { add("ended", t); }
  void touchesCancelled(const std::vector<host::Touch>& t) override { add("cancelled", t); }
  void keyBackClicked() override { log.push_back("back"); }
  void keyMenuClicked() override { log.push_back("menu"); }
  void mouseWheel(float d) override {
    std::ostringstream os;
    os << "wheel " << d;
    log.push_back(os.str());
  }
  // Not logged, so a visibility change cannot disturb the expected lists.
  void mouseVisibility(bool) override {}
  void mouseInGameArea(bool inside) override { log.push_back(inside ? "enter" : "leave"); }
  bool canAttachWithIME() override { return true; }
  // The string is built from length bytes, so the log shows whether the byte count passed along is
  // right.
  void insertText(const char* text, int length) override {
    log.push_back("text " + std::string(text, static_cast<size_t>(length)));
  }
  void deleteBackward() override { log.push_back("delete"); }

 private:
  // One line per touch, so a notification carrying several touches gives several lines. The button
  // is written only for a press.
  void add(const char* what, const std::vector<host::Touch>& touches) {
    for (const host::Touch& t : touches) {
      std::ostringstream os;
      os << what << " id " << t.id << " at " << t.x << "," << t.y;
      if (std::strcmp(what, "began") == 0) os << " button " << t.button;
      log.push_back(os.str());
    }
  }
};

void pushMouseButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void pushMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

// SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's pixels.
void pushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

void pushKey(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

// y holds the whole steps and preciseY the exact amount: for 1.5 they are 1 and 1.5, so the log
// tells which one was read.
void pushWheel(float y, Uint32 direction) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.preciseY = y;
  e.wheel.direction = direction;
  SDL_PushEvent(&e);
}

class EventsTest : public gltest::SurfaceTest {
 protected:
  void SetUp() override {
    gltest::SurfaceTest::SetUp();
    auto* view = new host::GLView();
    view->setFrameSize(1920, 1080);
    view->setDesignResolutionSize(1024, 768, host::ResolutionPolicy::ExactFit);
    host::Director::getInstance()->setOpenGLView(view);
    host::InputDispatcher* input = host::InputDispatcher::getInstance();
    input->addStandardDelegate(&rec_, 1);
    input->addKeypadDelegate(&rec_);
    input->addMouseDelegate(&rec_);
    ASSERT_TRUE(input->attachIME(&rec_));
    // Drops whatever is queued so far, such as events from opening the window, so that the polls
    // see little but what the test pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    // The dispatcher was given pointers to rec_, so it goes first, while rec_ is still alive.
    host::InputDispatcher::destroyInstance();
    gltest::SurfaceTest::TearDown();
  }
  Recorder rec_;
};

TEST_F(EventsTest, PointerKeysAndTextReachTheDispatcher) {
  // The mouse is touch 0 while a button holds it; positions are converted
  // from frame pixels into design points by the dispatcher.
  pushMotion(10, 10);  // no button: no touch
  // The frame is 1920x1080 and the design 1024x768, so 960 * 1024 / 1920 = 512 and 540 * 768 /
  // 1080 = 384. SDL numbers the right button 3 and the middle one 2; the log expects 2 for right
  // and 3 for middle.
  pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 960, 540);
  pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 960, 540);  // touch 0 is taken
  pushMotion(1920, 0);
  pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1920, 0);  // not the holding button
  pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1920, 0);
  pushMotion(5, 5);
  // The right button's release has freed touch 0, so another button can now take it.
  pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 1080);
  pushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 0, 1080);
  ASSERT_TRUE(surface_->pollEvents());
  const std::vector<std::string> mouse = {
      "began id 0 at 512,384 button 2", "moved id 0 at 1024,0", "ended id 0 at 1024,0",
      "began id 0 at 0,768 button 3",   "ended id 0 at 0,768",
  };
  EXPECT_EQ(rec_.log, mouse);
  rec_.log.clear();

  // Fingers take the lowest free id from 1.
  pushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
  pushFinger(SDL_FINGERDOWN, 78, 0.0f, 0.0f);
  pushFinger(SDL_FINGERMOTION, 78, 0.25f, 0.5f);
  pushFinger(SDL_FINGERUP, 77, 0.5f, 0.25f);
  // Finger 77 has lifted and 78 still holds id 2, so this one gets id 1 again.
  pushFinger(SDL_FINGERDOWN, 79, 1.0f, 1.0f);
  pushFinger(SDL_FINGERMOTION, 80, 0.5f, 0.5f);  // never went down
  pushFinger(SDL_FINGERUP, 78, 0.25f, 0.5f);
  pushFinger(SDL_FINGERUP, 79, 1.0f, 1.0f);
  ASSERT_TRUE(surface_->pollEvents());
  const std::vector<std::string> fingers = {
      "began id 1 at 512,192 button 1", "began id 2 at 0,0 button 1",      "moved id 2 at 256,384",
      "ended id 1 at 512,192",          "began id 1 at 1024,768 button 1", "ended id 2 at 256,384",
      "ended id 1 at 1024,768",
  };
  EXPECT_EQ(rec_.log, fingers);
  // Every finger that went down has been lifted, and the stray motion of finger 80 must not leave
  // a touch behind.
  EXPECT_EQ(host::InputDispatcher::getInstance()->touchesDown(), 0);
  rec_.log.clear();

  pushKey(SDLK_ESCAPE);
  pushKey(SDLK_ESCAPE, true);  // auto-repeat
  pushKey(SDLK_AC_BACK);
  pushKey(SDLK_F1);
  pushKey(SDLK_MENU);
  pushKey(SDLK_a);
  pushKey(SDLK_BACKSPACE);
  pushWheel(1.5f, SDL_MOUSEWHEEL_NORMAL);
  // A flipped wheel reports the opposite sign, so 2 is expected as -2.
  pushWheel(2, SDL_MOUSEWHEEL_FLIPPED);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // Three characters in five UTF-8 bytes, so a length counted in characters would cut the text
  // short.
  std::strcpy(text.text.text, "\xc3\xa9t\xc3\xa9");
  SDL_PushEvent(&text);
  ASSERT_TRUE(surface_->pollEvents());
  // Escape and AC_BACK give one "back" each and the auto-repeat none; F1 and Menu both give
  // "menu"; the plain letter key gives nothing, since text comes only from the text event.
  const std::vector<std::string> rest = {
      "back", "back", "menu", "menu", "delete", "wheel 1.5", "wheel -2", "text \xc3\xa9t\xc3\xa9",
  };
  EXPECT_EQ(rec_.log, rest);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(surface_->pollEvents());
  EXPECT_FALSE(surface_->pollEvents());  // stays closed
}

}  // namespace
