// Pieces made special and back: the one road by which the rules make a
// special, the bonus stars' specials, the conversions to plain gems and the
// nearest-special searches of the bots.
#include <cstdlib>
#include <string>
#include <vector>

#include "game/match3/board/BoardSound.h"
#include "game/match3/board/Match3Piece.h"
#include "game/match3/board/Match3Puzzle.h"
#include "game/match3/rules/Match3Lines.h"
#include "game/match3/rules/PendingJoints.h"
#include "halvex/core/MPTK.h"

namespace {

const wchar_t kCreateSpecialParticle[] = L"images/commons/particles/create_special.pyro";


// Plain means neither a special nor any other kind of piece, so entries with a kind are never used
// as conversion targets.
bool IsPlainType(const sRes& r) { return r.special == SPECIAL_NONE && r.kind.empty(); }

// Steps along rows and columns, not a straight line: from (1, 2) to (4, 0) is 3 + 2 = 5.
int Distance(Kivo::TPoint<int> a, Kivo::TPoint<int> b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

}  // namespace

// The multicolour name needs no piece, so it is answered before the null test. A bomb's name is
// built from the type, so type red gives bomb_red; other specials are looked up by colour, and an
// empty name means no match.
std::wstring TMatch3Puzzle::GetSpecialName(const TMatch3Piece* piece, eSpecial special) const {
  if (special == SPECIAL_MULTICOLOR) return L"multi";
  if (!piece) return std::wstring();
  if (special == SPECIAL_BOMB) return L"bomb_" + piece->mType;
  for (const sRes& r : mPieceTypes) {
    if (r.special == special && r.color == piece->mColor) return r.name;
  }
  return std::wstring();
}

// Sets off any special the piece already has, then settles goals, factories and chain, and last
// changes type, colour and map together. With quiet the blast, goals, sounds and effects are
// skipped, but chain removal and the skull rule still apply.
void TMatch3Puzzle::CreateSpecialPiece(TMatch3Piece* piece, eSpecial special, bool quiet,
                                       bool showSpecial, bool keepSkull) {
  // Nothing of a missing piece can be read, not even a special to set off.
  if (!piece) {
    MPTK::logMessage("ERROR CREATING SPECIAL PIECE");
    return;
  }
  if (!quiet && piece->mSpecial != SPECIAL_NONE) {
    // Reserved while its own blast runs, so the blast passes over it.
    piece->mReserved = true;
    // The old special must go off before CreateSpecial overwrites it. Lines and the cross are
    // handled here; other kinds are replaced without a blast.
    switch (piece->mSpecial) {
      case SPECIAL_HLINE:
        RemoveRow(piece, true);
        match3::PlaySound("match3.fx_line");
        break;
      case SPECIAL_CROSS_BOMB:
        CrossExplode(piece, true);
        match3::PlaySound("match3.fx_cross");
        break;
      case SPECIAL_VLINE:
        RemoveColumn(piece, true);
        match3::PlaySound("match3.fx_line");
        break;
      default: break;
    }
    piece->mReserved = false;
  }
  // Tested after the blast, so a piece with a bot may set off its old special yet is not turned
  // into a new one.
  if (piece->mHasBot) {
    MPTK::logMessage("ERROR CREATING SPECIAL PIECE");
    return;
  }
  const Kivo::TPoint<int> cell = piece->GetPoint();
  if (!quiet) {
    if (HasCondition(Kivo::COND_DIAMOND) && !piece->mCollected)
      CheckDiamonds(cell);
    if (mHasFactories && !piece->mChained) DamageFactory(cell, false);
  }
  if (mHasFactories && !bStarsFlyAnimOn && !mWinAnim && mComboStage == 0 && !quiet)
    CreateButterflyFactoryFx(cell);
  // Comes after the factory test above, which needs to know whether the piece was still chained.
  if (piece->mChained) RemoveChain(piece, 1);

  // Kept because a multicolour piece loses its type below, while the resource goal at the end
  // still needs it.
  const std::wstring oldType = piece->mType;
  const bool multi = special == SPECIAL_MULTICOLOR;
  const std::wstring type = multi ? std::wstring() : piece->mType;
  const eColor colour = multi ? COLOR_NONE : GetPieceColor2(type);
  const std::wstring name = GetSpecialName(piece, special);
  const std::string narrow = NarrowName(name);
  if (multi) SetColorMap(cell, COLOR_NONE);

  std::string frame;
  std::shared_ptr<TAnimatedTexture> anim;
  // The still image is the resource name with an s added, so bomb_red gives bomb_reds; multicolour
  // has a fixed name.
  const std::string still = multi ? std::string("multicolor") : narrow + "s";
  if (showSpecial) {
    // A still frame is named only if the special has no animation path.
    if (GetAnimPath(name).empty()) frame = narrow;
    if (multi) anim = GetAnimTexture(name);
  }
  piece->CreateSpecial(type, special, frame, anim, quiet, !showSpecial, still);

  piece->mColor = colour;
  SetColorMap(cell, colour);
  piece->mFreshSpecial = true;
  // A piece that is still chained here keeps its skull, as does one that is appearing or
  // disappearing.
  if (piece->mHasSkull && !piece->mAppearing && !piece->mDisappearing && !piece->mChained &&
      !keepSkull)
    DestroySkull(piece);

  if (quiet) return;
  piece->CreateParticle(kCreateSpecialParticle);
  DestroyCover(cell);
  CheckForRocks(cell);
  DestroyRocks();
  match3::PlaySound("match3.special");
  if (multi && HasCondition(Kivo::COND_RESOURCES) &&
      match3::joint::ResourceGoal(*this, oldType)) {
    const int index = ConvertColorToIndex(oldType);
    // The piece no longer counts as one of its old type, so that type's tally drops. The index is
    // checked first because the conversion may give one outside the array.
    if (index >= 0 && index < kMaxPieceTypes) --mTypeCounts[index];
    match3::joint::CollectResource(*this, oldType, cell);
  }
}

void TMatch3Puzzle::CreateWinSpecial(TMatch3Piece* piece) {
  if (!piece) return;
  const eSpecial kind = piece->mWinKind;
  piece->RemovePick();
  // Counted off before the kind is looked at, so a pick without a kind does not leave the count
  // waiting.
  --mWinSpecialsWaiting;
  if (kind == SPECIAL_NONE) return;

  const Kivo::TPoint<int> cell = piece->GetPoint();
  const int n = (kind == SPECIAL_VLINE || kind == SPECIAL_HLINE)       ? 4
                : (kind == SPECIAL_BOMB || kind == SPECIAL_CROSS_BOMB) ? 5
                                                                       : 0;
  // The product is cut to a whole number before mAmplifier multiplies it. With mBasePoints 10, a
  // line (n 4), a score factor of 1.5 and mAmplifier 2, this gives 60 * 2 = 120. mAmplifier then
  // rises, so the next special pays more.
  const int score = mAmplifier * static_cast<int>(static_cast<float>(n * mBasePoints) *
                                                  GetScoreAmplifier(n));
  ++mAmplifier;
  AddScore(score, cell.x, cell.y, piece->mColor);
  ++mWinSpecialsMade;
  if (piece->mHasSkull && !piece->mChained) DestroySkull(piece);
  // The score has been paid by now; only the change of the piece is withheld.
  if (piece->mHasBot) return;

  const std::wstring type = piece->mType;
  const eColor colour = GetPieceColor2(type);
  std::wstring name;
  for (const sRes& r : mPieceTypes) {
    if (r.special == kind && r.color == colour) {
      name = r.name;
      break;
    }
  }
  if (kind == SPECIAL_BOMB) {
    const std::string frame = piece->CreateWinSpecial(SPECIAL_BOMB);
    piece->CreateSpecial(type, kind, frame, nullptr, true, false, std::string());
  } else {
    piece->CreateSpecial(type, kind, NarrowName(name), nullptr, true, false, NarrowName(name) + "s");
  }
  piece->mColor = colour;
  SetColorMap(cell, colour);
  piece->mFreshSpecial = true;
  piece->CreateParticle(kCreateSpecialParticle);
  match3::PlaySound("match3.special");
}

// A coloured special becomes the plain piece of its own colour. A multicolour one has no colour to
// return to, so it tries the enabled colours in random order and takes the first that makes no
// match. False means the piece is unchanged.
bool TMatch3Puzzle::CreateStandartPieceFromSpecial(TMatch3Piece* piece) {
  if (!piece || piece->mSpecial == SPECIAL_NONE) return false;
  const Kivo::TPoint<int> cell = piece->GetPoint();
  if (piece->mSpecial != SPECIAL_MULTICOLOR) {
    for (const sRes& r : mPieceTypes) {
      if (!IsPlainType(r) || r.color == COLOR_NONE || r.color != piece->mColor) continue;
      SetColorMap(cell, r.color);
      piece->SwitchToType(r.name, SPECIAL_NONE, NarrowName(r.name), false, std::wstring(),
                          std::wstring(), true);
      return true;
    }
    return false;
  }

  std::vector<std::wstring> names;
  for (size_t i = 0; i < mPieceTypes.size(); ++i) {
    const sRes& r = mPieceTypes[i];
    if (!IsPlainType(r) || r.color == COLOR_NONE || r.color == piece->mColor) continue;
    // The index into mPieceTypes also indexes mTypeEnabled, so the limit is tested before the
    // read.
    if (i >= static_cast<size_t>(kMaxPieceTypes) || !mTypeEnabled[i]) continue;
    names.push_back(r.name);
  }
  for (size_t i = 1; i < names.size(); ++i) {
    // Swaps entry i with one from 0 to i, itself included, which gives a fair shuffle; with one
    // name or none the loop does not run.
    std::swap(names[i], names[static_cast<size_t>(Random().Next()) % (i + 1)]);
  }
  for (const std::wstring& name : names) {
    const eColor oldMap = GetColorMap(cell.x, cell.y);
    const eColor oldColour = piece->mColor;
    const std::wstring oldType = piece->mType;
    const eColor c = GetPieceColor2(name);
    piece->SetColor(name);
    piece->mColor = c;
    SetColorMap(cell, c);
    // The trial colour is already on both the piece and the map, so Check judges the board as it
    // would become. An empty result accepts it; otherwise the three changes are undone before the
    // next name.
    if (Check(cell).cells.empty()) {
      piece->SwitchToType(name, SPECIAL_NONE, NarrowName(name), false, std::wstring(), std::wstring(),
                          true);
      return true;
    }
    SetColorMap(cell, oldMap);
    piece->mColor = oldColour;
    piece->SetColor(oldType);
  }
  return false;
}

// The string arguments have no effect; the piece is drawn by GetRandomSpecialPiece.
bool TMatch3Puzzle::SwitchSpecialPieceToStandart(std::string, std::string) {
  TMatch3Piece* piece = GetRandomSpecialPiece();
  if (!piece) return false;
  piece->mConverted = true;
  CreateStandartPieceFromSpecial(piece);
  piece->CreateParticle(kCreateSpecialParticle);
  return true;
}

// Returns the starting cell when nothing is found, so callers must compare the result with from.
// Cells in taken are passed over, and anyPath drops the demand for a path.
Kivo::TPoint<int> TMatch3Puzzle::GetNearestSpecial(Kivo::TPoint<int> from,
                                                   std::list<Kivo::TPoint<int>> taken,
                                                   bool anyPath) {
  const TMatch3Piece* best = nullptr;
  Kivo::TPoint<int> bestCell = from;
  int bestDistance = 999999;
  for (const TMatch3Piece* p : mPieces) {
    if (!p || p->mDestroyed || p->mSpecial == SPECIAL_NONE) continue;
    const Kivo::TPoint<int> at = p->GetPoint();
    const int d = Distance(at, from);
    // The cheap distance test comes before the path search, which then runs only for closer
    // pieces. On a tie the earlier piece in board order stays.
    if (d >= bestDistance) continue;
    if (!anyPath && !match3::joint::BotPath(*this, from, at)) continue;
    bool listed = false;
    for (const Kivo::TPoint<int>& t : taken) listed |= t.x == at.x && t.y == at.y;
    if (listed) continue;
    best = p;
    bestCell = at;
    bestDistance = d;
  }
  return best ? bestCell : from;
}

// Unlike the cell search, this asks for no path, takes no list of excluded cells and returns null
// when there is no special.
TMatch3Piece* TMatch3Puzzle::GetNearestSpecialPiece(Kivo::TPoint<int> from) {
  TMatch3Piece* best = nullptr;
  int bestDistance = 0;
  for (TMatch3Piece* p : mPieces) {
    if (!p || p->mDestroyed || p->mSpecial == SPECIAL_NONE) continue;
    const int d = Distance(p->GetPoint(), from);
    if (!best || d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}
