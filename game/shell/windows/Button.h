// The game's button widget: layered images and texts under one animated
// scale. It shrinks when pressed and springs back, grows in and shrinks away,
// bounces for attention, wobbles, and can carry a check box. It tells its
// listener by id: ButtonPress at touch-down, ButtonReleased at the release in
// its zone, ButtonDepress once the scale is back at rest.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "KivoRavez/images/KivoImage.h"
#include "KivoRavez/images/SharedItemRef.h"
#include "KivoRavez/util/KivoString.h"
#include "KivoRavez/widgets/ButtonListener.h"
#include "KivoRavez/widgets/Widget.h"

class TSprite;
class TTextSprite;

namespace Kivo {

class FBFriend;
class KivoFont;
class TSpineManagerAlt;

class Button : public Widget {
 public:
  enum EFFECTS { EFFECT_WOBBLE = 0, EFFECT_PULSE = 1, EFFECT_SHINE = 2, EFFECT_NONE = 3 };

  class CheckBox {
   public:
    CheckBox();
    // Drawn under the button's scale s about the pivot (the origin here).
    void Draw(Graphics* g, float s);
    void SwitchCheck() { checked = !checked; }

    bool checked = false;
    SharedItemRef<KivoImage> box;
    SharedItemRef<KivoImage> check;
    float x = 0, y = 0;
    int checkX = 0, checkY = 0;
    int timer = 30;
    float scale_check = 1;
  };

  Button(int id, ButtonListener* listener);
  ~Button() override;

  TRect<int> GetRect() { return mClickZone; }
  void AddedToManager(WidgetManager* manager) override;
  void RemovedFromManager(WidgetManager* manager) override;
  void UpdateF(float seconds) override;
  void Draw(Graphics* g) override;
  void SetVisible(bool visible) override { Widget::SetVisible(visible); }
  void MouseDown(int x, int y, int clicks) override;
  void MouseUp(int x, int y, int clicks) override;
  void MouseDrag(int x, int y) override;
  void MouseWheel(float delta) override;
  bool OnMouseTouch(const stouch_info& touch) override;

  void SetRect(TRect<int> r, bool resize);
  void SetRect(TRect<int> r, float factor);
  void SetRect(int x, int y, int w, int h) { SetRect(TRect<int>(x, y, w, h), true); }
  void SetPos(TPoint<int> p);
  void SetClickZone(TRect<int> r, bool shift);
  void SetClickZone(int x, int y, int w, int h) { SetClickZone(TRect<int>(x, y, w, h), true); }
  void SetClickZone(float factor);
  void SetCenter(float cx, float cy);
  void SetBounce(bool bounce);
  void SetClip() { mClip = false; }

  int SetImage(SharedItemRef<KivoImage> image, int layer, int pos, KivoVector3 p);
  int SetImage(SharedItemRef<KivoImage> image, int layer, int pos, KivoVector2 p) {
    return SetImage(image, layer, pos, KivoVector3{p.x, p.y, 1.0f});
  }
  int SetImage(SharedItemRef<KivoImage>* image, int layer, int pos, KivoVector3 p) {
    return SetImage(image ? *image : SharedItemRef<KivoImage>(), layer, pos, p);
  }
  int SetImage(SharedItemRef<KivoImage>* image, int layer, int pos, KivoVector2 p) {
    return SetImage(image ? *image : SharedItemRef<KivoImage>(), layer, pos, p);
  }
  void RemoveImage(int id);
  void RemoveAllImages() { mImages.clear(); }
  void SetText(KivoString text, int layer, int pos, TRect<int> r, KivoColor colour, KivoFont* font,
               float scale);
  void RemovedAllText() { mTexts.clear(); }
  // The friend's avatar drawn at that layer like an image, at (p.x, p.y) from
  // the nominal top-left with the scale p.z; it replaces an earlier one.
  void SetFriend(FBFriend* who, int layer, KivoVector3 p);
  // Draws the sprite's picture above the button, following the sprite's
  // rise from where it stands now, until the sprite has faded out.
  void GetSpriteToUpperLayer(std::shared_ptr<::TTextSprite> sprite);

  void Show();
  void Hide() { mDisplayState = 0; }
  void SetID(int id) { mId = id; }
  int GetID() const { return mId; }
  void SetInSlider() { mInSlider = true; }
  void SetAlphaMode(bool on) { mAlphaMode = on; }
  void SetAlpha(float a) { mAlpha = static_cast<int>(a * 255); }
  void SetEffect(EFFECTS e);
  void RandomPressEmulation(bool on);
  void PressEmulationOnCall();
  void ReleaseButton();

  // A Spine object from "images/commons/buttons/" + object + ".json", placed
  // by the panel's prefix + "_offset_x", "_offset_y", "_aw" and "_ah", with
  // its idle timing from "properties/btn_anim_timers.xml".
  void SetAnimation(std::string object, KivoVector2 pos, KivoString panel, std::string prefix,
                    float scale);
  void PlayAnimation(std::string anim, bool repeat, bool afterFinish, int idleCount);
  // False without a current skeleton animation; else whether it has not
  // finished yet.
  bool AnimIsPlaying();

  void SetCheckBox(float x, float y);
  void SetChecked(bool checked);
  bool IsChecked() const;
  void SetCheckTimer(int t);
  void SetScaleCheck(float s);
  void SetBoxImage(SharedItemRef<KivoImage> image);
  void SetCheckImage(SharedItemRef<KivoImage> image);

  struct ImageEntry {
    int id;
    float x, y, scale;
  };
  struct FriendEntry {
    FBFriend* who;  // not owned
    int layer;
    float x, y, scale;
  };
  struct TextEntry {
    KivoString text;
    TRect<int> rect;
    float scale;
    KivoFont* font;
    KivoColor colour;
  };

  float GetScale() const { return mScale; }
  int GetPressPhase() const { return mPressPhase; }
  int GetDisplayState() const { return mDisplayState; }
  const std::map<int, std::vector<ImageEntry>>& GetImages() const { return mImages; }
  const std::map<int, std::vector<TextEntry>>& GetTexts() const { return mTexts; }
  TPoint<int> GetMargins() const { return TPoint<int>(mMarginX, mMarginY); }

  float mAnimDelay = 0;
  int mIdleIndex = 0;
  bool mWaitFirst = false;
  float mAnimPeriod = 0;
  std::string mAnimObject;
  float mAnimTimer = 0;
  std::unique_ptr<TSpineManagerAlt> mSpine;
  std::shared_ptr<::TSprite> mSpineSprite;
  ButtonListener* mListener;
  int mId;
  int mAttentionCountdown = 0;
  int mAttentionStep = 0;
  int mMarginX = 0, mMarginY = 0;
  std::map<int, std::vector<ImageEntry>> mImages;
  std::map<int, std::vector<TextEntry>> mTexts;
  int mMaxLayer = 0;
  KivoFont* mFont = nullptr;
  TRect<int> mClickZone{0, 0, 0, 0};
  TRect<int> mNominalRect{0, 0, 0, 0};
  int mDisplayState = 2;
  bool mEnabled = true;
  bool mHeld = false;
  bool mReleased = false;
  bool mFired = false;
  bool mBounce = true;
  bool mScrolling = false;
  bool mAttention = false;
  bool mAttentionRepeat = false;
  bool mInSlider = false;
  float mScale = 1;
  float mBaseScale = 1;
  int mPressPhase = 0;
  EFFECTS mEffect = EFFECT_NONE;
  std::unique_ptr<CheckBox> mCheckBox;
  std::vector<SharedItemRef<KivoImage>> mImageRefs;
  SharedItemRef<KivoImage> mPointImage;
  int mPointAngle = 0;
  float mWobbleAngle = 0;
  bool mShowPoint = false;
  float mPivotX = 0, mPivotY = 0;
  float mSpinAngle = 0;
  bool mSpinImages = false;
  bool mUpperActive = false;
  std::shared_ptr<::TTextSprite> mUpperSprite;
  float mUpperStartY = 0;
  SharedItemRef<KivoImage> mUpperImage;
  int mAlpha = 255;
  bool mAlphaMode = false;
  std::unique_ptr<FriendEntry> mFriend;
  int mPointOffsetX = 0, mPointOffsetY = 0;
  bool mAnimRunning = false, mAnimRepeat = false, mAnimAfterFinish = false;
  std::string mAnimName;
  std::string mAnimCurrent;
  int mIdleCount = 0;

 private:
  void UpdateSpine(float dt);
  // Plays the animation once, then the object's idle animations.
  void PlayThenIdle(const std::string& anim);
  KivoVector2 mSpinePos{0, 0};
  void Layout(TRect<int> r, float factor, bool resize);
  void PlacePivot();
  bool Owned() const { return mEnabled && !mFired; }
  void Depress();
  bool UpdatePress(float dt);
  void UpdateAttention(float dt);
  // Passes a point in the button's coordinates to the owner, in the owner's.
  Widget* ScrollOwner() const;
};

}  // namespace Kivo
