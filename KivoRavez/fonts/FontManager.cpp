/*
 * Hands out fonts from a map keyed by upper-cased name and variant, creating each on first
 * request. GetSharedFont links the entry under the lock, builds the font with the lock released,
 * then takes the lock again to fill the entry. Names starting with "!" are decoded by GetParams
 * into colour, flags and size.
 */
#include "KivoRavez/fonts/FontManager.h"

#include "KivoRavez/util/AutoCrit.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "halvex/core/MMutex.h"
#include "halvex/core/MPTK.h"
#include "halvex/util/MUtf8.h"

namespace Kivo {
namespace {

bool IsParamsName(const KivoString& name) { return !name.empty() && name[0] == L'!'; }

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

FontManager::FontManager() : mutex(new MMutex) {}

FontManager::~FontManager() {
  // The clean locks the mutex, so it has to run before the mutex is deleted.
  CleanSharedFonts(true);
  delete mutex;
}

KivoString FontManager::GetParamsFontPath() { return GetSystemFontsFolder() + L"comic.ttf"; }

SharedItemRef<KivoFont> FontManager::GetSharedFont(const KivoString& name,
                                                   const KivoString& variant, bool* isNew,
                                                   int strokeDepth, KivoColor strokeColor) {
  // "Title.xml" and "TITLE.XML" share one entry. The stroke isn't part of the key, so fonts that
  // differ only in stroke need different variants.
  const Key key(StringToUpper(name), StringToUpper(variant));
  SharedItemRef<KivoFont> ref;
  bool made = false;
  {
    AutoCrit lock(mutex);
    ref = SharedItem<KivoFont>::Link(sharedFonts, key, &made);
  }
  if (isNew) *isNew = made;
  // Only the call that made the entry loads the font; any other call for the same key returns
  // here.
  if (!made) return ref;

  const bool params = IsParamsName(name);
  KivoFont* font = params ? new KivoFont(GetParamsFontPath()) : GetFont(name);
  // The stroke goes in before a "!" name's size: setting the size renders
  // the glyphs, and a stroke set after that would not show.
  font->setStrokeDepth(strokeDepth);
  font->setStrokerColor(strokeColor);
  if (params) GetParams(font, name);

  AutoCrit lock(mutex);
  ref.GetSharedItem()->Fill(font);
  return ref;
}

KivoFont* FontManager::GetFont(const KivoString& path) { return new KivoFont(path); }

KivoFont* FontManager::GetFont(const std::string& path) { return new KivoFont(path); }

bool FontManager::GetParams(KivoFont* font, KivoString name) {
  if (!font) return false;
  // Positions 0, 10, 12 and 14 hold the "!" and the separators, which are not checked.
  static const size_t kDigits[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 15, 16};
  bool ok = name.size() >= kParamsNameLength;
  for (size_t i = 0; ok && i < sizeof kDigits / sizeof kDigits[0]; ++i)
    ok = IsDigit(name[kDigits[i]]);
  // Everything is checked before the font is touched, so a refused name changes nothing.
  if (!ok) {
    MPTK::logMessage("Kivo::FontManager::GetParams: not a font parameter name: %s",
                     MUtf8::fromWide(name).c_str());
    return false;
  }
  auto digit = [&](size_t i) { return static_cast<int>(name[i] - L'0'); };
  auto number = [&](size_t i) { return digit(i) * 100 + digit(i + 1) * 10 + digit(i + 2); };
  // "!255000000_1_0_24" gives red 255, green 0, blue 0, bold on, shadow off and size 24.
  font->color = KivoColor(number(1), number(4), number(7), 255);
  font->bold = digit(11) == 1;
  font->shadow = digit(13) == 1;
  const int size = digit(15) * 10 + digit(16);
  font->SetFontSize(size);
  font->SetFontPointHeight(size);
  font->paramsApplied = true;
  return true;
}

void FontManager::CleanSharedFonts(bool force) {
  AutoCrit lock(mutex);
  SharedItem<KivoFont>::Clean(sharedFonts, force);
}

size_t FontManager::GetSharedFontCount() {
  AutoCrit lock(mutex);
  return sharedFonts.size();
}

}  // namespace Kivo
