// The sprite tree. A TSprite is one node: a layer, an optional image, its
// own draw state relative to its parent and its children, kept sorted by
// layer. Drawing composes each node's state with its parent's, so moving,
// scaling, turning or fading a node does the same to its subtree. Sprite
// kinds (batch, animated, text, particle, Spine) derive from it and change
// only how the node itself is drawn (DrawSprite).
//
// Sprites live in shared pointers: a parent owns its children, a child
// points back with a plain pointer. Main (rendering) thread only.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/graphics/TDrawSpec.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"

namespace Kivo {
class Graphics;
}

class TSprite : public std::enable_shared_from_this<TSprite> {
 public:
  using Ptr = std::shared_ptr<TSprite>;
  using SpriteList = std::list<Ptr>;

  // A plain sprite; a non-empty image is applied with SetTexture.
  static Ptr Create(int layer, Kivo::SharedItemRef<Kivo::KivoImage> image =
                                   Kivo::SharedItemRef<Kivo::KivoImage>());
  explicit TSprite(int layer);
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  virtual ~TSprite();
  // Children of negative layers, then the sprite itself, then the other
  // children. depth 0 draws the sprite alone, n draws n levels below it,
  // -1 the whole tree. A hidden sprite draws nothing of its subtree.
  virtual void Draw(Kivo::Graphics* g, const Kivo::TDrawSpec& parentSpec, int depth);
  // False when child is not a child of this sprite.
  virtual bool RemoveChild(Ptr child);
  virtual Kivo::TRect<int> GetRect();
  // point in screen coordinates. Without boundsOnly the image's pixel there
  // must have an alpha above alphaThreshold. The last flag is not used.
  virtual bool HitTest(const Kivo::TPoint<int>& point, bool boundsOnly, unsigned alphaThreshold,
                       bool unused);
  virtual void SetTexture(Kivo::SharedItemRef<Kivo::KivoImage> image);
  virtual void SetTextureName(std::string textureName);
  virtual std::string GetTextureName();
  virtual Kivo::TPoint<int> TransformToObjectSpace(Kivo::TPoint<int> point);
  // Stable: children of equal layer keep their order.
  virtual void ResortSprites();
  // The pivot to the middle of the image.
  virtual void SetCenterAuto();
  // The node itself, with its composed draw state.
  virtual void DrawSprite(Kivo::Graphics* g, const Kivo::TDrawSpec& composed);

  // A child of another parent moves here; one of this parent stays as it is.
  void AddChild(Ptr child, bool noSort = false);
  void RemoveChildren();
  // A copy, in drawing order.
  SpriteList GetAllChildren() const;
  size_t GetChildCount() const { return children.size(); }
  TSprite* GetParent() const { return parent; }

  int GetLayer() const { return layer; }
  // A new layer re-sorts the parent's children unless noResort.
  void SetLayer(int newLayer, bool noResort = false);
  void SetVisible(bool on) { visible = on; }
  bool IsVisible() const { return visible; }

  // The draw state composed up to the root (visibility plays no part).
  Kivo::TDrawSpec GetTotalDrawSpec() const;
  float GetTotalX() const;
  float GetTotalY() const;
  // 0 without an image.
  int GetTextureWidth() const;
  int GetTextureHeight() const;

  // A new shared image of width x height with each listed sprite's image
  // drawn unscaled at offset + its own position - its pivot; children,
  // scale, rotation and alpha are not applied. Only rotation 0 is drawn.
  // An empty list logs and gives an empty handle.
  static Kivo::SharedItemRef<Kivo::KivoImage> CreateRenderTargetTextureFromSprites(
      int width, int height, std::list<Ptr> sprites, Kivo::TPoint<int> offset, int rotation);

  int layer;
  std::string textureName;
  std::wstring name;
  Kivo::TDrawSpec spec;

 protected:
  std::vector<Ptr> children;
  TSprite* parent = nullptr;

 public:
  Kivo::SharedItemRef<Kivo::KivoImage> texture;
  bool visible = true;
};
