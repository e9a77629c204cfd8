/*
 * Adapts a free-standing button to screen coordinates: drawing and its click zone move forward by
 * the button's corner, and touch points move back by it.
 */
#include "game/economy/widgets/ScreenButton.h"

#include "KivoRavez/graphics/Graphics.h"
#include "game/shell/windows/Button.h"

namespace Kivo {
namespace screenbutton {

void Draw(Graphics* g, Button* button, float alpha) {
  button->SetAlpha(alpha);
  g->PushState();
  g->Translate(button->mX, button->mY);
  button->Draw(g);
  g->PopState();
}

TRect<int> Zone(Button* button) {
  TRect<int> zone = button->GetRect();
  // A zone at 5,5 on a button at 100,200 becomes 105,205.
  zone.x += button->mX;
  zone.y += button->mY;
  return zone;
}

void Down(Button* button, int x, int y, int count) {
  button->MouseDown(x - button->mX, y - button->mY, count);
}

void Up(Button* button, int x, int y) { button->MouseUp(x - button->mX, y - button->mY, 1); }

void Drag(Button* button, int x, int y) { button->MouseDrag(x - button->mX, y - button->mY); }

}  // namespace screenbutton
}  // namespace Kivo
