// The economy's sale announcement behind Kivo::ShowAction: a composed,
// cached background with decorations, the title, for the bank sale a body
// text, a live countdown to the sale's end and one button that opens the
// bank or the booster shop.
#include "game/economy/shop/SaleWindow.h"

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/WindowParts.h"
#include "game/economy/bank/BankWindow.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/economy/shop/ShopWindow.h"
#include "game/economy/wheel/SpriteTurn.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/map/hud/UpperInterface.h"
#include "game/map/scene/Scene.h"
#include "game/map/frame/SceneRoradu.h"
#include "game/map/windows/WindowText.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/Button.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

namespace {

using namespace economyparts;

constexpr int kShowId = 0;
constexpr int kCloseId = 1;

// The position goes straight into the sprite's transform. For a child of the background it is
// relative to the plate, so callers pass layout numbers without adding the window's left and top.
std::shared_ptr<TSprite> Decoration(const std::string& image, int layer, float x, float y) {
  std::shared_ptr<TSprite> sprite = TSprite::Create(layer, StageArt::SharedImage(image));
  sprite->spec.transform.m20 = x;
  sprite->spec.transform.m21 = y;
  return sprite;
}

}  // namespace

std::function<long long()> ShowAction::State::sPreviewStamp = [] {
  return economy::ServerSeconds();
};

// Looks the HUD up at each press, since the scene can change while the function stays installed.
// Gives null if the frame or its scene is absent.
std::function<UpperInterface*()> ShowAction::State::sHud = []() -> UpperInterface* {
  SceneRoradu* frame = SceneRoradu::GetInstance();
  Scene* scene = frame ? frame->GetScene() : nullptr;
  return scene ? scene->getUpperInterface() : nullptr;
};

SharedItemRef<KivoImage> ShowActionBackground(ShowActionType kind) {
  WindowBackground spec;
  // The kind's number is part of the cached file's name, so the bank's and the store's plates do
  // not overwrite each other.
  spec.cacheFile = "arts_window/showActionWindow" + std::to_string(int(kind)) + ".png";
  spec.layout = kind == saBank ? "ShowActionBank" : "ShowActionStore";
  spec.pictureName = "ShowAction%d";
  spec.sizeForm = true;
  spec.logLine = "ShowAction.xml load error: %s";
  return CreateWindowBackground(spec);
}

// Builds the whole window from the "ShowAction" layout. The background has to come first, because
// its width gives the left edge that the buttons and text rectangles are measured from.
ShowAction::ShowAction(ShowActionType kind, bool preview) : mKind(kind), mState(new State) {
  State& s = *mState;
  s.kind = kind;
  s.layout = Settings::ExtractInterfaceSettings(std::wstring(L"ShowAction"));
  auto n = [&s](const std::string& key) { return Settings::Number(s.layout, key); };
  // Picks the numbered layout keys: the bank sale reads "showBtn_y0" and "timer_y_0", the store
  // sale "showBtn_y1" and "timer_y_1".
  const int k = kind == saBank ? 0 : 1;
  const float centre = StageArt::AppWidth() * 0.5f;
  const int top = n("pos_y");
  s.top = float(top);

  s.backgroundImage = ShowActionBackground(kind);
  s.background = TSprite::Create(0, s.backgroundImage);
  const float left = centre - W(s.backgroundImage) * 0.5f;
  s.background->spec.transform.m20 = left;
  s.background->spec.transform.m21 = float(top);
  s.left = left;
  // Buttons and texts are placed in the window's own coordinates, so they add this left edge and
  // top themselves, unlike the background's child sprites.
  const int l = int(left);
  const float bw = float(W(s.backgroundImage));

  s.background->AddChild(Decoration("images/commons/windows/construct/deco_head3", 4,
                                    float(n("ribbon_x")), float(n("ribbon_y"))));

  SharedItemRef<KivoImage> closeImage = StageArt::CommonTexture("btn.close");
  s.close = new Button(kCloseId, this);
  s.close->SetRect(l + n("exitBtn_x"), top + n("exitBtn_y"), W(closeImage), H(closeImage));
  s.close->SetImage(closeImage, 0, 0, KivoVector2{0, 0});
  s.close->SetClickZone(0, 0, W(closeImage), H(closeImage));
  AddWidget(s.close);

  SharedItemRef<KivoImage> showImage = StageArt::SharedImage("images/commons/buttons/btn_buy");
  s.show = new Button(kShowId, this);
  s.show->SetRect(int(left + bw / 2 - W(showImage) / 2), top + n(StrFormat("showBtn_y%d", k)), W(showImage),
                  H(showImage));
  s.show->SetImage(showImage, 0, 0, KivoVector2{0, 0});
  s.show->SetClickZone(0, 0, W(showImage), H(showImage));
  s.show->SetText(Text(L"IDS_SHOW_ACTION_BUTTON"), 1, 0,
                  TRect<int>(0, n("showBtn_txt_y"), W(showImage), H(showImage)), KivoColor::White,
                  FONT_ZEZOZ_IVU_56, 1.0f);
  AddWidget(s.show);

  s.title = Text(kind == saBank ? L"IDS_SHOW_ACTION_TITLE" : L"IDS_SHOW_ACTION_TITLE_STORE");
  s.titleRect = TRect<int>(l + n("WindowTitle_x"), top + n("WindowTitle_y"), n("WindowTitle_w"),
                           n("WindowTitle_h"));
  s.titleScale = TitleCentering(s.titleRect, s.title);

  GamePlay::PlayerProfile* profile = Profile();
  // A preview needs no running sale: its end lies 120000 seconds ahead, which is 1 day, 9 hours
  // and 20 minutes. Otherwise the end comes from the profile, and 0 without a profile keeps the
  // countdown empty.
  if (preview)
    s.endTime = long(State::sPreviewStamp() + 120000);
  else
    s.endTime = profile ? long(profile->GetActionEndTime(kind == saBank ? "bank" : "store")) : 0;

  s.saleEnd = Text(L"IDS_OFFER_END");
  s.daySuffix = Text(L"IDS_SHOW_ACTION_DAY");
  s.countdownScale = RetinaTablet() ? 0.65f : 0.5f;
  s.countdownY = top + n(StrFormat("timer_y_%d", k));
  // This line's text never changes, so its width is measured once here. The countdown's width
  // changes with its digits and is measured again in Tick.
  s.saleEndW = TitleFontWidth(s.saleEnd, s.countdownScale);
  s.saleEndX = int(centre - s.saleEndW * 0.5f);
  s.saleEndY = top + n(StrFormat("timer_y2_%d", k));
  // Only a starting value; Tick moves it left by half the text's width.
  s.countdownX = int(centre);

  if (kind == saBank) {
    s.bodyFlag = true;
    s.body = Text(L"IDS_SHOW_ACTION_BANK_TXT");
  } else {
    // Rays exist for the store sale but not for the bank sale, so Tick tests the pointer before
    // turning them. Half the plate's width puts them in its middle.
    s.rays = Decoration("images/bank/offer/rays", 1, bw * 0.5f, float(n("rays_y")));
    s.rays->SetCenterAuto();
    s.background->AddChild(s.rays);
  }
  s.bodyRect = TRect<int>(l + n("TextRect_x"), top + n("TextRect_y"), n("TextRect_w"), n("TextRect_h"));
  if (kind == saStore) {
    s.background->AddChild(Decoration("images/bank/offer/dragon_offer", 3, float(n("dragon1_x")),
                                      float(n("dragon1_y"))));
    s.badge = Decoration("images/bank/offer/sale1", 3, float(n("percent1_x")), float(n("percent1_y")));
    s.background->AddChild(s.badge);
    std::shared_ptr<TSprite> curtains =
        Decoration("images/bank/offer/curtains", 2, bw * 0.5f, float(n("curtains_y")));
    // Centred on the plate, as the rays are.
    curtains->SetCenterAuto();
    s.background->AddChild(curtains);
  } else {
    s.background->AddChild(Decoration("images/bank/offer/offer_art", 2, float(n("offerArt_x")),
                                      float(n("offerArt_y"))));
  }
  // The two kinds leave different return codes, -5 for the bank and -10 for the store.
  SetReturnCode(kind == saBank ? -5 : -10);
}

void ShowAction::Release() {
  // A window that never reached the stage still holds its buttons.
  RemoveAllWidgets(true, false);
  // The buttons are removed before the state that points at them goes. The null pointer afterwards
  // makes a late Press return at once.
  delete mState;
  mState = nullptr;
}

void ShowAction::LeaveManager(WidgetManager* manager) { FlyingWindow::RemovedFromManager(manager); }

// The back key acts as the close button, and does nothing once the window is already leaving.
void ShowAction::Key(int key) {
  if (key == 98 /* back */ && GetFlyState() != kFlyingOut) Press(kCloseId);
}

void ShowAction::Press(int id) {
  // A press on the way out would open the bank or the shop a second time.
  if (!mState || GetFlyState() == kFlyingOut) return;
  if (id == kShowId) {
    // Without a HUD nothing can be opened, but the press is still recorded in opened and the
    // window still hides.
    if (UpperInterface* hud = State::sHud()) {
      if (mKind == saBank) {
        hud->OpenBank(false);
        hud->mBankOpen = true;
      } else {
        hud->OpenStore(false, -1, false);
      }
    }
    mState->opened.push_back(mKind == saBank ? "bank" : "store");
    Hide();
  } else if (id == kCloseId) {
    Hide();
  }
}

// Advances the flight, turns the rays and rebuilds the countdown on each update. It needs mState,
// so it must not run after Release.
void ShowAction::Tick(float dt) {
  State& s = *mState;
  FlyingWindow::UpdateF(dt);
  // A turn per update, whatever the update's length.
  if (s.rays) {
    s.raysAngle += 0.01f;
    TurnSprite(*s.rays, s.raysAngle);
  }
  if (s.endTime > 0) {
    // The end and the current time are both server seconds, so the device's clock has no
    // influence. With an end of 1000 and a clock at 940, 60 seconds remain; past the end the value
    // stays 0 and the window stays open.
    long d = long(s.endTime - economy::ServerSeconds());
    if (d < 0) d = 0;
    s.countdown = BankCountdownText(d, s.daySuffix);
  }
  // Measured after the text is rebuilt and at the scale Paint uses; otherwise the line would drift
  // off centre as its digits change.
  s.countdownW = TitleFontWidth(s.countdown, s.countdownScale);
  s.countdownX = int(StageArt::AppWidth() * 0.5f - s.countdownW * 0.5f);
}

// Draws the plate first and the texts over it. The body text appears only for the kind that set
// bodyFlag.
void ShowAction::Paint(Graphics* g) {
  State& s = *mState;
  s.background->Draw(g, TDrawSpec(), -1);
  if (s.bodyFlag) {
    g->SetColor(KivoColor::White);
    FlyingWindow::DrawFittedText(g, FONT_ZEZOZ_IVU_56, s.bodyRect, s.body, &s.bodyScale);
  }
  DrawCenteredLine(g, FONT_ZEZOZ_IVU_70, s.titleScale, KivoColor::White, s.titleRect, s.title);
  KivoFont* font = FONT_ZEZOZ_IVU_70;
  if (!font) return;
  const KivoColor colour(220, 0, 89, 255);
  // The font object is shared, so the scale is set just long enough to measure the line's height
  // and then put back to 1 for other users.
  font->SetScale(s.countdownScale);
  const int th = font->GetHeight();
  font->SetScale(1.0f);
  DrawTitleFontLine(g, s.countdownScale, colour, TRect<int>(s.countdownX, s.countdownY, s.countdownW, th),
                    s.countdown);
  DrawTitleFontLine(g, s.countdownScale, colour, TRect<int>(s.saleEndX, s.saleEndY, s.saleEndW, th),
                    s.saleEnd);
}

}  // namespace Kivo
