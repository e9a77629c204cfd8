/*
 * Shows the profile's coins beside a button that leads to the bank. A new amount passes through
 * Show, which ignores an unchanged one and may start a pulse that UpdateF plays. The button is not
 * added as a child widget, so the panel passes updates, drawing and mouse events on to it; a press
 * comes back through ButtonDepress and goes to the listener. The HUD's bank button is hidden on a
 * press and brought back on release, on ButtonDepress and on destruction.
 */
#include "game/foundation/stage/StageArt.h"
#include "game/shell/panels/TGoldPanel.h"

#include <algorithm>
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/shell/Neighbours.h"
#include "game/shell/windows/Button.h"

namespace Kivo {

extern KivoFont* FONT_ZEZOZ_IVU_75;

namespace {

// A fade of 83 draws the match-3 layout at half alpha.
constexpr float kFullFade = 166.0f;
constexpr float kLongestStep = 0.04f;  // a stalled frame must not skip the swell
constexpr float kPulseSpeed = 4.0f;    // one swell in a quarter second

using StageArt::SharedImage;

// The map HUD's own bank button must not show while ours is held.
void ShowHudBankButton(bool on) {
  MapServices* map = GetNeighbours().map;
  if (map && map->HasUpperInterface()) map->SetBankButtonVisible(on);
}

}  // namespace

TGoldPanel::TGoldPanel(IPanelListener* owner, eGUI kind) : listener(owner), gui(kind) {
  const bool scene = gui == GUI_SCENE;
  const std::string p = scene ? "scene" : "match3";
  layout = Settings::ExtractInterfaceSettings(std::wstring(L"TGoldPanel"));
  backgroundImage = SharedImage(scene ? "images/commons/upper_interface/gui_gold"
                                      : "images/match3/interface/gold_panel");
  Widget::Resize(0, 0, Settings::Number(layout, p + "BankRect_w"), Settings::Number(layout, p + "BankRect_h"));

  background = TSprite::Create(0, backgroundImage);
  // In the match-3 layout Draw sets the alpha from the fade. The scene layout draws
  // backgroundImage directly and does not use this sprite.
  background->spec.alpha = 0;
  if (!scene) {
    crystalIcon = TSprite::Create(1, SharedImage("images/commons/upper_interface/interface_crystal"));
    crystalIcon->spec.transform.m20 = static_cast<float>(Settings::Number(layout, "crystal_ico_x"));
    crystalIcon->spec.transform.m21 = static_cast<float>(Settings::Number(layout, "crystal_ico_y"));
    background->AddChild(crystalIcon);
  }

  bankRect = TRect<int>(Settings::Number(layout, p + "BankRect_x"), Settings::Number(layout, p + "BankRect_y"),
                        Settings::Number(layout, p + "BankRect_w"), Settings::Number(layout, p + "BankRect_h"));
  const int bx = Settings::Number(layout, p + "Open_bank_btn_x");
  const int by = Settings::Number(layout, p + "Open_bank_btn_y");
  const int bh = Settings::Number(layout, p + "Open_bank_btn_h");

  Settings::Numbers& hud = Settings::ExtractInterfaceSettings(std::wstring(L"UpperInterface"));
  SharedItemRef<KivoImage> add = SharedImage("images/commons/buttons/shop_add");
  const int iw = add ? add->GetWidth() : 0;
  const int ih = add ? add->GetHeight() : 0;
  // A plain pointer owned by the panel and deleted in the destructor. The id 1 is the one
  // ButtonDepress checks for.
  addButton = new Button(1, this);
  addButton->SetRect(TRect<int>(0, 0, bx + iw, bh), true);
  addButton->SetCenter(static_cast<float>(bx + iw / 2), static_cast<float>(by + ih / 2));
  addButton->SetImage(add, 1, 0, KivoVector2{static_cast<float>(bx), static_cast<float>(by)});
  // The zone takes in more than the plus image: it reaches to the right edge of the coin plate.
  addButton->SetClickZone(TRect<int>(0, 0, bankRect.x + bankRect.width, bankRect.y + ih), true);
  // The extra label belongs to the scene layout and shows only if the "bank" action was active
  // when the panel was built.
  if (scene && GetNeighbours().profile->GetActionActive("bank")) {
    const std::string key = TInstances::GetTInst().mLanguage == "ru" ? "label_ru" : "label";
    SharedItemRef<KivoImage> label = SharedImage("images/commons/upper_interface/label");
    const int lw = label ? label->GetWidth() : 0;
    // Set from the right edge of the add image: with bx 10, image width 60, label width 40 and
    // shift 5 the label starts at 25 and ends at 65, 5 short of the image's end at 70.
    addButton->SetImage(label, 0, 0,
                        KivoVector2{static_cast<float>(bx + iw - lw - Settings::Number(hud, key + "_shift_x")),
                                    static_cast<float>(Settings::Number(hud, key + "_y"))});
  }
  addButton->SetAlphaMode(true);
  addButton->SetAlpha(1);

  layout = Settings::ExtractInterfaceSettings(std::wstring(L"TGoldPanel"));
  coinText = TMyText::Create(10, std::string("0"), FONT_ZEZOZ_IVU_75);
  coinText->spec.transform.m20 = static_cast<float>(Settings::Number(layout, p + "Crystal_text_x"));
  coinText->spec.transform.m21 = static_cast<float>(Settings::Number(layout, p + "Crystal_text_y"));
  coinText->SetRect(
      TRect<int>(0, 0, Settings::Number(layout, p + "Crystal_text_w"), Settings::Number(layout, p + "Crystal_text_h")));
  // With zero coins Show returns at once, as shownCoins starts at 0, and the "0" given at creation
  // stays. The centre is taken afterwards, with the starting amount in place.
  Refresh(true);
  coinText->SetCenterAuto();
  pulsing = false;
  pulsePhase = 0;
  lastClock = 0;
}

TGoldPanel::~TGoldPanel() {
  MapServices* map = GetNeighbours().map;
  // Brings the HUD's own counter up to date, since the coins may have changed while this panel was
  // open.
  if (map && map->HasUpperInterface()) map->UpdateCoinsText(false);
  backgroundImage = SharedItemRef<KivoImage>();
  delete addButton;
  ShowHudBankButton(true);
}

// Moves the plate only; the coin text and the button keep their own places.
void TGoldPanel::SetPos(TPoint<int> p) {
  posX = p.x;
  posY = p.y;
  background->spec.transform.m20 = static_cast<float>(posX);
  background->spec.transform.m21 = static_cast<float>(posY);
}

void TGoldPanel::Show(int coins, bool pulse) {
  // An unchanged amount must not restart the swell, so repeated updates are harmless. A changed
  // one restarts it from the beginning, even in the middle of a pulse.
  if (coins == shownCoins) return;
  if (pulse) {
    pulsing = true;
    pulsePhase = 0;
  }
  shownCoins = coins;
  const std::string text = StrFormat("%d", coins);
  coinString = StringToKivoString(text);
  coinText->SetString(text);
}

void TGoldPanel::UpdatePanelCoinsText() { Show(GetNeighbours().profile->GetCoins(), true); }

// The offset goes into the shown number only, not into the profile, so the next plain update shows
// the real amount again.
void TGoldPanel::UpdatePanelCoinsTextWithOffset(int offset) {
  Show(GetNeighbours().profile->GetCoins() + offset, true);
}

void TGoldPanel::Refresh(bool) { Show(GetNeighbours().profile->GetCoins(), false); }

void TGoldPanel::UpdateF(float seconds) {
  const unsigned int now = gKivoAppBase->GetClock();
  if (lastClock != 0) {
    // A stall of half a second moves the phase by 4 * 0.04 = 0.16 instead of 2, which would end
    // the pulse unseen.
    const float dt = std::min((now - lastClock) / 1000.0f, kLongestStep);
    if (pulsing) {
      pulsePhase += kPulseSpeed * dt;
      // The phase goes back to 0 before the scale is worked out, so the last step leaves the text
      // at exactly its normal size. The peak is 1.2, at phase 0.5.
      if (pulsePhase > 1) {
        pulsePhase = 0;
        pulsing = false;
      }
      coinText->SetScale(1 + 0.2f * std::sin(pulsePhase * static_cast<float>(M_PI)));
    }
  }
  lastClock = now;
  addButton->UpdateF(seconds);
  MarkDirty();
}

void TGoldPanel::Draw(Graphics* g) {
  // Owners place the parts in screen coordinates, whatever the widget's own.
  const TRect<int> clip = g->GetClipRect();
  GraphicsState* state = g;
  const float tx = state->transX, ty = state->transY;
  state->transX = state->transY = 0;
  g->SetClipRect(0, 0, gKivoAppBase->GetWidth(), gKivoAppBase->GetHeight());
  const float a = fade / kFullFade;
  // The scene plate ignores the fade, and the alpha of its text and button is left alone.
  if (gui == GUI_SCENE) {
    if (backgroundImage) g->DrawImage(backgroundImage.Get(), posX, posY);
  } else {
    background->spec.alpha = a;
    background->Draw(g, TDrawSpec(), -1);
    coinText->spec.alpha = a;
    addButton->SetAlpha(a);
  }
  addButton->Draw(g);
  coinText->Draw(g, TDrawSpec(), -1);
  state->transX = tx;
  state->transY = ty;
  g->SetClipRect(clip);
}

bool TGoldPanel::InButton(int x, int y) {
  const TRect<int> r = addButton->GetRect();
  return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// A press outside the button leaves the HUD's button showing.
void TGoldPanel::MouseDown(int x, int y, int) {
  if (!InButton(x, y)) return;
  ShowHudBankButton(false);
  addButton->MouseDown(x, y, 1);
}

void TGoldPanel::MouseUp(int x, int y) {
  // The button hears of the release only when it happens over it, so sliding off cancels the
  // press. ReleaseButton and the HUD's button are seen to in both cases.
  if (InButton(x, y)) addButton->MouseUp(x, y, 1);
  ShowHudBankButton(true);
  addButton->ReleaseButton();
}

void TGoldPanel::MouseDrag(int x, int y) { addButton->MouseDrag(x, y); }

void TGoldPanel::ButtonDepress(int id) {
  if (id != 1) return;
  // The listener may be null; the press then opens nothing.
  if (listener) listener->OpenBankPanel();
  ShowHudBankButton(true);
}

}  // namespace Kivo
