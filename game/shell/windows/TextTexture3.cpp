#include "game/shell/windows/TextTexture3.h"

#include <string>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/data/TInstances.h"
#include "halvex/render/MRender.h"

Kivo::SharedItemRef<Kivo::KivoImage> GetTextTexture3(std::wstring text,
                                                     Kivo::SharedItemRef<Kivo::KivoImage> background,
                                                     Kivo::KivoColor color, Kivo::KivoFont* font,
                                                     float, int margin, int offsetY, int dx,
                                                     int dy) {
  Kivo::ImageManager* manager =
      Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
  if (!manager || !background) return Kivo::SharedItemRef<Kivo::KivoImage>();
  const int w = background->GetWidth(), h = background->GetHeight();
  // A counter rather than a random number, so a new picture never lands on
  // the entry of an older one.
  static int next = 0;
  Kivo::KivoImage* img = new Kivo::KivoImage;
  bool added = false;
  Kivo::SharedItemRef<Kivo::KivoImage> ref;
  while (!added) ref = manager->AddSharedImage("TextTexture" + std::to_string(++next), img, &added);
  img->Create(w, h);
  MRender* picture = w > 0 && h > 0 ? img->GetRavezImage() : nullptr;
  if (!picture || !picture->makeRenderTarget(w, h, true, true, false)) return ref;
  picture->clearRenderTarget();
  {
    Kivo::Graphics g(img);
    g.SetColor(color);
    g.SetFont(font);
    if (Kivo::TInstances::GetTInst().mTallScreen) {
      // The clip, widened by the game point's x to the left.
      const Kivo::TRect<int> clip = g.GetClipRect();
      g.SetClipRect(clip.x, clip.y, clip.width, clip.height, true);
    }
    g.DrawImage(background, 0, 0);
    if (font) {
      const int textH = g.GetWordWrappedHeight(text, Kivo::TRect<int>(margin, 0, w - 2 * margin, h), -1, 0);
      g.SetColor(color);
      g.SetColorizeImages(true);
      g.WriteWordWrapped(Kivo::TRect<int>(margin + dx, h / 2 + offsetY - textH / 2 - 3 + dy,
                                          w - 2 * margin, h),
                         text, -1, 0, true);
      g.SetColorizeImages(false);
      // Codes inside the text may have turned these on; the next caller's
      // text must not inherit them.
      font->bold = font->shadow = false;
    }
  }
  Kivo::Graphics::Finalize();
  return ref;
}
