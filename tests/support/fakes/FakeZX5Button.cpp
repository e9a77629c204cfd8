// The shell's image button for lower layers' tests: the same class, drawn as
// its plain image at its centre, pressed and released on its click zone, with
// none of the shell's effects or sounds.
#include "KivoRavez/graphics/Graphics.h"
#include "game/shell/contract/ZX5Button.h"

namespace Kivo {

ZX5Button::ZX5Button(int id, ButtonListener* listener, SharedItemRef<KivoImage> image)
    : mId(id), mImage(image), mListener(listener) {}
ZX5Button::~ZX5Button() = default;

void ZX5Button::SetCoordinates(TPoint<int> c) { SetCoordinates(c.x, c.y, 0); }

void ZX5Button::SetCoordinates(int x, int y, int raise) {
  mCenterX = x;
  mCenterY = y;
  const int w = mImage ? mImage->GetWidth() : 0, h = mImage ? mImage->GetHeight() : 0;
  mClickZone = TRect<int>(x - w / 2, y - h / 2 - raise, w, h);
}

void ZX5Button::Show() { mVisible = true; }
void ZX5Button::Hide() { mVisible = false; }
void ZX5Button::SetEnabled(bool enabled) {
  mEnabled = enabled;
  mVisible = enabled;
}
void ZX5Button::RandomFactor() {}
void ZX5Button::ReleaseButton() { mArmed = false; }

bool ZX5Button::OnMouseDown(int x, int y) {
  if (!mEnabled || !mClickZone.Contains(x, y)) return false;
  if (mListener) mListener->ButtonPress(mId);
  mArmed = true;
  return true;
}

void ZX5Button::MouseUp(int x, int y) {
  if (!mEnabled || !mArmed) return;
  mArmed = false;
  if (mClickZone.Contains(x, y) && mListener) mListener->ButtonDepress(mId);
}

void ZX5Button::Update(float) {}

void ZX5Button::Draw(Graphics* g) {
  KivoImage* img = mImage.Get();
  if (!g || !img || !mVisible) return;
  g->DrawImage(img, mCenterX - img->GetWidth() / 2, mCenterY - img->GetHeight() / 2);
}

void ZX5Button::DrawOverlay(Graphics*) {}
void ZX5Button::DrawScale(Graphics* g, float) { Draw(g); }
void ZX5Button::DrawImageAndLabel(Graphics*, float, float, TRect<int>) {}

}  // namespace Kivo
