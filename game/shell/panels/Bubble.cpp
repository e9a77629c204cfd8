/*
 * Builds a balloon sprite with one randomly drawn message and animates it from the application
 * clock. Init must come before the widget joins a manager, because AddedToManager takes the
 * widget's size from the balloon. It gathers the messages and passes one to SetText, which hangs
 * the text on the balloon and shrinks both to nothing; UpdateF then scales them up. Once removed
 * from its manager, the bubble hands itself over for deletion.
 */
#include "game/shell/panels/Bubble.h"

#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/MTRand.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/shell/Neighbours.h"

namespace Kivo {

extern KivoFont* FONT_ZEZOZ_IVU_70;

namespace {

constexpr float kPopSeconds = 0.15f;
constexpr float kOvershoot = 1.36f;

void SetScale(TSprite& s, float scale) {
  s.spec.transform.m00 = scale;
  s.spec.transform.m11 = scale;
}

// The kind indexes the table directly, so it must be 1 to 4; Init checks this before the call.
// Kind 3 reads IDS_NEWS_4, and kind 4 reads IDS_NEWS_5 and gets the number added.
KivoString NewsText(const SocialServices::FriendNews& item) {
  static const wchar_t* const kKeys[] = {L"IDS_NEWS_1", L"IDS_NEWS_2", L"IDS_NEWS_4", L"IDS_NEWS_5"};
  KivoString text = gKivoAppBase->GetPropertiesString(kKeys[item.kind - 1]);
  if (item.kind == 4) text += L" " + StringToKivoString(StrFormat("%d", item.number));
  return text;
}

}  // namespace

Bubble::Bubble() {
  layout = Settings::ExtractInterfaceSettings(std::wstring(L"Bubble"));
  posX = Settings::Number(layout, "pos_x");
  posY = Settings::Number(layout, "pos_y");
}

Bubble::~Bubble() {
  // The balloon is taken off the root before either reference is dropped. The message entries are
  // plain pointers made in Init and owned here.
  if (root && balloon) root->RemoveChild(balloon);
  for (Messages* m : messages) delete m;
  messageText.reset();
  balloon.reset();
  root.reset();
}

void Bubble::Init(bool smallVariant) {
  root = TSprite::Create(0);
  small = smallVariant;
  balloon = TSprite::Create(
      20, gKivoAppBase->GetImageManager()->GetSharedImage(
              small ? "images/comix/common/dialog_small" : "images/comix/common/dialog", "", true,
              nullptr));
  balloon->SetCenterAuto();
  balloon->spec.transform.m20 = posX + balloon->spec.centerX;
  balloon->spec.transform.m21 = posY + balloon->spec.centerY;
  root->AddChild(balloon);

  Neighbours& n = GetNeighbours();
  for (const auto& news : n.social->GetDevMail())
    if (news.loaded) messages.push_back(new Messages{StringToKivoString(news.text)});

  DataManager* data = DataManager::getInstance();
  // Unsigned, as the tables have it: a maximum below the developers' share
  // sets no limit.
  const unsigned limit = static_cast<unsigned>(data->mNotificationsMax - data->mNotificationsDev);
  for (const auto& item : n.social->GetFriendsNews()) {
    if (messages.size() > limit) break;
    KivoString name;
    // News from a friend whose name cannot be had is passed over and takes no place in the list.
    if (!n.social->GetFriendName(item.facebookId, &name)) continue;
    const bool known = item.kind >= 1 && item.kind <= 4;
    messages.push_back(new Messages{known ? name + L" " + NewsText(item) : KivoString()});
  }

  // The generator is not re-seeded here: that would undo a fixed seed for
  // every later draw of the run.
  if (!messages.empty()) SetText(messages[Rand(static_cast<int>(messages.size()))]->text);
}

// Needs the balloon from Init. The pop-in is not started again by a later call: once it has ended,
// the next UpdateF goes straight on with the breathing.
void Bubble::SetText(KivoString text) {
  const float f = TInstances::GetTInst().GetFactorMap(false);
  messageText = TMyText::Create(1, text, FONT_ZEZOZ_IVU_70);
  messageText->SetRect(TRect<int>(static_cast<int>(Settings::Number(layout, "text_rect_x") / f),
                                  static_cast<int>(Settings::Number(layout, "text_rect_y") / f),
                                  static_cast<int>(Settings::Number(layout, "text_rect_w") / f),
                                  static_cast<int>(Settings::Number(layout, "text_rect_h") / f)));
  messageText->color = KivoColor(0, 114, 193);
  messageText->useColor = true;
  // Children are placed from the balloon's centre, so taking the centre off lets the layout's
  // numbers count from its top left corner.
  messageText->spec.transform.m20 -= balloon->spec.centerX;
  messageText->spec.transform.m21 -= balloon->spec.centerY;
  messageText->SetScale(0.3f);
  if (small) messageText->spec.transform.m21 -= 78.5f / f;
  balloon->AddChild(messageText);
  SetScale(*balloon, 0);
}

void Bubble::AddedToManager(WidgetManager* manager) {
  Widget::AddedToManager(manager);
  Resize(posX, posY, balloon ? balloon->GetTextureWidth() : 0,
         balloon ? balloon->GetTextureHeight() : 0);
}

void Bubble::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  RemoveAllWidgets(false, false);
  gKivoAppBase->SafeDeleteWidget(this);
}

void Bubble::UpdateF(float) {
  const unsigned int now = gKivoAppBase->GetClock();
  // The first call only notes the clock; without this the whole time since the application started
  // would count as elapsed and the pop-in would be skipped.
  if (lastClock == 0) {
    lastClock = now;
    return;
  }
  elapsed += (now - lastClock) / 1000.0f;
  lastClock = now;
  if (!balloon) return;
  const float d = elapsed / kPopSeconds;
  const float pi = static_cast<float>(M_PI);
  if (appearing) {
    if (d >= 1) {
      elapsed = 0;
      appearing = false;
      SetScale(*balloon, 1);
    } else {
      // The sine peaks at d = 0.68, about a tenth of a second in, with a scale of 1.36. At d = 1
      // it is back to about 1.005, so the switch to exactly 1 does not show as a jump.
      SetScale(*balloon, kOvershoot * std::sin(pi * d / kOvershoot));
    }
  } else {
    // Swings between 0.99 and 1.01, one full breath every two seconds.
    SetScale(*balloon, 1 + 0.01f * std::sin(pi * elapsed));
  }
  MarkDirty();
}

void Bubble::Draw(Graphics* g) {
  if (!root) return;
  // The clip in screen coordinates, so the pop-in's overshoot is cut at the
  // balloon's own rectangle.
  const TRect<int> clip = g->GetClipRect();
  // The balloon's transform already holds posX and posY, so the widget's own translation is set to
  // zero for the drawing and put back afterwards.
  const float tx = g->transX, ty = g->transY;
  g->transX = g->transY = 0;
  g->SetClipRect(posX, posY, balloon->GetTextureWidth(), balloon->GetTextureHeight());
  root->Draw(g, TDrawSpec(), -1);
  g->transX = tx;
  g->transY = ty;
  g->SetClipRect(clip);
}

// The mark is not cleared here; whoever polls it decides what follows.
void Bubble::MouseDown(int, int, int) { clicked = true; }

}  // namespace Kivo
