// The GL view: frame size in pixels, the design resolution drawn into it, and
// the scissor in design points.
#pragma once

#include <string>

namespace host {

struct Size {
  float width = 0;
  float height = 0;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
};

enum class ResolutionPolicy {
  ExactFit = 0,  // the design area is stretched over the whole frame
  NoBorder = 1,  // one scale filling the frame, centred; the overflow is cropped
  ShowAll = 2,   // one scale showing all of it, centred between bars
};

class GLView {
 public:
  GLView() = default;

  void setViewName(const std::string& name) { name_ = name; }
  const std::string& getViewName() const { return name_; }

  void setFrameSize(float width, float height);
  Size getFrameSize() const { return frame_; }

  // Ignored unless both sizes are positive.
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return design_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }

  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // The part of the frame, in pixels (origin bottom-left), the design area
  // covers; it overhangs the frame under NoBorder.
  Rect getViewPortRect() const { return viewport_; }

  // Sets glViewport from design points (y up, origin bottom-left): each edge
  // e becomes round(e * scale + viewport origin), so rectangles that touch in
  // points touch in pixels.
  void setViewPortInPoints(float x, float y, float w, float h);
  // Sets glScissor from design points, as setViewPortInPoints.
  void setScissorInPoints(float x, float y, float w, float h);

  // Converts a frame-pixel position (origin top-left) into design points in
  // the view (origin top-left, y down).
  void frameToView(float px, float py, float& vx, float& vy) const;

  void swapBuffers();          // the surface's swap
  bool isOpenGLReady() const;  // a surface exists

 private:
  void update();

  std::string name_;
  Size frame_;
  Size design_;
  ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
  float scaleX_ = 1, scaleY_ = 1;
  Rect viewport_;
};

}  // namespace host
