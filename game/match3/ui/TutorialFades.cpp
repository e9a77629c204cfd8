/*
 * Builds the off-screen pictures behind the tutorial overlays and paints their dark areas and
 * borders. NewTarget builds on NewPicture, and a caller then opens a Graphics on the result and
 * fills between BeginDark and EndDark. FillAround leaves an opening, and DrawBorder frames it once
 * normal drawing is back. Failure is reported through the image pointer, so callers test that
 * pointer and not the returned reference.
 */
#include "game/match3/ui/TutorialFades.h"

#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/geometry/KivoMatrix3.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "halvex/render/MRender.h"

namespace Kivo {
namespace TutorialFades {

std::string NextName() {
  static unsigned counter = 0;
  // "m3tut" and the ten digits of the largest 32-bit count need 16 bytes with the terminator, so
  // the name is not cut short.
  char name[32];
  std::snprintf(name, sizeof name, "m3tut%u", counter++);
  return name;
}

SharedItemRef<KivoImage> NewPicture(KivoImage** image) {
  *image = nullptr;
  ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  if (!images) return {};
  SharedItemRef<KivoImage> picture;
  // A name still held from before is skipped; the next one is free.
  for (bool added = false; !added;) {
    *image = new KivoImage;
    picture = images->AddSharedImage(NextName(), *image, &added);
  }
  return picture;
}

SharedItemRef<KivoImage> NewTarget(KivoImage** image) {
  KivoImage* img = nullptr;
  SharedItemRef<KivoImage> picture = NewPicture(&img);
  *image = nullptr;
  if (!img) return picture;
  // The application needs no test here: NewPicture hands out an image only when gKivoAppBase is
  // set.
  const int W = gKivoAppBase->GetWidth(), H = gKivoAppBase->GetHeight();
  img->Create(W, H);
  MRender* target = img->GetRavezImage();
  if (!target || !target->makeRenderTarget(W, H, true, true, false)) return picture;
  target->clearRenderTarget();
  *image = img;
  return picture;
}

void BeginDark(Graphics& g, int alpha) {
  // A clip left on g would keep part of the screen from being darkened.
  g.ClearClipRect();
  // Premultiplied: a fill on the clear target keeps its alpha rather than
  // the alpha blended onto nothing.
  g.SetDrawMode(2);
  g.SetColor(KivoColor(0, 0, 0, alpha));
}

void EndDark(Graphics& g) {
  g.SetDrawMode(0);
  g.SetColor(KivoColor::White);
}

// The strips meet without overlapping while r lies on the screen, so no pixel is darkened twice.
// For r at (100, 200) sized 300 x 150 on 1000 x 800, the side strips are 100 and 600 wide and the
// bottom one starts at 350.
void FillAround(Graphics& g, TRect<int> r, int W, int H) {
  g.FillRect(0, 0, W, r.y);
  g.FillRect(0, r.y, r.x, r.height);
  g.FillRect(r.x + r.width, r.y, W - r.x - r.width, r.height);
  g.FillRect(0, r.y + r.height, W, H - r.y - r.height);
}

void DrawBorder(Graphics& g, TRect<int> r, bool shiftSides) {
  ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  if (!images) return;
  auto get = [&](const char* name) { return images->GetSharedImage(name, "", true, nullptr); };
  SharedItemRef<KivoImage> corner = get("images/tutorial/border");
  SharedItemRef<KivoImage> top = get("images/tutorial/border_t");
  SharedItemRef<KivoImage> left = get("images/tutorial/border_l");
  SharedItemRef<KivoImage> right = get("images/tutorial/border_r");
  SharedItemRef<KivoImage> bottom = get("images/tutorial/border_b");
  const int x = r.x, y = r.y, w = r.width, h = r.height;
  // Both stay 0 without a corner picture, and the edges then take the full side length.
  int cw = 0, ch = 0;
  if (KivoImage* c = corner.Get()) {
    cw = c->GetWidth();
    ch = c->GetHeight();
    const struct {
      float x, y, sx, sy;
    } corners[] = {{x + cw / 2.0f, y + ch / 2.0f, -1, -1},
                   {x + cw / 2.0f, y + h - ch / 2.0f, -1, 1},
                   {x + w - cw / 2.0f, y + ch / 2.0f, 1, -1},
                   {x + w - cw / 2.0f, y + h - ch / 2.0f, 1, 1}};
    for (const auto& k : corners) {
      // The picture is used unmirrored at the bottom right; -1 flips it for the other corners.
      // Positions are centres, cut to whole pixels: x 10 with a width of 15 gives 17.5, drawn at
      // 17.
      g.DrawImageMatrix(c, KivoMatrix3(k.sx, 0, 0, 0, k.sy, 0, 0, 0, 0),
                        static_cast<float>(static_cast<int>(k.x)),
                        static_cast<float>(static_cast<int>(k.y)));
    }
  }
  const int across = x + ch + w % 2, acrossW = w - 2 * ch;
  const int down = y + cw + (shiftSides ? h % 2 : 0), downH = h - 2 * ch;
  if (KivoImage* t = top.Get()) g.DrawImage(t, across, y, acrossW, t->GetHeight());
  if (KivoImage* l = left.Get()) g.DrawImage(l, x, down, l->GetWidth(), downH);
  if (KivoImage* rr = right.Get()) g.DrawImage(rr, x + w - rr->GetWidth(), down, rr->GetWidth(), downH);
  if (KivoImage* b = bottom.Get())
    g.DrawImage(b, across, y + h - b->GetHeight(), acrossW, b->GetHeight());
}

}  // namespace TutorialFades
}  // namespace Kivo
