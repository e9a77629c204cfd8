// The projection and model-view matrix stacks that all drawing reads through
// the built-in shaders' MVP uniform.
#pragma once

#include <cstddef>
#include <vector>

#include "host/Math.h"

namespace host {

class MatrixStack {
 public:
  MatrixStack();

  void push();  // duplicates the top
  void pop();   // never pops the last entry
  void loadIdentity();
  void load(const Mat4& m);
  // top = top * m (m acts first on vertices)
  void multiply(const Mat4& m);
  void ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
  void translate(float x, float y, float z);
  void rotateZ(float degrees);
  void scale(float x, float y, float z);

  const Mat4& top() const { return stack_.back(); }
  size_t depth() const { return stack_.size(); }

 private:
  std::vector<Mat4> stack_;
};

MatrixStack& projectionStack();
MatrixStack& modelViewStack();
// projection * model-view, the MVP of the built-in shaders.
Mat4 currentMVP();

}  // namespace host
