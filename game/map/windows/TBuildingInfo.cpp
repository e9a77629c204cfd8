/*
 * Builds and draws the window for a chest that still lacks stars. The constructor reads the layout
 * numbers, hangs the pictures on one background sprite tree and works out the text boxes, so later
 * frames mostly just draw. Pictures under the background use its own coordinates, while texts and
 * the star are drawn directly, on top of the tree. Closing by button or back key runs through
 * ButtonDepress, where mClosing lets Hide run once.
 */
#include "game/map/windows/TBuildingInfo.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/MapTables.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/contract/Carriages.h"
#include "game/map/windows/WindowText.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/WindowParts.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

constexpr int kBackKey = 98;
// Radians per frame, not per second: at 60 frames a second the glow needs about ten seconds for a
// full turn.
constexpr float kGlowTurn = 0.01f;

using windowparts::H;
using windowparts::Text;
using windowparts::W;

// Places a new sprite inside the parent, so x and y count from the parent and not from the screen.
// The parent and the returned pointer share the sprite.
std::shared_ptr<::TSprite> Child(const std::shared_ptr<::TSprite>& parent, int layer,
                                 SharedItemRef<KivoImage> image, float x, float y) {
  std::shared_ptr<::TSprite> s = ::TSprite::Create(layer, image);
  s->spec.transform.m20 = x;
  s->spec.transform.m21 = y;
  parent->AddChild(s);
  return s;
}

}  // namespace

TBuildingInfo::TBuildingInfo(KivoString name, bool, int collected, int needed, int)
    : mName(KivoStringToString(name)) {
  mLayout = StageArt::Panel(L"BuildingInfo");
  // The layout file always holds these; a broken one still opens a window.
  for (const char* key : {"title_x", "title_y", "title_w", "button_y"})
    if (!mLayout.count(key)) MPTK::logMessage("BuildingInfo: no %s, 0 taken", key);
  const TInstances& inst = TInstances::GetTInst();
  // This scale sizes the line of required stars and also the star's offset within it, so both must
  // keep using the same value.
  mTextScale = inst.mIsRetina && !inst.mIsPhone ? 0.92f : 0.65f;

  WindowBackground spec;
  spec.cacheFile = "arts_window/buildingInfoWindow.png";
  spec.layout = "chest_info.xml";
  spec.pictureName = "chest_info";
  spec.sizeForm = true;
  spec.spriteLayer = 1;
  spec.logLine = "chest_info.xml load error: %s";
  mBackgroundImage = CreateWindowBackground(spec, &mBackground);
  const int bgX = Number("bg_x"), bgY = Number("bg_y");
  mBackground->spec.transform.m20 = static_cast<float>(bgX);
  mBackground->spec.transform.m21 = static_cast<float>(bgY);
  const int bgW = W(mBackgroundImage);

  TResourceManager* resources = TResourceManager::GetInstance();
  SharedItemRef<KivoImage> field1 = resources->GetTexture("b_info.field1");
  mField1 = Child(mBackground, 0, field1, static_cast<float>(Number("field1_x")),
                  static_cast<float>(Number("field1_y")));
  SharedItemRef<KivoImage> field2 = resources->GetTexture("b_info.field2");
  // Centred in the background's own coordinates, hence no bgX: a 700 wide field on a 1000 wide
  // background starts at 500 - 350 = 150.
  mField2 = Child(mBackground, 0, field2, static_cast<float>(bgW / 2 - W(field2) / 2),
                  static_cast<float>(Number("field2_y")));
  mChest = Child(mField2, 0, StageArt::SharedImage("images/builds/info/chest"),
                 static_cast<float>(Number("chest_x")), static_cast<float>(Number("chest_y")));

  // The three leading spaces leave a gap between the label and the numbers, and the star is drawn
  // into it.
  mCount = L"   " + std::to_wstring(collected) + L"/" + std::to_wstring(needed);
  mTitle = Text(L"CHEST_INFO_TITLE");
  // The title is drawn directly and not as a child of the background, so bgX and bgY are added by
  // hand.
  mTitleRect = TRect<int>(bgX + Number("title_x"), bgY + Number("title_y"), Number("title_w"),
                          Number("title_h"));
  mTitleScale = TitleCentering(mTitleRect, mTitle);

  mInfo = Text(L"INFO");
  const float fw = static_cast<float>(W(field1)), fh = static_cast<float>(H(field1));
  // Insets the text within the first field by shares of its size: a field 600 by 200 gives a box
  // of about 540 by 152, moved in by 30 and 18.
  mInfoRect = TRect<int>(static_cast<int>(bgX + Number("field1_x") + fw * 0.05f),
                         static_cast<int>(bgY + Number("field1_y") + fh * 0.09f),
                         static_cast<int>(fw * 0.9f), static_cast<int>(fh * 0.76f));

  SharedItemRef<KivoImage> ok = StageArt::SharedImage("images/commons/buttons/btn_ok");
  mOk = new Button(0, this);
  mOk->SetRect(static_cast<int>(bgX + (bgW - W(ok)) * 0.5f), bgY + Number("button_y"), W(ok),
               H(ok));
  mOk->SetImage(ok, 0, 0, KivoVector2{0, 0});
  mOk->SetClickZone(0, 0, W(ok), H(ok));
  AddWidget(mOk);

  const KivoString label = Text(L"TBUILDING_REQUIRED");
  mRequired = label + mCount;
  KivoFont* font = FONT_ZEZOZ_IVU_70;
  // Widths are measured from scale 1 and multiplied by mTextScale by hand. Without a font every
  // measure is 0 and the window still opens.
  if (font) font->SetScale(1.0f);
  const int space = font ? font->StringWidth(L" ") : 0;
  const int w = font ? static_cast<int>((font->StringWidth(mRequired) + space) * mTextScale) : 0;
  // Centres the line on the background: with bgX 460, bgW 1000 and w 500 it starts at 460 + 500 -
  // 250 = 710.
  mRequiredRect = TRect<int>(static_cast<int>(bgX + bgW / 2.0f - w / 2.0f), Number("requiredText_y"), w,
                             font ? font->GetHeight() : 0);
  // Skips the scaled label and one space, which puts the star at the start of the gap in mCount.
  mStarX = static_cast<int>(mRequiredRect.x +
                            (font ? font->StringWidth(label) + space : 0) * mTextScale);
  mStarY = Number("star_y");
  mStar = resources->GetTexture("b_info.star");

  // Must come after mChest and mField2 exist, because the glow takes its place from both.
  AddCarriage();
  mArrow = Child(mField2, 10, StageArt::SharedImage("images/builds/info/arrow"),
                 static_cast<float>(Number("arrow_x")), static_cast<float>(Number("arrow_y")));
}

// The OK button was made with new and has no other release in this class, so it goes here with the
// other widgets.
TBuildingInfo::~TBuildingInfo() { RemoveAllWidgets(true, false); }

int TBuildingInfo::Number(const char* key) const { return StageArt::Setting(mLayout, key); }

void TBuildingInfo::AddCarriage() {
  SharedItemRef<KivoImage> glow = StageArt::SharedImage("images/builds/info/glow_rays2");
  const float gw = static_cast<float>(W(glow)), gh = static_cast<float>(H(glow));
  const float chestW = static_cast<float>(mChest->GetTextureWidth());
  const float fieldH = static_cast<float>(mField2->GetTextureHeight());
  // Horizontally the glow starts where the chest's middle is. Vertically the sum comes to half the
  // field's height: for a field of 300 and a glow of 200 it is 100 + 50 = 150, less the field's
  // own centre.
  mGlow = Child(mField2, 1, glow, mChest->spec.transform.m20 + chestW / 2 + gw / 2,
                gh / 2 - mField2->spec.centerY + (fieldH - gh) / 2);
  mGlow->spec.centerX = gw / 2;
  mGlow->spec.centerY = gh / 2;

  // Level 0 stands when no chest bears the name; with equal names the first match wins.
  mCarriageLevel = 0;
  for (const Chest* chest : DataManager::getInstance()->getChests())
    if (chest && chest->name == mName) {
      mCarriageLevel = chest->carriageLevel;
      break;
    }
  mCarriage = SceneRoradu::CreateCarriage(true, mCarriageLevel, false, true);
  // Without a carriage picture the glow stays alone, and mCarriage remains null for its getter.
  if (!mCarriage) return;
  mCarriage->SetLayer(4, true);
  mCarriage->spec.transform.Scale(1.4f, 1.4f);
  mCarriage->spec.transform.m20 = mGlow->spec.transform.m20;
  mCarriage->spec.transform.m21 = mGlow->spec.transform.m21;
  // Centring the carriage as well as the glow makes their middles meet at the shared position,
  // whatever their sizes.
  mCarriage->spec.centerX = static_cast<float>(mCarriage->GetTextureWidth()) / 2;
  mCarriage->spec.centerY = static_cast<float>(mCarriage->GetTextureHeight()) / 2;
  mField2->AddChild(mCarriage);
  mField2->ResortSprites();
}

void TBuildingInfo::UpdateF(float dt) {
  FlyingWindow::UpdateF(dt);
  // A fixed turn each frame, as the glow always turned.
  if (mGlow) mGlow->spec.transform.RotateRad(kGlowTurn);
}

void TBuildingInfo::ButtonDepress(int id) {
  // A second press during the flight out would call Hide again; mClosing stops it.
  if (id != 0 || mClosing) return;
  mClosing = true;
  Hide();
}

void TBuildingInfo::KeyUp(int key) {
  if (key == kBackKey && GetFlyState() != kFlyingOut) ButtonDepress(0);
}

void TBuildingInfo::DrawEmbeded(Graphics* g) {
  mBackground->Draw(g, TDrawSpec(), -1);
  DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, mTitleScale, KivoColor::White, mTitleRect, mTitle);
  if (KivoFont* info = FONT_ZEZOZ_IVU_56) {
    info->SetScale(1.0f);
    g->SetFont(info);
    // Zero means not measured yet. Wrapping needs a Graphics, so the first draw does it: 250 of
    // text in a box of 200 gives 0.8.
    if (mInfoScale == 0) {
      // Measured once: a long text is shrunk until its lines fit.
      const int wrapped = g->GetWordWrappedHeight(mInfo, mInfoRect, -1, 0);
      mInfoScale = wrapped > mInfoRect.height && wrapped > 0
                       ? static_cast<float>(mInfoRect.height) / static_cast<float>(wrapped)
                       : 1.0f;
    }
    info->SetScale(mInfoScale);
    g->SetColor(KivoColor::White);
    g->WriteWordWrapped(mInfoRect, mInfo, -1, 0, true);
    // The scale belongs to the font object, so it is put back to 1 for the next user of the font.
    info->SetScale(1.0f);
  }
  DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, mTextScale, KivoColor(201, 0, 90, 255), mRequiredRect,
                   mRequired);
  g->DrawImage(mStar.Get(), mStarX, mStarY);
}

}  // namespace Kivo
