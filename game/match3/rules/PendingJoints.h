// Small helpers the specials and blasts share, and the joints still waiting
// for their owners: each of those names the operation it stands for and
// does nothing yet. Joining one means making its body call that operation.
#pragma once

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

// TMatch3Balance::GetSpecial(name); 1 without a balance.
float BalanceSpecial(TMatch3Puzzle& board, const char* name);

// The resources panel: whether it lists the type as a goal, and taking one
// (its flight and count) from the cell.
bool ResourceGoal(TMatch3Puzzle& board, const std::wstring& type);
void CollectResource(TMatch3Puzzle& board, const std::wstring& type, Kivo::TPoint<int> cell);

// The effect manager's line picture at the cell's corner: its beams, its
// glowing cells and the tints of the destroyed pieces.
void LineFx(TMatch3Puzzle& board, float x, float y, eFXType kind,
            const std::vector<Kivo::KivoVector2>& beams, const std::vector<Kivo::KivoColor>& tints);
// The board's DestroyBot(cell), and whether a piece bot can walk from one
// cell to the other (TBotManager2::CheckPointReachable).
void Bot(TMatch3Puzzle& board, Kivo::TPoint<int> cell);
bool BotPath(TMatch3Puzzle& board, Kivo::TPoint<int> from, Kivo::TPoint<int> to);

}  // namespace joint
}  // namespace match3
