/*
 * Shows the level's goals as an icon with a number that counts down and turns into a tick, for
 * covered cells, skulls, ice, diamonds and bots. Two counts run side by side: Decrease lowers the
 * remaining one at once and queues an arrival, and Update lowers the shown one when that arrival
 * lands, with a bump and a sound. Questions about what is left are answered from the remaining
 * count, so they run ahead of the number on screen. Apart from the bot panel, which builds its
 * root in the constructor, a panel's Update and Draw do nothing until Init has run.
 */
#include "game/match3/ui/GoalPanels.h"

#include <algorithm>
#include <cmath>

#include "KivoRavez/graphics/Graphics.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/match3/board/BoardSound.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"

using match3ui::Decimal;
using match3ui::Picture;
using match3ui::Place;
using match3ui::Position;

namespace {

const char* const kDone = "images/match3/interface/done";

// Hands out the address of the settings map itself, not a copy, so that map must outlive the
// panels that keep the pointer.
std::map<std::string, int>* Layout(const wchar_t* group) {
  return &Kivo::Settings::ExtractInterfaceSettings(std::wstring(group));
}

// A null layout reads as 0, which leaves a tick with no offset.
int Key(const std::map<std::string, int>* layout, const std::string& key) {
  return layout ? StageArt::Setting(*layout, key) : 0;
}

std::shared_ptr<TMyText> NumberText(int layer) {
  auto text = TMyText::Create(layer, std::string(), Kivo::FONT_ZEZOZ_IVU_56);
  return text;
}

// Spaces out arrivals by the number n already waiting. With base 0.8 and step 0.1, an empty queue
// gives 0.8, three waiting give 1.1 and five give 1.3; from six on the answer is a flat 0.8.
float DelayGrowing(int n, float base, float step) { return n > 5 ? 0.8f : base + step * n; }

}  // namespace

// --- shared single-count parts -------------------------------------------------

TSingleGoalPanel::~TSingleGoalPanel() = default;

// The root must exist already, and the position is relative to it. The icon is centred on that
// point, which IconCorner relies on when it works back to the corner.
void TSingleGoalPanel::BuildIcon(const std::string& image, Kivo::KivoVector2 at) {
  mIcon = TSprite::Create(0, Picture(image));
  Place(*mIcon, at.x, at.y);
  mIcon->SetCenterAuto();
  mRoot->AddChild(mIcon);
}

// The string is kept even when there is no text sprite yet, but the sprite shows it only if it
// exists at the time of the call.
void TSingleGoalPanel::SetNumber(int n) {
  mNumber = Decimal(n);
  if (mText) mText->SetString(mNumber);
}

// The caller adds the tick to a root, so x and y are offsets from that root and not screen
// positions.
std::shared_ptr<TSprite> TSingleGoalPanel::MakeTick(float x, float y) {
  auto tick = TSprite::Create(0, Picture(kDone));
  Place(*tick, x, y);
  return tick;
}

// Steps back half the icon's texture size from its centre: a 64 by 48 icon centred at (100, 50)
// gives (68, 26). Without an icon the point is returned as it came.
Kivo::KivoVector2 TSingleGoalPanel::IconCorner(Kivo::KivoVector2 at) const {
  const float w = mIcon ? static_cast<float>(mIcon->GetTextureWidth()) : 0.0f;
  const float h = mIcon ? static_cast<float>(mIcon->GetTextureHeight()) : 0.0f;
  return Kivo::KivoVector2(at.x - w / 2, at.y - h / 2);
}

// Counts what Decrease has taken off, landed or not: with a total of 10 and 7 remaining, done is
// 3. Either pointer may be null.
void TSingleGoalPanel::Progress(int* done, int* total) const {
  if (done) *done = mTotal - mRemaining;
  if (total) *total = mTotal;
}

// Turns false as soon as the last item has been claimed by Decrease, even while its arrival is
// still under way and the number shown is above 0. The target is left untouched in that case.
bool TSingleGoalPanel::Exists(Kivo::KivoVector2 at, Kivo::KivoVector2* target) const {
  if (mRemaining <= 0) return false;
  if (target) *target = IconCorner(at);
  return true;
}

// Uses the text and the icon without a check, so callers first make sure that Init has run. The
// factor 1.2 is the number's resting scale, the same one the panels set when they build it.
void TSingleGoalPanel::RunBump(float dt, float amplitude, bool clamp) {
  mBump.Run(dt, amplitude, clamp);
  mText->SetScale(1.2f * mBump.scale);
  match3ui::SetScale(*mIcon, mBump.scale, mBump.scale);
}

void TSingleGoalPanel::RunTickPop(float dt) {
  if (!mDone || !mTick) return;
  // The pop runs over half a second, as t gains twice the elapsed time.
  const float t = mTickPop + 2 * dt;
  if (t > 1) {
    mTickPop = 1;
    match3ui::SetScale(*mTick, 1, 1);
  } else {
    mTickPop = t;
    const float pi = static_cast<float>(M_PI);
    // Both curves overshoot and come back: the width peaks at 1.4 near t = 0.67 and the height at
    // 1.2 near t = 0.73. At t = 1 they give about 1.00 and 0.99, so the switch to exactly 1 does
    // not show as a jump.
    match3ui::SetScale(*mTick, 1.4f * std::sin(pi * t / 1.34f), 1.2f * std::sin(pi * t / 1.45f));
  }
}

// --- covered cells --------------------------------------------------------------

void TBackPanel::Init(int count, Kivo::KivoVector2 slot, Kivo::KivoVector2 offset) {
  mLayout = Layout(L"TMatch3Interface");
  // The three counts start equal and then part: mRemaining follows Decrease, mShown follows the
  // landings and mTotal stays put for Progress.
  mRemaining = mShown = mTotal = count;
  mSlot = slot;
  mRoot = TSprite::Create(1);
  Place(*mRoot, slot.x, slot.y);
  BuildIcon("images/match3/back_icon", offset);
  mNumber = Decimal(count);
  mInitialised = true;
  mText = NumberText(10);
  mText->SetString(mNumber);
  // This number is not a child of the root, so it needs the full position, slot plus offset, cut
  // to whole units: 100.6 + 10.7 becomes 111. Draw has to draw it separately for the same reason.
  match3ui::CentreNumber(*mText, std::trunc(slot.x + offset.x), std::trunc(slot.y + offset.y), 0.85f);
  mText->SetScale(1.2f);
}

// The goal list and mRemaining change at once, while the number waits in the queue for the delay
// to pass. The count is held at 0 from below.
void TBackPanel::Decrease(float delay) {
  match3ui::AdvanceGoals(mGoals, Kivo::COND_BACK, nullptr, false);
  mQueue.Queue(delay);
  mRemaining = std::max(0, mRemaining - 1);
}

float TBackPanel::GetDelay() const { return DelayGrowing(mQueue.Size(), 0.8f, 0.1f); }

bool TBackPanel::IsBackExist(Kivo::KivoVector2* target) const {
  return mRoot && Exists(Position(*mRoot), target);
}

void TBackPanel::GetResourceData(int* done, int* total) const { Progress(done, total); }

void TBackPanel::SetAlpha(float a) {
  if (!mInitialised) return;
  mRoot->spec.alpha = a;
  mIcon->spec.alpha = a;
}

void TBackPanel::Update(float dt) {
  if (!mInitialised) return;
  RunBump(dt, 0.2f, false);
  if (mQueue.LandOne(dt)) {
    --mShown;
    mBump.scale = 1;
    mBump.Start();
    SetNumber(mShown);
    // mTickMade keeps a later landing from adding a second tick to the root.
    if (mRemaining == 0 && !mTickMade) {
      mTick = MakeTick(static_cast<float>(Key(mLayout, "finish_icon_x")),
                       static_cast<float>(Key(mLayout, "finish_icon_y")));
      mRoot->AddChild(mTick);
      mNumber.clear();
      mText->SetString(mNumber);
      mText->SetVisible(false);
      mDone = mTickMade = true;
    }
    match3::PlaySound("match3.target");
  }
  // Runs each frame but returns at once until the tick has been made.
  RunTickPop(dt);
}

void TBackPanel::Draw(Kivo::Graphics* g) {
  if (!mInitialised) return;
  match3ui::DrawTree(*mRoot, g);
  // Once the goal is done the tick in the root's tree stands in for the number.
  if (!mDone) {
    if (g) g->SetFont(Kivo::FONT_ZEZOZ_IVU_56);
    match3ui::DrawTree(*mText, g);
  }
}

// --- skulls ----------------------------------------------------------------------

void TSkullPanel::Init(int count, Kivo::KivoVector2 slot, Kivo::KivoVector2 offset) {
  mLayout = Layout(L"TMatch3Interface");
  mRemaining = mShown = mTotal = count;
  mSlot = slot;
  mRoot = TSprite::Create(1);
  Place(*mRoot, slot.x, slot.y);
  BuildIcon("images/match3/skull_icon", offset);
  mNumber = Decimal(count);
  mInitialised = true;
  mText = NumberText(10);
  mText->SetString(mNumber);
  // Here the number hangs on the root, so it is centred around (0, 0) and drawn with the root's
  // tree.
  mRoot->AddChild(mText);
  match3ui::CentreNumber(*mText, 0, 0, 0.85f);
  mText->SetScale(1.2f);
}

void TSkullPanel::Decrease(float delay) {
  // A call beyond the goal is dropped whole. That keeps mPending equal to mShown minus mRemaining,
  // so the shown number cannot fall below 0 through extra calls.
  if (mRemaining == 0) return;
  match3ui::AdvanceGoals(mGoals, Kivo::COND_SKULL, nullptr, false);
  mRemaining = std::max(0, mRemaining - 1);
  ++mPending;
  mQueue.Queue(delay);
}

// Grows without an upper limit: three arrivals waiting give 1.6.
float TSkullPanel::GetDelay() const { return 1.0f + 0.2f * static_cast<float>(mQueue.Size()); }

Kivo::KivoVector2 TSkullPanel::GetDestPos() const {
  return mRoot ? Position(*mRoot) : Kivo::KivoVector2();
}

void TSkullPanel::GetResourceData(int* done, int* total) const { Progress(done, total); }

void TSkullPanel::SetAlpha(float a) {
  if (mInitialised) mRoot->spec.alpha = a;
}

void TSkullPanel::Update(float dt) {
  if (!mInitialised) return;
  RunBump(dt, 0.3f, false);
  bool landed = false;
  // The queue is asked only while something is pending, and at most one arrival is taken per
  // frame.
  if (mPending > 0 && mQueue.LandOne(dt)) {
    landed = true;
    --mPending;
    --mShown;
    SetNumber(mShown);
    mBump.Start();
    // Waits for the shown count, so the tick appears with the last landing and not with the last
    // Decrease.
    if (mShown == 0 && !mTickMade) {
      mText->SetVisible(false);
      mTick = MakeTick(static_cast<float>(Key(mLayout, "finish_icon_x")),
                       static_cast<float>(Key(mLayout, "finish_icon_y")));
      mRoot->AddChild(mTick);
      mNumber.clear();
      mText->SetString(mNumber);
      mTickMade = mDone = true;
    }
    match3::PlaySound("match3.target");
  }
  // The frame of a landing is left out, so the tick's pop begins on the frame after it was made.
  if (!landed) RunTickPop(dt);
}

void TSkullPanel::Draw(Kivo::Graphics* g) {
  if (mInitialised) match3ui::DrawTree(*mRoot, g);
}

// --- ice and diamonds ------------------------------------------------------------

namespace {

// The ice and diamond panels lay out alike: the icon at the slot under a
// root at the origin, the number just above its middle.
void BuildSlotPanel(std::shared_ptr<TSprite>& root, std::shared_ptr<TSprite>& icon,
                    std::shared_ptr<TMyText>& text, const std::string& image,
                    Kivo::KivoVector2 slot) {
  root = TSprite::Create(1);
  icon = TSprite::Create(0, Picture(image));
  Place(*icon, slot.x, slot.y);
  icon->SetCenterAuto();
  root->AddChild(icon);
  const float f = match3ui::ScreenFactor();
  text = NumberText(10);
  // The shift left and up is divided by the screen factor: at factor 2 it is 2 and 8.5 instead of
  // 4 and 17.
  Place(*text, slot.x - 4 / f, slot.y - 17 / f);
  text->SetRect(Kivo::TRect<int>(0, 0, icon->GetTextureHeight() / 2, icon->GetTextureWidth() / 2));
  text->SetScale(1.2f);
  text->SetCenterAuto();
  root->AddChild(text);
}

}  // namespace

void TIcePanel::Init(int count, Kivo::KivoVector2 slot) {
  mLayout = Layout(L"TMatch3Interface");
  mSlot = slot;
  BuildSlotPanel(mRoot, mIcon, mText, "images/match3/ice_icon", slot);
  mInitialised = true;
  // Has to follow BuildSlotPanel, which makes the text that SetNum fills.
  SetNum(count);
}

void TIcePanel::SetNum(int n) {
  // Both counts restart together; from then on the gap between them is the number of arrivals
  // under way.
  mRemaining = mShown = n;
  SetNumber(n);
}

void TIcePanel::Decrease(float delay) {
  // With nothing left the call is ignored, so neither the goal list nor the queue sees it.
  if (mRemaining == 0) return;
  match3ui::AdvanceGoals(mGoals, Kivo::COND_ICE, nullptr, false);
  --mRemaining;
  ++mPending;
  mQueue.Queue(delay);
}

float TIcePanel::GetDelay() const { return DelayGrowing(mQueue.Size(), 0.8f, 0.1f); }

bool TIcePanel::IsIceExist(Kivo::KivoVector2* target) const {
  return Exists(mSlot, target);
}

void TIcePanel::SetAlpha(float a) {
  // BuildSlotPanel makes the root, the icon and the text together, so checking the root covers all
  // three.
  if (!mRoot) return;
  mRoot->spec.alpha = a;
  mIcon->spec.alpha = a;
  mText->spec.alpha = a;
}

namespace {

// An ice or diamond landing: the number drops, bumps, and at a shown 0 the
// tick replaces it, drawn by the panel at the slot.
template <class Panel>
void LandSlotArrival(Panel& p, int& pending, int& shown, std::string& number,
                     std::shared_ptr<TMyText>& text, std::shared_ptr<TSprite>& tick, bool& done,
                     match3ui::Bump& bump, const std::map<std::string, int>* layout,
                     Kivo::KivoVector2 slot) {
  (void)p;
  --pending;
  --shown;
  number = Decimal(shown);
  text->SetString(number);
  bump.Start();
  // The last arrival hides the number and sets done, the flag the panels check before drawing the
  // tick.
  if (shown < 1) {
    tick = TSprite::Create(0, Picture(kDone));
    // This tick is not a child of the root, so the slot is added to the layout's offset to get its
    // full position.
    Place(*tick, static_cast<float>(Key(layout, "finish_icon_x")) + slot.x,
          static_cast<float>(Key(layout, "finish_icon_y")) + slot.y);
    number.clear();
    text->SetString(number);
    text->SetVisible(false);
    done = true;
  }
  match3::PlaySound("match3.target");
}

}  // namespace

void TIcePanel::Update(float dt) {
  if (!mRoot) return;
  RunBump(dt, 0.3f, true);
  // The counters and sprites are passed by reference, so the landing changes this panel's own
  // members.
  if (mPending > 0 && mQueue.LandOne(dt))
    LandSlotArrival(*this, mPending, mShown, mNumber, mText, mTick, mDone, mBump, mLayout, mSlot);
}

void TIcePanel::Draw(Kivo::Graphics* g) {
  if (!mRoot) return;
  match3ui::DrawTree(*mRoot, g);
  if (!g) return;
  g->SetColorizeImages(true);
  g->SetColor(Kivo::KivoColor::White);
  g->SetFont(Kivo::FONT_ZEZOZ_IVU_56);
  // Drawn after the tree, so the tick lies over the icon. Colouring is on with white around it and
  // switched off again, so that later drawing does not inherit it.
  if (mDone && mTick) match3ui::DrawTree(*mTick, g);
  g->SetColorizeImages(false);
}

// The count argument is not used here; the number stays empty until SetCount gives it a value.
void TMatch3DiamondPanel::Init(int, Kivo::KivoVector2 slot) {
  mLayout = Layout(L"TMatch3Interface");
  mSlot = slot;
  BuildSlotPanel(mRoot, mIcon, mText, "images/match3/diamond_icon", slot);
  mInitialised = true;
}

void TMatch3DiamondPanel::SetCount(int n) {
  // Sets mTotal as well, which Progress needs to work out how many are done.
  mRemaining = mShown = mTotal = n;
  SetNumber(n);
}

void TMatch3DiamondPanel::Decrease(float delay) {
  if (mRemaining == 0) return;
  match3ui::AdvanceGoals(mGoals, Kivo::COND_DIAMOND, nullptr, false);
  --mRemaining;
  ++mPending;
  // Diamonds keep their own list of timers, each with the time passed and the delay it was given,
  // instead of the shared queue.
  mTimers.push_back({0.0f, delay});
}

float TMatch3DiamondPanel::GetDelay() const {
  // Ten diamonds under way give 1.45.
  return 0.75f + 0.07f * static_cast<float>(mTimers.size());
}

bool TMatch3DiamondPanel::IsDiamondExist(Kivo::KivoVector2* target) const {
  return Exists(mSlot, target);
}

void TMatch3DiamondPanel::GetResourceData(int* done, int* total) const { Progress(done, total); }

void TMatch3DiamondPanel::SetAlpha(float a) {
  if (!mRoot) return;
  mRoot->spec.alpha = a;
  mIcon->spec.alpha = a;
  mText->spec.alpha = a;
}

void TMatch3DiamondPanel::Update(float dt) {
  if (!mRoot) return;
  RunBump(dt, 0.3f, true);
  if (mPending <= 0) return;
  for (auto it = mTimers.begin(); it != mTimers.end(); ++it) {
    it->elapsed += dt;
    // A zero duration lands at once rather than dividing by zero.
    if (it->duration <= 0 || it->elapsed * it->elapsed / it->duration >= 1) {
      // Erasing invalidates the iterator, so the method must return after this landing. One
      // diamond at most lands per frame, and timers behind it in the list do not advance in that
      // frame.
      mTimers.erase(it);
      LandSlotArrival(*this, mPending, mShown, mNumber, mText, mTick, mDone, mBump, mLayout, mSlot);
      return;
    }
  }
}

void TMatch3DiamondPanel::Draw(Kivo::Graphics* g) {
  if (!mRoot) return;
  match3ui::DrawTree(*mRoot, g);
  if (mDone && mTick) match3ui::DrawTree(*mTick, g);
}

// --- bots --------------------------------------------------------------------------

TBotPanel::TBotPanel() {
  mLayout = Layout(L"ResourcePanel");
  mRoot = TSprite::Create(1);
  // The panel starts at alpha 0 and stays there until SetAlpha raises it.
  mRoot->spec.alpha = 0;
}

TBotPanel::~TBotPanel() = default;

// Answers null for a name that was not added; the pointer still belongs to mBots.
TBotPanel::sBot* TBotPanel::Find(const std::string& name) const {
  for (const auto& b : mBots) {
    if (b->name == name) return b.get();
  }
  return nullptr;
}

bool TBotPanel::AddBot(std::string name, int count, Kivo::SharedItemRef<Kivo::KivoImage> image,
                       Kivo::KivoVector2 slot) {
  // A name already present only gains count: adding 5 and later 3 leaves one entry at 8. The new
  // image and slot are ignored, and false tells the caller that no icon was added.
  if (sBot* b = Find(name)) {
    b->remaining += count;
    b->shown += count;
    b->text->SetString(Decimal(b->shown));
    return false;
  }
  auto b = std::make_unique<sBot>();
  b->remaining = b->shown = count;
  b->name = std::move(name);
  b->icon = TSprite::Create(1, image);
  Place(*b->icon, slot.x, slot.y);
  b->icon->SetCenterAuto();
  b->tick = TSprite::Create(2, Picture(kDone));
  Place(*b->tick, static_cast<float>(Key(mLayout, "done_x")), static_cast<float>(Key(mLayout, "done_y")));
  // The tick is made with the bot and kept hidden, so Update only has to swap visibility when the
  // count runs out.
  b->tick->SetVisible(false);
  b->icon->AddChild(b->tick);
  b->text = TMyText::Create(1, Decimal(count), Kivo::FONT_ZEZOZ_IVU_56);
  const float f = match3ui::ScreenFactor();
  b->text->SetRectAuto();
  b->text->SetCenterAuto();
  // These shifts read the centre, so they must come after SetCenterAuto. With centerX 40 and
  // factor 1 the number moves left by 30 - 12 = 18.
  b->text->spec.transform.m20 -= 0.75f * b->text->spec.centerX - 12 / f;
  b->text->spec.transform.m21 -= 0.5f * b->text->spec.centerY;
  b->text->SetScale(1.2f);
  b->icon->AddChild(b->text);
  mRoot->AddChild(b->icon);
  mBots.push_back(std::move(b));
  return true;
}

void TBotPanel::Decrease(std::string name, float delay) {
  // Told of each call, even when the panel has no such bot or none of it remains; the counters
  // below change only for a matching bot with some left.
  match3ui::AdvanceGoals(mGoals, Kivo::COND_BOT, &name, true);
  for (const auto& b : mBots) {
    if (b->name == name && b->remaining > 0) {
      b->queue.Queue(delay);
      --b->remaining;
      return;
    }
  }
}

float TBotPanel::GetDelay(std::string name) const {
  const sBot* b = Find(name);
  // Each bot has its own queue, so only arrivals of the same name lengthen the delay: two waiting
  // give 1.35, and an unknown name gives 0.75.
  return b ? 0.75f + 0.3f * static_cast<float>(b->queue.Size()) : 0.75f;
}

Kivo::KivoVector2 TBotPanel::GetBotPos(std::string name) const {
  // Icons are placed relative to the root, so the two positions add up. An unknown name gives the
  // root's own position.
  Kivo::KivoVector2 at = Position(*mRoot);
  if (const sBot* b = Find(name)) {
    at.x += b->icon->spec.transform.m20;
    at.y += b->icon->spec.transform.m21;
  }
  return at;
}

int TBotPanel::GetCurrentNum(std::string name) const {
  const sBot* b = Find(name);
  return b ? b->remaining : 0;
}

// Goes by the remaining counts, so it is true from the last Decrease on, before that arrival
// lands. A panel without bots also answers true.
bool TBotPanel::CheckWin() const {
  int sum = 0;
  for (const auto& b : mBots) sum += b->remaining;
  return sum == 0;
}

void TBotPanel::SetAlpha(float a) { mRoot->spec.alpha = a; }

void TBotPanel::Update(float dt) {
  for (const auto& b : mBots) {
    b->bump.Run(dt, 0.3f, false);
    b->text->SetScale(b->bump.scale);
    match3ui::SetScale(*b->icon, b->bump.scale, b->bump.scale);
    // One arrival per bot and frame at most, but different bots can land in the same frame, each
    // with its own bump and sound.
    if (!b->queue.LandOne(dt)) continue;
    --b->shown;
    b->bump.Start();
    // At 0 the number is hidden rather than rewritten, and the tick made in AddBot takes its
    // place.
    if (b->shown < 1) {
      b->text->SetVisible(false);
      b->tick->SetVisible(true);
    } else {
      b->text->SetString(Decimal(b->shown));
    }
    match3::PlaySound("match3.target");
  }
}

void TBotPanel::Draw(Kivo::Graphics* g) { match3ui::DrawTree(*mRoot, g); }
