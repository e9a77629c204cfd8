/*
 * Builds a tree of MovingPart bones from an XML element and poses it for a time between 0 and 1.
 * Parts owns the top-level bones and each bone owns its children, while bones is a flat,
 * non-owning list that the part constructors fill through AddBone. Update walks the tree from
 * parts, because a pose depends on the bone above; drawing and setters walk bones. In sprite mode
 * a part writes into a sprite hanging under rootSprite; in matrix mode poses are computed on a
 * stack and Draw must follow an Update. AnimationManager owns the finished animations by id.
 */
#include "game/foundation/anim/Animation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/graphics/KivoAtlas.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/MTRand.h"
#include "game/foundation/sprites/SpriteFiles.h"
#include "halvex/core/MPTK.h"
#include "halvex/util/MUtf8.h"

using Kivo::KivoVector2;
using Kivo::TDrawSpec;

namespace {

// A missing attribute arrives as null and counts as spline, like empty text. The comparison is
// exact, so an unknown word, or "Line" with a capital, gives Step.
MotionValues::Motion motionOf(const char* type) {
  const std::string t = type ? type : "";
  if (t.empty() || t == "spline") return MotionValues::Spline;
  if (t == "line") return MotionValues::Line;
  return MotionValues::Step;
}

Kivo::KivoTransform2D toTransform(const Matrix& m) {
  return Kivo::KivoTransform2D(Kivo::KivoMatrix3(m.m[0][0], m.m[0][1], m.m[0][2], m.m[1][0],
                                                 m.m[1][1], m.m[1][2], m.m[2][0], m.m[2][1],
                                                 m.m[2][2]));
}

// The numbers of "x:y:w:h:a:b"; missing or unreadable ones are 0.
std::vector<double> textureNumbers(const std::string& texture) {
  // Six zeros are set up first, so short text leaves the rest at 0: "10:20:30" gives 10, 20, 30,
  // 0, 0, 0.
  std::vector<double> v(6, 0.0);
  std::istringstream in(texture);
  std::string piece;
  for (size_t i = 0; i < v.size() && std::getline(in, piece, ':'); ++i) {
    char* end = nullptr;
    const double d = std::strtod(piece.c_str(), &end);
    // strtod leaves end at the start when it finds no number, which gives 0 here, as do infinity
    // and NaN. Trailing text is ignored, so "12px" reads as 12.
    v[i] = end != piece.c_str() && std::isfinite(d) ? d : 0.0;
  }
  return v;
}

Kivo::ImageManager* imageManager() {
  return Kivo::gKivoAppBase ? Kivo::gKivoAppBase->GetImageManager() : nullptr;
}

}  // namespace

MovingPart::MovingPart(std::shared_ptr<TAtlasTexture> atlasTexture, Animation* animation,
                       pugi::xml_node* element, std::shared_ptr<TSprite> parentSprite,
                       TDrawSpec* spec, bool hasParent, bool matrix, bool scaled, std::string s)
    : atlas(std::move(atlasTexture)), matrixMode(matrix) {
  mapFactor = scaled ? SpriteFiles::GetFactorMap(false) : 1.0f;
  // Written as a negated comparison so that NaN is caught along with zero and negatives; the
  // updates divide by this factor.
  if (!(mapFactor > 0)) mapFactor = 1;
  if (hasParent) {
    parentSpec = spec;
  } else {
    // A top-level part ignores the spec passed in and composes with a neutral one of its own,
    // which the destructor frees. A sub-part only borrows the address of its parent's sprite spec.
    parentSpec = new TDrawSpec(KivoVector2(0, 0), 1, 1);
    ownsParentSpec = true;
  }
  // Registration happens before the order attribute is read, so the list can be sorted only once
  // the whole tree exists; the Animation constructor does that.
  animation->AddBone(this);

  name = element->attribute("name").as_string("");
  const MotionValues::Motion type = motionOf(element->attribute("moving_type").as_string(nullptr));
  motionType = type;
  order = element->attribute("order").as_int(0);
  pivotX = float(element->attribute("centerX").as_int(0));
  pivotY = float(element->attribute("centerY").as_int(0));
  bool keyed = false;
  // Each pos adds one key at the same time to all six tracks. The updates rely on this: they look
  // up the segment on x alone and use its index and fraction for the other tracks. A pos without
  // alpha keys 0, whereas a part with no pos at all gets 1.
  for (pugi::xml_node k = element->child("pos"); k; k = k.next_sibling("pos")) {
    keyed = true;
    const float t = k.attribute("time").as_float(0);
    x.AddKey(t, k.attribute("x").as_float(0));
    y.AddKey(t, k.attribute("y").as_float(0));
    scaleX.AddKey(t, k.attribute("scaleX").as_float(1));
    scaleY.AddKey(t, k.attribute("scaleY").as_float(1));
    angle.AddKey(t, k.attribute("angle").as_float(0));
    alpha.AddKey(t, k.attribute("alpha").as_float(0));
  }
  if (!keyed) {
    x.AddKey(0, 0);
    y.AddKey(0, 0);
    scaleX.AddKey(0, 1);
    scaleY.AddKey(0, 1);
    angle.AddKey(0, 0);
    alpha.AddKey(0, 1);
  }
  for (MotionValues* track : {&x, &y, &angle, &scaleX, &scaleY}) track->SetType(type);
  // Alpha stays linear whatever the moving type, since a spline can overshoot its keys and a line
  // cannot.
  alpha.SetType(MotionValues::Line);

  sprite = TBatchSprite::Create(order, atlas, name);
  if (!matrixMode) parentSprite->AddChild(sprite);
  sprite->SetLayer(order);
  sprite->name = MUtf8::toWide(name);
  // The centre stays at 0 because the updates already apply the pivot in the matrix.
  sprite->spec.centerX = sprite->spec.centerY = 0;
  // The part takes its pose for time 0 before its sub-parts are built, because their constructors
  // pose themselves too and read this sprite's spec as their parent's state.
  if (!matrixMode) Update(0);

  for (pugi::xml_node sub = element->child("movingPart"); sub; sub = sub.next_sibling("movingPart"))
    children.push_back(new MovingPart(atlas, animation, &sub, parentSprite, &sprite->spec, true,
                                      matrixMode, scaled, s));
  if (!matrixMode) parentSprite->ResortSprites();
}

// Children go first, as their parentSpec points into this part's sprite. The sprite is then
// detached from its parent, if it has one, since the tree may outlive the part.
MovingPart::~MovingPart() {
  for (MovingPart* c : children) delete c;
  if (ownsParentSpec) delete parentSpec;
  if (TSprite* p = sprite ? sprite->GetParent() : nullptr) p->RemoveChild(sprite);
}

void MovingPart::Update(float t) {
  float f = 0;
  const int i = x.Value(t, f);
  // Returning here also skips the sub-parts, so the whole branch keeps its last pose.
  if (i < 0) return;
  const unsigned k = unsigned(i);
  const float a = angle.GetFrame(k, f);
  Matrix m;
  // Rotation and translation are written straight into the matrix; Scale and Move then go in front
  // of them. A point is thus shifted by the pivot, scaled, rotated and moved, in that order. With
  // angle 0, factor 1, pivotX 10, scaleX 2 and x 100, local 15 becomes 5, then 10, then 110, and
  // the pivot itself lands on 100.
  m.m[0][0] = std::cos(a), m.m[0][1] = std::sin(a);
  m.m[1][0] = -std::sin(a), m.m[1][1] = std::cos(a);
  m.m[2][0] = x.GetFrame(k, f) / mapFactor, m.m[2][1] = y.GetFrame(k, f) / mapFactor;
  m.Scale(scaleX.GetFrame(k, f), scaleY.GetFrame(k, f));
  m.Move(-pivotX / mapFactor, -pivotY / mapFactor);
  // Sub-parts compose with this part's state of the previous update.
  for (MovingPart* c : children) c->Update(t);
  TDrawSpec composed(KivoVector2(0, 0), 1, 1);
  // In row-vector form the left matrix acts first: the part's own pose, then the parent's. Only
  // the transform is inherited; alpha comes from the part's own track and factor.
  composed.transform = toTransform(m) * parentSpec->transform;
  composed.alpha = alpha.GetFrame(k, f) * alphaFactor;
  // A clip set on the part stays through the updates.
  composed.clipRect = sprite->spec.clipRect;
  composed.useClipRect = sprite->spec.useClipRect;
  // The spec is overwritten in place, so the pointer that sub-parts hold to it stays valid.
  sprite->spec = composed;
}

void MovingPart::Update(float t, std::vector<Matrix>& stack) {
  float f = 0;
  const int i = x.Value(t, f);
  if (i < 0 || stack.empty()) return;
  const unsigned k = unsigned(i);
  const float a = angle.GetFrame(k, f);
  // The part works on a copy of the parent's matrix, so siblings still find the parent's own on
  // top after the pop below.
  stack.push_back(stack.back());
  {
    // This reference lives only inside the block, because the children's push_back may reallocate
    // the stack and leave it dangling.
    Matrix& top = stack.back();
    top.Move(x.GetFrame(k, f) * scale / mapFactor, y.GetFrame(k, f) * scale / mapFactor);
    const float rotation[3][3] = {
        {std::cos(a), std::sin(a), 0}, {-std::sin(a), std::cos(a), 0}, {0, 0, 1}};
    top.Mul(rotation);
    top.Scale(scaleX.GetFrame(k, f), scaleY.GetFrame(k, f));
    // Offsets and pivot are multiplied by scale here, while the sprite's own size is scaled
    // separately below, so distances between parts grow along with the pictures.
    top.Move(-pivotX * scale / mapFactor, -pivotY * scale / mapFactor);
  }
  for (MovingPart* c : children) c->Update(t, stack);
  // Each child pops what it pushed, or returns before pushing, so the top is this part's matrix
  // again. Children have already composed with this update's pose, unlike in sprite mode.
  sprite->spec.transform = toTransform(stack.back());
  sprite->spec.transform.Scale(scale, scale);
  // The factor may exceed 1, so the product is capped; there is no lower bound.
  sprite->spec.alpha = std::min(alpha.GetFrame(k, f) * alphaFactor, 1.0f);
  stack.pop_back();
}

void MovingPart::Draw(Kivo::Graphics* g, const TDrawSpec& spec) { sprite->Draw(g, spec, -1); }

// Only the factor is stored; it shows from the next Update that poses the part.
void MovingPart::SetAlpha(float a) {
  alphaFactor = a;
  for (MovingPart* c : children) c->SetAlpha(a);
}

// This reaches the part and its direct children. Deeper parts are covered when Animation::SetRect
// calls it for every bone.
void MovingPart::SetRect(Kivo::TRect<int> r) {
  for (TBatchSprite* s : {sprite.get()}) {
    s->spec.clipRect = r;
    s->spec.useClipRect = true;
  }
  for (MovingPart* c : children) {
    c->sprite->spec.clipRect = r;
    c->sprite->spec.useClipRect = true;
  }
}

// The name only locates the part: the image turned is the whole atlas, so other parts drawn from
// it change too. A match returns true even without an image manager, which ends the search.
bool MovingPart::SetHue(const std::string& part, int hue) {
  if (name == part) {
    if (Kivo::ImageManager* images = imageManager())
      images->RotateImageHue(atlas && atlas->atlas ? atlas->atlas->GetImage() : nullptr, hue);
    return true;
  }
  for (MovingPart* c : children)
    if (c->SetHue(part, hue)) return true;
  return false;
}

// Takes "64:32:128:64:5:6" with divisor 2 on a 512x256 sheet to the pixel rectangle 32, 16, 64,
// 32. The texture coordinates run from 0.0625 to 0.1875 both ways, the corners from (0, 0) to (64,
// 32), and the offset stays (5, 6), undivided.
void MovingPart::CreateQuad(Kivo::KivoImage* sheet, const std::string& texture, hgeQuad& q,
                            std::vector<KivoVector2>& corners, KivoVector2& offset, float divisor) {
  const std::vector<double> v = textureNumbers(texture);
  if (!(divisor > 0)) divisor = 1;
  // Without a sheet the size counts as 1, so the texture coordinates come out in pixels.
  const float W = sheet ? float(sheet->GetWidth()) : 1, H = sheet ? float(sheet->GetHeight()) : 1;
  const float px = float(v[0]) / divisor, py = float(v[1]) / divisor;
  const float pw = float(v[2]) / divisor, ph = float(v[3]) / divisor;
  const float left = W > 0 ? px / W : 0, top = H > 0 ? py / H : 0;
  const float right = W > 0 ? (px + pw) / W : 0, bottom = H > 0 ? (py + ph) / H : 0;
  const float uv[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  corners.clear();
  for (int i = 0; i < 4; ++i) {
    q.v[i].tx = uv[i][0];
    q.v[i].ty = uv[i][1];
    for (int& c : q.v[i].colour) c = 255;
    // Corners go top left, top right, bottom right, bottom left, matching uv; Parse depends on 0
    // and 2 being opposite.
    corners.emplace_back((i == 1 || i == 2) ? pw : 0.0f, i >= 2 ? ph : 0.0f);
  }
  offset = KivoVector2(float(v[4]), float(v[5]));
}

void MovingPart::Parse(std::map<std::string, Kivo::SharedItemRef<Kivo::KivoImage>>& images,
                       Kivo::KivoImage* sheet, pugi::xml_node* element) {
  Kivo::ImageManager* manager = imageManager();
  const uint32_t* bits = sheet ? sheet->GetBits() : nullptr;
  if (manager && bits) {
    hgeQuad q;
    std::vector<KivoVector2> corners;
    KivoVector2 offset;
    CreateQuad(sheet, element->attribute("texture").as_string(""), q, corners, offset,
               SpriteFiles::GetFactorMap(false));
    const int W = sheet->GetWidth(), H = sheet->GetHeight();
    // The pixel rectangle is recovered from the texture coordinates, vertex 0 giving its start and
    // vertex 2 its end.
    int x0 = int(float(W) * q.v[0].tx), y0 = int(float(H) * q.v[0].ty);
    int w = int(float(W) * q.v[2].tx - float(W) * q.v[0].tx);
    int h = int(float(H) * q.v[2].ty - float(H) * q.v[0].ty);
    // Only what lies on the sheet is copied.
    if (x0 < 0) w += x0, x0 = 0;
    // Cutting off the part above the sheet shortens the height: y0 -4 with h 20 becomes y0 0 with
    // h 16.
    if (y0 < 0) h += y0, y0 = 0;
    // A rectangle starting past the right or bottom edge gets a size of zero or less here and is
    // rejected by the next test.
    w = std::min(w, W - x0);
    h = std::min(h, H - y0);
    if (w > 0 && h > 0) {
      char label[32];
      std::snprintf(label, sizeof label, "mv%lu", Kivo::Rand(1000000));
      Kivo::SharedItemRef<Kivo::KivoImage> ref = manager->AddSharedImage(label);
      if (!ref.Get()) ref = manager->AddSharedImage(label, new Kivo::KivoImage(), nullptr);
      if (Kivo::KivoImage* img = ref.Get()) {
        img->Create(w, h);
        // Sheet rows are W pixels apart but the cut rows only w, so the copy goes row by row into
        // a tight buffer.
        std::vector<uint32_t> pixels(size_t(w) * size_t(h));
        for (int row = 0; row < h; ++row)
          std::copy(bits + size_t(y0 + row) * size_t(W) + size_t(x0),
                    bits + size_t(y0 + row) * size_t(W) + size_t(x0 + w),
                    pixels.begin() + std::ptrdiff_t(size_t(row) * size_t(w)));
        img->SetBits(pixels.data(), w, h);
        img->PurgeBits(false);
        // A later part of the same name replaces this entry.
        images[element->attribute("name").as_string("")] = ref;
      }
    }
  }
  for (pugi::xml_node sub = element->child("movingPart"); sub; sub = sub.next_sibling("movingPart"))
    Parse(images, sheet, &sub);
}

Animation::Animation(pugi::xml_node* element, std::string file, bool matrix, bool scaled,
                     std::string s)
    : matrixMode(matrix) {
  atlas = TAtlasTexture::Create(file, scaled);
  scale = 1;
  duration = element->attribute("time").as_float(0);
  pivotX = element->attribute("pivotX").as_float(0);
  pivotY = element->attribute("pivotY").as_float(0);
  rootSprite = TSprite::Create(0);
  rootSprite->name = L"Animation: " + MUtf8::toWide(element->attribute("id").as_string(""));
  // Without an atlas the animation stays valid but has no parts.
  if (atlas) {
    for (pugi::xml_node child = element->first_child(); child; child = child.next_sibling()) {
      // Text and comment nodes are skipped; an element of whatever tag name becomes a top-level
      // part.
      if (child.type() != pugi::node_element) continue;
      parts.push_back(new MovingPart(atlas, this, &child, rootSprite, &rootSprite->spec, false,
                                     matrixMode, scaled, s));
    }
  }
  placement.Move(-pivotX, -pivotY);
  mirrored = false;
  // A part registers before its sub-parts, and the stable sort keeps that document order among
  // equal orders.
  std::stable_sort(bones.begin(), bones.end(),
                   [](const MovingPart* a, const MovingPart* b) { return a->order < b->order; });
  if (!matrixMode) rootSprite->ResortSprites();
}

// Only parts are deleted, as they delete their children; bones would free sub-parts twice. The
// root sprite is released after them because their destructors detach from it.
Animation::~Animation() {
  for (MovingPart* p : parts) delete p;
  parts.clear();
  bones.clear();
  atlas.reset();
  rootSprite.reset();
}

void Animation::Update(float t) {
  if (matrixMode) {
    stack.clear();
    Matrix start = placement;
    if (mirrored) {
      const float flip[3][3] = {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
      // The flip goes in front of the placement, so figures mirror about local x 0 before being
      // moved. With pos.x 300 and pivotX 50, local 20 lands on 230 instead of 270.
      start.Mul(flip);
    }
    stack.push_back(start);
    for (MovingPart* p : parts) p->Update(t, stack);
  } else {
    for (MovingPart* p : parts) p->Update(t);
  }
}

void Animation::Draw(Kivo::Graphics* g) {
  if (matrixMode)
    for (MovingPart* b : bones) b->Draw(g, TDrawSpec(KivoVector2(0, 0), 1, 1));
  if (atlas) atlas->DrawTexture(g);
}

void Animation::SetPos(const KivoVector2& pos, bool mirror) {
  if (matrixMode) {
    placement.Identity();
    placement.Move(-pivotX, -pivotY);
    placement.Move(pos.x, pos.y);
  } else {
    Kivo::KivoTransform2D& m = rootSprite->spec.transform;
    // The sign of m00 records the current mirroring, so it is negated only on a change. Repeating
    // a call with mirror true leaves it negative instead of flipping back.
    if ((m.m00 < 0) != mirror) m.m00 = -m.m00;
    m.m20 = pos.x;
    m.m21 = pos.y;
  }
  mirrored = mirror;
}

void Animation::SetPosInstant(const KivoVector2& pos, bool mirror) {
  SetPos(pos, mirror);
  Update(1);
}

// Only the matrix-mode update reads the parts' scale; in sprite mode the value has no visible
// effect.
void Animation::SetScale(float s, bool) {
  scale = s;
  for (MovingPart* b : bones) b->SetScale(s);
}

void Animation::SetAlpha(float a) {
  for (MovingPart* b : bones) b->SetAlpha(a);
}

void Animation::SetRect(Kivo::TRect<int> r) {
  for (MovingPart* b : bones) b->SetRect(r);
}

// Stopping at the first match turns the shared atlas image once per call, even if several parts
// bear the name.
void Animation::SetHue(std::string part, int hue) {
  for (MovingPart* b : bones)
    if (b->SetHue(part, hue)) return;
}

void AnimationManager::Load(const std::string& file, bool matrixMode, bool scaled,
                            std::map<std::string, int>*, std::string s) {
  pugi::xml_document doc;
  if (!SpriteFiles::LoadFile(file, doc)) return;
  for (pugi::xml_node e = doc.child("root").child("Animation"); e; e = e.next_sibling("Animation")) {
    const std::string id = e.attribute("id").as_string("");
    // The first animation keeps the id, whether the repeat comes from this file or an earlier
    // Load. Replacing it would leak the old object and strand pointers already handed out.
    if (animations.count(id)) {
      MPTK::logMessage("Anim already exist%s", id.c_str());
      continue;
    }
    animations[id] = new Animation(&e, file, matrixMode, scaled, s);
  }
}

// The manager keeps ownership; the pointer is good until UnloadAll.
Animation* AnimationManager::getAnimation(const std::string& id) {
  auto it = animations.find(id);
  if (it != animations.end()) return it->second;
  MPTK::logMessage("animation %s not found", id.c_str());
  return nullptr;
}

void AnimationManager::UnloadAll() {
  for (auto& a : animations) delete a.second;
  animations.clear();
}

void AnimationManager::SetHue(std::string part, int hue) {
  for (auto& a : animations) a.second->SetHue(part, hue);
}
