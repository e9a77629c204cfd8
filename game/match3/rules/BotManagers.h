// The level's bots: the bots beside the board (TBotManager, TMatch3Bot),
// the bots riding pieces (TBotManager2, TBot) with their factories, the
// freed good bots' run off the screen and the path search on the 9 x 9
// grid, and the life bar both kinds show (TBotLife).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "game/match3/board/Match3Types.h"
#include "game/match3/rules/Match3Bot.h"

class TSprite;
class TMatch3Piece;

namespace Kivo {
class Graphics;
class TAnimManager;
class TSpineAnim;
class TSpineManagerAlt;
}  // namespace Kivo

// The life bar under a bot: a bar that shrinks from the left, its cover and
// one divider between two lives; the bar turns darker at two thirds and one
// third left.
class TBotLife {
 public:
  TBotLife();
  ~TBotLife();
  TBotLife(const TBotLife&) = delete;
  TBotLife& operator=(const TBotLife&) = delete;

  void Init(int maxLives, float x, float y);
  void SetLive(int lives);
  void Update(float) {}

  int mMaxLives = 0;
  int mLives = 0;
  int mBarW = 0, mBarH = 0;
  std::shared_ptr<TSprite> mRoot, mBar, mCover;
  std::vector<std::shared_ptr<TSprite>> mDividers;
  int mStage = 0;
  // The first pixel of the bar still shown.
  int mVisibleFrom = 0;
  float mBarX = 0, mBarY = 0;
};

// --- bots beside the board ---------------------------------------------------

struct sSideBotDefinition {
  std::string name;
  std::string file;
  int x = 0, y = 0;
  int hpX = 0, hpY = 0;
  int idleNum = 0;
  // part name -> colour number -> shift; colour 0 is never kept.
  std::vector<std::pair<std::string, std::map<int, int>>> parts;
};

class TMatch3Bot {
 public:
  TMatch3Bot();
  ~TMatch3Bot();
  TMatch3Bot(const TMatch3Bot&) = delete;
  TMatch3Bot& operator=(const TMatch3Bot&) = delete;

  void Init(const std::string& name, const sSideBotDefinition& definition, const std::string& type,
            Kivo::TPoint<int> cell, Kivo::KivoVector2 position, int lives, int speed, int timer,
            bool fastStart, bool noAttack, std::map<std::string, int> parts);
  // True when the walk or the attack finished in this step.
  bool Update(float dt);
  // False when the walk is refused (dying, or waiting for its speed).
  bool Move(float x, float y);
  void Attack();
  void Reset();
  void SetPos(float x, float y);
  bool IsDying() const { return mDying; }

  Kivo::TAnimManager* mAnimManager = nullptr;
  float mX = 0, mY = 0;
  float mFromX = 0, mFromY = 0, mToX = 0, mToY = 0;
  std::string mAction, mName;
  int mLives = 0;
  Kivo::TPoint<int> mCell;
  float mDelay = 0;
  int mSpeed = 1;
  int mTurns = 0;
  float mClock = 0;
  bool mActive = false;
  bool mWalking = false;
  float mWalkTime = 0;
  Kivo::TPoint<int> mTarget;
  bool mAttacking = false;
  bool mFastStart = false;
  bool mActionPending = false;
  bool mHurtLock = false;
  float mHurtTime = 0;
  bool mDying = false;
  TBotLife* mLife = nullptr;
  std::shared_ptr<TSprite> mRoot;
  int mActionKind = 0;  // 0 "boost", 1 "chain", 2 "freeze"
  bool mNoAttack = false;
  float mAttackTime = 0;
};

class TBotManager {
 public:
  TBotManager();
  virtual ~TBotManager();
  TBotManager(const TBotManager&) = delete;
  TBotManager& operator=(const TBotManager&) = delete;

  virtual void Init(Kivo::TPoint<int> cellSize, std::shared_ptr<TSprite> parent);
  void LoadXML(const std::string& file = "properties/bots.xml");
  virtual void AddBot(const std::string& name, Kivo::TPoint<int> cell, const std::string& type,
                      int lives, int speed, int timer, bool fastStart, bool noAttack, int colour);
  bool Move(const std::string& name, int x, int y, bool firstPass);
  // True when nothing finished in this frame.
  bool Update(float dt);
  void Draw(Kivo::Graphics*) {}
  void Refresh();
  bool IsBusy() const;
  int GetBotNum() const;
  bool GetAlmost() const;
  TMatch3Bot* GetBot(const std::string& name) const;

  std::vector<TMatch3Bot*> mBots;
  bool mDrawEnabled = false;
  std::shared_ptr<TSprite> mParent;
  int mCellW = 0, mCellH = 0;
  std::vector<sSideBotDefinition*> mDefinitions;
  // The starting lives of every bot added, for GetAlmost.
  int mStartLives = 0;
};

// --- bots riding pieces ------------------------------------------------------

struct sBotPieceDefinition {
  std::string name;
  int x = 0, y = 0;
  int idleNum = 1;
  std::string file;
  std::string icon;
  bool spine = false;
  int hpX = 0, hpY = 0;
  // part name -> colour index -> shift; index -1 is never kept.
  std::vector<std::pair<std::string, std::map<int, int>>> parts;
};

class TBot {
 public:
  TBot();
  ~TBot();
  TBot(const TBot&) = delete;
  TBot& operator=(const TBot&) = delete;

  // The kind of a type name, 0 for none of the six.
  static int KindOf(const std::string& type);
  // False for a type outside the six: the bot must not be kept.
  bool Init(const std::string& name, const std::string& type, int lives, int butterflyCount,
            bool noAttack, bool teleport, TMatch3Piece* piece, bool skeletal,
            Kivo::TPoint<int> butterflyCell, bool harmless);
  void PlayAnim(const std::string& name, bool loop);
  void Damage(int amount);
  void ResetStun();
  void Freeze(bool on);
  void Eat();
  void ReleaseEated();
  void Draw(Kivo::Graphics* g);
  void Update(float) {}
  Kivo::TSpineManagerAlt* Spine() const;

  bool mSwapBlocked = false;
  TMatch3Piece* mPiece = nullptr;
  std::string mName;
  int mKind = 0;
  Kivo::TPoint<int> mTarget{0, 0};
  int mLives = 0;
  int mButterflyCount = 0;
  // Butterflies that already left this bot.
  int mReleasedButterflies = 0;
  bool mStunned = false;
  bool mStunnable = false;
  TBotLife* mLife = nullptr;
  float mSpriteW = 0, mSpriteH = 0;
  bool mHasLife = false;
  bool mNoAttack = false;
  int mStunCounter = 0;
  bool mTeleport = false;
  bool mFrozen = false;
  int mEaten = 0;
  bool mSkeletal = false;
  Kivo::TSpineManagerAlt* mSpine = nullptr;
  Kivo::TPoint<int> mButterflyCell{-1, -1};
  bool mLooping = false;
  bool mGood = false;
  bool mHarmless = false;
};

struct sBotFactory {
  std::string name, type;
  Kivo::TPoint<int> cell{-1, -1};
  int colourIndex = -1;
  int lives = 1;
  int butterflyCount = 0;
  bool noAttack = false;
  int countdown = 0;
  int period = 0;
  bool teleport = false;
  bool randomPosition = false;
  bool noSwap = false;
  bool neverSpawns = false;
  bool harmless = false;
};

struct sGoodBotFlight {
  std::string name;
  Kivo::TSpineAnim* anim = nullptr;
  int phase = 0;  // 0 jump, 1 run, 2 done
  bool right = false;
  float x = 0, y = 0, startX = 0, startY = 0, endX = 0, endY = 0;
  float time = 0;
};

class TBotManager2 {
 public:
  TBotManager2();
  virtual ~TBotManager2();
  TBotManager2(const TBotManager2&) = delete;
  TBotManager2& operator=(const TBotManager2&) = delete;

  virtual void Init(Kivo::TPoint<int> cellSize, std::shared_ptr<TSprite> parent, bool factory,
                    bool onstart);
  void SetGoodBotParent(std::shared_ptr<TSprite> parent);
  void SetShift(Kivo::KivoVector2 shift) { mShift = shift; }
  void LoadXML(const std::string& file = "properties/botpiece.xml");
  // False when nothing was added (no piece, an undefined or unknown type).
  bool AddBot(const std::string& name, const std::string& type, int colourIndex, int lives,
              int butterflyCount, bool noAttack, TMatch3Piece* piece, eColor colour, bool teleport,
              bool noSwap, Kivo::TPoint<int> butterflyCell, bool good, bool harmless);
  void InitFactory(const std::string& name, const std::string& type, Kivo::TPoint<int> cell,
                   int colourIndex, int lives, int butterflyCount, bool noAttack, int period,
                   bool teleport, bool randomPosition, bool noSwap, bool neverSpawns,
                   bool harmless);
  std::vector<sBotFactory> GetAllFactories() const;
  std::vector<sBotFactory> CheckFactory();
  TBot* GetBot(const std::string& name) const;
  // The bot riding the piece, or null.
  TBot* GetBot(const TMatch3Piece* piece) const;
  virtual std::string GetIconPath(const std::string& type);
  // True when the bot lives on after the hit.
  bool Damage(const std::string& name, int amount);
  void KillBot(const std::string& name);
  void KillAllBots();
  void ResetStun();
  bool MoveTo(TBot* bot, Kivo::TPoint<int> cell, const std::vector<Kivo::TPoint<int>>& excluded);
  bool CheckPointReachable(Kivo::TPoint<int> from, Kivo::TPoint<int> to);
  void SetBlockMap(const bool map[9][9]);
  // The board keeps its map as one row of 81 (x * 9 + y).
  void SetBlockMap(const bool* cells81);
  void Update(float dt);
  void Draw(Kivo::Graphics* g);
  void Lose();
  bool GetAlmost() const;

  // The arc a freed good bot jumps along.
  static Kivo::KivoVector2 GetCurvePos(Kivo::KivoVector2 from, Kivo::KivoVector2 to, float t);
  void RunGoodBot(const std::string& name, float x, float y, bool right);
  void UpdateGoodBots(float dt);

  // The path from start to goal, goal first and the first step last; false
  // when there is none.
  bool FindPath(Kivo::TPoint<int> start, Kivo::TPoint<int> goal,
                std::vector<Kivo::TPoint<int>>* path);
  // The search's closed-cell test: the block map, a bot's piece, a bot's target.
  bool IsClosed(Kivo::TPoint<int> cell) const;

  std::vector<sBotPieceDefinition*> mDefinitions;
  std::vector<TBot*> mBots;
  std::vector<sBotFactory*> mFactories;
  int mCellW = 0, mCellH = 0;
  std::string mLastKilledFlower;
  Kivo::TPoint<int> mLastKilledFlowerCell{-1, -1};
  std::shared_ptr<TSprite> mParent;
  bool mBlockMap[9][9] = {};
  bool mFactoryMode = false;
  bool mSpawnAtStart = false;
  Kivo::TSpineManagerAlt* mGoodBots = nullptr;
  std::vector<sGoodBotFlight*> mFlights;
  Kivo::KivoVector2 mShift;
  bool mDrawEnabled = false;

 private:
  struct sNode {
    Kivo::TPoint<int> cell;
    int h = 0, g = 0, f = 0;
    int parent = -1;
  };
  // One search: its nodes (one a cell at most), the open list in the order
  // nodes joined it, and per cell whether it is closed to the search, in the
  // closed list or in the open list.
  struct sSearch {
    sNode nodes[81];
    int count = 0;
    int open[81];
    int openCount = 0;
    int closedCount = 0;
    bool blocked[81] = {};
    bool closed[81] = {};
    bool opened[81] = {};
  };
  // One step of the search: expands the current node; true when a neighbour
  // is the goal (the path is then written).
  bool CalculateNode(int current, Kivo::TPoint<int> goal, sSearch& search,
                     std::vector<Kivo::TPoint<int>>* path);
  // The path from the node up to, not including, the start, after the goal.
  void CalculatePath(const sSearch& search, int from, Kivo::TPoint<int> goal,
                     std::vector<Kivo::TPoint<int>>* path) const;
};
