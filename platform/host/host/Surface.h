// The window and its GL ES 2.0 context, from SDL2: a real window when a
// display is present (EGL forced on X11), SDL's offscreen driver otherwise.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace host {

class Surface {
 public:
  // Creates the one surface of the process with a current GL ES 2.0 context
  // (RGBA8, no depth). headless forces the offscreen driver even when
  // DISPLAY is set. Null when a surface exists already, the size is empty or
  // SDL fails (logged).
  static Surface* create(int width, int height, bool headless, const std::string& title);
  static Surface* get();  // null before create
  // Deletes the built-in programs, then the context and the window.
  static void destroy();

  // Drawable size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  // True on the offscreen driver.
  bool headless() const { return headless_; }
  // Resizes the window (offscreen: a new window of that size sharing the
  // context), then reports the new size as a window resize does.
  void resize(int width, int height);

  // Called with the new drawable size after the window's size changed. The
  // default, with no handler, sets the director's view frame size (which
  // applies its design resolution policy again).
  using ResizeHandler = std::function<void(int width, int height)>;
  void setResizeHandler(ResizeHandler handler) { resizeHandler_ = std::move(handler); }

  // Presents the back buffer. A screenshot requested with
  // requestScreenshot is read back first.
  void swap();
  void requestScreenshot(const std::string& pngPath);
  // Reads the default framebuffer's back buffer and writes it as an RGB PNG
  // (what the window shows: its alpha is not displayed), top row first.
  bool saveScreenshot(const std::string& pngPath);

  // Pumps window events into host::InputDispatcher: the mouse is touch id 0
  // (left 1, right 2, middle 3), fingers are touches 1, 2, ... in the order
  // they went down; positions in drawable pixels, origin top-left. Escape and
  // AC Back are the back key, Menu and F1 the menu key, Backspace deletes
  // backward; the pointer entering or leaving the window is reported.
  // Returns false once the window was asked to close.
  bool pollEvents();

 private:
  Surface() = default;
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  void updateSize(bool notify);
  int fingerSlot(long long fingerId, bool create);

  void* window_ = nullptr;   // SDL_Window*
  void* context_ = nullptr;  // SDL_GLContext
  int width_ = 0;
  int height_ = 0;
  bool headless_ = true;
  bool closed_ = false;
  int mouseButton_ = 0;  // the button holding touch 0, 0 when up
  std::string title_;
  std::string pendingScreenshot_;
  ResizeHandler resizeHandler_;
  std::vector<std::pair<long long, int>> fingers_;  // SDL finger id, touch id
};

}  // namespace host
