/*
 * Runs the window shown when a level is lost, with a countdown, a close button and one offer: play
 * on for coins, or use a star. The constructor picks the offer from the board's flags and lays the
 * parts out from the settings; Init must follow to fill in the texts for the reason. Afterwards
 * UpdateF drives the countdown, and a button press, an automatic purchase on arrival or the end of
 * the time leaves through FlyOut with a return code. mBusy, mClosing and mRemaining are the shared
 * state these paths check before acting.
 */
#include "game/match3/ui/PuzzleLoseWindow.h"

#include <algorithm>
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/LevelEndServices.h"
#include "game/profile/contract/Profile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/panels/TGoldPanel.h"
#include "game/shell/windows/Button.h"
#include "game/shell/windows/WindowParts.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

using windowparts::Text;

KivoString Dec(int v) { return std::to_wstring(v); }

GamePlay::TProfile* Profile() { return GamePlay::TProfile::GetProfile(); }

int Coins() { return Profile()->GetCoins(); }

// The font object is shared and keeps the last scale set on it, so it is put back to 1 before
// measuring. A null font measures 0, and the layout code guards its divisions against that.
int Width(KivoFont* font, const KivoString& text) {
  if (!font) return 0;
  font->SetScale(1.0f);
  return font->StringWidth(text);
}

int Height(KivoFont* font) {
  if (!font) return 0;
  font->SetScale(1.0f);
  return font->GetHeight();
}

std::shared_ptr<::TSprite> ChildPicture(const char* path, int layer, float x, float y) {
  std::shared_ptr<::TSprite> s = ::TSprite::Create(layer, StageArt::SharedImage(path));
  s->spec.transform.m20 = x;
  s->spec.transform.m21 = y;
  return s;
}

// A coin panel that hands itself over for deletion when it is removed from its widget manager, so
// the window need not delete it on an ordinary close.
class WindowGoldPanel : public TGoldPanel {
 public:
  explicit WindowGoldPanel(IPanelListener* listener) : TGoldPanel(listener, GUI_MATCH3) {}
  void RemovedFromManager(WidgetManager* manager) override {
    TGoldPanel::RemovedFromManager(manager);
    // The panel is still inside its own method here, so deletion is handed to the application
    // instead of being done with a direct delete.
    if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(this);
  }
};

}  // namespace

TPuzzleLoseWindow::TPuzzleLoseWindow(TMatch3Puzzle* board) : mBoard(board) {
  SetFullScreen();
  mMovesPrice = DataManager::getInstance()->getMovesPrice();
  // Cleared here and set again only by Pay, so it tells the board whether a continue was paid for
  // in this window. Using the star leaves it false.
  if (mBoard) mBoard->mLoseWindowDone = false;

  // The coin panel's keys, the window's own winning.
  mLayout = Settings::ExtractInterfaceSettings(std::wstring(L"TGoldPanel"));
  for (const auto& kv : Settings::ExtractInterfaceSettings(std::wstring(L"PuzzleLoseWindow")))
    mLayout[kv.first] = kv.second;
  for (const char* key : {"buy_pos_y", "buy_text_y", "coin_y"})
    if (!mLayout.count(key)) MPTK::logMessage("PuzzleLoseWindow: no %s, 0 taken", key);

  mGoldPanel = new WindowGoldPanel(this);
  mGoldPanel->SetPos(TPoint<int>(Number("match3GoldPanel_x"), Number("match3GoldPanel_y")));
  AddWidget(mGoldPanel);

  // This has to come before the rest of the layout: it supplies mBackground, whose width centres
  // the offer button and the timer plate, and which takes the pictures as children.
  CreateTexture();
  mBackgroundX = Number("pos_x");
  mBackgroundY = Number("pos_y");
  mBackground->spec.transform.m20 = static_cast<float>(mBackgroundX);
  mBackground->spec.transform.m21 = static_cast<float>(mBackgroundY);
  const int level = mBoard ? mBoard->mLevel : 0;
  MPromo::AppseeEvent("LevelLose.NoMoves", std::to_string(level));

  SharedItemRef<KivoImage> close = StageArt::CommonTexture("btn.close");
  mCloseButton = new Button(kClose, this);
  // The layout gives the centre of the close button, so half the picture's size is taken off to
  // get the corner.
  mCloseButton->SetRect(mBackgroundX + Number("close_pos_x") - windowparts::W(close) / 2,
                        mBackgroundY + Number("close_pos_y") - windowparts::H(close) / 2,
                        windowparts::W(close), windowparts::H(close));
  mCloseButton->SetImage(close, 0, 0, KivoVector2{0, 0});
  AddWidget(mCloseButton);

  // The star is offered while no move was left, or while its line waits.
  mStarOffer = mBoard && (!mBoard->mHasMoves || mBoard->mContinuePending);
  if (mStarOffer)
    BuildStarOffer();
  else
    BuildPlayOnOffer();

  mBusy = mClosing = mBuyOnArrival = false;
  mElapsedSeconds = 0;
  mTimer = 0;
  // A nonzero start value matters because 0 means the time is up and blocks the purchase, the star
  // and the bank. The first UpdateF replaces it with the real count.
  mRemaining = 15;

  mField = ChildPicture("images/commons/windows/lose_window/field", 2,
                        static_cast<float>(Number("field_pos_x")),
                        static_cast<float>(Number("field_pos_y")));
  mDragon = ChildPicture("images/match3/dragon_scared", 10,
                         static_cast<float>(Number("dragon_pos_x")),
                         static_cast<float>(Number("dragon_pos_y")));
  const int bgW = mBackground->GetTextureWidth();
  mTimerBg = ChildPicture("images/commons/windows/lose_window/timer_bg", 4, 0,
                          static_cast<float>(Number("timer_bg_y")));
  mTimerBg->spec.transform.m20 = static_cast<float>((bgW - mTimerBg->GetTextureWidth()) / 2);
  mBackground->AddChild(mField);
  mBackground->AddChild(mDragon);
  mBackground->AddChild(mTimerBg);
  // The plate's position is relative to the background, but the seconds are drawn in window
  // coordinates, so the background's position is added.
  mTimerRect = TRect<int>(mBackgroundX + static_cast<int>(mTimerBg->spec.transform.m20),
                          mBackgroundY + Number("timer_bg_y"), mTimerBg->GetTextureWidth(),
                          static_cast<int>(0.9f * static_cast<float>(mTimerBg->GetTextureHeight())));

  // Nearly won: a score goal within 5 % of its target, the other goals
  // short by at most two pieces together.
  if (mBoard) {
    bool nearly = true;
    int sum = 0;
    for (const sTaskStart& task : mBoard->mStartTasks) {
      const int left = task.count - task.zero;
      if (task.kind == COND_SCORE) {
        // Integer division comes first: a target of 1000 allows 50 points missing, while any
        // target below 100 allows none.
        if (left > (task.count / 100) * 5) nearly = false;
      } else {
        sum += left;
        if (sum > 2) nearly = false;
      }
    }
    match3::LevelEndServices& services = match3::GetLevelEndServices();
    if (nearly && !services.DeveloperMode()) {
      TInstances& inst = TInstances::GetTInst();
      const std::string chapter = inst.GenerateSWRVEChapter(level);
      services.SendEvent(chapter + ".Levels general.Level Finish.Nearly Won But Lose",
                         {"Nearly won but lose"}, {inst.GenerateSWRVELevelValue(level)});
      services.SendEvent2("Nearly_won_but_lose", chapter, "Level_finish", "", "",
                          inst.GenerateUpsightLevelValue(level));
    }
    // The extra second offsets UpdateF, which gives up once fewer than 2 remain. A balance of 10
    // makes the total 11, and the window then ends when 10 seconds have elapsed.
    mTotalSeconds = services.BalanceTimer(*mBoard, "losewindow") + 1;
  } else {
    mTotalSeconds = 2;
  }
}

// Like the buttons, the coin panel goes when it leaves the widget tree; a
// window deleted while still holding them (from a popup queue) takes them.
TPuzzleLoseWindow::~TPuzzleLoseWindow() { RemoveAllWidgets(true, false); }

int TPuzzleLoseWindow::Number(const char* key) const { return Settings::Number(mLayout, key); }

void TPuzzleLoseWindow::CreateTexture() {
  WindowBackground spec;
  spec.cacheFile = "arts_window/loseWindow.png";
  spec.layout = "lose_window";
  spec.pictureName = "losewindow%d";
  spec.sizeForm = true;
  spec.spriteLayer = 0;
  spec.logLine = "lose_window.xml load error: %s";
  mBackgroundImage = CreateWindowBackground(spec, &mBackground);
}

// Puts a two-part label and an icon on the button plate, on one line if the label is short enough
// and on two otherwise, and shrinks the font to fit. It relies on mBackground and its position
// being set already.
void TPuzzleLoseWindow::BuildStarOffer() {
  // The star is not paid for in coins, so the coin panel goes. The pointer is nulled because
  // UpdateF tests it each frame.
  if (mGoldPanel) {
    RemoveWidget(mGoldPanel);
    delete mGoldPanel;
    mGoldPanel = nullptr;
  }
  // This clears the very flag that may have selected the star offer, so mStarOffer has to be
  // worked out before this method is called.
  if (mBoard) mBoard->mHasMoves = true;
  SharedItemRef<KivoImage> icon = StageArt::SharedImage("images/match3/inventory/vert_line");
  SharedItemRef<KivoImage> plate = StageArt::SharedImage("images/commons/buttons/btn_buy");
  const float I = static_cast<float>(windowparts::W(icon)),
              Ih = static_cast<float>(windowparts::H(icon));
  const float W = static_cast<float>(windowparts::W(plate)),
              Bh = static_cast<float>(windowparts::H(plate));
  KivoFont* font = FONT_ZEZOZ_IVU_75;
  KivoString t1 = Text(L"BUTTONS.USE_STAR"), t2 = Text(L"BUTTONS.USE_STAR_2");
  const float w1 = static_cast<float>(Width(font, t1)), w2 = static_cast<float>(Width(font, t2));
  const float H = static_cast<float>(Height(font));
  const float S = static_cast<float>(Width(font, L" "));
  // A is the plate width left for text beside the icon. One line is accepted up to 1.4 A because
  // it can still be shrunk: with W 300 and I 100, A is 230 and the two parts may measure 322
  // together.
  const float A = W - 0.7f * I;
  const bool oneLine = w1 + w2 <= 1.4f * A;
  float second = 0, line = 0;
  if (oneLine) {
    // On one line the last character of the first part gives way to a space. w1 was measured
    // before this, so the offsets keep the old width.
    if (!t1.empty()) t1.back() = L' ';
    second = w1 + S;
    line = w1 + S + w2;
  } else {
    line = std::max(w1, w2);
  }
  float scale = 1;
  // The row and one spare space must fit in 0.9 A. With A 230, a line of 310 and a space of 10,
  // the scale is 207 / 320, about 0.65.
  if (line + S > 0.9f * A && line + S > 0) scale = 0.9f * A / (line + S);
  // Two lines must also fit in 0.65 of the plate's height. The factor multiplies the width scale
  // already found: at scale 1 with H 60 and Bh 130, 120 is too tall for 84.5, so the scale becomes
  // about 0.70.
  if (!oneLine && H > 0 && 2 * scale * H > 0.65f * Bh) scale *= 0.65f * Bh / (2 * scale * H);
  const int textY = Number("buy_text_y");
  const int h = static_cast<int>(H * scale);

  mOfferButton = new Button(kStar, this);
  const int x = mBackgroundX + (mBackground->GetTextureWidth() - static_cast<int>(W)) / 2;
  mOfferButton->SetRect(x, mBackgroundY + Number("buy_pos_y"), static_cast<int>(W),
                        static_cast<int>(Bh));
  mOfferButton->SetImage(plate, 0, 0, KivoVector2{0, 0});
  // The icon starts two thirds of its width before the plate's right edge, so the last third hangs
  // over it.
  mOfferButton->SetImage(icon, 1, 0, KivoVector2{W - 2 * I / 3, Number("coin_y") - Ih / 3});
  if (oneLine) {
    // The row is centred on a point left of the plate's middle to keep clear of the icon: with W
    // 300 and I 100 the centre is at 125, not 150.
    const float start = (W - I / 2) / 2 - line * scale / 2;
    mOfferButton->SetText(t1, 2, 0,
                          TRect<int>(static_cast<int>(start), textY,
                                     static_cast<int>(w1 * scale), h),
                          KivoColor::White, font, scale);
    mOfferButton->SetText(t2, 2, 1,
                          TRect<int>(static_cast<int>(start + second * scale), textY,
                                     static_cast<int>(w2 * scale), h),
                          KivoColor::White, font, scale);
  } else {
    const float centre = (W - I / 3) / 2;
    mOfferButton->SetText(t1, 2, 0,
                          TRect<int>(static_cast<int>(centre - w1 * scale / 2),
                                     textY + static_cast<int>(H * scale / 8),
                                     static_cast<int>(w1 * scale), h),
                          KivoColor::White, font, scale);
    // The parts start at 1/8 and 5/8 of the scaled font height, half a height apart. For a scaled
    // height of 48 that is 6 and 30 below textY, so the two text boxes overlap.
    mOfferButton->SetText(t2, 2, 1,
                          TRect<int>(static_cast<int>(centre - w2 * scale / 2),
                                     textY + static_cast<int>(5 * H * scale / 8),
                                     static_cast<int>(w2 * scale), h),
                          KivoColor::White, font, scale);
  }
  mOfferButton->SetClip();
  mOfferButton->RandomPressEmulation(true);
  AddWidget(mOfferButton);
}

// Lays label, coin and price out as one centred row on the plate. Like the star offer, it needs
// the background in place first.
void TPuzzleLoseWindow::BuildPlayOnOffer() {
  SharedItemRef<KivoImage> plate =
      StageArt::SharedImage("images/commons/windows/lose_window/btn_play_on");
  SharedItemRef<KivoImage> coin = StageArt::SharedImage("images/buy_lives/coin");
  const float W = static_cast<float>(windowparts::W(plate));
  const float C = static_cast<float>(windowparts::W(coin));
  KivoFont* font = FONT_ZEZOZ_IVU_75;
  const KivoString label = Text(L"IDS_LOSE_WINDOW_PLAY_FOR"), price = Dec(mMovesPrice);
  float wl = static_cast<float>(Width(font, label)), wp = static_cast<float>(Width(font, price));
  const float S = static_cast<float>(Width(font, L" "));
  const float H = static_cast<float>(Height(font));
  float f = TInstances::GetTInst().GetFactorMap(false);
  // The factor divides the margins below, so a zero or negative one is replaced by 1.
  if (f <= 0) f = 1;
  float scale = 1;
  const float sum = wl + wp + C + 2 * S;
  if (sum > 0.9f * W && sum > 0) {
    // Only the label and the price shrink; the coin, the spaces and the
    // texts' margins keep their size, so the scale that brings the whole
    // row to 0.9 W is taken from what is left for the two texts.
    const float room = 0.9f * W - C - 2 * S - 8 / f;
    // With W 400, a coin of 40, spaces of 10, f 1 and texts of 300 and 80, the row is 440 against
    // a limit of 360. Room is 292, the scale about 0.77, and the finished row comes to 360 again.
    // If the fixed parts leave no room, the plain ratio of limit to row is used instead.
    scale = room > 0 && wl + wp > 0 ? room / (wl + wp) : 0.9f * W / sum;
  }
  // These margins are added after scaling; together they are the 8 / f already taken from the room
  // above.
  wl = wl * scale + 4 / f;
  wp = wp * scale + 4 / f;
  const float start = W / 2 - (wl + wp + C + 2 * S) / 2;
  const float coinX = start + wl + S + 2 / f;
  // The 2 / f that nudges the coin to the right is taken off again here, so the price stays at the
  // row's regular spacing.
  const float priceX = coinX + C + S - 2 / f;
  const int textY = Number("buy_text_y");
  const int h = static_cast<int>(H * scale);

  mOfferButton = new Button(kPlayOn, this);
  const int x = mBackgroundX + (mBackground->GetTextureWidth() - static_cast<int>(W)) / 2;
  mOfferButton->SetRect(x, mBackgroundY + Number("buy_pos_y"), static_cast<int>(W),
                        windowparts::H(plate));
  mOfferButton->SetImage(plate, 0, 0, KivoVector2{0, 0});
  mOfferButton->SetImage(coin, 1, 0, KivoVector2{coinX, static_cast<float>(Number("coin_y"))});
  mOfferButton->SetText(label, 2, 0,
                        TRect<int>(static_cast<int>(start), textY, static_cast<int>(wl), h),
                        KivoColor::White, font, scale);
  mOfferButton->SetText(price, 2, 1,
                        TRect<int>(static_cast<int>(priceX), textY, static_cast<int>(wp), h),
                        KivoColor::White, font, scale);
  mOfferButton->RandomPressEmulation(true);
  AddWidget(mOfferButton);
}

// Fills in the title and description for the reason and places them. It reads mField and the
// background position, which the constructor sets, and must run before the first draw because the
// description's scale is computed only once. A reason not listed leaves both texts empty.
void TPuzzleLoseWindow::Init(int, int, Reason reason) {
  mReason = reason;
  mTitle.clear();
  mDescription.clear();
  // The 5 here and the 20 in the time text are wording only. AddExtraTime is called without an
  // amount, so changing them does not change what the player is given.
  const KivoString moves =
      Text(L"IDS_LOSE_WINDOW_MOVES_TEXT") + Dec(5) + Text(L"IDS_LOSE_WINDOW_MOVES_TEXT_2");
  switch (reason) {
    case NO_MOVES:
      mTitle = Text(L"IDS_LOSE_WINDOW_NOMOVES_TITLE");
      mDescription = Text(L"IDS_LOSE_WINDOW_NOMOVES_TEXT") + Text(L"IDS_LOSE_WINDOW_NOMOVES_TEXT_2");
      break;
    case OUT_OF_MOVES:
      mTitle = Text(L"IDS_LOSE_WINDOW_MOVES_TITLE");
      mDescription = moves;
      break;
    case OUT_OF_TIME:
      mTitle = Text(L"IDS_LOSE_WINDOW_TIME_TITLE");
      mDescription =
          Text(L"IDS_LOSE_WINDOW_TIME_TEXT") + Dec(20) + Text(L"IDS_LOSE_WINDOW_TIME_TEXT_2");
      break;
    case FLOWERS_GONE:
      mTitle = Text(L"IDS_LOSE_WINDOW_KILL_FLOWER_TITLE");
      mDescription = moves;
      break;
    case FLOWERS_GONE_2:
      mTitle = Text(L"IDS_LOSE_WINDOW_KILL_FLOWER_TITLE_2");
      mDescription = moves;
      break;
    default: break;
  }
  mTitleRect = TRect<int>(mBackgroundX + Number("title_x"), mBackgroundY + Number("title_y"),
                          Number("title_w"), Number("title_h"));
  // On a phone the layout gives the description its own rectangle. Elsewhere it is derived from
  // the field picture with a margin of 5 % on each side: a field 400 wide gives a left inset of 20
  // and a width of 360.
  if (TInstances::GetTInst().mIsPhone) {
    mDescriptionRect = TRect<int>(mBackgroundX + Number("descr_x"), mBackgroundY + Number("descr_y"),
                                  Number("descr_w"), Number("descr_h"));
  } else {
    const float fw = static_cast<float>(mField->GetTextureWidth());
    const float fh = static_cast<float>(mField->GetTextureHeight());
    mDescriptionRect = TRect<int>(
        mBackgroundX + static_cast<int>(mField->spec.transform.m20 + 0.05f * fw),
        mBackgroundY + static_cast<int>(mField->spec.transform.m21), static_cast<int>(0.9f * fw),
        static_cast<int>(0.9f * fh));
  }
  mTitleScale = TitleCentering(mTitleRect, mTitle);
}

// Walks the bonus records from n down to 0 and takes the first one with a nonzero id and a type
// found in names. If record 3 has id 0 and record 2 has another type, a matching record 1 is used.
// Without a match the bonus members stay as they were, and BuyExtraTime credits nothing for an
// empty name.
void TPuzzleLoseWindow::AddBonus(int n, std::vector<std::string> names) {
  DataManager* data = DataManager::getInstance();
  for (int i = n; i >= 0; --i) {
    const sBonusData record = data->GetBonusData(i);
    if (record.id == 0) continue;
    if (std::find(names.begin(), names.end(), record.type) == names.end()) continue;
    mBonusName = record.type;
    mBonusCount = record.num;
    mBonusSprite = ::TSprite::Create(5);
    mBonusSprite->spec.transform.m20 = static_cast<float>(Number("bonus_x"));
    mBonusSprite->spec.transform.m21 = static_cast<float>(Number("bonus_y"));
    std::shared_ptr<::TSprite> plate = ::TSprite::Create(0, StageArt::SharedImage("images/bank/bonus"));
    std::shared_ptr<::TSprite> picture = ::TSprite::Create(1, StageArt::SharedImage(record.image));
    std::shared_ptr<::TSprite> plus = ::TSprite::Create(2, StageArt::SharedImage("images/bank/plus"));
    for (const auto& s : {plate, picture, plus}) {
      s->SetCenterAuto();
      mBonusSprite->AddChild(s);
    }
    plus->spec.transform.m20 -= static_cast<float>(plus->GetTextureWidth());
    // A single item shows no count; from two on the text reads like x2.
    if (record.num >= 2) {
      wchar_t buf[32];
      std::swprintf(buf, 32, L"x%d", record.num);
      mBonusText = buf;
    } else {
      mBonusText.clear();
    }
    // The rectangle is relative to the background; DrawEmbeded adds the background's position when
    // it draws the count.
    mBonusTextRect = TRect<int>(Number("bonus_x"), Number("bonus_y"), plate->GetTextureWidth() / 2,
                                plate->GetTextureHeight() / 2);
    return;
  }
}

// Passing true defers the purchase to OnFlyEnd, so it runs by itself once the window has flown in.
// The play-on button is disabled here, while a star button is left as it is.
void TPuzzleLoseWindow::SetBuyMoves(bool on) {
  if (!mStarOffer && mOfferButton) mOfferButton->SetDisabled(true);
  mBuyOnArrival = on;
}

// The code is set before Hide so that it is already in place for whatever hiding sets off. 0 means
// closed or timed out, 2 the star, 6 a purchase made by BuyExtraTime, and 23 a purchase short of
// coins or a request for the bank.
void TPuzzleLoseWindow::FlyOut(int code) {
  SetReturnCode(code);
  Hide();
}

void TPuzzleLoseWindow::ButtonDepress(int id) {
  switch (id) {
    case kPlayOn:
      if (mClosing || mBusy) return;
      // mBusy freezes the countdown in UpdateF and makes the close button do nothing, so the time
      // cannot run out on an offer already taken.
      mBusy = true;
      BuyExtraTime();
      break;
    case kStar:
      if (mClosing) return;
      mBusy = true;
      UseStar();
      break;
    case kClose:
      if (mBusy) return;
      mClosing = true;
      match3::GetLevelEndServices().StopMusic();
      FlyOut(0);
      break;
    default: break;
  }
}

void TPuzzleLoseWindow::KeyUp(int key) {
  if (key == kBackKey) ButtonDepress(kClose);
}

// Reports how much of all the goals is still missing, added up into one number, with score points
// and pieces counted alike. Goals of 10 with 7 done and 5 with 4 done give 4. Nothing is sent
// without a board or in developer mode.
void TPuzzleLoseWindow::SendTargetsRemain(const std::string& event, const std::string& key2) {
  match3::LevelEndServices& services = match3::GetLevelEndServices();
  if (!mBoard || services.DeveloperMode()) return;
  int sum = 0;
  for (const sTaskStart& task : mBoard->mStartTasks) sum += task.count - task.zero;
  TInstances& inst = TInstances::GetTInst();
  const std::string chapter = inst.GenerateSWRVEChapter(mBoard->mLevel);
  const std::string level = inst.GenerateSWRVELevelValue(mBoard->mLevel);
  services.SendEvent(chapter + ".Levels detailed.Level " + level, {event},
                     {std::to_string(sum)});
  services.SendEvent2(key2, chapter, "Level_" + level, "", "", std::to_string(sum));
}

// Takes the price without checking the balance, so callers must compare Coins with mMovesPrice
// first. The price was read once in the constructor, so the check, the label and the charge agree.
void TPuzzleLoseWindow::Pay() {
  if (mBoard) {
    mBoard->mLoseWindowDone = true;
    ++mBoard->mBoughtContinues;
  }
  Profile()->AddCoins(-mMovesPrice, false);
  // The purchase hook may be unset, so it is tested before it is called.
  if (!match3::GetLevelEndServices().DeveloperMode() && TMatch3Puzzle::sPurchaseItem) {
    TMatch3Puzzle::sPurchaseItem("moves", "gold", mMovesPrice, 1);
    TMatch3Puzzle::sPurchaseItem("moves", "Used", 1, 1);
  }
  MPromo::AppseeEvent("BuyMoves", "Buy");
}

void TPuzzleLoseWindow::BuyExtraTime() {
  // Zero means UpdateF has already given up and flown the window out, so a late press must not
  // charge the player.
  if (mRemaining == 0) return;
  match3::LevelEndServices& services = match3::GetLevelEndServices();
  // Being short of coins ends the window before the bonus is credited or anything is charged.
  if (Coins() < mMovesPrice) {
    FlyOut(23);
    services.TriggerEvent(6);
    return;
  }
  if (!mBonusName.empty() && mBonusCount != 0) {
    Profile()->AddPowerup(mBonusName, mBonusCount);
    Profile()->SendPowerUpForVanteoStat();
  }
  Pay();
  // JOIN bots: a skull level without a flower bot on the board and short of
  // skulls brings its bots back (BotResurrect).
  ContinueBought();
  SendTargetsRemain("Targets Remain When Buy Times", "Targets_Remain_When_Buy_Times");
  FlyOut(6);
}

void TPuzzleLoseWindow::UseStar() {
  if (mRemaining == 0) return;
  if (mBoard) {
    // The constructor also reads this flag, so a lose window built while the star's line is still
    // pending offers the star again. No coins are taken on this path.
    mBoard->mContinuePending = true;
    match3::GetLevelEndServices().SelectStarLine(*mBoard);
  }
  ContinueByStar();
  FlyOut(2);
}

void TPuzzleLoseWindow::ContinueBought() {
  if (!mBoard) return;
  // The stars fly from the play-on button's top-left corner.
  const TPoint<int> at = GetAbsPos();
  // The button's rectangle is relative to the window, hence the absolute position added below.
  // Without a button the start point is the window's own corner.
  const TRect<int> button = mOfferButton ? mOfferButton->mNominalRect : TRect<int>(0, 0, 0, 0);
  mBoard->AddExtraTime(KivoVector2(static_cast<float>(at.x + button.x),
                                   static_cast<float>(at.y + button.y)));
}

void TPuzzleLoseWindow::ContinueByStar() {
  if (mBoard) mBoard->AddExtraTime();
}

void TPuzzleLoseWindow::OpenBankPanel() {
  if (mClosing || mBusy || mRemaining == 0) return;
  FlyOut(23);
}

void TPuzzleLoseWindow::UpdateF(float seconds) {
  Check_queue();
  FlyingWindow::UpdateF(seconds);
  mTimer += seconds;
  mElapsedSeconds = static_cast<int>(mTimer);
  if (mGoldPanel) mGoldPanel->fade = static_cast<float>(GetFadeAlpha());
  // While an offer is being carried out the count stands still, though mTimer keeps running.
  if (!mBusy) mRemaining = mTotalSeconds - mElapsedSeconds;
  if (mRemaining < 2) {
    // Setting 0 also shuts the paths that test for it: BuyExtraTime, UseStar and OpenBankPanel.
    mRemaining = 0;
    // The give-up flies the window out once, whatever later frames see.
    if (!mGaveUp) {
      mGaveUp = true;
      if (mOfferButton) mOfferButton->SetDisabled(true);
      if (mGoldPanel) mGoldPanel->SetDisabled(true);
      match3::GetLevelEndServices().StopMusic();
      FlyOut(0);
    }
  }
  MarkDirty();
}

void TPuzzleLoseWindow::OnFlyEnd(bool flewIn) {
  if (!flewIn) return;
  MPromo::AppseeScreen("LoseWindow1");
  if (mBuyOnArrival) {
    // The request is cleared before buying so that a later arrival does not buy again.
    mBuyOnArrival = false;
    BuyExtraTime();
  } else {
    match3::PlaySound("match3.lose");
  }
}

void TPuzzleLoseWindow::OnPop(KivoString name, int) {
  mShowing = false;
  // The bank's actor is "bankWindow" and its listener the board: this
  // hook is never reached with the name it waits for.
  if (name != L"banMDisplay") return;
  match3::LevelEndServices& services = match3::GetLevelEndServices();
  if (Coins() < mMovesPrice) {
    services.TriggerEvent(6);
    return;
  }
  Pay();
  SendTargetsRemain("Targets Remain When Buy Moves", "Targets_Remain_When_Buy_Moves");
  ContinueBought();
  FlyOut(5);
}

// Draws the background with its child pictures first and the texts over it. Each change of font
// scale is set back to 1 afterwards, because the fonts are shared with the measuring helpers and
// other drawing.
void TPuzzleLoseWindow::DrawEmbeded(Graphics* g) {
  mBackground->Draw(g, TDrawSpec(), -1);
  g->SetColor(KivoColor::White);
  DrawCentredText(g, FONT_ZEZOZ_IVU_70, mTitleRect, mTitle, mTitleScale);
  KivoFont* font = FONT_ZEZOZ_IVU_75;
  if (font) {
    font->SetScale(1.75f);
    g->SetFont(font);
    g->DrawCenteredWord(mTimerRect, Dec(std::max(0, ShownSeconds())), -1, 0, 0);
    font->SetScale(1.0f);
    g->SetColor(KivoColor::White);
    // Zero marks the scale as not yet computed. It is worked out on the first draw because
    // measuring wrapped text needs the graphics with the font set at scale 1. A text 150 high in a
    // rectangle of 120 gets 0.8, and on a phone 0.752.
    if (mDescriptionScale == 0) {
      mDescriptionScale = 1;
      const int h = g->GetWordWrappedHeight(mDescription, mDescriptionRect.width, -1, 0);
      // A description taller than its rectangle is shrunk to fit it.
      if (h > mDescriptionRect.height && h > 0)
        mDescriptionScale = static_cast<float>(mDescriptionRect.height) / static_cast<float>(h);
      if (TInstances::GetTInst().mIsPhone) mDescriptionScale *= 0.94f;
    }
    font->SetScale(mDescriptionScale);
    g->DrawCenteredWord(mDescriptionRect, mDescription, -1, 0, 0);
    font->SetScale(1.0f);
  }
  if (mBonusSprite) {
    // The bonus is not a child of the background, so the background's position is passed as its
    // offset.
    mBonusSprite->Draw(g, TDrawSpec(KivoVector2{static_cast<float>(mBackgroundX),
                                                static_cast<float>(mBackgroundY)},
                                    1.0f, 1.0f),
                       -1);
    if (KivoFont* small = FONT_ZEZOZ_IVU_56) {
      g->SetFont(small);
      g->DrawCenteredWord(TRect<int>(mBackgroundX + mBonusTextRect.x, mBackgroundY + mBonusTextRect.y,
                                     mBonusTextRect.width, mBonusTextRect.height),
                          mBonusText, -1, 0, 0);
    }
  }
}

}  // namespace Kivo
