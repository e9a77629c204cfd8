/*
 * Builds a cloud picture and its caption under one root sprite, shifts that root with the map's
 * scroll and recognises a tap on the cloud. Init sets everything up and can be called again, as it
 * starts with Clear; Update has to follow each scroll before Draw. Once cleared, the object
 * ignores updates, drawing and presses until the next Init.
 */
#include "game/map/clouds/ComingSoon.h"

#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/match3/ui/FxSprites.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"

namespace Kivo {

ComingSoon::ComingSoon() : mRoot(TSprite::Create(0)) {}

ComingSoon::~ComingSoon() { Clear(); }

void ComingSoon::Init(std::shared_ptr<TSprite> mapRoot) {
  Clear();
  // Stored after Clear, which drops the old map root.
  mMapRoot = std::move(mapRoot);
  mActive = true;
  const Settings::Numbers& layout = Settings::ExtractInterfaceSettings(L"ComingSoon");
  const int w = gKivoAppBase ? gKivoAppBase->GetWidth() : 0;
  const float midX = static_cast<float>(w / 2);

  SharedItemRef<KivoImage> image;
  if (gKivoAppBase && gKivoAppBase->GetImageManager())
    image = gKivoAppBase->GetImageManager()->GetSharedImage("images/map/clouds/cs_cloud", "");
  mCloud = TSprite::Create(0, image);
  mCloud->SetCenterAuto();
  match3fx::SetScale(*mCloud, Settings::Number(layout, "cloud_scale") / 100.0f);
  match3fx::SetPos(*mCloud, midX, Settings::Number(layout, "cloud_y"));
  mRoot->AddChild(mCloud);

  const std::wstring text =
      gKivoAppBase ? gKivoAppBase->GetPropertiesString(L"IDS_COMING_SOON") : std::wstring();
  KivoFont* font = FONT_ZEZOZ_IVU_75;
  mText = TTextSprite::Create(1, text, font);
  if (font) {
    const int width = font->StringWidth(text);
    const int height =
        font->GetAscent() + font->GetDescent() + Settings::Number(layout, "border_y");
    mText->SetRect(TRect<int>(0, 0, width, height), Tint(KivoColor::White), 0, 0);
    // Half the measured width as centre puts the caption's middle on midX; without a font there is
    // nothing to measure and the rectangle stays unset.
    mText->spec.centerX = width / 2.0f;
  }
  match3fx::SetScale(*mText, Settings::Number(layout, "text_scale") / 100.0f);
  match3fx::SetPos(*mText, midX, Settings::Number(layout, "text_y"));
  mRoot->AddChild(mText);

  mMoveMultiplier = Settings::Number(layout, "move_multiplier") / 100.0f;
  // Places the root for the current scroll, so the first Draw is already right.
  Update();
}

void ComingSoon::Update() {
  if (!mActive || !mMapRoot) return;
  // With the map at -400 and a move_multiplier of 50, the root sits at -200.
  mRoot->spec.transform.m21 = mMapRoot->spec.transform.m21 * mMoveMultiplier;
}

void ComingSoon::Draw(Graphics* g) {
  if (mActive) match3fx::DrawRoot(g, mRoot);
}

bool ComingSoon::Hits(int x, int y) const {
  return mCloud && mCloud->HitTest(TPoint<int>(x, y), true, 0, false);
}

void ComingSoon::MouseDown(int x, int y) {
  if (mActive && Hits(x, y)) mPressed = true;
}

bool ComingSoon::MouseUp(int x, int y) {
  if (!mActive || !mPressed) return false;
  // A release ends the press wherever it happens, so sliding off the cloud cancels the tap.
  mPressed = false;
  return Hits(x, y);
}

void ComingSoon::Clear() {
  mActive = false;
  mPressed = false;
  if (mRoot) mRoot->RemoveChildren();
  mCloud.reset();
  mText.reset();
  mMapRoot.reset();
}

}  // namespace Kivo
