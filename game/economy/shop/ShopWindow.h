// The economy's booster shop behind Kivo::TStore: the framed window with its
// title, coin panel, close button, the store sale's badge and countdown, and
// the paged offers of StoreViewer.
#pragma once

#include <map>
#include <string>

#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "game/economy/contract/EconomyWindows.h"

namespace Kivo {

class Button;
class Graphics;
class StoreInfo;
class StoreViewer;
class TGoldPanel;

struct TStore::State {
  std::map<std::string, int> layout;
  float left = 0, top = 0, scale = 1;
  TRect<int> titleRect{0, 0, 0, 0};
  KivoString title;
  float titleScale = 1;
  SharedItemRef<KivoImage> background;
  TRect<int> viewerRect{0, 0, 0, 0};
  StoreViewer* viewer = nullptr;
  TGoldPanel* goldPanel = nullptr;
  Button* close = nullptr;
  bool sale = false;
  SharedItemRef<KivoImage> saleBadge;
  int saleX = 0, saleY = 0;
  float saleScale = 1;
  KivoString countdown, daySuffix, subtitle;
  int countdownX = 0, countdownY = 0, subtitleX = 0, subtitleY = 0;
  // The two lines' widths in the title font at textScale, measured when set.
  int countdownW = 0, subtitleW = 0;
  float textScale = 0.5f;
  bool infoOpen = false;
  StoreInfo* info = nullptr;
};

// The width of a text in the big title font at a scale (the font's scale is
// put back to 1); 0 without the font.
int TitleFontWidth(const KivoString& text, float scale);
// A line of the big title font centred in rect. The rectangle is widened
// about its centre first: measured at a scale, a text can come out a pixel
// wider than its own width, and the word wrap would break it at a space
// (a countdown's days).
void DrawTitleFontLine(Graphics* g, float scale, KivoColor colour, TRect<int> rect, const KivoString& text);
// A retina tablet: the windows' bigger scales.
bool RetinaTablet();

// What tests and the viewer read of a shop.
struct ShopParts {
  static TStore::State* Of(TStore* shop) { return shop ? shop->mState : nullptr; }
  // The bubble of an offer's description at the screen's centre.
  static void OpenInfo(TStore* shop, const KivoString& text);
};

}  // namespace Kivo
