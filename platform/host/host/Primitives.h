// Untextured points, lines and filled polygons in the current matrices,
// drawn with the uniform-colour program. Blending is left as GLState has it.
#pragma once

namespace host {
namespace draw {

struct Point {
  float x, y;
};

void setColor4B(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
void setColor4F(float r, float g, float b, float a);
void setLineWidth(float width);
void setPointSize(float size);

void drawPoint(Point p);
void drawLine(Point from, Point to);
// Fills the convex polygon (fewer than 3 points draw nothing); the colour is
// given here, not by setColor.
void drawSolidPoly(const Point* points, unsigned count, float r, float g, float b, float a);

}  // namespace draw
}  // namespace host
