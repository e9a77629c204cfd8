/*
 * Holds the one view the process draws through and turns its sizes into GL state: a projection
 * over the design size, and the viewport. Replacing or purging the view deletes it, so no caller
 * may keep its pointer across either.
 */
#include "host/Director.h"

#include <GLES2/gl2.h>

#include <cmath>

#include "host/MatrixStack.h"

namespace host {

Director* Director::getInstance() {
  static Director director;
  return &director;
}

Director::~Director() { delete view_; }

void Director::setOpenGLView(GLView* view) {
  if (view == view_) return;
  delete view_;
  view_ = view;
}

void Director::setProjection2D() {
  const Size size = getWinSize();
  MatrixStack& projection = projectionStack();
  projection.loadIdentity();
  // Without a design size an ortho would divide by zero.
  if (size.width > 0 && size.height > 0)
    projection.ortho(0, size.width, 0, size.height, -1024, 1024);
  modelViewStack().loadIdentity();
  setViewport();
}

void Director::setViewport() {
  if (!view_) return;
  const Rect r = view_->getViewPortRect();
  // Edges are rounded, then subtracted: x 10.4 and width 100.2 give edges 10 and 111, so width
  // 101.
  const long x = std::lround(r.x), y = std::lround(r.y);
  glViewport(static_cast<GLint>(x), static_cast<GLint>(y),
             static_cast<GLsizei>(std::lround(r.x + r.width) - x),
             static_cast<GLsizei>(std::lround(r.y + r.height) - y));
}

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(); }

void Director::purge() {
  delete view_;
  view_ = nullptr;
  purgeNextLoop_ = false;
}

}  // namespace host
