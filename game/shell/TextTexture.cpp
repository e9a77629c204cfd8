// Text pictures cached by name: the first call for a name renders the text
// into a new render-target image; later calls return that picture.
#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/render/MRender.h"

Kivo::SharedItemRef<Kivo::KivoImage> GetTextTexture(std::wstring cacheName, std::wstring text,
                                                    Kivo::TRect<int> rect, Kivo::KivoColor color,
                                                    Kivo::KivoFont* font, int justification,
                                                    int verticalAlign) {
  Kivo::ImageManager* manager =
      Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
  if (!manager) return Kivo::SharedItemRef<Kivo::KivoImage>();
  Kivo::KivoImage* img = new Kivo::KivoImage;
  bool added = false;
  Kivo::SharedItemRef<Kivo::KivoImage> ref =
      manager->AddSharedImage(Kivo::KivoStringToString(cacheName), img, &added);
  if (!added) return ref;  // rendered before: the first picture stays
  img->Create(rect.width, rect.height);
  MRender* picture = rect.width > 0 && rect.height > 0 ? img->GetRavezImage() : nullptr;
  if (!picture || !picture->makeRenderTarget(rect.width, rect.height, true, true, false))
    return ref;
  picture->clearRenderTarget();
  Kivo::Graphics g(img);
  g.SetColor(color);
  g.SetFont(font);
  g.SetColorizeImages(true);
  g.DrawCenteredWord(rect, text, -1, justification, verticalAlign);
  g.SetColorizeImages(false);
  Kivo::Graphics::Finalize();
  return ref;
}
