// Buttons a widget keeps outside the widget tree and draws and touches
// itself, in its own (screen) coordinates: a button's widget stands off its
// picture by its bounce margin, so points and drawing are moved by the
// button's corner here.
#pragma once

#include "KivoRavez/geometry/TRect.h"

namespace Kivo {

class Button;
class Graphics;

namespace screenbutton {

void Draw(Graphics* g, Button* button, float alpha);
// The click zone on the screen.
TRect<int> Zone(Button* button);
void Down(Button* button, int x, int y, int count);
// The release carries the flag 1.
void Up(Button* button, int x, int y);
void Drag(Button* button, int x, int y);

}  // namespace screenbutton
}  // namespace Kivo
