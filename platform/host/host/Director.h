// The director: owns the GL view, sets the 2D projection and the default
// viewport, and carries the end-of-game flag the display reads as quit.
#pragma once

#include "host/GLView.h"

namespace host {

class Director {
 public:
  static Director* getInstance();

  // Owned from here on; a previous, different view is deleted.
  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return view_; }

  // Projection: orthographic over the design size, y up (0..w, 0..h,
  // -1024..1024); model-view: identity; default viewport.
  void setProjection2D();
  // glViewport over the view's viewport rectangle (nothing without a view).
  void setViewport();
  Size getWinSize() const;  // the design size

  // Asks the game to end: the purge-next-loop flag.
  void end() { purgeNextLoop_ = true; }
  bool isPurgeDirectorInNextLoop() const { return purgeNextLoop_; }
  // Releases the view and resets the director to its first state.
  void purge();

 private:
  Director() = default;
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  GLView* view_ = nullptr;
  bool purgeNextLoop_ = false;
};

}  // namespace host
