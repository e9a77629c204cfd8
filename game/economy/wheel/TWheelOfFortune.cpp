/*
 * Builds the wheel window in its constructor and then drives it from UpdateF through a set of
 * flags. SpinNow sets mSpinLock, and UpdateF turns the wheel until it and the arrow have come to
 * rest. SetWinSprites then shows the prize, Collect starts its exit, and UpdateCollect ends with
 * TakeTheWin and ResetWheel. ResetWheel either closes a free wheel or unlocks the window for
 * another spin while UpdateUndim fades the dimming out. Two clocks, mDisplayClock and
 * mCollectClock, time these animations.
 */
#include "game/economy/wheel/TWheelOfFortune.h"

#include <algorithm>
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/util/MTRand.h"
#include "game/economy/WindowParts.h"
#include "game/economy/contract/WheelWindows.h"
#include "game/economy/wheel/SpriteTurn.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/match3/ui/FxEffects.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/panels/TGoldPanel.h"
#include "game/shell/windows/Button.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

// The constructor passes this to WheelOfFortuneLogic, so it has to be set before the window is
// made.
GamePlay::PlayerProfile* TWheelOfFortune::sProfile = nullptr;

namespace {

constexpr int kBackKey = 98;
constexpr float kPi = 3.14159265358979323846f;

using economyparts::Text;

void Place(::TSprite& s, float x, float y) {
  s.spec.transform.m20 = x;
  s.spec.transform.m21 = y;
}

// Silent when no playSound service is installed.
void Play(const std::string& name) {
  if (WheelOfFortuneLogic::GetServices().playSound) WheelOfFortuneLogic::GetServices().playSound(name);
}

// TurnSprite writes cos and sin times the scale into m00 and m01, so their length gives the scale
// back at any angle: 0.3 and 0.4 give 0.5. The sign of a negative scale is lost.
float ScaleOf(const ::TSprite& s) {
  return std::hypot(s.spec.transform.m00, s.spec.transform.m01);
}

// Resets the font's scale to 1 first, so the width is the unscaled one the callers fit against a
// button. A missing font gives 0, which is why they test for a positive width before dividing.
int StringWidth(KivoFont* font, const KivoString& text) {
  if (!font) return 0;
  font->SetScale(1.0f);
  return font->StringWidth(text);
}

}  // namespace

int TWheelOfFortune::Number(const std::string& key) const { return Settings::Number(mLayout, key); }

// The order matters: Number reads mLayout, CreateImages needs the sectors from ParseJson and the
// price for the Spin label, and the title rectangle needs mRootX and mRootY from CreateImages.
TWheelOfFortune::TWheelOfFortune(bool free, TRect<int> coinTarget, bool startAtOnce)
    : WheelOfFortuneLogic(free, sProfile), mStartAtOnce(startAtOnce), mCoinTarget(coinTarget) {
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"TWheelOfFortune"));
  createTexture();
  mItemSize = Number("item_size");
  mItemDistance = Number("item_distance");
  SetPrice(DataManager::getInstance()->getWheelOfFortunePrice());
  const bool loaded = ParseJson();
  CreateImages();
  mTitle = Text(L"IDS_WHEEL_OF_FORTUNE_TITLE");
  mTitleRect = TRect<int>(static_cast<int>(mRootX + Number("title_x")), static_cast<int>(mRootY + Number("title_y")),
                          Number("title_w"), Number("title_h"));
  mTitleScale = TitleCentering(mTitleRect, mTitle);
  mGoldPanel = new TGoldPanel(this, TGoldPanel::GUI_SCENE);
  Settings::Numbers& panel = Settings::ExtractInterfaceSettings(std::wstring(L"TGoldPanel"));
  mGoldPanel->SetPos(TPoint<int>(Settings::Number(panel, "sceneGoldPanel_x"),
                                 Settings::Number(panel, "sceneGoldPanel_y")));
  AddWidget(mGoldPanel);
  // The free wheels keep the coin panel's button from the start.
  mBusy = IsFree();
  const int w = gKivoAppBase ? gKivoAppBase->GetWidth() : 0;
  const int h = gKivoAppBase ? gKivoAppBase->GetHeight() : 0;
  SetRect(0, 0, w, h);
  if (!loaded) {
    // Nothing to spin: the window goes at once, nothing charged.
    mClosing = true;
    // Cleared so that OnFlyEnd can't start a spin in a window that has no prizes.
    mStartAtOnce = false;
    Hide();
  }
}

// The gold panel leaves the widget list before it is deleted, so RemoveAllWidgets doesn't meet a
// freed panel.
TWheelOfFortune::~TWheelOfFortune() {
  RemoveWidget(mGoldPanel);
  delete mGoldPanel;
  RemoveAllWidgets(true, false);
}

// An id outside 0 to 3 gives null, as does a button that AddButton hasn't made yet.
Button* TWheelOfFortune::GetButton(int id) const { return id >= 0 && id < 4 ? mButtons[id] : nullptr; }

void TWheelOfFortune::createTexture() {
  WindowBackground spec;
  spec.cacheFile = "arts_window/WOFWindow.png";
  spec.layout = "wheel_of_fortune";
  spec.pictureName = "wheel_of_fortune%d";
  spec.sizeForm = true;
  spec.bgForm = true;
  spec.spriteLayer = 0;
  spec.logLine = "wheel_of_fortune.xml load error: %s";
  mBackground = CreateWindowBackground(spec, &mRoot);
  // CreateImages uses mRoot without a check, so an empty sprite stands in when the background
  // brought none.
  if (!mRoot) mRoot = ::TSprite::Create(0);
}

// Builds the sprite tree under mRoot, whose position centres the background and then shifts it by
// bg_x: a 1024 wide screen, an 800 wide background and a bg_x of 10 give 122. The prizes are
// children of the wheel sprite and therefore turn with it. With no sectors the loop doesn't run,
// so nothing is divided by zero.
void TWheelOfFortune::CreateImages() {
  MPTK::logMessage(" TWheelOfFortune CreateImages() == START == ");
  const float screenW = gKivoAppBase ? static_cast<float>(gKivoAppBase->GetWidth()) : 0;
  const float bgW = mBackground ? static_cast<float>(mBackground->GetWidth()) : 0;
  mRootX = (screenW - bgW) * 0.5f + Number("bg_x");
  mRootY = static_cast<float>(Number("bg_y"));
  Place(*mRoot, mRootX, mRootY);
  mAtlas = TAtlasTexture::Create("images/wheel_of_fortune/wheel.xml", true);
  const float wx = static_cast<float>(Number("wheel_pos_x")), wy = static_cast<float>(Number("wheel_pos_y"));
  mWheelSprite = TBatchSprite::Create(1, mAtlas, "wheel");
  mWheelSprite->SetCenterAuto();
  Place(*mWheelSprite, wx, wy);
  mRoot->AddChild(mWheelSprite);
  mDragon = TBatchSprite::Create(2, mAtlas, "dragon");
  Place(*mDragon, static_cast<float>(Number("dragon_x")), static_cast<float>(Number("dragon_y")));
  if (TInstances::GetTInst().mIsPhone) {
    mDragon->spec.transform.m00 = 0.68f;
    mDragon->spec.transform.m11 = 0.68f;
  }
  mRoot->AddChild(mDragon);
  const int n = GetSectorCount();
  for (int i = 0; i < n; ++i) {
    const SectorReward& sector = GetSectors()[i];
    // Points at the middle of sector i, going the negative way round. With 8 sectors, sector 0
    // lies at -22.5 degrees and sector 1 at -67.5.
    const float phi = -i * 2 * kPi / n - (2 * kPi / n) * 0.5f;
    std::shared_ptr<TBatchSprite> item = TBatchSprite::Create(2, mAtlas, sector.name);
    const float iw = static_cast<float>(item->GetWidth()), ih = static_cast<float>(item->GetHeight());
    const float jx = iw > 0 && mItemSize < iw ? mItemSize / iw : 1.0f;
    const float jy = ih > 0 && mItemSize < ih ? mItemSize / ih : 1.0f;
    // The smaller ratio keeps both sides within item_size, and a picture that already fits isn't
    // enlarged. For a size of 100, a 200 x 125 picture gets 0.5 and 0.8, so 0.5 is used.
    float j = std::min(jx, jy);
    const float d = static_cast<float>(mItemDistance);
    if (sector.kind == kCoins) {
      const std::string digits = std::to_string(sector.amount);
      // Digits are made from the last to the first, with sigma switching sides. For 50, the 0 gets
      // centerX 0 and lies right of the middle line, and the 5 gets centerX dw and lies left of
      // it. A single digit is centred instead.
      float sigma = -1;
      for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        std::shared_ptr<TBatchSprite> digit = TBatchSprite::Create(2, mAtlas, std::string("number_") + *it);
        const float dw = static_cast<float>(digit->GetWidth()), dh = static_cast<float>(digit->GetHeight());
        digit->spec.centerX = digits.size() == 1 ? dw / 2 : dw / 2 + (dw / 2) * sigma;
        digit->spec.centerY = dh * 1.7f + d * 1.1f;
        sigma = -sigma;
        Place(*digit, 0, 0);  // children sit on the wheel's turning point
        TurnSprite(*digit, phi, 0.6f);
        mWheelSprite->AddChild(digit);
      }
      // Coin pictures shrink a little more to go with their digits. This has to come before
      // centerY is worked out, because that divides by j.
      j *= 0.85f;
    }
    item->spec.centerX = iw * 0.5f;
    // The centre is in the picture's own pixels, which the scale then shrinks, so the distance is
    // divided by j first. With d = 100 and j = 0.5 it is 200 here and 100 on the wheel.
    item->spec.centerY = ih * 0.5f + (j > 0 ? d / j : 0);
    Place(*item, 0, 0);
    TurnSprite(*item, phi, j);
    mWheelSprite->AddChild(item);
  }
  mWinField = TBatchSprite::Create(5, mAtlas, "win_field");
  mWinField->SetCenterAuto();
  Place(*mWinField, wx, wy);
  // Scale 0 keeps the win field out of sight. The state is saved right after, so SetWinSprites can
  // bring back this hidden start for every prize.
  TurnSprite(*mWinField, 0, 0);
  mWinFieldStart = mWinField->spec;
  mRoot->AddChild(mWinField);
  mArrowSprite = TBatchSprite::Create(10, mAtlas, "arrow");
  Place(*mArrowSprite, static_cast<float>(Number("arrow_x")), static_cast<float>(Number("arrow_y")));
  mArrowSprite->spec.centerX = static_cast<float>(Number("arrow_center_x"));
  mArrowSprite->spec.centerY = static_cast<float>(Number("arrow_center_y"));
  mRoot->AddChild(mArrowSprite);
  AddButton();
  if (mAtlas) mAtlas->ResortSprites();
  MPTK::logMessage(" TWheelOfFortune CreateImages() == END == ");
}

// Makes all four buttons at once; later code only shows, hides, enables or disables them. It
// depends on mRootX and mRootY, and on mStartAtOnce to decide whether Spin or Stop shows first.
void TWheelOfFortune::AddButton() {
  const float bgW = mBackground ? static_cast<float>(mBackground->GetWidth()) : 0;
  SharedItemRef<KivoImage> close = StageArt::CommonTexture("btn.close");
  Button* b = mButtons[kClose] = new Button(kClose, this);
  const int cw = close ? close->GetWidth() : 0, ch = close ? close->GetHeight() : 0;
  b->SetRect(static_cast<int>(mRootX + Number("close_x")), static_cast<int>(mRootY + Number("close_y")), cw, ch);
  b->SetImage(close, 0, 0, KivoVector2{0, 0});
  b->SetClickZone(0, 0, cw, ch);
  // A free wheel hides Close, unless its first paid spin is free: then the window stays open for
  // more spins and can be left.
  if (IsFree() && !IsFirstPaidSpinFree()) {
    b->SetVisible(false);
    b->SetDisabled(true);
  }
  AddWidget(b);

  SharedItemRef<KivoImage> face = StageArt::SharedImage("images/commons/buttons/lose_btn");
  const int bw = face ? face->GetWidth() : 0, bh = face ? face->GetHeight() : 0;
  const int sx = static_cast<int>(mRootX + bgW / 2 - bw / 2.0f), sy = static_cast<int>(mRootY + Number("spin_y"));
  // Spin and Stop share one place and one picture, so swapping their visibility looks like a
  // single button changing its label.
  for (int id : {kSpin, kStop}) {
    Button* s = mButtons[id] = new Button(id, this);
    s->SetRect(sx, sy, bw, bh);
    s->SetImage(face, 0, 0, KivoVector2{0, 0});
    s->SetClickZone(0, 0, bw, bh);
    AddWidget(s);
  }
  LabelSpinButton(0.9f);
  if (mStartAtOnce) {
    mButtons[kSpin]->SetDisabled(true);
    mButtons[kSpin]->SetVisible(false);
  }
  const KivoString stop = Text(L"IDS_WOF_WINDOW_STOP_SPIN");
  KivoFont* f75 = FONT_ZEZOZ_IVU_75;
  float g = f75 && f75->GetHeight() > 0 ? 0.6f * bh / f75->GetHeight() : 1.0f;
  const int tw = StringWidth(f75, stop);
  // The label starts at 60 % of the button's height and shrinks only if it is too wide. With bw
  // 300, tw 400 and g 0.8 the text takes 320, more than 270, so g becomes 0.6 and the text 240
  // wide.
  if (g * tw > 0.9f * bw && tw > 0) g = 0.8f * bw / tw;
  mButtons[kStop]->SetText(stop, 1, 0, TRect<int>(0, Number("button_text_y1"), bw, bh), KivoColor::White, f75, g);
  mButtons[kStop]->SetVisible(mStartAtOnce);
  mButtons[kStop]->SetDisabled(!mStartAtOnce);
  if (mStartAtOnce) mButtons[kStop]->RandomPressEmulation(true);

  SharedItemRef<KivoImage> collect = StageArt::SharedImage("images/commons/buttons/btn_collect");
  const int lw = collect ? collect->GetWidth() : 0, lh = collect ? collect->GetHeight() : 0;
  Button* c = mButtons[kCollect] = new Button(kCollect, this);
  c->SetRect(static_cast<int>(mRootX + Number("collect_x")), static_cast<int>(mRootY + Number("collect_y")), lw, lh);
  c->SetImage(collect, 0, 0, KivoVector2{0, 0});
  c->SetClickZone(0, 0, lw, lh);
  const KivoString label = Text(L"IDS_AWARDS_COLLECT");
  const int cwText = StringWidth(FONT_ZEZOZ_IVU_56, label);
  // Shrinks the label to 90 % of the button's width when it is wider than that: 240 on a 200 wide
  // button gives 0.75.
  const float scale = cwText > 0.9f * lw && cwText > 0 ? 0.9f * lw / cwText : 1.0f;
  c->SetText(label, 1, 0, TRect<int>(0, static_cast<int>(-0.05f * lh), lw, lh), KivoColor::White,
             FONT_ZEZOZ_IVU_56, scale);
  c->SetVisible(false);
  c->SetDisabled(true);
  AddWidget(c);
}

// Writes either the free label or the price with its coin. It clears the old text first because
// ResetWheel calls it again once the free first spin is used up. The argument fit is the share of
// the button's width the price line may fill.
void TWheelOfFortune::LabelSpinButton(float fit) {
  Button* s = mButtons[kSpin];
  if (!s) return;
  s->RemovedAllText();
  const TRect<int> r = s->GetRect();
  const int bw = r.width, bh = r.height;
  const int textY = Number("button_text_y1");
  if (IsFree() && !IsFirstPaidSpinFree()) {
    s->SetText(Text(L"IDS_WOF_WINDOW_SPIN_FREE_BTN"), 1, 0, TRect<int>(0, textY, bw, bh), KivoColor::White,
               FONT_ZEZOZ_IVU_75, 1.0f);
    return;
  }
  if (IsFirstPaidSpinFree()) {
    s->SetText(Text(L"IDS_WOF_WINDOW_SPIN_FREE_BTN"), 1, 0, TRect<int>(0, textY, bw, bh), KivoColor::White,
               FONT_ZEZOZ_IVU_75, 1.0f);
    return;
  }
  KivoFont* font = FONT_ZEZOZ_IVU_75;
  const KivoString text = Text(L"IDS_WOF_WINDOW_SPIN_FOR"), price = std::to_wstring(GetPrice());
  SharedItemRef<KivoImage> coin = StageArt::SharedImage("images/buy_lives/coin");
  const float f = TInstances::GetTInst().GetFactorMap(false);
  float textW = static_cast<float>(StringWidth(font, text)), priceW = static_cast<float>(StringWidth(font, price));
  const float blank = static_cast<float>(StringWidth(font, L" "));
  const float coinW = coin ? static_cast<float>(coin->GetWidth()) : 0;
  const float total = textW + priceW + coinW + 2 * blank;
  float v = 1;
  if (total > fit * bw && total > 0) {
    // With bw 300, fit 0.9 and a total of 360, v is 270 / 360 = 0.75.
    v = fit * bw / total;
    textW = static_cast<int>(textW * v + 4 / f);
    priceW = static_cast<int>(priceW * v + 4 / f);
  }
  const float x0 = bw / 2.0f - total / 2;
  s->SetText(text, 1, 0, TRect<int>(static_cast<int>(x0), textY, static_cast<int>(textW), bh), KivoColor::White,
             font, v);
  const float coinX = x0 + blank + textW + 2 / f;
  s->SetImage(coin, 1, 0, KivoVector2{coinX, static_cast<float>(Number("coin_y"))});
  s->SetText(price, 1, 0, TRect<int>(static_cast<int>(coinX + blank + coinW - 2 / f), textY, static_cast<int>(priceW), bh),
             KivoColor::White, font, v);
}

// The offset is the shown amount less the profile's: 1000 shown and 1200 in the profile give -200.
// Without a profile it is 0.
void TWheelOfFortune::RefreshCoinPanel() {
  GamePlay::PlayerProfile* p = Profile();
  // A coin prize is in the profile already; the panel shows it on collect.
  if (mGoldPanel) mGoldPanel->UpdatePanelCoinsTextWithOffset(p ? GetCoinsShown() - p->GetCoins() : 0);
}

void TWheelOfFortune::RefreshHudCoins() {
  if (SceneRoradu::GetInstance()->GetScene()) SceneRoradu::GetInstance()->UpdateCoinsText(false);
}

// Serves both the Spin button and the automatic start. If StartSpin refuses for lack of coins, the
// window closes through OpenBankPanel; after any other refusal the buttons stay as they were. On
// success only Stop remains, and mSpinLock holds until ResetWheel.
void TWheelOfFortune::SpinNow() {
  if (mGoldPanel && mGoldPanel->AddButton()) mGoldPanel->AddButton()->ReleaseButton();
  if (!StartSpin()) {
    if (NotEnoughCoins()) OpenBankPanel();
    return;
  }
  Button* stop = mButtons[kStop];
  stop->SetVisible(true);
  stop->SetDisabled(false);
  stop->RandomPressEmulation(true);
  mBusy = true;
  for (int id : {kClose, kSpin}) {
    mButtons[id]->SetVisible(false);
    mButtons[id]->SetDisabled(true);
  }
  mSpinLock = true;
}

void TWheelOfFortune::ButtonDepress(int id) {
  switch (id) {
    case kClose:
      // A free wheel has no Close: it must be spun.
      if (mSpinLock || (mButtons[kClose] && mButtons[kClose]->IsDisabled())) return;
      mClosing = true;
      mBusy = true;
      Hide();
      break;
    case kSpin:
      // Free wheels have mBusy set from the constructor on, so for them mBusy can't be what blocks
      // a spin.
      if (mClosing || (mBusy && !IsFree())) return;
      SpinNow();
      break;
    case kStop:
      // A press after the wheel has stopped is ignored.
      if (!IsSpinning()) return;
      PressStop();
      mButtons[kStop]->SetDisabled(true);
      mButtons[kStop]->SetVisible(false);
      break;
    case kCollect: Collect(); break;
    default: break;
  }
}

// Closes the window with a return code. SpinNow comes here with the coin shortage flag set, which
// gives -50; without the flag the code is -100. The flag must be read before ClearNotEnoughCoins
// resets it. Calls during a spin or while closing do nothing.
void TWheelOfFortune::OpenBankPanel() {
  if (IsSpinning() || mClosing) return;
  mBusy = true;
  if (mButtons[kClose]) mButtons[kClose]->SetDisabled(true);
  SetReturnCode(NotEnoughCoins() ? -50 : -100);
  ClearNotEnoughCoins();
  mClosing = true;
  Hide();
}

void TWheelOfFortune::OnFlyEnd(bool arrived) {
  // The automatic spin waits until the window has flown in. Clearing mStartAtOnce first makes it
  // happen once only.
  if (arrived && mStartAtOnce) {
    mStartAtOnce = false;
    SpinNow();
  }
}

void TWheelOfFortune::KeyUp(int key) {
  // The back key acts as Close, but not on a free wheel, during a locked spin or while the window
  // flies out.
  if (key == kBackKey && !IsFree() && !mSpinLock && GetFlyState() != kFlyingOut) ButtonDepress(kClose);
}

// Called every frame and also ahead of each mouse handler, so a touch meets the current flags and
// not those of the last frame.
void TWheelOfFortune::GatePanel() {
  // The coin panel takes no touches while the wheel is busy, spins or goes.
  if (mGoldPanel) mGoldPanel->SetDisabled(mBusy || mSpinLock || mClosing);
}

void TWheelOfFortune::MouseDown(int x, int y, int count) {
  GatePanel();
  FlyingWindow::MouseDown(x, y, count);
}

void TWheelOfFortune::MouseUp(int x, int y, int count) {
  GatePanel();
  FlyingWindow::MouseUp(x, y, count);
}

void TWheelOfFortune::MouseDrag(int x, int y) {
  GatePanel();
  FlyingWindow::MouseDrag(x, y);
}

// Dims by colour and leaves the colour's own alpha at 255. The level is rounded and clamped, so
// 0.5 gives 128. Children are tinted one by one, down to the second level, so that prizes and
// digits darken with the wheel.
void TWheelOfFortune::TintWheel(float level) {
  const int c = std::max(0, std::min(255, static_cast<int>(level * 255 + 0.5f)));
  const KivoColor tint(c, c, c, 255);
  mWheelSprite->spec.color = tint;
  for (const auto& child : mWheelSprite->GetAllChildren()) {
    child->spec.color = tint;
    for (const auto& grand : child->GetAllChildren()) grand->spec.color = tint;
  }
}

// Switches the window from turning the wheel to showing the prize. Once mShowingPrize is set,
// UpdateF stops moving the wheel and calls UpdateDisplay, which needs the sprites prepared here.
// The sprites are made for the first prize and reused for later ones, so their alpha, scale,
// position and digits are reset where the last prize changed them.
void TWheelOfFortune::SetWinSprites(int sector) {
  mShowingPrize = true;
  mShownSector = sector;
  const SectorReward& prize = GetSectors()[sector];
  const float wx = mWheelSprite->spec.transform.m20, wy = mWheelSprite->spec.transform.m21;
  if (!mPrize) {
    mPrize = TBatchSprite::Create(6, mAtlas, prize.name);
    mRoot->AddChild(mPrize);
  } else {
    mPrize->ApplyAtlas(mAtlas, prize.name);
  }
  mPrize->SetCenterAuto();
  Place(*mPrize, wx, wy);
  mPrize->spec.alpha = 1;
  TurnSprite(*mPrize, 0, 0);
  mPrize->RemoveChildren();
  // A box shows no number, a booster shows 1, and other prizes show their amount.
  if (prize.kind != kBox) {
    const std::string digits = std::to_string(prize.kind == kBooster ? 1 : prize.amount);
    float p = 0;
    std::vector<std::shared_ptr<TBatchSprite>> made;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
      std::shared_ptr<TBatchSprite> d = TBatchSprite::Create(7, mAtlas, std::string("number_") + *it);
      d->spec.centerX = mPrize->GetWidth() * 0.5f - p;
      d->spec.centerY = mPrize->GetHeight() * 0.5f;
      TurnSprite(*d, 0, 0.6f);
      p += 0.6f * d->GetWidth();
      made.push_back(d);
    }
    for (auto& d : made) {
      d->spec.centerX -= p / 2;  // centred under the prize
      mPrize->AddChild(d);
    }
  }
  for (auto* sprite : {&mGlow, &mLight}) {
    // Glow and light are made once, and the loop below resets them for every prize. Glow goes on
    // layer 4 and light on layer 8, on either side of the prize on 6 and its digits on 7.
    if (*sprite) continue;
    *sprite = TBatchSprite::Create(sprite == &mGlow ? 4 : 8, mAtlas, sprite == &mGlow ? "glow" : "light_2048");
    (*sprite)->SetCenterAuto();
    Place(**sprite, wx, wy);
    mRoot->AddChild(*sprite);
  }
  for (auto* sprite : {&mGlow, &mLight}) {
    TurnSprite(**sprite, 0, 1);
    (*sprite)->spec.alpha = 0;
  }
  if (!mCoin) mCoin = StageArt::SharedImage("images/buy_lives/coin");
  if (mAtlas) mAtlas->ResortSprites();
  mButtons[kCollect]->SetVisible(true);
  mButtons[kCollect]->SetDisabled(false);
  mWinField->spec = mWinFieldStart;
  mWinField->spec.alpha = 1;
  mDisplayClock = 0;
  mCollectClock = 0;
}

// Plays the one second entrance, after which only the glow keeps turning, at half a radian a
// second. The wheel dims from full brightness to 0.7 along the way.
void TWheelOfFortune::UpdateDisplay(float dt) {
  mDisplayClock += dt;
  const float t = mDisplayClock;
  if (t < 1) {
    // The sine runs to 135 degrees, so the prize overshoots and settles: the scale peaks at 2.2
    // after two thirds of a second and ends near 1.56. It is kept in mPrizeScale because
    // UpdateCollect shrinks from there.
    mPrizeScale = 2.2f * std::sin(t * kPi / 2 * 1.5f);
    TurnSprite(*mPrize, 0, mPrizeScale);
    if (mGlow) mGlow->spec.alpha = std::sin(t * kPi / 2);
    TurnSprite(*mWinField, 0, std::sin(t * kPi / 2 * 1.1f));
    TintWheel(1 - 0.3f * t);
  }
  mGlowAngle = t * 0.5f;
  if (mGlow) TurnSprite(*mGlow, mGlowAngle, 1);
}

// Starts the prize's exit; mCollected makes UpdateF call UpdateCollect from then on. The guard
// ignores a press with no prize on show and a second press.
void TWheelOfFortune::Collect() {
  if (!mShowingPrize || mCollected) return;
  mButtons[kCollect]->SetVisible(false);
  mButtons[kCollect]->SetDisabled(true);
  mCollected = true;
  const SectorReward& prize = GetSectors()[mShownSector];
  if (prize.kind == kCoins) {
    // The number of flying coins depends on the prize's name, not its amount. It is at least 3, so
    // mFlies isn't empty when UpdateCollect first tests it.
    const int n = prize.name == "coins_3" ? 8 : prize.name == "coins_2" ? 5 : 3;
    Play("coin_fly");
    // The prize's position is relative to mRoot, so the root's offset is added to get the starting
    // point in the window.
    const KivoVector2 from{mRootX + mPrize->spec.transform.m20, mRootY + mPrize->spec.transform.m21};
    const KivoVector2 to{mCoinTarget.x + mCoinTarget.width / 2.0f, mCoinTarget.y + mCoinTarget.height / 2.0f};
    static const wchar_t* const kMotions[] = {L"", L"circle2", L"circle3"};
    for (int i = 0; i < n; ++i) {
      std::unique_ptr<TSpriteFx> fly(new TSpriteFx);
      fly->Init(mCoin, from, to, (i + 1) * 0.3f, kMotions[Rand(3)]);
      mFlies.push_back(std::move(fly));
    }
  } else {
    Play("drop_fortune");
  }
}

// Runs after UpdateDisplay in the same frame, so the values set here win if the player collects
// during the entrance. Coins finish when the last fly is gone, other prizes after one second. Both
// ways end with TakeTheWin before ResetWheel.
void TWheelOfFortune::UpdateCollect(float dt) {
  mCollectClock += dt;
  const float k = mCollectClock;
  // UpdateDisplay may still be growing the win field, so its present scale is read back and only
  // the angle changes.
  TurnSprite(*mWinField, 2 * k, ScaleOf(*mWinField));
  if (mClosing) return;
  const SectorReward& prize = GetSectors()[mShownSector];
  if (prize.kind == kCoins) {
    // The light rises to full at half a second and is gone at one second, while the prize fades
    // out and shrinks during the first half.
    if (k <= 1 && mLight) mLight->spec.alpha = std::sin(k * kPi);
    if (k <= 0.5f) {
      mPrize->spec.alpha = std::cos(k * kPi);
      TurnSprite(*mPrize, 0, mPrizeScale - 0.6f * std::sin(k * kPi));
    }
    economyparts::MoveFlies(mFlies, dt, [&] { Play("match3.arrive2"); });
    if (mFlies.empty()) {
      TakeTheWin(&mShownSector);
      ResetWheel();
    }
    return;
  }
  if (k <= 1 && mLight) TurnSprite(*mLight, 2 * k, 1);
  const TInstances& inst = TInstances::GetTInst();
  // The prize rises as it leaves. SetWinSprites puts it back on the wheel's centre for the next
  // win.
  mPrize->spec.transform.m21 -= !inst.mIsPhone && inst.mIsRetina ? 4 : 2;
  // Time squared delays the fade: at k = 0.5 u is 0.5 and the alpha 0.75, and at k = 1 u is 2,
  // which ends the exit.
  const float u = 2 * k * k;
  if (u >= 0.5f) mPrize->spec.alpha = std::max(0.0f, 1 - u * 0.5f);
  if (u >= 2) {
    mPrize->spec.alpha = 0;
    TakeTheWin(&mShownSector);
    ResetWheel();
  }
}

// Ends a round. A purely free wheel closes and leaves mShowingPrize set, so the wheel doesn't
// start moving again behind the prize. Otherwise the flags that blocked the buttons and the coin
// panel are cleared and the undimming starts.
void TWheelOfFortune::ResetWheel() {
  mCollected = false;
  if (IsFree() && !IsFirstPaidSpinFree()) {
    mClosing = true;
    Hide();
    return;
  }
  mBusy = false;
  mShowingPrize = false;
  mSpinLock = false;
  mUndimming = true;
  if (mPrize) mPrize->spec.alpha = 0;
  // Read before PrepareNextSpin, so the label is rewritten only after the round that was the free
  // first spin.
  const bool relabel = IsFirstPaidSpinFree();
  PrepareNextSpin();
  if (relabel) LabelSpinButton(0.86f);
  // UpdateUndim counts this clock down from 1 to 0, which is why it starts full.
  mDisplayClock = 1;
  for (int id : {kClose, kSpin}) {
    mButtons[id]->SetVisible(true);
    mButtons[id]->SetDisabled(false);
  }
  // The prize has been taken, so the panel is refreshed without the offset that held the coins
  // back.
  if (mGoldPanel) mGoldPanel->UpdatePanelCoinsText();
}

void TWheelOfFortune::UpdateUndim(float dt, float ms) {
  mDisplayClock -= ms / 1000;
  if (mDisplayClock < 0) {
    mDisplayClock = 0;
    mUndimming = false;
  }
  mCollectClock += dt;
  const float t = mDisplayClock;
  if (mGlow) mGlow->spec.alpha = std::sin(t * kPi / 2);
  TurnSprite(*mWinField, 2 * mCollectClock, 1);
  mWinField->spec.alpha = t;
  TintWheel(1 - 0.3f * t);
  const float m = ms > 1.7f ? 1.66f : ms;
  mGlowAngle += m / 1000 * 0.5f;
  if (mGlow) TurnSprite(*mGlow, mGlowAngle, 1);
}

// Moves one frame; dt is in seconds, while UpdateArrow takes milliseconds. Either the prize
// display or the wheel runs, never both. UpdateCollect comes last so that it can override what
// UpdateDisplay has set.
void TWheelOfFortune::UpdateF(float dt) {
  const float ms = dt * 1000;
  if (mGoldPanel) mGoldPanel->fade = static_cast<float>(GetFadeAlpha());
  GatePanel();
  FlyingWindow::UpdateF(dt);
  if (mShowingPrize) {
    UpdateDisplay(dt);
  } else if (IsLoaded()) {
    // The wheel moves first, so the sprite, the current sector and the arrow all use this frame's
    // angle.
    MoveWheel(dt);
    TurnSprite(*mWheelSprite, GetAngle(), 1);
    const float angle = GetAngle();
    CalcCurrentSector(&angle);
    UpdateArrow(ms);
    TurnSprite(*mArrowSprite, GetArrowAngle(), 1);
    // The prize waits until the wheel has stopped and the arrow has swung back to within 0.01 of
    // rest. SetWinSprites sets mShowingPrize, so this branch isn't entered again for the same
    // spin.
    if (mSpinLock && !IsSpinning() && GetArrowAngle() >= -0.01f) {
      SetWinSprites(GetCurrentSector());
      Play("wow");
    }
    if (mUndimming) UpdateUndim(dt, ms);
  }
  if (mCollected) UpdateCollect(dt);
  MarkDirty();
}

// Order is depth here: the sprites come first, then the title, and the flying coins last so that
// they pass over everything else.
void TWheelOfFortune::DrawEmbeded(Graphics* g) {
  if (mRoot) mRoot->Draw(g, TDrawSpec(), -1);
  if (mAtlas) mAtlas->DrawTexture(g);
  g->SetColor(KivoColor::White);
  DrawCentredText(g, FONT_ZEZOZ_IVU_70, mTitleRect, mTitle, mTitleScale);
  for (auto& fly : mFlies) fly->Draw(g);
}

Widget* CreateWheelOfFortune(bool free, TRect<int> coinTarget, bool startAtOnce) {
  return new TWheelOfFortune(free, coinTarget, startAtOnce);
}

}  // namespace Kivo
