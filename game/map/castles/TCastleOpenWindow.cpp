/*
 * Builds a window out of sprites hung on one window sprite, plus a few widgets, and then runs it
 * frame by frame from UpdateF. The constructor loads the layout numbers and the background first,
 * because the later placing steps read both. A press on the collect button raises flags, and
 * UpdateF plays the prizes out and hides the window. When sharing needs a login, hiding is left to
 * ApplyLoginAnswer, which LoginAnswered reaches through the file's pointer to the shown window.
 * Outside calls go through the replaceable functions of GetCastleOpenServices or directly to the
 * game's singletons.
 */
#include "game/map/castles/TCastleOpenWindow.h"

#include <algorithm>
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/sprites/PyroSprite.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/castles/LocalBots.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/profile/PlayerProfile.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/panels/TGoldPanel.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/TWaitWindow.h"
#include "game/shell/windows/WindowParts.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

// Not an owner. The constructor sets it as its last step and the destructor clears it, so
// LoginAnswered finds null once the window is gone.
TCastleOpenWindow* gShown = nullptr;

using windowparts::Text;

// A null picture measures 0, so layout arithmetic goes on when a picture is absent.
float W(const SharedItemRef<KivoImage>& p) { return p ? static_cast<float>(p->GetWidth()) : 0; }
float H(const SharedItemRef<KivoImage>& p) { return p ? static_cast<float>(p->GetHeight()) : 0; }

std::shared_ptr<::TSprite> Picture(const std::string& path, int layer) {
  return ::TSprite::Create(layer, StageArt::SharedImage(path));
}

// Overwrites the translation and leaves the scale terms alone. For a sprite added to a parent the
// numbers count from that parent, not from the screen.
void Place(::TSprite& s, float x, float y) {
  s.spec.transform.m20 = x;
  s.spec.transform.m21 = y;
}

void Scale(::TSprite& s, float k) {
  s.spec.transform.m00 = k;
  s.spec.transform.m11 = k;
}

// Reading one diagonal term is enough because Scale writes both alike. It would not give the scale
// of a turned sprite such as the glow rays.
float ScaleOf(const ::TSprite& s) { return s.spec.transform.m11; }

CastleOpenServices DefaultServices() {
  CastleOpenServices s;
  // With no profile, or a profile of another class, the cast gives null and the answer is "not
  // logged in", which sends a ticked share down the login path.
  s.loginStatus = [] {
    auto* profile = dynamic_cast<GamePlay::PlayerProfile*>(GamePlay::TProfile::GetProfile());
    return profile && profile->GetLoginStatus();
  };
  s.startLogin = [] {
    VoruZuvuder::Stage::GetCenterStage()->Push(L"WaitForLogin", new TWaitWindow(true, true),
                                               SceneRoradu::GetInstance(), false, 0);
  };
  // STAND-IN until the Facebook client and the friends' news land: the
  // share and the news are logged, nothing is sent.
  s.share = [](const std::string& name) {
    MPTK::logMessage("TCastleOpenWindow: share %s (no Facebook client yet)", name.c_str());
  };
  s.sendNews = [](int id) {
    MPTK::logMessage("TCastleOpenWindow: news \"build\" %d (no news service yet)", id);
  };
  // The map HUD's coin text, when the map shows one.
  s.refreshHudCoins = [] { SceneRoradu::GetInstance()->UpdateCoinsText(false); };
  return s;
}

}  // namespace

// The set is built at the first call and handed out by reference. The window looks a member up
// each time it needs it, so a replaced function takes effect even for a window already open.
CastleOpenServices& GetCastleOpenServices() {
  static CastleOpenServices services = DefaultServices();
  return services;
}

int TCastleOpenWindow::Number(const char* key) const { return Settings::Number(mLayout, key); }

// Peels off days, hours and minutes in turn. Once a larger unit has been written, an empty smaller
// one must still appear as "00:", or 3605 would read "1:05" instead of "1:00:05". Hours are not
// padded: 93784 gives 1, the day text, then "2:03:04". Five seconds alone gives "05".
KivoString TCastleOpenWindow::BoosterTimeLabel(int t) {
  KivoString label;
  if (t >= 86400) {
    const int d = t / 86400;
    label = std::to_wstring(d) + Text(L"IDS_SHOW_ACTION_DAY");
    t -= d * 86400;
  }
  if (t >= 3600) {
    const int h = t / 3600;
    label += std::to_wstring(h) + L":";
    t -= h * 3600;
  } else if (!label.empty()) {
    label += L"00:";
  }
  if (t >= 60) {
    const int m = t / 60;
    label += (m >= 10 ? L"" : L"0") + std::to_wstring(m) + L":";
    t -= m * 60;
  } else if (!label.empty()) {
    label += L"00:";
  }
  label += (t >= 10 ? L"" : L"0") + std::to_wstring(t);
  return label;
}

TCastleOpenWindow::TCastleOpenWindow(int castleId, std::vector<CastlePrize> prizes, bool alternative)
    : mAlternative(alternative), mPrizes(std::move(prizes)) {
  // Goes out on construction, so merely making a window reports the castle, whether or not it is
  // ever displayed.
  GetCastleOpenServices().sendNews(castleId);
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"TCastleOpenWindow"));
  createTexture();
  const int screenW = gKivoAppBase ? gKivoAppBase->GetWidth() : 0;
  const int screenH = gKivoAppBase ? gKivoAppBase->GetHeight() : 0;
  const float winW = W(mWindowPicture), winH = H(mWindowPicture);
  // Centres the picture and cuts to whole pixels: a picture 801 wide on a screen of 1024 starts at
  // 111. A picture larger than the screen gets a negative corner. Widgets and text rectangles add
  // this corner themselves, while child sprites get it from the window sprite.
  mWindowX = static_cast<int>((screenW - winW) / 2);
  mWindowY = static_cast<int>((screenH - winH) / 2);
  Place(*mWindowSprite, static_cast<float>(mWindowX), static_cast<float>(mWindowY));

  SharedItemRef<KivoImage> fieldImage = StageArt::SharedImage("images/map/castle/info/field2");
  mField = ::TSprite::Create(1, fieldImage);
  Place(*mField, std::floor((winW - W(fieldImage)) / 2), static_cast<float>(Number("field_y")));
  mWindowSprite->AddChild(mField);
  std::shared_ptr<::TSprite> bots = Picture("images/map/castle/info/bots", 1);
  Place(*bots, static_cast<float>(Number("bots_x")), static_cast<float>(Number("bots_y")));
  mField->AddChild(bots);
  std::shared_ptr<::TSprite> mirrored = Picture("images/map/castle/info/bots", 1);
  Place(*mirrored, static_cast<float>(Number("bots_x2")), static_cast<float>(Number("bots_y")));
  // The negative x term flips this copy. Calling Scale on it would overwrite the term and undo the
  // mirroring.
  mirrored->spec.transform.m00 = -1;
  mField->AddChild(mirrored);
  mGlowRays = Picture("images/builds/info/glow_rays", 1);
  // The rays turn in UpdateF, so they are pivoted on their own middle and placed by it, unlike the
  // corner-placed pictures around them.
  mGlowRays->SetCenterAuto();
  Place(*mGlowRays, W(fieldImage) / 2, H(fieldImage) / 2);
  mField->AddChild(mGlowRays);
  std::shared_ptr<::TSprite> castle = Picture(StrFormat("images/map/castle/info/id_%d", castleId), 2);
  Place(*castle, (W(fieldImage) - castle->GetTextureWidth()) / 2.0f,
        (H(fieldImage) - castle->GetTextureHeight()) / 2.0f);
  mField->AddChild(castle);
  mShareName = StrFormat("castle_%d", castleId);

  SharedItemRef<KivoImage> shelfImage = StageArt::SharedImage("images/open_castle/shelf");
  mShelf = ::TSprite::Create(1, shelfImage);
  Place(*mShelf, std::floor((winW - W(shelfImage)) / 2), static_cast<float>(Number("shelf_y")));
  mWindowSprite->AddChild(mShelf);
  PlacePrizes();

  const bool german = TInstances::GetTInst().mLanguage == "de";
  SharedItemRef<KivoImage> button = StageArt::SharedImage(
      german ? "images/commons/buttons/btn_get" : "images/commons/buttons/btn_receive");
  // The size comes from the picture chosen for the language. It also feeds BuildShareRow, where
  // the height sets how far down the row sits and the width limits its text.
  const int bw = static_cast<int>(W(button)), bh = static_cast<int>(H(button));
  mCollectButton = new Button(kCollect, this);
  mCollectButton->SetRect(static_cast<int>(std::floor(mWindowX + (winW - bw) * 0.5f)),
                          static_cast<int>(std::floor(mWindowY + Number("share_y"))), bw, bh);
  mCollectButton->SetImage(button, 0, 0, KivoVector2{0, 0});
  mCollectButton->SetClickZone(0, 0, bw, bh);
  AddWidget(mCollectButton);
  BuildShareRow(bh, bw);

  mTitle = Text(L"CASTLE_INFO_TITLE");
  mTitleRect = TRect<int>(mWindowX + Number("title_x"), mWindowY + Number("title_y"),
                          Number("title_w"), Number("title_h"));
  mTitleScale = TitleCentering(mTitleRect, mTitle);
  mDescriptionRect = TRect<int>(mWindowX + Number("description_x"), mWindowY + Number("description_y"),
                                Number("description_w"), Number("description_h"));
  mDescription = Text(mAlternative ? L"IDS_TUTORIAL_BODY_CASTLE_5" : L"IDS_TUTORIAL_BODY_CASTLE_4");

  mGoldPanel = new TGoldPanel(this, TGoldPanel::GUI_SCENE);
  Settings::Numbers& panel = Settings::ExtractInterfaceSettings(std::wstring(L"TGoldPanel"));
  // These positions come from the panel's own layout section and are used without the window
  // corner added.
  mGoldPanel->SetPos(TPoint<int>(Settings::Number(panel, "sceneGoldPanel_x"),
                                 Settings::Number(panel, "sceneGoldPanel_y")));
  AddWidget(mGoldPanel);
  // The window flies as a whole screen; its picture keeps its corner.
  SetRect(0, 0, screenW, screenH);
  gShown = this;
}

// The window kit takes the children out of the tree as the window leaves
// it; the buttons delete themselves then, the coin panel goes with the
// window.
TCastleOpenWindow::~TCastleOpenWindow() {
  if (gShown == this) gShown = nullptr;
  RemoveAllWidgets(true, false);
}

// The panel is unhooked before it is deleted so the base class does not meet a dead pointer.
// Nulling the member makes a second call skip it, and UpdateF, OnFlyEnd and UpdateCollecting test
// it for the same reason. Without deletion the pointer is kept, leaving the panel for a later call
// to free.
void TCastleOpenWindow::RemoveAllWidgets(bool deleteThem, bool recursive) {
  if (deleteThem && mGoldPanel) {
    RemoveWidget(mGoldPanel);
    delete mGoldPanel;
    mGoldPanel = nullptr;
  }
  FlyingWindow::RemoveAllWidgets(deleteThem, recursive);
}

// An answer is dropped when no window is up or the one shown has no login outstanding, so logins
// begun elsewhere do not close it.
void TCastleOpenWindow::LoginAnswered() {
  if (gShown && gShown->mLoginPending) gShown->ApplyLoginAnswer();
}

void TCastleOpenWindow::createTexture() {
  WindowBackground spec;
  spec.cacheFile = "arts_window/castleOpenWindow.png";
  spec.layout = "CastleOpenWindow";
  spec.pictureName = "CastleOpenWindow";
  spec.spriteLayer = 1;
  spec.logLine = "CastleOpenWindow.xml load error: %s";
  mWindowPicture = CreateWindowBackground(spec, &mWindowSprite);
}

void TCastleOpenWindow::PlacePrizes() {
  const float sw = static_cast<float>(mShelf->GetTextureWidth());
  const float sh = static_cast<float>(mShelf->GetTextureHeight());
  const float columnY = std::floor(0.6f * sh);
  // A single prize stands in the middle; from two on the left, middle and right columns are used
  // in that order. On a shelf 410 wide the column centres are 32 + 51.25 = 83.25, then 205, then
  // 274 + 51.25 = 325.25.
  float columns[3] = {sw / 2, sw / 2, sw / 2};
  if (mPrizes.size() >= 2) {
    columns[0] = std::floor(0.08f * sw) + sw / 8;
    columns[1] = sw / 2;
    columns[2] = std::floor(0.67f * sw) + sw / 8;
  }
  KivoFont* font = FONT_ZEZOZ_IVU_56;
  for (size_t i = 0; i < mPrizes.size(); ++i) {
    const CastlePrize& prize = mPrizes[i];
    std::shared_ptr<::TSprite> icon = Picture(prize.image, 1);
    const float iw = static_cast<float>(icon->GetTextureWidth());
    const float ih = static_cast<float>(icon->GetTextureHeight());
    // Prizes stand on a line at 60% of the shelf's height, sinking 5% of their own height below
    // it. Gold is raised so that its bottom edge is half its height above the line.
    float y = columnY - 0.95f * ih;
    if (prize.type == "gold") {
      y = columnY - 1.5f * ih;
      mGoldIndex = static_cast<int>(i);
    }
    const float column = i < 3 ? columns[i] : 0.0f;
    Place(*icon, i < 3 ? column - iw / 2 : 0.0f, y);
    mShelf->AddChild(icon);
    KivoString label;
    // Counts of one or less get no label, and a booster shows its time, never its count. An empty
    // label is still stored, which keeps the label list in step with the prize list.
    if (prize.type != "booster" && prize.num > 1) label = std::to_wstring(prize.num);
    else if (prize.type == "booster" && prize.boosterTime > 0) label = BoosterTimeLabel(prize.boosterTime);
    mPrizeLabels.push_back(label);
    if (!label.empty() && font) {
      std::shared_ptr<TTextSprite> text = TTextSprite::Create(2, label, font);
      font->SetScale(1.0f);
      const int tw = font->StringWidth(label), th = font->GetHeight();
      text->SetRect(TRect<int>(0, 0, tw + 2, th + 2), Tint(), 0, 0);
      Place(*text, column - (tw + 2) / 2.0f, y + ih);
      mShelf->AddChild(text);
    }
    mPrizeSprites.push_back(icon);
  }
}

void TCastleOpenWindow::BuildShareRow(int bh, int bw) {
  mShareRow = ::TSprite::Create(1);
  mCheckBox = Picture("images/commons/buttons/share_checkbox", 1);
  const float boxW = static_cast<float>(mCheckBox->GetTextureWidth());
  const float boxH = static_cast<float>(mCheckBox->GetTextureHeight());
  mShareRow->AddChild(mCheckBox);
  mShareText = TTextSprite::Create(1, Text(L"SHARE"), FONT_ZEZOZ_IVU_56);
  float textW = 0;
  if (KivoFont* font = FONT_ZEZOZ_IVU_56) {
    font->SetScale(1.0f);
    const int tw = font->StringWidth(mShareText->text), th = font->GetHeight();
    mShareText->SetRect(TRect<int>(0, 0, tw + 2, th + 2),
                        Tint(KivoColor(170, 171, 153, 255)), 0, 0);
    // The text was measured at scale 1 above, before being fitted. That is why the row width below
    // multiplies textW by the scale read back afterwards.
    mShareText->FitTo(2 * bw, static_cast<int>(1.2f * boxH), false);
    textW = static_cast<float>(tw + 2);
  }
  mShareTextScale = ScaleOf(*mShareText);
  Place(*mShareText, 1.5f * boxW, 0);
  mShareRow->AddChild(mShareText);
  mTick = Picture("images/commons/buttons/accept", 1);
  mTick->spec.centerX = 2.0f * mTick->GetTextureWidth();
  mTick->spec.centerY = mTick->GetTextureHeight() / 2.0f;
  Scale(*mTick, 0.5f);
  Place(*mTick, 2 * boxW, boxH / 2);
  mShareRow->AddChild(mTick);
  const float rowW = 1.5f * boxW + textW * mShareTextScale;
  const float winW = W(mWindowPicture);
  Place(*mShareRow, winW / 2 - rowW / 2, Number("share_y") + bh + boxH / 3);
  mWindowSprite->AddChild(mShareRow);
  // Touches are tested in screen coordinates, so the window corner is added to the row's own
  // offset. On a phone the area is twice as tall, extending downwards, which makes the small box
  // easier to hit.
  const int h = static_cast<int>(boxH) * (TInstances::GetTInst().mIsPhone ? 2 : 1);
  mShareArea = TRect<int>(static_cast<int>(mWindowX + mShareRow->spec.transform.m20),
                          static_cast<int>(mWindowY + mShareRow->spec.transform.m21),
                          static_cast<int>(rowW), h);
  // Starting at the top of the tick's range shows the box as already ticked instead of playing the
  // appearing animation.
  mTickValue = 30;
  mShare = true;
}

// Presses are ignored during the login wait, the fade or the flight out, so one collection cannot
// start twice. GivePrizes runs on both share paths and merely raises a flag: the prizes fade while
// a login is still open, and mLoginPending keeps the window up until the answer.
void TCastleOpenWindow::ButtonDepress(int id) {
  if (id != kCollect || mWaiting || GetFlyState() == kFlyingOut || mCollecting) return;
  if (mShare) {
    if (GetCastleOpenServices().loginStatus()) {
      DoShare();
    } else {
      mWaiting = true;
      GetCastleOpenServices().startLogin();
      mLoginPending = true;
    }
  }
  GivePrizes();
}

void TCastleOpenWindow::DoShare() {
  GetCastleOpenServices().share(mShareName);
  VoruZuvuder::Stage::GetCenterStage()->FadeScreen();
}

// A failed login skips the share but still closes the window, so the player is not left in front
// of an empty shelf.
void TCastleOpenWindow::ApplyLoginAnswer() {
  if (GetCastleOpenServices().loginStatus()) DoShare();
  mLoginPending = false;
  Hide();
}

void TCastleOpenWindow::OnFlyEnd(bool) {
  if (!mGoldPanel) return;
  LocalBots* tracker = LocalBots::GetInstance();
  // The panel is first updated with the castle's coins taken off, for instance an offset of -200
  // for 200 coins; UpdateCollecting brings it up to date later. Zeroing the tally stops a further
  // call from subtracting them again.
  mGoldPanel->UpdatePanelCoinsTextWithOffset(-tracker->castleCoins);
  tracker->castleCoins = 0;
}

void TCastleOpenWindow::MouseDown(int x, int y, int count) {
  FlyingWindow::MouseDown(x, y, count);
  if (!mShareArea.Contains(x, y) || !mTick) return;
  mPressed = true;
  mPressPhase = 0;
  mTick->spec.centerX = 2.0f * mTick->GetTextureWidth();
  mTick->spec.centerY = mTick->GetTextureHeight() / 2.0f;
  mTick->spec.transform.m20 = 2.0f * mCheckBox->GetTextureWidth();
}

void TCastleOpenWindow::MouseUp(int x, int y, int count) {
  FlyingWindow::MouseUp(x, y, count);
  // The choice flips when both press and release fall inside the area. Letting go elsewhere keeps
  // it, yet mPressed is cleared either way so the shrunken row can spring back.
  if (mShareArea.Contains(x, y) && mPressed && mTick) {
    mShare = !mShare;
    mTick->spec.centerX = static_cast<float>(mTick->GetTextureWidth());
    mTick->spec.centerY = mTick->GetTextureHeight() / 2.0f;
    mTick->spec.transform.m20 = static_cast<float>(mCheckBox->GetTextureWidth());
  }
  mPressed = false;
}

void TCastleOpenWindow::UpdateF(float dt) {
  // The capped step keeps one long frame from jumping through the prize fade or the press shrink.
  // The rays, the login wait and the spring-back use the real dt.
  const float d = std::min(dt, 0.04f);
  if (mGoldPanel) mGoldPanel->fade = static_cast<float>(GetFadeAlpha());
  if (mGlowRays) mGlowRays->spec.transform.Rotate(2 * dt);
  if (mFirstFrame) {
    if (TSoundSystem* sound = TSoundSystem::GetInstance()) sound->PlaySound("wow", false);
    const TInstances& inst = TInstances::GetTInst();
    const float sw = gKivoAppBase ? static_cast<float>(gKivoAppBase->GetWidth()) : 0;
    const float sh = gKivoAppBase ? static_cast<float>(gKivoAppBase->GetHeight()) : 0;
    if (!inst.mIsPhone && inst.mIsRetina)
      mFireworks = TMyPyro::Create(666, L"images/commons/particles/fireworksCarriage.pyro", sw / 2,
                                   sh / 2 - 30);
    else
      mFireworks = TMyPyro::Create(666, L"images/commons/particles/fireworksCarriage-iPhone.pyro",
                                   sw / 2, sh / 2 - 15);
    mFirstFrame = false;
  }
  FlyingWindow::UpdateF(dt);
  // After two seconds this wait stops blocking the button. It does not cancel the login, which
  // mLoginPending tracks separately.
  if (mWaiting) {
    mWaitingTimer += dt;
    if (mWaitingTimer >= 2) {
      mWaiting = false;
      mWaitingTimer = 0;
    }
  }
  // The tick goes first because it sets an absolute scale, to which the press feedback then adds.
  // In the other order that addition would be lost while the box is ticked.
  UpdateTick();
  UpdateShareFeedback(dt, d);
  if (mCollecting) UpdateCollecting(d);
  MarkDirty();
}

void TCastleOpenWindow::UpdateTick() {
  // Moves by 3 per call whatever the frame time, so a full change takes ten frames. The curve
  // overshoots: the scale is 0.582 at 24 and settles at 0.5475 at 30. When unticking, the curve is
  // not applied; the tick stays visible until the value reaches 0.
  mTickValue = mShare ? std::min(mTickValue + 3, 30.0f) : std::max(mTickValue - 3, 0.0f);
  const float v = mTickValue;
  const float q = (-0.002f * v * v + 0.0965f * v) * 0.5f;
  if (mTick) {
    if (mShare && !mPressed) Scale(*mTick, q);
    mTick->SetVisible(v != 0);
  }
}

// The text's scale steers the whole bounce. While held, the row shrinks until the text is below
// 85% of its base, then rests. After release it grows past 120%, falls back to the base and is
// snapped to exact scales, which removes the error the added steps leave behind.
void TCastleOpenWindow::UpdateShareFeedback(float dt, float d) {
  if (!mTick || !mCheckBox || !mShareText) return;
  const float text = ScaleOf(*mShareText);
  auto grow = [&](float by) {
    for (::TSprite* s : {mTick.get(), mCheckBox.get(), static_cast<::TSprite*>(mShareText.get())})
      Scale(*s, ScaleOf(*s) + by);
  };
  if (mPressed) {
    if (mPressPhase == 0) {
      grow(-2 * d);
      if (ScaleOf(*mShareText) < 0.85f * mShareTextScale) mPressPhase = 1;
    }
    return;
  }
  if (mPressPhase == 0 && text < mShareTextScale) mPressPhase = 1;
  if (mPressPhase == 1) {
    grow(3 * dt);
    if (ScaleOf(*mShareText) > 1.2f * mShareTextScale) mPressPhase = 2;
  } else if (mPressPhase == 2) {
    grow(-3 * dt);
    if (ScaleOf(*mShareText) <= mShareTextScale) {
      const float v = mTickValue;
      Scale(*mTick, (-0.002f * v * v + 0.0965f * v) * 0.5f);
      Scale(*mCheckBox, 1);
      Scale(*mShareText, mShareTextScale);
      mPressPhase = 0;
    }
  }
}

void TCastleOpenWindow::UpdateCollecting(float d) {
  mCollectTimer += d;
  for (size_t i = 0; i < mPrizeSprites.size(); ++i) {
    ::TSprite& s = *mPrizeSprites[i];
    if (static_cast<int>(i) == mGoldIndex) {
      s.spec.alpha = std::max(s.spec.alpha - 5 * d, 0.0f);
    } else {
      s.spec.transform.m21 -= 20 * d;
      s.spec.alpha = std::max(s.spec.alpha - d, 0.0f);
    }
  }
  // True from about 0.92 s, since 2 * 0.92195² is 1.7. By then gold, fading five times as fast,
  // has been gone since 0.2 s, and the other prizes have risen about 18 units and are nearly
  // clear.
  if (2 * mCollectTimer * mCollectTimer < 1.7f) return;
  mCollectTimer = 0;
  if (!mCoinsRefreshed) {
    mCoinsRefreshed = true;
    if (mGoldPanel) mGoldPanel->UpdatePanelCoinsText();
    GetCastleOpenServices().refreshHudCoins();
  }
  // With a login outstanding the window must outlive the fade, because the answer is delivered to
  // it; ApplyLoginAnswer then does the hiding.
  if (!mLoginPending) Hide();
  mCollecting = false;
}

void TCastleOpenWindow::DrawEmbeded(Graphics* g) {
  // Drawn before the window sprite, so the fireworks appear behind it. They are null until the
  // first UpdateF.
  if (mFireworks) mFireworks->Draw(g, TDrawSpec(), -1);
  mWindowSprite->Draw(g, TDrawSpec(), -1);
  g->SetColor(KivoColor::White);
  DrawCentredText(g, FONT_ZEZOZ_IVU_70, mTitleRect, mTitle, mTitleScale);
  DrawFittedText(g, FONT_ZEZOZ_IVU_56, mDescriptionRect, mDescription, &mDescriptionFit);
}

}  // namespace Kivo
