// Where the specials and blasts reach board operations that are built
// elsewhere: each joint names the operation it stands for and does only the
// part the rules here rely on (often nothing yet). Joining one means making
// its body call that operation.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "KivoRavez/geometry/KivoVector.h"
#include "KivoRavez/geometry/TPoint.h"
#include "KivoRavez/graphics/KivoColor.h"
#include "game/match3/board/Match3Types.h"

class TMatch3Puzzle;
class TMatch3Piece;

namespace match3 {
namespace joint {

// DestroyPiece(piece, count, trigger, flyTo, keepGoalCount, hitCover): marks
// the piece for the next pass and sets off its special when asked; false
// when the piece is refused.
bool MarkPiece(TMatch3Puzzle& board, TMatch3Piece* piece, bool count, bool trigger,
               Kivo::TPoint<int> flyTo, bool keepGoalCount, bool hitCover);
// The cell form of DestroyPiece.
bool MarkCell(TMatch3Puzzle& board, Kivo::TPoint<int> cell, bool count, bool trigger,
              Kivo::TPoint<int> flyTo, bool keepGoalCount, bool hitCover);

// AddScore(points, x, y, colour): the board's score; the floating number
// and the score bar join with it.
void Score(TMatch3Puzzle& board, int points, int x, int y, eColor colour);
// GetScoreAmplifier(n): the level balance's amplifier for a length.
float ScoreAmplifier(TMatch3Puzzle& board, int n);
// TMatch3Balance::GetSpecial(name); the balance's own default is 1.
float BalanceSpecial(TMatch3Puzzle& board, const char* name);

// Pictures: CreateFx(cell, name, option), CreateParticle(cell, name, file,
// duration), CreateMulticastFx(cell, colour, flag) and the effect manager's
// line picture (TFxManager::CreateLineFx).
void NamedFx(TMatch3Puzzle& board, Kivo::TPoint<int> cell, const char* name, const char* option);
void Particle(TMatch3Puzzle& board, Kivo::TPoint<int> cell, const char* name, const wchar_t* file,
              float duration);
void MulticastFx(TMatch3Puzzle& board, Kivo::TPoint<int> cell, eColor colour, bool flag);
void LineFx(TMatch3Puzzle& board, float x, float y, eFXType kind,
            const std::vector<Kivo::KivoVector2>& beams, const std::vector<Kivo::KivoColor>& tints);

// Blockers: CheckFieldForBlockers, CheckPieceForBlockers, CheckDiamond (true
// when it took the diamond), DestroyCover(cell), DestroyMushrooms,
// DestroyRocks, DestroyCovers(true), DestroyBot(cell), DestroyRock(cell),
// CheckMushroom(cell, false), DamageFactory(cell, false), CheckDiamonds(cell),
// CheckForRocks(cell), CheckDrops(cell), CreateButterflyFactoryFx(cell).
bool FieldBlockers(TMatch3Puzzle& board, Kivo::TPoint<int> cell, eFXType kind);
bool PieceBlockers(TMatch3Puzzle& board, TMatch3Piece* piece, eFXType kind);
bool Diamond(TMatch3Puzzle& board, TMatch3Piece* piece);
void Cover(TMatch3Puzzle& board, Kivo::TPoint<int> cell);
void BreakMushrooms(TMatch3Puzzle& board);
void BreakRocks(TMatch3Puzzle& board);
void BreakCovers(TMatch3Puzzle& board);
void Bot(TMatch3Puzzle& board, Kivo::TPoint<int> cell);
void Rock(TMatch3Puzzle& board, Kivo::TPoint<int> cell);
void Mushroom(TMatch3Puzzle& board, Kivo::TPoint<int> cell);
void Factory(TMatch3Puzzle& board, Kivo::TPoint<int> cell);
void Diamonds(TMatch3Puzzle& board, Kivo::TPoint<int> cell);
void RocksAround(TMatch3Puzzle& board, Kivo::TPoint<int> cell);
void Drops(TMatch3Puzzle& board, Kivo::TPoint<int> cell);
void FactoryFx(TMatch3Puzzle& board, Kivo::TPoint<int> cell);

// The board's DestroySkull(piece) and RemoveChain(piece, links): the
// piece's own part of them.
void Skull(TMatch3Puzzle& board, TMatch3Piece* piece);
void Chain(TMatch3Puzzle& board, TMatch3Piece* piece, int links);
// Whether a bot riding the piece has more than one life left
// (TBotManager2's lives).
bool BotHasLivesLeft(TMatch3Puzzle& board, TMatch3Piece* piece);

// HasCondition(goal).
bool HasGoal(const TMatch3Puzzle& board, Kivo::eCondition goal);
// The resources panel: whether it lists the type as a goal, and taking one
// (its flight and count) from the cell.
bool ResourceGoal(TMatch3Puzzle& board, const std::wstring& type);
void CollectResource(TMatch3Puzzle& board, const std::wstring& type, Kivo::TPoint<int> cell);

// TBotManager2::CheckPointReachable(from, to).
bool BotPath(TMatch3Puzzle& board, Kivo::TPoint<int> from, Kivo::TPoint<int> to);

}  // namespace joint
}  // namespace match3
