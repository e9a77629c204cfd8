/*
 * Runs the popup that refills hearts for coins. The constructor gathers layout numbers, texts,
 * images and buttons into one State, which Tick, Paint and Press then share until Release deletes
 * it. Button presses arrive at Press, the back key goes through Key to the same close path, and
 * the coin panel's request for the bank ends in BankAsked. Where an outcome has a return code, it
 * is set before Hide starts the closing. A purchase changes hearts and coins in the profile first
 * and refreshes the displays and sends the reports afterwards.
 */
#include "game/economy/buylives/BuyLivesWindow.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/economy/store/StoreKitFlow.h"
#include "game/economy/WindowParts.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/windows/WindowText.h"
#include "game/profile/PlayerProfile.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/panels/TGoldPanel.h"
#include "game/shell/windows/Button.h"
#include "halvex/android/MPromo.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

using economyparts::H;
using economyparts::Profile;
using economyparts::Text;
using economyparts::W;

constexpr int kBackKey = 98;
enum { kBuy = 0, kAsk = 1, kClose = 2 };
// Return codes the opener acts on.
constexpr int kAskFriends = -20, kLackCoins = -10, kBankAsked = -5, kBoughtAndClosed = 5;
// The trigger event of lives that lack coins.
constexpr TriggerEvent kLivesLackGold = 7;

// At or above the maximum counts as full, so 6 hearts of 5 also blocks a purchase and the refill
// amount in Press cannot turn negative.
bool LivesFull() { return Profile()->GetHearts() >= Profile()->GetMaxHearts(); }

// The buy button's look: its images and its line "for <price> <coin>".
void DressBuyButton(BuyLivesPopup::State& s) {
  Button* b = s.buy;
  // This runs once from the constructor and again from Tick when the lives fill up, so the old
  // images and text are cleared before the new ones go on.
  b->RemoveAllImages();
  b->RemovedAllText();
  b->SetImage(s.buyImage, 0, 0, KivoVector2{0, 0});
  const KivoString line =
      Text(L"IDS_BUY_LIVES_FOR") + std::to_wstring(s.price) + Text(L"IDS_BUY_LIVES_FOR_2");
  KivoFont* font = FONT_ZEZOZ_IVU_56;
  float textW = 0, space = 0, scale = 1;
  if (font) {
    // Both fonts are measured at scale 1 because the shrink factor below is relative to the
    // unscaled width.
    font->SetScale(1.0f);
    textW = float(font->StringWidth(line));
  }
  if (KivoFont* wide = FONT_ZEZOZ_IVU_75) {
    wide->SetScale(1.0f);
    space = float(wide->StringWidth(L" "));
  }
  const float buttonW = float(W(s.buyImage)), coinW = float(W(s.coin));
  // With a button 400 wide and a heart 100 wide, room is 340 - 30 = 310. A text of 300, a space of
  // 20 and a coin of 80 need 400, so the text is drawn at 310 / 400 = 0.775.
  const float room = 0.85f * buttonW - 0.3f * float(W(s.heartButton));
  const float needed = textW + space + coinW;
  // The second test keeps the division from running on zero when nothing has a width but room is
  // negative.
  if (needed > room && needed > 0) {
    scale = room / needed;
    textW = textW * scale + 4.0f / TInstances::GetTInst().GetFactorMap(false);
  }
  // Centres text, space and coin as one group, then moves it right by a tenth of the heart's
  // width, since the heart overlaps the button's left edge.
  const float start = buttonW / 2 - (textW + space + coinW) / 2 + 0.1f * float(W(s.heartButton));
  const int textY = StageArt::Setting(s.layout, "btn_buy_life_text_y");
  b->SetText(line, 3, 0, TRect<int>(int(start), textY, int(textW), H(s.buyImage)), KivoColor::White,
             font, scale);
  b->SetImage(s.coin, 1, 0,
              KivoVector2{start + textW + space, float(StageArt::Setting(s.layout, "btn_buy_life_image_y"))});
  // The negative offsets hang the heart over the top left corner: 60% of its width lies outside
  // the button.
  b->SetImage(s.heartButton, 2, 0,
              KivoVector2{-0.6f * float(W(s.heartButton)), -0.16f * float(H(s.heartButton))});
  b->SetDisabled(s.fullLook);
}

// Only swaps the images and sets the flag; DressBuyButton must run afterwards for the button to
// show the gray look and become disabled.
void LookFull(BuyLivesPopup::State& s) {
  s.buyImage = StageArt::SharedImage("images/commons/buttons/buy_lives_btn_gray");
  s.heartButton = StageArt::SharedImage("images/commons/buttons/btn_buy_heart_gray");
  s.coin = StageArt::SharedImage("images/buy_lives/coin_gray");
  s.fullLook = true;
}

// The button takes its size and click zone from the image, so the image must be loaded before this
// call.
Button* MakeButton(int id, ButtonListener* listener, const SharedItemRef<KivoImage>& image, int x,
                   int y) {
  auto* b = new Button(id, listener);
  b->SetRect(x, y, W(image), H(image));
  b->SetImage(image, 0, 0, KivoVector2{0, 0});
  b->SetClickZone(0, 0, W(image), H(image));
  return b;
}

// What a refill tells the analytics: the lives bought for coins and used,
// and where the player bought them.
void ReportLivesBought(int price, int kind) {
  MPromo::SwrvePurchaseItem("health", "gold", price, 1);
  MPromo::SwrvePurchaseItem("health", "Used", 1, 1);
  MPromo::AppseeEvent("BuyLives", "Buy");
  TInstances& inst = TInstances::GetTInst();
  const int level = Profile()->GetCurrentMatch3Level();
  const std::string chapter = inst.GenerateSWRVEChapter(level);
  // Keys and values pair up by position: "level" with the level value, "window" with the window
  // name.
  MPromo::SwrveSendEventPayload(chapter + ".Buy Lives", {"level", "window"},
                                {inst.GenerateSWRVELevelValue(level), BuyLivesWindowName(kind)});
  MPromo::UpsightSendEventPayload(BuyLivesWindowName(kind), chapter, "Buy_Lives", "", "",
                                  inst.GenerateUpsightLevelValue(level), {}, {});
}

}  // namespace

// Any kind other than 0 and 1 gets the last name, matching how the constructor assigns 2 to every
// other source.
const char* BuyLivesWindowName(int kind) {
  return kind == 0 ? "Map" : kind == 1 ? "Level Info" : "Lose Window";
}

BuyLivesPopup::BuyLivesPopup(bool stayOpen, std::string source, bool closeAfterBuying)
    : mSource(std::move(source)),
      mState(new State),
      mStayOpen(stayOpen),
      mCloseAfterBuying(closeAfterBuying) {
  State& s = *mState;
  SetFullScreen();
  s.price = DataManager::getInstance()->getLivesPrice();
  // The coin panel's numbers, with the popup's own over them.
  s.layout = StageArt::Panel(L"TGoldPanel");
  // Keys present in both layouts end up with the popup's value; keys only the coin panel has stay
  // as they were.
  for (const auto& [key, value] : StageArt::Panel(L"BuyLivesPopup")) s.layout[key] = value;
  WindowBackground spec;
  spec.cacheFile = "arts_window/buyLivesWindow.png";
  spec.layout = "buylives_window";
  spec.pictureName = "bl%d";
  spec.sizeForm = true;
  spec.logLine = "buylives_window.xml load error: %s";
  s.background = CreateWindowBackground(spec);
  s.posX = StageArt::Setting(s.layout, "pos_x");
  s.posY = StageArt::Setting(s.layout, "pos_y");
  s.title = Text(L"IDS_BUY_LIVES");
  s.noLives = Text(L"IDS_NO_LIVES");
  // The rectangle is in the same coordinates as the background because the popup's position is
  // added here; Paint uses it without a further offset.
  s.titleRect = TRect<int>(s.posX + StageArt::Setting(s.layout, "WindowTitle_x"),
                           s.posY + StageArt::Setting(s.layout, "WindowTitle_y"),
                           StageArt::Setting(s.layout, "WindowTitle_w"),
                           StageArt::Setting(s.layout, "WindowTitle_h"));
  s.titleScale = TitleCentering(s.titleRect, s.title);
  s.noLivesScale = 0.75f * s.titleScale;
  // The level's "match3" source falls into 2, which also selects the level variant of the coin
  // panel below.
  s.kind = mSource == "scene" ? 0 : mSource == "info" ? 1 : 2;

  s.closeImage = StageArt::SharedImage("images/commons/buttons/btn_ok");
  s.coin = StageArt::SharedImage("images/buy_lives/coin");
  s.heartButton = StageArt::SharedImage("images/commons/buttons/btn_buy_heart");
  s.facebook = StageArt::SharedImage("images/commons/buttons/btn_facebook");
  s.buyImage = StageArt::SharedImage("images/commons/buttons/buy_lives_btn");
  // Kept before LookFull can replace buyImage with the gray picture, so the ask button keeps its
  // normal look and size when the lives are already full.
  const SharedItemRef<KivoImage> normal = s.buyImage;
  if (LivesFull()) LookFull(s);
  s.buy = MakeButton(kBuy, this, s.buyImage, s.posX + StageArt::Setting(s.layout, "btn_buy_life_x"),
                     s.posY + StageArt::Setting(s.layout, "btn_buy_life_y"));
  DressBuyButton(s);
  AddWidget(s.buy);
  s.ask = MakeButton(kAsk, this, normal, s.posX + StageArt::Setting(s.layout, "btn_ask_friend_x"),
                     s.posY + StageArt::Setting(s.layout, "btn_ask_friend_y"));
  s.ask->SetText(Text(L"ASK_FRIENDS_BUTTON"), 3, 0,
                 TRect<int>(0, StageArt::Setting(s.layout, "btn_ask_friend_text_y"), W(normal),
                            H(normal)),
                 KivoColor::White, FONT_ZEZOZ_IVU_56, 1.0f);
  s.ask->SetImage(s.facebook, 2, 0,
                  KivoVector2{-0.6f * float(W(s.facebook)), -0.16f * float(H(s.facebook))});
  AddWidget(s.ask);
  s.close = MakeButton(kClose, this, s.closeImage, s.posX + StageArt::Setting(s.layout, "exitBtn_x"),
                       s.posY + StageArt::Setting(s.layout, "exitBtn_y"));
  AddWidget(s.close);
  const bool level = s.kind == 2;
  // The popup is the panel's listener, which is how a request for the bank reaches BankAsked.
  s.goldPanel = new TGoldPanel(this, level ? TGoldPanel::GUI_MATCH3 : TGoldPanel::GUI_SCENE);
  s.goldPanel->SetPos(TPoint<int>(StageArt::Setting(s.layout, level ? "match3GoldPanel_x" : "sceneGoldPanel_x"),
                                  StageArt::Setting(s.layout, level ? "match3GoldPanel_y" : "sceneGoldPanel_y")));
  AddWidget(s.goldPanel);
  s.heart = StageArt::SharedImage("images/commons/windows/heart");
}

// The destructor calls this. The panel leaves the widget list before it is deleted, so the list
// keeps no dangling pointer, and the null check makes a second call harmless.
void BuyLivesPopup::Release() {
  // The panel is no button: it does not delete itself when the popup goes.
  if (mState && mState->goldPanel) {
    RemoveWidget(mState->goldPanel);
    delete mState->goldPanel;
  }
  delete mState;
  mState = nullptr;
}

// These readers answer false, null or 0 once Release has cleared the state.
bool BuyLivesPopup::FullLook() const { return mState && mState->fullLook; }
Button* BuyLivesPopup::BuyButton() const { return mState ? mState->buy : nullptr; }
int BuyLivesPopup::WindowKind() const { return mState ? mState->kind : 0; }

void BuyLivesPopup::Tick(float dt) {
  State& s = *mState;
  // A life refilled while it is open can fill them up.
  if (!s.fullLook && LivesFull()) {
    LookFull(s);
    DressBuyButton(s);
  }
  FlyingWindow::UpdateF(dt);
  // Copies the window's fade to the panel each tick so that both appear and vanish together.
  if (s.goldPanel) s.goldPanel->fade = float(GetFadeAlpha());
}

void BuyLivesPopup::Key(int key) {
  // Ignored while the popup is flying out, so a late back key does not start the closing again.
  if (key == kBackKey && GetFlyState() != kFlyingOut) Press(kClose);
}

void BuyLivesPopup::BankAsked() {
  // Without this check a request during the fly-out would overwrite the code already chosen, for
  // example 5 after a purchase.
  if (GetFlyState() == kFlyingOut) return;
  SetReturnCode(kBankAsked);
  Hide();
}

void BuyLivesPopup::Press(int id) {
  State& s = *mState;
  GamePlay::PlayerProfile* profile = Profile();
  if (id == kAsk) {
    SetReturnCode(kAskFriends);
    Hide();
  } else if (id == kClose) {
    Hide();
  } else if (id == kBuy) {
    // bought stops a second press from charging again while the popup is still on its way out.
    if (LivesFull() || s.bought) return;
    // Coins equal to the price are enough: at a price of 90, 90 coins buy and 89 close the popup
    // with -10 and raise the trigger event.
    if (profile->GetCoins() < s.price) {
      SetReturnCode(kLackCoins);
      Hide();
      TriggerSystem::GetInstance()->Event(kLivesLackGold);
      return;
    }
    s.bought = true;
    s.buy->SetDisabled(true);
    // Up to the maximum, whatever it is: never fewer lives than before.
    profile->AddHearts(profile->GetMaxHearts() - profile->GetHearts());
    profile->AddCoins(-s.price, true);
    // sMapHud is a callable that may be unset and may also return null, so both are checked before
    // the map's coin text is refreshed.
    if (StoreKitFlow::sMapHud)
      if (IBankListener* hud = StoreKitFlow::sMapHud()) hud->UpdateCoinsText();
    MPTK::logMessage("BuyLives: lives bought in %s for %d", BuyLivesWindowName(s.kind), s.price);
    ReportLivesBought(s.price, s.kind);
    profile->SetTimer(0);
    // Comes after the coins were taken, so the panel shows the new balance.
    if (s.goldPanel) s.goldPanel->UpdatePanelCoinsText();
    // mStayOpen wins over mCloseAfterBuying. Here bought is cleared, and LivesFull turns further
    // presses away while the hearts are at the maximum. With neither flag set the popup stays with
    // code 0 and bought remains set.
    if (mStayOpen) {
      SetReturnCode(0);
      s.bought = false;
    } else if (mCloseAfterBuying) {
      SetReturnCode(kBoughtAndClosed);
      Hide();
    } else {
      SetReturnCode(0);
    }
  }
}

void BuyLivesPopup::Paint(Graphics* g) {
  State& s = *mState;
  if (s.background) g->DrawImage(s.background.Get(), s.posX, s.posY);
  DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, s.titleScale, KivoColor::White, s.titleRect, s.title);
  // Hearts are read from the profile on every paint, so the picture replaces the no-lives line as
  // soon as one heart arrives.
  if (Profile()->GetHearts() > 0) {
    if (s.heart)
      g->DrawImage(s.heart.Get(), s.posX + StageArt::Setting(s.layout, "heartImg_x"),
                   s.posY + StageArt::Setting(s.layout, "heartImg_y"));
  } else {
    // The line starts a quarter of the heart's height below where the heart would be: with the
    // popup at 50, heartImg_y 300 and a heart 200 high, its top is 50 + 300 + 50 = 400.
    const TRect<int> rect(s.posX + StageArt::Setting(s.layout, "WindowTitle_x"),
                          s.posY + StageArt::Setting(s.layout, "heartImg_y") + H(s.heart) / 4,
                          s.titleRect.width, s.titleRect.height);
    DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, s.noLivesScale, KivoColor(201, 0, 90, 255), rect,
                     s.noLives);
  }
}

}  // namespace Kivo
