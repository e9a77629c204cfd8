// The shell's image button as the comic needs it until the shell's own is
// linked: weak definitions that the shell's replace. It draws its image
// centred on its point and reports a press that begins and ends on it.
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "game/shell/contract/ShellServices.h"

namespace Kivo {

struct ZX5Button::State {
  int id;
  ButtonListener* listener;
  SharedItemRef<KivoImage> image;
  int x = 0, y = 0, lift = 0;
  bool enabled = true;
  bool pressed = false;

  bool Inside(int px, int py) const {
    const KivoImage* img = image.Get();
    const int w = img ? img->GetWidth() : 0, h = img ? img->GetHeight() : 0;
    return px >= x - w / 2 && px < x + w - w / 2 && py >= y - h / 2 - lift &&
           py < y + h - h / 2 - lift;
  }
};

__attribute__((weak)) ZX5Button::ZX5Button(int id, ButtonListener* listener,
                                           SharedItemRef<KivoImage> image)
    : mState(new State{id, listener, image}) {}
__attribute__((weak)) ZX5Button::~ZX5Button() { delete mState; }

__attribute__((weak)) void ZX5Button::OnMouseDown(int x, int y) {
  if (!mState->enabled || !mState->Inside(x, y)) return;
  mState->pressed = true;
  if (mState->listener) mState->listener->ButtonPress(mState->id);
}

__attribute__((weak)) void ZX5Button::MouseUp(int x, int y) {
  const bool pressed = mState->pressed;
  mState->pressed = false;
  if (!mState->enabled || !pressed || !mState->Inside(x, y)) return;
  if (mState->listener) mState->listener->ButtonDepress(mState->id);
}

__attribute__((weak)) void ZX5Button::Update(float) {}

__attribute__((weak)) void ZX5Button::Draw(Graphics* g) {
  KivoImage* img = mState->image.Get();
  if (!g || !img || !mState->enabled) return;
  g->DrawImage(img, mState->x - img->GetWidth() / 2, mState->y - img->GetHeight() / 2);
}

__attribute__((weak)) void ZX5Button::SetCoordinates(int x, int y, int lift) {
  mState->x = x;
  mState->y = y;
  mState->lift = lift;
}

__attribute__((weak)) void ZX5Button::SetEnabled(bool enabled) { mState->enabled = enabled; }

__attribute__((weak)) void ZX5Button::SetLabel(const std::wstring&) {}

}  // namespace Kivo
