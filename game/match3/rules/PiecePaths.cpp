// The piece bots' path search: A* over the fixed 9 x 9 grid, ten a step
// plus the Manhattan distance, neighbours tried right, left, down, up.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/match3/board/Match3Piece.h"
#include "game/match3/rules/BotManagers.h"

namespace {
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

void TBotManager2::SetBlockMap(const bool* cells81) {
  std::memcpy(mBlockMap, cells81, sizeof mBlockMap);
}

bool TBotManager2::IsClosed(Kivo::TPoint<int> cell) const {
  if (!OnGrid(cell) || mBlockMap[cell.x][cell.y]) return true;
  for (const TBot* bot : mBots) {
    if (bot->mTarget == cell) return true;
    if (bot->mPiece && bot->mPiece->GetPoint() == cell) return true;
  }
  return false;
}

void TBotManager2::CalculatePath(const std::vector<sNode>& nodes, int from, Kivo::TPoint<int> goal,
                                 std::vector<Kivo::TPoint<int>>* path) const {
  if (!path) return;
  path->clear();
  path->push_back(goal);
  // Up to the start, which is the only node without a parent.
  for (int n = from; n >= 0 && nodes[n].parent >= 0; n = nodes[n].parent)
    path->push_back(nodes[n].cell);
}

bool TBotManager2::CalculateNode(int current, Kivo::TPoint<int> goal, std::vector<sNode>& nodes,
                                 std::vector<int>& open, std::vector<int>& closed,
                                 std::vector<Kivo::TPoint<int>>* path) {
  open.erase(std::find(open.begin(), open.end(), current));
  closed.push_back(current);
  const Kivo::TPoint<int> at = nodes[current].cell;
  const Kivo::TPoint<int> steps[] = {{at.x + 1, at.y}, {at.x - 1, at.y}, {at.x, at.y + 1},
                                     {at.x, at.y - 1}};
  auto listed = [&nodes](const std::vector<int>& list, Kivo::TPoint<int> c) {
    return std::any_of(list.begin(), list.end(), [&](int n) { return nodes[n].cell == c; });
  };
  for (const Kivo::TPoint<int>& next : steps) {
    if (!OnGrid(next)) continue;
    if (next == goal) {
      CalculatePath(nodes, current, goal, path);
      return true;
    }
    if (IsClosed(next) || listed(closed, next) || listed(open, next)) continue;
    sNode node;
    node.cell = next;
    node.g = nodes[current].g + 10;
    node.h = Distance(next, goal);
    node.f = node.g + node.h;
    node.parent = current;
    nodes.push_back(node);
    open.push_back(static_cast<int>(nodes.size()) - 1);
  }
  return false;
}

bool TBotManager2::FindPath(Kivo::TPoint<int> start, Kivo::TPoint<int> goal,
                            std::vector<Kivo::TPoint<int>>* path) {
  if (path) path->clear();
  std::vector<sNode> nodes;
  nodes.reserve(kGrid * kGrid);
  std::vector<int> open, closed;
  sNode first;
  first.cell = start;
  first.h = Distance(start, goal);
  first.f = first.h;
  nodes.push_back(first);
  open.push_back(0);
  int current = 0;
  for (;;) {
    if (CalculateNode(current, goal, nodes, open, closed, path)) return true;
    if (static_cast<int>(closed.size()) > kClosedLimit || open.empty()) {
      if (path) path->clear();
      return false;
    }
    int best = 999999;
    for (int n : open) {
      if (nodes[n].f < best) {
        best = nodes[n].f;
        current = n;
      }
    }
  }
}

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

bool TBotManager2::CheckPointReachable(Kivo::TPoint<int> from, Kivo::TPoint<int> to) {
  if (!OnGrid(to) || mBlockMap[to.x][to.y]) return false;
  if (IsNeighbour(from, to)) return true;
  return FindPath(from, to, nullptr);
}
