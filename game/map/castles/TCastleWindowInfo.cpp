/*
 * Shows what a castle or its prison is about, with everything decided in the constructor from a
 * bag of parameters. Pictures become children of one window sprite, while the texts and the small
 * bot icon are kept as rectangles worked out once and painted over that sprite in DrawEmbeded. The
 * "opened" flag drops the line that counts bots, and "windowtype" picks the castle or prison
 * pictures and texts. The OK button and the back key both end in ButtonDepress, which hides the
 * window.
 */
#include "game/map/castles/TCastleWindowInfo.h"

#include <algorithm>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/contract/TParams.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/WindowParts.h"

namespace Kivo {

namespace {

using windowparts::Text;

// Places the sprite by x and y relative to whatever parent it is added to, so callers pass window
// or field coordinates, not screen ones.
std::shared_ptr<::TSprite> Picture(SharedItemRef<KivoImage> image, int layer, float x, float y) {
  std::shared_ptr<::TSprite> s = ::TSprite::Create(layer, image);
  s->spec.transform.m20 = x;
  s->spec.transform.m21 = y;
  return s;
}

float W(const SharedItemRef<KivoImage>& p) { return p ? static_cast<float>(p->GetWidth()) : 0; }
float H(const SharedItemRef<KivoImage>& p) { return p ? static_cast<float>(p->GetHeight()) : 0; }

}  // namespace

int TCastleWindowInfo::Number(const char* key) const { return Settings::Number(mLayout, key); }

// The bag is read here and neither kept nor deleted, and it must not be null. Absent keys fall
// back to an unopened prison with a count of 0/0. The layout and the background must be loaded
// before the placing code, which reads numbers from the one and sizes from the other.
TCastleWindowInfo::TCastleWindowInfo(TParams* params) {
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"CastleWindowInfo"));
  mOpened = params->GetBool("opened", false);
  createTexture();
  const float f = TInstances::GetTInst().GetFactorMap(false);
  mTextScale = f == 2 ? 0.65f : 0.92f;

  const int screenW = gKivoAppBase ? gKivoAppBase->GetWidth() : 0;
  const int screenH = gKivoAppBase ? gKivoAppBase->GetHeight() : 0;
  const int picW = static_cast<int>(W(mWindowPicture)), picH = static_cast<int>(H(mWindowPicture));
  mWindowX = static_cast<int>((screenW - picW) * 0.5f);
  mWindowY = static_cast<int>((screenH - picH) * 0.5f);
  mWindowSprite->spec.transform.m20 = static_cast<float>(mWindowX);
  mWindowSprite->spec.transform.m21 = static_cast<float>(mWindowY);

  SharedItemRef<KivoImage> panelImage = TResourceManager::GetInstance()->GetTexture("b_info.field1");
  std::shared_ptr<::TSprite> panel =
      Picture(panelImage, 1, static_cast<float>(Number("field1_x")), static_cast<float>(Number("field1_y")));
  mWindowSprite->AddChild(panel);
  SharedItemRef<KivoImage> fieldImage = StageArt::SharedImage("images/map/castle/info/field");
  const int fieldW = static_cast<int>(W(fieldImage)), fieldH = static_cast<int>(H(fieldImage));
  // Both halves are whole-number divisions, which keeps the field on a whole pixel: 801 and 400
  // give 400 - 200 = 200.
  std::shared_ptr<::TSprite> field = Picture(fieldImage, 1, static_cast<float>(picW / 2 - fieldW / 2),
                                             static_cast<float>(Number("field2_y")));
  mWindowSprite->AddChild(field);

  SharedItemRef<KivoImage> ok = StageArt::SharedImage("images/commons/buttons/btn_ok");
  mButton = new Button(0, this);
  const int bw = static_cast<int>(W(ok)), bh = static_cast<int>(H(ok));
  mButton->SetRect(static_cast<int>(mWindowX + (picW - bw) * 0.5f), mWindowY + Number("button_y"),
                   bw, bh);
  mButton->SetImage(ok, 0, 0, KivoVector2{0, 0});
  mButton->SetClickZone(0, 0, bw, bh);
  AddWidget(mButton);

  const bool castle = params->GetBool("windowtype", false);
  mWindowType = castle ? kCastle : kPrison;
  const char* iconPath = castle ? "images/map/castle/info/bot" : "images/map/castle/info/evil_bot";
  SharedItemRef<KivoImage> botImage = StageArt::SharedImage(iconPath);
  field->AddChild(Picture(botImage, 1, static_cast<float>(Number("bot_x")),
                          static_cast<float>(Number("bot_y"))));
  // The same bot picture is used twice, unscaled on the field and shrunk to this share beside the
  // counter. A castle bot 100 wide becomes an icon 42 wide.
  const float iconShare = castle ? 0.42f : 0.34f;
  mIconWidth = iconShare * W(botImage);
  mIconHeight = iconShare * H(botImage);
  if (castle) {
    SharedItemRef<KivoImage> picture = StageArt::SharedImage(
        StrFormat("images/map/castle/info/id_%d", params->GetInt("id", 0)));
    // Leaves a gap of 5% of the picture's width at the field's right edge: on a field of 600, a
    // picture of 200 spans 390 to 590. The prison picture below starts a quarter of its width left
    // of the field's middle, so the same sizes span 250 to 450.
    field->AddChild(Picture(picture, 2, fieldW - 1.05f * W(picture), fieldH / 2.0f - H(picture) / 2));
  } else {
    SharedItemRef<KivoImage> picture = StageArt::SharedImage("images/map/castle/info/prison");
    field->AddChild(Picture(picture, 2, fieldW / 2.0f - W(picture) / 4, fieldH / 2.0f - H(picture) / 2));
  }
  if (!mOpened) {
    mCounter = StrFormat(L"   %d/%d", params->GetInt("havebotnum", 0), params->GetInt("allbotnum", 0));
    mIcon = botImage;
    mRequirement = Text(L"TBUILDING_REQUIRED") + mCounter;
    // Centred on the window at the text scale, with the icon after it, in
    // the middle of the space between the field and the panel.
    KivoFont* font = FONT_ZEZOZ_IVU_70;
    float textW = 0, textH = 0;
    if (font) {
      // The width is taken at font scale 1 and multiplied by mTextScale, the scale DrawEmbeded
      // passes when it paints the line. Changing one without the other would put the icon in the
      // wrong place.
      font->SetScale(1.0f);
      textW = font->StringWidth(mRequirement) * mTextScale;
      textH = font->GetHeight() * mTextScale;
    }
    const float fieldBottom = Number("field2_y") + static_cast<float>(fieldH);
    const float panelTop = static_cast<float>(Number("field1_y"));
    // Sorting the two edges lets the field and panel overlap or swap places; the line stays
    // midway. With the field ending at 300, the panel starting at 340 and text 40 high, the line
    // starts 300 below the window's top.
    const float gapTop = std::min(fieldBottom, panelTop), gapBottom = std::max(fieldBottom, panelTop);
    const float lineY = mWindowY + (gapTop + gapBottom) / 2 - textH / 2;
    // Text and icon are centred as one block. In a window 800 wide, text of 300 and an icon of 50
    // start at 225, and the icon follows at 525.
    const float lineX = mWindowX + (picW - textW - mIconWidth) / 2;
    // The extra pixel makes up for the fraction cut off by the casts, so the rectangle is not
    // smaller than the text.
    mRequirementRect = TRect<int>(static_cast<int>(lineX), static_cast<int>(lineY),
                                  static_cast<int>(textW) + 1, static_cast<int>(textH) + 1);
    mIconX = static_cast<int>(lineX + textW);
    mIconY = static_cast<int>(lineY + mIconHeight / (castle ? 8 : 16));
  }
  if (castle) {
    std::shared_ptr<::TSprite> arrow = Picture(StageArt::SharedImage("images/builds/info/arrow"), 10,
                                               static_cast<float>(Number("arrow_x")),
                                               static_cast<float>(Number("arrow_y")));
    arrow->spec.transform.m00 = arrow->spec.transform.m11 = 0.9f;
    field->AddChild(arrow);
    mTitle = Text(L"CASTLE_INFO_TITLE");
    // Being opened changes the castle's description, while a prison has one text for both states.
    mDescription = Text(mOpened ? L"CASTLE_OPEN_DESC" : L"CASTLE_DESC");
  } else {
    mTitle = Text(L"PRISON_INFO_TITLE");
    mDescription = Text(L"PRISON_DESC");
  }
  mTitleRect = TRect<int>(mWindowX + Number("title_x"), mWindowY + Number("title_y"),
                          Number("title_w"), Number("title_h"));
  mTitleScale = TitleCentering(mTitleRect, mTitle);
  const float px = panel->spec.transform.m20, py = panel->spec.transform.m21;
  const float pw = W(panelImage), ph = H(panelImage);
  // The panel's position counts from the window, so the window corner is added to reach screen
  // coordinates. The text keeps 5% of the panel free at each side, 9% at the top and 15% at the
  // bottom.
  mDescriptionRect = TRect<int>(static_cast<int>(mWindowX + px + 0.05f * pw),
                                static_cast<int>(mWindowY + py + 0.09f * ph),
                                static_cast<int>(0.9f * pw), static_cast<int>(0.76f * ph));
  // The window flies as a whole screen; its picture keeps its corner.
  SetRect(0, 0, screenW, screenH);
}

TCastleWindowInfo::~TCastleWindowInfo() { RemoveAllWidgets(true, false); }

// Fills both the picture, which the constructor measures, and the sprite that the other pictures
// are hung on.
void TCastleWindowInfo::createTexture() {
  WindowBackground spec;
  spec.cacheFile = "arts_window/castleInfoWindow.png";
  spec.layout = "CastleWindow";
  spec.pictureName = "CastleWindow";
  spec.sizeForm = true;
  spec.bgForm = true;
  spec.spriteLayer = 1;
  spec.logLine = "CastleWindow.xml load error: %s";
  mWindowPicture = CreateWindowBackground(spec, &mWindowSprite);
}

void TCastleWindowInfo::ButtonDepress(int id) {
  if (id == 0) Hide();
}

void TCastleWindowInfo::KeyUp(int key) {
  // The back key counts as the OK button, except while the window is already flying out, when
  // another Hide would be asked for.
  if (key == kBackKey && GetFlyState() != kFlyingOut) ButtonDepress(0);
}

void TCastleWindowInfo::DrawEmbeded(Graphics* g) {
  mWindowSprite->Draw(g, TDrawSpec(), -1);
  g->SetColor(KivoColor::White);
  DrawCentredText(g, FONT_ZEZOZ_IVU_70, mTitleRect, mTitle, mTitleScale);
  DrawFittedText(g, FONT_ZEZOZ_IVU_56, mDescriptionRect, mDescription, &mDescriptionFit);
  // The line's rectangle and icon are set up just for an unopened target, so this test has to
  // match the one in the constructor.
  if (!mOpened) {
    g->SetColor(KivoColor(201, 0, 90, 255));
    DrawCentredText(g, FONT_ZEZOZ_IVU_70, mRequirementRect, mRequirement, mTextScale);
    if (mIcon)
      g->DrawImage(mIcon, TRect<int>(mIconX, mIconY, static_cast<int>(mIconWidth), static_cast<int>(mIconHeight)),
                   TRect<int>(0, 0, mIcon->GetWidth(), mIcon->GetHeight()));
  }
}

}  // namespace Kivo
