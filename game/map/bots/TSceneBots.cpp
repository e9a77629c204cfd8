/*
 * Animates the castle bots on the map, each figure as a small state machine driven by elapsed
 * time. A figure's Update runs the step of its current mode, which moves its position along lines
 * and arcs and writes it into the root sprite, and returns 0 in the step that ends a move or the
 * death. The layer steps its figures in the order added, notes the levels of those that finished
 * and deletes those marked remove. The moves share timer, legPhase, start and target, so whatever
 * starts a move must set them afresh.
 */
#include "game/map/bots/TSceneBots.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/data/TInstances.h"
#include "game/foundation/sound/TSoundSystem.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/sprites/Sprite.h"

using Kivo::KivoVector2;

namespace {

constexpr float kPi = 3.14159274f;
constexpr const char* kBadFigure = "bot_bad";
constexpr const char* kGoodFigure = "bot";
constexpr const char* kBadFile = "images/map/castle/bots/bad.json";
constexpr const char* kGoodFile = "images/map/castle/bots/good.json";

KivoVector2 Minus(KivoVector2 a, KivoVector2 b) { return KivoVector2(a.x - b.x, a.y - b.y); }
// a + k * d
KivoVector2 Along(KivoVector2 a, KivoVector2 d, float k) {
  return KivoVector2(a.x + k * d.x, a.y + k * d.y);
}

void Play(const char* sound, bool loop = false) {
  TSoundSystem::GetInstance()->PlaySound(sound, loop);
}

}  // namespace

TSceneBotsFx::TSceneBotsFx()
    : mapFactor(Kivo::TInstances::GetTInst().GetFactorMap(false)),
      figure(std::make_unique<Kivo::TSpineManagerAlt>()) {}

TSceneBotsFx::~TSceneBotsFx() {
  // The figure was initialised on root, so it is released first, while that sprite is still held.
  figure.reset();
  if (stand && root) root->RemoveChild(stand);
  if (root && root->GetParent()) root->GetParent()->RemoveChild(root);
}

// Builds the sprites and puts the figure at its first place. With moveNow, the MoveTo near the end
// replaces the mode passed in by BAD_MOVE or GOOD_MOVE, unless from equals to; then the passed
// mode stays.
void TSceneBotsFx::Init(std::shared_ptr<TAtlasTexture> atlas, bool isGood, KivoVector2 from,
                        KivoVector2 to, int keptFlag, AnimationBot animation, bool moveNow) {
  botsAtlas = std::move(atlas);
  good = isGood;
  mode = animation;
  flag = keptFlag;
  root = TSprite::Create(30);
  root->name = L"scenebotsfx";
  timer = 0;
  // Must be false before the MoveTo below, which returns at once for a moving figure.
  moving = false;
  start = from;
  target = to;
  position = moveNow ? from : to;
  figure->Init(root, 0);
  if (good) {
    stand = TBatchSprite::Create(2, botsAtlas, "good_bot_stand");
    stand->SetCenterAuto();
    root->AddChild(stand);
  } else {
    figure->AddAnim(kBadFigure, kBadFile, KivoVector2(0, 0), 2, false, false, 1.5f);
    figure->ChangeSkin(kBadFigure, "bot_blue");
    figure->PlayAnimLoop(kBadFigure, "angry");
  }
  if (mode == DEATH) figure->PlayAnim(kBadFigure, "die", false);
  if (moveNow) MoveTo(to);
  PlaceRoot();
}

// Adds a sine bump to the straight line: zero at both ends, half the distance at t = 0.5. From (0,
// 0) to (100, 100) the length is 141.4 and the angle 45 degrees; at t = 0.5 the bump is 70.7,
// which shifts the midpoint (50, 50) by 50 on each axis to (100, 0).
KivoVector2 TSceneBotsFx::GetCurvePos(KivoVector2 from, KivoVector2 to, float t) {
  const KivoVector2 d = Minus(to, from);
  const float length = d.Magnitude();
  // No direction to bulge away from: the arc is its end point.
  if (!(length > 0)) return to;
  // Rounding can push the ratio just past 1, where acos gives NaN, hence the clamp.
  float angle = std::acos(std::clamp(d.x / length, -1.0f, 1.0f));
  if (!(d.x > 0)) angle = -angle;
  const float bump = 0.5f * length * std::sin(t * kPi);
  const KivoVector2 base = Along(from, d, t);
  const float x = to.y > from.y ? base.x + bump * std::cos(angle) : base.x - bump * std::cos(angle);
  const float y = to.x > from.x ? base.y - bump * std::sin(angle) : base.y + bump * std::sin(angle);
  return KivoVector2(x, y);
}

// Reads start and target, so both must be set before the call. At a map factor of 1, a way of 1024
// units gives 1.5 seconds, and one under about 683 is held at 1 second.
void TSceneBotsFx::CalculateDur() {
  const float span = 2048.0f / mapFactor;
  duration = std::clamp(Minus(target, start).Magnitude() * 3.0f / span, 1.0f, 3.0f);
}

void TSceneBotsFx::PlaceRoot() {
  if (!root) return;
  root->spec.transform.m20 = position.x;
  root->spec.transform.m21 = position.y;
}

void TSceneBotsFx::MoveTo(KivoVector2 to) {
  if (moving) return;
  timer = 0;
  target = to;
  moving = true;
  start = position;
  legPhase = 0;
  // Returns before mode is touched, so Update never reports 0 for a move that did not start.
  if (target.x == position.x && target.y == position.y) {
    moving = false;
    return;
  }
  CalculateDur();
  // The first hop of a bad bot ends a fifth of the way along.
  runUp = Along(start, Minus(target, start), 0.2f);
  if (good) {
    if (stand) stand->SetTexture("good_bot_jump");
    mode = GOOD_MOVE;
  } else {
    Play("bot_jump");
    figure->PlayAnim(kBadFigure, "jump", false);
    mode = BAD_MOVE;
  }
}

// Runs the three legs of a bad bot. On a way of 1000 units the hop covers about 200, the run about
// 80% of the remaining 800, to 840, and the last jump the rest. The hops take one second each, the
// run takes duration seconds.
int TSceneBotsFx::MoveUpdate(float dt) {
  switch (legPhase) {
    case 0:  // the hop out
      timer += dt;
      if (timer < 1) {
        position = GetCurvePos(start, runUp, timer);
      } else {
        timer = 0;
        legPhase = 1;
        // The step that closes a leg does not move the figure, so the next leg starts exactly
        // where it was last drawn.
        start = position;
        Play("bot_running", true);
        figure->PlayAnimLoop(kBadFigure, "run");
      }
      break;
    case 1:  // the straight run, four fifths of the way
      timer += dt / duration;
      if (timer < 1) {
        position = Along(start, Minus(target, start), timer * 0.8f);
      } else {
        timer = 0;
        legPhase = 2;
        start = position;
        // The looped running sound plays on into the jump; this flag lets the next leg stop it
        // once, after half a second.
        runningSound = true;
        Play("bot_jump");
        figure->PlayAnim(kBadFigure, "jump", false);
      }
      break;
    default:  // the jump onto the level
      timer += dt;
      if (timer >= 0.5f && runningSound) {
        TSoundSystem::GetInstance()->StopSound("bot_running");
        runningSound = false;
      }
      if (timer < 1) {
        position = GetCurvePos(start, target, timer);
      } else {
        timer = 0;
        legPhase = 0;
        moving = false;
        position = target;
        target = KivoVector2(0, 0);
        Play("bot_landing");
        figure->PlayAnimLoop(kBadFigure, "angry");
        mode = IDLE;
        PlaceRoot();
        return 0;
      }
      break;
  }
  PlaceRoot();
  return 1;
}

// A good bot needs just one arc of one second, with the still sprite switched to its jump picture
// by MoveTo and back again here.
int TSceneBotsFx::GoodBotMoveUpdate(float dt) {
  timer += dt;
  if (timer > 1) {
    timer = 0;
    moving = false;
    position = target;
    target = KivoVector2(0, 0);
    if (stand) stand->SetTexture("good_bot_stand");
    mode = IDLE;
    PlaceRoot();
    return 0;
  }
  position = GetCurvePos(start, target, timer);
  PlaceRoot();
  return 1;
}

void TSceneBotsFx::AddGoodFigure() {
  figure->AddAnim(kGoodFigure, kGoodFile, KivoVector2(0, 0), 2, false, false, 1.5f);
  figure->ChangeSkin(kGoodFigure, "bot_yellow");
}

void TSceneBotsFx::PreloadGoodBot() { AddGoodFigure(); }

// Swaps the still sprite for the running figure, which is added here unless PreloadGoodBot has
// done so already. The walk starts from wherever the figure is now.
void TSceneBotsFx::GoHome(KivoVector2 home) {
  if (!figure->GetAnim(kGoodFigure)) AddGoodFigure();
  if (stand) {
    stand->SetTexture("");
    if (root) root->RemoveChild(stand);
    stand.reset();
  }
  mode = GOOD_HOME;
  target = home;
  start = position;
  // Needs the new start and target, so it follows both assignments.
  CalculateDur();
  timer = 0;
  legPhase = 0;
  Play("bot_running", true);
  figure->PlayAnimLoop(kGoodFigure, "move");
}

// Runs 80% of the way in duration seconds, then jumps the rest in one second. The end sets remove,
// so the layer deletes this figure in the same step.
int TSceneBotsFx::GoodBotGoHomeUpdate(float dt) {
  if (legPhase == 0) {
    timer += dt / duration;
    position = Along(start, Minus(target, start), timer * 0.8f);
    if (timer >= 1) {
      timer = 0;
      legPhase = 1;
      start = position;
      figure->PlayAnim(kGoodFigure, "jump", false);
      runningSound = true;
      Play("bot_jump");
    }
  } else {
    timer += dt;
    // Reported early, while the figure is still in the air, so that the layer can announce the
    // arrival 0.8 seconds before the figure vanishes.
    if (timer > 0.2f) arrived = true;
    if (timer >= 0.5f && runningSound) {
      TSoundSystem::GetInstance()->StopSound("bot_running");
      Play("good_bot_death");
      runningSound = false;
    }
    if (timer < 1) {
      position = GetCurvePos(start, target, timer);
    } else {
      timer = 0;
      arrived = false;
      moving = false;
      position = target;
      target = KivoVector2(0, 0);
      mode = IDLE;
      remove = true;
      figure->SetAlpha(0);
      PlaceRoot();
      return 0;
    }
  }
  PlaceRoot();
  return 1;
}

void TSceneBotsFx::Kill() {
  mode = DEATH;
  if (good)
    figure->PlayAnimLoop(kGoodFigure, "move");
  else
    figure->PlayAnimLoop(kBadFigure, "die");
}

// Turns the root for one second, then hides the figure and marks it for deletion by the layer.
int TSceneBotsFx::BotDeath(float dt) {
  timer += dt;
  if (timer <= 1) {
    if (root) root->spec.transform.Rotate(dt);
    return 1;
  }
  mode = IDLE;
  timer = 0;
  figure->SetAlpha(0);
  remove = true;
  return 0;
}

// An idle figure returns 1, so a finished move is reported once and not again in the frames that
// follow.
int TSceneBotsFx::Update(float dt) {
  int result = 1;
  switch (mode) {
    case DEATH: result = BotDeath(dt); break;
    case BAD_MOVE: result = MoveUpdate(dt); break;
    case GOOD_HOME: result = GoodBotGoHomeUpdate(dt); break;
    case GOOD_MOVE: result = GoodBotMoveUpdate(dt); break;
    default: break;
  }
  figure->Update(dt);
  return result;
}

// Each figure takes its own root off its parent when deleted, so the figures go before the layer's
// root is detached.
TSceneBots::~TSceneBots() {
  for (sBot* b : bots) {
    delete b->fx;
    delete b;
  }
  bots.clear();
  if (root && root->GetParent()) root->GetParent()->RemoveChild(root);
}

void TSceneBots::Init(std::shared_ptr<TSprite> parent, std::shared_ptr<TAtlasTexture> atlas) {
  root = TSprite::Create(100);
  root->name = L"scenebots";
  if (parent) parent->AddChild(root);
  botsAtlas = std::move(atlas);
  arrival = false;
  arrivalLevel = 0;
}

void TSceneBots::AddBot(int level, KivoVector2 from, KivoVector2 to, bool good, bool moveNow,
                        bool flag, TSceneBotsFx::AnimationBot animation) {
  auto* entry = new sBot;
  entry->level = level;
  entry->from = from;
  entry->to = to;
  entry->start = moveNow ? from : to;
  entry->moveNow = moveNow;
  entry->fx = new TSceneBotsFx;
  // Creates the figure's root, so it has to run before that root is added to the layer.
  entry->fx->Init(botsAtlas, good, from, to, flag, animation, moveNow);
  entry->fx->parent = root;
  if (root) root->AddChild(entry->fx->root);
  bots.push_back(entry);
}

int TSceneBots::Update(float dt) {
  int result = 1;
  for (auto it = bots.begin(); it != bots.end(); ++it) {
    sBot* entry = *it;
    const int r = entry->fx->Update(dt);
    // A figure that only finished a move stays in the list; one with remove set is deleted, and
    // its arrival mark is cleared with it.
    if (r == 0) {
      finishedLevels.push_back(entry->level);
      result = 0;
      if (entry->fx->remove) {
        arrival = false;
        delete entry->fx;
        delete entry;
        // The erase invalidates the iterator, so the loop must end here.
        bots.erase(it);
        break;
      }
    } else if (entry->fx->arrived) {
      arrival = true;
      arrivalLevel = entry->level;
    }
  }
  return result;
}

TSceneBotsFx* TSceneBots::GetBot(int level) {
  // With two figures on one level the one added first is found, and KillBot, GoHome and
  // PreloadGoodBot act on that one alone. They ignore a level that has no figure.
  for (sBot* b : bots)
    if (b->level == level) return b->fx;
  return nullptr;
}

std::shared_ptr<TSprite> TSceneBots::GetBotSprite(int level) {
  TSceneBotsFx* fx = GetBot(level);
  return fx ? fx->root : std::shared_ptr<TSprite>();
}

void TSceneBots::KillBot(int level) {
  if (TSceneBotsFx* fx = GetBot(level)) fx->Kill();
}

void TSceneBots::GoHome(int level, KivoVector2 home) {
  if (TSceneBotsFx* fx = GetBot(level)) fx->GoHome(home);
}

void TSceneBots::PreloadGoodBot(int level) {
  if (TSceneBotsFx* fx = GetBot(level)) fx->PreloadGoodBot();
}

int TSceneBots::GetRandomBotLevel() { return bots.empty() ? 0 : bots.front()->level; }
