/*
 * Draws lines, rectangles, polygons, images and textured triangles through the engine's pictures,
 * using a state of translation, clip, colour and transform stack that can be saved and restored.
 * Drawing calls go through PreDraw, which selects the render target and hands the display its
 * matrix and clip before anything is sent. Most image calls reduce their arguments to a source
 * rectangle and a Transform, pass these to DrawImageMatrix, and end in SendQuad as four corner
 * positions. Shapes are sent to the picture of the context's own image instead. The current render
 * target and the points of a polygon being filled are static, so all contexts share them.
 */
#include "KivoRavez/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/geometry/KivoRavezTransform.h"
#include "KivoRavez/geometry/Transform.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/util/Saturate.h"
#include "halvex/display/MDisplay.h"
#include "halvex/render/MBatch.h"
#include "halvex/render/MPolygonBatch.h"
#include "halvex/render/MRender.h"

namespace Kivo {

// The image being rendered into, null when there is none. Since all contexts share it, PreDraw of
// one context ends the target another one began.
KivoImage* Graphics::gCurrentRenderTarget = nullptr;
// Set only while PolyFill runs, because the sort comparison receives two indices and no context.
// Two fills must therefore not overlap in time.
const TPoint<int>* Graphics::mPFPoints = nullptr;

namespace {

// Null while there is no application object, so callers test the result before using it.
MDisplay* AppDisplay() { return gKivoAppBase ? gKivoAppBase->GetMDisplay() : nullptr; }

// A colour component as the 0-1 value the pictures take; out-of-range
// components are clamped rather than passed on.
float Unit(int component) { return static_cast<float>(KivoColor::ToByte(component)) / 255.0f; }

// Half of an extent as an integer division.
float IntHalf(int v) { return static_cast<float>(v / 2); }
// The fraction is dropped before halving: 7.9 becomes 7 and then 3, not 3.95.
float IntHalf(float v) { return static_cast<float>(SaturatingInt(v) / 2); }

// Reads the size from img without a test, so callers check for null first.
TRect<int> WholeImage(KivoImage* img) {
  return TRect<int>(0, 0, img->GetWidth(), img->GetHeight());
}

}  // namespace

// --- state -------------------------------------------------------------------

void GraphicsState::CopyStateFrom(const GraphicsState* from) {
  // Copying from itself has to stop here: clearing transformStack below would empty the source as
  // well.
  if (!from || from == this) return;
  destImage = from->destImage;
  image = from->image;
  transX = from->transX;
  transY = from->transY;
  clipRect = from->clipRect;
  color = from->color;
  font = from->font;
  drawMode = from->drawMode;
  colorizeImages = from->colorizeImages;
  writeColoredStrings = from->writeColoredStrings;
  linearBlend = from->linearBlend;
  transformStack.clear();
  for (const MMatrix& m : from->transformStack) transformStack.push_back(m);
}

// Without an application the screen size keeps its initial values; the vertex buffer is allocated
// either way.
void Graphics::InitCommon() {
  batch = new MBatch();
  batch->allocateVertexBuffer(kBatchVertices, 0);
  if (gKivoAppBase) {
    screenWidth = gKivoAppBase->GetWidth();
    screenHeight = gKivoAppBase->GetHeight();
  }
}

// An image that has a picture becomes the target and stays the caller's. In every other case, an
// image without a picture included, destImage is null and the context makes and owns an image
// whose picture serves for drawing shapes.
Graphics::Graphics(KivoImage* img) {
  InitCommon();
  MRender* picture = img ? img->GetRavezImage() : nullptr;
  if (picture) {
    destImage = img;
    image = img;
    ownsImage = false;
    // A lost target is made again at the image's size and then cleared, since its earlier content
    // is gone.
    if (picture->isRenderTargetLost()) {
      picture->makeRenderTarget(img->GetWidth(), img->GetHeight(), true, false, false);
      picture->clearRenderTarget();
    }
  } else {
    destImage = nullptr;
    image = new KivoImage();
    ownsImage = true;
  }
  // Relies on InitCommon having set the screen size. The clip starts at that size for an image
  // target too; ClearClipRect sets it to the target's own size.
  clipRect = TRect<int>(0, 0, screenWidth, screenHeight);
  color = KivoColor(0, 0, 0, 255);
}

// The batch is new, but the image pointer is borrowed: if other owns its image, other has to
// outlive this copy. The saved states of other are not taken over.
Graphics::Graphics(const Graphics& other) : GraphicsState() {
  CopyStateFrom(&other);
  projectionMode = 0;
  InitCommon();
  ownsImage = false;
}

Graphics::~Graphics() {
  if (batch) {
    batch->freeBuffer();
    delete batch;
    batch = nullptr;
  }
  // Only an image made by the constructor is deleted; one passed in or borrowed from another
  // context is left alone.
  if (ownsImage) delete image;
  image = nullptr;
  delete[] activeEdges;
  activeEdges = nullptr;
  stateStack.clear();
  transformStack.clear();
}

// The new element is filled in place from the current state, including the whole transform stack,
// so transforms pushed later vanish with the matching PopState.
void Graphics::PushState() {
  stateStack.emplace_back();
  stateStack.back().CopyStateFrom(this);
}

void Graphics::PopState() {
  // An unmatched PopState leaves the state as it is.
  if (stateStack.empty()) return;
  // The state is copied out before the element is removed, since pop_back destroys the source.
  CopyStateFrom(&stateStack.back());
  stateStack.pop_back();
}

void Graphics::Translate(int dx, int dy) {
  transX += static_cast<float>(dx);
  transY += static_cast<float>(dy);
}

void Graphics::TranslateF(float dx, float dy) {
  transX += dx;
  transY += dy;
}

// Ends rendering into the current target and forgets it. The next PreDraw of a context with a
// target then sees a difference and begins that target again.
void Graphics::Finalize() {
  if (!gCurrentRenderTarget) return;
  if (MRender* picture = gCurrentRenderTarget->GetRavezImage()) picture->endRenderToTarget();
  gCurrentRenderTarget = nullptr;
}

// --- transforms --------------------------------------------------------------

void Graphics::SetTransform(const KivoRavezTransform& t) {
  // ClearTransforms also resets the display's world matrix; the new matrix reaches the display
  // with the next PreDraw.
  ClearTransforms();
  transformStack.push_back(t.GetMMatrix());
}

void Graphics::PushTransform(const KivoRavezTransform& t) {
  const MMatrix top = transformStack.empty() ? MMatrix() : transformStack.back();
  // The new matrix is multiplied onto the previous top, so each entry already holds the whole
  // chain. PreDraw needs only the last entry, and PopTransform needs no inverse.
  transformStack.push_back(t.GetMMatrix() * top);
}

void Graphics::PopTransform() {
  if (!transformStack.empty()) transformStack.pop_back();
}

void Graphics::ClearTransforms() {
  transformStack.clear();
  if (MDisplay* display = AppDisplay()) display->setWorldMatrix(MMatrix(), true);
}

// --- clip --------------------------------------------------------------------

TRect<int> Graphics::TargetRect() const {
  if (destImage) {
    if (MRender* picture = destImage->GetRavezImage())
      return TRect<int>(0, 0, SaturatingInt(picture->getWidth()),
                        SaturatingInt(picture->getHeight()));
  }
  if (gKivoAppBase) return TRect<int>(0, 0, gKivoAppBase->GetWidth(), gKivoAppBase->GetHeight());
  return TRect<int>();
}

// Replaces the clip with the full target: the picture's size when drawing into an image, otherwise
// the application's size, or an empty rectangle without either.
void Graphics::ClearClipRect() { clipRect = TargetRect(); }

// Replaces the clip rather than narrowing it. The translation is truncated to whole pixels, so
// 10.7 moves the rectangle by 10, and the sums are made in long long and saturated so that they
// cannot overflow an int.
void Graphics::SetClipRect(int x, int y, int w, int h, bool extend) {
  const TRect<int> r(SaturatingInt(static_cast<long long>(x) + SaturatingInt(transX)),
                     SaturatingInt(static_cast<long long>(y) + SaturatingInt(transY)), w, h);
  clipRect = TargetRect().Intersection(r);
  if (extend && gKivoAppBase) {
    int gx = 0, gy = 0;
    gKivoAppBase->GetGamePoint(gx, gy);
    // The left edge moves out by gx while the right edge stays. With gx = 80, a clip of x = 0 and
    // width 640 becomes x = -80 and width 720, still ending at 640.
    clipRect.x = SaturatingInt(static_cast<long long>(clipRect.x) - gx);
    clipRect.width = SaturatingInt(static_cast<long long>(clipRect.width) + gx);
  }
}

void Graphics::SetClipRect(const TRect<int>& r) { SetClipRect(r.x, r.y, r.width, r.height, false); }

void Graphics::ClipRect(int x, int y, int w, int h, bool intersect) {
  const TRect<int> r(SaturatingInt(static_cast<long long>(x) + SaturatingInt(transX)),
                     SaturatingInt(static_cast<long long>(y) + SaturatingInt(transY)), w, h);
  // Narrowing example: with a clip of (0, 0, 100, 100) and a translation of (10, 0), the argument
  // (50, 50, 100, 100) becomes (60, 50, 100, 100) and the new clip is (60, 50, 40, 50). With
  // intersect false the rectangle is taken as it is, without a cut to the target.
  clipRect = intersect ? clipRect.Intersection(r) : r;
}

void Graphics::ClipRect(const TRect<int>& r) { ClipRect(r.x, r.y, r.width, r.height, true); }

// Gives the clip in the caller's translated coordinates, the ones ClipRect takes. Passing the
// result back to ClipRect under the same translation therefore leaves the clip unchanged, as long
// as nothing saturates.
TRect<int> Graphics::GetClipRect() {
  TRect<int> r = clipRect;
  r.x = SaturatingInt(static_cast<long long>(r.x) - SaturatingInt(transX));
  r.y = SaturatingInt(static_cast<long long>(r.y) - SaturatingInt(transY));
  return r;
}

// --- PreDraw -----------------------------------------------------------------

void Graphics::PreDraw() {
  MRender* picture = destImage ? destImage->GetRavezImage() : nullptr;
  // The target is switched before the display's matrix and clip are set, so that both are set for
  // the target about to be drawn into. A null destImage just ends the previous target.
  if (destImage != gCurrentRenderTarget) {
    Finalize();  // ends the previous target, if any
    gCurrentRenderTarget = destImage;
    if (picture) picture->beginRenderToTarget();
  } else if (picture && picture->isRenderTargetLost()) {
    // The target is still the current one but its content was lost, so rendering into it is begun
    // again.
    picture->beginRenderToTarget();
  }

  MDisplay* display = AppDisplay();
  if (!display) return;

  // An empty stack has to send the identity explicitly, or the matrix of an earlier drawing call
  // would stay in force. Projection modes other than 0 and 1 leave the display's matrices alone.
  if (transformStack.empty()) {
    const MMatrix identity;
    if (projectionMode == 0)
      display->setWorldMatrix(identity, true);
    else if (projectionMode == 1)
      display->set3dMatrix(identity.m);
  } else {
    const MMatrix top = transformStack.back();
    if (projectionMode == 0) {
      // While the display is in renderTargetMode its world matrix is left as it is in this mode.
      if (!display->renderTargetMode) display->setWorldMatrix(top, true);
    } else if (projectionMode == 1) {
      display->set3dMatrix(top.m);
    }
  }

  // The display takes the right and bottom edges, not a width and height. They are summed in long
  // long because x + width may exceed an int.
  display->setClipRect(true, static_cast<float>(clipRect.x), static_cast<float>(clipRect.y),
                       static_cast<float>(static_cast<long long>(clipRect.x) + clipRect.width),
                       static_cast<float>(static_cast<long long>(clipRect.y) + clipRect.height));
}

// --- lines and rectangles ----------------------------------------------------

void Graphics::SendLine(float x1, float y1, float x2, float y2) {
  MRender* picture = image->GetRavezImage();
  if (!picture) return;
  picture->setTextureQuality(false);
  picture->setAlphaMode(1);
  picture->drawLine(x1, y1, x2, y2, Unit(color.red), Unit(color.green), Unit(color.blue),
                    Unit(color.alpha));
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
  // A fully transparent colour draws nothing, so the call ends before it touches the render
  // target.
  if (!image || color.alpha < 1) return;
  PreDraw();
  SendLine(static_cast<float>(x1) + transX, static_cast<float>(y1) + transY,
           static_cast<float>(x2) + transX, static_cast<float>(y2) + transY);
}

void Graphics::DrawRect(int x, int y, int w, int h) {
  if (!image || color.alpha < 1) return;
  PreDraw();
  if (MRender* picture = image->GetRavezImage()) picture->setAlphaMode(1);
  // The far sides lie at x + w and y + h themselves: with x = 10 and w = 5 the vertical sides run
  // at 10 and 15.
  const int x2 = SaturatingInt(static_cast<long long>(x) + w),
            y2 = SaturatingInt(static_cast<long long>(y) + h);
  // The translation is added by DrawLine, so the corners are passed untranslated. The sides run
  // round the rectangle, each starting where the one before ended.
  DrawLine(x, y, x2, y);
  DrawLine(x2, y, x2, y2);
  DrawLine(x2, y2, x, y2);
  DrawLine(x, y2, x, y);
}

void Graphics::DrawRect(const TRect<int>& r) { DrawRect(r.x, r.y, r.width, r.height); }

void Graphics::FillRect(int x, int y, int w, int h) {
  if (!image || color.alpha < 1) return;
  PreDraw();
  // The rectangle is cut to the clip here as well as by the display. The translation is truncated
  // to whole pixels, the same way SetClipRect does it, so fills and clips given the same
  // coordinates line up.
  const TRect<int> r =
      TRect<int>(SaturatingInt(static_cast<long long>(x) + SaturatingInt(transX)),
                 SaturatingInt(static_cast<long long>(y) + SaturatingInt(transY)), w, h)
          .Intersection(clipRect);
  MRender* picture = image->GetRavezImage();
  if (!picture) return;
  // Draw mode 2 is passed on as alpha mode 2; any other mode gives 1.
  picture->setAlphaMode(drawMode == 2 ? 2 : 1);
  picture->drawRect(static_cast<float>(r.x), static_cast<float>(r.y),
                    static_cast<float>(static_cast<long long>(r.x) + r.width),
                    static_cast<float>(static_cast<long long>(r.y) + r.height), Unit(color.red),
                    Unit(color.green), Unit(color.blue), Unit(color.alpha));
}

void Graphics::FillRect(float x, float y, float w, float h) {
  if (!image || color.alpha < 1) return;
  PreDraw();
  MRender* picture = image->GetRavezImage();
  if (!picture) return;
  // The fractional part of the translation is kept, unlike in the integer overload, and clipping
  // is left to the rectangle PreDraw gave the display.
  const float px = x + transX, py = y + transY;
  picture->drawRect(px, py, static_cast<float>(static_cast<double>(px) + w),
                    static_cast<float>(static_cast<double>(py) + h), Unit(color.red),
                    Unit(color.green), Unit(color.blue), Unit(color.alpha));
}

void Graphics::FillRect(const TRect<int>& r) { FillRect(r.x, r.y, r.width, r.height); }

void Graphics::FillRect(const TRect<double>& r) {
  FillRect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
           static_cast<float>(r.height));
}

// Clearing means painting opaque black through FillRect, so clip and translation apply. The alpha
// of 255 also gets past FillRect's transparency test when the current colour is transparent, and
// that colour is put back afterwards.
void Graphics::ClearRect(int x, int y, int w, int h) {
  const KivoColor saved = color;
  color = KivoColor(0, 0, 0, 255);
  FillRect(x, y, w, h);
  color = saved;
}

void Graphics::ClearRect(const TRect<int>& r) { ClearRect(r.x, r.y, r.width, r.height); }

// --- polygon fill ------------------------------------------------------------

bool Graphics::PFCompareInd(int a, int b) { return mPFPoints[a].y < mPFPoints[b].y; }

bool Graphics::PFCompareActive(const ActiveEdge& a, const ActiveEdge& b) { return a.x < b.x; }

// Adds edge i, which runs from point i to the next one; the last edge runs back to point 0.
// PolyFill calls this only when one end is at or above the row's centre and the other below it, so
// the two y values differ and the division is defined.
void Graphics::PFInsert(int i, int y) {
  if (activeEdgeCount >= polyPointCount) return;  // every edge is in already
  const int j = i < polyPointCount - 1 ? i + 1 : 0;
  const TPoint<int>& a = mPFPoints[i];
  const TPoint<int>& b = mPFPoints[j];
  const TPoint<int>& p = a.y < b.y ? a : b;
  const TPoint<int>& q = a.y < b.y ? b : a;
  ActiveEdge& e = activeEdges[activeEdgeCount++];
  e.dx = static_cast<double>(q.x - static_cast<double>(p.x)) /
         static_cast<double>(q.y - static_cast<double>(p.y));
  // The x where the edge crosses the centre of row y, translation included. An edge from (0, 0) to
  // (10, 10) has dx = 1 and, untranslated in row 3, gives x = 3.5.
  e.x = e.dx * (y + 0.5 - p.y - static_cast<double>(transY)) + p.x + static_cast<double>(transX);
  e.index = i;
}

// An edge that was never added is simply not found. This happens when the clip starts below it:
// PolyFill then meets both of its ends in the first visited row.
void Graphics::PFDelete(int i) {
  for (int k = 0; k < activeEdgeCount; ++k) {
    if (activeEdges[k].index != i) continue;
    std::copy(activeEdges + k + 1, activeEdges + activeEdgeCount, activeEdges + k);
    --activeEdgeCount;
    return;
  }
}

// Fills by scanning rows from top to bottom while keeping the list of edges that cross the current
// row. Points are sorted by y, so edges enter and leave the list as the scan passes their ends;
// the outline may be concave or cross itself.
void Graphics::PolyFill(const TPoint<int>* points, int count) {
  if (!image || color.alpha < 1) return;
  PreDraw();
  // Has to be set before the sort, whose comparison reads the points through it.
  mPFPoints = points;
  polyPointCount = count;
  if (count < 1 || !points) {
    mPFPoints = nullptr;
    return;
  }

  std::vector<int> order(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
  std::sort(order.begin(), order.end(), &Graphics::PFCompareInd);
  delete[] activeEdges;
  // One slot per edge is enough, as a closed polygon has as many edges as points.
  activeEdges = new ActiveEdge[static_cast<size_t>(count)];
  activeEdgeCount = 0;

  const double ty = transY;
  auto rowY = [&](int index) { return points[index].y + ty; };
  const long long clipTop = clipRect.y;
  // Inclusive last row. An empty clip puts it one above clipTop, so the row loop does not run.
  const long long clipBottom = static_cast<long long>(clipRect.y) + clipRect.height - 1;
  const long long clipLeft = clipRect.x;
  const long long clipRight = static_cast<long long>(clipRect.x) + clipRect.width - 1;
  // Rows outside the clip are never visited; both ends fit in an int.
  const double top = std::ceil(rowY(order.front()) - 0.5);
  // A row counts when its centre lies within the polygon's height: points from y = 0 to y = 10
  // without translation give ceil(-0.5) = 0 and floor(9.5) = 9, ten rows.
  const double bottom = std::floor(rowY(order.back()) - 0.5);
  const long long y0 = std::max(clipTop, static_cast<long long>(std::max(top, -4294967296.0)));
  const long long y1 = std::min(clipBottom, static_cast<long long>(std::min(bottom, 4294967296.0)));

  struct Span {
    int y, x, n;
  };
  std::vector<Span> spans;
  size_t next = 0;
  for (long long yy = y0; yy <= y1; ++yy) {
    const int y = static_cast<int>(yy);
    // Takes every point that the scan has passed by this row's centre. In the first visited row
    // this includes all points above the clip, so edges reaching in from above are still added.
    while (next < order.size() && rowY(order[next]) <= y + 0.5) {
      const int i = order[next++];
      const int prev = i > 0 ? i - 1 : count - 1;
      // Both edges meeting at the point are looked at through their other end. If that end is at
      // or above the previous row's centre, the edge is finished; if it is below this row's
      // centre, the edge starts here. An end between the two centres means the edge crosses
      // neither of them and can be left out.
      if (rowY(prev) <= y - 0.5)
        PFDelete(prev);
      else if (rowY(prev) > y + 0.5)
        PFInsert(prev, y);
      const int after = i < count - 1 ? i + 1 : 0;
      if (rowY(after) <= y - 0.5)
        PFDelete(i);
      else if (rowY(after) > y + 0.5)
        PFInsert(i, y);
    }
    // Sorted again for each row, because new edges are appended at the end and crossing edges swap
    // places.
    std::sort(activeEdges, activeEdges + activeEdgeCount, &Graphics::PFCompareActive);
    // Edges are taken in pairs, so the inside lies between the first and second, the third and
    // fourth, and so on. An area covered twice by a self-crossing outline stays empty.
    for (int k = 0; k + 1 < activeEdgeCount; k += 2) {
      const ActiveEdge& left = activeEdges[k];
      const ActiveEdge& right = activeEdges[k + 1];
      // Keeps the pixels whose centre lies between the edges. With left.x = 2.3 and right.x = 5.5
      // the bounds are ceil(1.8) = 2 and floor(5.0) = 5, a span of four pixels.
      const double l = std::max(std::ceil(left.x - 0.5), static_cast<double>(clipLeft));
      const double r = std::min(std::floor(right.x - 0.5), static_cast<double>(clipRight));
      // Once kMaxPolySpans spans are collected, further ones are dropped and the lower part of the
      // shape is not drawn.
      if (l <= r && spans.size() < static_cast<size_t>(kMaxPolySpans)) {
        const int xl = static_cast<int>(l);
        spans.push_back(Span{y, xl, static_cast<int>(static_cast<long long>(r) - xl + 1)});
      }
    }
    // Moves each crossing down to the next row's centre, which is why PFInsert computes x for the
    // row just being handled.
    for (int k = 0; k < activeEdgeCount; ++k) activeEdges[k].x += activeEdges[k].dx;
  }

  // Each span is a line through the centres of its row, from the centre of
  // its first pixel to the centre of the pixel after its last. A line along
  // pixel edges (the row's top, or ending on a pixel's border) is lit on
  // either side depending on the rasteriser and on which way up the target
  // is; this one lights exactly the span's pixels.
  for (const Span& s : spans) {
    const float y = static_cast<float>(s.y) + 0.5f;
    const float x = static_cast<float>(s.x) + 0.5f;
    // For pixels 2 to 5 of row 3 this draws from (2.5, 3.5) to (6.5, 3.5). The translation is
    // already in the span.
    SendLine(x, y, x + static_cast<float>(s.n), y);
  }

  delete[] activeEdges;
  activeEdges = nullptr;
  activeEdgeCount = 0;
  // The points belong to the caller, so the shared pointer must not outlast the call.
  mPFPoints = nullptr;
}

// --- image cores -------------------------------------------------------------

void Graphics::SetImageState(MRender* picture, bool quality) {
  if (colorizeImages)
    picture->setBlitColor(Unit(color.red), Unit(color.green), Unit(color.blue), Unit(color.alpha));
  else
    picture->setBlitColor(1.0f, 1.0f, 1.0f, 1.0f);
  // Draw mode 1 selects alpha mode 0, every other mode 1; FillRect's separate case for mode 2 does
  // not exist for images.
  picture->setAlphaMode(drawMode == 1 ? 0 : 1);
  picture->setTextureQuality(quality);
}

namespace {

// The source cut to the image's right and bottom edges.
TRect<int> CutToImage(TRect<int> s, KivoImage* img) {
  const long long w = img->GetWidth(), h = img->GetHeight();
  // A source that starts beyond the edge gets a negative width, which callers reject as below 1.
  // For an image 100 wide, x = 80 with width 40 is cut to 20, and x = 120 gives -20.
  if (static_cast<long long>(s.x) + s.width > w) s.width = SaturatingInt(w - s.x);
  if (static_cast<long long>(s.y) + s.height > h) s.height = SaturatingInt(h - s.y);
  return s;
}

}  // namespace

void Graphics::SendQuad(MRender* picture, const TRect<int>& s, const KivoMatrix3& m,
                        const float (&local)[8], float x, float y) {
  // The corners of local have to come in the order top left, top right, bottom right, bottom left,
  // matching the source corners passed below. The matrix acts first; the position and the
  // context's translation are added afterwards and are not turned or scaled by it.
  float target[8];
  for (int k = 0; k < 4; ++k) {
    const KivoVector2 p = m * KivoVector2(local[2 * k], local[2 * k + 1]);
    target[2 * k] = p.x + x + transX;
    target[2 * k + 1] = p.y + y + transY;
  }
  const float x1 = static_cast<float>(s.x), y1 = static_cast<float>(s.y);
  const float x2 = static_cast<float>(static_cast<long long>(s.x) + s.width);
  const float y2 = static_cast<float>(static_cast<long long>(s.y) + s.height);
  picture->blitArbitraryQuad(x1, y1, x2, y1, x2, y2, x1, y2, target[0], target[1], target[2],
                             target[3], target[4], target[5], target[6], target[7]);
}

// Here m is in column form, and the source's centre is its origin. Under the identity a 32 by 16
// source at (100, 50) covers x 84 to 116 and y 42 to 58, so callers that mean a top left corner
// add a shift of half the size.
void Graphics::DrawImageMatrix(KivoImage* img, const KivoMatrix3& m, const TRect<int>& src,
                               const TRect<int>&, float x, float y) {
  MRender* picture = img ? img->GetRavezImage() : nullptr;
  if (!picture) return;
  PreDraw();
  const TRect<int> s = CutToImage(src, img);
  if (s.width < 1 || s.height < 1) return;
  SetImageState(picture, true);
  // The halves come from the source after the cut, so a trimmed source is centred on the part that
  // is left.
  const float hw = static_cast<float>(s.width) / 2.0f, hh = static_cast<float>(s.height) / 2.0f;
  const float local[8] = {-hw, -hh, hw, -hh, hw, hh, -hw, hh};
  SendQuad(picture, s, m, local, x, y);
}

void Graphics::DrawImageMatrix(KivoImage* img, const KivoMatrix3& m, const TRect<int>& src,
                               const TRect<int>&, float x, float y, const KivoVector2& anchor) {
  MRender* picture = img ? img->GetRavezImage() : nullptr;
  if (!picture) return;
  PreDraw();
  // Wrapping images may be drawn past their edge.
  const TRect<int> s = img->GetTextureWrappingMode() == 0 ? CutToImage(src, img) : src;
  if (s.width < 1 || s.height < 1) return;
  SetImageState(picture, linearBlend && !img->GetNoBlendOverride());
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  const float ax = anchor.x, ay = anchor.y;
  // The corners are measured from the anchor, which therefore lands on the matrix's position:
  // anchor (0, 0) places the top left corner there, (w / 2, h / 2) the centre.
  const float local[8] = {-ax, -ay, w - ax, -ay, w - ax, h - ay, -ax, h - ay};
  // m is in the sprite tree's row-vector form (position in m20, m21); its
  // transpose maps the corners in the column form SendQuad uses.
  KivoMatrix3 t = m;
  t.Transpose();
  SendQuad(picture, s, t, local, x, y);
}

void Graphics::DrawImageMatrix(KivoImage* img, const KivoMatrix3& m, float x, float y,
                               const KivoVector2& anchor) {
  if (!img) return;
  const TRect<int> src = WholeImage(img);
  DrawImageMatrix(img, m, src, src, x, y, anchor);
}

void Graphics::DrawImageMatrix(KivoImage* img, const KivoMatrix3& m, const TRect<int>& src, float x,
                               float y, const KivoVector2& anchor) {
  if (!img) return;
  DrawImageMatrix(img, m, src, src, x, y, anchor);
}

void Graphics::DrawImageMatrix(KivoImage* img, const KivoMatrix3& m, float x, float y) {
  if (!img) return;
  const TRect<int> src = WholeImage(img);
  DrawImageMatrix(img, m, src, src, x, y);
}

void Graphics::DrawImageMatrix(KivoImage* img, const KivoMatrix3& m, const TRect<int>& src, float x,
                               float y) {
  if (!img) return;
  DrawImageMatrix(img, m, src, src, x, y);
}

// --- the image family --------------------------------------------------------

void Graphics::DrawImage(KivoImage* img, int x, int y) {
  if (!img) return;
  DrawImageF(img, static_cast<float>(x), static_cast<float>(y));
}

void Graphics::DrawImageOld(KivoImage* img, int x, int y) {
  if (!img) return;
  DrawImageFOld(img, static_cast<float>(x), static_cast<float>(y));
}

void Graphics::DrawImageF(KivoImage* img, float x, float y) {
  if (!img) return;
  DrawImageF(img, x, y, WholeImage(img));
}

void Graphics::DrawImageFOld(KivoImage* img, float x, float y) {
  if (!img) return;
  DrawImageFOld(img, x, y, WholeImage(img));
}

void Graphics::DrawImage(KivoImage* img, int x, int y, const TRect<int>& src) {
  if (!img) return;
  DrawImageF(img, static_cast<float>(x), static_cast<float>(y), src);
}

void Graphics::DrawImageOld(KivoImage* img, int x, int y, const TRect<int>& src) {
  if (!img) return;
  DrawImageFOld(img, static_cast<float>(x), static_cast<float>(y), src);
}

// Places a source by its top left corner; w and h only set the shift, not the drawn size. Integer
// halves matter for odd sizes: a source 33 wide has corners at -16.5 and 16.5, is shifted by 16
// and starts at x - 0.5.
void Graphics::DrawAtCorner(KivoImage* img, float x, float y, const TRect<int>& src, int w, int h,
                            bool mirror) {
  Transform t;
  // Mirroring has to precede the shift. A Scale after a translation switches the Transform to its
  // matrix, where scaling drops the translation.
  if (mirror) t.Scale(-1.0f, 1.0f);
  t.Translate(IntHalf(w), IntHalf(h));
  DrawImageMatrix(img, t.GetMatrix(), src, src, x, y);
}

void Graphics::DrawStretched(KivoImage* img, const TRect<int>& dest, const TRect<int>& src,
                             bool mirror) {
  Transform t;
  if (mirror) t.Scale(-1.0f, 1.0f);
  if (dest.width != src.width || dest.height != src.height) {
    // An empty source draws nothing; there is nothing to scale by.
    if (src.width == 0 || src.height == 0) return;
    // Scaling a 20 by 10 source to 40 by 10 uses factors 2 and 1. The corners then reach from -20
    // to 20, and the shift by half the destination moves them to 0 to 40. Like the mirroring, this
    // has to come before the shift.
    t.Scale(static_cast<float>(dest.width) / static_cast<float>(src.width),
            static_cast<float>(dest.height) / static_cast<float>(src.height));
  }
  t.Translate(IntHalf(dest.width), IntHalf(dest.height));
  DrawImageMatrix(img, t.GetMatrix(), src, dest, static_cast<float>(dest.x),
                  static_cast<float>(dest.y));
}

void Graphics::DrawImageF(KivoImage* img, float x, float y, const TRect<int>& src) {
  if (!img) return;
  DrawAtCorner(img, x, y, src, src.width, src.height, false);
}

void Graphics::DrawImageFOld(KivoImage* img, float x, float y, const TRect<int>& src) {
  if (!img) return;
  DrawAtCorner(img, x, y, src, src.width, src.height, false);
}

void Graphics::DrawImage(KivoImage* img, const TRect<int>& dest, const TRect<int>& src) {
  if (!img) return;
  PreDraw();
  DrawStretched(img, dest, src, false);
}

void Graphics::DrawImageOld(KivoImage* img, const TRect<int>& dest, const TRect<int>& src) {
  if (!img) return;
  PreDraw();
  DrawStretched(img, dest, src, false);
}

void Graphics::DrawImage(KivoImage* img, int x, int y, int w, int h) {
  if (!img) return;
  DrawImage(img, TRect<int>(x, y, w, h), WholeImage(img));
}

void Graphics::DrawImageOld(KivoImage* img, int x, int y, int w, int h) {
  if (!img) return;
  DrawImageOld(img, TRect<int>(x, y, w, h), WholeImage(img));
}

void Graphics::DrawImageF(KivoImage* img, float x, float y, float w, float h) {
  if (!img) return;
  PreDraw();
  const TRect<int> src = WholeImage(img);
  Transform t;
  if (w != static_cast<float>(src.width) || h != static_cast<float>(src.height)) {
    if (src.width == 0 || src.height == 0) return;
    t.Scale(w / static_cast<float>(src.width), h / static_cast<float>(src.height));
  }
  // Uses the exact half, so a width of 25 shifts by 12.5; the overload with a source rectangle
  // shifts by 12.
  t.Translate(w * 0.5f, h * 0.5f);
  DrawImageMatrix(img, t.GetMatrix(), src, src, x, y);
}

void Graphics::DrawImageF(KivoImage* img, float x, float y, float w, float h,
                          const TRect<int>& src) {
  if (!img) return;
  PreDraw();
  Transform t;
  if (w != static_cast<float>(src.width) || h != static_cast<float>(src.height)) {
    if (src.width == 0 || src.height == 0) return;
    t.Scale(w / static_cast<float>(src.width), h / static_cast<float>(src.height));
  }
  t.Translate(IntHalf(w), IntHalf(h));
  DrawImageMatrix(img, t.GetMatrix(), src, src, x, y);
}

void Graphics::DrawImageBox(const TRect<int>& dest, KivoImage* img) {
  if (!img) return;
  DrawImageBox(WholeImage(img), dest, img);
}

// Only the corner of dest is used: the source is drawn at its own size, not stretched to the box.
void Graphics::DrawImageBox(const TRect<int>& src, const TRect<int>& dest, KivoImage* img) {
  if (!img || src.width <= 0 || src.height <= 0) return;
  PreDraw();
  Transform t;
  t.Translate(IntHalf(src.width), IntHalf(src.height));
  DrawImageMatrix(img, t.GetMatrix(), src, dest, static_cast<float>(dest.x),
                  static_cast<float>(dest.y));
}

void Graphics::DrawImageBox(const TRect<double>& src, const TRect<double>& dest, KivoImage* img) {
  // Written as a negated comparison so that a NaN extent is rejected too. A positive extent below
  // 1 passes here, truncates to 0 and is turned away by DrawImageMatrix.
  if (!img || !(src.width > 0) || !(src.height > 0)) return;
  PreDraw();
  const TRect<int> s(SaturatingInt(src.x), SaturatingInt(src.y), SaturatingInt(src.width),
                     SaturatingInt(src.height));
  Transform t;
  t.Translate(static_cast<float>(src.width * 0.5), static_cast<float>(src.height * 0.5));
  DrawImageMatrix(img, t.GetMatrix(), s, s, static_cast<float>(dest.x), static_cast<float>(dest.y));
}

void Graphics::DrawImageCircle(KivoImage*, int, int, int) {}

void Graphics::DrawImageCel(KivoImage* img, int x, int y, int col, int row) {
  if (!img) return;
  DrawImageF(img, static_cast<float>(x), static_cast<float>(y), img->GetCelRect(col, row));
}

void Graphics::DrawImageCel(KivoImage* img, const TRect<int>& dest, int col, int row) {
  if (!img) return;
  DrawImage(img, dest, img->GetCelRect(col, row));
}

void Graphics::DrawImageCel(KivoImage* img, int x, int y, int cel) {
  if (!img) return;
  if (img->GetTotalCels() == 1) {
    // At least one column is assumed, as a count of 0 would make the remainder and the division
    // below undefined. With 4 columns, cel 6 is column 2 of row 1.
    const int columns = std::max(img->GetColumns(), 1);
    DrawImageCel(img, x, y, cel % columns, cel / columns);
    return;
  }
  DrawImage(img, x, y, img->GetCelRect(cel));
}

void Graphics::DrawImageCelOld(KivoImage* img, int x, int y, int cel) {
  if (!img) return;
  if (img->GetTotalCels() == 1) {
    const int columns = std::max(img->GetColumns(), 1);
    DrawImageFOld(img, static_cast<float>(x), static_cast<float>(y),
                  img->GetCelRect(cel % columns, cel / columns));
    return;
  }
  DrawImageOld(img, x, y, img->GetCelRect(cel));
}

void Graphics::DrawImageAnim(KivoImage* img, int x, int y, int time) {
  if (!img) return;
  DrawImageF(img, static_cast<float>(x), static_cast<float>(y), img->GetAnimCelRect(time));
}

void Graphics::DrawImageMirror(KivoImage* img, const TRect<int>& dest, const TRect<int>& src,
                               bool mirror) {
  if (!img) return;
  if (!mirror) {
    DrawImage(img, dest, src);
    return;
  }
  // No PreDraw is needed on this path, as DrawImageMatrix calls it before sending the quad.
  DrawStretched(img, dest, src, true);
}

void Graphics::DrawImageMirror(KivoImage* img, int x, int y, bool mirror) {
  if (!img) return;
  DrawImageMirror(img, TRect<int>(x, y, img->GetWidth(), img->GetHeight()), WholeImage(img),
                  mirror);
}

void Graphics::DrawImageMirror(KivoImage* img, int x, int y, const TRect<int>& src, bool mirror) {
  if (!img) return;
  // The destination has the size of the whole image, so a smaller source is enlarged: 32 pixels of
  // an image 64 wide come out 64 wide.
  DrawImageMirror(img, TRect<int>(x, y, img->GetWidth(), img->GetHeight()), src, mirror);
}

void Graphics::DrawImageMirror2(KivoImage* img, int x, int y, const TRect<int>& src, bool mirror) {
  if (!img) return;
  if (!mirror) {
    DrawImage(img, TRect<int>(x, y, img->GetWidth(), img->GetHeight()), src);
    return;
  }
  // The mirrored source keeps its own size here, where DrawImageMirror would stretch it.
  DrawAtCorner(img, static_cast<float>(x), static_cast<float>(y), src, src.width, src.height, true);
}

void Graphics::DrawImageMirrorCel(KivoImage* img, int x, int y, int cel, bool mirror) {
  if (!img) return;
  const TRect<int> src = img->GetCelRect(cel);  // cel modulo the total
  const int cw = img->GetCelWidth(), ch = img->GetCelHeight();
  if (!mirror) {
    DrawImage(img, TRect<int>(x, y, cw, ch), src);
    return;
  }
  // Mirroring happens about the centre, so the cel still covers the same area from (x, y) as the
  // unmirrored one.
  DrawAtCorner(img, static_cast<float>(x), static_cast<float>(y), src, cw, ch, true);
}

void Graphics::DrawImageRotated(KivoImage* img, int x, int y, float angle, const TRect<int>* src) {
  if (!img) return;
  DrawImageRotatedF(img, static_cast<float>(x), static_cast<float>(y), angle, src);
}

void Graphics::DrawImageRotatedF(KivoImage* img, float x, float y, float angle,
                                 const TRect<int>* src) {
  if (!img) return;
  const TRect<int> s = src ? *src : WholeImage(img);
  DrawImageRotatedF(img, x, y, angle, static_cast<float>(s.width) * 0.5f,
                    static_cast<float>(s.height) * 0.5f, src);
}

void Graphics::DrawImageRotated(KivoImage* img, int x, int y, float angle, int cx, int cy,
                                const TRect<int>* src) {
  if (!img) return;
  DrawImageRotatedF(img, static_cast<float>(x), static_cast<float>(y), angle,
                    static_cast<float>(cx), static_cast<float>(cy), src);
}

void Graphics::DrawImageRotatedOld(KivoImage* img, int x, int y, float angle, int cx, int cy,
                                   const TRect<int>* src) {
  if (!img) return;
  DrawImageRotatedFOld(img, static_cast<float>(x), static_cast<float>(y), angle,
                       static_cast<float>(cx), static_cast<float>(cy), src);
}

void Graphics::DrawImageRotatedF(KivoImage* img, float x, float y, float angle, float, float,
                                 const TRect<int>* src) {
  if (!img) return;
  const TRect<int> s = src ? *src : WholeImage(img);
  Transform t;
  // The angle is in degrees. Rotating before the shift turns the source about its own centre,
  // because its corners are centred on the origin at that moment. At 90 degrees the right edge
  // ends up at the smallest y.
  t.RotateDeg(angle);
  t.Translate(IntHalf(s.width), IntHalf(s.height));
  DrawImageMatrix(img, t.GetMatrix(), s, s, x, y);
}

void Graphics::DrawImageRotatedFOld(KivoImage* img, float x, float y, float angle, float cx,
                                    float cy, const TRect<int>* src) {
  if (!img) return;
  const TRect<int> s = src ? *src : WholeImage(img);
  Transform t;
  // The first shift moves the point the rotation turns about away from the source's centre, and
  // the shift back follows the rotation. With cx = cy = 0 the result equals that of
  // DrawImageRotatedF.
  t.Translate(cx, cy);
  t.RotateDeg(angle);
  t.Translate(-cx, -cy);
  t.Translate(IntHalf(s.width), IntHalf(s.height));
  DrawImageMatrix(img, t.GetMatrix(), s, s, x, y);
}

// No half-size shift is added: with an identity transform, (x, y) is where the centre of the image
// lands, not its corner.
void Graphics::DrawImageTransformF(KivoImage* img, const Transform& t, float x, float y) {
  if (!img) return;
  const TRect<int> src = WholeImage(img);
  DrawImageMatrix(img, t.GetMatrix(), src, src, x, y);
}

void Graphics::DrawImageTransformF(KivoImage* img, const Transform& t, const TRect<int>& src,
                                   float x, float y) {
  if (!img) return;
  DrawImageMatrix(img, t.GetMatrix(), src, src, x, y);
}

// --- triangles ---------------------------------------------------------------

void Graphics::DrawTriangleTex(KivoImage* img, const KivoTriVertex&, const KivoTriVertex&,
                               const KivoTriVertex&) {
  // The batch is opened and closed on the picture with nothing in it.
  Graphics::DrawTrianglesTex(img, nullptr, 0);
}

void Graphics::DrawTrianglesTex(KivoImage* img, const KivoTriVertex (*triangles)[3], int count) {
  if (!img) return;
  PreDraw();
  MRender* picture = img->GetRavezImage();
  if (!picture || !batch) return;
  SetImageState(picture, linearBlend && !img->GetNoBlendOverride());
  // beginBatch and endBatch stay paired for a null list or a count of 0 as well; the loop
  // condition then skips all triangles.
  batch->beginBatch(picture);
  MPolygonBatch* polygons = batch->getPolygonBatch();
  for (int k = 0; triangles && polygons && k < count; ++k) {
    const KivoTriVertex* t = triangles[k];
    // The top byte of a vertex colour is its alpha. A triangle is skipped only when all three are
    // 0.
    const bool visible =
        (t[0].color >> 24) != 0 || (t[1].color >> 24) != 0 || (t[2].color >> 24) != 0;
    if (!visible || !picture->isSpliced()) continue;
    // The fourth corner repeats the third: one quad that is a triangle.
    const KivoTriVertex* corner[4] = {&t[0], &t[1], &t[2], &t[2]};
    float positions[8], uvs[8];
    for (int c = 0; c < 4; ++c) {
      // Vertex positions go out as given; transX and transY are not added to them.
      positions[2 * c] = corner[c]->x;
      positions[2 * c + 1] = corner[c]->y;
      // The polygon batch takes texture positions in 0-1 of the picture.
      uvs[2 * c] = corner[c]->u;
      uvs[2 * c + 1] = corner[c]->v;
    }
    // One colour serves the whole triangle, taken from its first vertex. A packed 0x80FF0000 gives
    // red 1, green 0, blue 0 and alpha of about 0.5.
    const unsigned int packed = t[0].color;
    const float rgba[4] = {static_cast<float>((packed >> 16) & 0xFF) / 255.0f,
                           static_cast<float>((packed >> 8) & 0xFF) / 255.0f,
                           static_cast<float>(packed & 0xFF) / 255.0f,
                           static_cast<float>(packed >> 24) / 255.0f};
    // Corners 2 and 3 coincide, so the second index triple has no area and only the first one
    // shows.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    polygons->add(picture, positions, uvs, 8, kIndices, 6, rgba);
  }
  batch->endBatch();
}

}  // namespace Kivo
