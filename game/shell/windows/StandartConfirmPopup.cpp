/*
 * Asks a yes/no question over the screen and turns the answer into a return code. The constructor
 * reads the layout, gets the background picture, derives the window's corner from its size and
 * places the title, question and buttons from that corner. The buttons are not child widgets: the
 * popup passes updates, mouse events and drawing on to them, and they report back through
 * ButtonDepress, which starts the fly-out of the base class.
 */
#include "game/foundation/stage/StageArt.h"
#include "game/shell/windows/StandartConfirmPopup.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/anim/TAnim.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"

namespace Kivo {

namespace {
constexpr int kBackKey = 98;
// Button ids, not return codes: the code for a yes is the constructor's yesCode.
constexpr int kYes = 1, kNo = 0;

// A missing key reads as 0, so an incomplete layout shifts or shrinks a part and does not throw.
int Number(const std::map<std::string, int>& layout, const char* key) {
  auto it = layout.find(key);
  return it == layout.end() ? 0 : it->second;
}

}  // namespace

StandartConfirmPopup::StandartConfirmPopup(const KivoString& question, const KivoString&,
                                           const KivoString&, int yesCode, int noCode,
                                           bool fading)
    : mYesCode(yesCode), mNoCode(noCode) {
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"StandartConfirmPopup"));
  SetFading(fading);
  // Must come before the corner is worked out, which needs the picture's size. It also fills
  // mBackgroundSprite, even when no picture could be made, so the sprite can be used below.
  CreateTexture();
  const int screenW = gKivoAppBase->GetWidth(), screenH = gKivoAppBase->GetHeight();
  const int imageW = mBackgroundImage ? mBackgroundImage->GetWidth() : 0;
  const int imageH = mBackgroundImage ? mBackgroundImage->GetHeight() : 0;
  // Centred: a picture 600 wide on a screen 1024 wide starts at 512 - 300 = 212.
  mWindowX = screenW / 2 - imageW / 2;
  mWindowY = screenH / 2 - imageH / 2;
  mBackgroundSprite->spec.transform.m20 = static_cast<float>(mWindowX);
  mBackgroundSprite->spec.transform.m21 = static_cast<float>(mWindowY);

  mTitleRect = TRect<int>(mWindowX + Number(mLayout, "title_x"), mWindowY + Number(mLayout, "title_y"),
                          Number(mLayout, "title_w"), Number(mLayout, "title_h"));
  mTitleText = gKivoAppBase->GetPropertiesString(L"IDS_QUIT_TITLE");
  // Worked out once for this title and rectangle; DrawEmbeded reuses it on each draw.
  mTitleScale = TitleCentering(mTitleRect, mTitleText);

  mAnimations = new TAnimManager(mBackgroundSprite, false);
  // The window flies as a whole screen; the background keeps its corner.
  SetRect(0, 0, screenW, screenH);

  mQuestion = question;
  mAskWidth = Number(mLayout, "AskText_w");
  mAskHeight = Number(mLayout, "AskText_h");
  mAskX = static_cast<float>(mWindowX + imageW / 2 - mAskWidth / 2 + Number(mLayout, "AskText_x"));
  mAskY = static_cast<float>(mWindowY + Number(mLayout, "AskText_y"));
  // Needs mLayout and the window's corner, so it comes after both.
  Init();
  mAnsweredYes = false;
}

StandartConfirmPopup::~StandartConfirmPopup() {
  // A yes leaves the level or quits the game: the music goes with it.
  if (mAnsweredYes) TSoundSystem::GetInstance()->StopMusic();
  // The list owns the buttons; mYesButton and mNoButton point to the same objects and must not be
  // deleted separately.
  for (ZX5Button* b : mButtons) delete b;
  mButtons.clear();
  mLayout.clear();
  delete mAnimations;
}

void StandartConfirmPopup::CreateTexture() {
  WindowBackground spec;
  spec.cacheFile = "arts_window/standartConfirmWindow.png";
  spec.layout = "QuitWindow";
  // Without a "%d" the name is the same for each popup, so together with reuse an already
  // registered picture is taken as it is.
  spec.pictureName = "QuitWindow";
  spec.reuse = true;
  spec.spriteLayer = 0;
  mBackgroundImage = CreateWindowBackground(spec, &mBackgroundSprite);
}

void StandartConfirmPopup::Init() {
  mYesButton = new ZX5Button(kYes, this, StageArt::SharedImage("images/commons/buttons/btn_yes"));
  mNoButton = new ZX5Button(kNo, this, StageArt::SharedImage("images/commons/buttons/btn_no"));
  mYesButton->SetCoordinates(TPoint<int>(mWindowX + Number(mLayout, "BtnYes_x"),
                                         mWindowY + Number(mLayout, "BtnYes_y")));
  mNoButton->SetCoordinates(TPoint<int>(mWindowX + Number(mLayout, "BtnNo_x"),
                                        mWindowY + Number(mLayout, "BtnNo_y")));
  mButtons.push_back(mYesButton);
  mButtons.push_back(mNoButton);
}

// The sprite becomes a child of the background and needs no drawing or cleanup of its own. An
// empty image is ignored.
void StandartConfirmPopup::AddImages(SharedItemRef<KivoImage> image, float x, float y) {
  if (TInstances::GetTInst().mIsPhone || !image) return;
  std::shared_ptr<TSprite> sprite = TSprite::Create(1, image);
  sprite->spec.transform.m20 = x;
  sprite->spec.transform.m21 = y;
  mBackgroundSprite->AddChild(sprite);
}

void StandartConfirmPopup::AddedToManager(WidgetManager* manager) {
  FlyingWindow::AddedToManager(manager);
  // Keeps the current x, so the flight goes on from where it is; only y and the size are set
  // again.
  Resize(mX, 0, gKivoAppBase->GetWidth(), gKivoAppBase->GetHeight());
}

void StandartConfirmPopup::RemovedFromManager(WidgetManager* manager) {
  FlyingWindow::RemovedFromManager(manager);
}

void StandartConfirmPopup::UpdateF(float seconds) {
  for (ZX5Button* b : mButtons) b->Update(seconds);
  // This call can take the window off the stage when the fly-out ends. The lines after it still
  // use members, which relies on deletion waiting for the end of the frame.
  FlyingWindow::UpdateF(seconds);
  if (mAnimations) mAnimations->Update(seconds);
  MarkDirty();
}

void StandartConfirmPopup::KeyUp(int key) {
  if (key == kBackKey) ButtonDepress(kNo);
}

void StandartConfirmPopup::MouseDown(int x, int y, int) {
  for (ZX5Button* b : mButtons) b->OnMouseDown(x, y);
}

void StandartConfirmPopup::MouseUp(int x, int y, int) {
  for (ZX5Button* b : mButtons) b->MouseUp(x, y);
}

// Only a yes writes a return code; a no leaves the 0 set by the base class. The window stays until
// its fly-out ends, so mAnsweredYes carries the answer to the destructor.
void StandartConfirmPopup::ButtonDepress(int id) {
  if (id == kYes) {
    SetReturnCode(mYesCode);
    mAnsweredYes = true;
    Hide();
  } else if (id == kNo) {
    Hide();
  }
}

void StandartConfirmPopup::DrawEmbeded(Graphics* g) {
  // Drawn in window coordinates, which fly with the window.
  mBackgroundSprite->Draw(g, TDrawSpec(), -1);
  if (mAnimations) mAnimations->Draw(g);
  g->SetColor(KivoColor(255, 255, 255, 255));
  if (FONT_ZEZOZ_IVU_70) {
    FONT_ZEZOZ_IVU_70->SetScale(mTitleScale);
    g->SetFont(FONT_ZEZOZ_IVU_70);
    g->DrawCenteredWord(mTitleRect, mTitleText, -1, 0, 0);
    FONT_ZEZOZ_IVU_70->SetScale(1.0f);
  }
  // Placed again from the layout on each draw, so a position set elsewhere does not last.
  mYesButton->SetCoordinates(TPoint<int>(mWindowX + Number(mLayout, "BtnYes_x"),
                                         mWindowY + Number(mLayout, "BtnYes_y")));
  mNoButton->SetCoordinates(TPoint<int>(mWindowX + Number(mLayout, "BtnNo_x"),
                                        mWindowY + Number(mLayout, "BtnNo_y")));
  for (ZX5Button* b : mButtons) b->Draw(g);
  if (FONT_ZEZOZ_IVU_56) {
    // Dark on the light parchment; the title stays white on its ribbon.
    g->SetColor(KivoColor(70, 40, 20, 255));
    g->SetFont(FONT_ZEZOZ_IVU_56);
    // The question is centred vertically on mAskY whatever its line count: with h 120 and mAskY
    // 300 the box starts at 240.
    const int h = g->GetWordWrappedHeight(mQuestion, mAskWidth, -1, 0);
    g->DrawCenteredWord(TRect<int>(mWindowX + Number(mLayout, "qRect_x"),
                                   static_cast<int>(mAskY) - h / 2, Number(mLayout, "qRect_w"), h),
                        mQuestion, -1, 0, 0);
    g->SetColor(KivoColor(255, 255, 255, 255));
  }
}

}  // namespace Kivo
