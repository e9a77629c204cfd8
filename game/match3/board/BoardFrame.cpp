// Where the frame's pieces go: edges on the sides of present positions that
// face an absent one, outer corners where both sides and the diagonal are
// absent, inner corners in absent positions between two present ones.
// Corners are mirrors of two drawn orientations, so only their factors
// change sign; they are never scaled, though their offsets are.
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/match3/board/Match3ButterflyManager.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Puzzle.h"
#include "halvex/render/MRender.h"

namespace {

enum { kEdgeH = 0, kEdgeV = 1, kCorner = 2, kInner = 3 };

TMatch3Puzzle::Border FramePiece(int picture, float m00, float m11, float x, float y) {
  TMatch3Puzzle::Border b;
  b.picture = picture;
  b.x = x;
  b.y = y;
  b.transform = Kivo::KivoMatrix3(m00, 0, 0, 0, m11, 0, 0, 0, 0);
  return b;
}

}  // namespace

void TMatch3Puzzle::LayOutFrame(const FrameSizes& s) {
  mFrameEdges.clear();
  mFrameCorners.clear();
  bool present[kBoardCells] = {};
  for (int x = 0; x < kBoardSide; ++x) {
    for (int y = 0; y < kBoardSide; ++y) {
      const TMatch3Field* f = GetField(x, y);
      present[CellIndex(x, y)] = f && (f->mOpen || f->mHasRock || f->mHasMushroom);
    }
  }
  // A flower factory has no cell of its own, yet is framed as one.
  if (mButterflyManager) {
    for (const Kivo::TPoint<int>& c : mButterflyManager->GetPosList()) {
      if (c.x >= 0 && c.y >= 0 && c.x < kBoardSide && c.y < kBoardSide) {
        present[CellIndex(c.x, c.y)] = true;
      }
    }
  }
  auto on = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < kBoardSide && y < kBoardSide && present[CellIndex(x, y)];
  };
  const float W = static_cast<float>(mCellW), H = static_cast<float>(mCellH);
  const float sx = s.w[kEdgeH] ? W / s.w[kEdgeH] : 1.0f;
  const float sy = s.h[kEdgeV] ? H / s.h[kEdgeV] : 1.0f;
  const float ew = s.w[kEdgeH], eh = s.h[kEdgeH], vw = s.w[kEdgeV], vh = s.h[kEdgeV];
  const float cw = s.w[kCorner], ch = s.h[kCorner], iw = s.w[kInner], ih = s.h[kInner];
  const float ox = mOriginX, oy = mOriginY;
  for (int y = 0; y < kBoardSide; ++y) {
    for (int x = 0; x < kBoardSide; ++x) {
      const float l = ox + x * W, r = ox + (x + 1) * W, t = oy + y * H, b = oy + (y + 1) * H;
      if (on(x, y)) {
        const bool top = !on(x, y - 1), left = !on(x - 1, y), right = !on(x + 1, y),
                   bottom = !on(x, y + 1);
        if (top) mFrameEdges.push_back(FramePiece(kEdgeH, sx, 1, l + (s.w[kEdgeH] / 2) * sx,
                                             t - s.h[kEdgeH] / 2));
        if (left) mFrameEdges.push_back(FramePiece(kEdgeV, 1, sy, l - vw / 2, t + (vh / 2) * sy));
        if (top && left && !on(x - 1, y - 1)) {
          // Against the grid's edge the halves are whole pixels.
          const bool outside = x == 0 || y == 0;
          const float hw = outside ? s.w[kCorner] / 2 : cw / 2;
          const float hh = outside ? s.h[kCorner] / 2 : ch / 2;
          mFrameCorners.push_back(FramePiece(kCorner, 1, 1, l - hw * sx, t - hh * sy));
        }
        if (right) mFrameEdges.push_back(FramePiece(kEdgeV, -1, sy, r + vw / 2, t + (vh / 2) * sy));
        if (top && right && !on(x + 1, y - 1)) {
          mFrameCorners.push_back(FramePiece(kCorner, -1, 1, r + (cw / 2) * sx, t - (ch / 2) * sy));
        }
        if (bottom) mFrameEdges.push_back(FramePiece(kEdgeH, sx, -1, l + (ew / 2) * sx, b + eh / 2));
        if (bottom && right && !on(x + 1, y + 1)) {
          mFrameCorners.push_back(FramePiece(kCorner, -1, -1, r + (cw / 2) * sx, b + (ch / 2) * sy));
        }
        if (bottom && left && !on(x - 1, y + 1)) {
          mFrameCorners.push_back(FramePiece(kCorner, 1, -1, l - (cw / 2) * sx, b + (ch / 2) * sy));
        }
      } else {
        if (on(x, y - 1) && on(x + 1, y)) {
          mFrameCorners.push_back(FramePiece(kInner, 1, -1, r - (iw / 2) * sx, t + (ih / 2) * sy));
        }
        if (on(x + 1, y) && on(x, y + 1)) {
          mFrameCorners.push_back(FramePiece(kInner, 1, 1, r - (iw / 2) * sx, b - (ih / 2) * sy));
        }
        if (on(x - 1, y) && on(x, y + 1)) {
          mFrameCorners.push_back(FramePiece(kInner, -1, 1, l + (iw / 2) * sx, b - (ih / 2) * sy));
        }
        if (on(x - 1, y) && on(x, y - 1)) {
          mFrameCorners.push_back(FramePiece(kInner, -1, -1, l + (iw / 2) * sx, t + (ih / 2) * sy));
        }
      }
    }
  }
}

namespace {

// The frame pictures by their key in the frame-image table.
const char* const kFramePictures[4] = {
    "images/match3/border/border_00", "images/match3/border/border_01",
    "images/match3/border/border_corner_00", "images/match3/border/border_corner_01"};
constexpr int kFrameMargin = 20;

}  // namespace

std::string TMatch3Puzzle::NextFramePictureName() {
  static unsigned counter = 0;
  char name[32];
  std::snprintf(name, sizeof name, "m3puzzle%u", counter++);
  return name;
}

void TMatch3Puzzle::CreateRound() {
  Kivo::ImageManager* images = Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
  mFrameImages.clear();
  FrameSizes sizes;
  for (int key = 0; key < 4; ++key) {
    Kivo::SharedItemRef<Kivo::KivoImage> ref;
    if (images) ref = images->GetSharedImage(kFramePictures[key], "", true, nullptr);
    if (Kivo::KivoImage* img = ref.Get()) {
      sizes.w[key] = img->GetWidth();
      sizes.h[key] = img->GetHeight();
    }
    mFrameImages[key] = ref;
  }
  LayOutFrame(sizes);

  if (mFrameSprite && mBoardSprite) mBoardSprite->RemoveChild(mFrameSprite);
  mFrameSprite = TSprite::Create(2);
  const int width = mCellW * mWidth + 2 * kFrameMargin;
  const int height = mCellH * mHeight + 2 * kFrameMargin;
  Kivo::SharedItemRef<Kivo::KivoImage> picture;
  if (images && width > 0 && height > 0) {
    // Another picture may hold a name from before; the next one is free.
    Kivo::KivoImage* img = nullptr;
    for (bool added = false; !added;) {
      img = new Kivo::KivoImage;
      picture = images->AddSharedImage(NextFramePictureName(), img, &added);
    }
    img->Create(width, height);
    MRender* target = img->GetRavezImage();
    if (target && target->makeRenderTarget(width, height, true, true, false)) {
      target->clearRenderTarget();
      // The context takes the picture as its target at its first draw;
      // Finalize ends it.
      Kivo::Graphics g(img);
      // The picture may be taller or wider than the screen.
      g.ClearClipRect();
      const float dx = kFrameMargin - mFxOriginX, dy = kFrameMargin - mFxOriginY;
      for (const std::vector<Border>* list : {&mFrameEdges, &mFrameCorners}) {
        for (const Border& b : *list) {
          g.DrawImageMatrix(mFrameImages[b.picture].Get(), b.transform, b.x + dx, b.y + dy);
        }
      }
      Kivo::Graphics::Finalize();
    }
  }
  mFrameSprite->SetTexture(picture);
  mFrameSprite->spec.transform.m20 = -kFrameMargin;
  mFrameSprite->spec.transform.m21 = -kFrameMargin;
  mFrameImages.clear();
  if (mBoardSprite) mBoardSprite->AddChild(mFrameSprite, true);
}
