/*
 * Builds match-3 boards by writing straight into TMatch3Puzzle's members, then steps them frame by
 * frame. LayOut comes first, because EnableRefills, Mark and LayOutCellRects work on the size,
 * cells or pieces it sets. After that a TurnDriver runs the turn: Swap or the mouse calls begin
 * it, Frame updates the board and then handles colour blasts and the optional reshuffle, and
 * UntilQuiet repeats Frame until the board rests with input back. The driver and the sound
 * recorder register callbacks that hold their own address, so their destructors take them out
 * again.
 */
#include "tests/support/match3/BoardFixture.h"

#include <pugixml.hpp>

#include "game/foundation/sprites/AtlasTexture.h"
#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/rules/Match3Lines.h"

namespace match3test {

// Builds the Sparrow atlas description in memory and loads it from the node. Frames sit side by
// side at y 0, so with w 64 the third frame starts at x 128.
std::shared_ptr<TAtlasTexture> MakeAtlas(const std::vector<std::string>& frames, int w, int h) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("TextureAtlas");
  root.append_attribute("imagePath") = "test.png";
  int x = 0;
  for (const std::string& name : frames) {
    pugi::xml_node f = root.append_child("SubTexture");
    f.append_attribute("name") = name.c_str();
    f.append_attribute("x") = x;
    f.append_attribute("y") = 0;
    f.append_attribute("width") = w;
    f.append_attribute("height") = h;
    x += w;
  }
  auto atlas = std::make_shared<TAtlasTexture>(false);
  atlas->LoadSparrowAtlas(root, "atlases/test.xml");
  return atlas;
}

std::shared_ptr<TAtlasTexture> GemsAtlas() {
  std::vector<std::string> frames = {"diamond", "drop", "chain_0", "skull", "ice", "rock", "pick",
                                     "multicolor"};
  // For i = 2 this adds "2", "bomb_2", "v2", "h2", "cb2" and "2s". The empty prefix gives the
  // plain gem.
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i);
    for (const char* f : {"", "bomb_", "v", "h", "cb"}) frames.push_back(f + n);
    frames.push_back(n + "s");
  }
  for (int i = 1; i <= 3; ++i) {
    frames.push_back("chain_" + std::to_string(i));
    frames.push_back("skull_" + std::to_string(i));
    frames.push_back("drops" + std::to_string(i));
  }
  return MakeAtlas(frames);
}

namespace {
// Gives 0 for a cell without a gem. That covers '.', '#' and any letter not listed, so a mistyped
// letter lays an empty playing cell rather than failing.
int ColourOf(char c) {
  switch (c) {
    case 'b': return 1;
    case 'g': return 2;
    case 'o': return 3;
    case 'y': return 4;
    case 'w': return 5;
    case 'r': return 6;
    default: return 0;
  }
}
}  // namespace

// Colours count from 1 but names and types from 0: colour 3 makes a piece of type "2". Passing no
// atlas builds a new one for this gem alone, so share one when making many.
std::unique_ptr<TMatch3Piece> MakeGem(int x, int y, int colour,
                                      std::shared_ptr<TAtlasTexture> gems) {
  if (!gems) gems = GemsAtlas();
  auto piece = std::make_unique<TMatch3Piece>();
  const std::wstring type = std::to_wstring(colour - 1);
  piece->PreInit(x, y, type, SPECIAL_NONE);
  piece->Init(std::to_string(colour - 1), gems, x, y, Kivo::TPoint<int>(kCell, kCell), type,
              SPECIAL_NONE);
  // Set by hand after Init, so that the piece agrees with the colour LayOut writes to mColorMap.
  piece->mColor = static_cast<eColor>(colour);
  return piece;
}

// The first row sets the width, so no later row may be shorter; letters beyond that width are
// ignored. Use a board that has no pieces yet: they are appended to mPieces, while the type table
// is rebuilt.
void LayOut(TMatch3Puzzle& board, const std::vector<std::string>& rows,
            std::shared_ptr<TAtlasTexture> gems) {
  board.mHeight = static_cast<int>(rows.size());
  board.mWidth = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  board.mCellW = board.mCellH = kCell;
  // Out of reach, so a settle on a board without goals does not win it;
  // tests of the win set their own.
  board.mStar1Score = 1 << 30;
  board.mPieceTypes.clear();
  for (int i = 0; i < 6; ++i) {
    // Index i carries colour i + 1, the same offset as in MakeGem.
    sRes r;
    r.name = std::to_wstring(i);
    r.index = i;
    r.color = static_cast<eColor>(i + 1);
    board.mPieceTypes.push_back(r);
  }
  auto fields = MakeAtlas({"field01", "field03", "field_destr", "field_destr2"});
  for (int y = 0; y < board.mHeight; ++y) {
    for (int x = 0; x < board.mWidth; ++x) {
      const char c = rows[y][x];
      auto* field = new TMatch3Field(fields);
      field->Init((x + y) % 2 == 1, x, y, Kivo::TPoint<int>(kCell, kCell), c != '#');
      field->mKind = c == '#' ? 1 : 2;
      // The board holds fields and pieces as raw pointers from here on; the fixture keeps none of
      // them.
      board.mFields[CellIndex(x, y)] = field;
      const int colour = ColourOf(c);
      // Both '.' and '#' are free of a piece, but only '#' stops the fall. The row "b.#" gives
      // free false, true, true and fall stop false, false, true.
      board.mFreeMap[CellIndex(x, y)] = colour == 0;
      board.mFallStopMap[CellIndex(x, y)] = c == '#';
      if (colour == 0) continue;
      board.mPieces.push_back(MakeGem(x, y, colour, gems).release());
      board.mColorMap[CellIndex(x, y)] = static_cast<eColor>(colour);
    }
  }
}

// Needs the width from LayOut. The type flags and count are filled in before CalculatePieceVar is
// called.
void EnableRefills(TMatch3Puzzle& board) {
  for (int x = 0; x < board.mWidth; ++x) board.mSpawnMap[CellIndex(x, 0)] = true;
  for (int i = 0; i < 6; ++i) board.mTypeEnabled[i] = true;
  board.mTypeCount = 6;
  board.CalculatePieceVar();
}

// The list entry keeps the plain record, while the table's copies are flagged as entry or exit. A
// cell has one table record, so if two teleports share a cell, the later call replaces what was
// there.
void AddTeleport(TMatch3Puzzle& board, int fromX, int fromY, int toX, int toY) {
  sTeleport s;
  s.entryX = fromX, s.entryY = fromY, s.exitX = toX, s.exitY = toY;
  board.mTeleports.push_back(s);
  sTeleport& in = board.mTeleportTable[CellIndex(fromX, fromY)];
  in = s, in.isEntry = true;
  sTeleport& out = board.mTeleportTable[CellIndex(toX, toY)];
  out = s, out.isExit = true;
}

// Marks only set state and never clear it, so repeated calls add up, except that a new special
// replaces the old one. Letters over cells without a piece, and unknown letters, do nothing.
void Mark(TMatch3Puzzle& board, const std::vector<std::string>& rows) {
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
      TMatch3Piece* p = board.GetPiece(x, y);
      const char c = rows[y][x];
      if (!p || c == '.') continue;
      switch (c) {
        case 'v': p->mSpecial = SPECIAL_VLINE; break;
        case 'h': p->mSpecial = SPECIAL_HLINE; break;
        case 'B': p->mSpecial = SPECIAL_BOMB; break;
        case 'X': p->mSpecial = SPECIAL_CROSS_BOMB; break;
        case 'F': p->mSpecial = SPECIAL_FAT_BOMB; break;
        case 'M': p->mSpecial = SPECIAL_MULTICOLOR; break;
        // Chained pieces are left unsettled on purpose: Idle accepts an unsettled piece only when
        // it is chained.
        case 'c': p->mChained = true, p->mSettled = false; break;
        case 'd': p->mDropKind = 1, p->mIsDrop = true; break;
        case 'D': p->mIsDiamond = true; break;
        case 'R': p->mReserved = true; break;
        case 'E': p->mExploding = true; break;
        case 'P': p->mSpecialPulse = true; break;
        case 'L': p->mChainBreaking = true; break;
        case '6': p->mHasBot = true, p->mBotType = 6; break;
        default: break;
      }
    }
  }
}

// The player captures this recorder, which therefore has to stay at its address while installed.
// Use one at a time, since the destructor removes whatever player is set.
SoundRecorder::SoundRecorder() {
  match3::SetSoundPlayer([this](const std::string& name) { played.push_back(name); });
}

SoundRecorder::~SoundRecorder() { match3::SetSoundPlayer(nullptr); }

// Codes are filed under the piece's address and stay after the piece is gone. The board must
// outlive the driver, whose destructor still writes to it.
TurnDriver::TurnDriver(TMatch3Puzzle& board) : mBoard(board) {
  mBoard.mPieceEventObserver = [this](TMatch3Piece* piece, int code) {
    mCodes[piece].push_back(code);
  };
}

TurnDriver::~TurnDriver() { mBoard.mPieceEventObserver = nullptr; }

void TurnDriver::Frame(float dt) {
  // Both flags are read before the update because the update changes them; the counters below look
  // for the change within this one frame.
  const bool swapping = mBoard.mSwapState == 1;
  const bool settling = mBoard.mCheckRequested;
  mBoard.UpdateMatch3(dt);
  // This step drives only the blast timers. A dt of 0.1 counts as 0.04, and as 0.005 in slow
  // motion.
  float step = dt > 0.04f ? 0.04f : dt;
  if (mBoard.mSlowMotion) step *= 0.125f;
  // A swap the board took cost its move; one sent back went to state 2.
  if (swapping && mBoard.mSwapState == 0)
    ++movesTaken;
  // A settle counts only when the check request ended in this frame and input came back with it; a
  // check that leads to another cascade does not.
  if (settling && !mBoard.mCheckRequested && mBoard.mInputReady) ++settles;
  RunColourBlasts(step);
  RunShuffle(step);
}

void TurnDriver::RunShuffle(float) {
  // The board's own frame runs the glide.
  if (mBoard.mShuffling) return;
  // Idle is asked first, so the search for a move never runs on a board still in motion.
  if (reshuffleWhenStuck && Idle() && !mBoard.LookForPossiblesFast(false, false, false))
    mBoard.Shuffle(true);
}

// Looks at board-wide counters first, then columns waiting for refill, then each piece. Null and
// destroyed entries in mPieces are skipped, as they no longer hold up the turn.
bool TurnDriver::Idle() const {
  if (mBoard.mSwapState != 0 || !mBoard.mMultiCasts.empty() || mBoard.mComboStage > 0 ||
      mBoard.mSweepAll || mBoard.mFallingCount > 0 || mBoard.mDestroyingCount > 0)
    return false;
  for (int x = 0; x < mBoard.mWidth; ++x)
    if (mBoard.mRefillPending[x]) return false;
  for (const TMatch3Piece* p : mBoard.mPieces) {
    if (!p || p->mDestroyed) continue;
    if (p->mMarked || p->mDying || p->mFlying || p->mFalling || p->mBusy || p->mSwapping ||
        (!p->mSettled && !p->mChained))
      return false;
  }
  return true;
}

// Puts the board in the state of a swap under way; later frames decide whether it stands. It does
// not check that the cells are neighbours or that the board is idle. Nothing is changed when a
// piece is missing.
bool TurnDriver::Swap(Kivo::TPoint<int> a, Kivo::TPoint<int> b) {
  TMatch3Piece* first = mBoard.GetPiece(a);
  TMatch3Piece* second = mBoard.GetPiece(b);
  if (!first || !second) return false;
  mBoard.mSwapPiece1 = first;
  mBoard.mSwapPiece2 = second;
  first->Swap(b, false);
  second->Swap(a, false);
  mBoard.mSwapState = 1;
  mBoard.mSwapProgress = 2;
  // With input off, UntilQuiet cannot return before the board has dealt with the swap.
  mBoard.mInputReady = false;
  return true;
}

// A cast goes off once its time exceeds 0.65: counting from 0 at 0.04 a frame, that is the 17th
// frame, at 0.68. The pending flag is taken before the removal, so it stays true through the frame
// of the last blast.
void TurnDriver::RunColourBlasts(float dt) {
  mBoard.mMultiCastPending = !mBoard.mMultiCasts.empty();
  for (auto it = mBoard.mMultiCasts.begin(); it != mBoard.mMultiCasts.end(); ++it) {
    (*it)->time += dt;
    if ((*it)->time <= 0.65f) continue;
    // The cast is moved out before its list entry is erased, because LineExplode still needs it.
    // The loop has to end after this blast, as the iterator is no longer valid; casts further back
    // gain no time in this frame.
    std::unique_ptr<TMatch3Puzzle::sMultiCast> cast = std::move(*it);
    mBoard.mMultiCasts.erase(it);
    const bool magic = mBoard.mPowerUpRunning;
    mBoard.mPowerUpRunning = false;
    // The power-up flag becomes the magic-ball flag for the length of this blast and its
    // destruction, then is dropped so that later matches are not counted as its work.
    mBoard.mByMagicBall = magic;
    if (!cast->pieces.empty()) {
      mBoard.LineExplode(cast->pieces.front()->GetPoint(), magic ? FX_MAGIC_BALL : FX_MULTICAST,
                         true, cast.get());
    }
    mBoard.DestroyPieces();
    mBoard.mByMagicBall = false;
    match3::PlaySound("match3.explosion");
    return;
  }
}

void TurnDriver::Start() {
  mBoard.mStarted = true;
  mBoard.mInputReady = true;
}

void TurnDriver::Press(int x, int y) { mBoard.MouseDown(x, y, 1); }
void TurnDriver::Move(int x, int y) { mBoard.MouseDrag(x, y); }
void TurnDriver::Release(int x, int y) { mBoard.MouseUp(x, y); }

void TurnDriver::Tap(int x, int y) {
  Press(x, y);
  Release(x, y);
}

// With the origin at 0 and 64-pixel cells, cell (2, 1) gives (160, 96).
Kivo::TPoint<int> TurnDriver::CellCentre(int x, int y) const {
  return Kivo::TPoint<int>(static_cast<int>(mBoard.mOriginX) + x * mBoard.mCellW + mBoard.mCellW / 2,
                           static_cast<int>(mBoard.mOriginY) + y * mBoard.mCellH + mBoard.mCellH / 2);
}

void LayOutCellRects(TMatch3Puzzle& board) {
  const bool turned = board.mRotation == 1 || board.mRotation == 3;
  for (int x = 0; x < board.mWidth; ++x) {
    for (int y = 0; y < board.mHeight; ++y) {
      const TMatch3Field* field = board.GetField(x, y);
      Kivo::TRect<int>& rect = board.mCellRects[CellIndex(x, y)];
      // Reset first, so holes and missing cells end with a default rectangle instead of an earlier
      // layout's.
      rect = Kivo::TRect<int>();
      if (!field || field->mKind != 2) continue;
      const Kivo::KivoVector2 corner = board.ConvertRotatedAbsCoord(Kivo::KivoVector2(
          board.mOriginX + x * board.mCellW, board.mOriginY + y * board.mCellH));
      rect = Kivo::TRect<int>(static_cast<int>(corner.x), static_cast<int>(corner.y),
                              turned ? board.mCellH : board.mCellW,
                              turned ? board.mCellW : board.mCellH);
    }
  }
}

void TurnDriver::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

// Always runs a frame before looking, so a board already at rest gives 1. Input must come back
// too: a board that was never started and never hands input back runs to the limit.
int TurnDriver::UntilQuiet(float dt, int limit) {
  for (int i = 1; i <= limit; ++i) {
    Frame(dt);
    // The settle step gave the board back: nothing was left to match.
    if (mBoard.mInputReady && !mBoard.mCheckRequested && Idle()) return i;
  }
  return -1;
}

std::vector<int> RunPiece(TMatch3Piece& piece, int n, float dt) {
  std::vector<int> codes;
  for (int i = 0; i < n; ++i) codes.push_back(piece.Update(dt));
  return codes;
}

// Counts from 1 and stops right after the matching update, so a code answered on the third update
// gives 3 and the piece is not advanced further.
int UpdatesUntil(TMatch3Piece& piece, int until, float dt, int limit) {
  for (int i = 1; i <= limit; ++i) {
    if (piece.Update(dt) == until) return i;
  }
  return -1;
}

}  // namespace match3test
