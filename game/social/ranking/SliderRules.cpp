/*
 * Works out ladder positions and which rows stay visible, from plain values and with no shared
 * state. LadderOrder gives in one sort what repeated InsertAt calls would build, so both must keep
 * the same tie rule. TrimLadder expects the rungs in ladder order with their places already set.
 */
#include "game/social/ranking/SliderRules.h"

#include <algorithm>
#include <numeric>

namespace Kivo {
namespace ranking {

std::vector<int> PlaceDigits(int place) {
  std::vector<int> digits;
  int value = place < 0 ? -place : place;
  // Runs once even for 0, so there is at least one digit; 120 comes off as 0, 2, 1, each put in
  // front.
  do {
    digits.insert(digits.begin(), value % 10);
    value /= 10;
  } while (value > 0);
  return digits;
}

size_t InsertAt(const std::vector<int>& scores, int score) {
  for (size_t i = 0; i < scores.size(); ++i)
    if (scores[i] <= score) return i;
  return scores.size();
}

std::vector<size_t> LadderOrder(const std::vector<int>& scores) {
  // Latest first, then a stable sort by score keeps the later of equals
  // ahead.
  std::vector<size_t> order(scores.size());
  // Scores 10, 20, 10 start as 2, 1, 0 and sort to 1, 2, 0.
  std::iota(order.rbegin(), order.rend(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return scores[a] > scores[b]; });
  return order;
}

float DigitScale(float standardScale, int place) { return place > 99 ? standardScale * 0.65f : standardScale; }

Trim TrimLadder(const std::vector<Rung>& rungs, int shown) {
  Trim trim;
  const size_t n = rungs.size();
  trim.keep.assign(n, true);
  for (const Rung& r : rungs) trim.places.push_back(r.place);
  if (static_cast<int>(n) > shown) {
    // 7 rungs with 6 shown give k = 1, so only fake_friend_1 is looked for.
    const int k = std::min(static_cast<int>(n) - shown, 3);
    for (int i = 1; i <= k; ++i) {
      const std::string id = "fake_friend_" + std::to_string(i);
      for (size_t j = 0; j < n; ++j) {
        if (!trim.keep[j] || rungs[j].id != id) continue;
        for (size_t later = j; later < n; ++later)
          if (trim.keep[later]) --trim.places[later];
        trim.keep[j] = false;
        trim.droppedFakes.push_back(id);
        break;
      }
    }
  }
  // Without an own rung me stays 0, which selects the first `shown` places.
  int me = 0, last = 0;
  for (size_t j = 0; j < n; ++j) {
    if (!trim.keep[j]) continue;
    last = std::max(last, trim.places[j]);
    if (rungs[j].isMe) me = trim.places[j];
  }
  for (size_t j = 0; j < n; ++j) {
    if (!trim.keep[j]) continue;
    const int p = trim.places[j];
    bool stays;
    if (me < shown) {
      stays = p <= shown;
    } else if (me == last) {
      // Own place 9 of 9 keeps 1, 2, 3, 7, 8, 9.
      stays = p <= 3 || (p >= me - 2 && p <= me);
    } else {
      // Own place 7 of 9 keeps 1, 2, 3, 6, 7, 8.
      stays = p <= 3 || (p >= me - 1 && p <= me + 1);
    }
    trim.keep[j] = stays;
  }
  return trim;
}

}  // namespace ranking
}  // namespace Kivo
