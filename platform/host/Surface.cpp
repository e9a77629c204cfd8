/*
 * Owns the one SDL window and its GL ES 2.0 context, feeds SDL events to the input dispatcher and
 * presents frames. Creation starts SDL video for a real window or offscreen, then makes the
 * window, the context and the surface in that order. Size changes are stored in pixels and passed
 * on to a handler or the director's view. A frame loop polls events, draws and swaps, and a
 * requested screenshot is taken at the swap. Destruction frees the shaders while the context is
 * still current, then the context, then the window.
 */
#include "host/Surface.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <android/log.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/Director.h"
#include "host/GLProgram.h"
#include "host/GLState.h"
#include "host/Input.h"
#include "host/Texture2D.h"

namespace host {
namespace {

const char* kTag = "host";
// At most one surface exists; create refuses a second until destroy has run.
Surface* gSurface = nullptr;

SDL_Window* createWindow(const std::string& title, int width, int height, bool headless) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                          height, flags);
}

// SDL video and its GL library stay up once started, for the process's life:
// unloading EGL terminates Mesa's display and unloads its driver, whose
// process-lifetime allocations then show up as leaks of unknown origin.
bool gVideoUp = false;
// Kept apart from gVideoOffscreen so that asking again for the same thing does not restart video,
// even if SDL chose the offscreen driver for a window request.
bool gVideoAskedWindow = false;  // what the running video was started for
bool gVideoOffscreen = false;    // what it became (the environment may differ)

bool startVideo(bool wantWindow) {
  if (gVideoUp && gVideoAskedWindow == wantWindow) return true;
  if (gVideoUp) {
    // Another driver was asked for: only a restart can switch.
    SDL_GL_UnloadLibrary();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    gVideoUp = false;
  }
  if (wantWindow) {
    // Undoes the offscreen override that an earlier headless start may have left.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // GL ES through EGL, as on the device, not through GLX.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  } else {
    // Override priority makes the hint win over a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  }
  // Fingers arrive as touches of their own; no mouse copies of them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "SDL video init failed: %s", SDL_GetError());
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // An unknown driver counts as offscreen, so no visible window is expected from it.
  gVideoOffscreen = !driver || std::strcmp(driver, "offscreen") == 0;
  SDL_GL_ResetAttributes();
  // Needed before the library is loaded, as SDL's EGL code picks the GL ES library by this
  // profile.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "GL library load failed: %s", SDL_GetError());
    // Takes back the init above, so that gVideoUp, still false, stays true to the facts and a
    // later call can start afresh.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  gVideoUp = true;
  gVideoAskedWindow = wantWindow;
  return true;
}

// 0 stands for a button that is not handled. pollEvents also uses 0 for "no button held", so a
// real button must not map to it.
int mouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

}  // namespace

Surface* Surface::create(int width, int height, bool headless, const std::string& title) {
  if (gSurface) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "surface already created");
    return nullptr;
  }
  if (width <= 0 || height <= 0) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "surface size %dx%d is empty", width, height);
    return nullptr;
  }
  const char* display = std::getenv("DISPLAY");
  // A visible window needs a non-empty DISPLAY; without one the surface falls back to offscreen
  // instead of failing.
  const bool wantWindow = !headless && display && *display;
  if (!startVideo(wantWindow)) return nullptr;
  const bool offscreen = gVideoOffscreen;
  const char* driver = SDL_GetCurrentVideoDriver();

  // SDL reads these attributes when it makes the window and context, so they are set afresh here,
  // also when startVideo returned early.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  // Goes by the driver that is running, not by the headless argument: a window request may have
  // ended up offscreen.
  SDL_Window* window = createWindow(title, width, height, offscreen);
  if (!window) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "window creation failed: %s", SDL_GetError());
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "GL ES 2.0 context creation failed: %s",
                        SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  // Offscreen swaps do not wait for a display refresh; on screen they are synchronised to it.
  SDL_GL_SetSwapInterval(offscreen ? 0 : 1);

  Surface* s = new Surface();
  s->window_ = window;
  s->context_ = context;
  s->headless_ = offscreen;
  s->title_ = title;
  // Only reads the size. Nobody is notified, as the surface is not yet available through get().
  s->updateSize(false);
  gSurface = s;
  // Whatever GL state an earlier context left in the cache is gone.
  gl::invalidateStateCache();
  glViewport(0, 0, s->width_, s->height_);
  __android_log_print(ANDROID_LOG_INFO, kTag, "surface %dx%d on %s: %s, %s", s->width_, s->height_,
                      driver ? driver : "?", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return s;
}

Surface* Surface::get() { return gSurface; }

void Surface::destroy() {
  if (!gSurface) return;
  // Deleting GL objects acts on the current context, so this one must be current before the shader
  // cache goes.
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(gSurface->window_), gSurface->context_);
  ShaderCache::destroyInstance();
  gl::invalidateStateCache();
  delete gSurface;
  gSurface = nullptr;
}

Surface::~Surface() {
  // Detaches the context from the thread before it is deleted. SDL video itself is left running
  // for the next create.
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), nullptr);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

void Surface::updateSize(bool notify) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  // Falls back to window units if the drawable reports no size.
  if (w <= 0 || h <= 0) SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
  const bool changed = w != width_ || h != height_;
  width_ = w;
  height_ = h;
  // The new size is stored before this test, so handlers already see it. An event that repeats the
  // known size notifies nobody.
  if (!notify || !changed) return;
  // A handler replaces the default: the view is only resized if none is set.
  if (resizeHandler_) {
    resizeHandler_(w, h);
  } else if (GLView* view = Director::getInstance()->getOpenGLView()) {
    view->setFrameSize(static_cast<float>(w), static_cast<float>(h));
  }
}

void Surface::resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  SDL_Window* window = static_cast<SDL_Window*>(window_);
  if (headless_) {
    // The offscreen driver's surface keeps the size it was made with, so a
    // new window of the new size takes over the context.
    SDL_Window* next = createWindow(title_, width, height, true);
    // The context moves to the new window first. If that fails, the old window is still there and
    // is made current again, so the surface keeps its old size.
    if (!next || SDL_GL_MakeCurrent(next, context_) != 0) {
      __android_log_print(ANDROID_LOG_ERROR, kTag, "surface resize to %dx%d failed: %s", width,
                          height, SDL_GetError());
      if (next) SDL_DestroyWindow(next);
      SDL_GL_MakeCurrent(window, context_);
      return;
    }
    // Only now is the old window without a context and free to go.
    SDL_DestroyWindow(window);
    window_ = next;
  } else {
    SDL_SetWindowSize(window, width, height);
  }
  // Reads the size back from SDL, as the window system need not grant what was asked. If a size
  // event follows with the same values, it has no further effect.
  updateSize(true);
}

void Surface::swap() {
  // Captured before the swap, because the back buffer's contents are undefined after it.
  if (!pendingScreenshot_.empty()) {
    std::string target;
    // Emptied before saving, so a request is tried once and a failing path is not retried each
    // frame.
    target.swap(pendingScreenshot_);
    if (!saveScreenshot(target))
      __android_log_print(ANDROID_LOG_ERROR, kTag, "screenshot \"%s\" failed", target.c_str());
  }
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

// Holds one request: a second before the next swap replaces the first, and an empty path cancels
// it.
void Surface::requestScreenshot(const std::string& pngPath) { pendingScreenshot_ = pngPath; }

bool Surface::saveScreenshot(const std::string& pngPath) {
  // Framebuffer 0 is the window's own; the PNG is written without alpha.
  const std::vector<unsigned char> pixels = readFramebufferPixels(0, width_, height_);
  if (pixels.empty()) return false;
  return writePNG(pngPath, pixels.data(), width_, height_, false);
}

// Translates SDL's arbitrary 64-bit finger ids into small touch ids that stay the same while the
// finger is down. Returns -1 for an unknown finger unless create is set.
int Surface::fingerSlot(long long fingerId, bool create) {
  for (const auto& f : fingers_)
    if (f.first == fingerId) return f.second;
  if (!create) return -1;
  // The lowest free id from 1: id 0 is the mouse.
  int id = 1;
  // With ids 1 and 3 in use this stops at 2, so ids are reused and stay small.
  while (
      std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
    ++id;
  fingers_.emplace_back(fingerId, id);
  return id;
}

// Drains the whole event queue without waiting. Once a close was seen it returns false on every
// later call too, since nothing here resets closed_.
bool Surface::pollEvents() {
  SDL_Window* window = static_cast<SDL_Window*>(window_);
  InputDispatcher* input = InputDispatcher::getInstance();
  int windowW = 0, windowH = 0;
  // For a window 400 units wide with an 800 pixel drawable the factor is 2, so a click at x = 100
  // is sent as 200.
  SDL_GetWindowSize(window, &windowW, &windowH);
  // Mouse positions come in window units; a high-DPI drawable is larger.
  const float toPixelX = windowW > 0 ? static_cast<float>(width_) / windowW : 1.0f;
  const float toPixelY = windowH > 0 ? static_cast<float>(height_) / windowH : 1.0f;
  const int mouseId = 0;

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: closed_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          closed_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_ENTER ||
                   e.window.event == SDL_WINDOWEVENT_LEAVE) {
          input->mouseInGameArea(e.window.event == SDL_WINDOWEVENT_ENTER);
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          updateSize(true);
          SDL_GetWindowSize(window, &windowW, &windowH);
        }
        break;
      case SDL_MOUSEBUTTONDOWN: {
        // One button at a time acts as touch 0; further presses are ignored until the first is
        // released.
        if (e.button.which == SDL_TOUCH_MOUSEID || mouseButton_ != 0) break;
        const int button = mouseButton(e.button.button);
        if (!button) break;
        mouseButton_ = button;
        const float x = e.button.x * toPixelX, y = e.button.y * toPixelY;
        input->touchesBegin(1, &mouseId, &x, &y, button);
        break;
      }
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID || mouseButton_ == 0) break;
        const float x = e.motion.x * toPixelX, y = e.motion.y * toPixelY;
        input->touchesMove(1, &mouseId, &x, &y);
        break;
      }
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || mouseButton_ == 0) break;
        // Only the button that began the touch can end it, so each begin is matched by its own
        // end.
        if (mouseButton(e.button.button) != mouseButton_) break;
        mouseButton_ = 0;
        const float x = e.button.x * toPixelX, y = e.button.y * toPixelY;
        input->touchesEnd(1, &mouseId, &x, &y);
        break;
      }
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        float delta = e.wheel.preciseY;
        // Flipped ("natural") scrolling reports the opposite sign; negating it gives one direction
        // for all devices.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
        if (delta != 0) input->wheel(delta);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Only a finger going down may claim a slot, so a stray move or lift does not start a
        // touch.
        const int id =
            fingerSlot(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
        if (id < 0) break;  // a finger that went down before we listened
        // SDL gives finger positions as fractions from 0 to 1, unlike mouse positions, so they
        // scale by the pixel size directly.
        const float x = e.tfinger.x * width_, y = e.tfinger.y * height_;
        if (e.type == SDL_FINGERDOWN) {
          input->touchesBegin(1, &id, &x, &y, 1);
        } else if (e.type == SDL_FINGERMOTION) {
          input->touchesMove(1, &id, &x, &y);
        } else {
          // The end is sent before the slot is freed; afterwards the id may go to the next finger.
          input->touchesEnd(1, &id, &x, &y);
          for (size_t i = 0; i < fingers_.size(); ++i)
            if (fingers_[i].second == id) {
              fingers_.erase(fingers_.begin() + static_cast<long>(i));
              break;
            }
        }
        break;
      }
      case SDL_KEYDOWN:
        // Auto-repeat is dropped, so a held key acts once, backspace included.
        if (e.key.repeat) break;
        switch (e.key.keysym.sym) {
          case SDLK_ESCAPE:
          case SDLK_AC_BACK: input->backKey(); break;
          case SDLK_MENU:
          case SDLK_F1: input->menuKey(); break;
          case SDLK_BACKSPACE: input->deleteBackward(); break;
          default: break;
        }
        break;
      case SDL_TEXTINPUT:
        // Typed characters arrive here as UTF-8, separately from the key events above.
        if (e.text.text[0]) input->insertText(e.text.text);
        break;
      default: break;
    }
  }
  return !closed_;
}

}  // namespace host
