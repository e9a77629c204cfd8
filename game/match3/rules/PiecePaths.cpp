// The piece bots' path search: A* over the fixed 9 x 9 grid, ten a step
// plus the Manhattan distance, neighbours tried right, left, down, up.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/rules/BotManagers.h"

namespace {
// Cells are flattened as x * kGrid + y throughout the search, so (2, 5) is index 23. mBlockMap is
// indexed by x first as well, and both must keep the same order.
constexpr int kGrid = 9;
// The search gives up past this many closed nodes.
constexpr int kClosedLimit = 162;

bool OnGrid(Kivo::TPoint<int> c) { return c.x >= 0 && c.x < kGrid && c.y >= 0 && c.y < kGrid; }
bool IsNeighbour(Kivo::TPoint<int> a, Kivo::TPoint<int> b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}
int Distance(Kivo::TPoint<int> a, Kivo::TPoint<int> b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}
}  // namespace

void TBotManager2::SetBlockMap(const bool map[9][9]) { std::memcpy(mBlockMap, map, sizeof mBlockMap); }

// The flat form must supply 81 bools with x as the slower index, since they are copied straight
// over the [x][y] map.
void TBotManager2::SetBlockMap(const bool* cells81) {
  std::memcpy(mBlockMap, cells81, sizeof mBlockMap);
}

// Cells off the grid count as closed, which also protects the map lookup. A bot closes two cells:
// the one its piece is on and the one it is heading for, so two bots don't pick the same cell.
bool TBotManager2::IsClosed(Kivo::TPoint<int> cell) const {
  if (!OnGrid(cell) || mBlockMap[cell.x][cell.y]) return true;
  for (const TBot* bot : mBots) {
    if (bot->mTarget == cell) return true;
    if (bot->mPiece && bot->mPiece->GetPoint() == cell) return true;
  }
  return false;
}

// The path is written backwards and leaves out the start. From (0, 0) to (3, 0) on a free row it
// is (3, 0), (2, 0), (1, 0), so back() is the first step to take, which is what MoveTo uses.
void TBotManager2::CalculatePath(const sSearch& search, int from, Kivo::TPoint<int> goal,
                                 std::vector<Kivo::TPoint<int>>* path) const {
  if (!path) return;
  path->clear();
  path->push_back(goal);
  // Up to the start, which is the only node without a parent.
  for (int n = from; n >= 0 && search.nodes[n].parent >= 0; n = search.nodes[n].parent)
    path->push_back(search.nodes[n].cell);
}

bool TBotManager2::CalculateNode(int current, Kivo::TPoint<int> goal, sSearch& search,
                                 std::vector<Kivo::TPoint<int>>* path) {
  // Out of the open list, the others keeping their order (it breaks ties).
  int* end = search.open + search.openCount;
  // current must be in the open list; otherwise find returns end and slot + 1 would lie past it.
  int* slot = std::find(search.open, end, current);
  std::copy(slot + 1, end, slot);
  --search.openCount;
  const sNode& node = search.nodes[current];
  search.closed[node.cell.x * kGrid + node.cell.y] = true;
  ++search.closedCount;
  const Kivo::TPoint<int> at = node.cell;
  const Kivo::TPoint<int> steps[] = {{at.x + 1, at.y}, {at.x - 1, at.y}, {at.x, at.y + 1},
                                     {at.x, at.y - 1}};
  for (const Kivo::TPoint<int>& next : steps) {
    if (!OnGrid(next)) continue;
    // The goal is tested before the blocked cells, so a goal occupied by a bot or a piece can
    // still be reached. The search also ends as soon as the goal is seen from a neighbour, without
    // opening it.
    if (next == goal) {
      CalculatePath(search, current, goal, path);
      return true;
    }
    const int i = next.x * kGrid + next.y;
    // opened is never reset during a search, so a cell becomes a node once at most and the 81
    // cells bound the node count.
    if (search.blocked[i] || search.closed[i] || search.opened[i]) continue;
    sNode& added = search.nodes[search.count];
    added.cell = next;
    added.g = node.g + 10;
    added.h = Distance(next, goal);
    // A step weighs ten and a cell of distance one. A node one step in with 5 cells to go has 15
    // and is taken before one two steps in with 3 to go, which has 23.
    added.f = added.g + added.h;
    added.parent = current;
    search.opened[i] = true;
    search.open[search.openCount++] = search.count++;
  }
  return false;
}

// path may be null when just the answer matters, and it is left empty on failure. A goal off the
// grid is never matched, so that search runs dry and returns false.
bool TBotManager2::FindPath(Kivo::TPoint<int> start, Kivo::TPoint<int> goal,
                            std::vector<Kivo::TPoint<int>>* path) {
  if (path) path->clear();
  if (!OnGrid(start)) return false;
  sSearch search;
  // The closed cells do not change during one search: taken once.
  for (int x = 0; x < kGrid; ++x)
    for (int y = 0; y < kGrid; ++y) search.blocked[x * kGrid + y] = mBlockMap[x][y];
  for (const TBot* bot : mBots) {
    // A bot without a way has the target (-1, -1), which would give a negative index here.
    if (OnGrid(bot->mTarget)) search.blocked[bot->mTarget.x * kGrid + bot->mTarget.y] = true;
    if (!bot->mPiece) continue;
    const Kivo::TPoint<int> c = bot->mPiece->GetPoint();
    if (OnGrid(c)) search.blocked[c.x * kGrid + c.y] = true;
  }
  sNode& first = search.nodes[search.count++];
  first.cell = start;
  first.h = Distance(start, goal);
  first.f = first.h;
  search.opened[start.x * kGrid + start.y] = true;
  search.open[search.openCount++] = 0;
  int current = 0;
  for (;;) {
    if (CalculateNode(current, goal, search, path)) return true;
    if (search.closedCount > kClosedLimit || search.openCount == 0) {
      if (path) path->clear();
      return false;
    }
    int best = 999999;
    for (int k = 0; k < search.openCount; ++k) {
      const int n = search.open[k];
      // The strict comparison keeps the earliest opened node among equals, which is why
      // CalculateNode preserves the order of the list.
      if (search.nodes[n].f < best) {
        best = search.nodes[n].f;
        current = n;
      }
    }
  }
}

// True only if the cell is next to the bot and not excluded; the target is then the cell itself.
// For a farther cell the target becomes the first step towards it, or (-1, -1) if there is no way,
// and the result is false. An excluded neighbour leaves the target unchanged.
bool TBotManager2::MoveTo(TBot* bot, Kivo::TPoint<int> cell,
                          const std::vector<Kivo::TPoint<int>>& excluded) {
  if (!bot || !bot->mPiece) return false;
  const Kivo::TPoint<int> from = bot->mPiece->GetPoint();
  if (IsNeighbour(from, cell)) {
    if (std::find(excluded.begin(), excluded.end(), cell) != excluded.end()) return false;
    bot->mTarget = cell;
    return true;
  }
  std::vector<Kivo::TPoint<int>> path;
  bot->mTarget = FindPath(from, cell, &path) ? path.back() : Kivo::TPoint<int>(-1, -1);
  return false;
}

// Only the block map rules out the destination; a bot standing on it doesn't.
bool TBotManager2::CheckPointReachable(Kivo::TPoint<int> from, Kivo::TPoint<int> to) {
  if (!OnGrid(to) || mBlockMap[to.x][to.y]) return false;
  if (IsNeighbour(from, to)) return true;
  return FindPath(from, to, nullptr);
}
