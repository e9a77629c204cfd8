/*
 * Lays out, animates and draws a button whose images, texts, avatar and check box share one scale
 * about a pivot. The layout has to come before these are added, because their positions are stored
 * relative to the pivot and margins of that moment. Mouse calls set flags and tell the listener,
 * while UpdateF moves the scale and sends the depress call once it is at rest. UpdateF runs
 * showing or hiding first, then a press, then the attention bounce and last the wobble, and a
 * running one holds back those after it. Inside a slider, mouse events also go to the parent
 * widget.
 */
#include "game/shell/windows/Button.h"

#include <algorithm>
#include <cmath>

#include "KivoRavez/app/KivoAppBase.h"
#include "KivoRavez/fonts/KivoFont.h"
#include "KivoRavez/geometry/KivoMatrix3.h"
#include "KivoRavez/geometry/Transform.h"
#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/MTRand.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/foundation/stage/StageArt.h"
#include "halvex/core/MPTK.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/Neighbours.h"
#include "game/shell/contract/ShellServices.h"

namespace Kivo {

namespace {

// kBounce enlarges a bouncing widget by 15 percent, which is the room its picture takes at the
// kOvershoot scale: 100 wide becomes 115.
constexpr float kBounce = 0.15f;
constexpr float kPressed = 0.8f;
constexpr float kOvershoot = 1.15f;

// Puts the entry after index pos, not at it. In a list of three, pos 0 gives index 1, pos 2 or
// more gives the end, and -1 or less gives the front.
template <class Entry>
void InsertAt(std::vector<Entry>& list, int pos, Entry entry) {
  const int n = static_cast<int>(list.size());
  if (pos > n) {
    list.push_back(std::move(entry));
    return;
  }
  const int at = std::min(pos + 1, n);
  list.insert(list.begin() + std::max(at, 0), std::move(entry));
}

void PlayClick() {
  if (FoundationExtras* f = GetNeighbours().foundation) f->PlaySound("coolbutton", false);
}

}  // namespace

// Reads only the tick's offset inside the box; the place of the box itself comes from
// Button::SetCheckBox.
Button::CheckBox::CheckBox()
    : box(StageArt::SharedImage("images/commons/buttons/checkbox")),
      check(StageArt::SharedImage("images/commons/buttons/accept")) {
  Settings::Numbers numbers;
  Settings::ExtractInterfaceSettings(L"ButtonCheckbox", numbers);
  checkX = StageArt::Setting(numbers, "check_x");
  checkY = StageArt::Setting(numbers, "check_y");
}

void Button::CheckBox::Draw(Graphics* g, float s) {
  if (box)
    g->DrawImageF(box, static_cast<int>(x) * s, static_cast<int>(y) * s, box->GetWidth() * s,
                  box->GetHeight() * s);
  // The timer moves by 3 per draw, not by elapsed time, so the tick takes ten draws to grow from 0
  // to 30 or to shrink back. The size below uses the value from before this step.
  const int before = timer;
  timer = checked ? std::min(timer + 3, 30) : std::max(timer - 3, 0);
  if (timer == 0 || !check) return;
  const float a = static_cast<float>(before);
  // The curve overshoots and settles: 0 at timer 0, about 1.16 at 24 and 1.095 at 30, where a
  // ticked box rests.
  const float grow = (-0.002f * a * a + 0.0965f * a) * scale_check;
  const float cw = static_cast<float>(check->GetWidth()), ch = static_cast<float>(check->GetHeight());
  // The centre is worked out from the full tick size and not from the growing one, so the tick
  // swells about a fixed middle.
  const float cx = x + checkX + cw * scale_check / 2, cy = y + checkY + ch * scale_check / 2;
  const float w = cw * grow * s, h = ch * grow * s;
  g->DrawImageF(check, cx * s - w / 2, cy * s - h / 2, w, h);
}

Button::Button(int id, ButtonListener* listener) : mListener(listener), mId(id) {
  mIsButton = true;
  mPointAngle = static_cast<int>(Rand(360));
  mPointImage = StageArt::SharedImage("images/bank/point");
}

// Defined here because the header only forward-declares TSpineManagerAlt, and the unique_ptr needs
// the complete type to delete it.
Button::~Button() = default;

void Button::AddedToManager(WidgetManager* manager) { Widget::AddedToManager(manager); }

// Outside a slider, removal also hands the button to the app for deletion, so whoever removes it
// must drop its pointer. A slider button is kept and made visible again, ready to be added back.
void Button::RemovedFromManager(WidgetManager* manager) {
  Widget::RemovedFromManager(manager);
  RemoveAllWidgets(false, false);
  if (mInSlider) {
    // The list adds and removes it as it scrolls; it lives on.
    SetVisible(true);
    return;
  }
  if (gKivoAppBase) gKivoAppBase->SafeDeleteWidget(this);
}

// Turns the nominal rectangle into a widget with a margin around it. With factor 0.15, a rectangle
// at (100, 50) sized 200 by 80 gives margins 15 and 6 and a widget at (85, 44) sized 230 by 92.
// The click zone, in widget coordinates, becomes (15, 6, 200, 80), so the margin does not take
// clicks.
void Button::Layout(TRect<int> r, float factor, bool resize) {
  mNominalRect = r;
  const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
  mMarginX = mBounce ? static_cast<int>(w * 0.5f * factor) : 0;
  mMarginY = mBounce ? static_cast<int>(h * 0.5f * factor) : 0;
  mClickZone = TRect<int>(mMarginX, mMarginY, r.width, r.height);
  if (resize) {
    if (mBounce)
      Resize(static_cast<int>(r.x - w * 0.5f * factor), static_cast<int>(r.y - h * 0.5f * factor),
             static_cast<int>(w * (1 + factor)), static_cast<int>(h * (1 + factor)));
    else
      Resize(r);
  }
  PlacePivot();
}

// Only a pivot still at (0, 0) is set to the middle. Later layouts keep the first pivot, since the
// stored entry offsets were computed from it.
void Button::PlacePivot() {
  if (mPivotX == 0 && mPivotY == 0) {
    mPivotX = mWidth * 0.5f;
    mPivotY = mHeight * 0.5f;
  }
}

void Button::SetRect(TRect<int> r, bool resize) { Layout(r, kBounce, resize); }

// A factor of 0 or less, or above 1, falls back to kBounce.
void Button::SetRect(TRect<int> r, float factor) {
  Layout(r, factor > 0 && factor <= 1 ? factor : kBounce, true);
}

// Does nothing while the button is hidden. p is the nominal top-left, so a bouncing 200 by 80
// button sent to (100, 50) has its widget at (85, 44).
void Button::SetPos(TPoint<int> p) {
  if (!mVisible) return;
  const float w = static_cast<float>(mNominalRect.width), h = static_cast<float>(mNominalRect.height);
  if (mBounce)
    Resize(static_cast<int>(p.x - w * 0.5f * kBounce), static_cast<int>(p.y - h * 0.5f * kBounce),
           static_cast<int>(w * (1 + kBounce)), static_cast<int>(h * (1 + kBounce)));
  else
    Resize(p.x, p.y, mNominalRect.width, mNominalRect.height);
  PlacePivot();
}

void Button::SetClickZone(TRect<int> r, bool shift) {
  mClickZone = r;
  // With shift the rectangle is given from the nominal top-left, and the margins turn it into
  // widget coordinates.
  if (shift) {
    mClickZone.x += mMarginX;
    mClickZone.y += mMarginY;
  }
}

// Scales the current zone about its own middle, so repeated calls compound. With 0.5, (15, 6, 200,
// 80) becomes (65, 26, 100, 40).
void Button::SetClickZone(float f) {
  const TRect<int> z = mClickZone;
  mClickZone = TRect<int>(static_cast<int>(z.x + z.width * (1 - f) * 0.5f),
                          static_cast<int>(z.y + z.height * (1 - f) * 0.5f),
                          static_cast<int>(z.width * f), static_cast<int>(z.height * f));
}

// Moves the pivot by the distance of the given point from the nominal middle. Entries already
// added keep their offsets and so move along with it.
void Button::SetCenter(float cx, float cy) {
  mPivotX += cx - mNominalRect.width * 0.5f;
  mPivotY += cy - mNominalRect.height * 0.5f;
}

void Button::SetBounce(bool bounce) {
  mBounce = bounce;
  if (bounce) {
    // The pivot is put back after the layout, because PlacePivot would replace one that stands at
    // (0, 0).
    const float pivotX = mPivotX, pivotY = mPivotY;
    SetRect(mNominalRect, true);
    mPivotX = pivotX;
    mPivotY = pivotY;
  } else {
    mClickZone.x = 0;
    mClickZone.y = 0;
    Resize(mNominalRect);
  }
}

// The id is the index into mImageRefs, which only grows, so ids stay valid when other images are
// removed. The position is stored relative to the pivot: with pivot 115 and margin 15, a p.x of
// 100 is stored as 0.
int Button::SetImage(SharedItemRef<KivoImage> image, int layer, int pos, KivoVector3 p) {
  const int id = static_cast<int>(mImageRefs.size());
  mImageRefs.push_back(image);
  mMaxLayer = std::max(mMaxLayer, layer);
  InsertAt(mImages[layer], pos,
           ImageEntry{id, p.x - (mPivotX - mMarginX), p.y - (mPivotY - mMarginY), p.z});
  return id;
}

void Button::SetFriend(FBFriend* who, int layer, KivoVector3 p) {
  mMaxLayer = std::max(mMaxLayer, layer);
  mFriend.reset(
      new FriendEntry{who, layer, p.x - (mPivotX - mMarginX), p.y - (mPivotY - mMarginY), p.z});
}

// Erases the entry but leaves its reference in mImageRefs, since erasing that would shift the ids
// after it. An unknown id changes nothing.
void Button::RemoveImage(int id) {
  for (auto& layer : mImages) {
    auto& list = layer.second;
    auto it = std::find_if(list.begin(), list.end(), [id](const ImageEntry& e) { return e.id == id; });
    if (it != list.end()) {
      list.erase(it);
      return;
    }
  }
}

// Only the corner is made relative to the pivot; width and height stay unscaled until Draw. A null
// font is accepted and replaced by mFont when drawing, and without either the text is skipped.
void Button::SetText(KivoString text, int layer, int pos, TRect<int> r, KivoColor colour,
                     KivoFont* font, float scale) {
  mMaxLayer = std::max(mMaxLayer, layer);
  TRect<int> local(static_cast<int>(r.x - (mPivotX - mMarginX)),
                   static_cast<int>(r.y - (mPivotY - mMarginY)), r.width, r.height);
  InsertAt(mTexts[layer], pos, TextEntry{text, local, scale, font, colour});
}

// Growth starts from the current scale: from 0 after a finished Hide, which takes a third of a
// second, while a button already at 1 settles on the next update.
void Button::Show() {
  mDisplayState = 1;
  SetVisible(true);
}

void Button::SetEffect(EFFECTS e) {
  mEffect = e;
  if (e == EFFECT_WOBBLE) mWobbleAngle = Rand(360.0f);
}

// The wait is counted in updates, not seconds, and lies between 500 and 999. Passing false stops
// new bounces, but one already running plays to its end.
void Button::RandomPressEmulation(bool on) {
  mAttentionCountdown = 500 + static_cast<int>(Rand(500));
  mAttentionRepeat = on;
}

// A countdown of 1 starts the bounce at the next update that gets as far as the countdown; after
// that it repeats at random intervals.
void Button::PressEmulationOnCall() {
  mAttentionCountdown = 1;
  mAttentionRepeat = true;
}

// Ends a held press without a click: the scale springs back, but mFired stays false, so neither
// ButtonReleased nor ButtonDepress is sent.
void Button::ReleaseButton() {
  if (mEnabled && !mFired && mHeld) {
    mReleased = true;
    mHeld = false;
  }
}

// Only the first call has an effect; a later one does not move the box. The position is stored
// from the nominal middle.
void Button::SetCheckBox(float x, float y) {
  if (mCheckBox) return;
  mCheckBox.reset(new CheckBox);
  mCheckBox->x = x - mNominalRect.width * 0.5f;
  mCheckBox->y = y - mNominalRect.height * 0.5f;
}
void Button::SetChecked(bool checked) {
  if (mCheckBox) mCheckBox->checked = checked;
}
bool Button::IsChecked() const { return mCheckBox && mCheckBox->checked; }
// Sets how far the tick has grown, held to 0 to 30. With 30 a checked box shows its tick at rest
// size without growing in.
void Button::SetCheckTimer(int t) {
  if (mCheckBox) mCheckBox->timer = std::max(0, std::min(t, 30));
}
void Button::SetScaleCheck(float s) {
  if (mCheckBox) mCheckBox->scale_check = s;
}
void Button::SetBoxImage(SharedItemRef<KivoImage> image) {
  if (mCheckBox) mCheckBox->box = image;
}
void Button::SetCheckImage(SharedItemRef<KivoImage> image) {
  if (mCheckBox) mCheckBox->check = image;
}

void Button::SetAnimation(std::string object, KivoVector2 pos, KivoString panel,
                          std::string prefix, float scale) {
  mSpine.reset(new TSpineManagerAlt);
  mSpineSprite = ::TSprite::Create(0);
  mSpine->Init(mSpineSprite, 10);
  mAnimObject = object;
  mAnimTimer = 0;
  mAnimPeriod = 1;
  Settings::Numbers& numbers = Settings::ExtractInterfaceSettings(panel);
  // A missing number is logged and taken as 0, so an incomplete panel misplaces the animation
  // instead of stopping the setup.
  auto number = [&](const char* suffix) {
    auto it = numbers.find(prefix + suffix);
    if (it != numbers.end()) return static_cast<float>(it->second);
    MPTK::logMessage("Button animation %s: no %s%s in its panel, 0 taken", object.c_str(),
                     prefix.c_str(), suffix);
    return 0.0f;
  };
  const float offsetX = number("_offset_x"), offsetY = number("_offset_y");
  const float aw = number("_aw"), ah = number("_ah");
  mSpine->AddAnim(object, "images/commons/buttons/" + object + ".json",
                  KivoVector2{-aw / 2, -ah / 2}, 0, false, false, scale);
  // The sprite sits at the middle of the animation's box and the skeleton is shifted back by half
  // of it. With pos (10, 20), _aw 60, _ah 40 and no offsets, the sprite is at (40, 40) and the
  // skeleton at (-30, -20) from it.
  mSpinePos = KivoVector2{pos.x + aw / 2 + offsetX, pos.y + ah / 2 + offsetY};
  mSpineSprite->spec = TDrawSpec(mSpinePos, 1.0f, 1.0f);
  // These values, with the period of 1 set above, stay in force when the timer file does not load
  // or has no entry for the object.
  mWaitFirst = true;
  mAnimDelay = 0;
  pugi::xml_document doc;
  if (!TInstances::GetTInst().LoadFile("properties/btn_anim_timers.xml", doc)) return;
  for (pugi::xml_node t : doc.child("root").child("timers").children()) {
    // The search goes on after a match, so the last entry of that name wins. An attribute missing
    // from it resets its value to 0 or false, not to the defaults above.
    if (object != t.attribute("name").as_string()) continue;
    mAnimPeriod = t.attribute("time").as_float(0);
    mWaitFirst = t.attribute("stop_animation_first_time").as_bool(false);
    mAnimDelay = t.attribute("delay").as_float(0);
  }
}

// Also records the animation's name, which AnimIsPlaying asks about.
void Button::PlayThenIdle(const std::string& anim) {
  mSpine->PlayAnimAndRunIdle(mAnimObject, anim);
  mAnimCurrent = anim;
}

// Has no effect before SetAnimation. The settings stored here choose the branch UpdateSpine takes
// on later updates.
void Button::PlayAnimation(std::string anim, bool repeat, bool afterFinish, int idleCount) {
  if (!mSpine) return;
  mAnimName = anim;
  mIdleCount = idleCount;
  mAnimRepeat = repeat;
  mAnimAfterFinish = afterFinish;
  mAnimRunning = true;
  // With several idles the animation runs without a first wait, and the period is its length plus
  // the delay, so the first random idle does not cut it short.
  if (idleCount > 1) {
    mWaitFirst = false;
    mIdleIndex = 0;
    mAnimPeriod = mSpine->GetAnimDuration(mAnimObject, anim) + mAnimDelay;
  }
  PlayThenIdle(anim);
}

// Needs mSpine, which the caller checks. It plays once, waits before the first play, replays after
// a pause, or changes between idles, depending on the flags from PlayAnimation.
void Button::UpdateSpine(float dt) {
  if (!mAnimRepeat) {
    // A single play starts on the first waiting update and advances on the later ones. Its end
    // sets mWaitFirst again and clears mAnimRunning, so nothing moves until the next
    // PlayAnimation.
    if (mWaitFirst) {
      mSpine->paused = false;
      PlayThenIdle(mAnimName);
      mWaitFirst = false;
    } else {
      mSpine->Update(dt);
      if (mSpine->IsAnimFinish(mAnimObject, mAnimName)) {
        mSpine->paused = true;
        mWaitFirst = true;
        mAnimRunning = false;
      }
    }
    return;
  }
  if (mWaitFirst) {
    // Paused once, at the start of the wait; the skeleton is not advanced until the period has
    // passed.
    if (mAnimTimer == 0) mSpine->paused = true;
    mAnimTimer += dt;
    if (mAnimTimer > mAnimPeriod) {
      mAnimTimer = 0;
      mSpine->paused = false;
      PlayThenIdle(mAnimName);
      mWaitFirst = false;
    }
    return;
  }
  mSpine->Update(dt);
  if (mAnimAfterFinish) {
    // The timer only counts after the animation has ended, so here the period is the pause between
    // two plays and not the length of a cycle.
    if (!mSpine->IsAnimFinish(mAnimObject, mAnimName)) return;
    mAnimTimer += dt;
    mSpine->paused = true;
    if (mAnimTimer > mAnimPeriod) {
      mAnimTimer = 0;
      mSpine->paused = false;
      PlayThenIdle(mAnimName);
    }
    return;
  }
  if (mAnimTimer > mAnimPeriod) {
    // No idle variants means the plain idle, never a draw from an empty range.
    const int n = mIdleCount > 0 ? static_cast<int>(Rand(mIdleCount)) : 0;
    // With an idle count of 3 the draw gives 0, 1 or 2, which play "idle", "idle1" or "idle2".
    mIdleIndex = n;
    const std::string idle = n == 0 ? "idle" : "idle" + std::to_string(n);
    PlayThenIdle(idle);
    // The period follows the length of the chosen idle, so the next draw comes after it has played
    // and the delay has passed.
    mAnimPeriod = mAnimDelay + mSpine->GetAnimDuration(mAnimObject, idle);
    mAnimTimer = 0;
  } else {
    mAnimTimer += dt;
  }
}

// Null when there is no parent or the parent is not a Widget, so callers test the result.
Widget* Button::ScrollOwner() const { return dynamic_cast<Widget*>(mParent); }

// A button that has fired ignores presses until Depress clears the flag. In a slider the parent
// gets the press even outside the click zone, so a scroll can start there; adding mX and mY turns
// the point into the parent's coordinates.
void Button::MouseDown(int x, int y, int clicks) {
  if (!Owned()) return;
  if (mInSlider)
    if (Widget* owner = ScrollOwner()) owner->MouseDown(x + mX, y + mY, clicks);
  if (mClickZone.Contains(x, y)) {
    if (mListener) mListener->ButtonPress(mId);
    mPressPhase = 1;
    mHeld = true;
    mReleased = false;
  }
}

void Button::MouseDrag(int x, int y) {
  if (!Owned()) return;
  const bool inside = mClickZone.Contains(x, y);
  if (mInSlider) {
    // Leaving the zone turns the press into a scroll. From then on drags go to the parent even
    // when the pointer comes back inside, and mReleased lets the shrunken button spring back
    // meanwhile.
    if (!inside || mScrolling) {
      if (!mScrolling) mReleased = true;
      if (Widget* owner = ScrollOwner()) owner->MouseDrag(x + mX, y + mY);
      mScrolling = true;
    }
    return;
  }
  // Outside a slider, leaving the zone cancels the press for good: coming back does not restore
  // mHeld, so the release will not fire.
  if (!inside && mHeld) {
    mHeld = false;
    mReleased = true;
  }
}

void Button::MouseUp(int x, int y, int clicks) {
  Widget* owner = mInSlider ? ScrollOwner() : nullptr;
  if (owner) owner->MouseUp(x + mX, y + mY, clicks);
  if (!Owned() || !mHeld) return;
  mReleased = true;
  mHeld = false;
  if (mScrolling) {
    mScrolling = false;
    if (owner) owner->MouseUp(x + mX, y + mY, clicks);
  } else if (mClickZone.Contains(x, y)) {
    // Blocks further input until the spring back has finished and Depress clears it.
    mFired = true;
    PlayClick();
    // Switched before the listener is told, so IsChecked already gives the new state inside
    // ButtonReleased.
    if (mCheckBox) mCheckBox->SwitchCheck();
    if (mListener) mListener->ButtonReleased(mId);
    if (owner) owner->MouseUp(x + mX, y + mY, clicks);
  }
}

void Button::GetSpriteToUpperLayer(std::shared_ptr<::TTextSprite> sprite) {
  if (!sprite) return;
  mUpperSprite = std::move(sprite);
  // The starting height is kept so that Draw can follow only the movement since this call.
  mUpperStartY = mUpperSprite->spec.transform.m21;
  mUpperImage = mUpperSprite->texture;
  mUpperActive = true;
}

void Button::MouseWheel(float delta) {
  if (mInSlider)
    if (Widget* owner = ScrollOwner()) owner->MouseWheel(delta);
}

bool Button::OnMouseTouch(const stouch_info& touch) {
  Widget::OnMouseTouch(touch);
  // A second finger cancels the press at once: phase 0 and scale 1 skip the spring back, and no
  // click is sent.
  if (touch.touchCount > 1 && mHeld) {
    mPressPhase = 0;
    mScale = 1;
    mHeld = false;
    mReleased = true;
  }
  return false;
}

void Button::Depress() {
  if (!mFired) return;
  // Cleared before the call, so the button already takes input again when the listener runs.
  mFired = false;
  if (mListener) mListener->ButtonDepress(mId);
}

// Phase 1 shrinks to 0.8, phase 3 waits for the release and grows, and phase 2 brings a bouncing
// button back from 1.15 to 1. A button without bounce ends in phase 3 at 1. Returning true holds
// back the attention bounce and the wobble.
bool Button::UpdatePress(float dt) {
  switch (mPressPhase) {
    case 1:
      mScale -= 2.5f * dt;
      if (mScale < kPressed) {
        mScale = kPressed;
        mPressPhase = 3;
      }
      break;
    case 3:
      // A held button stays at 0.8 here. A release during phase 1 is remembered by mReleased, so
      // even a quick tap shrinks fully before it springs back.
      if (!mReleased) break;
      mScale += 5 * dt;
      if (!mBounce && mScale >= 1) {
        mScale = 1;
        mReleased = false;
        mPressPhase = 0;
        Depress();
      } else if (mBounce && mScale > kOvershoot) {
        mScale = kOvershoot;
        mPressPhase = 2;
        mReleased = false;
      }
      break;
    case 2:
      mScale -= 2.5f * dt;
      if (mScale < 1) {
        mScale = 1;
        mPressPhase = 0;
        Depress();
      }
      break;
    default:
      return false;
  }
  MarkAllDirty();
  return true;
}

// A bouncing button goes to 1.15, 0.9, 1.065 and back to 1. One without bounce stays within its
// rectangle, going to 0.85, 1, 0.925 and back to 1.
void Button::UpdateAttention(float dt) {
  MarkAllDirty();
  // Each step moves the scale; its test passing starts the next step.
  switch (mAttentionStep) {
    case 1:
      if (mBounce ? (mScale += 2.5f * dt) >= 1.15f : (mScale -= 2.5f * dt) <= 0.85f)
        mAttentionStep = 2;
      break;
    case 2:
      if (mBounce ? (mScale -= 2 * dt) <= 0.9f : (mScale += 0.0125f) >= 1) mAttentionStep = 3;
      break;
    case 3:
      if (mBounce ? (mScale += 1.25f * dt) >= 1.065f : (mScale -= 0.00575f) <= 0.925f)
        mAttentionStep = 4;
      break;
    default:
      if (mBounce ? (mScale -= 0.525f * dt) <= 1 : (mScale += 0.625f * dt) >= 1) {
        mScale = 1;
        mAttention = false;
      }
      break;
  }
}

void Button::UpdateF(float dt) {
  Widget::UpdateF(dt);
  if (mSpine && mVisible && mAnimRunning) UpdateSpine(dt);
  if (mUpperActive && (!mUpperSprite || mUpperSprite->spec.alpha <= 0)) mUpperActive = false;
  if (mSpinImages) mSpinAngle += 0.4f * dt;
  if (mShowPoint) {
    mPointAngle = (mPointAngle + 3) % 360;
    MarkDirty();
  }
  // Hiding takes a third of a second from scale 1. The early return freezes a press meanwhile, and
  // the scale stays 0 afterwards, so Show can grow from there.
  if (mDisplayState == 0) {
    mScale -= 3 * dt;
    if (mScale <= 0) {
      mScale = 0;
      SetVisible(false);
      mDisplayState = 2;
    }
    return;
  }
  if (mDisplayState == 1) {
    if (mScale >= 1) {
      mScale = 1;
      mDisplayState = 2;
    } else {
      mScale += 3 * dt;
    }
    return;
  }
  if (UpdatePress(dt)) return;
  if (mAttentionRepeat) {
    // The test uses the value before the decrement, so a countdown of 1 starts the bounce in this
    // update. The next wait is drawn right away.
    if (mAttentionCountdown-- == 1) {
      RandomPressEmulation(true);
      mAttention = true;
      mAttentionStep = 1;
    }
  }
  if (mAttention) {
    UpdateAttention(dt);
    return;
  }
  if (mEffect == EFFECT_WOBBLE) {
    mWobbleAngle += 3 * dt;
    if (mWobbleAngle > 360) mWobbleAngle = std::fmod(mWobbleAngle, 360.0f);
    // The sine divided by 40 keeps the scale between 0.975 and 1.025.
    mScale = 1 + std::sin(mWobbleAngle * 3.14f / 180) / 40;
  }
  MarkAllDirty();
}

void Button::Draw(Graphics* g) {
  if (!mVisible) return;
  const float s = mScale * mBaseScale;
  if (s <= 1e-3f) return;
  // Drawn before the layers, so they cover it. It has its own position and takes the button's
  // scale, but not the pivot translation below.
  if (mSpineSprite) {
    mSpineSprite->spec = TDrawSpec(mSpinePos, 1.0f, s);
    mSpineSprite->Draw(g, TDrawSpec(), -1);
  }
  g->PushState();
  g->TranslateF(mPivotX, mPivotY);
  // An entry's matrix at its offset from the pivot, then under the button's
  // scale about the pivot. The scale goes into each matrix and rectangle, not
  // into the graphics' transform: the display ignores world transforms while
  // it draws into a render target, and a button drawn into a picture keeps
  // its scale so.
  auto drawAt = [g, s](KivoImage* img, const KivoMatrix3& m) {
    KivoMatrix3 scaled;
    scaled.m00 = scaled.m11 = s;
    g->DrawImageMatrix(img, scaled * m, img->GetWidth() * 0.5f * s, img->GetHeight() * 0.5f * s);
  };
  // Higher layers cover lower ones, and within a layer images come first, then the avatar, then
  // the texts. Counting starts at 0, so an entry on a negative layer is not drawn.
  for (int layer = 0; layer <= mMaxLayer; ++layer) {
    auto images = mImages.find(layer);
    if (images != mImages.end()) {
      for (const ImageEntry& e : images->second) {
        KivoImage* img = mImageRefs[e.id].Get();
        if (!img) continue;
        // Spinning images ignore the alpha mode. Colorizing is switched off again after each
        // image, so the tint does not reach what is drawn next.
        const bool alpha = mAlphaMode && !mSpinImages;
        if (alpha) {
          g->SetColorizeImages(true);
          g->SetColor(KivoColor(255, 255, 255, mAlpha));
        }
        // The entry's own matrix (its scale, or the spin instead), placed at
        // its offset and then taken under the button's scale.
        KivoMatrix3 m = mSpinImages ? KivoMatrix3::GetRotation(mSpinAngle) : KivoMatrix3();
        if (!mSpinImages) m.m00 = m.m11 = e.scale;
        m.m02 = e.x;
        m.m12 = e.y;
        drawAt(img, m);
        if (alpha) g->SetColorizeImages(false);
      }
    }
    if (mFriend && mFriend->layer == layer) {
      // Asked for again on each draw, so the picture shows up once it is available.
      SharedItemRef<KivoImage> avatar = GetNeighbours().facebook->GetFriendAvatar(mFriend->who);
      if (avatar) {
        KivoMatrix3 m;
        m.m00 = m.m11 = mFriend->scale;
        m.m02 = mFriend->x;
        m.m12 = mFriend->y;
        drawAt(avatar.Get(), m);
      }
    }
    auto texts = mTexts.find(layer);
    if (texts != mTexts.end()) {
      for (const TextEntry& t : texts->second) {
        KivoFont* font = t.font ? t.font : mFont;
        if (!font) continue;
        g->SetColor(t.colour);
        g->SetFont(font);
        // The scale is set on the font object itself, so it is put back to 1 after the text for
        // other users of that font.
        font->SetScale(t.scale * s);
        TRect<int> r(static_cast<int>(t.rect.x * s), static_cast<int>(t.rect.y * s),
                     static_cast<int>(t.rect.width * s), static_cast<int>(t.rect.height * s));
        g->DrawCenteredWord(r, t.text, -1, 0, 0);
        font->SetScale(1);
      }
    }
  }
  if (mCheckBox) mCheckBox->Draw(g, s);
  g->PopState();
  if (mShowPoint && mPointImage) {
    // Turned in 30-degree steps, unscaled, about the widget's middle.
    Transform turn;
    // An angle of 47 is drawn at 30, so the point jumps once in ten updates.
    turn.RotateDeg(static_cast<float>(mPointAngle - mPointAngle % 30));
    g->DrawImageTransformF(mPointImage, turn, mWidth / 2.0f + mPointOffsetX,
                           mHeight / 2.0f + mPointOffsetY);
  }
  if (mUpperActive && mUpperImage) {
    Transform grow;
    grow.Scale(1.2f, 1.2f);
    const float space = FONT_ZEZOZ_IVU_75 ? FONT_ZEZOZ_IVU_75->StringWidth(L" ") : 0.0f;
    // The picture moves by the sprite's change in height since GetSpriteToUpperLayer, not by its
    // absolute position.
    g->DrawImageTransformF(mUpperImage, grow, mWidth * 0.46f - space / 2,
                           mHeight / 2.0f + (mUpperSprite->spec.transform.m21 - mUpperStartY));
  }
}

bool Button::AnimIsPlaying() {
  // The name stays empty until PlayThenIdle has run, so a loaded skeleton that has not been played
  // counts as not playing.
  if (!mSpine || mAnimCurrent.empty()) return false;
  return !mSpine->IsAnimFinish(mAnimObject, mAnimCurrent);
}

}  // namespace Kivo
