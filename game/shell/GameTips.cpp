/*
 * Makes the tip picture of the loading screen: a plate as wide as the screen with a random help
 * text written on it. The constructor loads the plate from a cached PNG or composes it from three
 * pieces, and only then can the text be drawn and the position worked out, since both read the
 * plate's size. The chosen tip is kept in DataManager, so it outlives this object and is repeated
 * until the change flag there is cleared.
 */
#include <cstdio>
#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/MTRand.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/stage/StageArt.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/windows/TextTexture3.h"
#include "game/shell/windows/WindowParts.h"
#include "halvex/core/MPTK.h"
#include "halvex/render/MRender.h"

namespace Kivo {

namespace {

using StageArt::SharedImage;
using windowparts::H;
using windowparts::W;

}  // namespace

TGameTips::TGameTips() {
  mScreenWidth = gKivoAppBase->GetWidth();
  mScreenHeight = gKivoAppBase->GetHeight();
  mTipTexts = DataManager::getInstance()->getHelpStrings();
  CreateTexture();
  mFont = FONT_ZEZOZ_IVU_70;
  const TInstances& inst = TInstances::GetTInst();
  // The scale is set on the shared font itself, so whatever draws with this font while the object
  // lives gets it too, until the destructor puts back 1.0.
  if (mFont) mFont->SetScale(inst.mIsRetina && !inst.mIsPhone ? 0.6f : 0.45f);
}

TGameTips::~TGameTips() {
  mBackground.Release();
  if (mFont) mFont->SetScale(1.0f);
  mTipTexts.clear();
}

void TGameTips::CreateTexture() {
  const KivoString folder = GetAppDataFolder() + L"arts_window/";
  const KivoString cached = folder + L"gameTipsWindow.png";
  ImageManager* manager = gKivoAppBase->GetImageManager();
  if (FileExists(cached)) {
    // An entry left by an earlier tip source would answer for the file
    // without reading it; holders of that one keep it.
    const KivoString name = folder + L"gameTipsWindow";
    manager->RemoveSharedImage(name, KivoString());
    mBackground = manager->GetSharedImage(name, KivoString(), true, nullptr);
    if (W(mBackground) > 0 && H(mBackground) > 0) return;
    // A cut or spoilt file: drop its entry and compose the plate again.
    MPTK::logMessage("gameTipsWindow.png unreadable, composing the plate again");
    mBackground.Release();
    manager->CleanSharedImages(false);
  }
  SharedItemRef<KivoImage> left = SharedImage("loading/left");
  SharedItemRef<KivoImage> right = SharedImage("loading/right");
  SharedItemRef<KivoImage> center = SharedImage("loading/center");
  const int w = mScreenWidth;
  const int h = H(center);
  if (w <= 0 || h <= 0) return;
  // A counter, so a new plate never takes an older one's entry.
  static int next = 0;
  KivoImage* plate = new KivoImage;
  bool added = false;
  while (!added)
    mBackground = manager->AddSharedImage("tips_bg" + std::to_string(++next), plate, &added);
  plate->Create(w, h);
  MRender* picture = plate->GetRavezImage();
  // Without a render target there is nothing to draw into; the plate stays in mBackground undrawn
  // and no cache file is written.
  if (!picture || !picture->makeRenderTarget(w, h, true, true, false)) return;
  picture->clearRenderTarget();
  {
    Graphics g(plate);
    g.SetColor(KivoColor(255, 255, 255, 255));
    if (left.Get()) g.DrawImage(left.Get(), 0, 0);
    if (right.Get()) g.DrawImage(right.Get(), w - W(right), 0);
    // The centre is stretched to overlap both ends and hide the seams. With w 1000 and ends 100
    // wide it covers 99 to 902, while the right piece starts at 900.
    if (center.Get())
      g.DrawImage(center.Get(), TRect<int>(W(left) - 1, 0, w - W(right) - W(left) + 3, h),
                  TRect<int>(0, 0, W(center), h));
  }
  Graphics::Finalize();
  MkDir(folder);
  // Written beside the cache and renamed over it, so a run cut short leaves
  // the old plate or none, never half a file.
  const KivoString part = folder + L"gameTipsWindow.part";
  // The name goes in without an extension and the file comes out with ".png" added, which is why
  // the rename reads part + ".png".
  if (plate->saveTexture(part) &&
      std::rename(KivoStringToString(part + L".png").c_str(), KivoStringToString(cached).c_str()) != 0)
    MPTK::logMessage("gameTipsWindow.png could not be written");
}

std::wstring TGameTips::GetRandomString() {
  if (mTipTexts.empty()) return std::wstring();
  DataManager* data = DataManager::getInstance();
  // A set flag means the stored tip still stands; a cleared one lets a new tip be drawn and stored
  // below.
  if (data->getChangeTips()) return data->getHelpString();
  const std::wstring tip = mTipTexts[Rand(static_cast<int>(mTipTexts.size()))];
  data->setChangeTips(true);
  data->setHelpString(tip);
  return tip;
}

SharedItemRef<KivoImage> TGameTips::GetTips() {
  const std::wstring text = GetRandomString();
  const int h = H(mBackground);
  SharedItemRef<KivoImage> tip =
      GetTextTexture3(text, mBackground, KivoColor(255, 255, 255, 255), mFont, 1.0f,
                      static_cast<int>(0.3f * h), static_cast<int>(0.1f * h), 0, 0);
  return tip;
}

TPoint<int> TGameTips::GetTipsPosition() {
  // Centred along the bottom edge. A cached plate may be narrower than the screen: 1000 on a 1200
  // screen starts at 100.
  return TPoint<int>((mScreenWidth - W(mBackground)) / 2, mScreenHeight - H(mBackground));
}

bool TGameTips::Update() { return false; }

}  // namespace Kivo
