// The drawing context every widget, window and sprite draws through. A
// context draws on the screen or into a render-target image. It carries a
// draw state (translation, clip, colour, font, blend mode, flags and a stack
// of world transforms), a stack of saved states and a quad batch of its own.
//
// Before each draw the context brings the display in line with itself
// (PreDraw): its render target, its world transform and its clip. Only one
// picture renders to a target at a time; the first draw of a context on
// another target (or on the screen) ends the previous one, and Finalize ends
// the last. Main (rendering) thread only.
#pragma once

#include <deque>
#include <list>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoMatrix3.h"
#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "halvex/core/MMatrix.h"

class MBatch;
class MRender;

namespace Kivo {

class KivoImage;
class KivoFont;
class KivoAtlas;
class KivoAtlasPart;
class KivoSpine;
class KivoRavezTransform;
class Transform;

// A corner of a textured triangle: target position, texture position in 0-1
// and a colour packed as 0xAARRGGBB.
struct KivoTriVertex {
  float x = 0.0f;
  float y = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
  unsigned int color = 0;
};

// The copyable draw state.
class GraphicsState {
 public:
  GraphicsState() = default;

  // Takes every member of from except the projection mode.
  void CopyStateFrom(const GraphicsState* from);

  KivoImage* destImage = nullptr;  // render target drawn into; null is the screen
  KivoImage* image = nullptr;      // lines and rectangles go through its picture
  float transX = 0.0f;
  float transY = 0.0f;
  TRect<int> clipRect;  // in target (already translated) coordinates
  KivoColor color;
  KivoFont* font = nullptr;
  // 1 additive; 2, for fills only, premultiplied: a fill of a dark colour
  // on a clear render target keeps its own alpha; anything else normal
  // blending.
  int drawMode = 0;
  bool colorizeImages = false;
  bool writeColoredStrings = false;
  bool linearBlend = false;
  int projectionMode = 0;              // 0 world matrix, 1 the 3D matrix
  std::deque<MMatrix> transformStack;  // the back is in force
};

class Graphics : public GraphicsState {
 public:
  static constexpr int kBatchVertices = 500;
  static constexpr int kMaxPolySpans = 8192;

  // An image with a picture becomes the render target; without one (or with
  // none) the context draws on the screen through an empty image of its own.
  explicit Graphics(KivoImage* image = nullptr);
  // The other's state (not its projection mode, which starts at 0 here), a
  // batch of its own, no saved states, and no image of its own.
  Graphics(const Graphics& other);
  Graphics& operator=(const Graphics&) = delete;
  // Virtual so that contexts that record or redirect drawing can be deleted
  // through this type.
  virtual ~Graphics();

  virtual void PushState();
  // Nothing to restore leaves the state as it is.
  virtual void PopState();
  virtual void SetFont(KivoFont* f) { font = f; }
  virtual KivoFont* GetFont() { return font; }
  virtual void SetColor(const KivoColor& c) { color = c; }
  virtual KivoColor& GetColor() { return color; }
  virtual void SetDrawMode(int mode) { drawMode = mode; }
  virtual int GetDrawMode() { return drawMode; }
  virtual void SetColorizeImages(bool on) { colorizeImages = on; }
  virtual bool GetColorizeImages() { return colorizeImages; }
  virtual void SetWriteColoredStrings(bool on) { writeColoredStrings = on; }
  virtual bool GetWriteColoredStrings() { return writeColoredStrings; }
  virtual void SetLinearBlend(bool on) { linearBlend = on; }
  virtual bool GetLinearBlend() { return linearBlend; }

  // Replaces the stack by t's matrix.
  virtual void SetTransform(const KivoRavezTransform& t);
  // Empties the stack and gives the display the identity.
  virtual void ClearTransforms();
  // Pushes t's matrix combined with the top, so that t acts first.
  virtual void PushTransform(const KivoRavezTransform& t);
  // Nothing to pop leaves the stack as it is.
  virtual void PopTransform();
  virtual void Translate(int dx, int dy);
  virtual void TranslateF(float dx, float dy);
  virtual void SetProjectionMode(int mode) { projectionMode = mode; }

  // The whole target.
  virtual void ClearClipRect();
  // The target cut to (x, y, w, h) in the caller's coordinates; extend widens
  // it to the left by the application's game point x.
  virtual void SetClipRect(int x, int y, int w, int h, bool extend = false);
  virtual void SetClipRect(const TRect<int>& r);
  // The clip cut to (x, y, w, h); without intersect the rectangle replaces
  // the clip unchecked.
  virtual void ClipRect(int x, int y, int w, int h, bool intersect = true);
  virtual void ClipRect(const TRect<int>& r);
  // The clip in the caller's coordinates.
  virtual TRect<int> GetClipRect();

  // Lines and rectangles in the current colour; nothing without an image or
  // with an alpha below 1.
  virtual void DrawLine(int x1, int y1, int x2, int y2);
  virtual void DrawRect(int x, int y, int w, int h);
  virtual void DrawRect(const TRect<int>& r);
  // Cut to the clip; a rectangle outside it is still sent, with no area.
  virtual void FillRect(int x, int y, int w, int h);
  // Not cut to the clip and with the blend mode of the previous draw.
  virtual void FillRect(float x, float y, float w, float h);
  virtual void FillRect(const TRect<int>& r);
  virtual void FillRect(const TRect<double>& r);
  // Opaque black.
  virtual void ClearRect(int x, int y, int w, int h);
  virtual void ClearRect(const TRect<int>& r);
  // Even-odd fill of a polygon (convex or not) with pixel centres at
  // half-integer positions, cut to the clip, at most kMaxPolySpans spans.
  virtual void PolyFill(const TPoint<int>* points, int count);

  // Texts in the context's font, colour, draw mode and translation; each
  // draws nothing without a font and its renderer. Justification 0 centres
  // in width, 1 right-aligns.
  virtual void DrawString(const std::wstring& text, int x, int y);
  virtual void DrawStringOld(const std::wstring& text, int x, int y);
  // WriteString with the colour codes skipped, oldColor passed on.
  virtual void DrawStringColor(const std::wstring& text, int x, int y, int oldColor);
  // The font's own colour with the context's alpha.
  virtual void DrawStringClipped(const std::wstring& text, int x, int y);
  // The drawn (or, without draw, measured) width. With writeColoredStrings
  // a caret starts an eight-character code ("^RRGGBB^", "^oldclr^") that is
  // skipped, "^^" is one caret, and a caret with six or fewer characters
  // after it ends the text. length < 0 runs to the end.
  virtual int WriteString(const std::wstring& text, int x, int y, int width, int justification,
                          bool draw, int offset, int length, int oldColor);
  // The same with the codes applied: the colour changes after each segment.
  virtual int WriteStringOld(const std::wstring& text, int x, int y, int width, int justification,
                             bool draw, int offset, int length, int oldColor);
  // Heights of word-wrapped text; lineSpacing -1 is the font's own.
  virtual int WriteWordWrapped(const TRect<int>& r, const std::wstring& text, int lineSpacing,
                               int justification, bool draw);
  virtual int WriteWordWrapped(const std::wstring& text, int x, int y, int width, int lineSpacing,
                               int justification, bool draw);
  virtual int GetWordWrappedHeight(const std::wstring& text, const TRect<int>& r, int lineSpacing,
                                   int justification);
  virtual int GetWordWrappedHeight(const std::wstring& text, int width, int lineSpacing,
                                   int justification);
  // vAlign -1 top, 0 middle, anything else bottom of r.
  virtual void DrawCenteredWord(TRect<int> r, const std::wstring& text, int lineSpacing,
                                int justification, int vAlign);

  // Images. Every one does nothing for a null image.
  virtual void DrawImage(KivoImage* img, int x, int y);
  // The posed skeleton with its origin at (x, y); nothing for a null one.
  virtual void DrawSpine(KivoSpine* spine, int x, int y);
  virtual void DrawImageOld(KivoImage* img, int x, int y);
  virtual void DrawImage(KivoImage* img, int x, int y, const TRect<int>& src);
  virtual void DrawImageOld(KivoImage* img, int x, int y, const TRect<int>& src);
  // src stretched to dest.
  virtual void DrawImage(KivoImage* img, const TRect<int>& dest, const TRect<int>& src);
  virtual void DrawImageOld(KivoImage* img, const TRect<int>& dest, const TRect<int>& src);
  virtual void DrawImage(KivoImage* img, int x, int y, int w, int h);
  virtual void DrawImageOld(KivoImage* img, int x, int y, int w, int h);
  virtual void DrawImageF(KivoImage* img, float x, float y);
  virtual void DrawImageFOld(KivoImage* img, float x, float y);
  virtual void DrawImageF(KivoImage* img, float x, float y, const TRect<int>& src);
  virtual void DrawImageFOld(KivoImage* img, float x, float y, const TRect<int>& src);
  virtual void DrawImageF(KivoImage* img, float x, float y, float w, float h,
                          const TRect<int>& src);
  virtual void DrawImageF(KivoImage* img, float x, float y, float w, float h);
  // The source at its own size at dest's corner.
  virtual void DrawImageBox(const TRect<int>& dest, KivoImage* img);
  virtual void DrawImageBox(const TRect<int>& src, const TRect<int>& dest, KivoImage* img);
  virtual void DrawImageBox(const TRect<double>& src, const TRect<double>& dest, KivoImage* img);
  // Atlas parts through the atlas's own batch, flushed once per call. The
  // single part goes through its matrix (column form, no translation of
  // the context); the list through each part's draw state, colourised.
  virtual void DrawAtlas(KivoAtlas* atlas, KivoAtlasPart* part);
  virtual void DrawAtlas(KivoAtlas* atlas, std::vector<KivoAtlasPart*>* parts);
  // Draws nothing.
  virtual void DrawImageCircle(KivoImage* img, int x, int y, int radius);
  virtual void DrawImageCel(KivoImage* img, int x, int y, int col, int row);
  virtual void DrawImageCel(KivoImage* img, const TRect<int>& dest, int col, int row);
  virtual void DrawImageCel(KivoImage* img, int x, int y, int cel);
  virtual void DrawImageCelOld(KivoImage* img, int x, int y, int cel);
  virtual void DrawImageAnim(KivoImage* img, int x, int y, int time);
  virtual void DrawImageMirror(KivoImage* img, int x, int y, bool mirror);
  virtual void DrawImageMirror(KivoImage* img, int x, int y, const TRect<int>& src, bool mirror);
  virtual void DrawImageMirror(KivoImage* img, const TRect<int>& dest, const TRect<int>& src,
                               bool mirror);
  virtual void DrawImageMirror2(KivoImage* img, int x, int y, const TRect<int>& src, bool mirror);
  virtual void DrawImageMirrorCel(KivoImage* img, int x, int y, int cel, bool mirror);
  // Angles in degrees; without src the whole image.
  virtual void DrawImageRotated(KivoImage* img, int x, int y, float angle,
                                const TRect<int>* src = nullptr);
  virtual void DrawImageRotated(KivoImage* img, int x, int y, float angle, int cx, int cy,
                                const TRect<int>* src = nullptr);
  virtual void DrawImageRotatedOld(KivoImage* img, int x, int y, float angle, int cx, int cy,
                                   const TRect<int>* src = nullptr);
  virtual void DrawImageRotatedF(KivoImage* img, float x, float y, float angle,
                                 const TRect<int>* src = nullptr);
  // Turns about the source's centre; cx and cy are not used.
  virtual void DrawImageRotatedF(KivoImage* img, float x, float y, float angle, float cx, float cy,
                                 const TRect<int>* src = nullptr);
  virtual void DrawImageRotatedFOld(KivoImage* img, float x, float y, float angle, float cx,
                                    float cy, const TRect<int>* src = nullptr);
  virtual void DrawImageTransformF(KivoImage* img, const Transform& t, float x, float y);
  virtual void DrawImageTransformF(KivoImage* img, const Transform& t, const TRect<int>& src,
                                   float x, float y);
  virtual void DrawTriangleTex(KivoImage* img, const KivoTriVertex& a, const KivoTriVertex& b,
                               const KivoTriVertex& c);
  virtual void DrawTrianglesTex(KivoImage* img, const KivoTriVertex (*triangles)[3], int count);
  // The anchored forms: corner (0, 0) of the source sits at -anchor before m.
  virtual void DrawImageMatrix(KivoImage* img, const KivoMatrix3& m, float x, float y,
                               const KivoVector2& anchor);
  virtual void DrawImageMatrix(KivoImage* img, const KivoMatrix3& m, const TRect<int>& src, float x,
                               float y, const KivoVector2& anchor);
  virtual void DrawImageMatrix(KivoImage* img, const KivoMatrix3& m, const TRect<int>& src,
                               const TRect<int>& dest, float x, float y, const KivoVector2& anchor);
  // The centred forms: the source's centre sits at the origin before m.
  virtual void DrawImageMatrix(KivoImage* img, const KivoMatrix3& m, float x, float y);
  virtual void DrawImageMatrix(KivoImage* img, const KivoMatrix3& m, const TRect<int>& src, float x,
                               float y);
  virtual void DrawImageMatrix(KivoImage* img, const KivoMatrix3& m, const TRect<int>& src,
                               const TRect<int>& dest, float x, float y);

  // Render target, world transform and clip to the display.
  virtual void PreDraw();

  // Ends rendering into the current render target, if any.
  static void Finalize();

  // The image whose picture is the current render target.
  static KivoImage* gCurrentRenderTarget;
  // The polygon being filled, for the sort comparisons.
  static const TPoint<int>* mPFPoints;

  MBatch* GetBatch() const { return batch; }
  bool OwnsImage() const { return ownsImage; }
  int GetScreenWidth() const { return screenWidth; }
  int GetScreenHeight() const { return screenHeight; }
  size_t GetStateDepth() const { return stateStack.size(); }

 protected:
  struct ActiveEdge {
    double x;
    double dx;
    int index;
  };

  std::list<GraphicsState> stateStack;
  MBatch* batch = nullptr;
  int screenWidth = 0;
  int screenHeight = 0;
  ActiveEdge* activeEdges = nullptr;
  int activeEdgeCount = 0;
  int polyPointCount = 0;
  bool ownsImage = false;

 private:
  void InitCommon();
  // The full target: the destination picture's size, else the application's.
  TRect<int> TargetRect() const;
  // src by the centred core with its top-left corner at (x, y), turned about
  // (w/2, h/2); mirrored left to right when asked.
  void DrawAtCorner(KivoImage* img, float x, float y, const TRect<int>& src, int w, int h,
                    bool mirror);
  // src by the centred core into dest, scaled when the sizes differ;
  // mirrored left to right when asked.
  void DrawStretched(KivoImage* img, const TRect<int>& dest, const TRect<int>& src, bool mirror);
  // Blit colour, blend mode and filtering of an image draw.
  void SetImageState(MRender* picture, bool quality);
  // The picture's s onto the local corners (top-left, top-right,
  // bottom-right, bottom-left) mapped through m and placed at (x, y) plus
  // the translation.
  void SendQuad(MRender* picture, const TRect<int>& s, const KivoMatrix3& m,
                const float (&local)[8], float x, float y);
  void SendLine(float x1, float y1, float x2, float y2);
  void PFInsert(int i, int y);
  void PFDelete(int i);
  static bool PFCompareInd(int a, int b);
  static bool PFCompareActive(const ActiveEdge& a, const ActiveEdge& b);
};

// Saves a context's state for the length of a scope.
class GraphicsAutoState {
 public:
  explicit GraphicsAutoState(Graphics* g) : mGraphics(g) {
    if (mGraphics) mGraphics->PushState();
  }
  ~GraphicsAutoState() {
    if (mGraphics) mGraphics->PopState();
  }
  GraphicsAutoState(const GraphicsAutoState&) = delete;
  GraphicsAutoState& operator=(const GraphicsAutoState&) = delete;

 private:
  Graphics* mGraphics;
};

}  // namespace Kivo
