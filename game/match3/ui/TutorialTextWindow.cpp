/*
 * Runs a tutorial overlay in one of two forms: a dialog with dragon, text and optional extras, or
 * a hand pointing at a control of another window. The chosen Init builds the sprites, UpdateF
 * turns the fade or slide position into mAlpha, and Draw applies that alpha to the parts.
 * SetParams has to come before the dialog Init, which reads the star counts and the castle number.
 * AddAnim and the position setters come after Init, because they need objects it makes. Presses
 * are passed to the owning window through the Owners hooks.
 */
#include "game/match3/ui/TutorialTextWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/images/ImageManager.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/resources/TResourceManager.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/Stage.h"
#include "game/match3/ui/TutorialFades.h"
#include "game/match3/ui/TutorialWindow.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Neighbours.h"
#include "game/shell/contract/ShellServices.h"
#include "game/shell/contract/ZX5Button.h"
#include "game/shell/windows/Button.h"
#include "halvex/core/MPTK.h"

namespace Kivo {

// These hooks connect the overlay to its owner windows and are tested before use. Without
// levelInfoWaiting, an overlay on a LevelInfo keeps the waiting state that Init gave it.
std::function<void(LevelInfo*, int)> TTutorialTextWindow::Owners::levelInfoPress;
std::function<bool(LevelInfo*)> TTutorialTextWindow::Owners::levelInfoWaiting;
std::function<void(TPuzzleWinWindow*, int)> TTutorialTextWindow::Owners::winWindowPress;
std::function<void(StoreViewer*, int)> TTutorialTextWindow::Owners::storeViewerPress;
std::function<void(StoreViewer*, int, int)> TTutorialTextWindow::Owners::storeViewerMouseUp;
std::function<int(TParams*, const std::string&, int)> TTutorialTextWindow::Owners::paramInt;
std::function<int(TParams*)> TTutorialTextWindow::Owners::castleNumber;

namespace {

// The size is 0 without an application, so code that divides by it or allocates from it checks
// first.
int AppW() { return gKivoAppBase ? gKivoAppBase->GetWidth() : 0; }
int AppH() { return gKivoAppBase ? gKivoAppBase->GetHeight() : 0; }

SharedItemRef<KivoImage> Picture(const std::string& name) {
  ImageManager* images = gKivoAppBase ? gKivoAppBase->GetImageManager() : nullptr;
  return images ? images->GetSharedImage(name, "", true, nullptr) : SharedItemRef<KivoImage>();
}

// A resource manager texture, else the named picture.
SharedItemRef<KivoImage> TextureOr(const char* texture, const char* fallback) {
  SharedItemRef<KivoImage> t = TResourceManager::GetInstance()->GetTexture(std::string(texture));
  return t.Get() ? t : Picture(fallback);
}

// A key missing from the layout counts as 0, which puts the item at the origin or gives it no
// size.
int Key(const std::map<std::string, int>& layout, const char* key) {
  auto it = layout.find(key);
  return it == layout.end() ? 0 : it->second;
}

float Width(const std::shared_ptr<TSprite>& s) {
  return s ? static_cast<float>(s->GetTextureWidth()) : 0.0f;
}
float Height(const std::shared_ptr<TSprite>& s) {
  return s ? static_cast<float>(s->GetTextureHeight()) : 0.0f;
}

// Writes only the translation, so a scale already in the transform is kept. The sprite must not be
// null.
void Place(const std::shared_ptr<TSprite>& s, float x, float y) {
  s->spec.transform.m20 = x;
  s->spec.transform.m21 = y;
}

}  // namespace

TTutorialTextWindow::TTutorialTextWindow() {
  Settings::ExtractInterfaceSettings(std::wstring(L"TutorialTextWindow"), mLayout);
  // One screen height below zero is the fully faded-out start of the opening fade in UpdateF.
  mFadePos = -static_cast<float>(AppH());
}

TTutorialTextWindow::~TTutorialTextWindow() {
  // The hand manager was set up with mHandRoot, so it goes before the members are destroyed.
  mHandManager.reset();
  // The store button is a raw pointer that CreateStoreButton fills for this type alone, so the
  // type decides whether there is one to delete.
  if (mType == TYPE_STORE) delete mStoreButton;
}

// --- set-ups -----------------------------------------------------------------

void TTutorialTextWindow::Init(KivoVector2 position, float distance, std::wstring text,
                               bool button, bool nearPoint, bool popOnClose, TYPE type,
                               std::vector<TRect<int>> rects) {
  // Set before any building, since CreateBuild and SetupText divide by it.
  mFactor = TInstances::GetTInst().GetFactorMap(false);
  mObjectScale = 1.0f;
  mPopOnClose = popOnClose;
  // A plain dialog has no fade and so skips the whole switch below.
  mHasFade = type != TYPE_DIALOG;
  mType = type;
  mShown = false;
  mChestHolder = TSprite::Create(1);
  mCastleHolder = TSprite::Create(1);
  mChestHolder->spec.alpha = mCastleHolder->spec.alpha = 0;
  CreateDialogWindow(position, distance, std::move(text), nearPoint, button);
  // Comes after CreateDialogWindow, which works out the button's position and whether there is
  // one.
  createButtons();
  if (mHasFade) {
    // Alpha 180 of 255 darkens the screen by about 71 percent. TYPE_CIRCLES replaces this sprite
    // with its own.
    mFadeSprite = TSprite::Create(1, CreatePlainFade(180));
    mFadeSprite->spec.alpha = 0;
    switch (type) {
      case TYPE_CHEST:
        mObjectAtlas = TResourceManager::GetInstance()->GetAtlas("tutorial_chest");
        // About 0.7, and set before CreateBuild because SetupText sizes the counter digits with
        // it.
        mObjectScale = 16.0f / 23.0f;
        CreateBuild();
        break;
      case TYPE_STORE: CreateStoreButton(); break;
      case TYPE_CIRCLES: {
        std::vector<KivoVector2> centres;
        // A rectangle's x and y are taken as the circle's centre; its width and height are not
        // used.
        for (const TRect<int>& r : rects)
          centres.emplace_back(static_cast<float>(r.x), static_cast<float>(r.y));
        const TInstances& d = TInstances::GetTInst();
        // The phone test comes first, so a phone gets 50 whether or not it is also retina.
        const int radius = d.mIsPhone ? 50 : (d.mIsRetina ? 160 : 80);
        // In pixels per hundredth of a second: a 1000 pixel high screen takes one second to fade
        // out.
        mFadeOutSpeed = 10.0f;
        mFadeSprite = TSprite::Create(1, CreateFadeCircles(centres, radius));
        mFadeSprite->spec.alpha = 0;
        break;
      }
      case TYPE_CASTLE: {
        char name[40];
        std::snprintf(name, sizeof name, "tutorial_castle_%d",
                      Owners::castleNumber ? Owners::castleNumber(mParams) : 0);
        // The number selects the atlas, so 3 loads "tutorial_castle_3". Without the hook it is 0.
        mObjectAtlas = TResourceManager::GetInstance()->GetAtlas(name);
        CreateCastle();
        break;
      }
      default: break;
    }
  }
  mDialogRoot->ResortSprites();
}

void TTutorialTextWindow::CreateDialogWindow(KivoVector2 position, float distance,
                                             std::wstring text, bool nearPoint, bool button) {
  mDialogRoot = TSprite::Create(0);
  mDragonSprite = TSprite::Create(2, TextureOr("tutorial_dragon", "images/tutorial/dragon"));
  mPanelSprite = TSprite::Create(1, TextureOr("tutorial_back", "images/tutorial/w_tutorial"));
  const float panelW = Width(mPanelSprite), panelH = Height(mPanelSprite);
  if (!nearPoint) {
    mDialogX = position.x;
    mDialogY = position.y;
  } else {
    // Near a point only the height follows the point; x comes from the layout. On a 1000 high
    // screen with distance 40 and a 300 high panel, a point at 200 puts the panel at 240, and one
    // at 700 puts it at 360.
    mDialogX = static_cast<float>(Key(mLayout, "window_pos_x"));
    // Above a point in the lower half, below one in the upper half.
    mDialogY = position.y < AppH() / 2.0f ? position.y + distance : position.y - distance - panelH;
  }
  // The dragon stands left of the panel and overlaps it by 27 percent of its own width: 200 wide,
  // it starts at -146 and reaches 54 into the panel.
  mDragonX = -0.73f * Width(mDragonSprite);
  // Centres the dragon on the panel's height. The halves are cut to whole pixels separately, so
  // 301 and 200 give 50. A dragon taller than the panel starts above it.
  mDragonY = static_cast<float>(static_cast<int>(panelH) / 2 -
                                static_cast<int>(Height(mDragonSprite)) / 2);
  Place(mDragonSprite, mDragonX, mDragonY);
  Place(mPanelSprite, 0, 0);
  mDialogRoot->AddChild(mDragonSprite);
  mDialogRoot->AddChild(mPanelSprite);
  // The children are placed relative to the panel, so moving the root carries both along.
  Place(mDialogRoot, mDialogX, mDialogY);
  mDialogRoot->spec.alpha = 0;
  // The button and text positions are screen coordinates, not children of the root. Moving
  // mDialogRoot later would leave them behind.
  mOkX = mDialogX + panelW / 2;
  mOkY = mDialogY + 0.85f * panelH;
  mHasOkButton = button;
  mTextRect = TRect<int>(static_cast<int>(mDialogX + Key(mLayout, "textRect_x")),
                         static_cast<int>(mDialogY + Key(mLayout, "textRect_y")),
                         Key(mLayout, "textRect_w"), Key(mLayout, "textRect_h"));
  mText = std::move(text);
  // Zero marks the text as not yet measured; Draw does that, as it needs a Graphics.
  mTextScale = 0;
}

void TTutorialTextWindow::createButtons() {
  if (!mHasOkButton) return;
  // Id 0 is what ButtonDepress answers for the OK button.
  mOkButton = std::make_unique<ZX5Button>(0, this, Picture("images/commons/buttons/btn_ok"));
  mOkButton->SetCoordinates(static_cast<int>(mOkX), static_cast<int>(mOkY), 0);
  mOkButton->Show();
}

SharedItemRef<KivoImage> TTutorialTextWindow::CreatePlainFade(int alpha) {
  KivoImage* img = nullptr;
  SharedItemRef<KivoImage> picture = TutorialFades::NewTarget(&img);
  if (!img) return picture;
  Graphics g(img);
  TutorialFades::BeginDark(g, alpha);
  g.FillRect(0, 0, AppW(), AppH());
  Graphics::Finalize();
  return picture;
}

// Zeroes a filled disc around each centre in a width x height pixel buffer. Discs may overlap or
// reach past the edges, since each run is clipped before it is written.
void TTutorialTextWindow::ClearCircles(uint32_t* pixels, int width, int height,
                                       const std::vector<KivoVector2>& centres, int radius) {
  const long size = static_cast<long>(width) * height;
  for (const KivoVector2& c : centres) {
    if (c.y >= height) continue;
    const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
    // One horizontal run at row y from column x0 to x1, clipped to the row
    // and the buffer.
    auto run = [&](int y, int x0, int x1) {
      // Clipping the columns first keeps a run from spilling into the neighbouring row.
      x0 = std::max(x0, 0);
      x1 = std::min(x1, width - 1);
      if (x0 > x1) return;
      const long row = static_cast<long>(y) * width;
      // Drops rows above or below the buffer: at width 100, row -1 starts at -100, and even column
      // 99 stays negative.
      if (row + x0 < 0 || row + x1 >= size) return;
      // The end of the fill is exclusive, hence the extra 1 to include column x1.
      std::fill(pixels + row + x0, pixels + row + x1 + 1, 0u);
    };
    // Midpoint circle steps: each (dx, dy) gives the runs of rows cy +- dy
    // and cy +- dx across the disc.
    int dx = radius, dy = 0, err = 1 - radius;
    // One eighth of the circle is walked; the four runs mirror it to the rest.
    while (dx >= dy) {
      run(cy + dy, cx - dx, cx + dx);
      run(cy - dy, cx - dx, cx + dx);
      run(cy + dx, cx - dy, cx + dy);
      run(cy - dx, cx - dy, cx + dy);
      ++dy;
      // A negative err keeps the half-width, otherwise it shrinks by one. For radius 50, err
      // starts at -49 and reaches 14 at dy 7, so dx stays 50 up to there and becomes 49 at dy 8.
      if (err < 0) {
        err += 2 * dy + 1;
      } else {
        --dx;
        err += 2 * (dy - dx) + 1;
      }
    }
  }
}

SharedItemRef<KivoImage> TTutorialTextWindow::CreateFadeCircles(
    const std::vector<KivoVector2>& centres, int radius) {
  const int W = AppW(), H = AppH();
  // Also keeps a negative size from turning into a huge unsigned pixel count.
  if (W <= 0 || H <= 0) return {};
  KivoImage* img = nullptr;
  SharedItemRef<KivoImage> picture = TutorialFades::NewPicture(&img);
  if (!img) return picture;
  // Black with 180 in the top byte, the same strength as the plain fade. The discs are cut in this
  // memory copy before it is given to the image.
  std::vector<uint32_t> pixels(static_cast<size_t>(W) * H, 180u << 24);
  ClearCircles(pixels.data(), W, H, centres, radius);
  img->SetBits(pixels.data(), W, H);
  img->PurgeBits(false);
  return picture;
}

SharedItemRef<KivoImage> TTutorialTextWindow::CreateFadeRect(TRect<int> r) {
  KivoImage* img = nullptr;
  SharedItemRef<KivoImage> picture = TutorialFades::NewTarget(&img);
  if (!img) return picture;
  Graphics g(img);
  // Stronger than the 180 of the other fades.
  TutorialFades::BeginDark(g, 200);
  TutorialFades::FillAround(g, r, AppW(), AppH());
  // The border is drawn in normal mode, so the dark fill has to end first.
  TutorialFades::EndDark(g);
  TutorialFades::DrawBorder(g, r, true);
  Graphics::Finalize();
  return picture;
}

void TTutorialTextWindow::CreateBuild() {
  if (!mObjectAtlas) return;
  mBuildingSprite = TBatchSprite::Create(0, mObjectAtlas, "building_close");
  mChestHolder->AddChild(mBuildingSprite);
  mPlateSprite = TBatchSprite::Create(11, mObjectAtlas, "field");
  const float bw = static_cast<float>(mBuildingSprite->GetWidth());
  const float bh = static_cast<float>(mBuildingSprite->GetHeight());
  const float pw = static_cast<float>(mPlateSprite->GetWidth());
  const float ph = static_cast<float>(mPlateSprite->GetHeight());
  // The plate is centred across the building and sits on its lower edge. A 200 x 150 building with
  // an 80 x 40 plate has its centre at (100, 130) and the plate's corner at (60, 110).
  mPlateCX = bw / 2;
  mPlateCY = bh - ph / 2;
  Place(mPlateSprite, mPlateCX - pw / 2, mPlateCY - ph / 2);
  mStarSprite = TBatchSprite::Create(15, mObjectAtlas, "star_build");
  mStarX = mPlateCX - pw * 0.5f;
  mStarY = mPlateCY - 2 / mFactor;
  // Called last because it reads the plate's position and places the star.
  SetupText();
}

void TTutorialTextWindow::SetupText() {
  if (!mObjectAtlas || !mPlateSprite) return;
  // Negative counts become 0, so the digits after the slash never ask for a frame for a minus
  // sign.
  const int s = std::max(mStars, 0), n = std::max(mAllStars, 0);
  int first = std::min(s, n);
  // With no stars to show yet, the first number is the stars being added.
  if (first == 0) first = mAddStars;
  MPTK::logMessage("TBuild::SetupText stars: %d", first);
  mDigitSprites.clear();
  float counterW = 0;
  auto add = [&](const std::string& frame) {
    auto sprite = TBatchSprite::Create(13, mObjectAtlas, frame);
    // Adds up scaled widths plus a gap of 2 / mFactor; the placing loop below advances by the same
    // amount.
    counterW += sprite->GetWidth() * mObjectScale + 2 / mFactor;
    mDigitSprites.push_back(sprite);
  };
  for (char c : std::to_string(first)) add(std::string("number_") + c);
  add("slash");
  for (char c : std::to_string(s)) add(std::string("number_") + c);
  const float plateX = mPlateSprite->spec.transform.m20;
  const float pw = static_cast<float>(mPlateSprite->GetWidth());
  mCounterX = plateX + pw * 0.5f - counterW * 0.25f;
  mCounterY = mPlateCY - mPlateCY / 90;
  float x = mCounterX;
  for (auto& sprite : mDigitSprites) {
    // Without an active build the digits are made but not attached to the holder, so drawing the
    // holder leaves them out. The plate is attached in both cases.
    if (mActiveBuild) {
      Place(sprite, x, mCounterY);
      sprite->spec.color = KivoColor(0, 89, 168);
      sprite->SetCenterAuto();
      mChestHolder->AddChild(sprite);
    }
    x += sprite->GetWidth() * mObjectScale + 2 / mFactor;
    sprite->spec.transform.Scale(mObjectScale, mObjectScale);
  }
  if (mActiveBuild && mStarSprite) {
    Place(mStarSprite, mCounterX - mStarSprite->GetWidth() / 1.3f, mStarY);
    mStarSprite->SetCenterAuto();
    mChestHolder->AddChild(mStarSprite);
  }
  mChestHolder->AddChild(mPlateSprite);
  mChestHolder->ResortSprites();
  mObjectAtlas->ResortSprites();
}

void TTutorialTextWindow::CreateCastle() {
  if (!mObjectAtlas) return;
  auto castle = TBatchSprite::Create(0, mObjectAtlas, mCastleTextureName);
  castle->SetCenterAuto();
  // SetCastlePos needs this height for its vertical shift, so the castle has to exist before it is
  // positioned.
  mCastleW = static_cast<float>(castle->GetWidth());
  mCastleH = static_cast<float>(castle->GetHeight());
  mCastleHolder->AddChild(castle);
}

void TTutorialTextWindow::CreateStoreButton() {
  std::map<std::string, int> upper;
  // Position and size come from the layout section that is also named for the animation below, so
  // the button lines up with that interface.
  Settings::ExtractInterfaceSettings(std::wstring(L"UpperInterface"), upper);
  const int bx = Key(upper, "open_store_btn_x"), by = Key(upper, "open_store_btn_y");
  const int bw = Key(upper, "open_store_btn_aw"), bh = Key(upper, "open_store_btn_ah");
  const int h = Key(upper, "open_store_btn_h");
  // ButtonDepress answers id 2 for this button. The destructor deletes it.
  mStoreButton = new Button(2, this);
  mStoreButton->SetRect(0, 0, bx + bw, h);
  mStoreButton->SetCenter(bx + bw / 2.0f, by + bh / 2.0f);
  // The click zone is narrower than the rectangle, which starts at the screen's corner and reaches
  // to the button's right edge.
  mStoreButton->SetClickZone(bx, by, bw, bh);
  mStoreButton->SetAnimation("btn_shop", KivoVector2(static_cast<float>(bx), static_cast<float>(by)),
                             L"UpperInterface", "open_store_btn", 1.0f);
  mStoreButton->PlayAnimation("animation", true, true, 1);
  SharedItemRef<KivoImage> arrow = Picture("images/tutorial/arrow");
  // A missing arrow picture counts as width 0, and the arrow's position is still worked out.
  const float aw = arrow.Get() ? static_cast<float>(arrow->GetWidth()) : 0;
  mArrow = std::make_unique<TutorialArrow>();
  // The arrow's height below the button is figured from its width.
  mArrow->Init({4, arrow, 0, bx + 0.6f * bw - aw * 0.5f, by + bw - 0.25f * aw});
}

// Common set-up of the three hand overlays. The slide starts at -span, where UpdateF works out
// alpha 0, and ends at 0, where the overlay is opaque.
void TTutorialTextWindow::StartWindowTutorial(TRect<int> rect, float span) {
  mHighlightRect = rect;
  mHandRoot = TSprite::Create(0);
  mHandManager = std::make_unique<TSpineManagerAlt>();
  mHandManager->Init(mHandRoot, 1);
  mSlideSpan = span;
  mSlideValue = -span;
}

void TTutorialTextWindow::Init(TRect<int> rect, LevelInfo* owner, KivoVector2 position) {
  StartWindowTutorial(rect, 3.5f);
  mLevelInfo = owner;
  mHasFade = true;
  // The overlay holds back its fade and hand until levelInfoWaiting reports false.
  mWaiting = true;
  SharedItemRef<KivoImage> play = Picture("images/commons/buttons/btn_play");
  // Draw paints this copy of the play button over the fade, so it stays bright while the rest
  // darkens.
  mHighlightCopy = TSprite::Create(1, play);
  mHighlightCopy->SetCenterAuto();
  // The sprite is placed by its centre, so adding the centre offsets makes position the top left
  // corner.
  Place(mHighlightCopy, position.x + mHighlightCopy->spec.centerX,
        position.y + mHighlightCopy->spec.centerY);
  mHighlightCopy->spec.transform.Scale(1.02f, 1.02f);
  mFadeSprite = TSprite::Create(1, CreatePlainFade(180));
}

void TTutorialTextWindow::Init(TRect<int> rect, TPuzzleWinWindow* owner) {
  StartWindowTutorial(rect, 3.5f);
  mWinWindow = owner;
  mHasFade = false;
  // Ends when UpdateF finds the m3_addStarsFinish flag in the profile.
  mWaiting = true;
}

void TTutorialTextWindow::Init(TRect<int> rect, StoreViewer* owner) {
  // A span three times that of the other hand overlays, so at the same frame time the slide takes
  // about three times as many frames.
  StartWindowTutorial(rect, 10.5f);
  mStoreViewer = owner;
  mHasFade = true;
  mFadeSprite = TSprite::Create(1, CreateFadeRect(rect));
  // Nothing to wait for: the slide starts with the first update.
  mWaiting = false;
}

void TTutorialTextWindow::AddAnim(const std::string& name, const std::string& file,
                                  const std::string& animation, KivoVector2 position) {
  // The names are kept for UpdateF, which looks up and plays one hand animation; a later call
  // takes over. Without a hand Init before it there is no manager and nothing is loaded.
  mHandObjectName = name;
  mHandAnimName = animation;
  if (mHandManager) mHandManager->AddAnim(name, file, position, 0, false, false, 1.0f);
}

void TTutorialTextWindow::SetParams(TParams* params) {
  mParams = params;
  // A missing hook or key gives 0, which leaves the build inactive.
  auto get = [&](const char* key) { return Owners::paramInt ? Owners::paramInt(params, key, 0) : 0; };
  mStars = get("stars");
  mAddStars = get("addstars");
  mAllStars = get("allstars");
  mStage = get("stage");
  mActiveBuild = get("activebuild") != 0;
  MPTK::logMessage("TBuild::Init Name: %s", "tutorial");
}

void TTutorialTextWindow::SetChestPos(KivoVector2 position, float scale) {
  // Does nothing for a plain dialog or before Init has made the holder.
  if (!mHasFade || !mChestHolder) return;
  // The whole matrix is replaced, so repeated calls do not add up.
  mChestHolder->spec.transform = KivoMatrix3(scale, 0, 0, 0, scale, 0, position.x, position.y, 1);
}

void TTutorialTextWindow::SetCastlePos(KivoVector2 position, float scale, float castleScale) {
  if (!mHasFade || !mCastleHolder || castleScale == 0) return;
  const float s = scale * castleScale;
  // A castle enlarged beyond 1 is raised: at scale 1, height 300 and castleScale 1.5, it moves up
  // by 200. At 1 or below the position is used as it is.
  const float y = castleScale > 1 ? position.y - scale * mCastleH / castleScale : position.y;
  mCastleHolder->spec.transform = KivoMatrix3(s, 0, 0, 0, s, 0, position.x, y, 1);
}

void TTutorialTextWindow::AddedToManager(WidgetManager* manager) {
  Widget::AddedToManager(manager);
  // The widget starts at the origin and spans the application, so mouse positions can be compared
  // directly with the screen rectangles kept here.
  Resize(0, 0, AppW(), AppH());
}

// --- frame -------------------------------------------------------------------

void TTutorialTextWindow::UpdateF(float dt) {
  // Time in hundredths of a second, the unit of the fade speeds.
  const float u = dt * 100.0f;
  if (mOkButton) mOkButton->Update(dt);
  if (mStoreButton) mStoreButton->UpdateF(dt);
  MarkDirty();
  if (mArrow) mArrow->Update(dt);

  // Asked each frame, so the owner decides when the overlay may appear.
  if (mLevelInfo && Owners::levelInfoWaiting) mWaiting = Owners::levelInfoWaiting(mLevelInfo);
  if (mWinWindow && mWaiting && GetNeighbours().profile->GetBoolValue("m3_addStarsFinish", false)) {
    // The flag is removed as soon as it is seen, so it cannot release a later overlay.
    GetNeighbours().profile->RemoveBoolValue("m3_addStarsFinish");
    mWaiting = false;
  }

  const bool windowTutorial = mLevelInfo || mWinWindow || mStoreViewer;
  const float H = static_cast<float>(AppH());
  if (!windowTutorial) {
    if (H > 0 && !mCloseRequested) {
      // mFadePos runs from -H to 0 while opening. At H 1000 and position -500 the alpha is 127; at
      // 20 a hundredth the fade takes half a second.
      if (mFadePos < 0) {
        mFadePos = std::min(mFadePos + u * 20, 0.0f);
        mAlpha = static_cast<int>((H + mFadePos) * 255 / H);
      }
      if (mFadePos >= 0) mShown = true;
    } else if (H > 0) {
      if (mFadePos < H) {
        mFadePos = std::min(mFadePos + u * mFadeOutSpeed, H);
        mAlpha = static_cast<int>((H - mFadePos) * 255 / H);
      }
      if (mFadePos >= H && mShown) {
        // Cleared before the pop, so the stage is asked only once.
        mShown = false;
        if (mPopOnClose) {
          if (VoruZuvuder::Stage* stage = VoruZuvuder::Stage::GetCenterStage())
            stage->PopActor(this, 0, 0);
        }
      }
    }
  } else if (mSlideSpan > 0) {
    // The slide-out runs below -mSlideSpan, where the formula turns negative, hence the lower
    // limit. With span 3.5 and value -1.75 the alpha is 127.
    mAlpha = std::max(0, static_cast<int>((mSlideSpan + mSlideValue) * 255 / mSlideSpan));
  }

  if (mHandManager) {
    TSpineAnim* hand = mHandManager->GetAnim(mHandObjectName);
    if (mHandPlaying) {
      mHandManager->Update(dt * 1.6f);
      mHandDrawn = true;
    }
    // After a press the hand fades along with the overlay, and it is stopped once the alpha
    // reaches 0.
    if (mHandPressed && hand) {
      if (mAlpha / 255.0f > 0) {
        hand->SetAlpha(mAlpha / 255.0f);
      } else {
        hand->Stop();
      }
    }
    // The timer runs at twice real time: the limit 2.0 below is one second, and 5.5 is 2.75
    // seconds.
    mHandTimer += 2 * dt;
    if (!mWaiting && !mHandPlaying) {
      if (!mHandSlideStarted) {
        // The hand's second starts when the wait ends.
        mHandSlideStarted = true;
        // Starts the slide-in, once per overlay thanks to mHandSlideStarted.
        mSlideState = 2;
        mHandTimer = 0;
      }
      if (mHandTimer > 2.0f) {
        mHandTimer = 0;
        mHandPlaying = true;
        mHandManager->PlayAnimLoop(mHandObjectName, mHandAnimName);
      }
    } else if (mHandPlaying && !mWaiting && hand && !hand->shown && mHandTimer > 5.5f) {
      // The hand has finished and its pause is over. Its alpha is restored before it plays again,
      // as a press may have lowered it.
      mHandTimer = 0;
      hand->SetAlpha(1.0f);
      mHandManager->PlayAnimLoop(mHandObjectName, mHandAnimName);
    }
  }

  // The slide moves by 2 / u a frame; a frame without time moves nothing
  // rather than an infinite step.
  if (u > 0) {
    if (mSlideState == 1) {
      mSlideValue -= 2 / u;
      // The slide-out goes on for 10 units past the point where the alpha reaches 0, ending at
      // -13.5 for span 3.5.
      if (mSlideValue <= -mSlideSpan - 10) mSlideState = 0;
    } else if (mSlideState == 2) {
      mSlideValue += 2 / u;
      if (mSlideValue >= 0) {
        mSlideValue = 0;
        mSlideState = 0;
      }
    }
  }
}

void TTutorialTextWindow::Draw(Graphics* g) {
  if (!g) return;
  const float a = mAlpha / 255.0f;
  // While waiting, neither the fade nor the copied button is drawn, so the owner stays fully
  // visible.
  if (mHasFade && !mWaiting && mFadeSprite) {
    mFadeSprite->spec.alpha = mType == TYPE_STORE ? 128.0f : a;
    mFadeSprite->Draw(g, TDrawSpec(), -1);
    if (mHighlightCopy) {
      mHighlightCopy->spec.alpha = a;
      mHighlightCopy->Draw(g, TDrawSpec(), -1);
    }
  }
  if (mType == TYPE_CHEST && mChestHolder && mObjectAtlas) {
    mChestHolder->spec.alpha = a;
    mChestHolder->Draw(g, TDrawSpec(), -1);
    // The chest pieces are batch sprites of this atlas, so the atlas is drawn after the holder's
    // pass. The castle follows the same order.
    mObjectAtlas->DrawTexture(g);
  } else if (mType == TYPE_CASTLE && mCastleHolder && mObjectAtlas) {
    mCastleHolder->spec.alpha = a;
    mCastleHolder->Draw(g, TDrawSpec(), -1);
    mObjectAtlas->DrawTexture(g);
  } else if (mType == TYPE_STORE && mStoreButton) {
    mStoreButton->Draw(g);
  }
  if (mDialogRoot) {
    mDialogRoot->spec.alpha = a;
    mDialogRoot->Draw(g, TDrawSpec(), -1);
  }
  if (!mText.empty() && FONT_ZEZOZ_IVU_56) {
    g->SetFont(FONT_ZEZOZ_IVU_56);
    if (mTextScale == 0) {
      mTextScale = 1.0f;
      // Measured once, at the font's normal scale. Text that wraps to 250 in a 200 high rectangle
      // is drawn at 0.8; shorter text keeps scale 1.
      const int wrapped = g->GetWordWrappedHeight(mText, mTextRect, -1, 0);
      if (wrapped > mTextRect.height && wrapped > 0)
        mTextScale = static_cast<float>(mTextRect.height) / wrapped;
    }
    FONT_ZEZOZ_IVU_56->SetScale(mTextScale);
    // Dark on the light panel.
    g->SetColor(KivoColor(70, 40, 20, mAlpha));
    g->DrawCenteredWord(mTextRect, mText, -1, 0, 0);
    // The font is a shared global, so the scale must be put back or other text would be drawn
    // shrunk.
    FONT_ZEZOZ_IVU_56->SetScale(1.0f);
  }
  if (mHandRoot && mHandDrawn) mHandRoot->Draw(g, TDrawSpec(), -1);
  // The text colour, with its alpha, must not carry over to the buttons and the arrow.
  g->SetColor(KivoColor::White);
  if (mOkButton) mOkButton->Draw(g);
  if (mArrow) {
    mArrow->SetAlpha(a);
    mArrow->Draw(g);
  }
}

// --- input -------------------------------------------------------------------

void TTutorialTextWindow::MouseDown(int x, int y, int) {
  if (mOkButton) mOkButton->OnMouseDown(x, y);
  if (mStoreButton && mStoreButton->GetRect().Contains(x, y)) mStoreButton->MouseDown(x, y, 1);
  // From here on only a press inside the highlight counts; presses elsewhere leave the overlay up.
  if (!mHighlightRect.Contains(x, y)) return;
  if (!mLevelInfo && !mWinWindow && !mStoreViewer) return;
  if (mHandManager) {
    // Lets UpdateF fade the hand with the overlay. Resetting the timer also puts off a replay.
    mHandPressed = true;
    mHandTimer = 0;
  }
  if (mWinWindow && Owners::winWindowPress) Owners::winWindowPress(mWinWindow, 3);
  if (mLevelInfo && Owners::levelInfoPress) Owners::levelInfoPress(mLevelInfo, 1);
  if (mStoreViewer && Owners::storeViewerPress) Owners::storeViewerPress(mStoreViewer, 201);
  // Starts the slide-out, whether or not a hook was there to take the press.
  mSlideState = 1;
}

void TTutorialTextWindow::MouseUp(int x, int y) {
  // The release is passed on without a position test here, so a button pressed earlier also hears
  // of a release outside it.
  if (mOkButton) mOkButton->MouseUp(x, y);
  if (mStoreButton) mStoreButton->MouseUp(x, y, 1);
  if (mStoreViewer && Owners::storeViewerMouseUp) Owners::storeViewerMouseUp(mStoreViewer, x, y);
}

void TTutorialTextWindow::MouseDrag(int x, int y) {
  if (mStoreButton) mStoreButton->MouseDrag(x, y);
}

bool TTutorialTextWindow::OnMouseUp(const TPoint<int>& p) {
  if (!mOkButton) return false;
  const TRect<int>& r = mOkButton->mClickZone;
  // The right and bottom edges are outside: a zone at x 100 with width 50 takes 100 to 149. The
  // result tells the caller whether the button got the release.
  if (p.x < r.x || p.x >= r.x + r.width || p.y < r.y || p.y >= r.y + r.height) return false;
  mOkButton->MouseUp(p.x, p.y);
  return true;
}

// The ids are those given in createButtons and CreateStoreButton; others are ignored. The pressed
// button is hidden once Quit has been called.
void TTutorialTextWindow::ButtonDepress(int id) {
  if (id == 0) {
    Quit();
    if (mOkButton) mOkButton->Hide();
  } else if (id == 2) {
    Quit();
    if (mStoreButton) mStoreButton->Hide();
  }
}

}  // namespace Kivo
