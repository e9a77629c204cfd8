#include "host/GLView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "host/Surface.h"

namespace host {
namespace {

// Rounds each edge rather than the size, so neighbouring rectangles in
// points share their pixel edge and leave no gap.
void toPixels(const GLView& view, float x, float y, float w, float h, GLint out[4]) {
  const Rect vp = view.getViewPortRect();
  const float sx = view.getScaleX(), sy = view.getScaleY();
  const long left = std::lround(x * sx + vp.x);
  const long bottom = std::lround(y * sy + vp.y);
  const long right = std::lround((x + w) * sx + vp.x);
  const long top = std::lround((y + h) * sy + vp.y);
  out[0] = static_cast<GLint>(left);
  out[1] = static_cast<GLint>(bottom);
  out[2] = static_cast<GLint>(std::max(0L, right - left));
  out[3] = static_cast<GLint>(std::max(0L, top - bottom));
}

}  // namespace

void GLView::setFrameSize(float width, float height) {
  frame_.width = width;
  frame_.height = height;
  update();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  // A zero or negative design size would divide by zero below.
  if (!(width > 0) || !(height > 0)) return;
  design_.width = width;
  design_.height = height;
  policy_ = policy;
  update();
}

void GLView::update() {
  const float fw = frame_.width, fh = frame_.height;
  const float dw = design_.width, dh = design_.height;
  if (!(dw > 0) || !(dh > 0) || !(fw > 0) || !(fh > 0)) {
    scaleX_ = scaleY_ = 1;
    viewport_ = Rect{0, 0, std::max(fw, 0.0f), std::max(fh, 0.0f)};
    return;
  }
  scaleX_ = fw / dw;
  scaleY_ = fh / dh;
  switch (policy_) {
    case ResolutionPolicy::ExactFit: viewport_ = Rect{0, 0, fw, fh}; return;
    case ResolutionPolicy::ShowAll: scaleX_ = scaleY_ = std::min(scaleX_, scaleY_); break;
    case ResolutionPolicy::NoBorder: scaleX_ = scaleY_ = std::max(scaleX_, scaleY_); break;
  }
  // Centred: bars on two sides for show-all, an equal crop for no-border.
  const float vw = dw * scaleX_, vh = dh * scaleY_;
  viewport_ = Rect{(fw - vw) / 2, (fh - vh) / 2, vw, vh};
}

void GLView::setViewPortInPoints(float x, float y, float w, float h) {
  GLint r[4];
  toPixels(*this, x, y, w, h, r);
  glViewport(r[0], r[1], r[2], r[3]);
}

void GLView::setScissorInPoints(float x, float y, float w, float h) {
  GLint r[4];
  toPixels(*this, x, y, w, h, r);
  glScissor(r[0], r[1], r[2], r[3]);
}

void GLView::frameToView(float px, float py, float& vx, float& vy) const {
  // The viewport's origin is bottom-left; its top edge, counted from the
  // frame's top, is frame height - (y + height).
  const float top = frame_.height - (viewport_.y + viewport_.height);
  vx = (px - viewport_.x) / scaleX_;
  vy = (py - top) / scaleY_;
}

void GLView::swapBuffers() {
  if (Surface* s = Surface::get()) s->swap();
}

bool GLView::isOpenGLReady() const { return Surface::get() != nullptr; }

}  // namespace host
