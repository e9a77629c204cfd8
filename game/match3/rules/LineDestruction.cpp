// One matched line leaves the board: a three is marked whole; a longer line
// first makes the special its shape earned on its main piece, and the other
// pieces fly into it while they die. The caller runs the destruction pass.
#include <vector>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"
#include "game/match3/rules/PendingJoints.h"

namespace {

const Kivo::TPoint<int> kNoCell(-1, -1);

bool Usable(const TMatch3Piece* p) { return p && !p->mDestroyed && !p->mDying; }

// Marks the line's pieces around the main one (null for a three) and scores
// them at the main piece's cell, or at the first cell.
bool TakeLine(TMatch3Puzzle& b, const std::vector<TMatch3Piece*>& pieces, TMatch3Piece* main,
              int code, bool byMove) {
  if (pieces.empty()) return false;
  for (const TMatch3Piece* p : pieces) {
    if (!Usable(p)) return false;
  }
  Kivo::TPoint<int> at = pieces.front()->GetPoint();
  eColor colour = pieces.front()->mColor;
  int taken = 0;
  if (main) {
    at = main->GetPoint();
    b.CreateSpecialPiece(main, static_cast<eSpecial>(code), false, true, false);
    main->mReserved = true;
    colour = main->mColor;
    taken = 1;
  }
  for (TMatch3Piece* p : pieces) {
    if (p == main) continue;
    const bool plain = p->mSpecial == SPECIAL_NONE;
    // The line scores its pieces itself, so the pass adds nothing for them.
    if (match3::joint::MarkPiece(b, p, byMove, true, main && plain ? at : kNoCell, true, true)) {
      p->mScored = true;
      ++taken;
    }
  }
  const float amplifier = main ? match3::joint::ScoreAmplifier(b, taken) : 1.0f;
  const int points =
      static_cast<int>(static_cast<float>(b.mBasePoints * taken) * amplifier) * b.mAmplifier;
  match3::joint::Score(b, points, at.x, at.y, colour);
  return true;
}

}  // namespace

void TMatch3Puzzle::DestroyLineFast(sPieces* candidate, bool byMove, bool, bool) {
  if (!candidate || candidate->pieces.empty()) return;
  const std::vector<TMatch3Piece*>& pieces = candidate->pieces;
  TMatch3Piece* main = nullptr;
  if (pieces.size() > 3) {
    main = GetMainPiece(candidate);
    // A bot keeps its piece; the special goes where no bot rides.
    if (main && main->mHasBot) {
      TMatch3Piece* free = nullptr;
      for (TMatch3Piece* p : pieces) {
        if (!p->mHasBot && !p->mChained) {
          free = p;
          break;
        }
      }
      for (TMatch3Piece* p : pieces) {
        if (!free && !p->mHasBot) free = p;
      }
      if (free) main = free;
    }
  }
  TakeLine(*this, pieces, main, candidate->code, byMove);
}

void TMatch3Puzzle::DestroyLine(sLine* line, bool byMove, bool, bool) {
  if (!line || line->cells.empty()) return;
  std::vector<TMatch3Piece*> pieces;
  for (const Kivo::TPoint<int>& c : line->cells) pieces.push_back(GetPiece(c));
  TMatch3Piece* main = nullptr;
  if (pieces.size() > 3) {
    auto plainNoBot = [](const TMatch3Piece* p) {
      return p && p->mSpecial == SPECIAL_NONE && !p->mHasBot;
    };
    if (plainNoBot(pieces[0]))
      main = pieces[0];
    else if (plainNoBot(pieces[1]))
      main = pieces[1];
    else
      main = GetRandomPieceFromLine(*line);
    if (!main) return;
  }
  TakeLine(*this, pieces, main, line->code, byMove);
}
