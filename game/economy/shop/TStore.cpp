/*
 * Runs the shop window around the booster grid. The constructor reads the layout and places the
 * background, title, sale badge, gold panel and close button; the grid itself is built when the
 * window enters its manager. From then on each tick updates the panel's fade, a finished info
 * popup and the sale countdown, and painting draws what the state holds. Closing goes through
 * Hide, and a request for the bank sets a return code first. Everything is kept in one state
 * object that Release deletes, so the other methods must run before it.
 */
#include "game/economy/shop/ShopWindow.h"

#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "game/economy/WindowParts.h"
#include "game/economy/bank/BankWindow.h"
#include "game/economy/contract/SaleReceivers.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/economy/shop/StoreViewer.h"
#include "game/economy/triggers/TriggerSystem.h"
#include "game/economy/widgets/StoreInfo.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/windows/WindowText.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/panels/TGoldPanel.h"
#include "game/shell/windows/Button.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

using namespace economyparts;
using StageArt::AppHeight;
using StageArt::AppWidth;

constexpr int kCloseId = 2;
// Return code that BankAsked sets before hiding; a close by the button or the back key leaves the
// code alone.
constexpr int kToBank = -10;

}  // namespace

bool RetinaTablet() {
  const TInstances& inst = TInstances::GetTInst();
  return inst.mIsRetina && !inst.mIsPhone;
}

// Measures at the given scale and then puts the font back to 1, because the font object is shared
// with other drawing. Without a font the width is 0.
int TitleFontWidth(const KivoString& text, float scale) {
  KivoFont* font = FONT_ZEZOZ_IVU_70;
  if (!font) return 0;
  font->SetScale(scale);
  const int w = font->StringWidth(text);
  font->SetScale(1.0f);
  return w;
}

// Widens the rect equally on both sides, so the centre stays put while the text gets spare room. A
// rect at x 100, 40 wide and 20 high has a pad of 40 and becomes x 60, width 120: the centre is
// 120 both times.
void DrawTitleFontLine(Graphics* g, float scale, KivoColor colour, TRect<int> rect, const KivoString& text) {
  const int pad = rect.width / 2 + rect.height;
  DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, scale, colour,
                   TRect<int>(rect.x - pad, rect.y, rect.width + 2 * pad, rect.height), text);
}

// Allows one popup at a time: infoOpen blocks a second until Tick or LeaveManager clears it.
void ShopParts::OpenInfo(TStore* shop, const KivoString& text) {
  TStore::State* s = Of(shop);
  if (!s || s->infoOpen) return;
  auto* info = new StoreInfo;
  info->Init(KivoVector2{AppWidth() * 0.5f, AppHeight() * 0.5f}, text);
  s->info = info;
  s->infoOpen = true;
  shop->AddWidget(info);
}

TStore::TStore(int buyUid, bool tutorial) : mBuyUid(buyUid), mTutorial(tutorial), mState(new State) {
  State& s = *mState;
  s.layout = Settings::ExtractInterfaceSettings(std::wstring(L"TStore"));
  // Looks keys up in s.layout at the moment of the call, so its answers change when the map is
  // merged below.
  auto n = [&s](const char* key) { return Settings::Number(s.layout, key); };
  s.scale = RetinaTablet() ? 2.0f : 1.0f;
  s.background = StageArt::CommonTexture("window.standart");
  // Centres the scaled art: on a screen 1024 wide, an 800 wide image at scale 1 starts at 112.
  // Most positions below are offsets from this corner, cut to whole pixels.
  s.left = AppWidth() / 2.0f - W(s.background) / 2.0f * s.scale;
  s.top = AppHeight() / 2.0f - H(s.background) / 2.0f * s.scale;
  const int left = int(s.left), top = int(s.top);

  s.title = Text(L"IDS_SHOP_TITLE");
  s.titleRect = TRect<int>(left + n("title_x"), top + n("title_y"), n("title_w"), n("title_h"));
  s.titleScale = TitleCentering(s.titleRect, s.title);

  GamePlay::PlayerProfile* profile = Profile();
  // Without a profile there is no sale.
  s.sale = profile && profile->GetActionActive("store");
  s.saleScale = TInstances::GetTInst().mIsPhone ? 1.0f : 0.75f;
  if (s.sale) {
    s.saleBadge = StageArt::SharedImage("images/bank/mega_sale");
    s.saleX = left + n("sale_x");
    s.saleY = top + n("sale_y");
  }

  s.goldPanel = new TGoldPanel(this, TGoldPanel::GUI_SCENE);
  // The panel's settings are laid over the shop's just long enough to read its position. Keys
  // found in both sets would otherwise keep the panel's values.
  for (const auto& kv : Settings::ExtractInterfaceSettings(std::wstring(L"TGoldPanel")))
    s.layout[kv.first] = kv.second;
  s.goldPanel->SetPos(TPoint<int>(n("sceneGoldPanel_x"), n("sceneGoldPanel_y")));
  AddWidget(s.goldPanel);
  // Puts the shop's own values back before the button and grid positions are read. Keys only the
  // panel has stay in the map, which is later handed to the viewer.
  for (const auto& kv : Settings::ExtractInterfaceSettings(std::wstring(L"TStore")))
    s.layout[kv.first] = kv.second;

  SharedItemRef<KivoImage> closeImage = StageArt::CommonTexture("btn.close");
  s.close = new Button(kCloseId, this);
  s.close->SetRect(left + n("closeBtn_x"), top + n("closeBtn_y"), W(closeImage), H(closeImage));
  s.close->SetImage(closeImage, 0, 0, KivoVector2{0, 0});
  s.close->SetClickZone(n("closeBtn_click_x"), n("closeBtn_click_y"), n("closeBtn_click_w"),
                        n("closeBtn_click_h"));
  AddWidget(s.close);

  s.viewerRect = TRect<int>(left + n("store_viewer_rect_x"), top + n("store_viewer_rect_y"),
                            n("store_viewer_rect_w"), n("store_viewer_rect_h"));

  if (!TInstances::GetTInst().AnalyticsOff() && profile) {
    TInstances& inst = TInstances::GetTInst();
    const int level = profile->GetCurrentMatch3Level();
    const std::string ch = inst.GenerateSWRVEChapter(level);
    const std::string lv = inst.GenerateSWRVELevelValue(level);
    const std::string ul = inst.GenerateUpsightLevelValue(level);
    const int coins = profile->GetCoins();
    economy::SwrveEventPayload(ch + ".Shop Open", {"Open Shop"}, {lv});
    economy::UpsightEventPayload("Open_shop", ch, "shop", "levels", "", ul);
    economy::SwrveEventPayload(ch + ".Shop Players Coins", {"Coins"}, {std::to_string(coins)});
    // Coins are reported in whole tens: 57 is sent as 5, and anything below 1 as 0.
    economy::UpsightEventPayload("Shop_Players_Coins", ch, "shop", "levels", "", std::to_string(coins < 1 ? 0 : coins / 10));
  }

  s.daySuffix = Text(L"IDS_SHOW_ACTION_DAY");
  s.subtitle = Text(L"BankAction");
  s.textScale = RetinaTablet() ? 0.88f : 0.5f;
  s.countdownY = top + n("timer_y");
  s.subtitleY = top + n("timer_y2");
  // The subtitle is measured once, as its text stays the same; the countdown is measured again in
  // Tick.
  s.subtitleW = TitleFontWidth(s.subtitle, s.textScale);
  s.subtitleX = int(AppWidth() * 0.5f - s.subtitleW * 0.5f);
  s.countdownX = int(AppWidth() * 0.5f);
}

// A second call returns at once, since the state pointer is cleared. LeaveManager only detaches
// the viewer and keeps its pointer, so the viewer is deleted here, while the state still exists.
void TStore::Release() {
  if (!mState) return;
  delete mState->viewer;
  mState->viewer = nullptr;
  // A shop that never reached the stage still holds its panel and button.
  RemoveAllWidgets(true, false);
  delete mState;
  mState = nullptr;
  // The shop's sale prices are read again by the next shop.
  Stocks::unloadStoreData();
}

void TStore::EnterManager(WidgetManager* manager) {
  FlyingWindow::AddedToManager(manager);
  State& s = *mState;
  if (s.viewer) return;
  // The viewer gets its parent, offer uid and rect before AddWidget, so they are in place once it
  // joins the window.
  s.viewer = new StoreViewer(s.layout);
  s.viewer->SetParent(this);
  s.viewer->SetBuyUid(mBuyUid);
  s.viewer->Resize(s.viewerRect.x, s.viewerRect.y, s.viewerRect.width, s.viewerRect.height);
  AddWidget(s.viewer);
}

void TStore::LeaveManager(WidgetManager* manager) {
  State& s = *mState;
  if (s.viewer) RemoveWidget(s.viewer);
  if (s.info) {
    RemoveWidget(s.info);
    s.info = nullptr;
    s.infoOpen = false;
  }
  if (s.goldPanel) {
    // Detached before the delete, so the window keeps no pointer to a dead panel; the null stops
    // Tick from touching it.
    RemoveWidget(s.goldPanel);
    delete s.goldPanel;
    s.goldPanel = nullptr;
  }
  FlyingWindow::RemovedFromManager(manager);
}

void TStore::Tick(float dt) {
  State& s = *mState;
  FlyingWindow::UpdateF(dt);
  // Copies the window's fade so that the panel fades along with it.
  if (s.goldPanel) s.goldPanel->fade = float(GetFadeAlpha());
  Check_queue();
  if (s.info && s.info->mFinished) {
    RemoveWidget(s.info);
    s.info = nullptr;
    s.infoOpen = false;
  }
  if (!s.sale) return;
  GamePlay::PlayerProfile* profile = Profile();
  // With no profile the end time is 0, which closes the sale in the check below.
  const long long end = profile ? (long long)profile->GetActionEndTime("store") : 0;
  const long long now = economy::ServerSeconds();
  // The second in which end equals now still counts as sale time, with 0 left on the countdown.
  if (end < now) {
    // The sale is over while the shop is open: no badge, no countdown.
    s.saleBadge = SharedItemRef<KivoImage>();
    // Tick now stops before the countdown code, and Paint stops after the title.
    s.sale = false;
    s.countdown.clear();
    s.countdownW = 0;
    return;
  }
  s.countdown = BankCountdownText(long(end - now), s.daySuffix);
  s.countdownW = TitleFontWidth(s.countdown, s.textScale);
  // The width changes with the digits, so the line is centred anew: 120 wide on a 1024 screen
  // starts at 452.
  s.countdownX = int(AppWidth() * 0.5f - s.countdownW * 0.5f);
}

void TStore::Key(int key) {
  if (key == 98 /* back */ && GetFlyState() != kFlyingOut) Hide();
}

void TStore::Press(int id) {
  if (id == kCloseId && GetFlyState() != kFlyingOut) Hide();
}

// Ignored during the fly-out, so a close already under way keeps its return code. The code is set
// before Hide starts the closing.
void TStore::BankAsked() {
  if (GetFlyState() == kFlyingOut) return;
  SetReturnCode(kToBank);
  Hide();
}

// Passes on only the arrival; the end of the fly-out does not reach the viewer.
void TStore::FlyEnd(bool arrived) {
  if (arrived && mState->viewer) mState->viewer->OnFlyEnd();
}

void TStore::Popped(const KivoString&, int) { mShowing = false; }

void TStore::Paint(Graphics* g) {
  State& s = *mState;
  if (s.background)
    g->DrawImageF(s.background.Get(), s.left, s.top, W(s.background) * s.scale,
                  H(s.background) * s.scale);
  DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, s.titleScale, KivoColor::White, s.titleRect, s.title);
  if (!s.sale) return;
  if (s.saleBadge)
    g->DrawImageF(s.saleBadge.Get(), float(s.saleX), float(s.saleY), W(s.saleBadge) * s.saleScale,
                  H(s.saleBadge) * s.saleScale);
  KivoFont* font = FONT_ZEZOZ_IVU_70;
  if (!font) return;
  const KivoColor colour(162, 0, 72, 255);
  font->SetScale(s.textScale);
  const int th = int(font->GetHeight() * s.textScale);
  DrawTitleFontLine(g, s.textScale, colour, TRect<int>(s.countdownX, s.countdownY, s.countdownW, th),
                    s.countdown);
  DrawTitleFontLine(g, s.textScale, colour, TRect<int>(s.subtitleX, s.subtitleY, s.subtitleW, th),
                    s.subtitle);
  // Back to scale 1 for the next user of the shared font; the early returns above leave before the
  // scale is changed here.
  font->SetScale(1.0f);
}

}  // namespace Kivo
