// Boards for tests: atlases with the frames the board asks for, boards laid
// out from ASCII rows, a recording sound player, and the turn driver that
// runs board frames and records each piece's event codes.
//
// ASCII rows, one string per row (y), one letter per column (x):
//   b g o y w r  a gem of colour 1..6 (blue green brown yellow grey red)
//   .            a playing cell without a piece
//   #            a hole (no cell, no piece; the fall stops there)
//
// Marks, laid over a laid-out board with Mark, one letter per cell:
//   v h B X F M  the piece becomes a vertical line, horizontal line, bomb,
//                cross bomb, fat bomb or multicolour special
//   c            chained and unsettled (cannot move)
//   d D          a drop (kind 1), a diamond
//   R E P L      reserved, exploding, in its special pulse, losing its chain
//   6            a bot of kind 6 rides it
//   .            nothing
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KivoRavez/geometry/TPoint.h"
#include "game/match3/board/Match3Puzzle.h"

class TAtlasTexture;
class TMatch3Piece;

namespace match3test {

constexpr int kCell = 64;

// An atlas of the named frames, each w x h, laid out in one row; its image
// is never opened.
std::shared_ptr<TAtlasTexture> MakeAtlas(const std::vector<std::string>& frames, int w = kCell,
                                         int h = kCell);
// The piece atlas's frames: gems "0".."5", their still frames, specials,
// collectibles and overlays.
std::shared_ptr<TAtlasTexture> GemsAtlas();

// Fills the board's size, cell size, piece-type table (plain gems "0".."5"),
// cells and pieces from rows; pieces are settled at their cells. The first
// star's score is out of reach.
void LayOut(TMatch3Puzzle& board, const std::vector<std::string>& rows,
            std::shared_ptr<TAtlasTexture> gems);

// Spawn cells on the top row and all six colours enabled for refills.
void EnableRefills(TMatch3Puzzle& board);

// A teleport from one cell to another, in the board's list and cell table.
void AddTeleport(TMatch3Puzzle& board, int fromX, int fromY, int toX, int toY);

// Lays the marks over the pieces of a laid-out board.
void Mark(TMatch3Puzzle& board, const std::vector<std::string>& rows);

// A piece of the gems atlas at a cell, as the fill makes one.
std::unique_ptr<TMatch3Piece> MakeGem(int x, int y, int colour = 1,
                                      std::shared_ptr<TAtlasTexture> gems = nullptr);

// Installs a player that records the names, and removes it when it goes.
class SoundRecorder {
 public:
  SoundRecorder();
  ~SoundRecorder();
  std::vector<std::string> played;
};

// The screen rectangle of every playable cell of the turned board, as the
// board's set-up lays them out.
void LayOutCellRects(TMatch3Puzzle& board);

// Runs board frames through the board's own turn loop and records each
// piece's event codes. The board resolves swaps, cascades and settles by
// itself; the driver adds what the loop still leaves to others: the pending
// colour blasts, one a frame 0.65 s after each began, and, when asked, the
// reshuffle of a stuck board. It counts the swaps that cost a move and the
// settles that gave the board back to the player.
class TurnDriver {
 public:
  explicit TurnDriver(TMatch3Puzzle& board);
  ~TurnDriver();
  void Frame(float dt);
  void Frames(int n, float dt);
  // Frames until the board's cascade has come to rest and its settle step
  // gave the board back to the player. The frames taken, or -1 after limit
  // frames.
  int UntilQuiet(float dt, int limit = 1000);
  // The level's start sequence is over: the board takes input.
  void Start();
  void Press(int x, int y);
  void Move(int x, int y);
  void Release(int x, int y);
  void Tap(int x, int y);
  // The screen point at the middle of a cell of the unturned board.
  Kivo::TPoint<int> CellCentre(int x, int y) const;
  // Every code a piece answered, frame by frame.
  const std::vector<int>& Codes(const TMatch3Piece* piece) { return mCodes[piece]; }
  // Starts the swap of the pieces at two neighbouring cells, as a drag does;
  // false when a cell holds no piece.
  bool Swap(Kivo::TPoint<int> a, Kivo::TPoint<int> b);
  // Accepted swaps, each of which costs a move.
  int movesTaken = 0;
  // The reshuffle of a settled board without a move. Off unless asked:
  // many rule fixtures are too small to hold a move.
  bool reshuffleWhenStuck = false;
  // Moves whose cascade has settled.
  int settles = 0;
  // Nothing moves, falls, waits to be destroyed or refilled.
  bool Idle() const;

 private:
  void RunColourBlasts(float dt);
  void RunShuffle(float dt);
  TMatch3Puzzle& mBoard;
  std::map<const TMatch3Piece*, std::vector<int>> mCodes;
};

// Records what falls show: skeletal animations and butterfly flights.
class FallEffectsRecorder : public TMatch3Puzzle::FallEffects {
 public:
  struct Anim {
    std::string skeleton, animation;
    float x, y;
  };
  struct Flight {
    float fromX, fromY, toX, toY, seconds;
  };
  void CreateSpineAnim(const std::string& skeleton, const std::string& animation,
                       Kivo::KivoVector2 at) override {
    anims.push_back({skeleton, animation, at.x, at.y});
  }
  void CreateButterflyFlight(Kivo::KivoVector2 from, Kivo::KivoVector2 to, float seconds) override {
    flights.push_back({from.x, from.y, to.x, to.y, seconds});
  }
  std::vector<Anim> anims;
  std::vector<Flight> flights;
};

// A drop panel that names the kinds it is told to, in turn (0 once they
// are used up), and counts what the board tells it.
class DropPanelFake : public TMatch3Puzzle::RefillDrops {
 public:
  explicit DropPanelFake(std::vector<int> due = {}) : due(std::move(due)) {}
  int CheckReborn() override {
    ++asked;
    return asked <= static_cast<int>(due.size()) ? due[asked - 1] : 0;
  }
  void ResetMoves() override { ++resets; }
  void AddActive(int kind, int n) override { active[kind] += n; }
  std::vector<int> due;
  int asked = 0, resets = 0;
  std::map<int, int> active;
};

// Runs one piece alone: its codes for n updates of dt.
std::vector<int> RunPiece(TMatch3Piece& piece, int n, float dt);
// Updates until the piece answers `until` (at most limit updates); the
// number of updates taken, or -1.
int UpdatesUntil(TMatch3Piece& piece, int until, float dt, int limit = 1000);

}  // namespace match3test
