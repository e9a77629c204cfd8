// Fakes of the game shell's services for tests of the layers below it: no
// layout numbers, no tips, a button that only remembers its state, and text
// pictures that are never drawn.
#include "game/shell/contract/ShellServices.h"

#include "KivoRavez/widgets/ButtonListener.h"

namespace Kivo {

KivoFont* FONT_ZEZOZ_IVU_70 = nullptr;

Settings* Settings::getInstance() {
  static Settings settings;
  return &settings;
}

bool Settings::ExtractInterfaceSettings(std::wstring, std::map<std::string, int>&) { return true; }
void Settings::Reload() {}

TGameTips::TGameTips() {}
TGameTips::~TGameTips() {}
SharedItemRef<KivoImage> TGameTips::GetTips() { return SharedItemRef<KivoImage>(); }
TPoint<int> TGameTips::GetTipsPosition() { return TPoint<int>(); }
bool TGameTips::Update() { return false; }

struct ZX5Button::State {
  int id;
  ButtonListener* listener;
  bool enabled = true;
  bool pressed = false;
};

ZX5Button::ZX5Button(int id, ButtonListener* listener, SharedItemRef<KivoImage>)
    : mState(new State{id, listener}) {}
ZX5Button::~ZX5Button() { delete mState; }
void ZX5Button::OnMouseDown(int, int) {
  if (!mState->enabled) return;
  mState->pressed = true;
  if (mState->listener) mState->listener->ButtonPress(mState->id);
}
void ZX5Button::MouseUp(int, int) {
  if (!mState->enabled || !mState->pressed) return;
  mState->pressed = false;
  if (mState->listener) mState->listener->ButtonDepress(mState->id);
}
void ZX5Button::Update(float) {}
void ZX5Button::Draw(Graphics*) {}
void ZX5Button::SetCoordinates(int, int, int) {}
void ZX5Button::SetEnabled(bool enabled) { mState->enabled = enabled; }
void ZX5Button::SetLabel(const std::wstring&) {}

}  // namespace Kivo

Kivo::SharedItemRef<Kivo::KivoImage> GetTextTexture(std::wstring, std::wstring, Kivo::TRect<int>,
                                                    Kivo::KivoColor, Kivo::KivoFont*, int, int) {
  return Kivo::SharedItemRef<Kivo::KivoImage>();
}
