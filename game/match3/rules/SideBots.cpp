// The life bar, and the bots that stand on cells of their own beside the
// board: their table, walks and attacks. The board picks their targets.
#include <android/log.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>

#include "game/foundation/anim/TAnim.h"
#include "game/foundation/data/TInstances.h"
#include "game/foundation/sprites/Sprite.h"
#include "game/foundation/stage/StageArt.h"
#include "game/match3/rules/BotManagers.h"
#include "halvex/core/MPTK.h"

namespace {

// A null sprite is ignored, so callers can pass a root that was never created. Only the
// translation part of the transform is written, so scale and rotation survive the move.
void Place(const std::shared_ptr<TSprite>& s, float x, float y) {
  if (!s) return;
  s->spec.transform.m20 = x;
  s->spec.transform.m21 = y;
}

// A missing attribute and one that is not a number both read as 0, so the table cannot tell a
// left-out value from a zero.
int IntAttribute(const TiXmlElement* e, const char* name) {
  int value = 0;
  return e->QueryIntAttribute(name, &value) == TIXML_SUCCESS ? value : 0;
}

// Attribute returns null for an absent name, and building a std::string from null is undefined,
// hence the empty string.
std::string StringAttribute(const TiXmlElement* e, const char* name) {
  const char* value = e->Attribute(name);
  return value ? value : "";
}

}  // namespace

// --- life bar ----------------------------------------------------------------

TBotLife::TBotLife() = default;
// The parent holds its own reference to the root, so without this the bar could stay in the sprite
// tree after its owner is gone.
TBotLife::~TBotLife() {
  if (mRoot && mRoot->GetParent()) mRoot->GetParent()->RemoveChild(mRoot);
}

void TBotLife::Init(int maxLives, float x, float y) {
  mMaxLives = mLives = maxLives;
  mRoot = TSprite::Create(10);
  Place(mRoot, x, y);
  const std::map<std::string, int> layout = StageArt::Panel(L"BotLiveBar");
  mBarX = static_cast<float>(StageArt::Setting(layout, "position_x"));
  mBarY = static_cast<float>(StageArt::Setting(layout, "position_y"));
  mBar = TSprite::Create(1, StageArt::SharedImage("images/match3/bots/lifebar_bar"));
  mBarW = mBar->GetTextureWidth();
  mBarH = mBar->GetTextureHeight();
  Place(mBar, mBarX, mBarY);
  mBar->spec.useClipRect = true;
  mBar->spec.clipRect = Kivo::TRect<int>(0, 0, mBarW, mBarH);
  mRoot->AddChild(mBar);
  mCover = TSprite::Create(3, StageArt::SharedImage("images/match3/bots/lifebar_cover"));
  Place(mCover, mBarX, mBarY);
  mRoot->AddChild(mCover);
  for (int i = 1; i < maxLives; ++i) {
    auto divider = TSprite::Create(2, StageArt::SharedImage("images/match3/bots/lifebar_v"));
    // A bar of n lives gets n - 1 dividers at equal steps. With mBarW 102 and 4 lives they stand
    // 25, 50 and 75 to the right of mBarX; a single life gives none.
    Place(divider, static_cast<float>((mBarW - 2) * i) / maxLives + mBarX, mBarY);
    mRoot->AddChild(divider);
    mDividers.push_back(divider);
  }
}

void TBotLife::SetLive(int lives) {
  mLives = lives;
  // Guards the division below; the new count has already been stored.
  if (mMaxLives <= 0) return;
  const float f = static_cast<float>(lives) / mMaxLives;
  // The bar empties from the left: the clip starts further right as lives fall. With mBarW 100 and
  // 3 of 4 lives, f is 0.75, so the clip starts at 26 and is 74 wide.
  mVisibleFrom = static_cast<int>(mBarW * (1 - f)) + 1;
  if (mBar) mBar->spec.clipRect = Kivo::TRect<int>(mVisibleFrom, 0, mBarW - mVisibleFrom, mBarH);
  // The limits lie just above two thirds and one third, so a bot with 3 lives changes texture at 2
  // and again at 1. mStage only goes up here, so regained lives widen the bar but do not bring
  // back an earlier texture.
  if (mStage == 0 && f < 0.67f) {
    mStage = 1;
    if (mBar) mBar->SetTexture(StageArt::SharedImage("images/match3/bots/lifebar_bar2"));
  }
  // Tested after the first stage and not as its alternative, so one big loss from full to under a
  // third passes through both in a single call.
  if (mStage == 1 && f < 0.34f) {
    mStage = 2;
    if (mBar) mBar->SetTexture(StageArt::SharedImage("images/match3/bots/lifebar_bar3"));
  }
}

// --- one bot beside the board -----------------------------------------------

TMatch3Bot::TMatch3Bot() = default;
// The bot owns both raw pointers. They go first, while mRoot still exists, because the life bar's
// destructor detaches itself from it.
TMatch3Bot::~TMatch3Bot() {
  delete mAnimManager;
  delete mLife;
  if (mRoot && mRoot->GetParent()) mRoot->GetParent()->RemoveChild(mRoot);
}

// The type picks the action, while the name is the key under which the animation is stored and
// later started. The life bar hangs under mRoot, so moving the root carries it along.
void TMatch3Bot::Init(const std::string& name, const sSideBotDefinition& definition,
                      const std::string& type, Kivo::TPoint<int> cell, Kivo::KivoVector2 position,
                      int lives, int speed, int timer, bool fastStart, bool noAttack,
                      std::map<std::string, int> parts) {
  mName = name;
  mAction = type;
  mCell = mTarget = cell;
  mLives = lives;
  mSpeed = speed;
  mDelay = static_cast<float>(timer);
  // A timer of 0 or less makes the bot active at once; otherwise Update raises mActive when mClock
  // has reached the delay.
  mActive = mDelay <= 0;
  mFastStart = fastStart;
  mNoAttack = noAttack;
  mActionKind = type == "chain" ? 1 : type == "freeze" ? 2 : 0;
  mRoot = TSprite::Create(10);
  mAnimManager = new Kivo::TAnimManager(mRoot, true);
  mAnimManager->AddAnim(name, definition.file,
                        Kivo::KivoVector2(static_cast<float>(definition.x),
                                          static_cast<float>(definition.y)),
                        definition.idleNum, false, "idle", 10, true, &parts);
  mLife = new TBotLife();
  mLife->Init(lives, static_cast<float>(definition.hpX), static_cast<float>(definition.hpY));
  mRoot->AddChild(mLife->mRoot);
  SetPos(position.x, position.y);
}

void TMatch3Bot::SetPos(float x, float y) {
  mX = x;
  mY = y;
  Place(mRoot, x, y);
}

// Returns true when a walk or an attack has run its time. It leaves mWalking and mAttacking set,
// and TBotManager::Update reads them to choose the next step and clears them.
bool TMatch3Bot::Update(float dt) {
  bool finished = false;
  if (mAnimManager) mAnimManager->Update(dt);
  if (mHurtLock) {
    mHurtTime += dt;
    if (mHurtTime >= 0.3f) mHurtLock = false;
  }
  if (!mActive) {
    mClock += dt;
    if (mClock >= mDelay) mActive = true;
  }
  if (mAttacking) {
    mAttackTime += dt;
    if (mAttackTime >= 1.0f) finished = true;
  }
  if (mWalking) {
    // The walk lasts 1.0 of dt time whatever the distance. Capping at 1 makes the last step land
    // exactly on the target: from 100 to 180, a mWalkTime of 0.25 gives 120.
    mWalkTime = std::min(1.0f, mWalkTime + dt);
    SetPos(mFromX + mWalkTime * (mToX - mFromX), mFromY + mWalkTime * (mToY - mFromY));
    if (mWalkTime >= 1.0f) finished = true;
  }
  Place(mRoot, mX, mY);
  if (mLife) mLife->Update(dt);
  return finished;
}

// Counts a turn and starts walking on the mSpeed-th call: with mSpeed 3, two calls return false
// and the third walks. A fast start skips that wait once. The goal is in pixels and mTarget is not
// touched here, so mTarget must name the same cell, as it becomes mCell on arrival.
bool TMatch3Bot::Move(float x, float y) {
  if (mDying) return false;
  ++mTurns;
  if (mTurns < mSpeed && !mFastStart) return false;
  mFastStart = false;
  mWalking = mActionPending = true;
  mFromX = mX, mFromY = mY;
  mToX = x, mToY = y;
  mWalkTime = 0;
  mTurns = 0;
  if (mAnimManager) mAnimManager->RunAnimLoop(mName, "move");
  return true;
}

void TMatch3Bot::Attack() {
  mAttacking = true;
  mAttackTime = 0;
  if (mAnimManager) mAnimManager->RunAnimOnce(mName, "attack");
}

void TMatch3Bot::Reset() {
  mAttacking = false;
  mAttackTime = 0;
  if (mAnimManager) mAnimManager->RunAnimLoop(mName, "idle");
}

// --- the manager -------------------------------------------------------------

TBotManager::TBotManager() = default;
TBotManager::~TBotManager() {
  for (TMatch3Bot* bot : mBots) delete bot;
  for (sSideBotDefinition* d : mDefinitions) delete d;
}

void TBotManager::Init(Kivo::TPoint<int> cellSize, std::shared_ptr<TSprite> parent) {
  mCellW = cellSize.x;
  mCellH = cellSize.y;
  mParent = std::move(parent);
}

void TBotManager::LoadXML(const std::string& file) {
  // The old table is dropped before the file is opened, so after a failed load it is empty and
  // AddBot finds no type.
  for (sSideBotDefinition* d : mDefinitions) delete d;
  mDefinitions.clear();
  TiXmlDocument doc;
  if (!Kivo::TInstances::GetTInst().LoadFile(file, &doc)) {
    const char* why = doc.Error() ? doc.ErrorDesc() : "no such file";
    __android_log_print(ANDROID_LOG_ERROR, "Error", "Couldn't open bots.xml: %s", why ? why : "");
    return;
  }
  const TiXmlElement* root = doc.RootElement();
  if (!root) return;
  for (const TiXmlElement* e = root->FirstChildElement("bot"); e; e = e->NextSiblingElement("bot")) {
    auto* d = new sSideBotDefinition;
    d->name = StringAttribute(e, "name");
    d->file = StringAttribute(e, "file");
    d->x = IntAttribute(e, "x");
    d->y = IntAttribute(e, "y");
    d->hpX = IntAttribute(e, "hp_x");
    d->hpY = IntAttribute(e, "hp_y");
    d->idleNum = IntAttribute(e, "idlenum");
    if (const TiXmlElement* parts = e->FirstChildElement("parts")) {
      for (const TiXmlElement* p = parts->FirstChildElement("part"); p;
           p = p->NextSiblingElement("part")) {
        std::map<int, int> shifts;
        if (const TiXmlElement* colours = p->FirstChildElement("colors")) {
          for (const TiXmlElement* c = colours->FirstChildElement("color"); c;
               c = c->NextSiblingElement("color")) {
            const int colour = IntAttribute(c, "name");
            // Colour 0 is also what a missing name reads as, so such an entry is dropped.
            if (colour != 0) shifts[colour] = IntAttribute(c, "shift");
          }
        }
        d->parts.emplace_back(StringAttribute(p, "name"), std::move(shifts));
      }
    }
    mDefinitions.push_back(d);
  }
}

// The type is looked up among the definitions, first match winning, and an unknown type adds
// nothing. The name identifies this one bot for GetBot and Move.
void TBotManager::AddBot(const std::string& name, Kivo::TPoint<int> cell, const std::string& type,
                         int lives, int speed, int timer, bool fastStart, bool noAttack,
                         int colour) {
  const sSideBotDefinition* definition = nullptr;
  for (const sSideBotDefinition* d : mDefinitions) {
    if (d->name == type) {
      definition = d;
      break;
    }
  }
  if (!definition) {
    MPTK::logMessage("ERROR! BOT %s NOT FOUND!", name.c_str());
    return;
  }
  std::map<std::string, int> parts;
  for (const auto& part : definition->parts) {
    auto shift = part.second.find(colour);
    // A part with no entry for this colour gets shift 0.
    parts[part.first] = shift == part.second.end() ? 0 : shift->second;
  }
  auto* bot = new TMatch3Bot;
  bot->Init(name, *definition, type, cell,
            Kivo::KivoVector2(static_cast<float>(mCellW * cell.x), static_cast<float>(mCellH * cell.y)),
            lives, speed, timer, fastStart, noAttack, std::move(parts));
  // The running total of starting lives is what GetAlmost measures against.
  mStartLives += lives;
  if (mParent) mParent->AddChild(bot->mRoot);
  mBots.push_back(bot);
  mDrawEnabled = true;
}

TMatch3Bot* TBotManager::GetBot(const std::string& name) const {
  for (TMatch3Bot* bot : mBots) {
    if (bot->mName == name) return bot;
  }
  return nullptr;
}

bool TBotManager::Move(const std::string& name, int x, int y, bool firstPass) {
  TMatch3Bot* bot = GetBot(name);
  if (!bot) return false;
  // On the first pass other bots are turned away before bot->Move, so the pass does not count
  // towards their turns.
  if (firstPass && !bot->mFastStart) return false;
  return bot->Move(static_cast<float>(mCellW * x), static_cast<float>(mCellH * y));
}

// Returns false just on frames in which a bot finishes a walk or an attack; a walk still under way
// gives true, and IsBusy reports that instead.
bool TBotManager::Update(float dt) {
  if (!mDrawEnabled) return true;
  bool quiet = true;
  for (TMatch3Bot* bot : mBots) {
    if (!bot->Update(dt)) continue;
    quiet = false;
    if (bot->mWalking) {
      // The cell changes on arrival, not at the start of the walk. From here the bot goes straight
      // into its attack, and a later frame's Reset brings it back to idle.
      bot->mCell = bot->mTarget;
      bot->mWalking = false;
      if (bot->mNoAttack) {
        if (bot->mAnimManager) bot->mAnimManager->RunAnimLoop(bot->mName, "idle");
      } else {
        bot->Attack();
      }
    } else if (bot->mAttacking) {
      bot->Reset();
    }
  }
  return quiet;
}

// Puts the bots back on their cells. One in mid-walk returns to its path at the next Update, which
// works out the position from the walk's two ends.
void TBotManager::Refresh() {
  for (TMatch3Bot* bot : mBots)
    bot->SetPos(static_cast<float>(mCellW * bot->mCell.x), static_cast<float>(mCellH * bot->mCell.y));
}

bool TBotManager::IsBusy() const {
  if (!mDrawEnabled) return false;
  return std::any_of(mBots.begin(), mBots.end(),
                     [](const TMatch3Bot* b) { return b->mWalking || b->mAttacking; });
}

int TBotManager::GetBotNum() const {
  return static_cast<int>(
      std::count_if(mBots.begin(), mBots.end(), [](const TMatch3Bot* b) { return !b->IsDying(); }));
}

bool TBotManager::GetAlmost() const {
  int lives = 0;
  for (const TMatch3Bot* bot : mBots) lives += bot->mLives;
  // True at a tenth of the starting lives or less: 3 of 30 counts, 4 does not. The second test
  // covers small totals, where the last life of 5 is still more than a tenth. With no bots both
  // sums are 0 and the result is true.
  return lives * 10 <= mStartLives || lives == 1;
}
