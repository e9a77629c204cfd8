/*
 * Draws points, lines and filled polygons in one flat colour through OpenGL ES. The setters store
 * the colour and sizes in one shared state, which later draws read; solid polygons bring their own
 * colour instead.
 */
#include "host/Primitives.h"

#include <GLES2/gl2.h>

#include "host/GLProgram.h"
#include "host/GLState.h"

namespace host {
namespace draw {
namespace {

struct State {
  float color[4] = {1, 1, 1, 1};
  float lineWidth = 1;
  float pointSize = 1;
};

State& state() {
  static State s;
  return s;
}

// Selects the uniform-colour program with the current matrices and points
// attribute 0 at the two-float vertices; the others stay off.
void prepare(const float color[4], const Point* points) {
  GLProgram* program = ShaderCache::getInstance()->positionUColor();
  // Has to come before the glUniform calls, which write to whichever program is current.
  program->setUniformsForBuiltins();
  glUniform4fv(program->uniformLocation("u_color"), 1, color);
  glUniform1f(program->uniformLocation("u_pointSize"), state().pointSize);
  gl::bindVAO(0);
  // With no buffer bound, GL takes the pointer as client memory and reads it at the draw call, so
  // points must stay alive until then.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  gl::enableVertexAttribs(gl::kVertexAttribFlag_Position);
  glVertexAttribPointer(kVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, sizeof(Point), points);
}

}  // namespace

void setColor4B(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  // Scales 0..255 to 0..1, so 255 becomes exactly 1.
  setColor4F(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void setColor4F(float r, float g, float b, float a) {
  float* c = state().color;
  c[0] = r;
  c[1] = g;
  c[2] = b;
  c[3] = a;
}

void setLineWidth(float width) { state().lineWidth = width; }

void setPointSize(float size) { state().pointSize = size; }

void drawPoint(Point p) {
  prepare(state().color, &p);
  glDrawArrays(GL_POINTS, 0, 1);
  gl::countDraw();
}

void drawLine(Point from, Point to) {
  const Point points[2] = {from, to};
  prepare(state().color, points);
  glLineWidth(state().lineWidth);
  glDrawArrays(GL_LINES, 0, 2);
  gl::countDraw();
}

void drawSolidPoly(const Point* points, unsigned count, float r, float g, float b, float a) {
  if (!points || count < 3) return;
  const float color[4] = {r, g, b, a};
  prepare(color, points);
  // Every triangle shares the first point, so five points make three triangles. Outlines should be
  // convex to be filled correctly.
  glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(count));
  gl::countDraw();
}

}  // namespace draw
}  // namespace host
