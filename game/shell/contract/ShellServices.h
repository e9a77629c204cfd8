// What the framework and the game foundation use of the game shell: layout
// numbers, loading tips, the title font and
// cached text pictures. The shell defines them; lower layers' tests link
// fakes (tests/support/fakes/FakeShellServices.cpp).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

namespace Kivo {

class Graphics;
class KivoFont;
class ButtonListener;

// Layout numbers of "properties/panels_settings.xml", by panel: for every
// integer attribute of a panel's direct child elements, "<element>_<attribute>".
// All state is the class's own; the instance holds nothing.
class XMLParser;
class Settings {
 public:
  typedef std::map<std::string, int> Numbers;

  static Settings* getInstance();
  static void ShutDown();
  // Reads every panel into the all-panels cache, refreshing its entries in
  // place: references handed out stay valid across reloads.
  static void ExtractInterfaceSettings_all();
  // The panel's numbers in the all-panels cache (an empty map, made silently,
  // for a panel the file lacks).
  static Numbers& ExtractInterfaceSettings(const std::wstring& panel);
  // Copies the panel's numbers from the per-panel cache into out (out stays
  // as it was for a missing panel); false only when the file cannot be opened
  // on the first request.
  static bool ExtractInterfaceSettings(std::wstring panel, Numbers& out);
  // After a content update: when the per-panel cache was loaded, drops it and
  // reads the all-panels cache again.
  static void Reload();
  // One number of a panel's layout; 0 when the layout lacks it.
  static int Number(const Numbers& layout, const std::string& key) {
    auto it = layout.find(key);
    return it == layout.end() ? 0 : it->second;
  }
  // The same for a layout that may not be there: 0 without one.
  static int Number(const Numbers* layout, const std::string& key) { return layout ? Number(*layout, key) : 0; }

  // ShutDown, not the destructor, drops the kept reader.
 private:
  static Settings* instance;
  static std::map<std::wstring, Numbers> mAllPanels;
  static std::map<std::wstring, Numbers> mSettingsData;
  static XMLParser* mParser;
};

// The source of loading tips: one tip, picked at random, stays until the
// main menu asks for a new one; it is drawn on a plate across the screen's
// bottom.
class TGameTips {
 public:
  TGameTips();
  ~TGameTips();
  TGameTips(const TGameTips&) = delete;
  TGameTips& operator=(const TGameTips&) = delete;
  SharedItemRef<KivoImage> GetTips();
  TPoint<int> GetTipsPosition();
  // Always false: a tip never changes while a loading screen stands.
  bool Update();
  // The plate the tips are drawn on.
  SharedItemRef<KivoImage> GetPlate() const { return mBackground; }
  std::wstring GetRandomString();

 private:
  void CreateTexture();

  KivoFont* mFont = nullptr;
  SharedItemRef<KivoImage> mBackground;
  std::vector<std::wstring> mTipTexts;
  int mScreenWidth = 0;
  int mScreenHeight = 0;
};

// The title font at size 70, set when the game's fonts are loaded.
extern KivoFont* FONT_ZEZOZ_IVU_70;

}  // namespace Kivo

// The shared image cacheName, rendered once with the text when the entry is
// new; later calls return that first picture.
Kivo::SharedItemRef<Kivo::KivoImage> GetTextTexture(std::wstring cacheName, std::wstring text,
                                                    Kivo::TRect<int> rect, Kivo::KivoColor color,
                                                    Kivo::KivoFont* font, int justification,
                                                    int verticalAlign);
