// The match-3 board of one level: a widget holding the cells, pieces, colour
// state, limits and goals of the level and the objects of its interface.
// Cells are addressed (x, y), x the column from the left, y the row from the
// top; every per-cell array has 81 entries on the fixed 9 x 9 grid, index
// x * 9 + y, whatever the level's size. Main thread only.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoMatrix3.h"
#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/geometry/TRect.h"
#include "KivoRavez/widgets/Widget.h"
#include "game/foundation/data/PuzzleTables.h"
#include "game/foundation/stage/StageListener.h"
#include "game/match3/board/BoardRandom.h"
#include "game/match3/board/Match3Types.h"
#include "game/match3/contract/TutorialStep.h"
#include "game/match3/ui/Match3Balance.h"
#include "game/shell/windows/WidgetQueue.h"

class TSprite;
class TMyText;
class TAtlasTexture;
class TAnimatedTexture;
class TAnimSprite;
class TResourceManager;
class TMatch3Piece;
class TMatch3Field;
class TMatch3Fx;
class TDestroyFx;
class TMatch3Inventory;
class TMatch3ScorePanel;
class TFxManager;
class TStarsManager;
class TTauntManager;
class TMatch3Timer;
class TMatch3ButterflyManager;
class TBotManager;
class TBotManager2;
class TBot;
class TMatch3CheatPanel;
class TMyText;
class TMatch3Score;
class TMatch3Balance;
class TMyPyro;
class TCutsceneManager;
struct sBot;
struct sLine;
namespace Tmx {
class Map;
class Layer;
}
struct sPieces;
namespace Kivo {
struct sCastle;
class TAmbientManager;
class TMatch3Interface;
class TAnimManager;
class TSpineManagerAlt;
class WidgetManager;
class StandartConfirmPopup;
class CheatBoard;
}  // namespace Kivo

class TMatch3Puzzle : public Kivo::Widget,
                      public VoruZuvuder::StageListener,
                      public Kivo::WidgetQueue {
 public:
  // One piece of the frame drawn around the cells.
  struct Border {
    Border();
    Kivo::SharedItemRef<Kivo::KivoImage> image;
    float x = 0, y = 0;
    Kivo::KivoMatrix3 transform;
    // Which of the four frame pictures: 0 horizontal edge, 1 vertical edge,
    // 2 outer corner, 3 inner corner.
    int picture = 0;
  };
  // Pixel sizes of the four frame pictures, in that order.
  struct FrameSizes {
    int w[4] = {};
    int h[4] = {};
  };

  TMatch3Puzzle(int level, int backgroundIndex, int loseWindowArg, bool unused);
  ~TMatch3Puzzle() override;

  // Widget operations, in the widget's order.
  void AddedToManager(Kivo::WidgetManager* manager) override;
  void RemovedFromManager(Kivo::WidgetManager* manager) override;
  void UpdateF(float seconds) override;
  void Draw(Kivo::Graphics* g) override;
  void KeyDown(int key) override;
  void KeyUp(int key) override;
  void MouseDown(int x, int y, int count) override;
  void MouseUp(int x, int y) override;
  void MouseDrag(int x, int y) override;
  bool OnMouseTouch(const stouch_info& touch) override;
  // Added by the board; the first and last also answer the stage.
  void OnPop(std::wstring name, int code) override;
  virtual void UpdateFrac(float seconds);
  void pushMeInYourStage(Kivo::Widget* widget, std::string name) override;
  using VoruZuvuder::StageListener::pushMeInYourStage;

  // Cell access; null, false or no write outside the board.
  TMatch3Field* GetField(int x, int y) const;
  TMatch3Field* GetField(Kivo::TPoint<int> cell) const { return GetField(cell.x, cell.y); }
  void SetFreeArray(int x, int y, bool free);
  bool IsFreeArray(int x, int y) const;
  // The first live piece counting for (x, y); the board's bounds are not
  // tested, so a piece above the board is found at its own cell.
  TMatch3Piece* GetPiece(int x, int y) const;
  TMatch3Piece* GetPiece(Kivo::TPoint<int> cell) const { return GetPiece(cell.x, cell.y); }
  void ClearPieceList();

  // Type table queries.
  std::wstring GetTypeFromInt(int index) const;
  int ConvertColorToIndex(const std::wstring& name) const;
  eColor GetPieceColor2(const std::wstring& name) const;
  eColor GetColor2ByInt(int index) const;
  std::wstring GetColorByColor2(eColor color, eSpecial special) const;
  std::string GetBombTexture(eColor color) const;
  void CreateColorsList();

  // Resources, through the resource manager.
  Kivo::SharedItemRef<Kivo::KivoImage> GetTexture(const std::wstring& name);
  Kivo::SharedItemRef<Kivo::KivoImage> GetTexture(const std::string& name);
  std::string GetAnimPath(const std::wstring& name);
  std::string GetAnimPath(const std::string& name);
  std::shared_ptr<TAnimatedTexture> GetAnimTexture(const std::wstring& name);
  std::shared_ptr<TAnimatedTexture> GetAnimTexture(const std::string& name);

  // Screen positions.
  Kivo::KivoVector2 ConvertPointToVector2(Kivo::TPoint<int> cell) const;
  Kivo::KivoVector2 GetFieldAbsCoord(Kivo::TPoint<int> cell, bool centre) const;
  Kivo::KivoVector2 ConvertRotatedAbsCoord(Kivo::KivoVector2 position) const;
  void RefreshPieces() {}

  // The board's generator, seeded once when the board is made.
  TBoardRandom& Random() { return mRandom; }
  int RandomInRange(int lo, int hi) { return mRandom.RandomInRange(lo, hi); }

  // --- colour choice -------------------------------------------------------
  // Refill intervals over 0..100 from the enabled colours and their weights.
  void CalculatePieceVar();
  // The colour of the next piece entering the column from above, by the
  // difficulty rule.
  eColor GetRandomRebornColor2(int column);
  // A uniformly drawn enabled colour, or COLOR_NONE (logged) when none is.
  eColor GetRandomColor2();
  // A uniformly drawn enabled type name, except a and b; empty when none fits.
  std::wstring GetRandomColor();
  std::wstring GetRandomColorExcept(std::wstring a, std::wstring b);
  // A settled-or-moving live gem (not falling, a drop or a diamond) at a
  // random cell; null when the board holds none.
  TMatch3Piece* GetRandomPiece();

  // Levels with changing colours: one shuffled permutation of the colours
  // over every live gem; multicolour pieces and bot riders keep theirs.
  void ChangeColors();
  void ChangeColor(TMatch3Piece* piece, eColor color);
  // Pickers for boosters, bots and skulls; null when nothing qualifies.
  TMatch3Piece* GetRandomPieceAlt(bool noSpecial, bool noBot, bool noSkull, eColor color);
  TMatch3Piece* GetRandomSpecialPiece();
  TMatch3Piece* GetRandomSpecialPiece(std::list<Kivo::TPoint<int>> skip);
  TMatch3Piece* GetRandomPieceFromLine(sLine line);
  TMatch3Piece* GetRandomNearPiece(Kivo::TPoint<int> cell, std::list<Kivo::TPoint<int>> skip,
                                   bool onlyNeighbours, bool noCollectibles, bool preferSpecial,
                                   bool allowBot);
  // Asks the column for a new piece at once.
  bool RebornPiece(int column);

  // --- gravity ---------------------------------------------------------------
  // The fall-line table: straight lines from every source, then the column
  // walks below stop cells and the diagonal feeds between them.
  void BuildFallLines();
  void BuildLine(Kivo::TPoint<int> cell, bool columnWalk, bool fed);
  // Which way the piece falls now: 1 stays, 2 down, 3 down-left, 4 down-right.
  eFallDir CheckDir(TMatch3Piece* piece);
  bool GetTeleportDest(Kivo::TPoint<int> cell, Kivo::TPoint<int>* exit) const;
  bool GetTeleportStart(Kivo::TPoint<int> cell, Kivo::TPoint<int>* entry) const;
  // True outside the board.
  bool IsBlocked(int x, int y) const;
  // One fall step of the piece; true when a step started. Dir 0 asks
  // CheckDir, 1 keeps the piece and marks its cell occupied.
  bool Fall(TMatch3Piece* piece, eFallDir dir, int delay);
  // Pieces now in a fall step.
  // The cell left behind by a falling piece: the piece it pulls after it,
  // or the column's refill request.
  void PullAfter(TMatch3Piece* piece, int x, int y, int delay);
  // A plain piece entering a teleport comes out as a recycled piece.
  bool RecycleThroughTeleport(TMatch3Piece* piece, Kivo::TPoint<int> exit, int delay);
  // Once the copy's first step runs: its butterflies, skull, colour,
  // diamond, pre-win place and place in a pending colour blast pass to it.
  void HandOverThroughTeleport(TMatch3Piece* old, TMatch3Piece* fresh, Kivo::TPoint<int> exit,
                               bool preWin);
  // A parked piece to revive as the type, or a new one on the board's list;
  // a piece still dying or waiting to free its cell is not taken.
  TMatch3Piece* GetDestroyedPiece(const std::wstring& type, const TMatch3Piece* like);
  int mFallingCount = 0;
  // The last piece that left each column's spawn cell, for its refill.
  float mRefillSpeed[kBoardSide] = {};
  int mRefillDelay[kBoardSide] = {};
  std::wstring mSpawnLeftType[kBoardSide];
  // Frees the cells of finished destructions, deepest fall line first, and
  // pulls pieces into them; the number of falls started.
  int DestroyPiecesCheck();
  int mDestroyingCount = 0;
  // Refill requests each column has made, for the turn flow's accounting.
  int mRefillRequests[kBoardSide] = {};
  // Above the piece's column, where the vertical-line power-up's effect
  // starts.
  Kivo::KivoVector2 GetColumnStartPosition(TMatch3Piece* piece) const;
  // The board effects' origin.
  float mFxOriginX = 0, mFxOriginY = 0;

  // What a fall shows beyond its pieces: a skeletal animation at a screen
  // point (a bot riding a teleport) and a butterfly's flight turned toward
  // a recycled piece. The level's effects manager answers; unset, nothing
  // shows.
  class FallEffects {
   public:
    virtual ~FallEffects() = default;
    virtual void CreateSpineAnim(const std::string& skeleton, const std::string& animation,
                                 Kivo::KivoVector2 at) = 0;
    virtual void CreateButterflyFlight(Kivo::KivoVector2 from, Kivo::KivoVector2 to,
                                       float seconds) = 0;
  };
  FallEffects* mFallEffects = nullptr;
  // The screen points of the teleport animation: the entry's bottom edge
  // and the exit's top edge, each at the cell's middle.
  Kivo::KivoVector2 TeleportEntryPoint(Kivo::TPoint<int> cell) const;
  Kivo::KivoVector2 TeleportExitPoint(Kivo::TPoint<int> cell) const;
  Kivo::KivoVector2 CellCentrePoint(Kivo::TPoint<int> cell) const;

  // A column asked for a piece gets one once its timer has passed 0.05 s.
  // A column without a spawn cell, or whose spawn cell is taken, stops
  // asking; the spawn's next emptying asks again.
  static constexpr float kRefillWait = 0.05f;
  // The type of a new piece when the difficulty does not choose it; empty
  // only when no type is enabled.
  std::wstring PlainRefillType(int column);
  // The type each column's last new piece took.
  std::wstring mLastRebornType[kBoardSide];
  // The drop panel as the refill asks it: the drop kind (1 to 3) due on the
  // next new piece, 0 for none; the reset of its move counters once one
  // entered; drops more or fewer on the board. Unset, no drop enters.
  class RefillDrops {
   public:
    virtual ~RefillDrops() = default;
    virtual int CheckReborn() = 0;
    virtual void ResetMoves() = 0;
    virtual void AddActive(int kind, int n) = 0;
  };
  RefillDrops* mRefillDrops = nullptr;
  // Makes the piece a drop of the kind (frame "drops%d"); a drop carried
  // through a teleport (moved) is not counted again on the drop panel.
  void CreateDrop(TMatch3Piece* piece, int kind, bool moved);

  // One butterfly in flight toward a piece that takes a skull when it
  // lands (the skull-jump step advances them). A piece that leaves
  // through a teleport hands its flights to its recycled copy.
  struct sButtFx {
    TMatch3Piece* piece = nullptr;
    float time = 0;
    float delay = 1.3f;
  };
  std::list<sButtFx> mButterflyFlights;
  // The specials the end detonation sets off in turn; a pre-win special
  // that rides a teleport keeps its place through its recycled copy.
  std::list<TMatch3Piece*> mFinalPieces;

  // --- initial fill ------------------------------------------------------
  // The whole construction of a new board, once: cells and blockers, spawn
  // cells and maps, then the pieces. Draws come from the generator the
  // board seeded when it was made.
  void BuildSceneFast();
  // Spawn cells for a map that placed none: each column's top cell, or the
  // cell below a top hole; a column without a top cell gets none.
  void InitStartPos();
  // Derives the free, blocked and fall-stop maps, the fall lines and the
  // piece bots' block map again from the cells and the live pieces.
  void ConstructEmptyFields();
  // The start pieces: one per cell of an accepted colour arrangement, the
  // level's diamonds, drops and chains, the goal panels' counts and the
  // start icons.
  void CreatePieces();
  // The reserve refills recycle: one parked piece per column and teleport.
  void CreateExtraPieces();

  // Marks the rock, chain and diamond cells the generator keeps clear; the
  // cells a random-position bot may take (x outer, y inner). rocks, when
  // given, receives the number of rock cells.
  std::vector<Kivo::TPoint<int>> MarkFillCells(int* rocks);
  // Places the level's bots for the draw: a random-position flower on the
  // first of the shuffled candidates, a placed bot with a colour on its
  // cell; both are reserved in mFillBotMap.
  void ReserveBotCells(std::vector<Kivo::TPoint<int>> candidates);
  // Draws start colours into mColorMap until no line of three stands and
  // a move exists on the layout maps; after kFillDraws rejected draws it
  // logs and keeps the last one. False when no draw was accepted.
  static constexpr int kFillDraws = 1000;
  bool DrawStartColours();
  // The enabled types' colours in table order; shared colours repeat, which
  // weights the draws.
  std::vector<eColor> FillColourList() const;
  // Set once by the fill: cells reserved for a bot.
  bool mFillBotMap[kBoardCells] = {};
  // The piece bots' 9 x 9 block map, handed to their manager; cells off the
  // board are blocked, so a path never leaves it.
  bool mBotBlockMap[kBoardCells] = {};
  // Made by the fill: the diamonds it placed and the rock cells it counted.
  int mFillDiamonds = 0;
  int mFillRocks = 0;
  // Covered cells laid at level start.
  int mCoverCount = 0;
  // Set by Init before the board is built: the atlases of pieces, cell
  // tiles and blockers, the layer the pieces hang under, the digit names
  // of the plain gems and the flower factories' cells.
  std::shared_ptr<TAtlasTexture> mGemsAtlas;
  std::shared_ptr<TAtlasTexture> mFieldsAtlas;
  std::shared_ptr<TAtlasTexture> mIceAtlas;
  std::shared_ptr<TSprite> mUnderPiecesLayer;
  std::map<eColor, std::string> mColorDigits = {
      {COLOR_NONE, ""},   {COLOR_BLUE, "0"}, {COLOR_GREEN, "1"}, {COLOR_BROWN, "2"},
      {COLOR_YELLOW, "3"}, {COLOR_GREY, "4"}, {COLOR_RED, "5"}};
  std::list<Kivo::TPoint<int>> mFactoryCells;
  // The bots', skulls' and pre-level boosters' share of the start, after
  // the pieces are made. Stand-ins until their rules land.
  void InitBots();
  void InitButterflyes();
  void AddBooster();

  // --- construction and restore ----------------------------------------
  // Builds the level once: resources, sprites, managers, the level record,
  // the fill, the start display and the start reports, one life taken. A
  // second call (after an opening comic) only re-arms the start animation.
  void Init();
  // The start display: goal text, start icons and the panel they sit on,
  // laid out for a screen of that size.
  void CreateStartDisplay(int screenW, int screenH);
  // The level-start analytics, unless in developer mode.
  void SendStartReports();
  // Turns the board sprite by mRotation quarter turns and the pieces with it.
  void TurnBoard();
  // Starts the restore cycle once the textures were unloaded.
  void RestoreTextures();
  // Reloads the resources and gives every picture the board made back.
  void DoRestore();
  // Takes the board down in its fixed order; once per board.
  void ClearResources();
  // Where the start reports go: the analytics services by default.
  static std::function<void(const std::string&, const std::vector<std::string>&,
                            const std::vector<std::string>&)>
      sSwrveEvent;
  static std::function<void(const std::string&, const std::string&, const std::string&,
                            const std::string&)>
      sUpsightEvent;
  // Where the board's music goes: the game's sound system by default.
  static std::function<void(const std::string&)> sPlayMusic;
  bool mInitDone = false;
  bool mRestoreWidgetShown = false;
  float mArtScale = 1.0f;
  bool mTutorialOn = false;
  std::string mBackgroundPath;
  bool mFirstPlay = false;
  std::shared_ptr<TAtlasTexture> mCheatsAtlas;
  Kivo::TRect<int> mMovesNumberPos;
  std::shared_ptr<TMyText> mTargetTextSprite;
  int mMovesWarningLimit2 = 0;
  std::wstring mTargetText;
  int mUnlockDescW = 0, mUnlockDescH = 0;
  bool mFirstMushroomGrow = false;
  std::shared_ptr<TSprite> mBoardOverlay;
  std::shared_ptr<TSprite> mBotLayer;
  std::shared_ptr<TSprite> mGoodBotLayer;
  std::shared_ptr<TSprite> mOverPiecesLayer;
  std::shared_ptr<TSprite> mStartIcons;
  std::shared_ptr<TSprite> mDragonSprite;
  std::shared_ptr<TSprite> mSpineContainer;
  Kivo::SharedItemRef<Kivo::KivoImage> mMessageBgImage;
  Kivo::SharedItemRef<Kivo::KivoImage> mDarkerImage;
  int mContinues = 1;
  // The level interface the board made; mInterface points at it unless a
  // caller put another in its place, which stays the caller's.
  std::unique_ptr<Kivo::TMatch3Interface> mOwnInterface;

  // --- board frame -------------------------------------------------------
  // The frame's edges and corners around every present position of the 9 x 9
  // grid (a cell that is open or holds a rock or a mushroom), edges first.
  void LayOutFrame(const FrameSizes& sizes);
  std::vector<Border> mFrameEdges;
  std::vector<Border> mFrameCorners;
  // One cell object per board position from the map's cell kinds, their
  // tiles in mCellLayer; a hole above a column's first cell becomes its
  // spawn where the map set the column's spawn. While the textures are
  // unloaded the cells stay and only their tiles join a new layer.
  void CreateBackgroundRT();
  // The cells, then the map's rocks, mushrooms and covers, then the spawn
  // cells and the working maps. Draws nothing from the generator, which the
  // board seeded once.
  void CreateBackground();
  // The frame drawn once into a picture of the cells' size plus a 20-pixel
  // margin, hung on the board as mFrameSprite.
  void CreateRound();
  // The score decoration, and the screen-sized pictures under the board
  // (upper strip, coin icon) and over the pieces (drop exits).
  void CreateRenderTargets();
  // Lets go of every texture when the graphics context is lost; nothing
  // during a comic, before the first update or when already unloaded.
  void UnloadTextures();
  void SetScoreBorderParam(float x, float y, float width, float capWidth);
  // "m3puzzle<n>" from a process-wide count, so naming a picture draws
  // nothing from the board's generator.
  static std::string NextFramePictureName();
  // Keys 0 to 3 in the picture order of Border, held only while a frame is
  // built.
  std::map<int, Kivo::SharedItemRef<Kivo::KivoImage>> mFrameImages;
  std::shared_ptr<TSprite> mCellLayer;
  std::shared_ptr<TSprite> mFrameSprite;
  Kivo::TPoint<int> mUpperStripPos, mLowerStripPos;
  bool mComicStarted = false;
  bool mComicPlaying = false;
  float mBoardAlpha = 1;
  // The frame and background draw with the fill's atlases above.
  std::shared_ptr<TSprite> mUnderLayer, mOverLayer, mScoreLayer;
  std::shared_ptr<TSprite> mScoreBorder1, mScoreBorder2;

  // --- level intake ------------------------------------------------------
  // The data manager's puzzle data and this level's record into the board.
  void LoadXML();
  void LoadXML(PuzzleData* data);
  // The level map; its reader fills the size, cells and layout.
  void LoadTMX(const std::string& file);
  // The parsed map's layers into the set-up maps; false for a map the
  // 9 x 9 arrays cannot hold.
  bool ReadLevelMap(const Tmx::Map& map);
  // A "Hand", "Tutorial", "Clickzone" or "Arrow" layer of steps 1 to 12;
  // false for any other layer.
  bool ReadTutorialLayer(const Tmx::Layer& layer, int w, int h,
                         const std::function<bool(int, std::string*)>& typeOf);
  // The holes' and the map's teleports into mTeleports and the cell table
  // that gravity reads; run once the cells exist.
  void CreateTeleportPoints();
  // What the level map wrote: cell kinds (0 none, 1 hole, 2 cell), covers,
  // pieces' presets, chains, teleports, drop exits and skull cells.
  int mCellKindMap[kBoardCells] = {};
  int mCoverMap[kBoardCells] = {};
  bool mHasMushrooms = false;
  bool mDiamondMap[kBoardCells] = {};
  int mPresetColorMap[kBoardCells] = {};
  int mPresetSpecialMap[kBoardCells] = {};
  bool mChainMap[kBoardCells] = {};
  int mChainCountMap[kBoardCells] = {};
  std::vector<sTeleport> mLevelTeleports;
  std::list<Kivo::TPoint<int>> mDropExitLine;
  std::list<Kivo::TPoint<int>> mSkullCells;
  // The tutorial steps' layers, by step number.
  struct TutorialHand {
    int step;
    std::string anim;
    float x, y;
  };
  struct TutorialCell {
    int step;
    int x, y;
  };
  struct TutorialTemplateUse {
    int step;
    int templ;
  };
  struct TutorialClickZone {
    int step;
    Kivo::TRect<int> rect;
  };
  struct TutorialArrow {
    int step;
    std::string dir;
    int x, y;
  };
  std::vector<TutorialHand> mTutorialHands;
  std::vector<int> mTutorialStepIds;
  std::vector<TutorialCell> mTutorialFadeCells;
  std::vector<TutorialTemplateUse> mTutorialTemplateUses;
  std::vector<TutorialClickZone> mTutorialClickZones;
  std::vector<TutorialArrow> mTutorialArrows;
  int mBonusScore = 0;
  std::string mEndComic;
  int mMushroomMoveMark = 0;
  std::vector<TutorialStep> mTutorialData;
  // The moves counter's number and its "+N" of booster moves, made by set-up
  // in the counter's font; they share mMovesBox.
  std::shared_ptr<TMyText> mMovesText, mBoosterMovesTextSprite;
  // The "+N" the booster text shows.
  std::string mBoosterMovesText;
  void ShowBoosterMoves();
  bool mBotButterflies = false;
  // The moves counter's plate and the timer's red cover, made by set-up.
  std::shared_ptr<TSprite> mMovesSprite, mRedCoverSprite;
  // A bot of the level: a piece bot joins mBots, any other stands beside
  // the board with the side-bot manager.
  void AddBot(const std::string& name, int x, int y, const std::string& type, int lives, int speed,
              int timer, int butterflyCount, bool fastStart, bool noAttack, int colour, bool piece,
              int moves, bool teleport, bool randomPosition, bool noSwap,
              Kivo::TPoint<int> butterflyCell, bool global, bool harmless);
  bool mHasSideBots = false;
  // The tutorial: one record a step of the map, handed to the tutorial
  // manager, and the manager's steps and the level's step ids it answers.
  std::vector<Kivo::TutorialManager::tutorial_tmx*> mTutorialRecords;
  std::vector<Kivo::TutorialManager::tutorial_step*> mTutorialSteps;
  void VerificationTutorial();
  std::vector<int> mLevelTutorialSteps;
  int mFirstTutorialStep = 0, mLastTutorialStep = 0, mTutorialStep = 0;
  // The tutorial rectangle templates 1 to 12 of the layout: the rectangle
  // with its moves-goals-power-ups value, and where set an arrow, a click
  // zone and a hand animation.
  struct sTutorialRectProperty {
    int kind, x, y;
  };
  struct sTutorialRectAnim {
    int kind;
    float x, y;
  };
  std::map<int, std::pair<Kivo::TRect<int>, int>> mTutorialRects;
  std::map<int, sTutorialRectProperty> mTutorialRectArrows;
  std::map<int, Kivo::TRect<int>> mTutorialRectZones;
  std::map<int, sTutorialRectAnim> mTutorialRectAnims;
  void ReadTutorialRects();
  // After the map's last layer: one record for each tutorial layer's step.
  void BuildTutorialRecords();
  // The map teleports' animations, shown once the map has one.
  std::shared_ptr<TSprite> mTeleportLayer;

  // --- difficulty ------------------------------------------------------
  // Fixes mDifficulty unless the level set one; ends with ApplyDiff.
  void SetDifficulty();
  // The profile's "diff" override, when it holds one.
  void ApplyDiff();
  // The remote value of (resource, key); the analytics service's by default.
  static std::function<std::string(const std::string&, const std::string&)> sRemoteSetting;
  int mHelperLosses = 0;

  // --- shape matching (rules/) -----------------------------------------
  // The colour map: off-board cells are ignored on write and read as 0.
  void SetColorMap(int x, int y, eColor color);
  void SetColorMap(Kivo::TPoint<int> cell, eColor color) { SetColorMap(cell.x, cell.y, color); }
  eColor GetColorMap(int x, int y) const;
  void ResetColorMap();
  // From every live piece that is settled or chained; clears first.
  void CreateColorMap();
  // From the settled live pieces, over what is there.
  void RefreshColorMap();

  // The first fast template matching at the cell whose pieces all pass.
  bool CheckFast(Kivo::TPoint<int> cell, sPieces* out);
  bool CheckLineFast(sPieces* candidate);
  // Candidates of more than 2 cells, by size, then by the cells' order.
  std::list<sPieces> CheckPointsFast(std::list<Kivo::TPoint<int>> cells);
  // The first point template; an empty line when none fits.
  sLine Check(Kivo::TPoint<int> cell);
  bool CheckLine(sLine* line, bool unused);
  sLine CheckPieceDynamic(TMatch3Piece* piece);
  // Any three equal colours in a row or a column.
  bool LookForMatchesFast();

  TMatch3Piece* GetNotDestroyedPiece(Kivo::TPoint<int> cell) const;
  TMatch3Piece* GetPieceChecked(int x, int y, bool destroyed, bool unused) const;
  TMatch3Piece* GetPieceChecked(Kivo::TPoint<int> cell, bool destroyed, bool unused) const {
    return GetPieceChecked(cell.x, cell.y, destroyed, unused);
  }
  bool CheckPieceForDestroy(const TMatch3Piece* piece) const;
  TMatch3Piece* GetMainPiece(sPieces* candidate) const;
  Kivo::TPoint<int> GetCenterPoint(const sLine& line) const;

  // --- possible-move search (rules/) -----------------------------------
  // Whether a useful swap exists: the live pieces, or the layout marks for
  // the board generator. On request the found move's pieces go to
  // mHintPieces: p0, p1, p2 (collectLine), p0 and the target (collectSwap).
  bool LookForPossiblesFast(bool layoutMaps, bool collectLine, bool collectSwap);
  bool CheckPieceForPossible(Kivo::TPoint<int> cells[4]);
  bool CheckPointForPossible(Kivo::TPoint<int> cells[4]);
  std::list<TMatch3Piece*> mHintPieces;

  // --- specials and blasts (rules/) ------------------------------------
  // Makes the piece a special of the kind. quiet: no effects, and a special
  // the piece has does not go off first; showSpecial: its picture now;
  // keepSkull: a skull on it stays.
  void CreateSpecialPiece(TMatch3Piece* piece, eSpecial special, bool quiet, bool showSpecial,
                          bool keepSkull);
  // The special a landed bonus star chose for the piece (its mWinKind).
  void CreateWinSpecial(TMatch3Piece* piece);
  // A special back to a plain gem; false when it has none or no type fits.
  bool CreateStandartPieceFromSpecial(TMatch3Piece* piece);
  // A bot's attack on a random special; the strings are not used.
  bool SwitchSpecialPieceToStandart(std::string, std::string);
  // The nearest special a piece bot can reach from the cell (any, with
  // anyPath), leaving out the taken cells; the cell itself when none.
  Kivo::TPoint<int> GetNearestSpecial(Kivo::TPoint<int> from, std::list<Kivo::TPoint<int>> taken,
                                      bool anyPath);
  TMatch3Piece* GetNearestSpecialPiece(Kivo::TPoint<int> from);
  // The name that picks a special's pictures: "multi", "bomb_" and the
  // type, or the type table's entry of that kind and the piece's colour.
  std::wstring GetSpecialName(const TMatch3Piece* piece, eSpecial special) const;

  // One pending colour blast: its reserved pieces (the multicolour piece
  // among them), its colour and its age in seconds.
  struct sMultiCast {
    std::vector<TMatch3Piece*> pieces;
    eColor color = COLOR_NONE;
    float time = 0;
  };
  // Marks the pieces of the kind's cells for the next destruction pass,
  // hits their blockers and scores what it took; kinds 3 and 20 take the
  // record's pieces. The caller runs the pass.
  void LineExplode(const Kivo::TPoint<int>& cell, eFXType kind, bool showFx, sMultiCast* cast);
  void RemoveColumn(Kivo::TPoint<int> cell, bool showFx);
  void RemoveColumn(TMatch3Piece* piece, bool showFx);
  void RemoveRow(Kivo::TPoint<int> cell, bool showFx);
  void RemoveRow(TMatch3Piece* piece, bool showFx);
  void CrossExplode(TMatch3Piece* piece, bool showFx);
  void Explode(Kivo::TPoint<int> cell);
  void FatExplode(Kivo::TPoint<int> cell);
  // Reserves the multicolour piece at the cell and every piece of the
  // colour for a blast the turn loop sets off later.
  void MultiCast(Kivo::TPoint<int> cell, eColor color, bool);
  std::list<TMatch3Piece*> GetPiecesByColor(eColor color);
  // The swap of two specials: true when the pair combines.
  bool ComplexDestroy();
  std::vector<std::unique_ptr<sMultiCast>> mMultiCasts;
  bool mMultiCastPending = false;
  std::list<Kivo::TPoint<int>> mMulticastFxCells;
  bool mPowerUpRunning = false;
  // A multicolour piece with a line (kind 0) or a cross bomb (kind 6).
  int mComboStage = 0;
  float mComboTime = 0;
  int mComboKind = -1;
  Kivo::KivoVector2 mComboFrom1, mComboFrom2, mComboMid;
  std::list<TMatch3Piece*> mComboTargets;
  // Two multicolour pieces: the board is swept column by column.
  bool mSweepAll = false;
  float mSweepTime = 0;
  int mSweepColumn = 0;
  Kivo::TPoint<int> mSweepCell;
  std::shared_ptr<TAnimSprite> mUltraBall;
  bool mUltraBallPending = false;
  Kivo::KivoVector2 mSweepStart1, mSweepStart2, mSweepPos1, mSweepPos2, mSweepTarget1,
      mSweepTarget2;
  // The pre-win stars' flags that keep the factory effect off new specials.
  bool bStarsFlyAnimOn = false;
  bool mWinAnim = false;

  // --- skulls and butterflies ---
  // Factory cells hit in the current pass, applied once each at its end.
  std::list<Kivo::TPoint<int>> mFactoryHits;
  // A butterfly was released; cleared when a factory's release pulse ends.
  bool mButterfliesReleased = false;
  // Places n skulls: every skull cell of the map first (even beyond n),
  // then random pieces without skull and bot; stops with a log when no
  // such piece is left.
  void CreateSkulls(int n);
  int GetSkullNumOnPuzzle() const;
  // The reachable skull piece nearest to from; the first one when none is
  // reachable; from when the board holds no skull.
  Kivo::TPoint<int> GetNearestButterfly(Kivo::TPoint<int> from);
  // A hit on the factory at the cell (direct) or on its four neighbours.
  void DamageFactory(Kivo::TPoint<int> cell, bool direct);
  // The pass's factory hits, each cell once; dropped once the level is won.
  void ApplyDamageFactory();
  std::list<Kivo::TPoint<int>> CheckButterflyFactory(Kivo::TPoint<int> cell);
  void CreateButterflyFactoryFx(Kivo::TPoint<int> cell);
  // count butterflies from a cell, each to a piece that can take a skull
  // (the first to target when a piece stands there); a butterfly with no
  // such piece left is not released.
  void BotAddButterfly(Kivo::TPoint<int> from, int count, bool sound, Kivo::TPoint<int> target);
  // The frame's step of the factories' pulses.
  void UpdateFactories(float dt);

  // --- destruction pass (rules/) -----------------------------------------
  // Marks one piece for the next pass and sets off its special when asked.
  // count: the destruction counts for the drops goal; flyTo: the cell it
  // flies toward while it dies, (-1, -1) for none; keepGoalCount false: it
  // neither scores nor counts for goals; hitCover: the cover under it loses
  // a layer first. False when the piece is refused.
  bool DestroyPiece(TMatch3Piece* piece, bool count, bool trigger, Kivo::TPoint<int> flyTo,
                    bool keepGoalCount, bool hitCover);
  bool DestroyPiece(Kivo::TPoint<int> cell, bool count, bool trigger, Kivo::TPoint<int> flyTo,
                    bool keepGoalCount, bool hitCover);
  // Removes a piece at once, without its destroy animation; with flag it
  // fades out and is only marked for later removal.
  void InstantDestroyPiece(TMatch3Piece* piece, bool flag);
  // Sets off every settled special piece; whether anything is left to go.
  bool DestroySpecialPieces(bool unreserve);
  // Strict "a before b": a's destroy order is smaller.
  static bool ComparePieceByPriority(const TMatch3Piece* a, const TMatch3Piece* b);
  // Lower rows first, then the smaller destroy order.
  static bool ComparePieceForLineDestroy(const TMatch3Piece* a, const TMatch3Piece* b);
  static bool UniquePiece(const TMatch3Piece* a, const TMatch3Piece* b) { return a == b; }
  // A skull on the piece flies to its panel and scores; false without one.
  bool DestroySkull(TMatch3Piece* piece);
  bool mDestroyHappened = false;
  bool mDestroySoundLock = false;
  float mDestroySoundTime = 0;
  bool mCoverDestroyed = false;
  int mMapBotsKilled = 0;
  bool mAllMapBotsKilled = false;
  int mMapBotCount = 0;
  bool mMoveRunning = false;
  int mSkullsTaken = 0;
  // The cover and chain hits of a pass: a hit cover waits for the pass's
  // end and loses one layer however often it was hit; a chain loses links
  // at once. RemoveChain is true when more links were asked than it had.
  void DestroyCover(Kivo::TPoint<int> cell);
  bool DestroyCovers(bool score);
  bool RemoveChain(TMatch3Piece* piece, int links);
  std::list<Kivo::TPoint<int>> mCoverHits;
  // The level's goals include this one.
  bool HasCondition(Kivo::eCondition goal) const;

  // --- blockers (rules/) ---------------------------------------------------
  // Rocks: a hit only queues the cell; DestroyRocks breaks the queue at the
  // pass's end, so a rock hit twice in one pass breaks and scores once.
  bool DestroyRock(Kivo::TPoint<int> cell);
  bool CheckForRocks(Kivo::TPoint<int> cell);
  void DestroyRocks();
  bool CheckRocks() { return false; }
  std::list<TMatch3Field*> mRockFields;
  std::list<TMatch3Field*> mBrokenRocks;
  bool mRocksBroken = false;
  // Mushrooms die where they are hit; a move that killed one brings no
  // spread. direct: the cell itself, else its four neighbours.
  bool DestroyMushroom(Kivo::TPoint<int> cell);
  bool CheckMushroom(Kivo::TPoint<int> cell, bool direct);
  void DestroyMushrooms() {}
  // Whether a mushroom could spread now (the search draws from the board's
  // generator but changes nothing), and the spread itself, one cell a move.
  bool MushroomGrow();
  void MushroomExpand();
  bool mMushroomHit = false;
  std::list<TMatch3Field*> mDyingMushrooms;
  bool mMushroomsDying = false;
  std::list<TMatch3Field*> mGrowingMushrooms;
  bool mSkipMushroomSpread = false;
  // One frame of the broken rocks' delays and the mushrooms' deaths and
  // growth; a cell that has finished leaves its list.
  void UpdateBlockerCells(float dt);
  // A blast or match of the kind hits what is attached to a piece or to a
  // cell without one; true when a blocker took the hit.
  bool CheckPieceForBlockers(TMatch3Piece* piece, eFXType kind);
  bool CheckFieldForBlockers(const Kivo::TPoint<int>& cell, eFXType kind);
  // The common worker; modes: 0 none, 1 the cell itself, 2 its neighbours.
  bool DestroyBlockers(TMatch3Piece* piece, Kivo::TPoint<int> cell, bool removeCover,
                       int diamondMode, int rockMode, int mushroomMode, int factoryMode);
  // Drops are collected on the exit line; a chained one loses a link
  // instead. Diamonds fly to their goal once settled and free.
  bool CheckDrop(TMatch3Piece* piece);
  bool CheckDrops(Kivo::TPoint<int> cell);
  Kivo::TPoint<int> GetNearestDrop(Kivo::TPoint<int> from);
  void CreateDiamond(TMatch3Piece* piece);
  bool CheckDiamond(TMatch3Piece* piece);
  bool CheckDiamonds(Kivo::TPoint<int> cell);

  // --- score (rules/) ------------------------------------------------------
  // Points earned at a cell: the score, the score bar and a floating number;
  // points on the same cell within 0.3 s join its number.
  void AddScore(int points, int x, int y, Kivo::KivoColor colour);
  void AddScore(int points, int x, int y, eColor colour);
  // The colour of a score in a colour's form; white for no colour.
  static Kivo::KivoColor GetScoreColor(eColor colour);
  float GetScoreAmplifier(int n);
  // The special kind the gems booster places, drawn by weight; 0 when the
  // draw falls outside every entry.
  int drop_random_item();
  // Advances the floating numbers and deletes the finished ones.
  void UpdateScores(float dt);
  std::list<TMatch3Score*> mScores;
  std::map<int, int> mBoosterGemWeights;
  int mBoosterGemTotal = 0;
  TMatch3Balance* mBalance = nullptr;

  // --- effect creation (board/) ---------------------------------------------
  // An effect by kind or by name at a screen point or a cell's corner.
  void CreateFx(const Kivo::KivoVector2& point, eFXType kind);
  void CreateFx(const Kivo::TPoint<int>& cell, eFXType kind);
  void CreateFx(const Kivo::KivoVector2& point, std::string name, std::string option);
  void CreateFx(const Kivo::TPoint<int>& cell, std::string name, std::string option);
  // A particle file at a point for a time, or at a cell's centre.
  void CreateParticle(float x, float y, std::string, std::wstring file, float duration);
  void CreateParticle(Kivo::TPoint<int> cell, std::string, std::wstring file, float duration);
  // The colour blast's lightning to the cells it takes, and its particle.
  void CreateMulticastFx(const Kivo::TPoint<int>& cell, eColor color, bool flag);
  void CreateMulticastFx(const Kivo::KivoVector2& origin, eColor color, bool flag);
  void CreateMulticastFx(const Kivo::KivoVector2& origin, std::vector<Kivo::TPoint<int>> cells,
                         eColor color, bool flag);
  // The screen corner of a cell on the unturned board.
  Kivo::KivoVector2 CellCorner(Kivo::TPoint<int> cell) const;
  std::shared_ptr<TAtlasTexture> mDestroyAtlas;
  float mSkullFlyDelay = 0;

  // --- cascade and settle ---
  // The board's own balance table: LoadBalance reads it and copies its base
  // points into mBasePoints; mBalance then points at it.
  TMatch3Balance mOwnBalance;
  void LoadBalance();
  bool FinalCheck();
  int GetBalanceTimer(std::string name);
  // The check of a settled board: true when a new cascade step started;
  // false ends the cascade with praise, or with a mushroom growth or a
  // reshuffle when no move is left.
  bool FinalCheckFast();
  bool CheckMatchesFast(bool);
  // Special pieces of a matched line whose blast the turn loop sets off
  // after the swap's lines are destroyed.
  std::vector<TMatch3Piece*> mDeferredSpecials;
  // Colours that count for the resources goal.
  std::map<eColor, int> mResourceColours;
  // A mushroom grew because no move was left; the growth's end checks again.
  bool mMushroomRemedy = false;
  bool mMushroomGrew = false;
  int mTauntLevel = 0;
  // Set by DestroyEnd within the frame's piece walk; the all-quiet test
  // waits while it is set.
  bool mDestroyEndedNow = false;
  // "match3.fall_end" at most once until the turn loop clears the lock.
  void PlayFallEndSound();
  // The next of mTutorialColors a tutorial refill takes.
  size_t mTutorialColorIndex = 0;
  // Set when a piece object was reused during the piece walk; ends the walk.
  bool mStopWalk = false;
  // Pieces moved by bot swaps that are matched again once all have arrived.
  bool mBotSwapped = false;
  int mBotSwapCount = 0;
  std::vector<TMatch3Piece*> mBotSwappedPieces;
  // The pre-win wait and the timeout win.
  float mPreWinTimer = 0;
  float mTimeoutWinTimer = 0;
  bool bCreateSpecialsEnd = false;
  // The skull goal's need, written by the settle step.
  bool mEnoughSkulls = true;
  int mSkullsReleased = 0;
  // The bought extra time and extra moves counting in, one tick at a time.
  static constexpr float kExtraTimeTick = 0.1f;
  static constexpr float kExtraMovesTick = 0.4f;
  static constexpr int kExtraTimeTicks = 20;
  static constexpr int kExtraMovesTicks = 5;
  // The extra-time and extra-moves flags are mExtraMovesRunning and
  // mExtraMovesRunning2, which the input gate reads.
  float mExtraClock = 0;
  int mExtraTimeTicks = 0, mExtraMovesTicks = 0;
  int mExtrasGranted = 0;
  bool mMovesPulse = false;
  float mMovesPulsePhase = 0, mMovesPulseScale = 1;
  // The hurry-up: once a level, once more after each bought continue.
  int mHurryCount = 0;
  bool mHurry = false;
  // The idle clocks of the skull butterflies and the glow.
  float mSkullButterflyTimer = 0;
  float mIdleGlowTimer = 0;
  int mSideBotActions = 0;
  // Where the bought continue's stars land.
  float mStarDestX = 0, mStarDestY = 0;
  // The piece walk's parts: the walk with the board's answer to each event
  // code, then the destroyed and check lists, the bot-swap recheck, the
  // timeout win, the swap's result, the wait counters and the all-quiet test.
  void WalkPieces(float dt);
  void OnPieceEvent(TMatch3Piece* piece, int code);
  void AfterWalk(float dt);
  // No piece reported anything, nothing waits for a refill or a colour
  // blast and the board is not idle.
  bool BoardQuiet() const;
  void RecheckBotSwaps();
  // Both swapped pieces arrived (or came back): true when the frame's
  // turn work ends here (a blast, a combination or a collected drop).
  bool ResolveSwap();
  void StepTimeoutWin(float dt);
  // A cell a rock or a mushroom left: what falls into it; true when a fall
  // started.
  bool FillFreedCell(Kivo::TPoint<int> cell);
  // The settle step's decisions once the board has come to rest.
  void SettleDecisions();
  // A bought continue (stars fly from the point to the counter) and the
  // star continue.
  void AddExtraTime(Kivo::KivoVector2 from);
  void AddExtraTime();
  // --- shuffle -------------------------------------------------------------
  // Deals the movable pieces new cells until the board has no line of three
  // and at least one move (at most kShuffleTries deals), then lets them
  // glide there. byGame: the game's own reshuffle (no move left, the idle
  // hint), which loses the level when no deal works; the power-up's and the
  // developer key's leave the last deal on the board.
  static constexpr int kShuffleTries = 1000;
  void Shuffle(bool byGame);
  // The glide, once a frame while mShuffling; true on the frame it ends.
  bool ShuffleUpdate(float dt);
  // Moves with the deal: not destroyed, settled, unchained, no diamond,
  // drop or bot.
  static bool ShuffleMover(const TMatch3Piece* piece);
  bool mShuffling = false;
  float mShuffleProgress = 0;
  int mShuffleStage = 0;
  // The last shuffle found no deal in its tries.
  bool mShuffleFailed = false;
  // Fields other areas' sections declare as well; the first to land keeps
  // them.
  bool mHasMoves = true, mContinuePending = false, bPreWin = false;

  // --- hints ---------------------------------------------------------------
  // The idle hint: the pieces of one move glow, or the game reshuffles a
  // board without one; false hides it. ShowHint is the name callers use.
  void ShowHintFast(bool show);
  void ShowHint(bool show) { ShowHintFast(show); }
  // The glow sprite onto a random piece without a bot; a board of bot
  // riders only gets none.
  void GlowRandomPiece();
  static constexpr int kGlowDraws = 100;
  // The praise for the cascade just settled, by mTauntCounter.
  void PlayTaunts();
  static int TauntGrade(int counter);
  void ShowComboTaunt(int grade);
  void ShowShuffleTaunt();
  void ShowWinTaunt();
  // A comic episode over the level, on the level's one comic player.
  void PlayComix(std::string episode);
  // The episode file of a level record's comic name ("episode_2" is
  // "comix/episode_2.xml"); a name with a folder or an extension is a file.
  static std::string ComixFile(const std::string& episode);
  // The centre stage's per-frame list: emptied, or rid of its particle
  // emitters; the entries are not deleted.
  void RemoveAllUpdatersFromWM();
  void RemoveParticlesFromWidgetManager();
  void VisualizeArrows() {}
  // A login while the level is open: the ranking of the win or lose window
  // takes the new answer; nothing before that window is built.
  void Login();
  // What the board asks of the tutorial manager and of the profile's
  // tutorial step.
  class BoardTutorial {
   public:
    virtual ~BoardTutorial() = default;
    virtual void SortTutorialByLevel(int level) = 0;
    virtual std::vector<int> GetLevelSteps() const = 0;
    virtual int GetCurrentStep() const = 0;
    virtual int CheckTutorialStep() = 0;
    virtual bool IsWindowShown() const = 0;
    virtual int GetProfileTutorialStep() const = 0;
    virtual void SetProfileTutorialStep(int step) = 0;
  };
  // Null: the tutorial manager and the profile's step answer.
  BoardTutorial* mTutorial = nullptr;
  BoardTutorial& Tutorial();
  std::shared_ptr<TSprite> mGlowSprite;
  bool mHintShown = false;
  int mHintCount = 0;
  bool mGlowOn = false;
  float mGlowTime = 0;
  TCutsceneManager* mCutscene = nullptr;
  // Fields other areas' sections declare as well; the first to land keeps
  // them.
  float mIdleTime = 0;
  bool mTutorialActive = false;
  // --- win and lose ---------------------------------------------------
  // True exactly once: the goals are met and the score reached the first
  // star. Goals met below the first star are reported on every call.
  bool CheckWin();
  // The conversion of leftover moves or seconds into bonus stars.
  void BeginStars();
  // Collects the settled specials for the end detonation; true when any.
  bool FinalDestruction();
  // A random plain piece for a bonus star, marked chosen; null after 1001
  // failed draws.
  TMatch3Piece* GetRandomPieceForWin();
  // The closing animation, once.
  void PlayWinAnim();
  // Records and reports the win and queues the win window once; every call
  // raises the won trigger.
  void Win();
  // 1 to 3 stars for the score.
  int GetStarsNum() const;
  // The score label of the analytics: tens per star reached, the rest in
  // tenths of the next threshold; 0 while a threshold is not positive.
  int GetScoresForSwrve() const;
  // Ends the level as lost and queues a new lose window on every call.
  void Lose(bool noMoves, bool flowersGone);
  // Queues the exit confirmation; its yes answer leaves through Quit.
  void OpenExit();
  void Quit();
  void RestartLevel();
  bool GetIsAlreadyLost() const { return mIsAlreadyLost; }
  void SetIsAlreadyLost() { mIsAlreadyLost = true; }
  // The coin bank from the board; nothing while one is pending.
  void OpenBank(bool flag, int price);
  // The lose reason Lose gives the window: 0 no moves, 1 out of moves, 2
  // out of time, 3 and 4 the flower bots are gone (fewer than two, or more).
  int LoseReason(bool noMoves, bool flowersGone) const;
  // One flying star of the board's own conversion.
  struct sStar {
    std::shared_ptr<TSprite> sprite;
    float x = 0, y = 0;
    bool landed = false;
    float age = 0;
    float vx = 0, vy = 0;
  };
  bool mTimerStopped = false;
  bool bStarsEnd = false;
  int mSecondsAtWin = 0;
  bool mUseStarsManager = false;
  int mStarsToFly = 0;
  int mStarsTotal = 0;
  bool mStarsFlying = false;
  std::list<std::unique_ptr<sStar>> mStars;
  float mStarClock = 0;
  float mStarClock2 = 0;
  float mStarInterval = 0;
  float mStarStartX = 0, mStarStartY = 0;
  float mStarTargetX = 0, mStarTargetY = 0;
  int mMovesAtStars = 0;
  int mWinAnimStep = 0;
  bool mWinQueued = false;
  Kivo::Widget* mTopScores = nullptr;
  int mBoughtContinues = 0;
  bool mCastleBotCaught = false;
  bool bFinalDestruction = false;
  float mFinalTimer = 0;
  int mFinalBatch = 0;
  bool mIsAlreadyLost = false;
  Kivo::Widget* mLoseWindow = nullptr;
  Kivo::Widget* mBank = nullptr;
  bool mBoardPopupOpen = false;
  std::list<std::wstring> mReturnWindows;
  bool mLeaving = false;
  float mLeaveTimer = 0;
  // The timer's remaining time, read by the conversion and CheckWin.
  // JOIN input: the level timer's remaining seconds
  float mTimeLeft = 0;

  // --- level outcomes ---
  // What follows each popup of the level (OnPop, the stage's entry): the
  // next popup, a purchase completed or the board leaving with code 1 (the
  // map) or 5 (the level again).
  // The final lose screen: the ranking group with the final lose window,
  // queued as "puzzleLoseWindow2".
  void OpenFinalLose();
  // A bank opened from a popup's outcome, for the coins needed.
  void PushBankFromPopup(bool flag, int price, bool queued);
  // On the centre stage at once, with the board as its listener.
  void PushNow(Kivo::Widget* popup, const wchar_t* name);
  // The lose window cleared it when built; its purchase and the final lose
  // window's fly-out set it.
  bool mLoseWindowDone = false;
  // The ask window started a login during the level: the next pop leaves.
  bool mLoginFromAsk = false;
  // The power-up a price check left waiting for the bank (eItemType), and
  // where its touch was released.
  int mPendingItem = 0;
  Kivo::TPoint<int> mLastRelease = Kivo::TPoint<int>(0, 0);
  // --- pre-win and bonus ---
  // The gems and disco boosters the player owns, on the fresh board; with a
  // tutorial pending it only marks the profile ("bBooster") for later.
  void CreateBoosterGems();
  void CreateBoosterDisco();
  // The level's goals are met: the move in progress stops and the specials
  // go off. Once per level; later calls do nothing.
  void PreWin();
  // A piece a booster may turn into a special, or null after 10001 draws.
  TMatch3Piece* GetBoosterPiece();
  // The classic run's star: thrown from the start point, it falls past the
  // landing line and pays the star score.
  void ThrowStar(float scale);
  // Moves the classic stars; true when one landed in this frame.
  bool MoveStars(float dt);
  void StarRunTimer(float dt);
  void StarRunMoves(float dt);
  void BonusSpinMoves(float dt);
  void BonusSpinTimer(float dt);
  void EndOfSpin();
  // The score panel has no queued points left to drain. A panel that
  // drains them answers through mScorePanelIdle; without one, points are
  // counted at once and the panel is always idle.
  bool ScorePanelIdle() const { return !mScorePanelIdle || mScorePanelIdle(); }
  std::function<bool()> mScorePanelIdle;
  // Nothing is left to convert.
  bool mConversionDone = false;
  // The classic stars land at or below mStarTargetY, the line BeginStars
  // takes from the score panel's star point.

  // --- drawing ---------------------------------------------------------
  // The background picture is drawn at mArtScale, set when the board is made.
  bool mAnimPrimed = false;
  std::shared_ptr<TSprite> mStarsLayer;
  std::shared_ptr<TSprite> mSpineLayer;
  std::shared_ptr<TSprite> mMovesTextSprite;
  bool mShowDifficulty = false;
  bool mUnlockDescShown = false;
  std::wstring mUnlockDescText;
  Kivo::SharedItemRef<Kivo::KivoImage> mUnlockDescImage;
  float mUnlockDescX = 0, mUnlockDescY = 0;

  // --- bots ---
  // The map's castle-bot tracker and the castles, as the board asks them;
  // the default knows no castle bot until the map is built.
  struct MapBots {
    virtual ~MapBots() = default;
    struct Record {
      int level = 0, botId = 0;
      bool good = false;
      int castle = 0;
    };
    // The castle bot sitting on the level, if any.
    virtual bool GetBotInSceneByLevel(int level, Record* out);
    // The level of the bot last removed from the map, -1 for none.
    virtual int LastRemovedBotLevel();
    virtual Kivo::sCastle* GetCastle(int id);
    // The castle whose stage holds the level, 0 for none; a won level's
    // report of whether its castle bot was caught.
    virtual int GetCastleIdByLevel(int level);
    virtual void CheckCastle(bool caught, int level);
  };
  static MapBots* sMapBots;
  // A piece near (x, y) that may take a bot: the cell, its free neighbours
  // in random order, then random plain pieces of the colour; null when the
  // board has none.
  TMatch3Piece* GetPieceForBot(int x, int y, eColor colour,
                               const std::vector<TMatch3Piece*>& excluded = {});
  void CheckForGlobalBots();
  // With the level records to read the castle bot's copy count from.
  void CheckForGlobalBots(PuzzleData* data);
  void BotResurrect();
  void RestartBotIsCheats();
  // The bot piece steps into the target's cell and the target into its.
  void SwapBot(TMatch3Piece* botPiece, TMatch3Piece* target, bool destroy);
  void SetBlockingBotToSwap(Kivo::TPoint<int> cell);
  void CheckForStuckImportantBots();
  void BotsLose();
  bool IsBotBflyCreaterOnPuzzle() const;
  void AutoBotMove();
  // The destruction paths' hooks: nothing happens.
  void DestroyBot(int, int) {}
  void DestroyBot(Kivo::TPoint<int>) {}
  // The reports of a map bot killed by a power-up (hammer, star, magic ball).
  void ReportMapBotKill();
  // The side bots' turn: each active bot may walk to a piece to act on.
  void MoveBots(bool firstPass);
  // Set by every pass of MoveBots that was not skipped.
  bool mBotsMoved = false;
  bool mFactoryBotsSpawned = false;
  // The piece bot riding the piece, or null.
  TBot* GetPieceBot(const TMatch3Piece* piece) const;
  // A random enabled type index of 0 to 5, -1 when none is enabled.
  int RandomBotColourIndex();
  // The cell's rock laid again over a cell whose piece goes at once.
  void LayRockAgain(Kivo::TPoint<int> cell);

  // --- bot turn ---
  // The piece bots act once per move (MoveBots2, declared with the turn
  // flow); the side bots' attacks land through ApplyBotActions.
  // Moves left plus booster moves at the last bot turn; -1 before the first.
  int mBotTurnMoves = -1;
  // Special bots waiting next to a special; kept between turns. A bot that
  // died meanwhile is dropped before the queue is read.
  std::vector<TBot*> mSpecialQueue;
  // Told of every animation a piece bot is asked to play, in turn order.
  std::function<void(const TBot*, const std::string&)> mBotAnimObserver;
  // A freeze bot's piece has arrived: a neighbour freezes into a rock.
  void BotFreezeNeighbour(TMatch3Piece* piece);
  // A factory's random colour: one of the enabled type indexes 0 to 5, or
  // the level's first piece type (logged) when none is enabled.
  int FactoryColourIndex();

  // --- turn flow -------------------------------------------------------
  // Run by the frame update; their bodies belong to the turn flow.
  void UpdateMatch3(float dt);
  int FallEndPieceCheck(TMatch3Piece* piece);
  void DestroyEnd(TMatch3Piece* piece);
  void DestroyPieces();
  bool DoReborn(int column);
  void MoveBots2(bool atStart);
  void ApplyBotActions();
  void CheckInventory(int x, int y);
  void UseInventoryVertLine(Kivo::TPoint<int> cell, int pointType);
  bool DestroyLineFast(sPieces* candidate, bool byMove, bool, bool deferSpecials);
  bool DestroyLine(sLine line, bool byMove, bool, bool keepCombo);
  bool CheckFallListFast(bool);
  // The destruction bursts, in creation order; the frame advances them.
  void UpdateEffects(float dt);
  // Told of every piece's event code as the frame handles it.
  std::function<void(TMatch3Piece*, int)> mPieceEventObserver;

  // Level identity and lifetime.
  int mLevel = 0;
  int mBackgroundIndex = 0;
  int mLoseWindowArg = 0;
  std::string mResourceGroup;
  TResourceManager* mResources = nullptr;
  bool mResourcesCleared = false;
  int mRestoreState = 0;
  bool mTexturesUnloaded = false;

  // Geometry and layout.
  int mWidth = 0, mHeight = 0;
  int mCellW = 0, mCellH = 0;
  float mOriginX = 0, mOriginY = 0;
  int mRotation = 0;
  std::map<std::string, int>* mLayout = nullptr;
  std::map<std::string, int>* mTutorialLayout = nullptr;
  std::shared_ptr<TSprite> mBoardSprite;
  std::shared_ptr<TSprite> mBackgroundSprite;
  Kivo::SharedItemRef<Kivo::KivoImage> mBackgroundImage;
  int mBackgroundOffsetX = 0, mBackgroundOffsetY = 0;

  // Cells and per-cell maps.
  TMatch3Field* mFields[kBoardCells] = {};
  bool mFreeMap[kBoardCells] = {};
  bool mBlockedMap[kBoardCells] = {};
  bool mFallStopMap[kBoardCells] = {};
  bool mFallLines[kBoardCells][17] = {};
  int mOnFallLine[kBoardCells] = {};
  bool mSpawnMap[kBoardCells] = {};
  std::vector<sTeleport> mTeleports;
  sTeleport mTeleportTable[kBoardCells];
  bool mSpawnColumnDone[kBoardSide] = {};
  // The level map's layout and the fill's marks that the generator's move
  // test reads.
  bool mMushroomMap[kBoardCells] = {};
  int mDropKindMap[kBoardCells] = {};
  bool mFillRockMap[kBoardCells] = {};
  bool mFillDiamondMap[kBoardCells] = {};
  bool mFillChainMap[kBoardCells] = {};
  // Cells a rock stands on; pickers pass over their pieces.
  bool mRockMap[kBoardCells] = {};

  // Piece types.
  std::vector<sRes> mPieceTypes;
  bool mTypeEnabled[kMaxPieceTypes] = {};
  int mTypeCount = 0;

  // Pieces, in creation order; destroyed ones stay until reborn.
  std::vector<TMatch3Piece*> mPieces;

  // Colour state.
  eColor mColorMap[kBoardCells] = {};
  int mTypeCounts[kMaxPieceTypes] = {};
  std::map<eColor, int> mColorWeights;
  bool mHasColorWeights = false;
  int mColorIntervals[6][2] = {};
  bool mRandomLevel = false;
  bool mForcedColors = false;
  bool mChangeColors = false;
  std::vector<eColor> mTutorialColors;
  std::map<int, std::vector<eColor>> mStepColors;

  // Limits, score and mode.
  int mMode = 0;
  int mMoves = 0;
  int mBoosterMoves = 0;
  int mStartMoves = 0;
  int mTotalStartMoves = 0;
  TMatch3Timer* mTimer = nullptr;
  bool mTimerOwned = false;
  int mWinScore = 0;
  int mStar1Score = 0, mStar2Score = 0, mStar3Score = 0;
  int mScore = 0;
  int mBasePoints = 0;
  int mAmplifier = 0;
  bool mLevelBonus = false;
  int mBotAddMoves = 0;
  std::vector<std::string> mUsedBoosters;

  // Goals.
  std::vector<Kivo::eCondition> mGoals;
  int mGoalTotal = 0;
  int mTargetTextKind = 0;
  bool mHasDiamondGoal = false;
  std::vector<sTaskStart> mStartTasks;
  int mSkullTarget = 0;
  int mFactoryCount = 0;
  bool mHasFactories = false;
  TMatch3ButterflyManager* mButterflyManager = nullptr;

  // Bots.
  std::vector<sBot*> mBots;
  bool mHasBots = false;
  bool mBotFactoryMode = false;
  TBotManager* mBotManager = nullptr;
  TBotManager2* mBotManager2 = nullptr;
  bool mMapBotOnLevel = false, mMapBotIsGood = false;

  // Turn state shared across the rules.
  bool mInputReady = false;
  TMatch3Piece* mSwapPiece1 = nullptr;
  TMatch3Piece* mSwapPiece2 = nullptr;
  int mSwapState = 0;
  bool mLost = false;
  int mDifficulty = 0;
  bool mDynamicDifficulty = false;

  // Fields of the turn flow that the board's Parts set or read.
  int mComboCount = 0;
  std::vector<TMatch3Piece*> mCheckList;
  std::vector<TMatch3Piece*> mDestroyList;
  bool mDestroyPendingMap[kBoardCells] = {};
  std::vector<TMatch3Piece*> mFinishedList;
  bool mRefillPending[kBoardSide] = {};
  float mRefillTimer[kBoardSide] = {};
  eColor mLastRefillColor[kBoardSide] = {};
  int mWinSpecialsWaiting = 0;
  int mWinSpecialsMade = 0;
  bool mByHammer = false;
  bool mByStar = false;
  bool mByMagicBall = false;
  bool mCheckRequested = false;
  int mTauntCounter = 0;
  bool mBoardRunning = false;
  bool mSlowMotion = false;
  bool mMushroomGrowing = false;
  bool bStartAnim = false;

  // Objects of the level interface and effects.
  Kivo::TMatch3Interface* mInterface = nullptr;
  TMatch3Inventory* mInventory = nullptr;
  TMatch3ScorePanel* mScorePanel = nullptr;
  TFxManager* mFxManager = nullptr;
  Kivo::TAnimManager* mAnimManager = nullptr;
  TStarsManager* mStarsManager = nullptr;
  TTauntManager* mTauntManager = nullptr;
  Kivo::TSpineManagerAlt* mSpineManager = nullptr;
  Kivo::TAmbientManager* mAmbient = nullptr;
  TMatch3CheatPanel* mCheatPanel = nullptr;

  // Board effects and destruction bursts, owned.
  std::list<TMatch3Fx*> mFxList;
  std::list<TDestroyFx*> mDestroyFxList;
  std::shared_ptr<TSprite> mMidLayer;

  // --- input -------------------------------------------------------------
  // What a hammer blow is aimed at: the piece under a board point, a cell
  // holding a blocker, or a cell without piece or blocker.
  enum ePointType { POINT_BOARD = 0, POINT_BLOCKER = 1, POINT_EMPTY = 2 };
  // Whether the board listens at all: textures loaded and no window of the
  // board's queue up (unless the tutorial lets touches through); then the
  // tutorial's block, the start and every running sequence.
  bool InputGateOpen() const;
  bool InputGateFree() const;
  // Whether the board must not be interrupted when the game loses focus.
  bool isMatch3Blocked() const;
  // Cancels a pick from elsewhere: power-ups, shuffle, tutorial.
  void HidePickSpr();
  // The selection marker over a piece's corner, turned with the board.
  void PlacePickSprite(const TMatch3Piece* piece);
  // A piece's rectangle on the unturned board, in board pixels.
  static Kivo::TRect<int> PieceRect(const TMatch3Piece* piece);
  // The board point of a screen point.
  Kivo::TPoint<int> BoardPoint(int x, int y) const;
  // Same column and rows one apart, or same row and columns one apart.
  static bool AreNeighbours(Kivo::TPoint<int> a, Kivo::TPoint<int> b);
  // The piece becomes the picked piece's partner and their swap starts.
  void SwapWithPicked(TMatch3Piece* piece);
  // Starts the swap of mSwapPiece1 and mSwapPiece2 when they are neighbours.
  void SwapPieces();
  // The power-ups: hammer, shuffle and magic ball. The shuffle answers 0
  // when refused, else the bar's reset.
  void UseInventoryHammer(Kivo::TPoint<int> point, ePointType type);
  int UseInventoryShuffle();
  void UseInventoryExchange(Kivo::TPoint<int> point);
  // The steps every used power-up shares, with its use key and report; the
  // bar's reset.
  int BookPowerUp(const std::string& key, const std::string& report);
  // Nothing swaps, falls or dies: only then does a hammer blow start its
  // own destruction count and list afresh.
  bool BoardIdle() const;
  void ResetDestroysForHammer();
  // Where the power-ups' purchase reports go: the analytics service's by
  // default.
  static std::function<void(const std::string&, const std::string&, int, int)> sPurchaseItem;
  bool mPicked = false;
  int mTouchX = 0, mTouchY = 0;
  TMatch3Piece* mTouchedPiece = nullptr;
  TMatch3Field* mTouchedField = nullptr;
  Kivo::TPoint<int> mExchangeCell = Kivo::TPoint<int>(-1, -1);
  bool mStarted = false;
  bool mStartLock = false;
  bool mBoardFadeIn = false;
  bool mExtraMovesRunning = false, mExtraMovesRunning2 = false;
  bool mMushroomGrowing2 = false;
  bool mTutorialInputThrough = false;
  bool mStartBump = false;
  float mStartAnimDivisor = 1.0f, mStartAnimTime = 0.0f;
  bool mPlayerSwapped = false;
  bool mHammerPending = false;
  float mHammerTimer = 0;
  TMatch3Piece* mHammerPiece = nullptr;
  TMatch3Field* mHammerField = nullptr;
  bool mWinReached = false, mWon = false;
  bool mBankFromBoard = false;
  // The tutorial manager's block-system flag, as its window hands it over.
  bool mTutorialBlocksSystem = false;
  Kivo::StandartConfirmPopup* mExitWindow = nullptr;
  // Fields other areas' sections declare as well; the first to land keeps
  // them.
  std::shared_ptr<TSprite> mPickSprite;
  std::shared_ptr<TSprite> mFieldWinSprite;
  std::vector<std::shared_ptr<TSprite>> mRowMarkers;
  std::shared_ptr<TSprite> mStartPanel;
  Kivo::TPoint<int> mDragPoint;
  Kivo::TPoint<int> mDragIconOffset = Kivo::TPoint<int>(45, 38);
  Kivo::TRect<int> mCellRects[kBoardCells];
  std::map<std::string, int> mPowerUpUses;

  // --- power-up input ---
  // The release ends a touch: the HUD hears it first, then the bar's
  // selected power-up goes to the piece or cell under it. The last release
  // point (mLastRelease) and the power-up that sent the player to the bank
  // (mPendingItem) are the popup outcomes' fields. The vertical-line bot
  // mark is mByStar; the star-continue flag is mContinuePending, the
  // star-offer block mHasMoves.
  // Which target the selected power-up takes at a board point, and its
  // point kind; false when nothing qualifies.
  bool FindPowerUpTarget(int kind, Kivo::TPoint<int> p, Kivo::TPoint<int>* point, int* pointType);

  // --- moves and time ------------------------------------------------------
  // One move per accepted swap, booster moves first, and the counters' texts.
  void DecreaseMoves();
  // The low-moves warning now, and its countdown in hundredths of a second.
  void ShowMovesWarning();
  void ShowMovesWarning(float step);
  void TimerOut();
  void SwitchSlomo();
  // The circle animation of the moves counter.
  static constexpr const char* CIRCLE_ANIM = "circle";
  // The warning's particle file for the device's layout.
  static std::wstring MovesWarningFile();
  int mMovesWarningLimit = 0;
  float mMovesWarningDelay = 0;
  Kivo::TRect<int> mMovesBox;
  std::wstring mMovesNumberText;
  std::shared_ptr<TMyPyro> mMovesWarningFx;
  bool mMovesWarningOn = false;
  bool mMovesLow = false;
  bool mTimeUp = false;
  int mSwapProgress = 0;
  bool mDimActive = false, mDimFadeOut = false;
  float mDimOffset = 0;
  int mDimAlpha = 255;

  // --- turn loop steps -------------------------------------------------
  // The frame entry: the step capped at 0.04 s, the fractional update with
  // the raw time, and nothing but redraws for the first 750 ms of frames.
  void Update(float dt);
  using Kivo::Widget::Update;
  static constexpr unsigned kWarmUpMs = 750;
  // Milliseconds of capped frame time since the board was made; never reset.
  unsigned mElapsedMs = 0;
  // Ends the frame: the board is drawn again.
  void EndFrame() { MarkDirty(); }
  // The phases of UpdateMatch3, in frame order. A step returning true ends
  // the frame there. Each has its owner's body in a file of its own, or a
  // stand-in that keeps the board's present behaviour.
  bool StepExitFade(float dt);
  bool StepIntroComic(float dt);
  // The HUD's update; true while its pause holds the board.
  bool StepHud(float dt);
  // The board's animation, inventory, skeletal, praise and effect managers.
  void StepManagers(float dt);
  void StepRockAndHammer(float dt);
  void StepPreWinCountdown(float dt);
  void StepTutorialAndBoosters(float dt);
  bool StepStartAnim(float dt);
  bool StepGuiFadeIn(float dt);
  bool StepOutroComic(float dt);
  void StepSkullJumps(float dt);
  void StepBoardEffectEnds(float dt);
  // The score panel's update (the floating numbers follow in the loop).
  void StepScorePanel(float dt);
  void StepQuitCountdown(float dt);
  // The piece bots' animation while the lose window is up.
  void StepLostBots(float dt);
  bool StepExtraCounts(float dt);
  bool StepLevelTimer(float dt);
  void StepHurryUp(float dt);
  void StepColumnRefills(float dt);
  void StepColourBombs(float dt);
  void StepFinalDestruction(float dt);
  void StepSettle(float dt);
  void StepCombinations(float dt);
  void StepUltraball(float dt);
  void StepFreedCells(float dt);
  void StepPieceWalk(float dt);
  void StepHintTimer(float dt);
  void StepStarRun(float dt);
  void StepAfterTurnAnims(float dt);
  // Whether the praise texts still show; the win window waits for them.
  bool PraiseShowing() const;
  // Called by the opening; its owner's body.
  void CheckTutorial();

  // What one frame's steps hand each other; the piece walk starts it afresh.
  struct sTurnFrame {
    int fallCount = 0;
    bool refill = false;
    bool checkFalls = false;
    bool quiet = true;
    int appearCount = 0, transitCount = 0, turnCount = 0;
  };
  sTurnFrame mFrame;

  // The turn state in the turn loop's words and the board's names. Flags
  // the board already had keep their names:
  //   idle flag ........................ mInputReady
  //   settle request ................... mCheckRequested
  //   frame-seen flag .................. mBoardRunning
  //   swap count ....................... mSwapProgress
  //   hint flag, hint count ............ mHintShown, mHintCount
  //   hint timer ....................... mIdleTime
  //   praise counter ................... mTauntCounter
  //   destroying count, falling count .. mDestroyingCount, mFallingCount
  //   pre-win flag ..................... bPreWin
  //   pre-win pending flag ............. mWinReached
  //   win-animation flag, won flag ..... mWinAnim, mWon
  //   lost flag, time-up flag .......... mLost, mTimeUp
  //   popup-pause flag ................. mBoardPopupOpen
  //   start-up lock .................... mStartLock (countdown mStartupLockValue)
  //   power-up flash flag .............. mPowerUpRunning
  //   side-bots flag, piece-bots flag .. mHasSideBots, mHasBots
  //   star-run flag .................... mStarsFlying
  //   slow motion ...................... mSlowMotion
  //   destroy-sound flag and timer ..... mDestroySoundLock, mDestroySoundTime
  //   tutorial-mode, tutorial-pending .. mTutorialOn, mTutorialActive
  //   comic-running flag, outro flag ... mComicStarted, mComicPlaying
  //   board fade flag .................. mBoardFadeIn
  //   quit flag and countdown .......... mLeaving, mLeaveTimer
  //   hold divisor, banner clock ....... mStartAnimDivisor, mStartAnimTime
  //   banner pulse flag ................ mStartBump
  //   start clock ...................... mPlayTime
  // The flags the board did not have:
  bool mBusy = false;
  bool mLineDestroyed = false;
  bool mFalling = false;
  bool mSwapLock = false;
  bool mSwapBack = false;
  float mPlayTime = 0;
  int mPlaySeconds = 0;
  int mLongestPlaySeconds = 0;
  bool mGoalsMet = false;
  // Levels without an opening comic start with it set.
  bool mLevelStarted = true;
  float mStartupLockValue = 0;
  bool mPowerUpUsed = false;
  float mPowerUpFlashTimer = 0;
  bool mReshuffled = false;
  bool mBotsStepped = false;
  bool mBotsBusy = false;
  bool mBotsActing = false;
  bool mGrowthFinished = false;
  bool bStartGuiAlpha = false;
  bool mFallSoundLock = false;
  float mFallSoundTime = 0;

  // --- effects and timed sequences ---------------------------------------
  // The turn loop's timed sequences use the board's existing names:
  //   hammer flag, timer, target ........ mHammerPending, mHammerTimer,
  //                                       mHammerPiece, mHammerField
  //   hammer-kill flag .................. mByHammer
  //   colour-bomb queue, active flag .... mMultiCasts, mMultiCastPending
  //   power-up blast flag ............... mByMagicBall
  //   final destruction ................. bFinalDestruction, mFinalPieces,
  //                                       mFinalTimer, mFinalBatch
  //   combination phase, timer, kind .... mComboStage, mComboTime, mComboKind
  //   combination positions, pieces ..... mComboFrom1, mComboFrom2, mComboMid,
  //                                       mComboTargets (mReserved marks them)
  //   combination cells ................. mMulticastFxCells
  //   ultraball flag, timer, column ..... mSweepAll, mSweepTime, mSweepColumn
  //   ultraball row, start flag ......... mSweepCell.y, mUltraBallPending
  //   ultraball sprite, positions ....... mUltraBall, mSweepStart1/2, mSweepTarget1/2
  //   skull-jump list ................... mButterflyFlights
  //   board effects ..................... mFxList
  // The vertical-line power-up was used: broken rocks wait for the pass.
  bool mVertLineUsed = false;
  // The sweep's lightning went to the current column already.
  bool mSweepLightningSent = false;
  // A piece a skull may settle on: at rest, alive, and carrying nothing.
  static bool CanHostSkull(const TMatch3Piece* piece);

  // --- opening and closing ---------------------------------------------
  // Run once by the first Init: the start-up lock, the banner's travel and
  // hold, and the level's opening comic when it has one.
  void BeginOpening();
  // The closing's starts, for the popup outcomes: the music fades out and
  // the board pops with the code after at most 2 s; the board pops with 0
  // once the countdown has run out; the end comic plays, then code 0
  // restarts the level (pop 5) and 1 returns to the map (pop 1).
  void StartExitFade(int code);
  void StartQuitCountdown(float seconds);
  void StartOutroComic(const std::string& comic, int code);
  // The interface fade-in's alpha on the board's own layers, then on the
  // level interface's panels.
  void SetInterfaceAlpha(float alpha);
  void SetLevelInterfaceAlpha(float alpha);
  // Where the closing's music and pops go: the sound system and the centre
  // stage by default. The music fade answers false once it is over.
  static std::function<bool(float)> sMusicFadeUpdate;
  static std::function<void()> sMusicFadeOut;
  static std::function<void()> sStopMusic;
  static constexpr float kExitFadeLimit = 2.0f;
  static constexpr float kBannerHold = 1.8f;
  std::string mComicName;
  bool mComicFade = false;
  float mComicAlpha = 1.0f;
  int mEndComicCode = -1;
  bool mExitFade = false;
  float mExitFadeTime = 0;
  int mExitCode = 0;
  float mGuiAlpha = 0;
  float mTutorialCheckTimer = 0;
  float mBannerStartY = 0, mBannerEndY = 0, mBannerY = 0;
  // Latched once the banner reached its end: it holds from then on.
  bool mBannerHeld = false;
  bool mBannerAppearSound = false, mBannerDisappearSound = false;
  float mBannerPulse = 0;

  // --- developer tools ---------------------------------------------------
  // Only while the game's developer flag is on; in builds without the
  // developer tools the keys do nothing and there is no piece strip.
#ifdef HALVEX_DEVELOPER_TOOLS
  void InitCheat();
  void ShowCheatsPanel();
  void ShowDifficulty();
  void ShowPiecesLog();
  // The touch went to the open strip: the board leaves it alone.
  bool CheatMouseDown(int x, int y);
  void CheatMouseDrag(int x, int y);
  // A piece dragged off the strip became the settled piece under the drop;
  // true when the strip took the release.
  bool CheatMouseUp(int x, int y);
  // Deletes the strip and takes the board off the developer panel's
  // services.
  void FreeCheat();
  bool mCheatPanelOpen = false;
  bool mAutoPlay = false;
  // What the developer panel reaches of this board, installed by InitCheat.
  Kivo::CheatBoard* mCheatBoard = nullptr;
#endif

  // --- tutorial ----------------------------------------------------------
  // CheckTutorial (with the turn loop's steps) paints the current step's
  // fade and opens its overlay when the step belongs to this level and the
  // board is idle.
  // The dark full-screen layer with this layer's listed cells on the board
  // left open; without such a cell, the layer's highlight rectangle.
  void CreateTutorialFade(int layer, std::vector<std::pair<int, Kivo::TPoint<int>>> openCells);
  void CreateTutorialFade(int layer);
  // The listed open cells of every layer, as the fade takes them.
  std::vector<std::pair<int, Kivo::TPoint<int>>> TutorialOpenCells() const;
  // A completed swap or hammer blow of this level's current step closes its
  // overlay.
  void CloseTutorialStep();
  // A power-up picked while a step's overlay shows completes the step; the
  // items stay held for the step's follow-up press.
  void TutorialItemPicked();
  // At the start: the block for the level's first step, when the level's
  // tutorial is still ahead; and the step's window picture.
  void StartTutorialBlock();
  void LoadTutorialWindowPicture();
  // The tutorial manager's block (or the board's own copy) while this
  // level's tutorial is pending.
  bool TutorialBlocksInput() const;
  Kivo::SharedItemRef<Kivo::KivoImage> mTutorialFade;
  Kivo::SharedItemRef<Kivo::KivoImage> mTutorialWindowPicture;

  // --- rule mends -----------------------------------------------------------
  // A piece GetRandomPiece could return that also passes fits: random cells
  // first, then the first such cell in board order; null when none passes.
  TMatch3Piece* GetRandomPieceWhere(const std::function<bool(const TMatch3Piece*)>& fits);
  // The fallback piece for a new bot: one that carries no bot yet.
  TMatch3Piece* GetRandomPieceWithoutBot();
  // The cell of the nearest piece passing fits (by steps along rows and
  // columns) that a bot can walk to from `from`; without a reachable one
  // the first such piece's cell; `from` when no piece passes.
  Kivo::TPoint<int> NearestReachable(Kivo::TPoint<int> from,
                                     const std::function<bool(const TMatch3Piece*)>& fits);

 private:
  TBoardRandom mRandom;
};
