// Shape matching on the colour map: the fast matcher the swaps and cascades
// use (12 templates), the point matcher a popping piece asks (44 templates),
// and the board-wide scan the set-up and shuffle use. Templates read only
// integer colours; pieces are looked at only once a template fits.
#include <algorithm>
#include <cmath>

#include "game/match3/board/Match3Field.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Bot.h"
#include "game/match3/rules/Match3Lines.h"

// --- orderings -----------------------------------------------------------

bool ComparePointByRad(const Kivo::TPoint<int>& a, const Kivo::TPoint<int>& b) {
  // Distance is taken from cell (0, 0), not from the board's centre, and y weighs slightly more
  // than x: (0, 3) gives about 3.15 against 3.0 for (3, 0), so it sorts first. The strict > puts
  // the farther cell ahead and makes equal distances compare as equivalent, which a sort needs.
  const float ax = static_cast<float>(a.x), ay = static_cast<float>(a.y);
  const float bx = static_cast<float>(b.x), by = static_cast<float>(b.y);
  return std::sqrt(ax * ax + 1.1f * ay * ay) > std::sqrt(bx * bx + 1.1f * by * by);
}

bool UniqueKivoPoint(const Kivo::TPoint<int>& a, const Kivo::TPoint<int>& b) { return a == b; }

bool ComparePiecesBySize(const sPieces& a, const sPieces& b) {
  return a.cells.size() > b.cells.size();
}

// By code, a five (6) comes before a cross (4), then a column of four (2), a row of four (1) and a
// plain three (0).
bool ComparePiecesBySpecial(const sPieces& a, const sPieces& b) { return a.code > b.code; }

// --- colour map ------------------------------------------------------------

void TMatch3Puzzle::SetColorMap(int x, int y, eColor color) {
  // Off-board writes are dropped, so RefreshColorMap can pass a piece's point without checking it
  // first.
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
  mColorMap[CellIndex(x, y)] = color;
}

eColor TMatch3Puzzle::GetColorMap(int x, int y) const {
  // Off the board reads as COLOR_NONE. CheckFast has already turned away a cell with that value,
  // so a neighbour beyond the edge can never equal the tested colour.
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return COLOR_NONE;
  return mColorMap[CellIndex(x, y)];
}

void TMatch3Puzzle::ResetColorMap() {
  for (eColor& c : mColorMap) c = COLOR_NONE;
}

void TMatch3Puzzle::CreateColorMap() {
  for (int x = 0; x < mWidth; ++x) {
    for (int y = 0; y < mHeight; ++y) mColorMap[CellIndex(x, y)] = COLOR_NONE;
  }
  for (const TMatch3Piece* piece : mPieces) {
    // A chained piece puts its colour on the map even while it is not settled; an unchained one
    // must have settled. If two pieces share a cell, the later one in mPieces wins.
    if (!piece || piece->mDestroyed || !(piece->mSettled || piece->mChained)) continue;
    const Kivo::TPoint<int> at = piece->GetPoint();
    if (at.y < 0) continue;
    SetColorMap(at, piece->mColor);
  }
}

// Unlike CreateColorMap, this writes over the existing map without clearing it first: a cell that
// no settled piece holds keeps its old colour, and a piece that is chained but unsettled is not
// written.
void TMatch3Puzzle::RefreshColorMap() {
  for (const TMatch3Piece* piece : mPieces) {
    if (!piece || piece->mDestroyed || !piece->mSettled) continue;
    SetColorMap(piece->GetPoint(), piece->mColor);
  }
}

// --- board queries ---------------------------------------------------------

TMatch3Piece* TMatch3Puzzle::GetNotDestroyedPiece(Kivo::TPoint<int> cell) const {
  // Settling does not matter here, so a piece still on its way is returned too; GetPieceChecked
  // asks for a settled one. The first match in mPieces order wins.
  for (TMatch3Piece* piece : mPieces) {
    if (piece && !piece->mDestroyed && piece->GetPoint() == cell) return piece;
  }
  return nullptr;
}

TMatch3Piece* TMatch3Puzzle::GetPieceChecked(int x, int y, bool destroyed, bool) const {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return nullptr;
  for (TMatch3Piece* piece : mPieces) {
    // The destroyed flag must equal the argument, so passing true finds destroyed pieces and
    // nothing else.
    if (!piece || !piece->mSettled || piece->mDestroyed != destroyed) continue;
    const Kivo::TPoint<int> at = piece->GetPoint();
    if (at.x == x && at.y == y) return piece;
  }
  return nullptr;
}

bool TMatch3Puzzle::CheckPieceForDestroy(const TMatch3Piece* p) const {
  if (!p) return false;
  // Being unsettled bars a piece only when it is both chained and frozen; an unsettled piece
  // without both flags goes on to the tests below.
  if (!p->mSettled && p->mChained && p->mFrozen) return false;
  return !p->mChainBreaking && p->mMatchable && !p->mExploding && !p->mReserved &&
         !p->mSpecialPulse;
}

TMatch3Piece* TMatch3Puzzle::GetMainPiece(sPieces* candidate) const {
  if (!candidate || candidate->pieces.empty()) return nullptr;
  // Prefers an ordinary piece: no special kind, no bot, no chain. If the candidate has none, its
  // first piece is taken, which for a candidate from CheckFast is the one on the tested cell,
  // since that cell is pushed first.
  for (TMatch3Piece* p : candidate->pieces) {
    if (p && p->mSpecial == SPECIAL_NONE && !p->mHasBot && !p->mChained) return p;
  }
  return candidate->pieces.front();
}

Kivo::TPoint<int> TMatch3Puzzle::GetCenterPoint(const sLine& line) const {
  return line.cells.empty() ? Kivo::TPoint<int>() : line.cells.front();
}

// --- the fast matcher ------------------------------------------------------

namespace {

// Reads the colour map around one tested cell.
struct Around {
  const TMatch3Puzzle& board;
  int x, y;
  eColor c;
  // Offsets are relative to the tested cell, with negative dy pointing up.
  bool Eq(int dx, int dy) const { return board.GetColorMap(x + dx, y + dy) == c; }
};

}  // namespace

bool TMatch3Puzzle::CheckLineFast(sPieces* candidate) {
  // One missing or unfit piece rejects the whole candidate. The colour map can still name a colour
  // where no piece stands, and the null piece is refused here. Pieces are appended in the order of
  // the cells, so the list must be empty on entry; start in CheckFast sees to that by clearing the
  // candidate.
  for (const Kivo::TPoint<int>& cell : candidate->cells) {
    TMatch3Piece* piece = GetNotDestroyedPiece(cell);
    if (!CheckPieceForDestroy(piece)) {
      candidate->clear();
      return false;
    }
    candidate->pieces.push_back(piece);
  }
  return !candidate->pieces.empty();
}

// Templates run from the strongest shape to the weakest, and the first whose pieces all pass is
// taken. A refused one falls through to the next: in a row of five tested at its centre, if the
// piece at +2 is exploding, the five is refused and template 7 takes 0, -1, -2 and +1 as a row of
// four.
bool TMatch3Puzzle::CheckFast(Kivo::TPoint<int> cell, sPieces* out) {
  const int x = cell.x, y = cell.y, W = mWidth, H = mHeight;
  if (x < 0 || y < 0 || x >= W || y >= H) return false;
  const eColor c = GetColorMap(x, y);
  // Both early returns leave the output as it was handed in, so the caller should pass an empty
  // candidate, as CheckPointsFast does.
  if (c == COLOR_NONE) return false;
  const Around a{*this, x, y, c};
  auto add = [&](int dx, int dy) { out->push(x + dx, y + dy); };
  // Seeds the candidate with the tested cell and two or four more.
  auto start = [&](std::initializer_list<std::pair<int, int>> cells) {
    out->clear();
    // Code 0 means a plain three; a template that finds more raises it after this call.
    out->code = 0;
    for (const auto& d : cells) add(d.first, d.second);
  };
  auto accept = [&]() {
    if (CheckLineFast(out)) return true;
    out->clear();
    return false;
  };
  // The arm across a row of three: a pair above with one below, else a pair
  // below with one above.
  auto columnArm = [&]() {
    // Cells are added only after the pair has matched, so a false return leaves the candidate
    // unchanged. The bounds keep the pair on the board: at y = 1 the upper pair is not tried, and
    // the lower pair may still take the cell above as its extra.
    if (y >= 2 && a.Eq(0, -1) && a.Eq(0, -2)) {
      add(0, -1), add(0, -2);
      if (y <= H - 2 && a.Eq(0, 1)) add(0, 1);
      return true;
    }
    if (y <= H - 3 && a.Eq(0, 1) && a.Eq(0, 2)) {
      add(0, 1), add(0, 2);
      if (y >= 1 && a.Eq(0, -1)) add(0, -1);
      return true;
    }
    return false;
  };
  auto rowArm = [&]() {
    if (x >= 2 && a.Eq(-1, 0) && a.Eq(-2, 0)) {
      add(-1, 0), add(-2, 0);
      if (x <= W - 2 && a.Eq(1, 0)) add(1, 0);
      return true;
    }
    if (x <= W - 3 && a.Eq(1, 0) && a.Eq(2, 0)) {
      add(1, 0), add(2, 0);
      if (x >= 1 && a.Eq(-1, 0)) add(-1, 0);
      return true;
    }
    return false;
  };

  // 1, 2: five in a line, with what crosses it.
  if (x >= 2 && x <= W - 3 && a.Eq(1, 0) && a.Eq(2, 0) && a.Eq(-1, 0) && a.Eq(-2, 0)) {
    start({{0, 0}, {1, 0}, {2, 0}, {-1, 0}, {-2, 0}});
    // Both crossing pairs may join, for up to nine cells, and the code stays 6.
    if (y >= 2 && a.Eq(0, -1) && a.Eq(0, -2)) add(0, -1), add(0, -2);
    if (y <= H - 3 && a.Eq(0, 1) && a.Eq(0, 2)) add(0, 1), add(0, 2);
    out->code = 6;
    if (accept()) return true;
  }
  if (y >= 2 && y <= H - 3 && a.Eq(0, 1) && a.Eq(0, 2) && a.Eq(0, -1) && a.Eq(0, -2)) {
    start({{0, 0}, {0, 1}, {0, 2}, {0, -1}, {0, -2}});
    if (x >= 2 && a.Eq(-1, 0) && a.Eq(-2, 0)) add(-1, 0), add(-2, 0);
    if (x <= W - 3 && a.Eq(1, 0) && a.Eq(2, 0)) add(1, 0), add(2, 0);
    out->code = 6;
    if (accept()) return true;
  }
  // 3 to 6: an L or a T; without its arm the template fails untested.
  if (x <= W - 3 && a.Eq(1, 0) && a.Eq(2, 0)) {
    start({{0, 0}, {1, 0}, {2, 0}});
    if (columnArm()) {
      // The arm is settled first; the cell on the other side then lengthens the row, so a row of
      // four with a column of four through the cell gives seven cells.
      if (x >= 1 && a.Eq(-1, 0)) add(-1, 0);
      out->code = 4;
      if (accept()) return true;
    } else {
      out->clear();
    }
  }
  if (x >= 2 && a.Eq(-1, 0) && a.Eq(-2, 0)) {
    start({{0, 0}, {-1, 0}, {-2, 0}});
    if (columnArm()) {
      if (x <= W - 2 && a.Eq(1, 0)) add(1, 0);
      out->code = 4;
      if (accept()) return true;
    } else {
      out->clear();
    }
  }
  if (x >= 1 && x <= W - 2 && a.Eq(1, 0) && a.Eq(-1, 0)) {
    start({{0, 0}, {1, 0}, {-1, 0}});
    if (columnArm()) {
      out->code = 4;
      if (accept()) return true;
    } else {
      out->clear();
    }
  }
  if (y >= 1 && y <= H - 2 && a.Eq(0, 1) && a.Eq(0, -1)) {
    start({{0, 0}, {0, -1}, {0, 1}});
    if (rowArm()) {
      out->code = 4;
      if (accept()) return true;
    } else {
      out->clear();
    }
  }
  // 7 to 10: three, or four in a line.
  if (x >= 2 && a.Eq(-1, 0) && a.Eq(-2, 0)) {
    start({{0, 0}, {-1, 0}, {-2, 0}});
    // The comma ties both actions to the if: the fourth cell and the code for a row of four go
    // together, and a plain three keeps code 0.
    if (x <= W - 2 && a.Eq(1, 0)) add(1, 0), out->code = 1;
    if (accept()) return true;
  }
  if (x <= W - 3 && a.Eq(1, 0) && a.Eq(2, 0)) {
    start({{0, 0}, {1, 0}, {2, 0}});
    if (x >= 1 && a.Eq(-1, 0)) add(-1, 0), out->code = 1;
    if (accept()) return true;
  }
  if (y >= 2 && a.Eq(0, -1) && a.Eq(0, -2)) {
    start({{0, 0}, {0, -1}, {0, -2}});
    if (y <= H - 2 && a.Eq(0, 1)) add(0, 1), out->code = 2;
    if (accept()) return true;
  }
  if (y <= H - 3 && a.Eq(0, 1) && a.Eq(0, 2)) {
    start({{0, 0}, {0, 1}, {0, 2}});
    if (y >= 1 && a.Eq(0, -1)) add(0, -1), out->code = 2;
    if (accept()) return true;
  }
  // 11, 12: three centred on the cell.
  if (x >= 1 && x <= W - 2 && a.Eq(1, 0) && a.Eq(-1, 0)) {
    start({{0, 0}, {1, 0}, {-1, 0}});
    if (accept()) return true;
  }
  if (y >= 1 && y <= H - 2 && a.Eq(0, 1) && a.Eq(0, -1)) {
    start({{0, 0}, {0, -1}, {0, 1}});
    if (accept()) return true;
  }
  out->clear();
  out->code = 0;
  return false;
}

std::list<sPieces> TMatch3Puzzle::CheckPointsFast(std::list<Kivo::TPoint<int>> cells) {
  // The distance is taken once per cell; a stable sort on it keeps the
  // order ComparePointByRad gives.
  std::vector<std::pair<float, Kivo::TPoint<int>>> keyed;
  keyed.reserve(cells.size());
  for (const Kivo::TPoint<int>& c : cells) {
    const float x = static_cast<float>(c.x), y = static_cast<float>(c.y);
    keyed.emplace_back(std::sqrt(x * x + 1.1f * y * y), c);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::list<sPieces> found;
  for (size_t i = 0; i < keyed.size(); ++i) {
    // Copies of a cell share the same distance, so the sort brings them together and comparing
    // with the previous entry drops the repeats.
    if (i > 0 && UniqueKivoPoint(keyed[i].second, keyed[i - 1].second)) continue;
    sPieces candidate;
    CheckFast(keyed[i].second, &candidate);
    // The size stands in for CheckFast's result, as a failed check leaves no cells. Candidates may
    // overlap: each cell of one row can yield its own.
    if (candidate.cells.size() > 2) found.push_back(std::move(candidate));
  }
  // Being stable, this keeps candidates of equal size in the order of distance, farthest first.
  found.sort(ComparePiecesBySize);  // stable
  return found;
}

// --- the point matcher -----------------------------------------------------

namespace {

struct PointTemplate {
  int code;
  // The count of offsets in use. Shorter templates leave the rest of d at zero, so reading past n
  // would add the tested cell again.
  int n;
  signed char d[7][2];
};

// Order decides the result, because Check returns the first template that fits: fives, crosses,
// rows of four, columns of four, then threes. Kind outranks size, so a line of five comes before a
// cross of six cells. The tested cell may also sit at the end of a line: the top cell of a column
// of five gets code 6 here, where CheckFast gives it a three.
const PointTemplate kPointTemplates[44] = {
    {6, 7, {{0, 0}, {1, 0}, {2, 0}, {-1, 0}, {-2, 0}, {0, -1}, {0, -2}}},
    {6, 7, {{0, 0}, {1, 0}, {2, 0}, {-1, 0}, {-2, 0}, {0, 1}, {0, 2}}},
    {6, 7, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {0, -1}, {0, -2}}},
    {6, 7, {{0, 0}, {-1, 0}, {-2, 0}, {0, 1}, {0, 2}, {0, -1}, {0, -2}}},
    {6, 5, {{0, 0}, {1, 0}, {2, 0}, {-1, 0}, {-2, 0}}},
    {6, 5, {{0, 0}, {0, 1}, {0, 2}, {0, -1}, {0, -2}}},
    {6, 5, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, -1}}},
    {6, 5, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
    {6, 5, {{0, 0}, {0, 1}, {0, -1}, {0, -2}, {0, -3}}},
    {6, 5, {{0, 0}, {0, -1}, {0, -2}, {0, -3}, {0, -4}}},
    {4, 6, {{0, 0}, {1, 0}, {2, 0}, {0, -1}, {0, 1}, {0, 2}}},
    {4, 6, {{0, 0}, {-2, 0}, {-1, 0}, {1, 0}, {0, 1}, {0, 2}}},
    {4, 6, {{0, 0}, {-2, 0}, {-1, 0}, {0, -2}, {0, -1}, {0, 1}}},
    {4, 6, {{0, 0}, {-1, 0}, {1, 0}, {2, 0}, {0, -2}, {0, -1}}},
    {4, 6, {{0, 0}, {1, 0}, {2, 0}, {-1, 0}, {0, 1}, {0, 2}}},
    {4, 6, {{0, 0}, {-2, 0}, {-1, 0}, {0, -1}, {0, 1}, {0, 2}}},
    {4, 6, {{0, 0}, {-2, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, -2}}},
    {4, 6, {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {0, -2}, {0, -1}}},
    {4, 5, {{0, 0}, {-1, 0}, {1, 0}, {0, 2}, {0, 1}}},
    {4, 5, {{0, 0}, {2, 0}, {1, 0}, {0, -1}, {0, 1}}},
    {4, 5, {{0, 0}, {-2, 0}, {-1, 0}, {0, -1}, {0, 1}}},
    {4, 5, {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, -2}}},
    {4, 5, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}},
    {4, 5, {{0, 0}, {1, 0}, {2, 0}, {0, -1}, {0, -2}}},
    {4, 5, {{0, 0}, {-1, 0}, {-2, 0}, {0, -1}, {0, -2}}},
    {4, 5, {{0, 0}, {-1, 0}, {-2, 0}, {0, 1}, {0, 2}}},
    {4, 5, {{0, 0}, {1, 0}, {-1, 0}, {0, -1}, {0, -2}}},
    {4, 5, {{0, 0}, {1, 0}, {2, 0}, {0, -1}, {0, 1}}},
    {4, 5, {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, 2}}},
    {4, 5, {{0, 0}, {-1, 0}, {-2, 0}, {0, -1}, {0, 1}}},
    {1, 4, {{0, 0}, {1, 0}, {2, 0}, {-1, 0}}},
    {1, 4, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    {1, 4, {{0, 0}, {1, 0}, {-1, 0}, {-2, 0}}},
    {1, 4, {{0, 0}, {-1, 0}, {-2, 0}, {-3, 0}}},
    {2, 4, {{0, 0}, {0, 1}, {0, 2}, {0, -1}}},
    {2, 4, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
    {2, 4, {{0, 0}, {0, 1}, {0, -1}, {0, -2}}},
    {2, 4, {{0, 0}, {0, -1}, {0, -2}, {0, -3}}},
    {0, 3, {{0, 0}, {1, 0}, {2, 0}}},
    {0, 3, {{0, 0}, {-1, 0}, {-2, 0}}},
    {0, 3, {{0, 0}, {1, 0}, {-1, 0}}},
    {0, 3, {{0, 0}, {0, 1}, {0, 2}}},
    {0, 3, {{0, 0}, {0, -1}, {0, -2}}},
    {0, 3, {{0, 0}, {0, 1}, {0, -1}}},
};

const wchar_t* LabelOf(int code) {
  switch (code) {
    case 6: return L"five";
    case 4: return L"cross";
    case 1: return L"row four";
    case 2: return L"column four";
    default: return L"three";
  }
}

}  // namespace

bool TMatch3Puzzle::CheckLine(sLine* line, bool) {
  // The whole shape is checked against the board before any field or piece is looked up.
  for (const Kivo::TPoint<int>& c : line->cells) {
    if (c.x < 0 || c.y < 0 || c.x >= mWidth || c.y >= mHeight) return false;
  }
  eColor first = COLOR_NONE;
  bool atFirst = true;
  for (const Kivo::TPoint<int>& c : line->cells) {
    const TMatch3Field* field = GetField(c);
    const eColor colour = GetColorMap(c.x, c.y);
    if (!field || field->mKind != 2 || colour == COLOR_NONE) return false;
    if (atFirst) {
      atFirst = false;
      first = colour;
      // The first cell is the tested one. For codes other than 6 its piece must pass
      // CheckPieceForDestroy, which also refuses null, and its type names the line. A five skips
      // that check and carries no name. The remaining cells are judged by field kind and colour
      // alone, unlike in CheckLineFast.
      if (line->code == 6) {
        line->name.clear();
      } else {
        const TMatch3Piece* piece = GetNotDestroyedPiece(c);
        if (!CheckPieceForDestroy(piece)) return false;
        line->name = piece->mType;
      }
    } else if (colour != first) {
      return false;
    }
  }
  return true;
}

sLine TMatch3Puzzle::Check(Kivo::TPoint<int> cell) {
  sLine line;
  for (const PointTemplate& t : kPointTemplates) {
    line.clear();
    line.code = t.code;
    line.label = LabelOf(t.code);
    for (int i = 0; i < t.n; ++i) line.push(cell.x + t.d[i][0], cell.y + t.d[i][1]);
    if (CheckLine(&line, false)) return line;
  }
  // No match is reported as a line with no cells and no label.
  line.clear();
  line.label.clear();
  return line;
}

sLine TMatch3Puzzle::CheckPieceDynamic(TMatch3Piece* piece) {
  if (!piece) return sLine();
  return Check(piece->GetPoint());
}

// --- the board scan --------------------------------------------------------

bool TMatch3Puzzle::LookForMatchesFast() {
  // The bots' colours are written into the map itself and stay there after the scan, until
  // something overwrites them. A negative bot colour leaves its cell as it was.
  for (const sBot* bot : mBots) {
    if (!bot) continue;
    if (bot->x < 0 || bot->y < 0 || bot->x >= mWidth || bot->y >= mHeight) continue;
    if (bot->color >= 0) SetColorMap(bot->x, bot->y, GetColor2ByInt(bot->color));
  }
  for (int x = 0; x < mWidth; ++x) {
    for (int y = 0; y < mHeight; ++y) {
      const eColor c = GetColorMap(x, y);
      if (c == COLOR_NONE) continue;
      // Looking right and down is enough, since a line is found from its leftmost or top cell. On
      // a board 9 wide, x stops at 6, whose last neighbour is 8. Pieces are not consulted, so a
      // true result means matching colours, not that the pieces can be destroyed; Shuffle deals
      // again on it.
      if (x <= mWidth - 3 && GetColorMap(x + 1, y) == c && GetColorMap(x + 2, y) == c) return true;
      if (y <= mHeight - 3 && GetColorMap(x, y + 1) == c && GetColorMap(x, y + 2) == c) return true;
    }
  }
  return false;
}
