// Shares fonts between screens by upper-cased name and variant, counted by
// their handles, and builds parameterised variants of the built-in TrueType
// font from names that start with "!" (see GetParams).
//
// The map is guarded by a recursive mutex: the loading thread may ask for
// fonts while the main thread cleans. Loading runs outside the lock.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"

class MMutex;

namespace Kivo {

class FontManager {
 public:
  typedef std::pair<KivoString, KivoString> Key;  // upper-cased name, variant
  typedef std::map<Key, SharedItem<KivoFont>*> SharedFontMap;

  // Length of a "!" name: "!", red, green and blue as three digits each, a
  // separator, the bold digit, a separator, the shadow digit, a separator and
  // the size as two digits ("!255000000_1_0_24").
  static constexpr size_t kParamsNameLength = 17;

  FontManager();
  ~FontManager();
  FontManager(const FontManager&) = delete;
  FontManager& operator=(const FontManager&) = delete;

  // The entry for (name, variant), loaded on first use: a "!" name gets the
  // built-in TrueType font configured by the name, any other name is the
  // font's path. New fonts get the stroke; an existing entry is returned as
  // it is. *isNew tells whether this call made the entry.
  SharedItemRef<KivoFont> GetSharedFont(const KivoString& name, const KivoString& variant,
                                        bool* isNew = nullptr, int strokeDepth = 0,
                                        KivoColor strokeColor = KivoColor());

  // A new font the caller owns.
  KivoFont* GetFont(const KivoString& path);
  KivoFont* GetFont(const std::string& path);

  // Colour, bold and shadow flags and size from a "!" name. A name shorter
  // than its fields, or with something other than a digit where a digit
  // belongs, is refused (logged) and leaves the font as it was.
  bool GetParams(KivoFont* font, KivoString name);

  // Frees the entries no handle holds; with force, every font. Handles still
  // out after a forced clean give null.
  void CleanSharedFonts(bool force);

  size_t GetSharedFontCount();
  MMutex* GetMutex() { return mutex; }

  // The file the "!" fonts are built on.
  static KivoString GetParamsFontPath();

 private:
  SharedFontMap sharedFonts;
  MMutex* mutex;
};

}  // namespace Kivo
