/*
 * Keeps the counts, flights and pictures of two goal panels. Each kind has two tallies: collected
 * rises as soon as a piece is taken and decides the win, while arrived rises when its flight lands
 * and drives the number and the tick. Between the two, a piece is counted in pending and its delay
 * waits in the kind's queue, which Update empties. The delay queries read that queue's length, so
 * a caller that wants the delay for the next flight has to ask before it reports the piece.
 */
#include "game/match3/ui/CountingPanels.h"

#include <algorithm>

#include "KivoRavez/graphics/Graphics.h"
#include "KivoRavez/util/StringUtils.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/sprites/TextSprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/match3/board/BoardSound.h"
#include "halvex/core/MPTK.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/contract/ShellServices.h"

using match3ui::Decimal;
using match3ui::Picture;
using match3ui::Place;

namespace {

const char* const kDone = "images/match3/interface/done";
constexpr int kNoLimit = 9999999;

// Without a layout the offset is 0, so the tick lands on the slot itself.
int Key(const std::map<std::string, int>* layout, const char* key) {
  return layout ? StageArt::Setting(*layout, key) : 0;
}

std::shared_ptr<TSprite> Icon(int layer, Kivo::SharedItemRef<Kivo::KivoImage> image,
                              Kivo::KivoVector2 slot) {
  auto icon = TSprite::Create(layer, image);
  Place(*icon, slot.x, slot.y);
  icon->SetCenterAuto();
  return icon;
}

std::shared_ptr<TSprite> Tick(const std::map<std::string, int>* layout, Kivo::KivoVector2 slot) {
  auto tick = TSprite::Create(2, Picture(kDone));
  Place(*tick, static_cast<float>(Key(layout, "done_x")) + slot.x,
        static_cast<float>(Key(layout, "done_y")) + slot.y);
  tick->spec.alpha = 0;
  return tick;
}

// The text rests at 1.2, so the bump is multiplied by that; the icon takes the bump alone.
void ApplyBump(match3ui::Bump& bump, float dt, TMyText& text, TSprite& icon) {
  bump.Run(dt, 0.3f, false);
  text.SetScale(1.2f * bump.scale);
  match3ui::SetScale(icon, bump.scale, bump.scale);
}

}  // namespace

// --- drops -----------------------------------------------------------------------

TMatch3DropPanel::TMatch3DropPanel() {
  mRoot = TSprite::Create(10);
  mRoot->spec.alpha = 0;
  mLayout = &Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"ResourcePanel"));
}

TMatch3DropPanel::~TMatch3DropPanel() = default;

// Only the count is reset; AddItem clears each record when it takes it over.
void TMatch3DropPanel::Init(int) { mKindCount = 0; }

// Fills the next of three records; a further kind is logged and dropped. The first wait is
// startMoves, and each later one is moves. The record counts as in use only after the last line,
// so Find can't return it half built.
void TMatch3DropPanel::AddItem(int kind, int target, Kivo::SharedItemRef<Kivo::KivoImage> image,
                               int startNum, Kivo::KivoVector2 slot, int moves, bool wait,
                               int startMoves, int maxNum) {
  if (mKindCount >= 3) {
    MPTK::logMessage("TOO MANY DROPS!");
    return;
  }
  sDrop& d = mDrops[mKindCount];
  // Clears the tallies and the queue that an earlier use of this record may have left.
  d = sDrop();
  d.kind = kind;
  d.target = target;
  d.startNum = startNum;
  // A maximum of 0 means no limit on how many are on the board at once.
  d.maxActive = maxNum == 0 ? kNoLimit : maxNum;
  d.cooldown = startMoves;
  d.interval = moves;
  d.wait = wait;
  d.image = image;
  d.icon = Icon(2, image, slot);
  mRoot->AddChild(d.icon);
  d.tick = Tick(mLayout, slot);
  mRoot->AddChild(d.tick);
  d.number = Decimal(target);
  d.text = TMyText::Create(10, d.number, Kivo::FONT_ZEZOZ_IVU_56);
  d.text->SetRectAuto();
  d.text->SetCenterAuto();
  const float f = match3ui::ScreenFactor();
  // The shift uses the centre computed just above, so it has to follow SetCenterAuto.
  d.text->spec.transform.m20 -= 0.75f * d.text->spec.centerX - 12 / f;
  d.text->spec.transform.m21 -= 0.5f * d.text->spec.centerY;
  d.text->SetScale(1.2f);
  // The number hangs from the icon, so it moves and bumps with it.
  d.icon->AddChild(d.text);
  ++mKindCount;
}

TMatch3DropPanel::sDrop* TMatch3DropPanel::Find(int kind) {
  for (int i = 0; i < mKindCount; ++i) {
    if (mDrops[i].kind == kind) return &mDrops[i];
  }
  return nullptr;
}

const TMatch3DropPanel::sDrop* TMatch3DropPanel::GetDrop(int kind) const {
  return const_cast<TMatch3DropPanel*>(this)->Find(kind);
}

// The goals list advances even for a kind this panel doesn't show. For a shown kind the piece
// leaves active and joins collected at once, while the number waits for the landing.
void TMatch3DropPanel::Destroy(int kind, float delay) {
  const std::string name = Decimal(kind);
  match3ui::AdvanceGoals(mGoals, Kivo::COND_DROPS, &name, false);
  sDrop* d = Find(kind);
  if (!d) return;
  ++d->collected;
  --d->active;
  ++d->pending;
  d->queue.Queue(delay);
}

float TMatch3DropPanel::GetDelay(int kind) const {
  const sDrop* d = GetDrop(kind);
  // Each flight still queued adds 0.2 s, so landings are spread out: three waiting give 1.6 s.
  return d ? 1.0f + 0.2f * static_cast<float>(d->queue.Size()) : 1.0f;
}

bool TMatch3DropPanel::IsDropExist(int kind, Kivo::KivoVector2* target) const {
  const sDrop* d = GetDrop(kind);
  if (!d) return false;
  if (target) {
    *target = match3ui::Position(*d->icon);
    // Steps back from the icon's position by half its texture: an 80 by 60 icon at (200, 100)
    // gives (160, 70).
    target->x -= static_cast<float>(d->icon->GetTextureWidth()) / 2;
    target->y -= static_cast<float>(d->icon->GetTextureHeight()) / 2;
  }
  return true;
}

// Compares the sums over all kinds, not each kind alone. It reads collected, so it can be true
// while the last pieces are still flying. With no kinds it is true, as 0 >= 0.
bool TMatch3DropPanel::CheckWin() const {
  int collected = 0, target = 0;
  for (int i = 0; i < mKindCount; ++i) collected += mDrops[i].collected, target += mDrops[i].target;
  return collected >= target;
}

bool TMatch3DropPanel::GetAlmost() const {
  int collected = 0, target = 0;
  for (int i = 0; i < mKindCount; ++i) collected += mDrops[i].collected, target += mDrops[i].target;
  return collected >= target - 2;
}

bool TMatch3DropPanel::GetResourceData(int i, int* collected, int* target) const {
  // The index counts from 0 and the kinds from 1: index 0 asks for kind 1, whatever order the
  // kinds were added in.
  const sDrop* d = GetDrop(i + 1);
  if (!d) return false;
  if (collected) *collected = d->collected;
  if (target) *target = d->target;
  return true;
}

Kivo::SharedItemRef<Kivo::KivoImage> TMatch3DropPanel::GetResTexture(int i) const {
  const sDrop* d = GetDrop(i + 1);
  return d ? d->image : Kivo::SharedItemRef<Kivo::KivoImage>();
}

// Returns the first due kind in the order they were added and restarts its cooldown; another due
// kind waits for the next call. A kind is due only while the pieces on the board and those
// collected fall short of the target: with a target of 5, 2 active and 3 collected, none is
// needed. The new piece isn't counted here; AddActive does that.
int TMatch3DropPanel::CheckReborn() {
  for (int i = 0; i < mKindCount; ++i) {
    sDrop& d = mDrops[i];
    if (d.cooldown == 0 && d.active + d.collected < d.target && d.active < d.maxActive) {
      d.cooldown = d.interval;
      return d.kind;
    }
  }
  return 0;
}

void TMatch3DropPanel::MovesAdd() {
  for (int i = 0; i < mKindCount; ++i) {
    sDrop& d = mDrops[i];
    // A waiting kind's cooldown stands still while the board already holds as many as the target.
    if (d.wait && d.active >= d.target) continue;
    // The floor matters because CheckReborn tests for exactly 0.
    d.cooldown = std::max(0, d.cooldown - 1);
  }
}

void TMatch3DropPanel::AddActive(int kind, int n) {
  if (sDrop* d = Find(kind)) d->active += n;
}

void TMatch3DropPanel::SetNumber(sDrop& d) {
  // Counts what has landed, not what was collected, so the number drops as the flight arrives. At
  // zero it goes blank.
  const int r = d.target - d.arrived;
  d.number = r > 0 ? Decimal(r) : std::string();
  d.text->SetString(d.number);
  d.text->SetRectAuto();
}

void TMatch3DropPanel::SetAlpha(float a) { mRoot->spec.alpha = a; }

void TMatch3DropPanel::Update(float dt) {
  for (int i = 0; i < mKindCount; ++i) {
    sDrop& d = mDrops[i];
    ApplyBump(d.bump, dt, *d.text, *d.icon);
    // With nothing pending the queue isn't touched at all, because the test stops at its first
    // half.
    if (d.pending <= 0 || !d.queue.LandOne(dt)) continue;
    --d.pending;
    ++d.arrived;
    if (d.arrived >= d.target) d.tick->spec.alpha = 1;
    SetNumber(d);
    d.bump.Start();
    d.bump.scale = 1;
    match3::PlaySound("match3.arrive1");
  }
}

void TMatch3DropPanel::Draw(Kivo::Graphics* g) { match3ui::DrawTree(*mRoot, g); }

// --- resources -------------------------------------------------------------------

TMatch3ResourcesPanel::TMatch3ResourcesPanel() {
  mLayout = &Kivo::Settings::ExtractInterfaceSettings(std::wstring(L"ResourcePanel"));
  mRoot = TSprite::Create(0);
  mRoot->spec.alpha = 0;
}

TMatch3ResourcesPanel::~TMatch3ResourcesPanel() = default;

void TMatch3ResourcesPanel::Init(int layer, Kivo::KivoVector2) {
  mRoot->SetLayer(layer);
  mRoot->spec.alpha = 0;
  mRoot->SetCenterAuto();
  mCount = 0;
  mAlpha = 0;
}

// Unlike the drops, a fourth resource is ignored without a log line. The tick is built here but
// joins the root only when the target is reached.
void TMatch3ResourcesPanel::AddResource(Kivo::KivoString name, int target,
                                        Kivo::SharedItemRef<Kivo::KivoImage> image,
                                        Kivo::KivoVector2 slot, int extra) {
  if (mResources.size() >= 3) return;
  auto r = std::make_unique<sResource>();
  r->name = std::move(name);
  r->target = target;
  r->extra = extra;
  r->image = image;
  r->icon = Icon(1, image, slot);
  mRoot->AddChild(r->icon);
  r->tick = Tick(mLayout, slot);
  r->text = TMyText::Create(10, std::string(), Kivo::FONT_ZEZOZ_IVU_56);
  Place(*r->text, slot.x, slot.y);
  r->text->SetScale(1.2f);
  // The text was created empty, so the number has to be set before the rectangle and centre are
  // measured from it.
  SetNumber(*r);
  r->text->SetRectAuto();
  r->text->SetCenterAuto();
  r->text->spec.transform.m20 -= 0.87f * r->text->spec.centerX;
  r->text->spec.transform.m21 -= 0.5f * r->text->spec.centerY;
  ++mCount;
  mResources.push_back(std::move(r));
}

TMatch3ResourcesPanel::sResource* TMatch3ResourcesPanel::Find(const Kivo::KivoString& name) const {
  for (const auto& r : mResources) {
    if (r->name == name) return r.get();
  }
  return nullptr;
}

void TMatch3ResourcesPanel::SetNumber(sResource& r) {
  const int left = r.target - r.arrived;
  r.number = left > 0 ? Decimal(left) : std::string();
  r.text->SetString(r.number);
}

// Each call counts one piece; the middle argument is ignored. An empty name stops before the goals
// list, but a name unknown to this panel still advances it.
void TMatch3ResourcesPanel::Add(Kivo::KivoString name, int, float delay) {
  if (name.empty()) return;
  const std::string narrow = Kivo::KivoStringToString(name);
  match3ui::AdvanceGoals(mGoals, Kivo::COND_RESOURCES, &narrow, true);
  sResource* r = Find(name);
  if (!r) return;
  ++r->collected;
  ++r->pending;
  r->queue.Queue(delay);
}

float TMatch3ResourcesPanel::GetDelay(Kivo::KivoString name) const {
  const sResource* r = Find(name);
  if (!r) return 0.75f;
  const int n = r->queue.Size();
  // Grows from 0.75 s to 1.25 s for five waiting flights; with more than five it is a flat 0.8 s.
  return n > 5 ? 0.8f : 0.75f + 0.1f * static_cast<float>(n);
}

bool TMatch3ResourcesPanel::IsPieceExist(Kivo::KivoString name, Kivo::KivoVector2* target) const {
  const sResource* r = Find(name);
  if (!r) return false;
  if (target) {
    *target = match3ui::Position(*r->icon);
    target->x -= static_cast<float>(r->icon->GetTextureWidth()) / 2;
    target->y -= static_cast<float>(r->icon->GetTextureHeight()) / 2;
  }
  return true;
}

bool TMatch3ResourcesPanel::IsFly(Kivo::KivoString name) const {
  const sResource* r = Find(name);
  // Tests collected rather than arrived, so pieces already in flight count towards the target.
  return r && r->collected < r->target;
}

// Every resource has to reach its own target, so a surplus of one can't cover another.
bool TMatch3ResourcesPanel::CheckWin() const {
  for (const auto& r : mResources) {
    if (r->collected < r->target) return false;
  }
  return true;
}

// True with exactly one piece missing, even for a small target, or with under a tenth missing: 2
// of 30 passes, 4 of 30 doesn't.
bool TMatch3ResourcesPanel::GetAlmost() const {
  int missing = 0, target = 0;
  for (const auto& r : mResources) missing += r->target - r->collected, target += r->target;
  if (missing == 1) return true;
  return target > 0 && static_cast<float>(missing) / static_cast<float>(target) < 0.1f;
}

bool TMatch3ResourcesPanel::GetResourceData(int i, int* collected, int* target) const {
  if (i < 0 || i >= static_cast<int>(mResources.size())) return false;
  if (collected) *collected = mResources[i]->collected;
  if (target) *target = mResources[i]->target;
  return true;
}

Kivo::SharedItemRef<Kivo::KivoImage> TMatch3ResourcesPanel::GetResTexture(int i) const {
  if (i < 0 || i >= static_cast<int>(mResources.size())) return {};
  return mResources[i]->image;
}

void TMatch3ResourcesPanel::SetAlpha(float a) {
  mRoot->spec.alpha = a;
  // The number texts aren't children of the root, so Draw needs the alpha as a 0 to 255 value: 0.5
  // becomes 127.
  mAlpha = static_cast<int>(a * 255);
}

void TMatch3ResourcesPanel::Update(float dt) {
  for (const auto& rp : mResources) {
    sResource& r = *rp;
    if (r.pending > 0 && r.queue.LandOne(dt)) {
      --r.pending;
      ++r.arrived;
      if (r.arrived >= r.target) {
        r.tick->spec.alpha = 1;
        r.text->SetVisible(false);
        // Pieces may land after the target is reached; the parent check keeps the tick from being
        // added twice.
        if (!r.tick->GetParent()) mRoot->AddChild(r.tick);
      }
      SetNumber(r);
      r.bump.Start();
      r.bump.scale = 1;
      match3::PlaySound("match3.target");
    }
    // Runs after the landing, so a bump started above already shows in this tick.
    ApplyBump(r.bump, dt, *r.text, *r.icon);
  }
}

void TMatch3ResourcesPanel::Draw(Kivo::Graphics* g) {
  match3ui::DrawTree(*mRoot, g);
  if (!g) return;
  g->SetColor(Kivo::KivoColor(255, 255, 255, mAlpha));
  g->SetFont(Kivo::FONT_ZEZOZ_IVU_56);
  for (const auto& r : mResources) match3ui::DrawTree(*r->text, g);
}
