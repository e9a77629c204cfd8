/*
 * Moves a popup window sideways in and out of the screen, dims what lies behind it, and composes
 * and caches window background pictures. SetFlySpeed turns a speed into a parabola, UpdateF steps
 * mFlyPos along it, and FlyX and Draw derive the window's x and the fade from that one value. Hide
 * only switches the fly state; later updates carry the window out, then take it from its parent or
 * the stage. CreateWindowBackground stands apart from the widget: it tries the cache file first,
 * else draws the XML layout into a render target and saves the result.
 */
#include "game/shell/windows/FlyingWindow.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <vector>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/PathUtils.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/shell/contract/ShellServices.h"
#include "halvex/core/MPTK.h"
#include "halvex/render/MRender.h"

namespace Kivo {

namespace {

constexpr float kFlyUnitsPerSecond = 100.0f;
constexpr int kFadeMax = 166;
constexpr float kOvershoot = 0.2f;

int ScreenWidth() { return gKivoAppBase ? gKivoAppBase->GetWidth() : 0; }
int ScreenHeight() { return gKivoAppBase ? gKivoAppBase->GetHeight() : 0; }

}  // namespace

FlyingWindow::FlyingWindow() { InitializeBase(true); }

FlyingWindow::~FlyingWindow() = default;

void FlyingWindow::InitializeBase(bool fromLeft) {
  // The constructor runs this class's own steps, never a subclass's.
  FlyingWindow::SetFullScreen();
  mAddedToParent = false;
  mFlyState = kFlyingIn;
  // Set before SetFlySpeed, whose Move goes through FlyX and needs to know the side.
  mFromLeft = fromLeft;
  mFading = true;
  mReturnCode = 0;
  FlyingWindow::SetFlySpeed(35);
  mFadeAlpha = 0;
}

// If the speed is already 35, SetFlySpeed returns early without moving the window, so the Move at
// the end is what applies a changed side.
void FlyingWindow::Initialization(bool fromLeft) {
  SetFullScreen();
  mAddedToParent = false;
  mFlyState = kFlyingIn;
  mFromLeft = fromLeft;
  mFading = true;
  mReturnCode = 0;
  SetFlySpeed(35);
  mFadeAlpha = 0;
  Move(FlyX(), mY);  // a window turned to the right side starts there
}

void FlyingWindow::SetFlySpeed(int speed) {
  if (static_cast<float>(speed) == mFlySpeed) return;
  if (speed <= 0) {
    MPTK::logMessage("FlyingWindow: fly speed %d refused", speed);
    return;
  }
  const float width = static_cast<float>(ScreenWidth());
  mFlySpeed = static_cast<float>(speed);
  mFlyPos = -mFlySpeed;
  const float square = static_cast<float>(speed * speed);
  const float c = std::sqrt(square + 4.0f * square / kOvershoot);
  mFlyLin = -(mFlySpeed + c) * width / (2.0f * square / kOvershoot);
  // Without an app the width is 0; the test avoids 0 / 0, and FlyX then yields the rest position.
  mFlyQuad = width > 0 ? -(mFlyLin * mFlyLin) / (kOvershoot * width) : 0.0f;
  // On its path from the start, not where the previous speed left it.
  Move(FlyX(), mY);
}

// The right side mirrors the path: with rest x 0 and width 1000, a start offset near -1000 becomes
// one near +1000.
int FlyingWindow::FlyX() const {
  const float offset = mFlyQuad * mFlyPos * mFlyPos + mFlyLin * mFlyPos;
  const int shift = static_cast<int>(offset);
  return mRestRect.x + (mFromLeft ? shift : -shift);
}

// The rest rectangle is kept apart from the widget's own x, so a resize in mid-flight stays on the
// path.
void FlyingWindow::SetRect(TRect<int> rect) {
  mRestRect = rect;
  Resize(FlyX(), rect.y, rect.width, rect.height);
}

void FlyingWindow::SetFullScreen() { SetRect(0, 0, ScreenWidth(), ScreenHeight()); }

void FlyingWindow::AddedToManager(WidgetManager* manager) { Widget::AddedToManager(manager); }

void FlyingWindow::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  // Covered by a full-screen actor: it comes back, so it stays alive.
  VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage();
  if (!mAddedToParent && stage->IsActorWidget(this)) return;
  // From here the window gives itself up to SafeDeleteWidget, so its creator must not delete it
  // too.
  RemoveAllWidgets(false, false);
  if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(this);
}

void FlyingWindow::UpdateF(float seconds) {
  Widget::UpdateF(seconds);
  if (mFlyState == kFlyingIn) {
    mFlyPos += kFlyUnitsPerSecond * seconds;
    if (mFlyPos >= 0) {
      mFlyPos = 0;
      mFlyState = kIdle;
      Move(mRestRect.x, mY);
      OnFlyEnd(true);
    } else {
      Move(FlyX(), mY);
    }
  } else if (mFlyState == kFlyingOut) {
    mFlyPos -= kFlyUnitsPerSecond * seconds;
    Move(FlyX(), mY);
    // Ten units beyond the start position: at speed 35 and width 1000 the flight ends at -45,
    // about 1858 pixels from rest.
    if (mFlyPos <= -mFlySpeed - 10) {
      // Idle before the hook and the removal, so a further update cannot remove the window a
      // second time.
      mFlyState = kIdle;
      OnFlyEnd(false);
      if (mAddedToParent) {
        if (mParent) mParent->RemoveWidget(this);
      } else {
        // Only this window goes, wherever it stands on the stage.
        VoruZuvuder::Stage::GetCenterStage()->PopActor(this, mReturnCode, 0);
      }
      return;
    }
  }
  MarkDirty();
}

void FlyingWindow::Draw(Graphics* g) {
  if (mFading) {
    const int w = ScreenWidth(), h = ScreenHeight();
    // Clip rectangles are in the caller's coordinates: the screen's origin.
    const TPoint<int> abs = GetAbsPos();
    g->Translate(-abs.x, -abs.y);
    g->SetClipRect(0, 0, w, h);
    // Follows the fly position: at speed 35, -35 gives 0, -17.5 gives 83 and 0 gives kFadeMax.
    // Past -35 on the way out it turns negative, hence the clamp below. SetFlySpeed refuses speeds
    // of 0 and below, which keeps the divisor positive.
    mFadeAlpha = static_cast<int>((mFlySpeed + mFlyPos) * kFadeMax / mFlySpeed);
    if (mFadeAlpha >= 1) {
      g->SetColor(KivoColor(0, 0, 0, mFadeAlpha));
      g->FillRect(0, 0, w, h);
    }
    if (mFadeAlpha < 0) mFadeAlpha = 0;
    // Set while the origin is still the screen's, so mClipMargin widens the clip on both sides of
    // the screen and not of the flying window.
    g->SetClipRect(-mClipMargin, 0, w + mClipMargin, h);
    g->Translate(abs.x, abs.y);
  }
  DrawEmbeded(g);
}

void FlyingWindow::DrawCentredText(Graphics* g, KivoFont* font, const TRect<int>& rect,
                                   const KivoString& text, float scale) {
  if (!font) return;
  font->SetScale(scale);
  g->SetFont(font);
  g->DrawCenteredWord(rect, text, -1, 0, 0);
  // The font object is shared, and other drawing code uses it without setting a scale.
  font->SetScale(1.0f);
}

void FlyingWindow::DrawFittedText(Graphics* g, KivoFont* font, const TRect<int>& rect,
                                  const KivoString& text, float* fit) {
  if (!font) return;
  // Measured at scale 1 and then kept by the caller: a text 300 high in a rectangle 240 high gives
  // 0.8. A caller that changes the text or rectangle must put *fit back to 0.
  if (*fit == 0) {
    font->SetScale(1.0f);
    g->SetFont(font);
    const int h = g->GetWordWrappedHeight(text, rect.width, -1, 0);
    *fit = h > rect.height && h > 0 ? static_cast<float>(rect.height) / static_cast<float>(h) : 1.0f;
  }
  DrawCentredText(g, font, rect, text, *fit);
}

// Returns the scale for a title on one line, measured at scale 1. With a factor of 1 the margin is
// 4, so a 500 wide title in a 400 wide rectangle gets 396 / 500 = 0.792. With mIsRetina and no
// phone, short titles also grow, up to 1.5; elsewhere a title that fits stays at 1.
float FlyingWindow::TitleCentering(TRect<int> rect, KivoString title) {
  KivoFont* font = FONT_ZEZOZ_IVU_70;
  if (!font) return 1.0f;
  font->SetScale(1.0f);
  const float width = static_cast<float>(font->StringWidth(title));
  TInstances& inst = TInstances::GetTInst();
  const float factor = inst.GetFactorMap(false);
  const float margin = factor > 0 ? 4.0f / factor : 4.0f;
  if (width <= 0) return 1.0f;
  const float fit = (static_cast<float>(rect.width) - margin) / width;
  if (inst.mIsRetina && !inst.mIsPhone) return fit > 1.5f ? 1.5f : fit;
  return width > static_cast<float>(rect.width) ? fit : 1.0f;
}

namespace {

// The first "%d" takes the number and the rest stays as written: a layout's
// name can reach here from downloaded offers, so it is never a printf format.
std::string ShowNumber(std::string format) {
  // "bg%d" becomes "bg1", then "bg2"; the count is shared by the windows that use it. A name
  // without "%d" comes back unchanged and uses up no number.
  const size_t at = format.find("%d");
  if (at == std::string::npos) return format;
  // A counter, not a random draw: two pictures never share a name.
  static int next = 0;
  return format.replace(at, 2, std::to_string(++next));
}

SharedItemRef<KivoImage> CommonTexture(const std::string& name) {
  return TResourceManager::GetInstance()->GetCommonTexture(name);
}

// The fallback serves only a missing attribute; pugixml reads one that is present but not a number
// as 0.
int IntAttr(const pugi::xml_node& node, const char* name, int fallback) {
  pugi::xml_attribute a = node.attribute(name);
  return a ? a.as_int(fallback) : fallback;
}

// Draws the layout into the picture, which is a new w x h render target.
SharedItemRef<KivoImage> ChildPicture(const pugi::xml_node& child, const WindowBackground& spec) {
  const char* file = child.attribute("file").as_string();
  if (spec.imageFlag && child.attribute("im").as_int(0) == 1)
    return gKivoAppBase->GetImageManager()->GetSharedImage(std::string(file), "");
  return CommonTexture(file);
}

bool Compose(KivoImage* picture, const pugi::xml_node& root, const WindowBackground& spec) {
  const bool sizeForm = spec.sizeForm, bgForm = spec.bgForm;
  // Some layouts name the plate's size bgw and bgh.
  const int fw = bgForm ? IntAttr(root, "bgw", 0) : IntAttr(root, "fw", IntAttr(root, "bgw", 0));
  const int fh = bgForm ? IntAttr(root, "bgh", 0) : IntAttr(root, "fh", IntAttr(root, "bgh", 0));
  // Shifts the far edges: with bgx 0, fw 300 and a side border 20 wide, the right border starts at
  // 280, or at 281 in bgForm.
  const int edge = bgForm ? 1 : 0;
  const int bgx = IntAttr(root, "bgx", 0), bgy = IntAttr(root, "bgy", 0);
  const int w = IntAttr(root, "w", 0), h = IntAttr(root, "h", 0);
  // A layout that failed to load ends here: its null root yields 0 for both sizes, and the picture
  // has not been touched yet.
  if (w <= 0 || h <= 0) return false;
  picture->Create(w, h);
  MRender* target = picture->GetRavezImage();
  if (!target || !target->makeRenderTarget(w, h, true, true, false)) return false;
  target->clearRenderTarget();
  {
    Graphics g(picture);
    g.SetColor(KivoColor(244, 234, 163, 255));
    g.FillRect(bgx, bgy, fw - 1 + edge, fh - 1 + edge);
    // A border texture that is missing is left out, and the rest of the plate is still drawn.
    if (SharedItemRef<KivoImage> bottom = CommonTexture(spec.borderPrefix + "1" + spec.borderSuffix)) {
      g.DrawImage(bottom,
                  TRect<int>(bgx, bgy + fh - bottom->GetHeight() + edge, fw, bottom->GetHeight()),
                  TRect<int>(0, 0, bottom->GetWidth(), bottom->GetHeight()));
    }
    if (SharedItemRef<KivoImage> side = CommonTexture(spec.borderPrefix + "2" + spec.borderSuffix)) {
      const TRect<int> src(0, 0, side->GetWidth(), side->GetHeight());
      g.DrawImage(side, TRect<int>(bgx, bgy, side->GetWidth(), fh), src);
      g.DrawImage(side, TRect<int>(bgx + fw - side->GetWidth() + edge, bgy, side->GetWidth(), fh),
                  src);
    }
    // Document order is paint order: later children cover earlier ones.
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      if (!spec.drawnChild.empty() && spec.drawnChild != child.name()) continue;
      SharedItemRef<KivoImage> tex = ChildPicture(child, spec);
      if (!tex) continue;
      const int x = IntAttr(child, "x", 0), y = IntAttr(child, "y", 0);
      int tw, th;
      if (sizeForm) {
        tw = IntAttr(child, "sizex", tex->GetWidth());
        th = IntAttr(child, "sizey", tex->GetHeight());
      } else {
        pugi::xml_attribute sx = child.attribute("scalex");
        // scalex stretches the width alone: a 200 x 80 texture at 0.5 is drawn 100 x 80.
        tw = static_cast<int>(static_cast<float>(tex->GetWidth()) * (sx ? sx.as_float(1) : 1.0f));
        th = tex->GetHeight();
      }
      g.DrawImage(tex, TRect<int>(x, y, tw, th),
                  TRect<int>(0, 0, tex->GetWidth(), tex->GetHeight()));
    }
  }
  // The inner block has ended the life of g by now; keep the drawing inside it.
  Graphics::Finalize();
  return true;
}

}  // namespace

SharedItemRef<KivoImage> CreateWindowBackground(const WindowBackground& spec,
                                                std::shared_ptr<::TSprite>* sprite) {
  // With no layer the sprite argument is dropped, which switches off the sprite steps below.
  if (spec.spriteLayer < 0) sprite = nullptr;
  ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  if (!images) {
    if (sprite) *sprite = TSprite::Create(spec.spriteLayer);
    return SharedItemRef<KivoImage>();
  }
  const std::string folder = KivoStringToString(GetAppDataFolder()) + "arts_window/";
  // Built from cacheFile itself, so the spec must carry the "arts_window/" prefix; folder serves
  // only to create the directory.
  const std::string path = KivoStringToString(GetAppDataFolder()) + spec.cacheFile;
  const std::string stem = path.substr(0, path.size() - (path.size() >= 4 ? 4 : 0));
  if (FileExists(path)) {
    SharedItemRef<KivoImage> cached = images->GetSharedImage(stem, "");
    // A zero width counts as a failed load. The entry is then unregistered, so the blank image
    // does not stay under this name.
    if (cached && cached->GetWidth() > 0) {
      if (sprite) *sprite = TSprite::Create(spec.spriteLayer, cached);
      return cached;
    }
    // An unreadable cache file is composed again rather than shown blank.
    images->RemoveSharedImage(StringToKivoString(stem), L"");
    MPTK::logMessage("Window cache %s unreadable, composed again", path.c_str());
  }
  std::string layout = spec.layout;
  const bool withEnding = layout.size() > 4 && layout.compare(layout.size() - 4, 4, ".xml") == 0;
  const std::string base = spec.layoutIsPath ? "" : "properties/";
  // "QuitWindow" goes through ConvertXmlFileName as "properties/QuitWindow", while
  // "QuitWindow.xml" would become "properties/QuitWindow.xml" directly.
  layout = withEnding ? base + layout : TInstances::GetTInst().ConvertXmlFileName(base + layout);
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = TInstances::GetTInst().LoadFile(layout, doc);
  if (!parsed) {
    // logLine is the format string here, so it must hold exactly one %s and no other conversion.
    MPTK::logMessage(spec.logLine.c_str(), parsed.description());
    doc.reset();
  }
  const pugi::xml_node root = doc.child("root");
  // Made before anything can fail, so a caller that asked for a sprite can use it even without a
  // picture.
  if (sprite) *sprite = TSprite::Create(spec.spriteLayer);
  KivoImage* fresh = new KivoImage;
  bool added = false;
  SharedItemRef<KivoImage> picture =
      images->AddSharedImage(ShowNumber(spec.pictureName), fresh, &added);
  // When the name was already registered, drawing goes into the existing picture, and its other
  // holders see the change.
  KivoImage* target = added ? fresh : picture.Get();
  // A kept picture goes straight to the cache and the sprite.
  const bool kept = !added && spec.reuse && picture && picture->GetWidth() > 0;
  // On failure no cache file is written and the sprite stays without a texture.
  if (!kept && (!target || !Compose(target, root, spec))) return picture;
  MkDir(folder);
  // Saved beside the cache file, then renamed over it in one step.
  const std::string part = stem + ".part";
  // The saved file is looked for at part + ".png", so "x.part.png" is renamed to "x.png". A failed
  // rename costs only the cache: the picture is still returned.
  if (target->saveTexture(StringToKivoString(part)) &&
      std::rename((part + ".png").c_str(), path.c_str()) != 0) {
    std::remove((part + ".png").c_str());
    MPTK::logMessage("Window cache %s not written", path.c_str());
  }
  if (sprite) (*sprite)->SetTexture(picture);
  return picture;
}

}  // namespace Kivo
