/*
 * Builds the final lose window once from layout numbers, then runs it on a small clock and a
 * single button answer. The constructor decides whether the lost life still has to be shown going;
 * if so, UpdateFrac plays that change, otherwise two flags skip it. Init must follow construction,
 * since it supplies the title, the level that ApplyLoginAnswer compares, the loss streak and the
 * sound. A press becomes a return code that goes both to the window and to the ranking group,
 * which does the fading out. The board is told twice: when the life has been shown as lost, and
 * when the window has flown out.
 */
#include "game/match3/ui/PuzzleLoseWindow2.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/LevelEndServices.h"
#include "game/profile/contract/BoardProfile.h"
#include "game/shell/LoadingScreen.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "game/social/contract/TopScoresGroup.h"
#include "halvex/android/MPromo.h"

namespace Kivo {

namespace {

// Read from the profile at each call, so a life gained while the window is open counts when retry
// is pressed.
int Lives() { return GamePlay::TProfile::GetProfile()->GetHearts(); }

int CurrentLevel() { return GamePlay::TProfile::GetProfile()->GetCurrentMatch3Level(); }

bool RetinaTablet() {
  const TInstances& inst = TInstances::GetTInst();
  return inst.mIsRetina && !inst.mIsPhone;
}

}  // namespace

TPuzzleLoseWindow2::TPuzzleLoseWindow2(TopScoresGroup* group, TMatch3Puzzle* board)
    : mGroup(group), mBoard(board) {
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"PuzzleLoseWindow2"));
  // The background is enlarged by this factor and its children inherit it. The strip and the
  // dragon therefore divide their own scale and position by it: at factor 2 a layout x of 100 is
  // stored as 50 and drawn 100 from the background's corner.
  mScale = RetinaTablet() ? 2.0f : 1.0f;

  mRoot = ::TSprite::Create(0);
  mBgX = Number("Bg_x");
  mBgY = Number("Bg_y");
  mBackground = ::TSprite::Create(0, StageArt::CommonTexture("window.standart"));
  mBackground->spec.transform.Scale(mScale, mScale);
  mBackground->spec.transform.m20 = static_cast<float>(mBgX);
  mBackground->spec.transform.m21 = static_cast<float>(mBgY);
  mRoot->AddChild(mBackground);
  mTextStrip = ::TSprite::Create(0, StageArt::CommonTexture("window.text"));
  mTextStrip->spec.transform.Scale(1 / mScale, 1 / mScale);
  mTextStrip->spec.transform.m20 = static_cast<float>(Number("textBorder_x")) / mScale;
  mTextStrip->spec.transform.m21 = static_cast<float>(Number("textBorder_y")) / mScale;
  mBackground->AddChild(mTextStrip);
  SetFullScreen();

  mTitleRect = TRect<int>(mBgX + Number("title_x"), mBgY + Number("title_y"), Number("title_w"),
                          Number("title_h"));

  SharedItemRef<KivoImage> retry = StageArt::SharedImage("images/commons/buttons/lose2_btn");
  const int rw = retry ? retry->GetWidth() : 0, rh = retry ? retry->GetHeight() : 0;
  mRetry = new Button(kRetry, this);
  // The layout gives this button's left edge and vertical middle; the close button is placed by
  // its centre and the heart by its top left corner. A missing image gives a button of size 0.
  mRetry->SetRect(mBgX + Number("lose2_btn_x"), mBgY + Number("lose2_btn_y") - rh / 2, rw, rh);
  mRetry->SetImage(retry, 0, 0, KivoVector2{0, 0});
  mRetry->RandomPressEmulation(true);
  AddWidget(mRetry);

  SharedItemRef<KivoImage> close = StageArt::CommonTexture("btn.close");
  const int cw = close ? close->GetWidth() : 0, ch = close ? close->GetHeight() : 0;
  mClose = new Button(kClose, this);
  mClose->SetRect(mBgX + Number("close_btn_x") - cw / 2, mBgY + Number("close_btn_y") - ch / 2, cw,
                  ch);
  mClose->SetImage(close, 0, 0, KivoVector2{0, 0});
  AddWidget(mClose);

  SharedItemRef<KivoImage> heart = StageArt::SharedImage("images/commons/buttons/button_heart");
  mHeartW = heart ? heart->GetWidth() : 0;
  mHeartH = heart ? heart->GetHeight() : 0;
  mHeart = new Button(kBuyLife, this);
  mHeart->SetRect(mBgX + Number("buy_btn_x"), mBgY + Number("buy_btn_y"), mHeartW, mHeartH);
  mHeart->SetImage(heart, 0, 0, KivoVector2{0, 0});
  AddWidget(mHeart);

  // The life just lost still counts until the heart changes.
  const int lives = Lives();
  // With 3 lives left the heart starts at 4 and later drops to 3. With 5 left the sum would be 6,
  // above the full count, so 5 is shown at once and both flags cancel the animation.
  int shown = lives + 1;
  if (shown > 5) {
    shown = lives;
    mHeartUpdated = mMinusOneDone = true;
  }
  // A board whose loss was already shown starts at the reduced count: 3 lives give 4, then 3
  // again. Five lives are left out because the step above has already corrected them; a second
  // subtraction would show 4.
  if (mBoard && mBoard->GetIsAlreadyLost() && lives != 5) {
    mHeartUpdated = mMinusOneDone = true;
    --shown;
  }
  mHeart->SetText(std::to_wstring(shown), 0, 0, HeartTextRect(), KivoColor::White,
                  FONT_ZEZOZ_IVU_75, 1.2f);

  KivoFont* font = FONT_ZEZOZ_IVU_75;
  if (font) font->SetScale(1.0f);
  const int F = font ? font->GetHeight() : 0;
  mMinusOne = ::TTextSprite::Create(30, L"-1", font);
  mMinusOne->spec.alpha = 0;
  mMinusOne->spec.transform.Scale(1.2f, 1.2f);
  const int tw = font ? font->StringWidth(L"-1") : 0;
  // Centres the text at 0.4 of the heart's width, a little left of the number, which sits at 0.46.
  // For a heart 100 wide and a text 20 wide that is 40 - 10 = 30 from the heart's left edge.
  mMinusOne->spec.transform.m20 =
      static_cast<float>(mBgX + Number("buy_btn_x")) + 0.4f * static_cast<float>(mHeartW) -
      static_cast<float>(tw) / 2;
  mMinusOne->spec.transform.m21 = static_cast<float>(mBgY + Number("buy_btn_y")) +
                                  0.46f * static_cast<float>(mHeartH) - static_cast<float>(F) / 2;
  if (font) mMinusOne->SetRect(TRect<int>(0, 0, tw, F), Tint(KivoColor::White), 0, 0);

  mDragon = ::TSprite::Create(10, StageArt::SharedImage("images/match3/lose2_dragon"));
  mDragon->spec.transform.Scale(1 / mScale, 1 / mScale);
  mDragon->spec.transform.m20 = static_cast<float>(Number("dragon_x")) / mScale;
  mDragon->spec.transform.m21 = static_cast<float>(Number("dragon_y")) / mScale;
  mBackground->AddChild(mDragon);

  mBody = gKivoAppBase->GetPropertiesString(lives <= 0 ? L"IDS_NO_LIVES_LOWERCASE"
                                                       : L"IDS_LOSE2_WINDOW_TEXT");
  KivoFont* small = FONT_ZEZOZ_IVU_56;
  if (small) small->SetScale(1.0f);
  mBodyRect = TRect<int>(
      static_cast<int>(mTextStrip->spec.transform.m20 * mScale) + Number("text_x"),
      static_cast<int>(mTextStrip->spec.transform.m21 * mScale) + mBgY + Number("text_y"),
      static_cast<int>(0.9f * static_cast<float>(mTextStrip->GetTextureWidth())),
      small ? small->GetHeight() : 0);

  mAnimTime = 0;
  match3::GetLevelEndServices().TriggerEvent(2);
}

TPuzzleLoseWindow2::~TPuzzleLoseWindow2() {
  TSoundSystem::GetInstance()->StopSound("match3.lose_final");
  // Buttons still held (a group deleted from a popup queue) go with it.
  RemoveAllWidgets(true, false);
}

// A key missing from the layout reads as 0, so the element lands at the origin of its offset
// instead of failing.
int TPuzzleLoseWindow2::Number(const char* key) const {
  auto it = mLayout.find(key);
  return it == mLayout.end() ? 0 : it->second;
}

// A box one space wide and one line high, centred at 0.46 of the heart in both directions. The
// font scale is reset first because the font is shared and the measurements depend on it.
TRect<int> TPuzzleLoseWindow2::HeartTextRect() const {
  KivoFont* font = FONT_ZEZOZ_IVU_75;
  if (font) font->SetScale(1.0f);
  const float S = font ? static_cast<float>(font->StringWidth(L" ")) : 0;
  const float F = font ? static_cast<float>(font->GetHeight()) : 0;
  return TRect<int>(static_cast<int>(0.46f * static_cast<float>(mHeartW) - S / 2),
                    static_cast<int>(0.46f * static_cast<float>(mHeartH) - F / 2),
                    static_cast<int>(S), static_cast<int>(F));
}

KivoString TPuzzleLoseWindow2::HeartText() const {
  const auto& texts = mHeart->GetTexts();
  if (texts.empty() || texts.rbegin()->second.empty()) return KivoString();
  return texts.rbegin()->second.front().text;
}

void TPuzzleLoseWindow2::Init(int level, int, int, int, bool countLoss) {
  mTitle = gKivoAppBase->GetPropertiesString(L"LEVEL_INFO_TITLE") + L" " + std::to_wstring(level);
  mTitleScale = TitleCentering(mTitleRect, mTitle);
  match3::LevelEndServices& services = match3::GetLevelEndServices();
  if (countLoss) {
    // The streak is a pair of level and count, and only the highest level lost is tracked. From
    // (12, 2), losing level 12 gives (12, 3), losing 13 gives (13, 1), and losing 9 changes
    // nothing.
    const std::pair<int, int> streak = GamePlay::GetLoseCount();
    if (streak.first < level)
      services.SetLoseCount(level, 1);
    else if (streak.first == level)
      services.SetLoseCount(level, streak.second + 1);
  }
  services.StopMusic();
  match3::PlaySound("match3.lose_final");
  mLevel = level;
}

void TPuzzleLoseWindow2::Login() {
  mLoginInProgress = true;
  if (mGroup) mGroup->Login();
}

void TPuzzleLoseWindow2::ApplyLoginAnswer() {
  mLoginInProgress = false;
  // If the profile's current level is now below the one just played, the window leaves with the
  // same code as the close button.
  if (CurrentLevel() < mLevel && mGroup) mGroup->FadeOut(1);
}

void TPuzzleLoseWindow2::UpdateF(float seconds) {
  FlyingWindow::UpdateF(seconds);
  MarkDirty();
  UpdateFrac(seconds * 100);
}

void TPuzzleLoseWindow2::UpdateFrac(float u) {
  // Half of u is added, so 40 is reached after 0.8 s. The clock advances before u is doubled,
  // which keeps the start time equal on all devices while the rise and fade run twice as fast on a
  // retina tablet.
  mAnimTime += u / 2;
  if (RetinaTablet()) u *= 2;
  if (mAnimTime < 40) return;
  if (!mHeartUpdated) {
    mHeartUpdated = true;
    mHeart->PressEmulationOnCall();
    mMinusOne->spec.alpha = 1;
    mHeart->SetImage(StageArt::SharedImage("images/commons/buttons/button_heart"), 1, 0,
                     KivoVector2{0, 0});
    mHeart->SetText(std::to_wstring(Lives()), 1, 0, HeartTextRect(), KivoColor::White,
                    FONT_ZEZOZ_IVU_75, 1.2f);
    mHeart->GetSpriteToUpperLayer(mMinusOne);
    // Remembered on the board, so another window built for the same loss does not take the life
    // away on screen again.
    if (mBoard) mBoard->SetIsAlreadyLost();
    return;
  }
  if (mMinusOneDone) return;
  // The fade starts at 90, that is 1.8 s, or at 120, 2.4 s, on a retina tablet. It then takes 180
  // units of u: 1.8 s, or 0.9 s with u doubled.
  if (mAnimTime >= (RetinaTablet() ? 120 : 90)) mMinusOne->spec.alpha -= u / 180;
  mMinusOne->spec.transform.m21 -= u;
  if (mMinusOne->spec.alpha <= 0) {
    mMinusOne->spec.alpha = 0;
    mMinusOneDone = true;
  }
}

void TPuzzleLoseWindow2::ButtonDepress(int id) {
  // Presses are ignored during a login, while the window is flying, and after one button has been
  // accepted, so the group gets one answer only. An unknown id returns before the flag is set and
  // leaves the buttons usable.
  if (mLoginInProgress || mFlyState != kIdle || mButtonPressed) return;
  int code = 0;
  switch (id) {
    case kRetry:
      MPromo::AppseeEvent("CLICK BUTTON", "Retry");
      code = Lives() >= 1 ? 5 : -15;
      break;
    case kBuyLife:
      code = -25;
      MPromo::AppseeEvent("CLICK BUTTON", "Buy Life");
      break;
    case kClose:
      match3::GetLevelEndServices().StopMusic();
      MPromo::AppseeEvent("CLICK BUTTON", "Close");
      code = 1;
      break;
    default: return;
  }
  mButtonPressed = true;
  SetReturnCode(code);
  if (mGroup) mGroup->FadeOut(code);
}

void TPuzzleLoseWindow2::OnFlyEnd(bool flewIn) {
  if (flewIn) {
    MPromo::AppseeScreen("LoseWindow2");
  } else if (mBoard) {
    // Set only after the window has flown out, not at the press.
    mBoard->mLoseWindowDone = true;
  }
}

void TPuzzleLoseWindow2::DrawEmbeded(Graphics* g) {
  mRoot->Draw(g, TDrawSpec(), -1);
  g->SetColor(KivoColor::White);
  if (KivoFont* small = FONT_ZEZOZ_IVU_56) {
    g->SetFont(small);
    g->DrawCenteredWord(mBodyRect, mBody, -1, 0, 0);
  }
  if (KivoFont* title = FONT_ZEZOZ_IVU_70) {
    title->SetScale(mTitleScale);
    g->SetFont(title);
    g->DrawCenteredWord(mTitleRect, mTitle, -1, 0, 0);
    // The title's fitted scale is undone because other text is drawn with the same font object.
    title->SetScale(1.0f);
  }
  mMinusOne->Draw(g, TDrawSpec(), -1);
}

}  // namespace Kivo
