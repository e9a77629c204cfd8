// The countdown on the map HUD's limited-offer button: HH:MM:SS from ten
// pre-rendered digit pictures while less than a day is left, else the days
// and the days word.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/geometry/Tint.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/economy/contract/EconomyWindows.h"
#include "game/economy/offers/OfferParts.h"
#include "game/economy/offers/OfferSystem.h"
#include "game/economy/offers/OfferTimeState.h"
#include "game/economy/segments/EconomyClocks.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/WindowParts.h"

namespace Kivo {

using offerparts::LineHeight;
using offerparts::Place;
using offerparts::Scale;

namespace {

// The days and the days word one space apart: the word's text carries the
// spaces the offer window's longer line wants around it.
std::wstring DaysLine(unsigned long days, const std::wstring& word) {
  // A word of spaces only gives the bare number. Otherwise the outer spaces are cut: for " days "
  // first is 1 and the last letter sits at 4, so four characters are kept and 3 gives "3 days".
  const size_t first = word.find_first_not_of(L" ");
  if (first == std::wstring::npos) return std::to_wstring(days);
  return std::to_wstring(days) + L" " + word.substr(first, word.find_last_not_of(L" ") - first + 1);
}

}  // namespace

ShowOfferTime::ShowOfferTime(TRect<int> rect) : mRect(rect), mState(new State) {
  State& s = *mState;
  Settings::Numbers& layout = Settings::ExtractInterfaceSettings(std::wstring(L"OfferButtonTimer"));
  auto n = [&layout](const char* key) { return Settings::Number(layout, key); };
  s.colour = KivoColor(n("color_r"), n("color_g"), n("color_b"), n("color_a"));
  KivoFont* font = FONT_ZEZOZ_IVU_56;
  s.lineHeight = LineHeight(font);
  // Text is rendered at the font's own line height and shrunk or grown to the rectangle: a height
  // of 28 over a line height of 56 gives 0.5.
  const float scale = float(rect.height) / float(s.lineHeight);
  s.holder = ::TSprite::Create(0);
  Place(*s.holder, float(n("pos_x")), float(n("pos_y")));
  const int colonW = font ? std::max(1, font->StringWidth(L":")) : 1;
  for (const char* key : {"colon_x1", "colon_x2"}) {
    std::shared_ptr<::TTextSprite> colon = ::TTextSprite::Create(1, L":", font);
    colon->SetRect(TRect<int>(0, 0, colonW, s.lineHeight), Tint(s.colour), 0, 0);
    Scale(*colon, scale, scale);
    colon->spec.centerX = colonW / 2.0f;
    Place(*colon, float(n(key)), 0);
    s.holder->AddChild(colon);
  }
  const char* const keys[6] = {"digits_h1", "digits_h2", "digits_m1",
                               "digits_m2", "digits_s1", "digits_s2"};
  // The six digit sprites start without a picture; UpdateTime gives them one. Their order, hours
  // to seconds, must match the values array there.
  for (int i = 0; i < 6; ++i) {
    s.digitSprites[i] = ::TSprite::Create(1);
    Scale(*s.digitSprites[i], scale, scale);
    Place(*s.digitSprites[i], float(n(keys[i])), 0);
    s.holder->AddChild(s.digitSprites[i]);
  }
  // Each digit is rendered once, with the colour already in it, so a tick of the clock only swaps
  // textures.
  for (int d = 0; d < 10; ++d) {
    const std::wstring text = std::to_wstring(d);
    const int w = font ? std::max(1, font->StringWidth(text)) : 1;
    s.digits[d] = GetTextTexture(L"digit_" + text, text, TRect<int>(0, 0, w, s.lineHeight), s.colour,
                                 font, 0, 0);
  }
  // Holds until the first Update, which sets it again from the offer itself.
  mEnabled = OfferSystem::HaveLimitedTimeOffer();
}

ShowOfferTime::~ShowOfferTime() {
  delete mState;
  mState = nullptr;
}

void ShowOfferTime::Update(float) {
  economy::OfferSystem* offers = economy::OfferSystem::Existing();
  const OfferPtr offer = offers ? offers->GetLimitedTimeOffer() : nullptr;
  // Followed on every update, so the countdown disappears as soon as the offer or the offer system
  // is gone.
  mEnabled = offer != nullptr;
  if (!offer) return;
  // Past the end it reads 0, never a wrapped count.
  UpdateTime(offer->SecondsLeft(economy::ServerSeconds()));
}

void ShowOfferTime::UpdateTime(unsigned long seconds) {
  if (!mState) return;
  State& s = *mState;
  // Whole days, rounded down: 90000 seconds show 1 day, while 86399 already show 23:59:59.
  const unsigned long days = seconds / 86400;
  if (days > 0) {
    // The line is built again only when the day count changes or the clock was showing before;
    // otherwise every update would lay out the same text.
    if (s.daysMode && days == s.lastDays) return;
    s.daysMode = true;
    s.lastDays = days;
    KivoFont* font = FONT_ZEZOZ_IVU_56;
    const std::wstring text = DaysLine(days, windowparts::Text(L"IDS_OFFER_END_2"));
    const int w = font ? std::max(1, font->StringWidth(text)) : 1;
    s.daysText = ::TTextSprite::Create(0, text, font);
    s.daysText->SetRect(TRect<int>(0, 0, w, s.lineHeight), Tint(s.colour), 0, 0);
    s.daysText->FitTo(mRect.width, mRect.height, false);
    // The centre is half of the unscaled width, so the line stays in the middle of the rectangle
    // after FitTo has changed its size.
    s.daysText->spec.centerX = w / 2.0f;
    Place(*s.daysText, mRect.x + mRect.width / 2.0f, float(mRect.y));
    return;
  }
  s.daysMode = false;
  s.lastDays = 0;
  const unsigned long r = seconds % 3600;
  // 45296 seconds are 12:34:56: 45296 / 36000 is 1, 12 % 10 is 2, and the rest of 2096 gives 34
  // minutes and 56 seconds.
  const unsigned long values[6] = {seconds / 36000, (seconds / 3600) % 10, (r / 60) / 10,
                                   (r / 60) % 10,   (r % 60) / 10,         (r % 60) % 10};
  for (int i = 0; i < 6; ++i) {
    ::TSprite& digit = *s.digitSprites[i];
    digit.SetTexture(s.digits[values[i] % 10]);
    // Digits differ in width, so the centre is set anew with each picture; otherwise a narrow
    // digit would sit off its place.
    digit.spec.centerX = digit.GetTextureWidth() / 2.0f;
  }
}

void ShowOfferTime::Draw(Graphics* g) {
  if (!mEnabled || !mState) return;
  State& s = *mState;
  // The days line is placed by mRect and is no child of the holder, so just one of the two is
  // drawn.
  if (s.daysMode) {
    if (s.daysText) s.daysText->Draw(g, TDrawSpec(), -1);
  } else {
    s.holder->Draw(g, TDrawSpec(), -1);
  }
}

}  // namespace Kivo
