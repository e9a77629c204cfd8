/*
 * Keeps stacks of matrices in the manner of fixed-function OpenGL: operations change the top one,
 * and push and pop save and restore it. Drawing code takes its transform from two shared stacks,
 * projection and model-view.
 */
#include "host/MatrixStack.h"

namespace host {

MatrixStack::MatrixStack() : stack_(1) {}

void MatrixStack::push() { stack_.push_back(stack_.back()); }

void MatrixStack::pop() {
  // The last matrix stays, so back() is valid even after surplus pops.
  if (stack_.size() > 1) stack_.pop_back();
}

void MatrixStack::loadIdentity() { stack_.back() = Mat4(); }

void MatrixStack::load(const Mat4& m) { stack_.back() = m; }

// Multiplied on the right, so the newest transform reaches a vertex first.
void MatrixStack::multiply(const Mat4& m) { stack_.back() = stack_.back() * m; }

void MatrixStack::ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
  multiply(Mat4::ortho(left, right, bottom, top, nearZ, farZ));
}

void MatrixStack::translate(float x, float y, float z) { multiply(Mat4::translation(x, y, z)); }

void MatrixStack::rotateZ(float degrees) {
  multiply(Mat4::rotationZ(degrees * 3.14159265358979323846f / 180.0f));
}

void MatrixStack::scale(float x, float y, float z) { multiply(Mat4::scaling(x, y, z)); }

MatrixStack& projectionStack() {
  static MatrixStack s;
  return s;
}

MatrixStack& modelViewStack() {
  static MatrixStack s;
  return s;
}

Mat4 currentMVP() { return projectionStack().top() * modelViewStack().top(); }

}  // namespace host
