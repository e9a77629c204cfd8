// The window and its GL ES 2.0 context, from SDL2: a real window when a
// display is present (EGL forced on X11), SDL's offscreen driver otherwise.
#pragma once

#include <string>

namespace host {

class Surface {
 public:
  // Creates the one surface of the process with a current GL ES 2.0 context.
  // headless forces the offscreen driver even when DISPLAY is set.
  static Surface* create(int width, int height, bool headless, const std::string& title);
  static Surface* get();  // null before create
  static void destroy();

  int width() const { return width_; }
  int height() const { return height_; }
  bool headless() const { return headless_; }
  void resize(int width, int height);

  // Presents the back buffer. A screenshot requested with
  // requestScreenshot is read back first.
  void swap();
  void requestScreenshot(const std::string& pngPath);
  // Reads the current back buffer (rows top-down, RGBA) and writes a PNG.
  bool saveScreenshot(const std::string& pngPath);

  // Pumps window events into the touch, keypad, text and mouse dispatchers.
  // Returns false once the window was asked to close.
  bool pollEvents();

 private:
  Surface() = default;
  ~Surface();
  void* window_ = nullptr;   // SDL_Window*
  void* context_ = nullptr;  // SDL_GLContext
  int width_ = 0;
  int height_ = 0;
  bool headless_ = true;
  std::string pendingScreenshot_;
};

}  // namespace host
