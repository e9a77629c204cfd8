/*
 * Configures four list scrollers on top of DragScroller: each constructor passes a rule set to the
 * base, and three of them then read a drag limit from layout or device settings. Each Update runs
 * the base's Step, and wheel input becomes a signed row count for setNextStep. One scroller also
 * derives two arrow states from the position Step leaves behind, so its arrows must be updated
 * after the step.
 */
#include "game/social/scroll/Translaters.h"

#include <cmath>

#include "game/foundation/data/TInstances.h"
#include "game/shell/contract/ShellServices.h"

namespace Kivo {

namespace {

DragScroller::DragRules Rules(DragScroller::DragRules::Untracked untracked, bool limitReleases,
                              int ticks, float maxVelocity) {
  DragScroller::DragRules rules;
  rules.untracked = untracked;
  rules.limitReleases = limitReleases;
  rules.ticks = ticks;
  rules.maxVelocity = maxVelocity;
  return rules;
}

int SliderHeight(const wchar_t* group) {
  Settings::Numbers layout;
  Settings::ExtractInterfaceSettings(group, layout);
  return Settings::Number(layout, "slider_h");
}

void WheelRows(DragScroller& scroller, float delta, int rows) {
  // Zero has to leave here, or the test below would count it as a downward notch.
  if (delta == 0.0f) return;
  scroller.setNextStep(delta > 0 ? -rows : rows);
}

}  // namespace

NotificationTranslater::NotificationTranslater(int type)
    : DragScroller(type, Rules(DragRules::kIgnore, true, 0, 50.0f)) {
  mDragLimit = SliderHeight(L"NotificationWindow");
}

void NotificationTranslater::MouseWheel(float delta) { WheelRows(*this, delta, 3); }

void NotificationTranslater::Update() {
  Step(0.0f);
  if (mOwner) UpdateArrows();
}

void NotificationTranslater::UpdateArrows() {
  // Reads mOwner unchecked; Update calls this only with an owner set.
  const float h = mOwner->ArrowRowHeight();
  // Reaching either end of the range settles both arrows.
  if (mTarget == mMax) {
    mUpArrowShown = false;
    mOwner->ShowUpArrow(false);
    mOwner->ShowDownArrow(true);
  } else if (mTarget == mMin) {
    mDownArrowShown = false;
    mOwner->ShowUpArrow(true);
    mOwner->ShowDownArrow(false);
  }
  // With mMax 0, mMin -500 and h 100, mPos -70.5 gives c = 70, past 60, so the up arrow returns;
  // the down arrow returns once c is 400 or less.
  const float c = std::fabs(std::ceil(mPos));
  if (c >= std::fabs(mMax + 0.6f * h) && !mUpArrowShown) {
    mUpArrowShown = true;
    if (mPos <= mMax) mOwner->ShowUpArrow(true);
  } else if (c <= std::fabs(h + mMin) && !mDownArrowShown) {
    mDownArrowShown = true;
    mOwner->ShowDownArrow(true);
  }
}

Translater::Translater(int type) : DragScroller(type, Rules(DragRules::kIgnore, true, 1, 50.0f)) {
  mDragLimit = SliderHeight(L"InviteWindow");
}

void Translater::Update(float) { Step(0.0f); }

void Translater::MouseWheel(bool up) { setNextStep(up ? -4 : 4); }

HelpFriendsWindowTranslater::HelpFriendsWindowTranslater(int type)
    : DragScroller(type, Rules(DragRules::kFollow, false, 1, 50.0f)) {
  mDragLimit = TInstances::GetTInst().mDragThreshold;
}

void HelpFriendsWindowTranslater::Update() { Step(0.0f); }

void HelpFriendsWindowTranslater::MouseWheel(float delta) { WheelRows(*this, delta, 4); }

AskFriendsTranslater::AskFriendsTranslater(int type)
    : DragScroller(type, Rules(DragRules::kRelease, false, -1, 30.0f)) {}

void AskFriendsTranslater::Update(float dt) {
  // Sampled before Step, so the index stays put during a frame that began in motion, even if Step
  // ends that motion.
  const bool idle = mState == SCROLL_IDLE;
  Step(dt);
  if (idle) mCurrentIndex = GetCurrentPos();
}

void AskFriendsTranslater::MouseWheel(float delta) { WheelRows(*this, delta, 3); }

}  // namespace Kivo
