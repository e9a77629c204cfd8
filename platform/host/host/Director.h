// The director: owns the GL view, sets the 2D projection and the default
// viewport, and carries the end-of-game flag the display reads as quit.
#pragma once

#include "host/GLView.h"

namespace host {

class Director {
 public:
  static Director* getInstance();

  void setOpenGLView(GLView* view);  // owned from here on
  GLView* getOpenGLView() const { return view_; }

  // Projection: orthographic over the design size, y up (0..w, 0..h,
  // -1024..1024); model-view: identity; default viewport.
  void setProjection2D();
  // glViewport over the view's viewport rectangle.
  void setViewport();
  Size getWinSize() const;  // the design size

  // Asks the game to end: the purge-next-loop flag.
  void end() { purgeNextLoop_ = true; }
  bool isPurgeDirectorInNextLoop() const { return purgeNextLoop_; }
  // Releases the view and resets the director to its first state.
  void purge();

 private:
  GLView* view_ = nullptr;
  bool purgeNextLoop_ = false;
};

}  // namespace host
