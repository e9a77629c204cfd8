/*
 * Keeps a tree of nodes ordered by layer, draws it and hit-tests its nodes. Draw goes from parent
 * to child, composing each node's state with the one handed down, while GetTotalDrawSpec composes
 * from a node up to the root for callers outside a draw, such as HitTest. AddChild, RemoveChild
 * and RemoveChildren keep the owning pointer and the plain back pointer in step. The split in Draw
 * between children behind and in front of a node relies on the order ResortSprites makes.
 * CreateRenderTargetTextureFromSprites works apart from the tree, painting the listed images into
 * a new shared one.
 */
#include "game/foundation/sprites/Sprite.h"

#include <algorithm>
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/Saturate.h"
#include "halvex/core/MPTK.h"
#include "halvex/render/MRender.h"

using Kivo::Graphics;
using Kivo::KivoColor;
using Kivo::KivoImage;
using Kivo::KivoVector2;
using Kivo::SharedItemRef;
using Kivo::TDrawSpec;
using Kivo::TPoint;
using Kivo::TRect;

namespace {

// The children being drawn, one range per tree level under way. A child
// added or removed while its siblings draw changes the tree, not the walk;
// one vector for every level keeps the walk free of allocations.
std::vector<TSprite::Ptr>& DrawStack() {
  static thread_local std::vector<TSprite::Ptr> stack;
  return stack;
}

}  // namespace

TSprite::Ptr TSprite::Create(int layer, SharedItemRef<KivoImage> image) {
  Ptr sprite = std::make_shared<TSprite>(layer);
  if (image.Get()) sprite->SetTexture(image);
  return sprite;
}

TSprite::TSprite(int l) : layer(l) {}

TSprite::~TSprite() {
  // A child may be held elsewhere and outlive this node, so its back pointer must be cleared
  // before the node goes.
  RemoveChildren();
  texture.Release();
}

// A depth of -1 only moves further from 0 as it is decremented, so the walk ends at the leaves
// alone.
void TSprite::Draw(Graphics* g, const TDrawSpec& parentSpec, int depth) {
  if (!visible) return;
  const TDrawSpec composed = spec.GetRelative(parentSpec);
  if (depth == 0 || children.empty()) {
    DrawSprite(g, composed);
    return;
  }
  std::vector<Ptr>& stack = DrawStack();
  // Nested Draw calls push their own ranges above this one and may reallocate the vector, so the
  // loops keep indices, never iterators or references to elements.
  const size_t base = stack.size();
  stack.insert(stack.end(), children.begin(), children.end());
  const size_t end = stack.size();
  size_t i = base;
  // Stops at the first layer that is not negative: with layers -2, -1, 0, 3 two children are drawn
  // behind the node and two in front.
  for (; i < end && stack[i]->layer < 0; ++i) {
    // Moving the pointer out keeps the child alive for its whole Draw, even if it is removed from
    // the tree meanwhile.
    const Ptr child = std::move(stack[i]);
    child->Draw(g, composed, depth - 1);
  }
  DrawSprite(g, composed);
  for (; i < end; ++i) {
    const Ptr child = std::move(stack[i]);
    child->Draw(g, composed, depth - 1);
  }
  // Drops the emptied slots so that the caller's own range is again the top of the stack; the
  // capacity stays for later walks.
  stack.resize(base);
}

void TSprite::DrawSprite(Graphics* g, const TDrawSpec& composed) {
  g->SetDrawMode(composed.drawMode);
  g->SetColor(KivoColor(composed.color.red, composed.color.green, composed.color.blue,
                        Kivo::SaturatingInt(static_cast<double>(composed.alpha * 255.0f))));
  g->SetColorizeImages(true);
  if (KivoImage* img = texture.Get()) {
    const KivoVector2 anchor(composed.centerX, composed.centerY);
    if (composed.useClipRect)
      g->DrawImageMatrix(img, composed.transform, composed.clipRect, 0.0f, 0.0f, anchor);
    else
      g->DrawImageMatrix(img, composed.transform, 0.0f, 0.0f, anchor);
  }
  g->SetColorizeImages(false);
}

// The pointer is taken by value, so the child survives the erase even when this node held the last
// other reference.
bool TSprite::RemoveChild(Ptr child) {
  auto it = std::find(children.begin(), children.end(), child);
  if (it == children.end()) return false;
  (*it)->parent = nullptr;
  children.erase(it);
  return true;
}

void TSprite::RemoveChildren() {
  for (const Ptr& child : children) child->parent = nullptr;
  children.clear();
}

void TSprite::AddChild(Ptr child, bool noSort) {
  if (!child || child.get() == this) return;
  if (child->parent) {
    if (child->parent == this) return;
    // Leaving the old parent first keeps a sprite in one child list at a time, which its single
    // back pointer requires.
    child->parent->RemoveChild(child);
  }
  children.push_back(child);
  // The newcomer is last before the stable sort, so it lands after siblings of its own layer:
  // adding a 1 to layers 0, 1, 2 puts it third. With noSort it stays at the end until the next
  // sort.
  if (!noSort) ResortSprites();
  child->parent = this;
}

TSprite::SpriteList TSprite::GetAllChildren() const {
  return SpriteList(children.begin(), children.end());
}

void TSprite::ResortSprites() {
  std::stable_sort(children.begin(), children.end(),
                   [](const Ptr& a, const Ptr& b) { return a->layer < b->layer; });
}

void TSprite::SetLayer(int newLayer, bool noResort) {
  if (newLayer == layer) return;
  layer = newLayer;
  if (parent && !noResort) parent->ResortSprites();
}

TRect<int> TSprite::GetRect() { return spec.clipRect; }

// An empty handle clears the texture but leaves the previous name in place.
void TSprite::SetTexture(SharedItemRef<KivoImage> image) {
  texture = image;
  if (KivoImage* img = texture.Get()) name = img->GetFilePath();
}

void TSprite::SetTextureName(std::string n) { textureName = std::move(n); }

std::string TSprite::GetTextureName() { return textureName; }

TPoint<int> TSprite::TransformToObjectSpace(TPoint<int>) { return TPoint<int>(0, 0); }

void TSprite::SetCenterAuto() {
  KivoImage* img = texture.Get();
  if (!img) return;
  spec.centerX = static_cast<float>(img->GetWidth()) * 0.5f;
  spec.centerY = static_cast<float>(img->GetHeight()) * 0.5f;
}

// Recurses to the root, whose own state is composed with a default one, so the cost grows with the
// node's depth.
TDrawSpec TSprite::GetTotalDrawSpec() const {
  const TDrawSpec up = parent ? parent->GetTotalDrawSpec() : TDrawSpec();
  return spec.GetRelative(up);
}

float TSprite::GetTotalX() const { return GetTotalDrawSpec().transform.m20; }
float TSprite::GetTotalY() const { return GetTotalDrawSpec().transform.m21; }

int TSprite::GetTextureWidth() const {
  KivoImage* img = texture.Get();
  return img ? img->GetWidth() : 0;
}

int TSprite::GetTextureHeight() const {
  KivoImage* img = texture.Get();
  return img ? img->GetHeight() : 0;
}

bool TSprite::HitTest(const TPoint<int>& point, bool boundsOnly, unsigned alphaThreshold, bool) {
  KivoImage* img = texture.Get();
  // Only the sprite's own visibility and alpha are asked here, not its parents'. The negated
  // comparison also turns away an alpha that is not a number.
  if (!img || !visible || !(spec.alpha > 0.0f)) return false;
  const TDrawSpec total = GetTotalDrawSpec();
  const Kivo::KivoTransform2D inv = total.transform.Inverse();
  const float px = static_cast<float>(point.x), py = static_cast<float>(point.y);
  // The inverse takes the screen point back to units around the pivot, and adding the pivot makes
  // it relative to the image's corner. For an unscaled sprite at (100, 50) with pivot (20, 10),
  // the point (105, 55) becomes (25, 15).
  const int lx = Kivo::SaturatingInt(
      static_cast<double>(px * inv.m00 + py * inv.m10 + inv.m20 + total.centerX));
  const int ly = Kivo::SaturatingInt(
      static_cast<double>(px * inv.m01 + py * inv.m11 + inv.m21 + total.centerY));
  // An image may be a grid of cells and the test covers the size of one: 256 pixels in 4 columns
  // give a width of 64. The lower bound of 1 avoids a division by zero.
  const int columns = std::max(1, img->GetColumns()), rows = std::max(1, img->GetRows());
  int w = img->GetWidth() / columns, h = img->GetHeight() / rows;
  // A clipped sprite shows its clip rectangle from its origin: test what is
  // drawn there, not the image's own corner.
  int sx = 0, sy = 0;
  // With a clip rectangle of (8, 4, 16, 16) inside a 64 x 64 cell, local point (3, 2) reads image
  // pixel (11, 6), and local x runs from 0 to 15.
  if (total.useClipRect) {
    const TRect<int> shown = total.clipRect.Intersection(TRect<int>(0, 0, w, h));
    sx = shown.x;
    sy = shown.y;
    w = shown.width;
    h = shown.height;
  }
  if (lx < 0 || lx >= w || ly < 0 || ly >= h) return false;
  if (boundsOnly) return true;
  const uint32_t* bits = img->GetBits();
  if (!bits) return false;
  // Rows are as long as the whole image, not the cell or the clip rectangle.
  const size_t index = size_t(sy + ly) * size_t(img->GetWidth()) + size_t(sx + lx);
  // Alpha is the top byte, and the comparison is strict: threshold 0 accepts an alpha of 1 and
  // rejects 0.
  return (bits[index] >> 24) > alphaThreshold;
}

SharedItemRef<KivoImage> TSprite::CreateRenderTargetTextureFromSprites(int width, int height,
                                                                       std::list<Ptr> sprites,
                                                                       TPoint<int> offset, int) {
  if (sprites.empty()) {
    MPTK::logMessage("SIZE = 0!");
    return SharedItemRef<KivoImage>();
  }
  Kivo::ImageManager* manager =
      Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
  if (!manager || width < 1 || height < 1) return SharedItemRef<KivoImage>();
  // Any name no other shared image has will do.
  static unsigned counter = 0;
  SharedItemRef<KivoImage> ref;
  KivoImage* img = nullptr;
  // A name already taken leaves added false and the next number is tried. After the loop img and
  // ref belong to the name that was accepted.
  for (bool added = false; !added;) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "spr%u", counter++);
    img = new KivoImage;
    ref = manager->AddSharedImage(buf, img, &added);
  }
  img->Create(width, height);
  MRender* picture = img->GetRavezImage();
  // On failure the caller still gets the registered image, not an empty handle, with no sprite
  // drawn into it.
  if (!picture || !picture->makeRenderTarget(width, height, true, true, false)) return ref;
  picture->clearRenderTarget();
  {
    // The context makes the image the render target at its first draw, and
    // Finalize ends it.
    Graphics g(img);
    for (const Ptr& sprite : sprites) {
      KivoImage* tex = sprite ? sprite->texture.Get() : nullptr;
      if (!tex) continue;
      const TDrawSpec& s = sprite->spec;
      // With offset 10, position 50 and pivot 20 the image's left edge lands at 40.
      const int x =
          Kivo::SaturatingInt(static_cast<double>(offset.x + s.transform.m20 - s.centerX));
      const int y =
          Kivo::SaturatingInt(static_cast<double>(offset.y + s.transform.m21 - s.centerY));
      g.DrawImage(tex, x, y);
    }
    Graphics::Finalize();
  }
  return ref;
}
