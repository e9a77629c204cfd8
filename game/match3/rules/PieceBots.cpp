// The bots that ride pieces: their table, damage, stun, eating and death,
// the factories that bring new ones and the freed good bots' run off the
// screen. The path search is PiecePaths.cpp.
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

#include "game/foundation/anim/TAnim.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/spine/SpineManagerAlt.h"
#include "game/foundation/sprites/AtlasTexture.h"
#include "game/foundation/stage/StageArt.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/rules/BotManagers.h"
#include "halvex/core/MPTK.h"

namespace {
// A float of the table cut to an int; one past the int range (or not a
// number) would be undefined, so it reads as the nearest int (0).
int CutToInt(float v) {
  if (std::isnan(v)) return 0;
  // The float literal rounds up to 2147483648, so a v of exactly that size is caught here, before
  // a cast that could not hold it. The next lower float, 2147483520, still goes through the cast.
  if (v >= 2147483647.0f) return 2147483647;
  if (v <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int>(v);
}
}  // namespace

// --- one bot -----------------------------------------------------------------

TBot::TBot() = default;
// The bot owns its life bar, and delete accepts the null of a bot without one. mPiece and mSpine
// are borrowed, so they are left alone here.
TBot::~TBot() { delete mLife; }

// The kind is the type's place in the table plus one, so "butterfly" at index 2 gives 3, and 0
// stands for an unknown type. The hurt sounds in Damage and the switch in TBotManager2::KillBot
// rely on this same order, so a type can't be moved or inserted here without changing them too.
int TBot::KindOf(const std::string& type) {
  static const char* const kKinds[] = {"harmless", "drops", "butterfly", "freeze", "special",
                                       "flower"};
  for (int i = 0; i < 6; ++i) {
    if (type == kKinds[i]) return i + 1;
  }
  return 0;
}

// Returns false, with no other field than mKind touched, when the type is unknown. AddBot tests
// the type first, so its own call doesn't run into that. The piece may be null; the bot then has
// no sprite size to read and nothing to attach a life bar to.
bool TBot::Init(const std::string& name, const std::string& type, int lives, int butterflyCount,
                bool noAttack, bool teleport, TMatch3Piece* piece, bool skeletal,
                Kivo::TPoint<int> butterflyCell, bool harmless) {
  mKind = KindOf(type);
  if (mKind == 0) return false;
  mName = name;
  mLives = lives;
  mButterflyCount = butterflyCount;
  mNoAttack = noAttack;
  mTeleport = teleport;
  mPiece = piece;
  mSkeletal = skeletal;
  mButterflyCell = butterflyCell;
  mHarmless = harmless;
  mTarget = Kivo::TPoint<int>(0, 0);
  // Exactly two lives make a bot that is stunned by a hit instead of being hurt. With one life it
  // gets neither stun nor bar, and with three or more it gets the bar below, unless it is a
  // butterfly, whose hits are counted by what it has eaten.
  mStunnable = lives == 2;
  if (piece && piece->mSprite) {
    mSpriteW = static_cast<float>(piece->mSprite->GetWidth());
    mSpriteH = static_cast<float>(piece->mSprite->GetHeight());
  }
  if (lives > 2 && mKind != 3) {
    mLife = new TBotLife();
    mLife->Init(lives, 0, mSpriteH / 4);
    if (piece && piece->mSprite) piece->mSprite->AddChild(mLife->mRoot);
    mHasLife = true;
  }
  if (piece) {
    piece->mBotType = mKind;
    mSpine = piece->mSpine;
  }
  // This comes last on purpose: the life bar test and the piece's mBotType have already used the
  // kind of the type string. A "freeze" bot with the harmless flag leaves 4 in the piece but acts
  // as kind 1 in the manager's damage, death and sound choices.
  if (harmless) mKind = 1;
  return true;
}

// Bots without a skeleton go through the piece's own animation manager. Skeletal ones drop the
// request while "eat" or "eat_reverse" is still running, so a caller can't count on the animation
// having started.
void TBot::PlayAnim(const std::string& name, bool loop) {
  if (!mSkeletal) {
    if (mPiece && mPiece->mAnimManager) {
      if (loop)
        mPiece->mAnimManager->RunAnimLoop(mName, name);
      else
        mPiece->mAnimManager->RunAnimOnce(mName, name);
    }
    return;
  }
  Kivo::TSpineManagerAlt* spine = Spine();
  if (!spine) return;
  const bool eatEnded = spine->IsAnimFinish(mName, "eat");
  const bool busy = !eatEnded || !spine->IsAnimFinish(mName, "eat_reverse");
  if (busy) return;
  // A bot that holds something eaten uses the variant with the suffix, so "hurt" becomes
  // "hurt_fat". Each animation requested through here needs both names in the skeleton of a bot
  // that can eat.
  const std::string anim = mEaten > 0 ? name + "_fat" : name;
  MPTK::logMessage("PLAY BOT %s ANIM: %s", mName.c_str(), anim.c_str());
  const bool known = std::any_of(spine->objects.begin(), spine->objects.end(),
                                 [this](const Kivo::TSpineAnim* o) { return o->name == mName; });
  // mLooping remembers whether the last accepted request was a loop. The first pair of calls is
  // used after a loop and only if the manager really has an object of this name; in the other
  // cases the bot variants are used.
  if (mLooping && known) {
    if (loop)
      spine->PlayAnimLoop(mName, anim);
    else
      spine->PlayAnimAndRunIdle(mName, anim);
  } else {
    if (loop)
      spine->PlayAnimBotLoop(mName, anim);
    else
      spine->PlayBotAnimAndRunIdle(mName, anim);
  }
  mLooping = loop;
}

// The piece's manager as it is now: a piece that changed its type has none.
Kivo::TSpineManagerAlt* TBot::Spine() const { return mPiece ? mPiece->mSpine : mSpine; }

// With two lives and a hit of 1, the bot drops to one life, loops "cooldown" and waits two
// ResetStun calls. A further hit of 1 during that time no longer passes the manager's survival
// test and kills it. The "hurt" animation is left out for a stunnable bot because it would replace
// the stun loop.
void TBot::Damage(int amount) {
  mLives -= amount;
  if (mLife) mLife->SetLive(mLives);
  if (mStunnable && !mStunned) {
    mStunned = true;
    PlayAnim("cooldown", true);
    mStunCounter = 2;
  }
  if (mLives > 0) {
    if (mSkeletal && !mStunnable)
      PlayAnim("hurt", false);
    else if (!mSkeletal)
      PlayAnim("cooldown", true);
    static const char* const kSounds[] = {
        "match3.bot_harmless_hurt", "match3.bot_drop_hurt",    "match3.bot_butterfly_hurt",
        "match3.bot_freeze_hurt",   "match3.bot_special_hurt", "match3.bot_flower_hurt"};
    // The range test guards the table, since kind 0 would read the element before its start.
    if (mKind >= 1 && mKind <= 6) match3::PlaySound(kSounds[mKind - 1]);
  } else {
    mStunned = false;
    PlayAnim("hurt", false);
  }
}

// Counts a stun down by one per call. From 2 the first call leaves 1 and returns; the second
// reaches 0, ends the stun and restores both lives, so damage taken before it is forgotten. A bot
// that isn't stunned is unaffected.
void TBot::ResetStun() {
  if (!mStunned) return;
  if (--mStunCounter > 0) return;
  mStunned = false;
  mLives = 2;
  mStunCounter = 2;
  PlayAnim("cooldown", false);
}

// The flag is copied to the piece because the board reads it there: RecheckBotSwaps looks at the
// piece's mBotFrozen and never at the bot. Setting mFrozen directly would leave the two out of
// step.
void TBot::Freeze(bool on) {
  mFrozen = on;
  if (mPiece) mPiece->mBotFrozen = on;
}

// The piece is told about the first thing eaten only, while the bot counts each one. That count
// picks the "_fat" animations and decides how many hits a butterfly can take.
void TBot::Eat() {
  if (mEaten == 0 && mPiece) mPiece->Eat();
  ++mEaten;
}

// The test keeps the count from going below zero when there is nothing to release.
void TBot::ReleaseEated() {
  if (mPiece) mPiece->ReleaseEated();
  if (mEaten > 0) --mEaten;
}

void TBot::Draw(Kivo::Graphics* g) {
  if (mPiece) mPiece->Draw(g);
}

// --- the manager -------------------------------------------------------------

TBotManager2::TBotManager2() : mGoodBots(new Kivo::TSpineManagerAlt()) {}

// The manager owns its bots, definitions, factories, flights and the spine manager of the freed
// bots, all through raw pointers. The pieces that the bots point to are not deleted here.
TBotManager2::~TBotManager2() {
  for (TBot* bot : mBots) delete bot;
  for (sBotPieceDefinition* d : mDefinitions) delete d;
  for (sBotFactory* f : mFactories) delete f;
  for (sGoodBotFlight* f : mFlights) delete f;
  delete mGoodBots;
}

void TBotManager2::Init(Kivo::TPoint<int> cellSize, std::shared_ptr<TSprite> parent, bool factory,
                        bool onstart) {
  mCellW = cellSize.x;
  mCellH = cellSize.y;
  mParent = std::move(parent);
  mFactoryMode = factory;
  mSpawnAtStart = onstart;
}

void TBotManager2::SetGoodBotParent(std::shared_ptr<TSprite> parent) {
  mGoodBots->Init(std::move(parent), 0);
}

// The old table is dropped before the file is read, so a failed load leaves it empty and AddBot
// then refuses each type until a later load succeeds.
void TBotManager2::LoadXML(const std::string& file) {
  for (sBotPieceDefinition* d : mDefinitions) delete d;
  mDefinitions.clear();
  pugi::xml_document doc;
  const pugi::xml_parse_result result = Kivo::TInstances::GetTInst().LoadFile(file, doc);
  MPTK::logMessage("botpiece.xml load result: %s", result.description());
  if (!result) return;
  for (pugi::xml_node n = doc.child("root").first_child(); n; n = n.next_sibling()) {
    // Children that are not elements, such as XML comments, carry no attributes and would
    // otherwise add nameless definitions. The two inner loops skip them for the same reason.
    if (n.type() != pugi::node_element) continue;
    auto* d = new sBotPieceDefinition;
    d->name = n.attribute("name").as_string();
    d->x = CutToInt(n.attribute("x").as_float(0));
    d->y = CutToInt(n.attribute("y").as_float(0));
    d->idleNum = n.attribute("idlenum").as_int(1);
    d->file = n.attribute("file").as_string();
    d->icon = n.attribute("icon").as_string();
    d->spine = n.attribute("spine").as_int(0) == 1;
    d->hpX = n.attribute("hp_x").as_int(0);
    d->hpY = n.attribute("hp_y").as_int(0);
    for (pugi::xml_node p = n.child("parts").first_child(); p; p = p.next_sibling()) {
      if (p.type() != pugi::node_element) continue;
      std::map<int, int> shifts;
      for (pugi::xml_node c = p.child("colors").first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const int index = c.attribute("name").as_int(-1);
        // A colour without a numeric name reads as -1 or 0 by the parser's rules, and -1 is left
        // out. If an index is listed twice in one part, the later shift replaces the earlier one.
        if (index != -1) shifts[index] = c.attribute("shift").as_int(0);
      }
      d->parts.emplace_back(p.attribute("name").as_string(), std::move(shifts));
    }
    mDefinitions.push_back(d);
  }
}

// The order matters: definition and kind are looked up first, and the piece is changed by InitBot
// only when neither can fail any more. False therefore means that the piece is as it was. When two
// definitions share a name, the first one is used.
bool TBotManager2::AddBot(const std::string& name, const std::string& type, int colourIndex,
                          int lives, int butterflyCount, bool noAttack, TMatch3Piece* piece,
                          eColor colour, bool teleport, bool noSwap,
                          Kivo::TPoint<int> butterflyCell, bool good, bool harmless) {
  if (!piece) return false;
  const sBotPieceDefinition* definition = nullptr;
  for (const sBotPieceDefinition* d : mDefinitions) {
    if (d->name == type) {
      definition = d;
      break;
    }
  }
  if (!definition || definition->file.empty()) {
    MPTK::logMessage("ERROR! BOT %s NOT FOUND!", name.c_str());
    return false;
  }
  // The kind is checked before the piece turns into a bot piece: a bot
  // piece without a bot could never be destroyed.
  if (TBot::KindOf(type) == 0) {
    MPTK::logMessage("ERROR! BOT %s: unknown bot type %s, the piece stays plain", name.c_str(),
                     type.c_str());
    return false;
  }
  std::map<std::string, int> parts;
  for (const auto& part : definition->parts) {
    auto shift = part.second.find(colourIndex);
    // A part that lists no shift for this colour gets 0, so the parts map holds an entry for each
    // part of the definition.
    parts[part.first] = shift == part.second.end() ? 0 : shift->second;
  }
  piece->InitBot(name, type, definition->file, type == "flower" ? COLOR_NONE : colour,
                 definition->idleNum, parts, noSwap, definition->spine,
                 Kivo::KivoVector2(static_cast<float>(definition->x),
                                   static_cast<float>(definition->y)),
                 good);
  auto* bot = new TBot;
  bot->Init(name, type, lives, butterflyCount, noAttack, teleport, piece, definition->spine,
            butterflyCell, harmless);
  if (good) {
    bot->mGood = true;
    // The kind is tested after Init, so a good bot of another type with the harmless flag gets in
    // too. Its second figure is added to mGoodBots now and kept hidden; RunGoodBot shows it under
    // the same name when the bot is freed.
    if (bot->mKind == 1) {
      mGoodBots->AddAnim(name, "images/match3/bots/bot1.json", Kivo::KivoVector2(0, 0), 20, false,
                         false, 1.0f);
      mGoodBots->ChangeSkin(name, piece->mBotSkin);
      for (Kivo::TSpineAnim* o : mGoodBots->objects) {
        if (o->name == name && o->sprite) o->sprite->SetVisible(false);
      }
    }
  }
  mBots.push_back(bot);
  mDrawEnabled = true;
  return true;
}

// The countdown starts at the full period, so a factory with period 3 becomes due on the third
// CheckFactory call that finds no bot of its name.
void TBotManager2::InitFactory(const std::string& name, const std::string& type,
                               Kivo::TPoint<int> cell, int colourIndex, int lives,
                               int butterflyCount, bool noAttack, int period, bool teleport,
                               bool randomPosition, bool noSwap, bool neverSpawns, bool harmless) {
  auto* f = new sBotFactory;
  f->name = name;
  f->type = type;
  f->cell = cell;
  f->colourIndex = colourIndex;
  f->lives = lives;
  f->butterflyCount = butterflyCount;
  f->noAttack = noAttack;
  f->countdown = f->period = period;
  f->teleport = teleport;
  f->randomPosition = randomPosition;
  f->noSwap = noSwap;
  f->neverSpawns = neverSpawns;
  f->harmless = harmless;
  mFactories.push_back(f);
}

std::vector<sBotFactory> TBotManager2::GetAllFactories() const {
  std::vector<sBotFactory> all;
  for (const sBotFactory* f : mFactories) all.push_back(*f);
  return all;
}

// Each call is one tick. A factory whose bot is alive is skipped, which halts its count at the
// present value. A due factory starts over at once, whether or not the caller manages to place a
// bot. The result holds copies, so changing them doesn't touch the factories.
std::vector<sBotFactory> TBotManager2::CheckFactory() {
  std::vector<sBotFactory> due;
  for (sBotFactory* f : mFactories) {
    if (GetBot(f->name)) continue;
    --f->countdown;
    if (f->countdown <= 0 && !f->neverSpawns) {
      f->countdown = f->period;
      due.push_back(*f);
    }
  }
  return due;
}

TBot* TBotManager2::GetBot(const std::string& name) const {
  for (TBot* bot : mBots) {
    if (bot->mName == name) return bot;
  }
  return nullptr;
}

TBot* TBotManager2::GetBot(const TMatch3Piece* piece) const {
  // A bot can have a null mPiece, and without this test a null argument would match it.
  if (!piece) return nullptr;
  for (TBot* bot : mBots) {
    if (bot->mPiece == piece) return bot;
  }
  return nullptr;
}

std::string TBotManager2::GetIconPath(const std::string& type) {
  for (const sBotPieceDefinition* d : mDefinitions) {
    if (d->name == type) return d->icon;
  }
  return std::string();
}

// True means that the bot took the hit and lives. False covers both a name that isn't there and a
// bot that has just died, after which pointers to it are dangling.
bool TBotManager2::Damage(const std::string& name, int amount) {
  TBot* bot = GetBot(name);
  if (!bot) return false;
  // A butterfly ignores lives and amount: a hit frees one eaten thing, and a hit with nothing left
  // inside kills. With two eaten it withstands two hits and dies from the third, even if one of
  // them has an amount of 5.
  if (bot->mKind == 3) {
    if (bot->mEaten > 0) {
      bot->ReleaseEated();
      return true;
    }
    KillBot(name);
    return false;
  }
  if (bot->mLives - amount > 0) {
    bot->Damage(amount);
    return true;
  }
  // The name and cell are noted before KillBot deletes the bot. Without a piece the cell becomes
  // (-1, -1).
  if (bot->mKind == 6) {
    mLastKilledFlower = bot->mName;
    mLastKilledFlowerCell = bot->mPiece ? bot->mPiece->GetPoint() : Kivo::TPoint<int>(-1, -1);
  }
  KillBot(name);
  return false;
}

// Unknown names are ignored. Sound, animation and the exit run all read the bot, so they come
// before the erase and delete at the end. The iterator stays usable until then because nothing in
// between adds or removes bots.
void TBotManager2::KillBot(const std::string& name) {
  auto it = std::find_if(mBots.begin(), mBots.end(), [&](const TBot* b) { return b->mName == name; });
  if (it == mBots.end()) return;
  TBot* bot = *it;
  const char* sound = nullptr;
  switch (bot->mKind) {
    case 1: sound = bot->mGood ? "good_bot_death" : "match3.bot_harmless_die"; break;
    case 2: sound = "match3.bot_drops_die"; break;
    case 3: sound = "match3.bot_butterfly_die"; break;
    case 4: sound = "match3.bot_freeze_die"; break;
    case 5: sound = bot->mGood ? "match3.bot_drops_die" : "match3.bot_special_die"; break;
    case 6: sound = "match3.bot_flower_die"; break;
    default: break;
  }
  if (sound) match3::PlaySound(sound);
  if (bot->mGood && bot->mKind == 1) {
    // The run starts where the piece is drawn: its sprite's translation plus mShift. With a width
    // of 1000, a bot at x 300 is in the left half and heads right, so it crosses the screen
    // instead of leaving by the nearer edge.
    float x = mShift.x, y = mShift.y;
    if (bot->mPiece && bot->mPiece->mSprite) {
      x += bot->mPiece->mSprite->spec.transform.m20;
      y += bot->mPiece->mSprite->spec.transform.m21;
    }
    RunGoodBot(name, x, y, x < StageArt::AppWidth() / 2.0f);
    // The figure on the piece is hidden because its copy in mGoodBots is now the visible one;
    // otherwise the bot would show twice.
    if (Kivo::TSpineManagerAlt* spine = bot->Spine()) {
      for (Kivo::TSpineAnim* o : spine->objects) {
        if (o->name == name && o->sprite) o->sprite->SetVisible(false);
      }
    }
  } else {
    bot->PlayAnim("die", false);
  }
  mBots.erase(it);
  delete bot;
}

// Clears the board of bots without sounds, death animations or exit runs. Factories and flights
// already under way are kept.
void TBotManager2::KillAllBots() {
  for (TBot* bot : mBots) delete bot;
  mBots.clear();
}

void TBotManager2::ResetStun() {
  for (TBot* bot : mBots) bot->ResetStun();
}

void TBotManager2::Update(float dt) {
  for (TBot* bot : mBots) bot->Update(dt);
  mGoodBots->Update(dt);
  UpdateGoodBots(dt);
}

void TBotManager2::Draw(Kivo::Graphics* g) {
  if (!mDrawEnabled) return;
  for (TBot* bot : mBots) bot->Draw(g);
}

void TBotManager2::Lose() {
  for (TBot* bot : mBots) bot->PlayAnim("happy", false);
}

bool TBotManager2::GetAlmost() const { return mBots.size() == 1 || mBots.size() == 2; }

// --- good bots leaving -------------------------------------------------------

Kivo::KivoVector2 TBotManager2::GetCurvePos(Kivo::KivoVector2 from, Kivo::KivoVector2 to, float t) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // No way to go: no arc either (the angle would be undefined).
  if (d <= 0) return from;
  float a = std::acos(dx / d);
  if (dx <= 0) a = -a;
  const float h = std::fabs(d) / 2 * std::sin(static_cast<float>(M_PI) * t);
  const float px = from.x + t * dx, py = from.y + t * dy;
  const float x = from.y < to.y ? px + h * std::cos(a) : px - h * std::cos(a);
  const float y = from.x < to.x ? py - h * std::sin(a) : py + h * std::sin(a);
  return Kivo::KivoVector2(x, y);
}

namespace {
Kivo::TSpineAnim* Object(Kivo::TSpineManagerAlt* manager, const std::string& name) {
  for (Kivo::TSpineAnim* o : manager->objects) {
    if (o->name == name) return o;
  }
  return nullptr;
}

void SetObjectPos(Kivo::TSpineAnim* o, float x, float y) {
  if (!o || !o->sprite) return;
  o->sprite->spec.transform.m20 = x;
  o->sprite->spec.transform.m21 = y;
}
}  // namespace

void TBotManager2::RunGoodBot(const std::string& name, float x, float y, bool right) {
  Kivo::TSpineAnim* o = Object(mGoodBots, name);
  if (o && o->sprite) o->sprite->SetVisible(true);
  SetObjectPos(o, x, y);
  mGoodBots->PlayAnim(name, "jump", false);
  float f = Kivo::TInstances::GetTInst().GetFactorMap(true);
  // The factor is a divisor below, so zero is replaced by 1.
  if (f == 0) f = 1;
  auto* flight = new sGoodBotFlight;
  flight->name = name;
  flight->anim = o;
  flight->right = right;
  flight->x = flight->startX = x;
  flight->y = flight->startY = y;
  // The jump lands 200 / f to the side and 64 / f above the bottom edge. With a factor of 2 and x
  // at 300, a run to the right lands at 400, 32 above the bottom.
  flight->endX = right ? x + 200 / f : x - 200 / f;
  flight->endY = StageArt::AppHeight() - 64 / f;
  mFlights.push_back(flight);
}

// Phase 0 is the jump along the curve and lasts until dt adds up to 1; phase 1 is the run and
// takes twice as long, since time grows by dt / 2. The clamp to 1 makes a long frame end exactly
// on the target instead of past it.
void TBotManager2::UpdateGoodBots(float dt) {
  float f = Kivo::TInstances::GetTInst().GetFactorMap(true);
  if (f == 0) f = 1;
  for (auto it = mFlights.begin(); it != mFlights.end(); ++it) {
    sGoodBotFlight* flight = *it;
    if (flight->phase == 0) {
      flight->time = std::min(1.0f, flight->time + dt);
      const Kivo::KivoVector2 p =
          GetCurvePos(Kivo::KivoVector2(flight->startX, flight->startY),
                      Kivo::KivoVector2(flight->endX, flight->endY), flight->time);
      flight->x = p.x;
      flight->y = p.y;
      if (flight->time >= 1) {
        flight->phase = 1;
        flight->time = 0;
        // The run begins where the jump ended. endY is left as it is, so startY equals endY and
        // the run is level, ending 200 / f beyond the screen edge.
        flight->startX = flight->endX;
        flight->startY = flight->endY;
        flight->endX = flight->right ? StageArt::AppWidth() + 200 / f : -200 / f;
        mGoodBots->PlayAnimLoop(flight->name, "move");
      }
    } else if (flight->phase == 1) {
      flight->time = std::min(1.0f, flight->time + dt / 2);
      flight->x = flight->startX + flight->time * (flight->endX - flight->startX);
      flight->y = flight->startY + flight->time * (flight->endY - flight->startY);
      if (flight->time >= 1) {
        flight->phase = 2;
        if (Object(mGoodBots, flight->name)) mGoodBots->RemoveAnim(flight->name);
        delete flight;
        mFlights.erase(it);
        // The erase makes the iterator invalid, so the pass stops here. Flights later in the list
        // move on with the next call.
        return;
      }
    }
    // The object is looked up again by name on each update, and a missing one is simply not moved,
    // while the flight itself runs on to its end.
    SetObjectPos(Object(mGoodBots, flight->name), flight->x, flight->y);
  }
}
